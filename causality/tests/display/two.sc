sc6:
module: two

instances: 1
root: 0
0: two 0 "" "two.zmbl" %lc: 1 1 0% %lc_end: 10 1 0%
end:

signals: 2
0: output: O 0 pure: %lc: 2 8 0%
1: local: pure: %name: S% %lc: 4 8 0%
end:

actions: 1
0: output: 0
end:

nets: 6
registers: 0
signals: 2

0: X and: (1) %lc: 5 4 0%
1: Y or: (0) %lc: 6 7 0%
2: Z !1 %lc: 7 4 0%
3: EMIT act: 0 2 %lc: 8 4 0%
4: RET return: 0 $0
5: HALT halting: $0
end:

endmodule:
