sc6:
module: E
-- no line end