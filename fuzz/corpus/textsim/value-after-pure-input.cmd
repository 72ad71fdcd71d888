I 5;
TICK 5;
;
