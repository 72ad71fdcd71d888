sc6:
module: ty

instances: 1
root: 0
0: ty 0 "" "ty.zmbl" %lc: 1 1 0% %lc_end: 6 1 0%
end:

types: 1
0: T 0 - - - %lc: 2 6 0%
end:

functions: 1
0: F (): 0 %lc: 3 10 0%
end:

procedures: 1
0: _assign_T (0) (0) %lc: 2 6 0%
end:

signals: 1
0: output: X 0 single: 0 %previous: first:% %lc: 4 8 0%
end:

variables: 1
0: 0 %sigval: 0% %lc: 4 8 0%
end:

actions: 3
0:  output: 0 %lc: 4 8 0%
1: reset: 0 %lc: 4 8 0%
2: call: 0 (0) (0 ()) %lc: 5 1 0%
end:

halts: 1
0: %lc: 6 1 0%
end:

nets: 12
registers: 1
signals: 1

-- Signal 0 (X)
0: X__O_ out: 0 act: 0
access: (2 )
1
%inst: 0%
1: PRESENT_S0_0_
6
%inst: 0%
%sip: 0 0 4 8 0%
2: UPDATED_S0_0_
access: (11 )
$1
%inst: 0%
%siu: 0 0 4 8 0%
3: TRACE_S0_ sig: 0
1
%inst: 0%
%lc: 4 8 0%
-- Root 0
4: BOOT_REGISTER_
reg: $1 $0
%inst: 0%
5: ROOT_RES_
!4
%inst: 0%
-- init X
6: ACT_1_0_ act: 1
4
%inst: 0%
%lc: 5 1 0%%sies: 0 0 5 1 0%
7: ROOT_KILL_
$0
%inst: 0%
8: ROOT_STAY_
$0
%inst: 0%
9: ROOT_RETURN_ return: 0
11
%inst: 0%
%lc: 6 1 0%
10: ROOT_HALTING_ halting:
$0
%inst: 0%
-- Statement 1
-- Action 2 [2]
11: ACT_2_0_0_ act: 2
6
%inst: 0%
%lc: 5 1 0%%sius: 0 0 5 1 0%
%incarn: 0 0%
-- Statement 3

end:

endmodule:
