sc6:
module: forms

types: 1
0: T - - - - %name: T%
end:

constants: 2
what ever ( is ) here "is skipped" %and: kept%
end:

functions: 0
end:

signals: 4
0: input: I 0 single: 0 bool: 1 %lc: 2 7 0%
1: output: O 1 multiple: 2 $3 %lc: 3 8 0%
2: local: pure: %name: L %
3: sensor: S single: 3
end:

implications: 1
0: 0 1
end:

exclusions: 1
0: (0, 1) %lc: 4 1 0%
end:

variables: 4
0: $1
1: $0 value: #-12.5e+3f
2: $1 value: F(#"a ""quoted"" text", ?0, @$1)
3: $2
end:

tasks: 1
0: K () (T) -- skipped too
end:

execs: 1
0: 0 1 (#x, 2) (?0, G(1))
end:

actions: 6
0: present: 0
1: call: $1 (0, #x) (1 G(2, ?1))
2: combine: 1 0
3: start: 0
4: return: 0
5: if: $9 (0,#2) ^ a skipped region ^
end:

halts: 1
0: %lc: 5 1 0%
end:

nets: 8
registers: 1
signals: 4

0: I__I_ in: 0 ift: 0 access: (1)
1: ASK ift: 5 access: (0) 0
2: EMIT act: 1 or: (0 !0 1)
3: O__O_ out: 1 act: 2 !2
4: R access: (3) halt: 0 reg: $1 3
5: ONE single: 1 or: (2 !3 4)
6: H halting: and: ()
7: E sig: 1 or: ()
end:

endmodule:
this second module is never read: "
