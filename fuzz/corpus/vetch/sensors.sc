sc6:
module: sensors

instances: 1
root: 0
0: sensors 0 "" "sensors.zmbl" %lc: 2 1 0% %lc_end: 12 1 0%
end:

signals: 6
0: input: SAMPLE 1 pure: bool: 0 %previous: first:% %lc: 3 7 0%
1: sensor: TEMP single: 1 bool: 2 %previous: 0% %lc: 4 8 0%
2: sensor: LEVEL single: 3 bool: 4 %previous: 1% %lc: 4 24 0%
3: output: READING 4 single: 5 %previous: 2% %lc: 5 8 0%
4: output: HOT 6 pure: %previous: 3% %lc: 5 27 0%
5: output: DIFF 7 single: 6 %previous: 4% %lc: 5 32 0%
end:

variables: 7
0: $0 %sigbool: 0% %lc: 3 7 0%
1: $1 %sigval: 1% %lc: 4 8 0%
2: $0 %sigbool: 1% %lc: 4 8 0%
3: $1 %sigval: 2% %lc: 4 24 0%
4: $0 %sigbool: 2% %lc: 4 24 0%
5: $1 %sigval: 3% %lc: 5 8 0%
6: $1 %sigval: 5% %lc: 5 32 0%
end:

actions: 12
0: call: $0 (0) (@$0)
1:  present: 0 %lc: 3 7 0%
2: call: $0 (2) (@$0)
3: call: $0 (4) (@$0)
4:  output: 3 %lc: 5 8 0%
5: reset: 5 %lc: 5 8 0%
6:  output: 4 %lc: 5 27 0%
7:  output: 5 %lc: 5 32 0%
8: reset: 6 %lc: 5 32 0%
9: call: $1 (5) (?1) %lc: 8 4 0%
10: if: $11 (?1,#30) %lc: 9 4 0%
11: call: $1 (6) ($14 (?1,?2)) %lc: 10 4 0%
end:

halts: 2
0: %lc: 12 1 0%
1: %lc: 7 1 0%
end:

nets: 39
registers: 2
signals: 6

-- Signal 0 (SAMPLE)
0: SAMPLE__I_ in: 0 ift: 1
%inst: 0%
1: PRESENT_S0_0_
0
%inst: 0%
%sip: 0 0 3 7 0%
2: TRACE_S0_ sig: 0
1
%inst: 0%
%lc: 3 7 0%
-- Signal 1 (TEMP)
-- Signal 2 (LEVEL)
-- Signal 3 (READING)
3: READING__O_ out: 3 act: 4
access: (5 )
4
%inst: 0%
4: PRESENT_S3_0_
24
%inst: 0%
%sip: 3 0 5 8 0%
5: UPDATED_S3_0_
access: (27 )
$1
%inst: 0%
%siu: 3 0 5 8 0%
6: TRACE_S3_ sig: 3
4
%inst: 0%
%lc: 5 8 0%
-- Signal 4 (HOT)
7: HOT__O_ out: 4 act: 6
8
%inst: 0%
8: PRESENT_S4_0_
29
%inst: 0%
%sip: 4 0 5 27 0%
9: TRACE_S4_ sig: 4
8
%inst: 0%
%lc: 5 27 0%
-- Signal 5 (DIFF)
10: DIFF__O_ out: 5 act: 7
access: (12 )
11
%inst: 0%
11: PRESENT_S5_0_
31
%inst: 0%
%sip: 5 0 5 32 0%
12: UPDATED_S5_0_
access: (33 )
$1
%inst: 0%
%siu: 5 0 5 32 0%
13: TRACE_S5_ sig: 5
11
%inst: 0%
%lc: 5 32 0%
-- Root 0
14: BOOT_REGISTER_
reg: $1 $0
%inst: 0%
15: ROOT_RES_
!14
%inst: 0%
-- init READING
16: ACT_5_0_ act: 5
14
%inst: 0%
-- init DIFF
17: ACT_8_0_ act: 8
14
%inst: 0%
18: GO_AFTER_INTF_ACT_
and: (16 17)
%inst: 0%
19: ROOT_KILL_
$0
%inst: 0%
20: ROOT_STAY_
$0
%inst: 0%
21: ROOT_RETURN_ return: 0
$0
%inst: 0%
%lc: 12 1 0%
22: ROOT_HALTING_ halting:
37
%inst: 0%
-- Watchdog 1
23: TO_PRESENT_1_
and: (36 15)
%inst: 0%
%lc: 7 1 0%
-- Present 2
24: THEN_2_0_
and: (23 1)
%inst: 0%
%lc: 7 14 0%%sips: 0 0 7 1 0%%lc: 8 4 0%%sies: 3 0 8 4 0%
25: ELSE_2_0_
and: (23 !1)
%inst: 0%
%sips: 0 0 7 1 0%
-- Statement 3
-- Access 4
26: CONT_4_0_
and: (24 $1)
%inst: 0%
%sias: 1 0 8 17 0%
-- Action 5 [9]
27: ACT_9_0_0_ act: 9
26
%inst: 0%
%lc: 8 4 0%%sius: 3 0 8 4 0%
%incarn: 0 0%
-- Statement 6
-- Access 7
28: CONT_7_0_
and: (27 $1)
%inst: 0%
%sias: 1 0 9 7 0%%lc: 9 4 0%
-- Test 8 [10]
29: TEST_10_0_0_ ift: 10
28
%inst: 0%
%lc: 9 18 0%%lc: 9 23 0%%sies: 4 0 9 23 0%
%incarn: 0 0%
30: ELSE_8_0_
and: (28 !29)
%inst: 0%
-- Statement 9
-- Statement 10
31: GO_10_0_
or: (29 30)
%inst: 0%
%lc: 10 4 0%%sies: 5 0 10 4 0%
-- Access 11
32: CONT_11_0_
and: (31 $1 $1)
%inst: 0%
%sias: 1 0 10 14 0%%sias: 2 0 10 22 0%
-- Action 12 [11]
33: ACT_11_0_0_ act: 11
32
%inst: 0%
%lc: 10 4 0%%sius: 5 0 10 4 0%
%incarn: 0 0%
-- Statement 13
-- Pause 14 rank 1
34: CONT_14_0_
and: (36 25)
%inst: 0%
35: STAY_14_0_
and: (36 20)
%inst: 0%
36: PAUSE_REG_14_ halt: 1
reg: $0 38
%inst: 0%
37: GO_14_0_
or: (18 35 33 34)
%inst: 0%
38: TO_REG_14_0_
and: (37 !19)
%inst: 0%
%lc: 7 1 0%

end:

endmodule:
