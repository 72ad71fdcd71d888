sc6:
module: L
types: 1
^ok ^ 0: T
end:
^not closed

nets: 2
registers: 0
signals: 0

0: RET return: 3
$1
1: HALT halting:
!0
end:

endmodule:
