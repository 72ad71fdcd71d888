sc6:
module: abro

instances: 1
root: 0
0: abro 0 "examples/corpus" "abro.zmbl" %lc: 2 1 0% %lc_end: 13 1 0%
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

halts: 4
0: %lc: 13 1 0%
1: %lc: 8 9 0%
2: %lc: 8 20 0%
3: %lc: 10 7 0%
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
24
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
%lc: 13 1 0%
17: AUX_K1_
or: (28 51)
%inst: 0%
18: ROOT_HALTING_ halting:
17
%inst: 0%
-- Fork 1
19: GO_1_0_
or: (55 12)
%inst: 0%
%lc: 8 17 0%
-- Parallel 2
20: SELECT_2_
or: (34 42)
%inst: 0%
21: DEAD_2_B0_
and: (20 !34)
%inst: 0%
22: DEAD_2_B1_
and: (20 !42)
%inst: 0%
23: PARALLEL_2_UNION_K0_0_
or: (38 46)
%inst: 0%
24: PARALLEL_2_CONT_K0_0_
and: (23 25 26)
%inst: 0%
%lc: 9 7 0%%sies: 3 0 9 7 0%
25: PARALLEL_2_MIN_K0_B0_0_
or: (21 38)
%inst: 0%
26: PARALLEL_2_MIN_K0_B1_0_
or: (22 46)
%inst: 0%
27: PARALLEL_2_UNION_K1_0_
or: (35 43)
%inst: 0%
28: PARALLEL_2_CONT_K1_0_
and: (27 29 30)
%inst: 0%
29: PARALLEL_2_MIN_K1_B0_0_
or: (25 35)
%inst: 0%
30: PARALLEL_2_MIN_K1_B1_0_
or: (26 43)
%inst: 0%
31: PARALLEL_2_KILL_0_
or: (14 14)
%inst: 0%
-- BranchSel 3
-- Pause 4 rank 1
32: CONT_4_0_
and: (34 39)
%inst: 0%
33: STAY_4_0_
and: (34 15)
%inst: 0%
34: PAUSE_REG_4_ halt: 1
reg: $0 36
%inst: 0%
35: GO_4_0_
or: (19 33 32)
%inst: 0%
36: TO_REG_4_0_
and: (35 !31)
%inst: 0%
%lc: 8 9 0%
-- Watchdog 5
37: TO_PRESENT_5_
and: (34 56)
%inst: 0%
%lc: 8 9 0%
-- Present 6
38: THEN_6_0_
and: (37 1)
%inst: 0%
%sips: 0 0 8 9 0%
39: ELSE_6_0_
and: (37 !1)
%inst: 0%
%sips: 0 0 8 9 0%
-- BranchSel 7
-- Pause 8 rank 2
40: CONT_8_0_
and: (42 47)
%inst: 0%
41: STAY_8_0_
and: (42 15)
%inst: 0%
42: PAUSE_REG_8_ halt: 2
reg: $0 44
%inst: 0%
43: GO_8_0_
or: (19 41 40)
%inst: 0%
44: TO_REG_8_0_
and: (43 !31)
%inst: 0%
%lc: 8 20 0%
-- Watchdog 9
45: TO_PRESENT_9_
and: (42 56)
%inst: 0%
%lc: 8 20 0%
-- Present 10
46: THEN_10_0_
and: (45 4)
%inst: 0%
%sips: 1 0 8 20 0%
47: ELSE_10_0_
and: (45 !4)
%inst: 0%
%sips: 1 0 8 20 0%
-- Statement 12
-- Pause 13 rank 3
48: CONT_13_0_
and: (50 56)
%inst: 0%
49: STAY_13_0_
and: (50 15)
%inst: 0%
50: PAUSE_REG_13_ halt: 3
reg: $0 52
%inst: 0%
51: GO_13_0_
or: (24 49 48)
%inst: 0%
52: TO_REG_13_0_
and: (51 !14)
%inst: 0%
%lc: 10 7 0%
-- Watchdog 14
53: SELECT_14_ selectinc:
or: (50 20)
%inst: 0%
54: TO_PRESENT_14_
and: (53 13)
%inst: 0%
%lc: 11 4 0%
-- Present 15
55: THEN_15_0_
and: (54 7)
%inst: 0%
%sips: 2 0 11 4 0%%lc: 6 1 0%
56: ELSE_15_0_
and: (54 !7)
%inst: 0%
%lc: 7 4 0%%sips: 2 0 11 4 0%
-- Statement 16

end:

endmodule:
