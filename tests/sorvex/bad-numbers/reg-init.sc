sc6:
module: I

nets: 3
registers: 1
signals: 0

0: RET return: 3
$1
1: HALT halting:
!0
2: X
reg: $2 1
end:

endmodule:
