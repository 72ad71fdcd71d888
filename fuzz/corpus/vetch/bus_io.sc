sc6:
module: bus_io

instances: 1
root: 0
0: bus_io 0 "" "bus_io.zmbl" %lc: 2 1 0% %lc_end: 13 1 0%
end:

signals: 4
0: input: KICK 1 pure: bool: 0 %previous: first:% %lc: 3 7 0%
1: inputoutput: BUS 3 4 pure: bool: 1 %previous: 0% %lc: 4 13 0%
2: output: HEARD 5 pure: %previous: 1% %lc: 5 8 0%
3: output: QUIET 6 pure: %previous: 2% %lc: 5 15 0%
end:

variables: 2
0: $0 %sigbool: 0% %lc: 3 7 0%
1: $0 %sigbool: 1% %lc: 4 13 0%
end:

actions: 7
0: call: $0 (0) (@$0)
1:  present: 0 %lc: 3 7 0%
2: call: $0 (1) (@$0)
3:  present: 1 %lc: 4 13 0%
4:  output: 1 %lc: 4 13 0%
5:  output: 2 %lc: 5 8 0%
6:  output: 3 %lc: 5 15 0%
end:

halts: 3
0: %lc: 13 1 0%
1: %lc: 7 1 0%
2: %lc: 11 4 0%
end:

nets: 43
registers: 3
signals: 4

-- Signal 0 (KICK)
0: KICK__I_ in: 0 ift: 1
%inst: 0%
1: PRESENT_S0_0_
0
%inst: 0%
%sip: 0 0 3 7 0%
2: TRACE_S0_ sig: 0
1
%inst: 0%
%lc: 3 7 0%
-- Signal 1 (BUS)
3: BUS__I_ in: 1 ift: 3
%inst: 0%
4: BUS__O_ out: 1 act: 4
5
%inst: 0%
5: PRESENT_S1_0_
or: (3 28)
%inst: 0%
%sip: 1 0 4 13 0%
6: TRACE_S1_ sig: 1
5
%inst: 0%
%lc: 4 13 0%
-- Signal 2 (HEARD)
7: HEARD__O_ out: 2 act: 5
8
%inst: 0%
8: PRESENT_S2_0_
36
%inst: 0%
%sip: 2 0 5 8 0%
9: TRACE_S2_ sig: 2
8
%inst: 0%
%lc: 5 8 0%
-- Signal 3 (QUIET)
10: QUIET__O_ out: 3 act: 6
11
%inst: 0%
11: PRESENT_S3_0_
37
%inst: 0%
%sip: 3 0 5 15 0%
12: TRACE_S3_ sig: 3
11
%inst: 0%
%lc: 5 15 0%
-- Root 0
13: BOOT_REGISTER_
reg: $1 $0
%inst: 0%
%lc: 8 1 0%
14: ROOT_RES_
!13
%inst: 0%
15: ROOT_KILL_
$0
%inst: 0%
16: ROOT_STAY_
$0
%inst: 0%
17: ROOT_RETURN_ return: 0
$0
%inst: 0%
%lc: 13 1 0%
18: ROOT_HALTING_ halting:
23
%inst: 0%
-- Fork 1
-- Parallel 2
19: SELECT_2_
or: (32 40)
%inst: 0%
20: DEAD_2_B0_
and: (19 !32)
%inst: 0%
21: DEAD_2_B1_
and: (19 !40)
%inst: 0%
22: PARALLEL_2_UNION_K1_0_
or: (33 41)
%inst: 0%
23: PARALLEL_2_CONT_K1_0_
and: (22 24 25)
%inst: 0%
24: PARALLEL_2_MIN_K1_B0_0_
or: (20 33)
%inst: 0%
25: PARALLEL_2_MIN_K1_B1_0_
or: (21 41)
%inst: 0%
26: PARALLEL_2_KILL_0_
or: (15 15)
%inst: 0%
-- BranchSel 3
-- Watchdog 4
27: TO_PRESENT_4_
and: (32 14)
%inst: 0%
%lc: 7 1 0%
-- Present 5
28: THEN_5_0_
and: (27 1)
%inst: 0%
%lc: 7 12 0%%sips: 0 0 7 1 0%%lc: 7 15 0%%sies: 1 0 7 15 0%
29: ELSE_5_0_
and: (27 !1)
%inst: 0%
%sips: 0 0 7 1 0%
-- Statement 6
-- Pause 7 rank 1
30: CONT_7_0_
and: (32 29)
%inst: 0%
31: STAY_7_0_
and: (32 16)
%inst: 0%
32: PAUSE_REG_7_ halt: 1
reg: $0 34
%inst: 0%
33: GO_7_0_
or: (13 31 28 30)
%inst: 0%
34: TO_REG_7_0_
and: (33 !26)
%inst: 0%
%lc: 7 1 0%
-- BranchSel 8
-- Present 9
35: GO_9_0_
or: (38 13)
%inst: 0%
%lc: 10 4 0%
36: THEN_9_0_
and: (35 5)
%inst: 0%
%lc: 10 16 0%%sips: 1 0 10 4 0%%lc: 10 21 0%%sies: 2 0 10 21 0%
37: ELSE_9_0_
and: (35 !5)
%inst: 0%
%lc: 10 32 0%%sips: 1 0 10 4 0%%lc: 10 37 0%%sies: 3 0 10 37 0%
-- Statement 10
-- Statement 11
-- Pause 12 rank 2
38: CONT_12_0_
and: (40 14)
%inst: 0%
%lc: 9 1 0%
39: STAY_12_0_
and: (40 16)
%inst: 0%
40: PAUSE_REG_12_ halt: 2
reg: $0 42
%inst: 0%
41: GO_12_0_
or: (36 39 37)
%inst: 0%
42: TO_REG_12_0_
and: (41 !26)
%inst: 0%
%lc: 11 4 0%
-- Statement 13

end:

endmodule:
