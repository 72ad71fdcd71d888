sc6:
module: pre_event

instances: 1
root: 0
0: pre_event 0 "" "pre_event.zmbl" %lc: 2 1 0% %lc_end: 12 1 0%
end:

signals: 4
0: input: S 1 pure: bool: 0 %previous: first:% %lc: 3 7 0%
1: output: WAS 2 pure: %previous: 0% %lc: 4 8 0%
2: output: RISE 3 pure: %previous: 1% %lc: 4 13 0%
3: output: FALL 4 pure: %previous: 2% %lc: 4 19 0%
end:

variables: 1
0: $0 %sigbool: 0% %lc: 3 7 0%
end:

actions: 5
0: call: $0 (0) (@$0)
1:  present: 0 %lc: 3 7 0%
2:  output: 1 %lc: 4 8 0%
3:  output: 2 %lc: 4 13 0%
4:  output: 3 %lc: 4 19 0%
end:

halts: 2
0: %lc: 12 1 0%
1: %lc: 10 4 0%
end:

nets: 36
registers: 3
signals: 4

-- Signal 0 (S)
0: S__I_ in: 0 ift: 1
%inst: 0%
1: PRESENT_S0_0_
0
%inst: 0%
%sip: 0 0 3 7 0%
2: TOPRE_S0_0_
and: (1 19 !16)
%inst: 0%
3: PRE_REG_0_0_
reg: $0 2
%inst: 0%
4: TRACE_S0_ sig: 0
1
%inst: 0%
%lc: 3 7 0%
-- Signal 1 (WAS)
5: WAS__O_ out: 1 act: 2
6
%inst: 0%
6: PRESENT_S1_0_
21
%inst: 0%
%sip: 1 0 4 8 0%
7: TRACE_S1_ sig: 1
6
%inst: 0%
%lc: 4 8 0%
-- Signal 2 (RISE)
8: RISE__O_ out: 2 act: 3
9
%inst: 0%
9: PRESENT_S2_0_
24
%inst: 0%
%sip: 2 0 4 13 0%
10: TRACE_S2_ sig: 2
9
%inst: 0%
%lc: 4 13 0%
-- Signal 3 (FALL)
11: FALL__O_ out: 3 act: 4
12
%inst: 0%
12: PRESENT_S3_0_
28
%inst: 0%
%sip: 3 0 4 19 0%
13: TRACE_S3_ sig: 3
12
%inst: 0%
%lc: 4 19 0%
-- Root 0
14: BOOT_REGISTER_
reg: $1 $0
%inst: 0%
15: ROOT_RES_
!14
%inst: 0%
16: ROOT_KILL_
$0
%inst: 0%
17: ROOT_STAY_
$0
%inst: 0%
18: ROOT_RETURN_ return: 0
$0
%inst: 0%
%lc: 12 1 0%
19: ROOT_HALTING_ halting:
34
%inst: 0%
-- Present 1
20: GO_1_0_
or: (31 14)
%inst: 0%
%lc: 7 4 0%
21: THEN_1_0_
and: (20 3)
%inst: 0%
%lc: 7 19 0%%sips: 0 0 7 4 0%%lc: 7 24 0%%sies: 1 0 7 24 0%
22: ELSE_1_0_
and: (20 !3)
%inst: 0%
%sips: 0 0 7 4 0%
-- Statement 2
-- Present 3
23: GO_3_0_
or: (21 22)
%inst: 0%
%lc: 8 4 0%
24: THEN_3_0_
and: (23 26)
%inst: 0%
%lc: 8 31 0%%sips: 0 0 8 4 0%%lc: 8 36 0%%sies: 2 0 8 36 0%
25: ELSE_3_0_
and: (23 !26)
%inst: 0%
%sips: 0 0 8 4 0%
26: SE_3_1_0_
and: (1 !3)
%inst: 0%
-- Statement 4
-- Present 5
27: GO_5_0_
or: (24 25)
%inst: 0%
%lc: 9 4 0%
28: THEN_5_0_
and: (27 30)
%inst: 0%
%lc: 9 31 0%%sips: 0 0 9 4 0%%lc: 9 36 0%%sies: 3 0 9 36 0%
29: ELSE_5_0_
and: (27 !30)
%inst: 0%
%sips: 0 0 9 4 0%
30: SE_5_0_0_
and: (3 !1)
%inst: 0%
-- Statement 6
-- Pause 7 rank 1
31: CONT_7_0_
and: (33 15)
%inst: 0%
%lc: 6 1 0%
32: STAY_7_0_
and: (33 17)
%inst: 0%
33: PAUSE_REG_7_ halt: 1
reg: $0 35
%inst: 0%
34: GO_7_0_
or: (28 32 29)
%inst: 0%
35: TO_REG_7_0_
and: (34 !16)
%inst: 0%
%lc: 10 4 0%
-- Statement 8

end:

endmodule:
