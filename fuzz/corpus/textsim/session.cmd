LEVEL=12 TICK;
ADD(3) WORD("he""llo") PEEK;
ASK(4);
SQUARED return ( 16 ) ;
!reset;
TICK STOP;
STOP;
.
