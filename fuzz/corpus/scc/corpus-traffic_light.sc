sc6:
module: traffic_light

instances: 1
root: 0
0: traffic_light 0 "examples/corpus" "traffic_light.zmbl" %lc: 3 1 0% %lc_end: 21 1 0%
end:

signals: 8
0: input: SECOND 1 pure: bool: 0 %previous: first:% %lc: 4 7 0%
1: input: PED_REQUEST 3 pure: bool: 1 %previous: 0% %lc: 4 15 0%
2: output: MAIN_GREEN 4 pure: %previous: 1% %lc: 5 8 0%
3: output: MAIN_AMBER 5 pure: %previous: 2% %lc: 5 20 0%
4: output: MAIN_RED 6 pure: %previous: 3% %lc: 5 32 0%
5: output: SIDE_GREEN 7 pure: %previous: 4% %lc: 5 42 0%
6: output: SIDE_RED 8 pure: %previous: 5% %lc: 5 54 0%
7: output: WALK 9 pure: %previous: 6% %lc: 5 64 0%
end:

variables: 6
0: $0 %sigbool: 0% %lc: 4 7 0%
1: $0 %sigbool: 1% %lc: 4 15 0%
2: $1 %count: % %lc: 11 12 0%
3: $1 %count: % %lc: 12 33 0%
4: $1 %count: % %lc: 16 13 0%
5: $1 %count: % %lc: 19 13 0%
end:

actions: 18
0: call: $0 (0) (@$0)
1:  present: 0 %lc: 4 7 0%
2: call: $0 (1) (@$0)
3:  present: 1 %lc: 4 15 0%
4:  output: 2 %lc: 5 8 0%
5:  output: 3 %lc: 5 20 0%
6:  output: 4 %lc: 5 32 0%
7:  output: 5 %lc: 5 42 0%
8:  output: 6 %lc: 5 54 0%
9:  output: 7 %lc: 5 64 0%
10: call: $1 (2) (#30) %lc: 11 12 0%
11: dsz: 2 %lc: 11 12 0%
12: call: $1 (3) (#5) %lc: 12 33 0%
13: dsz: 3 %lc: 12 33 0%
14: call: $1 (4) (#4) %lc: 16 13 0%
15: dsz: 4 %lc: 16 13 0%
16: call: $1 (5) (#20) %lc: 19 13 0%
17: dsz: 5 %lc: 19 13 0%
end:

halts: 9
0: %lc: 21 1 0%
1: %lc: 9 7 0%
2: %lc: 9 29 0%
3: %lc: 12 27 0%
4: %lc: 15 7 0%
5: %lc: 15 29 0%
6: %lc: 18 7 0%
7: %lc: 18 27 0%
8: %lc: 18 49 0%
end:

nets: 144
registers: 9
signals: 8

-- Signal 0 (SECOND)
0: SECOND__I_ in: 0 ift: 1
%inst: 0%
1: PRESENT_S0_0_
0
%inst: 0%
%sip: 0 0 4 7 0%
2: TRACE_S0_ sig: 0
1
%inst: 0%
%lc: 4 7 0%
-- Signal 1 (PED_REQUEST)
3: PED_REQUEST__I_ in: 1 ift: 3
%inst: 0%
4: PRESENT_S1_0_
3
%inst: 0%
%sip: 1 0 4 15 0%
5: TRACE_S1_ sig: 1
4
%inst: 0%
%lc: 4 15 0%
-- Signal 2 (MAIN_GREEN)
6: MAIN_GREEN__O_ out: 2 act: 4
7
%inst: 0%
7: PRESENT_S2_0_
41
%inst: 0%
%sip: 2 0 5 8 0%
8: TRACE_S2_ sig: 2
7
%inst: 0%
%lc: 5 8 0%
-- Signal 3 (MAIN_AMBER)
9: MAIN_AMBER__O_ out: 3 act: 5
10
%inst: 0%
10: PRESENT_S3_0_
85
%inst: 0%
%sip: 3 0 5 20 0%
11: TRACE_S3_ sig: 3
10
%inst: 0%
%lc: 5 20 0%
-- Signal 4 (MAIN_RED)
12: MAIN_RED__O_ out: 4 act: 6
13
%inst: 0%
13: PRESENT_S4_0_
117
%inst: 0%
%sip: 4 0 5 32 0%
14: TRACE_S4_ sig: 4
13
%inst: 0%
%lc: 5 32 0%
-- Signal 5 (SIDE_GREEN)
15: SIDE_GREEN__O_ out: 5 act: 7
16
%inst: 0%
16: PRESENT_S5_0_
124
%inst: 0%
%sip: 5 0 5 42 0%
17: TRACE_S5_ sig: 5
16
%inst: 0%
%lc: 5 42 0%
-- Signal 6 (SIDE_RED)
18: SIDE_RED__O_ out: 6 act: 8
19
%inst: 0%
19: PRESENT_S6_0_
or: (48 92)
%inst: 0%
%sip: 6 0 5 54 0%
20: TRACE_S6_ sig: 6
19
%inst: 0%
%lc: 5 54 0%
-- Signal 7 (WALK)
21: WALK__O_ out: 7 act: 9
22
%inst: 0%
22: PRESENT_S7_0_
131
%inst: 0%
%sip: 7 0 5 64 0%
23: TRACE_S7_ sig: 7
22
%inst: 0%
%lc: 5 64 0%
-- Root 0
24: BOOT_REGISTER_
reg: $1 $0
%inst: 0%
25: ROOT_RES_
!24
%inst: 0%
26: ROOT_KILL_
$0
%inst: 0%
27: ROOT_STAY_
$0
%inst: 0%
28: ROOT_RETURN_ return: 0
$0
%inst: 0%
%lc: 21 1 0%
29: AUX_K1_
or: (36 80 111 67)
%inst: 0%
30: ROOT_HALTING_ halting:
29
%inst: 0%
31: SELECT_0_ selectinc:
or: (32 76 106 66)
%inst: 0%
-- Fork 1
-- Parallel 2
32: SELECT_2_
or: (44 51)
%inst: 0%
33: DEAD_2_B0_
and: (32 !44)
%inst: 0%
34: DEAD_2_B1_
and: (32 !51)
%inst: 0%
35: PARALLEL_2_UNION_K1_0_
or: (45 52)
%inst: 0%
36: PARALLEL_2_CONT_K1_0_
and: (35 37 38)
%inst: 0%
37: PARALLEL_2_MIN_K1_B0_0_
or: (33 45)
%inst: 0%
38: PARALLEL_2_MIN_K1_B1_0_
or: (34 52)
%inst: 0%
39: PARALLEL_2_KILL_0_
or: (26 26)
%inst: 0%
-- BranchSel 3
-- Watchdog 4
40: TO_PRESENT_4_
and: (44 63)
%inst: 0%
-- Statement 5
41: GO_5_0_
or: (60 40)
%inst: 0%
%lc: 9 7 0%%sies: 2 0 9 7 0%
-- Pause 6 rank 1
42: CONT_6_0_
and: (44 $0)
%inst: 0%
43: STAY_6_0_
and: (44 27)
%inst: 0%
44: PAUSE_REG_6_ halt: 1
reg: $0 46
%inst: 0%
45: GO_6_0_
or: (41 43 42)
%inst: 0%
46: TO_REG_6_0_
and: (45 !39)
%inst: 0%
%lc: 9 7 0%
-- BranchSel 7
-- Watchdog 8
47: TO_PRESENT_8_
and: (51 63)
%inst: 0%
-- Statement 9
48: GO_9_0_
or: (60 47)
%inst: 0%
%lc: 9 29 0%%sies: 6 0 9 29 0%
-- Pause 10 rank 2
49: CONT_10_0_
and: (51 $0)
%inst: 0%
50: STAY_10_0_
and: (51 27)
%inst: 0%
51: PAUSE_REG_10_ halt: 2
reg: $0 53
%inst: 0%
52: GO_10_0_
or: (48 50 49)
%inst: 0%
53: TO_REG_10_0_
and: (52 !39)
%inst: 0%
%lc: 9 29 0%
-- Watchdog 12
54: TO_PRESENT_12_
and: (32 25)
%inst: 0%
%lc: 11 7 0%
-- Present 13
55: THEN_13_0_
and: (54 1)
%inst: 0%
%sips: 0 0 11 7 0%%lc: 11 12 0%
56: ELSE_13_0_
and: (54 !1)
%inst: 0%
%sips: 0 0 11 7 0%
-- Test 14 [11]
57: TEST_11_0_0_ ift: 11
55
%inst: 0%
%incarn: 0 0%
58: ELSE_14_0_
and: (55 !57)
%inst: 0%
-- Action 15 [10]
59: GO_15_0_
or: (24 141)
%inst: 0%
60: ACT_10_0_0_ act: 10
59
%inst: 0%
%lc: 11 12 0%%lc: 9 26 0%
%incarn: 0 0%
-- Present 16
61: GO_16_0_
or: (58 56)
%inst: 0%
%lc: 12 7 0%
62: THEN_16_0_
and: (61 4)
%inst: 0%
%lc: 12 24 0%%sips: 1 0 12 7 0%
63: ELSE_16_0_
and: (61 !4)
%inst: 0%
%lc: 8 4 0%%sips: 1 0 12 7 0%
-- Pause 17 rank 3
64: CONT_17_0_
and: (66 69)
%inst: 0%
65: STAY_17_0_
and: (66 27)
%inst: 0%
66: PAUSE_REG_17_ halt: 3
reg: $0 68
%inst: 0%
67: GO_17_0_
or: (75 65 64)
%inst: 0%
68: TO_REG_17_0_
and: (67 !26)
%inst: 0%
%lc: 12 27 0%
-- Watchdog 18
69: GO_18_
or: (74 72)
%inst: 0%
70: TO_PRESENT_18_
and: (66 25)
%inst: 0%
%lc: 12 27 0%
-- Present 19
71: THEN_19_0_
and: (70 1)
%inst: 0%
%sips: 0 0 12 27 0%%lc: 12 33 0%
72: ELSE_19_0_
and: (70 !1)
%inst: 0%
%sips: 0 0 12 27 0%
-- Test 20 [13]
73: TEST_13_0_0_ ift: 13
71
%inst: 0%
%incarn: 0 0%
74: ELSE_20_0_
and: (71 !73)
%inst: 0%
-- Action 21 [12]
75: ACT_12_0_0_ act: 12
62
%inst: 0%
%lc: 12 33 0%
%incarn: 0 0%
-- Fork 22
-- Parallel 23
76: SELECT_23_
or: (88 95)
%inst: 0%
77: DEAD_23_B0_
and: (76 !88)
%inst: 0%
78: DEAD_23_B1_
and: (76 !95)
%inst: 0%
79: PARALLEL_23_UNION_K1_0_
or: (89 96)
%inst: 0%
80: PARALLEL_23_CONT_K1_0_
and: (79 81 82)
%inst: 0%
81: PARALLEL_23_MIN_K1_B0_0_
or: (77 89)
%inst: 0%
82: PARALLEL_23_MIN_K1_B1_0_
or: (78 96)
%inst: 0%
83: PARALLEL_23_KILL_0_
or: (26 26)
%inst: 0%
-- BranchSel 24
-- Watchdog 25
84: TO_PRESENT_25_
and: (88 98)
%inst: 0%
-- Statement 26
85: GO_26_0_
or: (105 84)
%inst: 0%
%lc: 15 7 0%%sies: 3 0 15 7 0%
-- Pause 27 rank 4
86: CONT_27_0_
and: (88 $0)
%inst: 0%
87: STAY_27_0_
and: (88 27)
%inst: 0%
88: PAUSE_REG_27_ halt: 4
reg: $0 90
%inst: 0%
89: GO_27_0_
or: (85 87 86)
%inst: 0%
90: TO_REG_27_0_
and: (89 !83)
%inst: 0%
%lc: 15 7 0%
-- BranchSel 28
-- Watchdog 29
91: TO_PRESENT_29_
and: (95 98)
%inst: 0%
-- Statement 30
92: GO_30_0_
or: (105 91)
%inst: 0%
%lc: 15 29 0%%sies: 6 0 15 29 0%
-- Pause 31 rank 5
93: CONT_31_0_
and: (95 $0)
%inst: 0%
94: STAY_31_0_
and: (95 27)
%inst: 0%
95: PAUSE_REG_31_ halt: 5
reg: $0 97
%inst: 0%
96: GO_31_0_
or: (92 94 93)
%inst: 0%
97: TO_REG_31_0_
and: (96 !83)
%inst: 0%
%lc: 15 29 0%
-- Watchdog 33
98: GO_33_
or: (103 101)
%inst: 0%
99: TO_PRESENT_33_
and: (76 25)
%inst: 0%
%lc: 16 4 0%
-- Present 34
100: THEN_34_0_
and: (99 1)
%inst: 0%
%sips: 0 0 16 4 0%%lc: 16 13 0%
101: ELSE_34_0_
and: (99 !1)
%inst: 0%
%lc: 14 4 0%%sips: 0 0 16 4 0%
-- Test 35 [15]
102: TEST_15_0_0_ ift: 15
100
%inst: 0%
%incarn: 0 0%
103: ELSE_35_0_
and: (100 !102)
%inst: 0%
%lc: 14 4 0%
-- Action 36 [14]
104: GO_36_0_
or: (57 73)
%inst: 0%
105: ACT_14_0_0_ act: 14
104
%inst: 0%
%lc: 16 13 0%%lc: 15 26 0%
%incarn: 0 0%
-- Fork 37
-- Parallel 38
106: SELECT_38_
or: (120 127 134)
%inst: 0%
107: DEAD_38_B0_
and: (106 !120)
%inst: 0%
108: DEAD_38_B1_
and: (106 !127)
%inst: 0%
109: DEAD_38_B2_
and: (106 !134)
%inst: 0%
110: PARALLEL_38_UNION_K1_0_
or: (121 128 135)
%inst: 0%
111: PARALLEL_38_CONT_K1_0_
and: (110 112 113 114)
%inst: 0%
112: PARALLEL_38_MIN_K1_B0_0_
or: (107 121)
%inst: 0%
113: PARALLEL_38_MIN_K1_B1_0_
or: (108 128)
%inst: 0%
114: PARALLEL_38_MIN_K1_B2_0_
or: (109 135)
%inst: 0%
115: PARALLEL_38_KILL_0_
or: (26 26)
%inst: 0%
-- BranchSel 39
-- Watchdog 40
116: TO_PRESENT_40_
and: (120 137)
%inst: 0%
-- Statement 41
117: GO_41_0_
or: (143 116)
%inst: 0%
%lc: 18 7 0%%sies: 4 0 18 7 0%
-- Pause 42 rank 6
118: CONT_42_0_
and: (120 $0)
%inst: 0%
119: STAY_42_0_
and: (120 27)
%inst: 0%
120: PAUSE_REG_42_ halt: 6
reg: $0 122
%inst: 0%
121: GO_42_0_
or: (117 119 118)
%inst: 0%
122: TO_REG_42_0_
and: (121 !115)
%inst: 0%
%lc: 18 7 0%
-- BranchSel 43
-- Watchdog 44
123: TO_PRESENT_44_
and: (127 137)
%inst: 0%
-- Statement 45
124: GO_45_0_
or: (143 123)
%inst: 0%
%lc: 18 27 0%%sies: 5 0 18 27 0%
-- Pause 46 rank 7
125: CONT_46_0_
and: (127 $0)
%inst: 0%
126: STAY_46_0_
and: (127 27)
%inst: 0%
127: PAUSE_REG_46_ halt: 7
reg: $0 129
%inst: 0%
128: GO_46_0_
or: (124 126 125)
%inst: 0%
129: TO_REG_46_0_
and: (128 !115)
%inst: 0%
%lc: 18 27 0%
-- BranchSel 47
-- Watchdog 48
130: TO_PRESENT_48_
and: (134 137)
%inst: 0%
-- Statement 49
131: GO_49_0_
or: (143 130)
%inst: 0%
%lc: 18 49 0%%sies: 7 0 18 49 0%
-- Pause 50 rank 8
132: CONT_50_0_
and: (134 $0)
%inst: 0%
133: STAY_50_0_
and: (134 27)
%inst: 0%
134: PAUSE_REG_50_ halt: 8
reg: $0 136
%inst: 0%
135: GO_50_0_
or: (131 133 132)
%inst: 0%
136: TO_REG_50_0_
and: (135 !115)
%inst: 0%
%lc: 18 49 0%
-- Watchdog 52
137: GO_52_
or: (142 140)
%inst: 0%
138: TO_PRESENT_52_
and: (106 25)
%inst: 0%
%lc: 19 4 0%
-- Present 53
139: THEN_53_0_
and: (138 1)
%inst: 0%
%sips: 0 0 19 4 0%%lc: 19 13 0%
140: ELSE_53_0_
and: (138 !1)
%inst: 0%
%lc: 17 4 0%%sips: 0 0 19 4 0%
-- Test 54 [17]
141: TEST_17_0_0_ ift: 17
139
%inst: 0%
%lc: 7 1 0%
%incarn: 0 0%
142: ELSE_54_0_
and: (139 !141)
%inst: 0%
%lc: 17 4 0%
-- Action 55 [16]
143: ACT_16_0_0_ act: 16
102
%inst: 0%
%lc: 19 13 0%%lc: 18 24 0%
%incarn: 0 0%
-- Statement 56

end:

endmodule:
