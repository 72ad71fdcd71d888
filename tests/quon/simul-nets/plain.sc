sc6:
module: M

signals: 2
0: input: I 1 pure: bool: 0
1: output: O 2 pure:
end:

variables: 1
0: $0
end:

actions: 3
0: present: 0
1: present: 0
2: output: 1
end:

halts: 1
0:
end:

nets: 8
registers: 1
signals: 2

-- no net carries a source point
0: I__I_ in: 0 ift: 1
1: PRESENT_I_ 0
2: TRACE_I_ sig: 0
1
3: O__O_ out: 1 act: 2
and: (1 5)
4: PRESENT_O_ single: 1
or: (3)
5: STARTED_ halt: 0
reg: $0 $1
6: RET_ return: 0
or: ()
7: HALTING_ halting:
and: ()
end:

endmodule:
