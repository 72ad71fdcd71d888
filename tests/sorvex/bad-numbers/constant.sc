sc6:
module: K

nets: 2
registers: 0
signals: 0

0: RET return: 3
$2
1: HALT halting:
!0
end:

endmodule:
