sc6:
module: T

nets: 2
registers: 0
signals: 0

0: RET return: 3
$1
1: HALT halting:
!0
1: X
$1
end:

endmodule:
