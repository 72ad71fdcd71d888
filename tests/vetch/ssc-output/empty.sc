sc6:
module: m

nets: 2
registers: 0
signals: 0
0: RET return: 0 $0
1: HALT halting: $0
end:

endmodule:
