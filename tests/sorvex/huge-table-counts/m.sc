sc6:
module: R
instances: 1
root: 0
0: R 0 "" "r.zmbl"
end: procedures: 1 0: p () () end:
signals: 1
0: output: O 1 pure:
end:
actions: 3
0: call: 0 () ()
1: output: 0
2: present: 0
end:
halts: 2
0:
1:
end:

nets: 8
registers: 3
signals: 1

0: A in: 0 ift: 2
1: W
or: (0 3)
2: REG_PLAIN
reg: $0 1
%inst: 0%
3: REG_FROM_REG
reg: $1 2
4: REG_FROM_OR halt: 1
reg: $0 7
5: RET return: 0
$0
6: HALT halting:
4
7: OR_IN
or: (0 !1)
end:

endmodule:
