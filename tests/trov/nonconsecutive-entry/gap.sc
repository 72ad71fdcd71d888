sc8:
main: module: GAP
actions: 1
0: output: 0
2: output: 0
end:
endmodule:
