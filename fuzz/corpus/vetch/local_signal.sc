sc6:
module: local_signal

instances: 1
root: 0
0: local_signal 0 "" "local_signal.zmbl" %lc: 3 1 0% %lc_end: 25 1 0%
end:

signals: 7
0: input: A 1 pure: bool: 0 %previous: first:% %lc: 4 7 0%
1: output: SEEN 2 pure: %previous: 0% %lc: 5 8 0%
2: output: ECHO 3 pure: %previous: 1% %lc: 5 14 0%
3: output: FRESH 4 pure: %previous: 2% %lc: 5 20 0%
4: output: STALE 5 pure: %previous: 3% %lc: 5 27 0%
5: local: pure: %name:S% %previous: 4% %lc: 7 8 0%
6: local: pure: %name:L% %previous: 4% %lc: 19 11 0%
end:

variables: 1
0: $0 %sigbool: 0% %lc: 4 7 0%
end:

actions: 6
0: call: $0 (0) (@$0)
1:  present: 0 %lc: 4 7 0%
2:  output: 1 %lc: 5 8 0%
3:  output: 2 %lc: 5 14 0%
4:  output: 3 %lc: 5 20 0%
5:  output: 4 %lc: 5 27 0%
end:

halts: 5
0: %lc: 25 1 0%
1: %lc: 8 4 0%
2: %lc: 12 7 0%
3: %lc: 15 4 0%
4: %lc: 21 7 0%
end:

nets: 79
registers: 5
signals: 7

-- Signal 0 (A)
0: A__I_ in: 0 ift: 1
%inst: 0%
1: PRESENT_S0_0_
0
%inst: 0%
%sip: 0 0 4 7 0%
2: TRACE_S0_ sig: 0
1
%inst: 0%
%lc: 4 7 0%
-- Signal 1 (SEEN)
3: SEEN__O_ out: 1 act: 2
4
%inst: 0%
4: PRESENT_S1_0_
54
%inst: 0%
%sip: 1 0 5 8 0%
5: TRACE_S1_ sig: 1
4
%inst: 0%
%lc: 5 8 0%
-- Signal 2 (ECHO)
6: ECHO__O_ out: 2 act: 3
7
%inst: 0%
7: PRESENT_S2_0_
62
%inst: 0%
%sip: 2 0 5 14 0%
8: TRACE_S2_ sig: 2
7
%inst: 0%
%lc: 5 14 0%
-- Signal 3 (FRESH)
9: FRESH__O_ out: 3 act: 4
10
%inst: 0%
10: PRESENT_S3_0_
71
%inst: 0%
%sip: 3 0 5 20 0%
11: TRACE_S3_ sig: 3
10
%inst: 0%
%lc: 5 20 0%
-- Signal 4 (STALE)
12: STALE__O_ out: 4 act: 5
13
%inst: 0%
13: PRESENT_S4_0_
70
%inst: 0%
%sip: 4 0 5 27 0%
14: TRACE_S4_ sig: 4
13
%inst: 0%
%lc: 5 27 0%
-- Signal 5 (S)
15: PRESENT_S5_0_
46
%inst: 0%
%sip: 5 0 7 8 0%
16: TRACE_S5_ sig: 5
15
%inst: 0%
%lc: 7 8 0%
-- Signal 6 (L)
17: PRESENT_S6_1_
72
%inst: 0%
%sip: 6 1 19 11 0%
18: PRESENT_S6_0_
$0
%inst: 0%
%sip: 6 0 19 11 0%
19: TRACE_S6_ sig: 6
or: (17 18)
%inst: 0%
%lc: 19 11 0%
-- Root 0
20: BOOT_REGISTER_
reg: $1 $0
%inst: 0%
%lc: 17 1 0%%lc: 9 1 0%
21: ROOT_RES_
!20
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
%lc: 25 1 0%
25: ROOT_HALTING_ halting:
30
%inst: 0%
-- Fork 1
-- Parallel 2
26: SELECT_2_
or: (35 75)
%inst: 0%
27: DEAD_2_B0_
and: (26 !35)
%inst: 0%
28: DEAD_2_B1_
and: (26 !75)
%inst: 0%
29: PARALLEL_2_UNION_K1_0_
or: (40 77)
%inst: 0%
30: PARALLEL_2_CONT_K1_0_
and: (29 31 32)
%inst: 0%
31: PARALLEL_2_MIN_K1_B0_0_
or: (27 40)
%inst: 0%
32: PARALLEL_2_MIN_K1_B1_0_
or: (28 77)
%inst: 0%
33: PARALLEL_2_KILL_0_
or: (22 22)
%inst: 0%
-- BranchSel 3
-- SigScope 4
-- EndScope 5
34: PARALLEL_5_KILL_0_
or: (33 33)
%inst: 0%
-- Fork 6
-- Parallel 7
35: SELECT_7_
or: (50 58 66)
%inst: 0%
36: DEAD_7_B0_
and: (35 !50)
%inst: 0%
37: DEAD_7_B1_
and: (35 !58)
%inst: 0%
38: DEAD_7_B2_
and: (35 !66)
%inst: 0%
39: PARALLEL_7_UNION_K1_0_
or: (51 59 67)
%inst: 0%
40: PARALLEL_7_CONT_K1_0_
and: (39 41 42 43)
%inst: 0%
41: PARALLEL_7_MIN_K1_B0_0_
or: (36 51)
%inst: 0%
42: PARALLEL_7_MIN_K1_B1_0_
or: (37 59)
%inst: 0%
43: PARALLEL_7_MIN_K1_B2_0_
or: (38 67)
%inst: 0%
44: PARALLEL_7_KILL_0_
or: (34 34)
%inst: 0%
-- BranchSel 8
-- Watchdog 9
45: TO_PRESENT_9_
and: (50 21)
%inst: 0%
%lc: 8 4 0%
-- Present 10
46: THEN_10_0_
and: (45 1)
%inst: 0%
%lc: 8 12 0%%sips: 0 0 8 4 0%%lc: 8 15 0%%sies: 5 0 8 15 0%
47: ELSE_10_0_
and: (45 !1)
%inst: 0%
%sips: 0 0 8 4 0%
-- Statement 11
-- Pause 12 rank 1
48: CONT_12_0_
and: (50 47)
%inst: 0%
49: STAY_12_0_
and: (50 23)
%inst: 0%
50: PAUSE_REG_12_ halt: 1
reg: $0 52
%inst: 0%
51: GO_12_0_
or: (20 49 46 48)
%inst: 0%
52: TO_REG_12_0_
and: (51 !44)
%inst: 0%
%lc: 8 4 0%
-- BranchSel 13
-- Present 14
53: GO_14_0_
or: (56 20)
%inst: 0%
%lc: 11 7 0%
54: THEN_14_0_
and: (53 15)
%inst: 0%
%lc: 11 17 0%%sips: 5 0 11 7 0%%lc: 11 22 0%%sies: 1 0 11 22 0%
55: ELSE_14_0_
and: (53 !15)
%inst: 0%
%sips: 5 0 11 7 0%
-- Statement 15
-- Pause 16 rank 2
56: CONT_16_0_
and: (58 21)
%inst: 0%
%lc: 10 4 0%
57: STAY_16_0_
and: (58 23)
%inst: 0%
58: PAUSE_REG_16_ halt: 2
reg: $0 60
%inst: 0%
59: GO_16_0_
or: (54 57 55)
%inst: 0%
60: TO_REG_16_0_
and: (59 !44)
%inst: 0%
%lc: 12 7 0%
-- Statement 17
-- BranchSel 18
-- Watchdog 19
61: TO_PRESENT_19_
and: (66 21)
%inst: 0%
%lc: 15 4 0%
-- Present 20
62: THEN_20_0_
and: (61 15)
%inst: 0%
%lc: 15 12 0%%sips: 5 0 15 4 0%%lc: 15 15 0%%sies: 2 0 15 15 0%
63: ELSE_20_0_
and: (61 !15)
%inst: 0%
%sips: 5 0 15 4 0%
-- Statement 21
-- Pause 22 rank 3
64: CONT_22_0_
and: (66 63)
%inst: 0%
65: STAY_22_0_
and: (66 23)
%inst: 0%
66: PAUSE_REG_22_ halt: 3
reg: $0 68
%inst: 0%
67: GO_22_0_
or: (20 65 62 64)
%inst: 0%
68: TO_REG_22_0_
and: (67 !44)
%inst: 0%
%lc: 15 4 0%
-- BranchSel 25
-- SigScope 26
69: GO_26_0_
or: (72 20)
%inst: 0%
%lc: 20 7 0%
-- EndScope 27
-- Present 28
70: THEN_28_0_
and: (69 18)
%inst: 0%
%lc: 20 17 0%%sips: 6 0 20 7 0%%lc: 20 22 0%%sies: 4 0 20 22 0%
71: ELSE_28_0_
and: (69 !18)
%inst: 0%
%lc: 20 33 0%%sips: 6 0 20 7 0%%lc: 20 38 0%%sies: 3 0 20 38 0%
-- Statement 29
-- Statement 30
-- Pause 31 rank 4
72: CONT_31_1_
and: (75 21)
%inst: 0%
%lc: 22 7 0%%sies: 6 1 22 7 0%%lc: 18 1 0%
73: STAY_31_1_
and: (75 23)
%inst: 0%
74: PAUSE_REG_IN_31_
or: (78 76)
%inst: 0%
%lc: 21 7 0%
75: PAUSE_REG_31_ halt: 4
reg: $0 74
%inst: 0%
76: TO_REG_31_1_
and: (73 !33)
%inst: 0%
77: GO_31_0_
or: (70 71)
%inst: 0%
78: TO_REG_31_0_
and: (77 !33)
%inst: 0%
-- Statement 32
-- Statement 34

end:

endmodule:
