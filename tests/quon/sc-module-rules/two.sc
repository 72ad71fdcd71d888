sc6:
module: A
nets: 1 registers: 0 signals: 0
0: H halting: $0
end:
endmodule:
sc6:
module: B
nets: 1 registers: 0 signals: 0
0: H halting: $1
end:
endmodule:
