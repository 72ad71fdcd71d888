sc6:
module: L

nets: 2
registers: 0
signals: 0

0: RET return: 3
$1
1: HALT halting:
!0
2: X
$1
end:

endmodule:
