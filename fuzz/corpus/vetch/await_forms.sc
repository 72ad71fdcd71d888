sc6:
module: await_forms

instances: 1
root: 0
0: await_forms 0 "" "await_forms.zmbl" %lc: 2 1 0% %lc_end: 17 1 0%
end:

signals: 9
0: input: A 1 pure: bool: 0 %previous: first:% %lc: 3 7 0%
1: input: B 3 pure: bool: 1 %previous: 0% %lc: 3 10 0%
2: input: C 5 pure: bool: 2 %previous: 1% %lc: 3 13 0%
3: output: GOT_A 6 pure: %previous: 2% %lc: 4 8 0%
4: output: NOW_A 7 pure: %previous: 3% %lc: 4 15 0%
5: output: TWO_B 8 pure: %previous: 4% %lc: 4 22 0%
6: output: FIRST_A 9 pure: %previous: 5% %lc: 4 29 0%
7: output: FIRST_B 10 pure: %previous: 6% %lc: 4 38 0%
8: output: DONE 11 pure: %previous: 7% %lc: 4 47 0%
end:

variables: 4
0: $0 %sigbool: 0% %lc: 3 7 0%
1: $0 %sigbool: 1% %lc: 3 10 0%
2: $0 %sigbool: 2% %lc: 3 13 0%
3: $1 %count: % %lc: 10 7 0%
end:

actions: 14
0: call: $0 (0) (@$0)
1:  present: 0 %lc: 3 7 0%
2: call: $0 (1) (@$0)
3:  present: 1 %lc: 3 10 0%
4: call: $0 (2) (@$0)
5:  present: 2 %lc: 3 13 0%
6:  output: 3 %lc: 4 8 0%
7:  output: 4 %lc: 4 15 0%
8:  output: 5 %lc: 4 22 0%
9:  output: 6 %lc: 4 29 0%
10:  output: 7 %lc: 4 38 0%
11:  output: 8 %lc: 4 47 0%
12: call: $1 (3) (#2) %lc: 10 7 0%
13: dsz: 3 %lc: 10 7 0%
end:

halts: 5
0: %lc: 17 1 0%
1: %lc: 6 1 0%
2: %lc: 8 1 0%
3: %lc: 10 1 0%
4: %lc: 12 1 0%
end:

nets: 77
registers: 5
signals: 9

-- Signal 0 (A)
0: A__I_ in: 0 ift: 1
%inst: 0%
1: PRESENT_S0_0_
0
%inst: 0%
%sip: 0 0 3 7 0%
2: TRACE_S0_ sig: 0
1
%inst: 0%
%lc: 3 7 0%
-- Signal 1 (B)
3: B__I_ in: 1 ift: 3
%inst: 0%
4: PRESENT_S1_0_
3
%inst: 0%
%sip: 1 0 3 10 0%
5: TRACE_S1_ sig: 1
4
%inst: 0%
%lc: 3 10 0%
-- Signal 2 (C)
6: C__I_ in: 2 ift: 5
%inst: 0%
7: PRESENT_S2_0_
6
%inst: 0%
%sip: 2 0 3 13 0%
8: TRACE_S2_ sig: 2
7
%inst: 0%
%lc: 3 13 0%
-- Signal 3 (GOT_A)
9: GOT_A__O_ out: 3 act: 6
10
%inst: 0%
10: PRESENT_S3_0_
41
%inst: 0%
%sip: 3 0 4 8 0%
11: TRACE_S3_ sig: 3
10
%inst: 0%
%lc: 4 8 0%
-- Signal 4 (NOW_A)
12: NOW_A__O_ out: 4 act: 7
13
%inst: 0%
13: PRESENT_S4_0_
53
%inst: 0%
%sip: 4 0 4 15 0%
14: TRACE_S4_ sig: 4
13
%inst: 0%
%lc: 4 15 0%
-- Signal 5 (TWO_B)
15: TWO_B__O_ out: 5 act: 8
16
%inst: 0%
16: PRESENT_S5_0_
63
%inst: 0%
%sip: 5 0 4 22 0%
17: TRACE_S5_ sig: 5
16
%inst: 0%
%lc: 4 22 0%
-- Signal 6 (FIRST_A)
18: FIRST_A__O_ out: 6 act: 9
19
%inst: 0%
19: PRESENT_S6_0_
72
%inst: 0%
%sip: 6 0 4 29 0%
20: TRACE_S6_ sig: 6
19
%inst: 0%
%lc: 4 29 0%
-- Signal 7 (FIRST_B)
21: FIRST_B__O_ out: 7 act: 10
22
%inst: 0%
22: PRESENT_S7_0_
74
%inst: 0%
%sip: 7 0 4 38 0%
23: TRACE_S7_ sig: 7
22
%inst: 0%
%lc: 4 38 0%
-- Signal 8 (DONE)
24: DONE__O_ out: 8 act: 11
25
%inst: 0%
25: PRESENT_S8_0_
76
%inst: 0%
%sip: 8 0 4 47 0%
26: TRACE_S8_ sig: 8
25
%inst: 0%
%lc: 4 47 0%
-- Root 0
27: BOOT_REGISTER_
reg: $1 $0
%inst: 0%
28: ROOT_RES_
!27
%inst: 0%
29: ROOT_KILL_
$0
%inst: 0%
30: ROOT_STAY_
$0
%inst: 0%
31: ROOT_RETURN_ return: 0
76
%inst: 0%
%lc: 17 1 0%
32: AUX_K1_
or: (38 57 69 46)
%inst: 0%
33: ROOT_HALTING_ halting:
32
%inst: 0%
34: SELECT_0_ selectinc:
or: (37 56 68 45)
%inst: 0%
-- Pause 1 rank 1
35: CONT_1_0_
and: (37 42)
%inst: 0%
36: STAY_1_0_
and: (37 30)
%inst: 0%
37: PAUSE_REG_1_ halt: 1
reg: $0 39
%inst: 0%
38: GO_1_0_
or: (27 36 35)
%inst: 0%
39: TO_REG_1_0_
and: (38 !29)
%inst: 0%
%lc: 6 1 0%
-- Watchdog 2
40: TO_PRESENT_2_
and: (37 28)
%inst: 0%
%lc: 6 1 0%
-- Present 3
41: THEN_3_0_
and: (40 1)
%inst: 0%
%sips: 0 0 6 1 0%%lc: 7 1 0%%sies: 3 0 7 1 0%%lc: 8 7 0%
42: ELSE_3_0_
and: (40 !1)
%inst: 0%
%sips: 0 0 6 1 0%
-- Statement 4
-- Pause 5 rank 2
43: CONT_5_0_
and: (45 50)
%inst: 0%
44: STAY_5_0_
and: (45 30)
%inst: 0%
45: PAUSE_REG_5_ halt: 2
reg: $0 47
%inst: 0%
46: GO_5_0_
or: (52 44 43)
%inst: 0%
47: TO_REG_5_0_
and: (46 !29)
%inst: 0%
%lc: 8 1 0%
-- Watchdog 6
48: TO_PRESENT_6_
and: (45 28)
%inst: 0%
%lc: 8 1 0%
-- Present 7
49: THEN_7_0_
and: (48 1)
%inst: 0%
%sips: 0 0 8 1 0%
50: ELSE_7_0_
and: (48 !1)
%inst: 0%
%sips: 0 0 8 1 0%
-- Present 8
51: THEN_8_0_
and: (41 1)
%inst: 0%
%sips: 0 0 8 7 0%
52: ELSE_8_0_
and: (41 !1)
%inst: 0%
%sips: 0 0 8 7 0%
-- Statement 9
53: GO_9_0_
or: (51 49)
%inst: 0%
%lc: 9 1 0%%sies: 4 0 9 1 0%
-- Pause 10 rank 3
54: CONT_10_0_
and: (56 59)
%inst: 0%
55: STAY_10_0_
and: (56 30)
%inst: 0%
56: PAUSE_REG_10_ halt: 3
reg: $0 58
%inst: 0%
57: GO_10_0_
or: (65 55 54)
%inst: 0%
58: TO_REG_10_0_
and: (57 !29)
%inst: 0%
%lc: 10 1 0%
-- Watchdog 11
59: GO_11_
or: (64 62)
%inst: 0%
60: TO_PRESENT_11_
and: (56 28)
%inst: 0%
%lc: 10 1 0%
-- Present 12
61: THEN_12_0_
and: (60 4)
%inst: 0%
%sips: 1 0 10 1 0%%lc: 10 7 0%
62: ELSE_12_0_
and: (60 !4)
%inst: 0%
%sips: 1 0 10 1 0%
-- Test 13 [13]
63: TEST_13_0_0_ ift: 13
61
%inst: 0%
%lc: 11 1 0%%sies: 5 0 11 1 0%
%incarn: 0 0%
64: ELSE_13_0_
and: (61 !63)
%inst: 0%
-- Action 14 [12]
65: ACT_12_0_0_ act: 12
53
%inst: 0%
%lc: 10 7 0%
%incarn: 0 0%
-- Statement 15
-- Pause 16 rank 4
66: CONT_16_0_
and: (68 75)
%inst: 0%
67: STAY_16_0_
and: (68 30)
%inst: 0%
68: PAUSE_REG_16_ halt: 4
reg: $0 70
%inst: 0%
69: GO_16_0_
or: (63 67 66)
%inst: 0%
70: TO_REG_16_0_
and: (69 !29)
%inst: 0%
%lc: 12 1 0%
-- Watchdog 17
71: TO_PRESENT_17_
and: (68 28)
%inst: 0%
%lc: 13 4 0%
-- Present 18
72: THEN_18_0_
and: (71 1)
%inst: 0%
%lc: 13 11 0%%sips: 0 0 13 4 0%%lc: 13 14 0%%sies: 6 0 13 14 0%
73: ELSE_18_0_
and: (71 !1)
%inst: 0%
%sips: 0 0 13 4 0%%lc: 14 4 0%
-- Statement 19
-- Present 20
74: THEN_20_0_
and: (73 4)
%inst: 0%
%lc: 14 11 0%%sips: 1 0 14 4 0%%lc: 14 14 0%%sies: 7 0 14 14 0%
75: ELSE_20_0_
and: (73 !4)
%inst: 0%
%lc: 12 1 0%%sips: 1 0 14 4 0%
-- Statement 21
-- Statement 22
76: GO_22_0_
or: (72 74)
%inst: 0%
%lc: 16 1 0%%sies: 8 0 16 1 0%

end:

endmodule:
