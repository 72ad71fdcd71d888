sc6:
module: m

signals: 1
0: input: X 0 pure: %lc: 2 7 0%
end:

actions: 1
0: present: 0
end:

nets: 5
registers: 1
signals: 1

0: X__I_ in: 0 ift: 0
1: T !0 %lc: 55 55 0%
2: R1 reg: $0 1 %lc: 56 3 0%
3: H halting: 2
4: RET return: 0 $0
end:

endmodule:
