sc6:
module: M
signals: 0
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
