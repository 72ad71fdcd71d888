sc6:
module: N
instances: 1
root: 0
0: N 0 "src" "n.zmbl"
end:
procedures: 1 0: p () () end: signals: 4
0: output: O 1 pure: %name: Ignored% %lc: 1 1 0%
1: local: pure: %previous: 0% %name:Named% %lc: 2 8 0%
2: local: single: 2 %lc: 3 8 0%
3: local: pure: %name:Later% %name:Twice% %lc: 4 8 0%
end:
variables: 3
0: $0
1: $0
2: $0
end:
actions: 2
0: call: 0 () ()
1: output: 0
end:

nets: 5
registers: 0
signals: 4

0: RET return: 3
$1
1: HALT halting:
!0
2: A
3
%inst: 0%%lc: 5 5 0%%sies: 1 0 5 6 0%%sips: 3 0 5 7 0%
3: B
4
%lc: 6 8 0%%sips: 2 0 6 9 0%%sius: 0 0 6 10 0%
4: C
2
%sias: 3 0 7 1 0%
end:

endmodule:
