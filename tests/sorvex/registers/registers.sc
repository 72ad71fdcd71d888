sc6:
module: R
procedures: 1 0: p () () end: signals: 1
0: input: I 2 pure:
end:
actions: 3
0: call: 0 () ()
1: call: 0 () ()
2: present: 0
end:
halts: 2
0:
1:
end:

nets: 8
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
reg: $0 7
5: RET return: 0
$0
6: HALT halting:
4
7: OR_IN
or: (0 !1)
end:

endmodule:
