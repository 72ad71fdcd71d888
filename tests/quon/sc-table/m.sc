sc6:
module: M

signals: 2
0: input: I 1 pure: bool: 0
1: output: O 2 pure:
end:

variables: 2
0: $0
1: $1 value: #0
end:

actions: 7
0:  present: 0
1:  output: 1
2: call: $1 (1) ($13 (1,#1))
3: if: $9 (1,#2)
4: dsz: 1
5: act: 2
6: output: 1 act: 3
end:

halts: 2
0:
1:
end:

nets: 13
registers: 2
signals: 2

-- an input, its presence and its trace
0: I__I_ in: 0 ift: 0
1: PRESENT_I_ 0 %sip: 0 0 1 1 0%
2: TRACE_I_ sig: 0
1
-- the output waits for the count to be updated
3: O__O_ out: 1 act: 1
access: (5 )
4
4: PRESENT_O_ single: 1
or: (6 7)
5: ACT_2_ act: 2
access: ($1 )
and: (1 !$0)
6: TEST_3_ ift: 3
access: (5 )
5
7: GO_ selectinc:
and: (9 !1)
8: BOOT_ halt: 1
reg: $1 $0
9: PAUSE_ reg: $0 12
10: RET_ return: 0
or: ()
11: HALTING_ halting:
and: ()
12: PAUSE_IN_
or: (8 9)
end:

endmodule:
