sc6:
module: R
halts: 2
end:

nets: 7
registers: 3
signals: 0

0: A in: 0 ift: 2
1: W
or: (0 3)
2: REG_PLAIN
reg: $0 1
%inst: 0%
3: REG_FROM_REG
reg: $1 2
4: REG_FROM_OR halt: 1
reg: $0 or: (0 !1)
5: RET return: 0
$0
6: HALT halting:
4
end:

endmodule:
