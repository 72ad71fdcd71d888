sc8:
main: module: BAD
signals: 1
0: input: A 0 pure: previous: -
end:
endmodule:
