sc6:
module: M
