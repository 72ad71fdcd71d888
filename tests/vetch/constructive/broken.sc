sc6:
module: broken

instances: 1
root: 0
0: broken 0 "" "broken.zmbl" %lc: 1 1 0% %lc_end: 9 1 0%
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
registers: 1
signals: 3

0: X__I_ in: 0 ift: 0
1: Y__I_ in: 1 ift: 1
2: R reg: $0 3 %lc: 5 1 0%
3: NOTR !2
4: A1 and: (2 8)
5: A0 and: (3 0)
6: A or: (4 5) %lc: 6 1 0%
7: B1 and: (3 6)
8: B or: (7 1) %lc: 7 1 0%
9: EMIT act: 2 8 %lc: 8 1 0%
10: RET return: 0 $0
11: HALT halting: $0
end:

endmodule:
