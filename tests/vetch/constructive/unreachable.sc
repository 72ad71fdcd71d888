sc6:
module: unreachable

instances: 1
root: 0
0: unreachable 0 "" "unreachable.zmbl" %lc: 1 1 0% %lc_end: 9 1 0%
end:

signals: 3
0: input: X 0 pure: %lc: 2 7 0%
1: input: Y 1 pure: %lc: 2 10 0%
2: output: O 2 pure: %lc: 3 8 0%
end:

actions: 3
0: present: 0 %lc: 2 7 0%
1: present: 1 %lc: 2 10 0%
2: output: 2 %lc: 4 1 0%
end:

nets: 12
registers: 2
signals: 3

0: X__I_ in: 0 ift: 0
1: Y__I_ in: 1 ift: 1
2: R1 reg: $1 3 %lc: 5 1 0%
3: R2 reg: $0 2 %lc: 5 5 0%
4: A1 and: (2 7)
5: B1 and: (3 6)
6: A or: (4 0) %lc: 6 1 0%
7: B or: (5 1) %lc: 7 1 0%
8: SEL selectinc: or: (2 3) %lc: 5 9 0%
9: EMIT act: 2 7 %lc: 8 1 0%
10: RET return: 0 $0
11: HALT halting: $0
end:

endmodule:
