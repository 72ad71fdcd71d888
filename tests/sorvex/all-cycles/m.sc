sc6:
module: M
instances: 2
root: 0
0: M 0 "src" "m.zmbl"
1: sub / S 0 "" "s.zmbl"
end:
procedures: 1 0: p () () end: signals: 2
0: output: O 1 pure: 
1: local: pure: 
end:
actions: 2
0: call: 0 () ()
1: output: 0
end:

nets: 5
registers: 0
signals: 2

0: RET return: 3
$1
1: HALT halting:
!0
2: A
3
%inst: 0%%lc: 4 5 0%%sies: 0 1 4 6 0%
3: B
access: (1 )
2
%lc: 7 8 1%%sips: 1 0 7 9 1%
4: SELF
or: (4 0)
%lc: 9 9 0%
end:

endmodule:
