sc6:
module: m

instances: 1
root: 0
0: m 0 "" "m.zmbl" %lc: 1 1 0% %lc_end: 9 1 0%
end:

signals: 1
0: input: I 0 pure: %lc: 2 7 0%
end:

variables: 1
0: $0 %sigbool: 99%
end:

actions: 1
0: present: 0
end:

nets: 7
registers: 2
signals: 1

0: I__I_ in: 0 ift: 0
1: R1 reg: $1 4
2: R2 halt: 0 reg: $0 5
3: NOTI !0
4: A and: (1 0)
5: B and: (2 3)
6: SEL selectinc: or: (4 5)
end:

endmodule:
