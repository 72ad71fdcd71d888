sc6:
module: F
types: 1
0: ÿÿ
end:
halts: 3
0: %lc: 1 2 0%
end:

nets: 2
registers: 0
signals: 0

0: RET return: 3
$1
1: HALT halting:
dule: F
types: 1
0: ÿÿ
end:
halts: 3
0: %lc: 1 2 0%
end:

nets: 2
registers: 0
signals: 0

0: RET return: 3
!0
end:

endmodule:
