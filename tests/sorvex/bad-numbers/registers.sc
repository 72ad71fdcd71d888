sc6:
module: R

nets: 3
registers: 0
signals: 0

0: RET return: 3
$1
1: HALT halting:
!0
2: X
reg: $0 1
end:

endmodule:
