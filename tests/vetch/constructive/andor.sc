sc6:
module: andor

instances: 1
root: 0
0: andor 0 "" "andor.zmbl" %lc: 1 1 0% %lc_end: 9 1 0%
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

nets: 7
registers: 0
signals: 3

0: X__I_ in: 0 ift: 0
1: Y__I_ in: 1 ift: 1
2: A and: (0 3) %lc: 5 1 0%
3: B or: (2 1) %lc: 6 1 0%
4: EMIT act: 2 2 %lc: 7 1 0%
5: RET return: 0 $0
6: HALT halting: $0
end:

endmodule:
