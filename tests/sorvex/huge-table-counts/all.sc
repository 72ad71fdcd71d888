sc6:
module: all

instances: 2
root: 0
0: all 0 "" "all.zmbl" %lc: 9 1 0% %lc_end: 33 1 0%
1: leaf 0 "" "all.zmbl" %lc: 3 1 1% %lc_end: 7 1 1% %instance: 30 19 0%
end:

types: 1
0: Route 1 - - - %lc: 10 6 0%
end:

constants: 1
0: LIMIT $1 value: #4 %lc: 11 10 0%
end:

functions: 1
0: weigh (0): $1 %lc: 12 10 0%
end:

procedures: 2
0: clear (0) () %lc: 13 11 0%
1: _assign_Route (0) (0) %lc: 10 6 0%
end:

signals: 7
0: input: GO 1 pure: bool: 0 %previous: first:% %lc: 15 7 0%
1: input: STOP 3 pure: bool: 1 %previous: 0% %lc: 15 11 0%
2: input: A 5 pure: bool: 2 %previous: 1% %lc: 15 17 0%
3: input: B 7 pure: bool: 3 %previous: 2% %lc: 15 20 0%
4: output: LEVEL 8 single: 4 %previous: 3% %lc: 16 8 0%
5: return: PLANNED 11 pure: bool: 5 %previous: 4% %lc: 17 8 0%
6: local: pure: %name:L% %previous: 5% %lc: 30 14 0%
end:

implications: 1
0: 2 0 %lc: 18 12 0%
end:

exclusions: 1
0: (2,3) %lc: 19 10 0%
end:

variables: 8
0: $0 %sigbool: 0% %lc: 15 7 0%
1: $0 %sigbool: 1% %lc: 15 11 0%
2: $0 %sigbool: 2% %lc: 15 17 0%
3: $0 %sigbool: 3% %lc: 15 20 0%
4: $1 %sigval: 4% %lc: 16 8 0%
5: $0 %sigbool: 5% %lc: 17 8 0%
6: 0 %name: r% %lc: 21 5 0%
7: $1 %name: n% %lc: 21 16 0%
end:

tasks: 1
0: plan (0) ($1) %lc: 14 6 0%
end:

execs: 1
0: 0 5 (6) (7) %lc: 26 10 0%
end:

actions: 22
0: call: $0 (0) (@$0)
1:  present: 0 %lc: 15 7 0%
2: call: $0 (1) (@$0)
3:  present: 1 %lc: 15 11 0%
4: call: $0 (2) (@$0)
5:  present: 2 %lc: 15 17 0%
6: call: $0 (3) (@$0)
7:  present: 3 %lc: 15 20 0%
8:  output: 4 %lc: 16 8 0%
9: reset: 4 %lc: 16 8 0%
10: call: $0 (5) (@$0)
11:  present: 5 %lc: 17 8 0%
12: reset: 6 %lc: 21 5 0%
13: call: $1 (7) (#0) %lc: 21 16 0%
14: call: 0 (6) () %lc: 24 12 0%
15: start: 0 %lc: 26 10 0%
16: kill: 0 %lc: 26 10 0%
17: return: 0 %lc: 26 10 0%
18: suspend: 0 %lc: 26 10 0%
19: activate: 0 %lc: 26 10 0%
20: call: $1 (7) ($13 (7,0 (6))) %lc: 27 10 0%
21: call: $1 (4) (7) %lc: 28 10 0%
end:

halts: 4
0: %lc: 33 1 0%
1: %lc: 23 7 0%
2: %lc: 26 10 0%
3: %lc: 6 1 1%
end:

nets: 75
registers: 4
signals: 7

-- Signal 0 (GO)
0: GO__I_ in: 0 ift: 1
%inst: 0%
1: PRESENT_S0_0_
0
%inst: 0%
%sip: 0 0 15 7 0%
2: TRACE_S0_ sig: 0
1
%inst: 0%
%lc: 15 7 0%
-- Signal 1 (STOP)
3: STOP__I_ in: 1 ift: 3
%inst: 0%
4: PRESENT_S1_0_
3
%inst: 0%
%sip: 1 0 15 11 0%
5: TRACE_S1_ sig: 1
4
%inst: 0%
%lc: 15 11 0%
-- Signal 2 (A)
6: A__I_ in: 2 ift: 5
%inst: 0%
7: PRESENT_S2_0_
6
%inst: 0%
%sip: 2 0 15 17 0%
8: TRACE_S2_ sig: 2
7
%inst: 0%
%lc: 15 17 0%
-- Signal 3 (B)
9: B__I_ in: 3 ift: 7
%inst: 0%
10: PRESENT_S3_0_
9
%inst: 0%
%sip: 3 0 15 20 0%
11: TRACE_S3_ sig: 3
10
%inst: 0%
%lc: 15 20 0%
-- Signal 4 (LEVEL)
12: LEVEL__O_ out: 4 act: 8
access: (14 )
13
%inst: 0%
13: PRESENT_S4_0_
60
%inst: 0%
%sip: 4 0 16 8 0%
14: UPDATED_S4_0_
access: (61 )
$1
%inst: 0%
%siu: 4 0 16 8 0%
15: TRACE_S4_ sig: 4
13
%inst: 0%
%lc: 16 8 0%
-- Signal 5 (PLANNED)
16: PLANNED__I_ in: 5 ift: 11
%inst: 0%
17: PRESENT_S5_0_
16
%inst: 0%
%sip: 5 0 17 8 0%
18: TRACE_S5_ sig: 5
17
%inst: 0%
%lc: 17 8 0%
-- Signal 6 (L)
19: PRESENT_S6_0_
73
%inst: 0%
%sip: 6 0 30 14 0%
20: TRACE_S6_ sig: 6
19
%inst: 0%
%lc: 30 14 0%
-- Root 0
21: BOOT_REGISTER_
reg: $1 $0
%inst: 0%
22: ROOT_RES_
!21
%inst: 0%
-- init LEVEL
23: ACT_9_0_ act: 9
21
%inst: 0%
24: ROOT_KILL_
$0
%inst: 0%
25: ROOT_STAY_
$0
%inst: 0%
26: ROOT_RETURN_ return: 0
$0
%inst: 0%
%lc: 33 1 0%
27: AUX_K1_
or: (35 54 70)
%inst: 0%
28: ROOT_HALTING_ halting:
27
%inst: 0%
29: SELECT_0_ selectinc:
or: (34 53 69)
%inst: 0%
-- Action 1 [12]
30: ACT_12_0_0_ act: 12
23
%inst: 0%
%lc: 21 5 0%
%incarn: 0 0%
-- Action 2 [13]
31: ACT_13_0_0_ act: 13
30
%inst: 0%
%lc: 21 16 0%
%incarn: 0 0%
-- Pause 3 rank 1
32: CONT_3_0_
and: (34 39)
%inst: 0%
33: STAY_3_0_
and: (34 25)
%inst: 0%
34: PAUSE_REG_3_ halt: 1
reg: $0 36
%inst: 0%
35: GO_3_0_
or: (31 33 73 32)
%inst: 0%
36: TO_REG_3_0_
and: (35 !24)
%inst: 0%
%lc: 23 7 0%
-- Watchdog 4
37: TO_PRESENT_4_
and: (34 22)
%inst: 0%
%lc: 23 7 0%
-- Present 5
38: THEN_5_0_
and: (37 1)
%inst: 0%
%sips: 0 0 23 7 0%
39: ELSE_5_0_
and: (37 !1)
%inst: 0%
%sips: 0 0 23 7 0%
-- Action 6 [14]
40: ACT_14_0_0_ act: 14
38
%inst: 0%
%lc: 24 7 0%
%incarn: 0 0%
-- ExecPause 7 rank 2
41: STAY_OR_RES_7_
or: (25 58)
%inst: 0%
42: MAINTAIN_7_
and: (41 53)
%inst: 0%
43: MAINTAINED_7_
and: (42 !24)
%inst: 0%
44: AUX_START_7_
and: (55 !43)
%inst: 0%
45: AUX_KILL_7_
and: (53 !43)
%inst: 0%
46: AUX_SUSPEND_7_
and: (43 25)
%inst: 0%
47: START_PLANNED_ act: 15
44
%inst: 0%
48: KILL_PLANNED_ act: 16
and: (45 !17)
%inst: 0%
49: SUSPEND_PLANNED_ act: 18
46
%inst: 0%
50: ACTIVATE_PLANNED_ act: 19
and: (43 !25)
%inst: 0%
-- Pause 7 rank 2
51: CONT_7_0_
and: (53 58)
%inst: 0%
52: STAY_7_0_
and: (53 25)
%inst: 0%
53: PAUSE_REG_7_ halt: 2
reg: $0 55
%inst: 0%
54: GO_7_0_
or: (40 52 51)
%inst: 0%
55: TO_REG_7_0_
and: (54 !24)
%inst: 0%
%lc: 26 10 0%
-- Watchdog 8
56: TO_PRESENT_8_
and: (53 64)
%inst: 0%
%lc: 26 33 0%
-- Present 9
57: THEN_9_0_
and: (56 17)
%inst: 0%
%sips: 5 0 26 33 0%
58: ELSE_9_0_
and: (56 !17)
%inst: 0%
%sips: 5 0 26 33 0%
-- Action 10 [17]
59: ACT_17_0_0_ act: 17
57
%inst: 0%
%lc: 26 10 0%
%incarn: 0 0%
-- Action 11 [20]
60: ACT_20_0_0_ act: 20
59
%inst: 0%
%lc: 27 12 0%%lc: 28 10 0%%sies: 4 0 28 10 0%
%incarn: 0 0%
-- Statement 12
-- Action 13 [21]
61: ACT_21_0_0_ act: 21
60
%inst: 0%
%lc: 28 10 0%%sius: 4 0 28 10 0%
%incarn: 0 0%
-- Statement 14
-- Watchdog 15
62: TO_PRESENT_15_
and: (53 22)
%inst: 0%
%lc: 29 7 0%
-- Present 16
63: THEN_16_0_
and: (62 4)
%inst: 0%
%sips: 1 0 29 7 0%
64: ELSE_16_0_
and: (62 !4)
%inst: 0%
%lc: 25 7 0%%sips: 1 0 29 7 0%
-- SigScope 17
65: GO_17_0_
or: (63 61)
%inst: 0%
%lc: 30 19 0%
-- EndScope 18
66: PARALLEL_18_KILL_0_
or: (24 24)
%inst: 0%
-- Statement 19
-- Statement 21
-- Pause 22 rank 3
67: CONT_22_0_
and: (69 74)
%inst: 1%
68: STAY_22_0_
and: (69 25)
%inst: 1%
69: PAUSE_REG_22_ halt: 3
reg: $0 71
%inst: 1%
70: GO_22_0_
or: (65 68 67)
%inst: 1%
71: TO_REG_22_0_
and: (70 !66)
%inst: 1%
%lc: 6 1 1%
-- Watchdog 23
72: TO_PRESENT_23_
and: (69 22)
%inst: 1%
%lc: 6 1 1%
-- Present 24
73: THEN_24_0_
and: (72 7)
%inst: 1%
%sips: 2 0 6 1 1%%lc: 22 4 0%%lc: 6 13 1%%sies: 6 0 6 13 1%
74: ELSE_24_0_
and: (72 !7)
%inst: 1%
%sips: 2 0 6 1 1%
-- Statement 25

end:

endmodule:
