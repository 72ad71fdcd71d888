sc6:
module: C
constants: 1
0: K $1
