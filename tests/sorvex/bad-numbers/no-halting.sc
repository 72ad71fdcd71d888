sc6:
module: H

nets: 2
registers: 0
signals: 0

0: RET return: 3
$1
1: X
!0
end:

endmodule:
