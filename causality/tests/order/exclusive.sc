sc6:
module: exclusive

instances: 1
root: 0
0: exclusive 0 "" "exclusive.zmbl" %lc: 2 1 0% %lc_end: 10 1 0%
end:

signals: 3
0: input: I 1 pure: bool: 0 %previous: first:% %lc: 3 7 0%
1: output: S1 2 single: 1 %previous: 0% %lc: 4 8 0%
2: output: S2 4 single: 2 %previous: 1% %lc: 4 22 0%
end:

variables: 3
0: $0 %sigbool: 0% %lc: 3 7 0%
1: $1 %sigval: 1% %lc: 4 8 0%
2: $1 %sigval: 2% %lc: 4 22 0%
end:

actions: 8
0: call: $0 (0) (@$0)
1:  present: 0 %lc: 3 7 0%
2:  output: 1 %lc: 4 8 0%
3: reset: 1 %lc: 4 8 0%
4:  output: 2 %lc: 4 22 0%
5: reset: 2 %lc: 4 22 0%
6: call: $1 (2) ($13 (1,#1)) %lc: 6 20 0%
7: call: $1 (1) ($13 (2,#2)) %lc: 8 20 0%
end:

halts: 1
0: %lc: 10 1 0%
end:

nets: 30
registers: 1
signals: 3

-- Signal 0 (I)
0: I__I_ in: 0 ift: 1
%inst: 0%
1: PRESENT_S0_0_
0
%inst: 0%
%sip: 0 0 3 7 0%
2: TRACE_S0_ sig: 0
1
%inst: 0%
%lc: 3 7 0%
-- Signal 1 (S1)
3: S1__O_ out: 1 act: 2
access: (5 )
4
%inst: 0%
4: PRESENT_S1_0_
26
%inst: 0%
%sip: 1 0 4 8 0%
5: UPDATED_S1_0_
access: (29 )
$1
%inst: 0%
%siu: 1 0 4 8 0%
6: TRACE_S1_ sig: 1
4
%inst: 0%
%lc: 4 8 0%
-- Signal 2 (S2)
7: S2__O_ out: 2 act: 4
access: (9 )
8
%inst: 0%
8: PRESENT_S2_0_
22
%inst: 0%
%sip: 2 0 4 22 0%
9: UPDATED_S2_0_
access: (25 )
$1
%inst: 0%
%siu: 2 0 4 22 0%
10: TRACE_S2_ sig: 2
8
%inst: 0%
%lc: 4 22 0%
-- Root 0
11: BOOT_REGISTER_
reg: $1 $0
%inst: 0%
12: ROOT_RES_
!11
%inst: 0%
-- init S1
13: ACT_3_0_ act: 3
11
%inst: 0%
-- init S2
14: ACT_5_0_ act: 5
11
%inst: 0%
15: GO_AFTER_INTF_ACT_
and: (13 14)
%inst: 0%
%lc: 5 1 0%
16: ROOT_KILL_
$0
%inst: 0%
17: ROOT_STAY_
$0
%inst: 0%
18: ROOT_RETURN_ return: 0
or: (25 23 29 27)
%inst: 0%
%lc: 10 1 0%
19: ROOT_HALTING_ halting:
$0
%inst: 0%
-- Present 1
20: THEN_1_0_
and: (15 1)
%inst: 0%
%lc: 5 11 0%%sips: 0 0 5 1 0%%lc: 6 4 0%
21: ELSE_1_0_
and: (15 !1)
%inst: 0%
%lc: 7 1 0%%sips: 0 0 5 1 0%%lc: 8 4 0%
-- Present 2
22: THEN_2_0_
and: (20 4)
%inst: 0%
%lc: 6 15 0%%sips: 1 0 6 4 0%%lc: 6 20 0%%sies: 2 0 6 20 0%
23: ELSE_2_0_
and: (20 !4)
%inst: 0%
%sips: 1 0 6 4 0%
-- Statement 3
-- Access 4
24: CONT_4_0_
and: (22 5)
%inst: 0%
%sias: 1 0 6 28 0%
-- Action 5 [6]
25: ACT_6_0_0_ act: 6
24
%inst: 0%
%lc: 6 20 0%%sius: 2 0 6 20 0%
%incarn: 0 0%
-- Statement 6
-- Present 7
26: THEN_7_0_
and: (21 8)
%inst: 0%
%lc: 8 15 0%%sips: 2 0 8 4 0%%lc: 8 20 0%%sies: 1 0 8 20 0%
27: ELSE_7_0_
and: (21 !8)
%inst: 0%
%sips: 2 0 8 4 0%
-- Statement 8
-- Access 9
28: CONT_9_0_
and: (26 9)
%inst: 0%
%sias: 2 0 8 28 0%
-- Action 10 [7]
29: ACT_7_0_0_ act: 7
28
%inst: 0%
%lc: 8 20 0%%sius: 1 0 8 20 0%
%incarn: 0 0%
-- Statement 11

end:

endmodule:
