TICK ( . ;
TICK;
