/* hoblin.c v4 */
/* the interpreter */
