sc6:
module: E
equations: 1 registers: 0 return: 0 0 halting: 0
0: wire: $1
end:
endmodule:
