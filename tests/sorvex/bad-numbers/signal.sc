sc6:
module: S
signals: 1
1: local: pure: 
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
