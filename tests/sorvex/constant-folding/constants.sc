sc6:
module: K
procedures: 1 0: p () () end: signals: 1
0: input: X 1 pure:
end:
actions: 6
0: call: 0 () ()
1: present: 0
2: present: 0
3: present: 0
4: call: 0 () ()
5: present: 0
end:

nets: 16
registers: 1
signals: 0

0: X in: 0 ift: 1
1: OR_NOT
or: (0 !0)
2: AND_NOT
and: (0 !0)
3: OR_FALSE
or: (0 $0)
4: AND_FALSE
and: (0 $0)
5: AND_TRUE
and: (0 $1)
6: OR_EMPTY
or: ()
7: AND_EMPTY
and: ()
8: OR_TRUE
or: (0 $1)
9: T1 ift: 1
or: (2 5 4)
10: T2 ift: 2
and: (1 7 3 !6)
11: T3 ift: 3
or: (8 0)
12: REG
reg: $0 13
13: T5 ift: 5
or: (!0 12 !3)
14: RET return: 0
$0
15: HALT halting:
12
end:

endmodule:
