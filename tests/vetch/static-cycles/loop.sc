sc6:
module: loop

instances: 2
root: 0
0: loop 0 "" "loop.zmbl" %lc: 1 1 0% %lc_end: 9 1 0%
1: sub 0 "lib" "sub.zmbl" %lc: 1 1 1% %lc_end: 4 1 1% %lc: 6 3 0%
end:

signals: 3
0: local: pure: %name: S% %lc: 2 3 0%
1: local: pure: %name: T% %lc: 2 6 0%
2: output: O 0 pure: %lc: 1 20 0%
end:

actions: 1
0: output: 2
end:

nets: 7
registers: 0
signals: 3

0: X and: (1) %sip: 0 0 3 5 0% %inst: 0%
1: Y or: (0 2) %siu: 1 0 4 5 1% %lc: 4 1 1% %inst: 1%
2: Z $0
3: SELF !3 %lc: 7 2 0%
4: EMIT act: 0 2 %lc: 8 1 0%
5: RET return: 0 $0
6: HALT halting: $0
end:

endmodule:
