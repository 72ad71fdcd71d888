sc6:
module: notnot

instances: 1
root: 0
0: notnot 0 "" "notnot.zmbl" %lc: 1 1 0% %lc_end: 9 1 0%
end:

signals: 1
0: output: O 0 pure: %lc: 2 8 0%
end:

actions: 1
0: output: 0 %lc: 3 1 0%
end:

nets: 5
registers: 0
signals: 1

0: A !1 %lc: 4 1 0%
1: B !0 %lc: 5 1 0%
2: EMIT act: 0 0 %lc: 6 1 0%
3: RET return: 0 $0
4: HALT halting: $0
end:

endmodule:
