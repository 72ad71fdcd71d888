scs6:  -- same line
module: M
nets: 2
registers: 0
signals: 0
0: RET return: 3
$1
1: HALT halting:
!0
end:
endmodule:
