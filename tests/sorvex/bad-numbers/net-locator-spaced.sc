sc6:
module: J
instances: 1
root: 0
0: J 0 "" "j.zmbl"
end:

nets: 2
registers: 0
signals: 0

0: RET return: 3
$1 %lc: 1 1 -1%
1: HALT halting:
!0 %lc:  2  1  1%
end:

endmodule:
