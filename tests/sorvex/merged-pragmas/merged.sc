sc6:
module: P
signals: 14
0: local: pure: %name:S0%
1: local: pure: %name:S1%
2: local: pure: %name:S2%
3: local: pure: %name:S3%
4: local: pure: %name:S4%
5: local: pure: %name:S5%
6: local: pure: %name:S6%
7: local: pure: %name:S7%
8: local: pure: %name:S8%
9: local: pure: %name:S9%
10: local: pure: %name:S10%
11: local: pure: %name:S11%
12: local: pure: %name:S12%
13: local: pure: %name:S13%
end:
actions: 1
0: present: 0
end:

nets: 18
registers: 1
signals: 14

0: IN in: 0 ift: 0
1: BASE
or: (0 15)
%incarn: 0 0%%lc: 1 2 0%%inst: 0%%sips: 3 0 1 2 0%%inc: 4%%inst: 1%%lc: 1 3 0%%incarn: 1 1%
2: COPY2 sig: 2
1
%lc: 2 2 0%%sies: 2 0 2 1 0%
3: COPY3 sig: 3
2
%lc: 3 3 0%%sies: 3 0 3 1 0%
4: COPY4 sig: 4
3
%lc: 4 4 0%%lc: 1 2 0%%sies: 4 0 4 1 0%
5: COPY5 sig: 5
4
%lc: 5 5 0%%sies: 5 0 5 1 0%
6: COPY6 sig: 6
5
%lc: 6 6 0%%sies: 6 0 6 1 0%
7: COPY7 sig: 7
6
%lc: 7 7 0%%sies: 7 0 7 1 0%
8: COPY8 sig: 8
7
%lc: 8 8 0%%lc: 1 2 0%%sies: 8 0 8 1 0%
9: COPY9 sig: 9
8
%lc: 9 9 0%%sies: 9 0 9 1 0%
10: COPY10 sig: 10
9
%lc: 10 10 0%%sies: 10 0 10 1 0%
11: COPY11 sig: 0
10
%lc: 11 11 0%%sies: 0 0 11 1 0%
12: COPY12 sig: 1
11
%lc: 12 12 0%%lc: 1 2 0%%sies: 1 0 12 1 0%
13: COPY13 sig: 2
12
%lc: 13 13 0%%lc: 12 12 0%%sies: 2 0 13 1 0%
14: NOT
!13
%lc: 20 1 0%%inst: 2%
15: REG
reg: $0 14
%lc: 21 1 0%
16: RET return: 0
$0
17: HALT halting:
15
end:

endmodule:
