sc6:
module: A
nets: 2 registers: 0 signals: 0
0: H halting: $0
1: RET return: 0 $0
end:
endmodule:
sc6:
module: B
nets: 2 registers: 0 signals: 0
0: H halting: $1
1: RET return: 0 $0
end:
endmodule:
