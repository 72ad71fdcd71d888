sc8:
main: module: CRÿ
pauses: 1
0: %lc: 1,2%
end:
endmodule:
