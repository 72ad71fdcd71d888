/* hoblin.c v3 */
/* the interpreter */
