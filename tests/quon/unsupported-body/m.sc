sc6:
module: B
nets: 0 registers: 0 signals: 0
end:
endmodule:
