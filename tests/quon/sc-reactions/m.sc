sc6:
module: M

functions: 1
0: F () : $0
end:

signals: 6
0: input: I 0 pure: bool: 0
1: output: O 1 pure:
2: output: P 2 pure:
3: output: Q 3 pure:
4: output: W 4 pure:
5: input: J 8 pure: bool: 2
end:

variables: 3
0: $0
1: $1 value: #0
2: $0
end:

actions: 9
0:  present: 0
1:  output: 1
2:  output: 2
3:  output: 3
4:  output: 4
5: call: $1 (1) ($13 (1,#1))
6: if: 0 ()
7: if: $9 (1,#2)
8:  present: 5
end:

nets: 18
registers: 2
signals: 6

0: I in: 0 ift: 0
1: BOOT reg: $1 $0
-- X and Y wait for each other, but I decides them
2: X or: (0 3)
3: Y and: (0 2)
4: EMIT_O act: 1 3
-- the count goes up with each I; LOW reads it once INC is known
5: INC act: 5 0
6: LOW ift: 7 access: (5) $1
7: EMIT_P act: 2 6
-- F is asked only when I is absent
8: ASK ift: 6 !0
9: EMIT_Q act: 3 8
-- I in the previous instant
10: R reg: $0 0
-- Z waits for itself when J is present; EMIT_W waits for Z only when it has to run
11: Z and: (16 !11)
12: EMIT_W act: 4 access: (11) and: (0 10)
13: E or: ()
14: A and: ()
15: H halting: and: (14 !13 0 !1)
16: J in: 5 ift: 8
17: RET return: 0 $0
end:

endmodule:
