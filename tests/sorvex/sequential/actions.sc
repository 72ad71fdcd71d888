sc6:
module: P
procedures: 1 0: p () () end: signals: 1
0: inputoutput: IO 0 4 pure:
end:
actions: 5
0: present: 0
1: call: 0 () ()
2: call: 0 () ()
3: call: 0 () ()
4: output: 0
end:

nets: 8
registers: 1
signals: 0

0: I in: 0 ift: 0
1: GO
or: (0 5)
2: ACT_KEPT act: 2
and: (1 0)
%incarn: 0 1%
3: ACT_ALIAS act: 3
!1
4: OUT out: 0 act: 4
1
5: REG
reg: $1 $0
6: RET return: 0
2
7: HALT halting:
3
end:

endmodule:
