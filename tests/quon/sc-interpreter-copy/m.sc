sc6:
module: M
nets: 1 registers: 0 signals: 0
0: H halting: $1
end:
endmodule:
