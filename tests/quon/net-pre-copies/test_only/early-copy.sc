sc6:
module: test_only

instances: 1
root: 0
0: test_only 0 "" "m.zmbl" %lc: 2 1 0% %lc_end: 15 1 0%
end:

signals: 5
0: input: B 1 pure: bool: 0 %previous: first:% %lc: 3 7 0%
1: input: V 3 single: 1 bool: 2 %previous: 0% %lc: 3 10 0%
2: output: SAME 5 pure: %previous: 1% %lc: 4 8 0%
3: output: LESS 6 pure: %previous: 2% %lc: 4 14 0%
4: local: single: 3 %name:S% %previous: 3% %lc: 6 10 0%
end:

variables: 5
0: $0 %sigbool: 0% %lc: 3 7 0%
1: $1 %sigval: 1% %lc: 3 10 0%
2: $0 %sigbool: 1% %lc: 3 10 0%
3: $1 %sigval: 4% %lc: 6 10 0%
4: $1 %preval: 4% %lc: 6 10 0%
end:

actions: 13
0: call: $0 (0) (@$0)
1:  present: 0 %lc: 3 7 0%
2: call: $0 (2) (@$0)
3:  present: 1 %lc: 3 10 0%
4: call: $1 (1) (#0) %lc: 3 15 0%
5:  output: 2 %lc: 4 8 0%
6:  output: 3 %lc: 4 14 0%
7: call: $1 (3) (#0) %lc: 6 15 0%
8: call: $1 (3) (1) %lc: 8 9 0%
9: call: $1 (4) (#0) %lc: 6 15 0%
10: call: $1 (4) (3)
11: if: $6 (4,1) %lc: 8 21 0%
12: if: $9 (4,1) %lc: 9 9 0%
end:

halts: 4
0: %lc: 15 1 0%
1: %lc: 10 10 0%
2: %lc: 11 7 0%
3: %lc: 14 1 0%
end:

nets: 65
registers: 3
signals: 5

-- Signal 0 (B)
0: B__I_ in: 0 ift: 1
%inst: 0%
1: PRESENT_S0_0_
0
%inst: 0%
%sip: 0 0 3 7 0%
2: TRACE_S0_ sig: 0
1
%inst: 0%
%lc: 3 7 0%
-- Signal 1 (V)
3: V__I_ in: 1 ift: 3
%inst: 0%
4: PRESENT_S1_0_
3
%inst: 0%
%sip: 1 0 3 10 0%
5: UPDATED_S1_0_
access: (3 )
$1
%inst: 0%
%siu: 1 0 3 10 0%
6: TRACE_S1_ sig: 1
4
%inst: 0%
%lc: 3 10 0%
-- Signal 2 (SAME)
7: SAME__O_ out: 2 act: 5
8
%inst: 0%
8: PRESENT_S2_0_
47
%inst: 0%
%sip: 2 0 4 8 0%
9: TRACE_S2_ sig: 2
8
%inst: 0%
%lc: 4 8 0%
-- Signal 3 (LESS)
10: LESS__O_ out: 3 act: 6
11
%inst: 0%
11: PRESENT_S3_0_
51
%inst: 0%
%sip: 3 0 4 14 0%
12: TRACE_S3_ sig: 3
11
%inst: 0%
%lc: 4 14 0%
-- Signal 4 (S)
13: PRESENT_S4_0_
35
%inst: 0%
%sip: 4 0 6 10 0%
14: UPDATED_S4_0_
access: (45 )
$1
%inst: 0%
%siu: 4 0 6 10 0%
15: TOPRE_S4_0_
and: (13 33 !34)
%inst: 0%
16: PRE_ACT_4_1_ act: 10
15
%inst: 0%
17: TRACE_S4_ sig: 4
13
%inst: 0%
%lc: 6 10 0%
-- Root 0
18: BOOT_REGISTER_
reg: $1 $0
%inst: 0%
19: ROOT_RES_
!18
%inst: 0%
-- init V
20: AUX_ACT_4_
and: (18 !3)
%inst: 0%
21: ACT_4_0_ act: 4
20
%inst: 0%
22: GO_AFTER_INTF_ACT_
access: (21 )
18
%inst: 0%
23: ROOT_KILL_
$0
%inst: 0%
24: ROOT_STAY_
$0
%inst: 0%
25: ROOT_RETURN_ return: 0
$0
%inst: 0%
%lc: 15 1 0%
26: ROOT_HALTING_ halting:
33
%inst: 0%
-- Watchdog 1
27: TO_PRESENT_1_
and: (32 19)
%inst: 0%
%lc: 14 1 0%
-- SigScope 2
28: GO_2_0_
or: (63 22)
%inst: 0%
29: ACT_7_0_0_ act: 7
28
%inst: 0%
30: ACT_9_0_0_ act: 9
28
%inst: 0%
31: CONT_2_0_
and: (29 30)
%inst: 0%
-- EndScope 3
32: SELECT_3_ selectinc:
or: (60 55)
%inst: 0%
33: PARALLEL_3_UNION_K1_0_
or: (41 61)
%inst: 0%
34: PARALLEL_3_KILL_0_
or: (23 23)
%inst: 0%
-- Fork 4
35: GO_4_0_
or: (58 31)
%inst: 0%
%lc: 10 7 0%%lc: 8 9 0%%sies: 4 0 8 9 0%
-- Parallel 5
36: DEAD_5_B1_
and: (55 !55)
%inst: 0%
37: PARALLEL_5_UNION_K0_0_
or: (51 52 53)
%inst: 0%
38: PARALLEL_5_CONT_K0_0_
and: (37 39 40)
%inst: 0%
39: PARALLEL_5_MIN_K0_B0_0_
or: (55 51 52)
%inst: 0%
40: PARALLEL_5_MIN_K0_B1_0_
or: (36 53)
%inst: 0%
41: PARALLEL_5_CONT_K1_0_
and: (56 39 42)
%inst: 0%
42: PARALLEL_5_MIN_K1_B1_0_
or: (40 56)
%inst: 0%
43: PARALLEL_5_KILL_0_
or: (34 34)
%inst: 0%
-- Statement 7
-- Access 8
44: CONT_8_0_
and: (35 5)
%inst: 0%
%sias: 1 0 8 16 0%
-- Action 9 [8]
45: ACT_8_0_0_ act: 8
44
%inst: 0%
%lc: 8 9 0%%sius: 4 0 8 9 0%
%incarn: 0 0%
-- Statement 10
-- Access 11
46: CONT_11_0_
and: (45 5)
%inst: 0%
%sias: 1 0 8 34 0%%lc: 8 21 0%
-- Test 12 [11]
47: TEST_11_0_0_ ift: 11
46
%inst: 0%
%lc: 8 37 0%%lc: 8 42 0%%sies: 2 0 8 42 0%
%incarn: 0 0%
48: ELSE_12_0_
and: (46 !47)
%inst: 0%
-- Statement 13
-- Access 14
49: GO_14_0_
or: (47 48)
%inst: 0%
50: CONT_14_0_
and: (49 5)
%inst: 0%
%sias: 1 0 9 22 0%%lc: 9 9 0%
-- Test 15 [12]
51: TEST_12_0_0_ ift: 12
50
%inst: 0%
%lc: 9 25 0%%lc: 9 30 0%%sies: 3 0 9 30 0%
%incarn: 0 0%
52: ELSE_15_0_
and: (50 !51)
%inst: 0%
-- Statement 16
-- BranchSel 17
-- Pause 18 rank 1
53: CONT_18_0_
and: (55 64)
%inst: 0%
54: STAY_18_0_
and: (55 24)
%inst: 0%
55: PAUSE_REG_18_ halt: 1
reg: $0 57
%inst: 0%
56: GO_18_0_
or: (35 54)
%inst: 0%
57: TO_REG_18_0_
and: (56 !43)
%inst: 0%
%lc: 10 10 0%
-- Pause 20 rank 2
58: CONT_20_0_
and: (60 64)
%inst: 0%
%lc: 7 5 0%
59: STAY_20_0_
and: (60 24)
%inst: 0%
60: PAUSE_REG_20_ halt: 2
reg: $0 62
%inst: 0%
61: GO_20_0_
or: (38 59)
%inst: 0%
62: TO_REG_20_0_
and: (61 !34)
%inst: 0%
%lc: 11 7 0%
-- Statement 21
-- Present 24
63: THEN_24_0_
and: (27 1)
%inst: 0%
%lc: 5 1 0%%sips: 0 0 14 1 0%
64: ELSE_24_0_
and: (27 !1)
%inst: 0%
%sips: 0 0 14 1 0%

end:

endmodule:
