sc6:
module: A
signals: 4
0: input: I 0 pure:
1: local: pure:
2: local: pure:
3: local: pure: %name:S%
end:
actions: 1
0: present: 0
end:

nets: 8
registers: 1
signals: 4

0: IN in: 0 ift: 0
1: BASE
or: (0 5)
%inst: 0%%lc: 1 2 0%
2: NEG sig: 3
!1
%lc: 1 2 0%%sies: 3 0 1 2 0%
3: COPY
2
%lc: 3 4 0%
4: DOUBLE
!3
5: REG
reg: $0 4
6: RET return: 0
$0
7: HALT halting:
5
end:

endmodule:
