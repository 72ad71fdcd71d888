sc6:
module: strings

instances: 1
root: 0
0: strings 0 "" "strings.zmbl" %lc: 2 1 0% %lc_end: 17 1 0%
end:

constants: 1
0: GREETING $2 value: #"hello" %lc: 3 10 0%
end:

signals: 4
0: input: NAME 1 single: 0 bool: 1 %previous: first:% %lc: 4 7 0%
1: input: ASK 4 pure: bool: 2 %previous: 0% %lc: 4 22 0%
2: output: SAY 5 single: 3 %previous: 1% %lc: 5 8 0%
3: output: SAME 7 single: 4 %previous: 2% %lc: 5 22 0%
end:

variables: 6
0: $2 %sigval: 0% %lc: 4 7 0%
1: $0 %sigbool: 0% %lc: 4 7 0%
2: $0 %sigbool: 1% %lc: 4 22 0%
3: $2 %sigval: 2% %lc: 5 8 0%
4: $0 %sigval: 3% %lc: 5 22 0%
5: $2 %name: last% %lc: 7 5 0%
end:

actions: 13
0: call: $0 (1) (@$0)
1:  present: 0 %lc: 4 7 0%
2: reset: 0 %lc: 4 7 0%
3: call: $0 (2) (@$0)
4:  present: 1 %lc: 4 22 0%
5:  output: 2 %lc: 5 8 0%
6: reset: 3 %lc: 5 8 0%
7:  output: 3 %lc: 5 22 0%
8: reset: 4 %lc: 5 22 0%
9: call: $2 (5) (@0) %lc: 7 5 0%
10: call: $0 (4) ($22 (0,5)) %lc: 10 10 0%
11: call: $2 (5) (0) %lc: 11 10 0%
12: call: $2 (3) (5) %lc: 13 24 0%
end:

halts: 2
0: %lc: 17 1 0%
1: %lc: 14 7 0%
end:

nets: 43
registers: 2
signals: 4

-- Signal 0 (NAME)
0: NAME__I_ in: 0 ift: 1
%inst: 0%
1: PRESENT_S0_0_
0
%inst: 0%
%sip: 0 0 4 7 0%
2: UPDATED_S0_0_
access: (0 )
$1
%inst: 0%
%siu: 0 0 4 7 0%
3: TRACE_S0_ sig: 0
1
%inst: 0%
%lc: 4 7 0%
-- Signal 1 (ASK)
4: ASK__I_ in: 1 ift: 4
%inst: 0%
5: PRESENT_S1_0_
4
%inst: 0%
%sip: 1 0 4 22 0%
6: TRACE_S1_ sig: 1
5
%inst: 0%
%lc: 4 22 0%
-- Signal 2 (SAY)
7: SAY__O_ out: 2 act: 5
access: (9 )
8
%inst: 0%
8: PRESENT_S2_0_
35
%inst: 0%
%sip: 2 0 5 8 0%
9: UPDATED_S2_0_
access: (37 )
$1
%inst: 0%
%siu: 2 0 5 8 0%
10: TRACE_S2_ sig: 2
8
%inst: 0%
%lc: 5 8 0%
-- Signal 3 (SAME)
11: SAME__O_ out: 3 act: 7
access: (13 )
12
%inst: 0%
12: PRESENT_S3_0_
28
%inst: 0%
%sip: 3 0 5 22 0%
13: UPDATED_S3_0_
access: (31 )
$1
%inst: 0%
%siu: 3 0 5 22 0%
14: TRACE_S3_ sig: 3
12
%inst: 0%
%lc: 5 22 0%
-- Root 0
15: BOOT_REGISTER_
reg: $1 $0
%inst: 0%
16: ROOT_RES_
!15
%inst: 0%
-- init NAME
17: AUX_ACT_2_
and: (15 !0)
%inst: 0%
18: ACT_2_0_ act: 2
17
%inst: 0%
-- init SAY
19: ACT_6_0_ act: 6
15
%inst: 0%
-- init SAME
20: ACT_8_0_ act: 8
15
%inst: 0%
21: GO_AFTER_INTF_ACT_
access: (18 )
and: (19 20)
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
%lc: 17 1 0%
25: ROOT_HALTING_ halting:
41
%inst: 0%
-- Action 1 [9]
26: ACT_9_0_0_ act: 9
21
%inst: 0%
%lc: 7 5 0%
%incarn: 0 0%
-- Present 2
27: GO_2_0_
or: (38 26)
%inst: 0%
%lc: 9 7 0%
28: THEN_2_0_
and: (27 1)
%inst: 0%
%lc: 9 20 0%%sips: 0 0 9 7 0%%lc: 10 10 0%%sies: 3 0 10 10 0%
29: ELSE_2_0_
and: (27 !1)
%inst: 0%
%sips: 0 0 9 7 0%
-- Statement 3
-- Access 4
30: CONT_4_0_
and: (28 2)
%inst: 0%
%sias: 0 0 10 20 0%
-- Action 5 [10]
31: ACT_10_0_0_ act: 10
30
%inst: 0%
%lc: 10 10 0%%sius: 3 0 10 10 0%
%incarn: 0 0%
-- Statement 6
-- Access 7
32: CONT_7_0_
and: (31 2)
%inst: 0%
%sias: 0 0 11 18 0%
-- Action 8 [11]
33: ACT_11_0_0_ act: 11
32
%inst: 0%
%lc: 11 15 0%
%incarn: 0 0%
-- Present 9
34: GO_9_0_
or: (33 29)
%inst: 0%
%lc: 13 7 0%
35: THEN_9_0_
and: (34 5)
%inst: 0%
%lc: 13 19 0%%sips: 1 0 13 7 0%%lc: 13 24 0%%sies: 2 0 13 24 0%
36: ELSE_9_0_
and: (34 !5)
%inst: 0%
%sips: 1 0 13 7 0%
-- Statement 10
-- Action 11 [12]
37: ACT_12_0_0_ act: 12
35
%inst: 0%
%lc: 13 24 0%%sius: 2 0 13 24 0%
%incarn: 0 0%
-- Statement 12
-- Pause 13 rank 1
38: CONT_13_0_
and: (40 16)
%inst: 0%
%lc: 8 4 0%
39: STAY_13_0_
and: (40 23)
%inst: 0%
40: PAUSE_REG_13_ halt: 1
reg: $0 42
%inst: 0%
41: GO_13_0_
or: (37 39 36)
%inst: 0%
42: TO_REG_13_0_
and: (41 !22)
%inst: 0%
%lc: 14 7 0%
-- Statement 14

end:

endmodule:
