sc6:
module: X
types: 1
0: 1e+ 
end:
