sc6:
module: M
signals: 2
0: input: I 0 pure: bool: 0
1: output: O 1 pure:
end:
variables: 1
0: $0 %sigbool: 0%
end:
actions: 2
0: present: 0
1: output: 1
end:
-- O at each I after the first one; the register SEEN remembers the first.
nets: 7
registers: 1
signals: 0

0: I in: 0 ift: 0
1: GO
and: (0 4)
2: OUT out: 1 act: 1
1
3: RET return: 0
4
4: SEEN
reg: $0 6
5: HALT halting:
!4
6: SEEN_IN
or: (0 4)
end:

endmodule:
