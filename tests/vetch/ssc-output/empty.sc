sc6:
module: m

nets: 0
registers: 0
signals: 0
end:

endmodule:
