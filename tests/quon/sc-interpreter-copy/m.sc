sc6:
module: M
nets: 2 registers: 0 signals: 0
0: H halting: $1
1: RET return: 0 $0
end:
endmodule:
