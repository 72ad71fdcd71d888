sc6:
module: zone_station

instances: 7
root: 0
0: zone_station 0 "examples/corpus" "zone_station.zmbl" %lc: 40 1 0% %lc_end: 60 1 0%
1: G1/zone_group 0 "examples/corpus" "zone_station.zmbl" %lc: 19 1 1% %lc_end: 38 1 1% %instance: 48 4 0%
2: A/zone_leaf 1 "examples/corpus" "zone_station.zmbl" %lc: 4 1 2% %lc_end: 17 1 2% %instance: 28 4 1%
3: B/zone_leaf 1 "examples/corpus" "zone_station.zmbl" %lc: 4 1 3% %lc_end: 17 1 3% %instance: 30 4 1%
4: G2/zone_group 0 "examples/corpus" "zone_station.zmbl" %lc: 19 1 4% %lc_end: 38 1 4% %instance: 50 4 0%
5: A/zone_leaf 4 "examples/corpus" "zone_station.zmbl" %lc: 4 1 5% %lc_end: 17 1 5% %instance: 28 4 4%
6: B/zone_leaf 4 "examples/corpus" "zone_station.zmbl" %lc: 4 1 6% %lc_end: 17 1 6% %instance: 30 4 4%
end:

signals: 15
0: input: TICK 1 pure: bool: 0 %previous: first:% %lc: 41 7 0%
1: sensor: LEVEL_A single: 1 bool: 2 %previous: 0% %lc: 42 8 0%
2: sensor: LEVEL_B single: 3 bool: 4 %previous: 1% %lc: 42 27 0%
3: sensor: LEVEL_C single: 5 bool: 6 %previous: 2% %lc: 42 46 0%
4: sensor: LEVEL_D single: 7 bool: 8 %previous: 3% %lc: 42 65 0%
5: output: TOTAL 6 multiple: 9 $13 bool: 10 %previous: 4% %lc: 43 8 0%
6: output: ALARMS 9 single: 11 %previous: 5% %lc: 44 8 0%
7: return: LOGGED_1 12 pure: bool: 12 %previous: 6% %lc: 45 8 0%
8: return: LOGGED_2 14 pure: bool: 13 %previous: 7% %lc: 45 18 0%
9: local: pure: %name:ALARM_1% %previous: 8% %lc: 47 8 0%
10: local: pure: %name:ALARM_2% %previous: 9% %lc: 47 17 0%
11: local: pure: %name:ALARM_A% %previous: 10% %lc: 27 8 1%
12: local: pure: %name:ALARM_B% %previous: 11% %lc: 27 17 1%
13: local: pure: %name:ALARM_A% %previous: 10% %lc: 27 8 4%
14: local: pure: %name:ALARM_B% %previous: 13% %lc: 27 17 4%
end:

variables: 31
0: $0 %sigbool: 0% %lc: 41 7 0%
1: $1 %sigval: 1% %lc: 42 8 0%
2: $0 %sigbool: 1% %lc: 42 8 0%
3: $1 %sigval: 2% %lc: 42 27 0%
4: $0 %sigbool: 2% %lc: 42 27 0%
5: $1 %sigval: 3% %lc: 42 46 0%
6: $0 %sigbool: 3% %lc: 42 46 0%
7: $1 %sigval: 4% %lc: 42 65 0%
8: $0 %sigbool: 4% %lc: 42 65 0%
9: $1 %sigval: 5% %lc: 43 8 0%
10: $0 %sigbool: 5% %lc: 43 8 0%
11: $1 %sigval: 6% %lc: 44 8 0%
12: $0 %sigbool: 7% %lc: 45 8 0%
13: $0 %sigbool: 8% %lc: 45 18 0%
14: $1 %name: count% %lc: 52 8 0%
15: $1 %sigval: 1% %lc: 22 8 1%
16: $0 %sigbool: 1% %lc: 22 8 1%
17: $1 %sigval: 2% %lc: 22 27 1%
18: $0 %sigbool: 2% %lc: 22 27 1%
19: $1 %sigval: 1% %lc: 6 8 2%
20: $0 %sigbool: 1% %lc: 6 8 2%
21: $1 %sigval: 2% %lc: 6 8 3%
22: $0 %sigbool: 2% %lc: 6 8 3%
23: $1 %sigval: 3% %lc: 22 8 4%
24: $0 %sigbool: 3% %lc: 22 8 4%
25: $1 %sigval: 4% %lc: 22 27 4%
26: $0 %sigbool: 4% %lc: 22 27 4%
27: $1 %sigval: 3% %lc: 6 8 5%
28: $0 %sigbool: 3% %lc: 6 8 5%
29: $1 %sigval: 4% %lc: 6 8 6%
30: $0 %sigbool: 4% %lc: 6 8 6%
end:

tasks: 1
0: log_alarm () ($1) %lc: 20 6 1%
end:

execs: 2
0: 0 7 () (#1) %lc: 35 7 1%
1: 0 8 () (#1) %lc: 35 7 4%
end:

actions: 44
0: call: $0 (0) (@$0)
1:  present: 0 %lc: 41 7 0%
2: call: $0 (2) (@$0)
3: call: $0 (4) (@$0)
4: call: $0 (6) (@$0)
5: call: $0 (8) (@$0)
6:  output: 5 %lc: 43 8 0%
7: call: $0 (10) (@$0) %lc: 43 8 0%
8: reset: 9 %lc: 43 8 0%
9:  output: 6 %lc: 44 8 0%
10: reset: 11 %lc: 44 8 0%
11: call: $0 (12) (@$0)
12:  present: 7 %lc: 45 8 0%
13: call: $0 (13) (@$0)
14:  present: 8 %lc: 45 18 0%
15: call: $1 (14) (#0) %lc: 52 8 0%
16: call: $1 (14) ($13 (14,#1)) %lc: 55 10 0%
17: call: $1 (11) (14) %lc: 56 10 0%
18: call: $0 (16) (@$0)
19: call: $0 (18) (@$0)
20: start: 0 %lc: 35 7 1%
21: kill: 0 %lc: 35 7 1%
22: return: 0 %lc: 35 7 1%
23: suspend: 0 %lc: 35 7 1%
24: activate: 0 %lc: 35 7 1%
25: call: $0 (20) (@$0)
26: combine: 5 ?1 %lc: 12 4 2%
27: if: $11 (?1,#10) %lc: 13 4 2%
28: call: $0 (22) (@$0)
29: combine: 5 ?2 %lc: 12 4 3%
30: if: $11 (?2,#10) %lc: 13 4 3%
31: call: $0 (24) (@$0)
32: call: $0 (26) (@$0)
33: start: 1 %lc: 35 7 4%
34: kill: 1 %lc: 35 7 4%
35: return: 1 %lc: 35 7 4%
36: suspend: 1 %lc: 35 7 4%
37: activate: 1 %lc: 35 7 4%
38: call: $0 (28) (@$0)
39: combine: 5 ?3 %lc: 12 4 5%
40: if: $11 (?3,#10) %lc: 13 4 5%
41: call: $0 (30) (@$0)
42: combine: 5 ?4 %lc: 12 4 6%
43: if: $11 (?4,#10) %lc: 13 4 6%
end:

halts: 10
0: %lc: 60 1 0%
1: %lc: 54 10 0%
2: %lc: 33 7 1%
3: %lc: 35 7 1%
4: %lc: 11 4 2%
5: %lc: 11 4 3%
6: %lc: 33 7 4%
7: %lc: 35 7 4%
8: %lc: 11 4 5%
9: %lc: 11 4 6%
end:

nets: 197
registers: 10
signals: 15

-- Signal 0 (TICK)
0: TICK__I_ in: 0 ift: 1
%inst: 0%
1: PRESENT_S0_0_
0
%inst: 0%
%sip: 0 0 41 7 0%
2: TRACE_S0_ sig: 0
1
%inst: 0%
%lc: 41 7 0%
-- Signal 1 (LEVEL_A)
-- Signal 2 (LEVEL_B)
-- Signal 3 (LEVEL_C)
-- Signal 4 (LEVEL_D)
-- Signal 5 (TOTAL)
3: TOTAL__O_ out: 5 act: 6
access: (5 )
4
%inst: 0%
4: PRESENT_S5_0_
or: (107 121 175 189)
%inst: 0%
%sip: 5 0 43 8 0%
5: UPDATED_S5_0_
access: (110 124 178 192 )
$1
%inst: 0%
%siu: 5 0 43 8 0%
6: TRACE_S5_ sig: 5
4
%inst: 0%
%lc: 43 8 0%
-- Signal 6 (ALARMS)
7: ALARMS__O_ out: 6 act: 9
access: (9 )
8
%inst: 0%
8: PRESENT_S6_0_
59
%inst: 0%
%sip: 6 0 44 8 0%
9: UPDATED_S6_0_
access: (60 )
$1
%inst: 0%
%siu: 6 0 44 8 0%
10: TRACE_S6_ sig: 6
8
%inst: 0%
%lc: 44 8 0%
-- Signal 7 (LOGGED_1)
11: LOGGED_1__I_ in: 7 ift: 12
%inst: 0%
12: PRESENT_S7_0_
11
%inst: 0%
%sip: 7 0 45 8 0%
13: TRACE_S7_ sig: 7
12
%inst: 0%
%lc: 45 8 0%
-- Signal 8 (LOGGED_2)
14: LOGGED_2__I_ in: 8 ift: 14
%inst: 0%
15: PRESENT_S8_0_
14
%inst: 0%
%sip: 8 0 45 18 0%
16: TRACE_S8_ sig: 8
15
%inst: 0%
%lc: 45 18 0%
-- Signal 9 (ALARM_1)
17: PRESENT_S9_0_
79
%inst: 0%
%sip: 9 0 47 8 0%
18: TRACE_S9_ sig: 9
17
%inst: 0%
%lc: 47 8 0%
-- Signal 10 (ALARM_2)
19: PRESENT_S10_0_
147
%inst: 0%
%sip: 10 0 47 17 0%
20: TRACE_S10_ sig: 10
19
%inst: 0%
%lc: 47 17 0%
-- Signal 11 (ALARM_A)
21: PRESENT_S11_0_
112
%inst: 1%
%sip: 11 0 27 8 1%
22: TRACE_S11_ sig: 11
21
%inst: 1%
%lc: 27 8 1%
-- Signal 12 (ALARM_B)
23: PRESENT_S12_0_
126
%inst: 1%
%sip: 12 0 27 17 1%
24: TRACE_S12_ sig: 12
23
%inst: 1%
%lc: 27 17 1%
-- Signal 13 (ALARM_A)
25: PRESENT_S13_0_
180
%inst: 4%
%sip: 13 0 27 8 4%
26: TRACE_S13_ sig: 13
25
%inst: 4%
%lc: 27 8 4%
-- Signal 14 (ALARM_B)
27: PRESENT_S14_0_
194
%inst: 4%
%sip: 14 0 27 17 4%
28: TRACE_S14_ sig: 14
27
%inst: 4%
%lc: 27 17 4%
-- Root 0
29: BOOT_REGISTER_
reg: $1 $0
%inst: 0%
30: ROOT_RES_
!29
%inst: 0%
-- init TOTAL
31: ACT_8_0_ act: 8
29
%inst: 0%
-- init ALARMS
32: ACT_10_0_ act: 10
29
%inst: 0%
33: GO_AFTER_INTF_ACT_
and: (31 32)
%inst: 0%
%lc: 49 1 0%%lc: 48 4 0%%lc: 50 4 0%%lc: 29 1 1%%lc: 28 4 1%%lc: 30 4 1%%lc: 29 1 4%%lc: 28 4 4%%lc: 30 4 4%
34: ROOT_KILL_
$0
%inst: 0%
35: ROOT_STAY_
$0
%inst: 0%
36: ROOT_RETURN_ return: 0
$0
%inst: 0%
%lc: 60 1 0%
37: ROOT_HALTING_ halting:
44
%inst: 0%
-- SigScope 1
-- EndScope 2
38: PARALLEL_2_KILL_0_
or: (34 34)
%inst: 0%
-- Fork 3
-- Parallel 4
39: SELECT_4_
or: (62 130 52)
%inst: 0%
40: DEAD_4_B0_
and: (39 !62)
%inst: 0%
41: DEAD_4_B1_
and: (39 !130)
%inst: 0%
42: DEAD_4_B2_
and: (39 !52)
%inst: 0%
43: PARALLEL_4_UNION_K1_0_
or: (67 135 53)
%inst: 0%
44: PARALLEL_4_CONT_K1_0_
and: (43 45 46 47)
%inst: 0%
45: PARALLEL_4_MIN_K1_B0_0_
or: (40 67)
%inst: 0%
46: PARALLEL_4_MIN_K1_B1_0_
or: (41 135)
%inst: 0%
47: PARALLEL_4_MIN_K1_B2_0_
or: (42 53)
%inst: 0%
48: PARALLEL_4_KILL_0_
or: (38 38)
%inst: 0%
-- BranchSel 5
-- Statement 6
-- BranchSel 7
-- Statement 8
-- BranchSel 9
-- Action 10 [15]
49: ACT_15_0_0_ act: 15
33
%inst: 0%
%lc: 52 8 0%
%incarn: 0 0%
-- Pause 11 rank 1
50: CONT_11_0_
and: (52 57)
%inst: 0%
51: STAY_11_0_
and: (52 35)
%inst: 0%
52: PAUSE_REG_11_ halt: 1
reg: $0 54
%inst: 0%
53: GO_11_0_
or: (49 51 60 50)
%inst: 0%
54: TO_REG_11_0_
and: (53 !48)
%inst: 0%
%lc: 54 10 0%
-- Watchdog 12
55: TO_PRESENT_12_
and: (52 30)
%inst: 0%
%lc: 54 10 0%
-- Present 13
56: THEN_13_0_
and: (55 58)
%inst: 0%
%sips: 9 0 54 10 0%%sips: 10 0 54 10 0%
57: ELSE_13_0_
and: (55 !58)
%inst: 0%
%sips: 9 0 54 10 0%%sips: 10 0 54 10 0%
58: SE_13_2_0_
or: (17 19)
%inst: 0%
-- Action 14 [16]
59: ACT_16_0_0_ act: 16
56
%inst: 0%
%lc: 55 16 0%%lc: 56 10 0%%sies: 6 0 56 10 0%
%incarn: 0 0%
-- Statement 15
-- Action 16 [17]
60: ACT_17_0_0_ act: 17
59
%inst: 0%
%lc: 56 10 0%%sius: 6 0 56 10 0%%lc: 53 7 0%
%incarn: 0 0%
-- Statement 17
-- Statement 18
-- SigScope 21
-- EndScope 22
61: PARALLEL_22_KILL_0_
or: (48 48)
%inst: 1%
-- Fork 23
-- Parallel 24
62: SELECT_24_
or: (103 117 72)
%inst: 1%
63: DEAD_24_B0_
and: (62 !103)
%inst: 1%
64: DEAD_24_B1_
and: (62 !117)
%inst: 1%
65: DEAD_24_B2_
and: (62 !72)
%inst: 1%
66: PARALLEL_24_UNION_K1_0_
or: (104 118 76 95)
%inst: 1%
67: PARALLEL_24_CONT_K1_0_
and: (66 68 69 70)
%inst: 1%
68: PARALLEL_24_MIN_K1_B0_0_
or: (63 104)
%inst: 1%
69: PARALLEL_24_MIN_K1_B1_0_
or: (64 118)
%inst: 1%
70: PARALLEL_24_MIN_K1_B2_0_
or: (65 76 95)
%inst: 1%
71: PARALLEL_24_KILL_0_
or: (61 61)
%inst: 1%
-- BranchSel 25
-- Statement 26
-- BranchSel 27
-- Statement 28
-- BranchSel 29
72: SELECT_29_ selectinc:
or: (75 94)
%inst: 0%
-- Pause 30 rank 2
73: CONT_30_0_
and: (75 80)
%inst: 1%
74: STAY_30_0_
and: (75 35)
%inst: 1%
75: PAUSE_REG_30_ halt: 2
reg: $0 77
%inst: 1%
76: GO_30_0_
or: (33 74 100 73)
%inst: 1%
77: TO_REG_30_0_
and: (76 !71)
%inst: 1%
%lc: 33 7 1%
-- Watchdog 31
78: TO_PRESENT_31_
and: (75 30)
%inst: 1%
%lc: 33 7 1%
-- Present 32
79: THEN_32_0_
and: (78 81)
%inst: 1%
%sips: 11 0 33 7 1%%sips: 12 0 33 7 1%%lc: 34 7 1%%sies: 9 0 34 7 1%
80: ELSE_32_0_
and: (78 !81)
%inst: 1%
%sips: 11 0 33 7 1%%sips: 12 0 33 7 1%
81: SE_32_0_0_
or: (21 23)
%inst: 1%
-- Statement 33
-- ExecPause 34 rank 3
82: STAY_OR_RES_34_
or: (35 99)
%inst: 1%
83: MAINTAIN_34_
and: (82 94)
%inst: 1%
84: MAINTAINED_34_
and: (83 !71)
%inst: 1%
85: AUX_START_34_
and: (96 !84)
%inst: 1%
86: AUX_KILL_34_
and: (94 !84)
%inst: 1%
87: AUX_SUSPEND_34_
and: (84 35)
%inst: 1%
88: START_LOGGED_1_ act: 20
85
%inst: 1%
89: KILL_LOGGED_1_ act: 21
and: (86 !12)
%inst: 1%
90: SUSPEND_LOGGED_1_ act: 23
87
%inst: 1%
91: ACTIVATE_LOGGED_1_ act: 24
and: (84 !35)
%inst: 1%
-- Pause 34 rank 3
92: CONT_34_0_
and: (94 99)
%inst: 1%
93: STAY_34_0_
and: (94 35)
%inst: 1%
94: PAUSE_REG_34_ halt: 3
reg: $0 96
%inst: 1%
95: GO_34_0_
or: (79 93 92)
%inst: 1%
96: TO_REG_34_0_
and: (95 !71)
%inst: 1%
%lc: 35 7 1%
-- Watchdog 35
97: TO_PRESENT_35_
and: (94 30)
%inst: 1%
%lc: 35 34 1%
-- Present 36
98: THEN_36_0_
and: (97 12)
%inst: 1%
%sips: 7 0 35 34 1%
99: ELSE_36_0_
and: (97 !12)
%inst: 1%
%sips: 7 0 35 34 1%
-- Action 37 [22]
100: ACT_22_0_0_ act: 22
98
%inst: 1%
%lc: 35 7 1%%lc: 32 4 1%
%incarn: 0 0%
-- Statement 38
-- Pause 41 rank 4
101: CONT_41_0_
and: (103 108)
%inst: 2%
102: STAY_41_0_
and: (103 35)
%inst: 2%
103: PAUSE_REG_41_ halt: 4
reg: $0 105
%inst: 2%
104: GO_41_0_
or: (33 102 114 101)
%inst: 2%
105: TO_REG_41_0_
and: (104 !71)
%inst: 2%
%lc: 11 4 2%
-- Watchdog 42
106: TO_PRESENT_42_
and: (103 30)
%inst: 2%
%lc: 11 4 2%
-- Present 43
107: THEN_43_0_
and: (106 1)
%inst: 2%
%sips: 0 0 11 4 2%%lc: 12 4 2%%sies: 5 0 12 4 2%
108: ELSE_43_0_
and: (106 !1)
%inst: 2%
%sips: 0 0 11 4 2%
-- Statement 44
-- Access 45
109: CONT_45_0_
and: (107 $1)
%inst: 0%
%sias: 1 0 12 15 2%
-- Action 46 [26]
110: ACT_26_0_0_ act: 26
109
%inst: 2%
%lc: 12 4 2%%sius: 5 0 12 4 2%
%incarn: 0 0%
-- Statement 47
-- Access 48
111: CONT_48_0_
and: (110 $1)
%inst: 0%
%sias: 1 0 13 7 2%%lc: 13 4 2%
-- Test 49 [27]
112: TEST_27_0_0_ ift: 27
111
%inst: 2%
%lc: 13 19 2%%lc: 14 7 2%%sies: 11 0 14 7 2%
%incarn: 0 0%
113: ELSE_49_0_
and: (111 !112)
%inst: 2%
-- Statement 50
-- Statement 51
114: GO_51_0_
or: (112 113)
%inst: 2%
%lc: 10 1 2%
-- Pause 52 rank 5
115: CONT_52_0_
and: (117 122)
%inst: 3%
116: STAY_52_0_
and: (117 35)
%inst: 3%
117: PAUSE_REG_52_ halt: 5
reg: $0 119
%inst: 3%
118: GO_52_0_
or: (33 116 128 115)
%inst: 3%
119: TO_REG_52_0_
and: (118 !71)
%inst: 3%
%lc: 11 4 3%
-- Watchdog 53
120: TO_PRESENT_53_
and: (117 30)
%inst: 3%
%lc: 11 4 3%
-- Present 54
121: THEN_54_0_
and: (120 1)
%inst: 3%
%sips: 0 0 11 4 3%%lc: 12 4 3%%sies: 5 0 12 4 3%
122: ELSE_54_0_
and: (120 !1)
%inst: 3%
%sips: 0 0 11 4 3%
-- Statement 55
-- Access 56
123: CONT_56_0_
and: (121 $1)
%inst: 0%
%sias: 2 0 12 15 3%
-- Action 57 [29]
124: ACT_29_0_0_ act: 29
123
%inst: 3%
%lc: 12 4 3%%sius: 5 0 12 4 3%
%incarn: 0 0%
-- Statement 58
-- Access 59
125: CONT_59_0_
and: (124 $1)
%inst: 0%
%sias: 2 0 13 7 3%%lc: 13 4 3%
-- Test 60 [30]
126: TEST_30_0_0_ ift: 30
125
%inst: 3%
%lc: 13 19 3%%lc: 14 7 3%%sies: 12 0 14 7 3%
%incarn: 0 0%
127: ELSE_60_0_
and: (125 !126)
%inst: 3%
-- Statement 61
-- Statement 62
128: GO_62_0_
or: (126 127)
%inst: 3%
%lc: 10 1 3%
-- SigScope 63
-- EndScope 64
129: PARALLEL_64_KILL_0_
or: (48 48)
%inst: 4%
-- Fork 65
-- Parallel 66
130: SELECT_66_
or: (171 185 140)
%inst: 4%
131: DEAD_66_B0_
and: (130 !171)
%inst: 4%
132: DEAD_66_B1_
and: (130 !185)
%inst: 4%
133: DEAD_66_B2_
and: (130 !140)
%inst: 4%
134: PARALLEL_66_UNION_K1_0_
or: (172 186 144 163)
%inst: 4%
135: PARALLEL_66_CONT_K1_0_
and: (134 136 137 138)
%inst: 4%
136: PARALLEL_66_MIN_K1_B0_0_
or: (131 172)
%inst: 4%
137: PARALLEL_66_MIN_K1_B1_0_
or: (132 186)
%inst: 4%
138: PARALLEL_66_MIN_K1_B2_0_
or: (133 144 163)
%inst: 4%
139: PARALLEL_66_KILL_0_
or: (129 129)
%inst: 4%
-- BranchSel 67
-- Statement 68
-- BranchSel 69
-- Statement 70
-- BranchSel 71
140: SELECT_71_ selectinc:
or: (143 162)
%inst: 0%
-- Pause 72 rank 6
141: CONT_72_0_
and: (143 148)
%inst: 4%
142: STAY_72_0_
and: (143 35)
%inst: 4%
143: PAUSE_REG_72_ halt: 6
reg: $0 145
%inst: 4%
144: GO_72_0_
or: (33 142 168 141)
%inst: 4%
145: TO_REG_72_0_
and: (144 !139)
%inst: 4%
%lc: 33 7 4%
-- Watchdog 73
146: TO_PRESENT_73_
and: (143 30)
%inst: 4%
%lc: 33 7 4%
-- Present 74
147: THEN_74_0_
and: (146 149)
%inst: 4%
%sips: 13 0 33 7 4%%sips: 14 0 33 7 4%%lc: 34 7 4%%sies: 10 0 34 7 4%
148: ELSE_74_0_
and: (146 !149)
%inst: 4%
%sips: 13 0 33 7 4%%sips: 14 0 33 7 4%
149: SE_74_1_0_
or: (25 27)
%inst: 4%
-- Statement 75
-- ExecPause 76 rank 7
150: STAY_OR_RES_76_
or: (35 167)
%inst: 4%
151: MAINTAIN_76_
and: (150 162)
%inst: 4%
152: MAINTAINED_76_
and: (151 !139)
%inst: 4%
153: AUX_START_76_
and: (164 !152)
%inst: 4%
154: AUX_KILL_76_
and: (162 !152)
%inst: 4%
155: AUX_SUSPEND_76_
and: (152 35)
%inst: 4%
156: START_LOGGED_2_ act: 33
153
%inst: 4%
157: KILL_LOGGED_2_ act: 34
and: (154 !15)
%inst: 4%
158: SUSPEND_LOGGED_2_ act: 36
155
%inst: 4%
159: ACTIVATE_LOGGED_2_ act: 37
and: (152 !35)
%inst: 4%
-- Pause 76 rank 7
160: CONT_76_0_
and: (162 167)
%inst: 4%
161: STAY_76_0_
and: (162 35)
%inst: 4%
162: PAUSE_REG_76_ halt: 7
reg: $0 164
%inst: 4%
163: GO_76_0_
or: (147 161 160)
%inst: 4%
164: TO_REG_76_0_
and: (163 !139)
%inst: 4%
%lc: 35 7 4%
-- Watchdog 77
165: TO_PRESENT_77_
and: (162 30)
%inst: 4%
%lc: 35 34 4%
-- Present 78
166: THEN_78_0_
and: (165 15)
%inst: 4%
%sips: 8 0 35 34 4%
167: ELSE_78_0_
and: (165 !15)
%inst: 4%
%sips: 8 0 35 34 4%
-- Action 79 [35]
168: ACT_35_0_0_ act: 35
166
%inst: 4%
%lc: 35 7 4%%lc: 32 4 4%
%incarn: 0 0%
-- Statement 80
-- Pause 83 rank 8
169: CONT_83_0_
and: (171 176)
%inst: 5%
170: STAY_83_0_
and: (171 35)
%inst: 5%
171: PAUSE_REG_83_ halt: 8
reg: $0 173
%inst: 5%
172: GO_83_0_
or: (33 170 182 169)
%inst: 5%
173: TO_REG_83_0_
and: (172 !139)
%inst: 5%
%lc: 11 4 5%
-- Watchdog 84
174: TO_PRESENT_84_
and: (171 30)
%inst: 5%
%lc: 11 4 5%
-- Present 85
175: THEN_85_0_
and: (174 1)
%inst: 5%
%sips: 0 0 11 4 5%%lc: 12 4 5%%sies: 5 0 12 4 5%
176: ELSE_85_0_
and: (174 !1)
%inst: 5%
%sips: 0 0 11 4 5%
-- Statement 86
-- Access 87
177: CONT_87_0_
and: (175 $1)
%inst: 0%
%sias: 3 0 12 15 5%
-- Action 88 [39]
178: ACT_39_0_0_ act: 39
177
%inst: 5%
%lc: 12 4 5%%sius: 5 0 12 4 5%
%incarn: 0 0%
-- Statement 89
-- Access 90
179: CONT_90_0_
and: (178 $1)
%inst: 0%
%sias: 3 0 13 7 5%%lc: 13 4 5%
-- Test 91 [40]
180: TEST_40_0_0_ ift: 40
179
%inst: 5%
%lc: 13 19 5%%lc: 14 7 5%%sies: 13 0 14 7 5%
%incarn: 0 0%
181: ELSE_91_0_
and: (179 !180)
%inst: 5%
-- Statement 92
-- Statement 93
182: GO_93_0_
or: (180 181)
%inst: 5%
%lc: 10 1 5%
-- Pause 94 rank 9
183: CONT_94_0_
and: (185 190)
%inst: 6%
184: STAY_94_0_
and: (185 35)
%inst: 6%
185: PAUSE_REG_94_ halt: 9
reg: $0 187
%inst: 6%
186: GO_94_0_
or: (33 184 196 183)
%inst: 6%
187: TO_REG_94_0_
and: (186 !139)
%inst: 6%
%lc: 11 4 6%
-- Watchdog 95
188: TO_PRESENT_95_
and: (185 30)
%inst: 6%
%lc: 11 4 6%
-- Present 96
189: THEN_96_0_
and: (188 1)
%inst: 6%
%sips: 0 0 11 4 6%%lc: 12 4 6%%sies: 5 0 12 4 6%
190: ELSE_96_0_
and: (188 !1)
%inst: 6%
%sips: 0 0 11 4 6%
-- Statement 97
-- Access 98
191: CONT_98_0_
and: (189 $1)
%inst: 0%
%sias: 4 0 12 15 6%
-- Action 99 [42]
192: ACT_42_0_0_ act: 42
191
%inst: 6%
%lc: 12 4 6%%sius: 5 0 12 4 6%
%incarn: 0 0%
-- Statement 100
-- Access 101
193: CONT_101_0_
and: (192 $1)
%inst: 0%
%sias: 4 0 13 7 6%%lc: 13 4 6%
-- Test 102 [43]
194: TEST_43_0_0_ ift: 43
193
%inst: 6%
%lc: 13 19 6%%lc: 14 7 6%%sies: 14 0 14 7 6%
%incarn: 0 0%
195: ELSE_102_0_
and: (193 !194)
%inst: 6%
-- Statement 103
-- Statement 104
196: GO_104_0_
or: (194 195)
%inst: 6%
%lc: 10 1 6%

end:

endmodule:
