sc6:
module: m

instances: 1
root: 0
0: m 0 "" "m.zmbl" %lc: 1 1 0% %lc_end: 3 1 0%
end:

halts: 1
0: %lc: 3 1 0%
end:

nets: 6
registers: 1
signals: 0

-- Root 0
0: BOOT_REGISTER_
reg: $1 $0
%inst: 0%
1: ROOT_RES_
!0
%inst: 0%
2: ROOT_KILL_
$0
%inst: 0%
3: ROOT_STAY_
$0
%inst: 0%
4: ROOT_RETURN_ return: 0
0
%inst: 0%
%lc: 3 1 0%
5: ROOT_HALTING_ halting:
$0
%inst: 0%

end:

endmodule:
