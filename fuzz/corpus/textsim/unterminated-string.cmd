WORD("abc;
TICK;
