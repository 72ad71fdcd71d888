sc6:
module: B
signals: 1
0: local: pure: %name: S%
end:

nets: 2
registers: 0
signals: 1
0: RET return: 3
or: 1 2)
1: HALT halting:
!0
end:

endmodule:
