sc8:
main: module: ABRO
instances: 1
root: 0
0: ABRO 0 "" "abro.zmbl" %lc: 1 1 0%
end:
signals: 2
0: input: A 0 pure: bool: 0 1 previous: - %lc: 3 7 0%
1: output: O 1 pure: previous: -
end:
variables: 1
0: $0 value: @$0
end:
actions: 3
0: input: 0
1: output: 1
2: reset: 0
end:
pauses: 1
0: %lc: 5 3 0%
end:

nets: 7
registers: 1
signals: 2

-- Signal 0 (A)
0: A__I 0 0/0 inp: 0 ift: 0 0
1: PRESENT_S0 0 0/0 sp: 0 
0
-- Root 0
2: BOOT_REGISTER 0 0/0
reg: $1 $0
3: GO_1 0 0/0
access: (0 )
and: (1 !2)
%sies: 0 0 3 4 0%
4: ROOT_K0 0 0/0 K0:
or: (3 2)
5: ROOT_K1 0 0/0 K1:
$0
end:

endmodule:
