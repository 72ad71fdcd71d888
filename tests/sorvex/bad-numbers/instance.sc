sc6:
module: J
instances: 1
root: 0
1: J 0 "" "j.zmbl"
end:

nets: 2
registers: 0
signals: 0

0: RET return: 3
$1
1: HALT halting:
!0
end:

endmodule:
