sc6:
module: abro

instances: 1
root: 0
0: abro 0 "" "abro.zmbl" %lc: 2 1 0% %lc_end: 11 1 0%
end:

signals: 4
0: input: A 1 pure: bool: 0 %previous: first:% %lc: 3 7 0%
1: input: B 3 pure: bool: 1 %previous: 0% %lc: 3 10 0%
2: input: R 5 pure: bool: 2 %previous: 1% %lc: 3 13 0%
3: output: O 6 pure: %previous: 2% %lc: 4 8 0%
end:

variables: 3
0: $0 %sigbool: 0% %lc: 3 7 0%
1: $0 %sigbool: 1% %lc: 3 10 0%
2: $0 %sigbool: 2% %lc: 3 13 0%
end:

actions: 7
0: call: $0 (0) (@$0)
1:  present: 0 %lc: 3 7 0%
2: call: $0 (1) (@$0)
3:  present: 1 %lc: 3 10 0%
4: call: $0 (2) (@$0)
5:  present: 2 %lc: 3 13 0%
6:  output: 3 %lc: 4 8 0%
end:

halts: 5
0: %lc: 11 1 0%
1: %lc: 7 6 0%
2: %lc: 7 17 0%
3: %lc: 9 4 0%
4: %lc: 10 1 0%
end:

nets: 57
registers: 4
signals: 4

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
-- Signal 2 (R)
6: R__I_ in: 2 ift: 5
%inst: 0%
7: PRESENT_S2_0_
6
%inst: 0%
%sip: 2 0 3 13 0%
8: TRACE_S2_ sig: 2
7
%inst: 0%
%lc: 3 13 0%
-- Signal 3 (O)
9: O__O_ out: 3 act: 6
10
%inst: 0%
10: PRESENT_S3_0_
26
%inst: 0%
%sip: 3 0 4 8 0%
11: TRACE_S3_ sig: 3
10
%inst: 0%
%lc: 4 8 0%
-- Root 0
12: BOOT_REGISTER_
reg: $1 $0
%inst: 0%
13: ROOT_RES_
!12
%inst: 0%
14: ROOT_KILL_
$0
%inst: 0%
15: ROOT_STAY_
$0
%inst: 0%
16: ROOT_RETURN_ return: 0
$0
%inst: 0%
%lc: 11 1 0%
17: AUX_K1_
or: (30 53)
%inst: 0%
18: ROOT_HALTING_ halting:
17
%inst: 0%
-- Watchdog 1
19: SELECT_1_ selectinc:
or: (52 22)
%inst: 0%
20: TO_PRESENT_1_
and: (19 13)
%inst: 0%
%lc: 10 1 0%
-- Fork 2
21: GO_2_0_
or: (55 12)
%inst: 0%
%lc: 7 14 0%
-- Parallel 3
22: SELECT_3_
or: (36 44)
%inst: 0%
23: DEAD_3_B0_
and: (22 !36)
%inst: 0%
24: DEAD_3_B1_
and: (22 !44)
%inst: 0%
25: PARALLEL_3_UNION_K0_0_
or: (40 48)
%inst: 0%
26: PARALLEL_3_CONT_K0_0_
and: (25 27 28)
%inst: 0%
%lc: 8 4 0%%sies: 3 0 8 4 0%
27: PARALLEL_3_MIN_K0_B0_0_
or: (23 40)
%inst: 0%
28: PARALLEL_3_MIN_K0_B1_0_
or: (24 48)
%inst: 0%
29: PARALLEL_3_UNION_K1_0_
or: (37 45)
%inst: 0%
30: PARALLEL_3_CONT_K1_0_
and: (29 31 32)
%inst: 0%
31: PARALLEL_3_MIN_K1_B0_0_
or: (27 37)
%inst: 0%
32: PARALLEL_3_MIN_K1_B1_0_
or: (28 45)
%inst: 0%
33: PARALLEL_3_KILL_0_
or: (14 14)
%inst: 0%
-- BranchSel 4
-- Pause 5 rank 1
34: CONT_5_0_
and: (36 41)
%inst: 0%
35: STAY_5_0_
and: (36 15)
%inst: 0%
36: PAUSE_REG_5_ halt: 1
reg: $0 38
%inst: 0%
37: GO_5_0_
or: (21 35 34)
%inst: 0%
38: TO_REG_5_0_
and: (37 !33)
%inst: 0%
%lc: 7 6 0%
-- Watchdog 6
39: TO_PRESENT_6_
and: (36 56)
%inst: 0%
%lc: 7 6 0%
-- Present 7
40: THEN_7_0_
and: (39 1)
%inst: 0%
%sips: 0 0 7 6 0%
41: ELSE_7_0_
and: (39 !1)
%inst: 0%
%sips: 0 0 7 6 0%
-- BranchSel 8
-- Pause 9 rank 2
42: CONT_9_0_
and: (44 49)
%inst: 0%
43: STAY_9_0_
and: (44 15)
%inst: 0%
44: PAUSE_REG_9_ halt: 2
reg: $0 46
%inst: 0%
45: GO_9_0_
or: (21 43 42)
%inst: 0%
46: TO_REG_9_0_
and: (45 !33)
%inst: 0%
%lc: 7 17 0%
-- Watchdog 10
47: TO_PRESENT_10_
and: (44 56)
%inst: 0%
%lc: 7 17 0%
-- Present 11
48: THEN_11_0_
and: (47 4)
%inst: 0%
%sips: 1 0 7 17 0%
49: ELSE_11_0_
and: (47 !4)
%inst: 0%
%sips: 1 0 7 17 0%
-- Statement 13
-- Pause 14 rank 3
50: CONT_14_0_
and: (52 56)
%inst: 0%
51: STAY_14_0_
and: (52 15)
%inst: 0%
52: PAUSE_REG_14_ halt: 3
reg: $0 54
%inst: 0%
53: GO_14_0_
or: (26 51 50)
%inst: 0%
54: TO_REG_14_0_
and: (53 !14)
%inst: 0%
%lc: 9 4 0%
-- Present 16
55: THEN_16_0_
and: (20 7)
%inst: 0%
%lc: 6 1 0%%sips: 2 0 10 1 0%
56: ELSE_16_0_
and: (20 !7)
%inst: 0%
%sips: 2 0 10 1 0%

end:

endmodule:
