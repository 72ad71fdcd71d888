LEVEL=2 ;
ASK(2);
ASK(3) SQUARED return ( x ) ;
SQUARED return ( 1, 2 ) ;
SQUARED;
!show COUNT;
!list;
