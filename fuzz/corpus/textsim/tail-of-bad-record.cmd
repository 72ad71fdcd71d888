B(1) I, I;
TICK;
