sc6:
module: restarted_test

instances: 1
root: 0
0: restarted_test 0 "" "m.zmbl" %lc: 3 1 0% %lc_end: 11 1 0%
end:

signals: 4
0: input: B 1 pure: bool: 0 %previous: first:% %lc: 4 7 0%
1: input: V 3 single: 1 bool: 2 %previous: 0% %lc: 4 10 0%
2: output: W 5 single: 3 %previous: 1% %lc: 5 8 0%
3: local: multiple: 4 $13 bool: 5 %name:S% %previous: 2% %lc: 7 10 0%
end:

variables: 7
0: $0 %sigbool: 0% %lc: 4 7 0%
1: $1 %sigval: 1% %lc: 4 10 0%
2: $0 %sigbool: 1% %lc: 4 10 0%
3: $1 %sigval: 2% %lc: 5 8 0%
4: $1 %sigval: 3% %lc: 7 10 0%
5: $0 %sigbool: 3% %lc: 7 10 0%
6: $1 %preval: 3% %lc: 7 10 0%
end:

actions: 14
0: call: $0 (0) (@$0)
1:  present: 0 %lc: 4 7 0%
2: call: $0 (2) (@$0)
3:  present: 1 %lc: 4 10 0%
4: call: $1 (1) (#0) %lc: 4 15 0%
5:  output: 2 %lc: 5 8 0%
6: reset: 3 %lc: 5 8 0%
7: call: $0 (5) (@$0) %lc: 7 10 0%
8: call: $1 (4) (#0) %lc: 7 15 0%
9: combine: 3 1 %lc: 8 7 0%
10: call: $1 (6) (#0) %lc: 7 15 0%
11: call: $1 (6) (4)
12: if: $9 (6,#0) %lc: 8 19 0%
13: call: $1 (3) (6) %lc: 8 55 0%
end:

halts: 3
0: %lc: 11 1 0%
1: %lc: 8 74 0%
2: %lc: 10 1 0%
end:

nets: 62
registers: 3
signals: 4

-- Signal 0 (B)
0: B__I_ in: 0 ift: 1
%inst: 0%
1: PRESENT_S0_0_
0
%inst: 0%
%sip: 0 0 4 7 0%
2: TRACE_S0_ sig: 0
1
%inst: 0%
%lc: 4 7 0%
-- Signal 1 (V)
3: V__I_ in: 1 ift: 3
%inst: 0%
4: PRESENT_S1_0_
3
%inst: 0%
%sip: 1 0 4 10 0%
5: UPDATED_S1_0_
access: (3 )
$1
%inst: 0%
%siu: 1 0 4 10 0%
6: TRACE_S1_ sig: 1
4
%inst: 0%
%lc: 4 10 0%
-- Signal 2 (W)
7: W__O_ out: 2 act: 5
access: (9 )
8
%inst: 0%
8: PRESENT_S2_0_
48
%inst: 0%
%sip: 2 0 5 8 0%
9: UPDATED_S2_0_
access: (49 )
$1
%inst: 0%
%siu: 2 0 5 8 0%
10: TRACE_S2_ sig: 2
8
%inst: 0%
%lc: 5 8 0%
-- Signal 3 (S)
11: PRESENT_S3_0_
33
%inst: 0%
%sip: 3 0 7 10 0%
12: UPDATED_S3_0_
access: (45 )
$1
%inst: 0%
%siu: 3 0 7 10 0%
13: TOPRE_S3_0_
and: (11 41 !34)
%inst: 0%
14: PRE_ACT_3_1_ act: 11
13
%inst: 0%
15: TRACE_S3_ sig: 3
11
%inst: 0%
%lc: 7 10 0%
-- Root 0
16: BOOT_REGISTER_
reg: $1 $0
%inst: 0%
17: ROOT_RES_
!16
%inst: 0%
-- init V
18: AUX_ACT_4_
and: (16 !3)
%inst: 0%
19: ACT_4_0_ act: 4
18
%inst: 0%
-- init W
20: ACT_6_0_ act: 6
16
%inst: 0%
21: GO_AFTER_INTF_ACT_
access: (19 )
20
%inst: 0%
22: ROOT_KILL_
$0
%inst: 0%
23: ROOT_STAY_
$0
%inst: 0%
24: ROOT_RETURN_ return: 0
$0
%inst: 0%
%lc: 11 1 0%
25: AUX_K1_
or: (41 58)
%inst: 0%
26: ROOT_HALTING_ halting:
25
%inst: 0%
-- Watchdog 1
27: SELECT_1_ selectinc:
or: (57 52)
%inst: 0%
28: TO_PRESENT_1_
and: (27 17)
%inst: 0%
%lc: 10 1 0%
-- SigScope 2
29: GO_2_0_
or: (60 21)
%inst: 0%
30: ACT_7_0_0_ act: 7
29
%inst: 0%
31: ACT_8_0_0_ act: 8
29
%inst: 0%
32: ACT_10_0_0_ act: 10
29
%inst: 0%
33: CONT_2_0_
and: (30 31 32)
%inst: 0%
%lc: 8 71 0%%lc: 8 7 0%%sies: 3 0 8 7 0%
-- EndScope 3
34: PARALLEL_3_KILL_0_
or: (22 22)
%inst: 0%
35: ACT_7_1_0_ act: 7
61
%inst: 0%
-- Fork 4
-- Parallel 5
36: DEAD_5_B1_
and: (52 !52)
%inst: 0%
37: PARALLEL_5_UNION_K0_0_
or: (49 50)
%inst: 0%
38: PARALLEL_5_CONT_K0_0_
and: (37 39 40)
%inst: 0%
39: PARALLEL_5_MIN_K0_B0_0_
or: (52 49)
%inst: 0%
40: PARALLEL_5_MIN_K0_B1_0_
or: (36 50)
%inst: 0%
41: PARALLEL_5_CONT_K1_0_
and: (53 39 42)
%inst: 0%
42: PARALLEL_5_MIN_K1_B1_0_
or: (40 53)
%inst: 0%
43: PARALLEL_5_KILL_0_
or: (34 34)
%inst: 0%
-- Statement 7
-- Access 8
44: CONT_8_0_
and: (33 5)
%inst: 0%
%sias: 1 0 8 14 0%
-- Action 9 [9]
45: ACT_9_0_0_ act: 9
44
%inst: 0%
%lc: 8 7 0%%sius: 3 0 8 7 0%%lc: 8 19 0%
%incarn: 0 0%
-- Statement 10
-- Test 11 [12]
46: TEST_12_0_0_ ift: 12
45
%inst: 0%
%lc: 8 34 0%
%incarn: 0 0%
47: ELSE_11_0_
and: (45 !46)
%inst: 0%
-- Statement 12
48: GO_12_0_
or: (46 47)
%inst: 0%
%lc: 8 55 0%%sies: 2 0 8 55 0%
-- Action 13 [13]
49: ACT_13_0_0_ act: 13
48
%inst: 0%
%lc: 8 55 0%%sius: 2 0 8 55 0%
%incarn: 0 0%
-- Statement 14
-- BranchSel 15
-- Pause 16 rank 1
50: CONT_16_0_
and: (52 35)
%inst: 0%
51: STAY_16_0_
and: (52 23)
%inst: 0%
52: PAUSE_REG_16_ halt: 1
reg: $0 54
%inst: 0%
53: GO_16_0_
or: (33 51)
%inst: 0%
54: TO_REG_16_0_
and: (53 !43)
%inst: 0%
%lc: 8 74 0%
-- Pause 19 rank 2
55: CONT_19_0_
and: (57 61)
%inst: 0%
56: STAY_19_0_
and: (57 23)
%inst: 0%
57: PAUSE_REG_19_ halt: 2
reg: $0 59
%inst: 0%
58: GO_19_0_
or: (38 56 55)
%inst: 0%
59: TO_REG_19_0_
and: (58 !22)
%inst: 0%
%lc: 10 1 0%
-- Present 20
60: THEN_20_0_
and: (28 1)
%inst: 0%
%lc: 6 1 0%%sips: 0 0 10 1 0%
61: ELSE_20_0_
and: (28 !1)
%inst: 0%
%sips: 0 0 10 1 0%

end:

endmodule:
