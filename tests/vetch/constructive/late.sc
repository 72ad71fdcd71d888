sc6:
module: late

instances: 1
root: 0
0: late 0 "" "late.zmbl" %lc: 1 1 0% %lc_end: 9 1 0%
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

nets: 9
registers: 2
signals: 3

0: X__I_ in: 0 ift: 0
1: Y__I_ in: 1 ift: 1
2: ZERO $0
3: R1 reg: $1 2 %lc: 5 1 0%
4: R2 reg: $0 3 %lc: 5 5 0%
5: A and: (4 0 !5) %lc: 6 1 0%
6: EMIT act: 2 5 %lc: 8 1 0%
7: RET return: 0 $0
8: HALT halting: $0
end:

endmodule:
