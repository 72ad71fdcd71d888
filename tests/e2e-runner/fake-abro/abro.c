/* Hand-written stand-in for the generated C of the abro case: same interface, same reactions. */
static int a_in, b_in, r_in, got_a, got_b, done, started;
void abro_I_A(void) { a_in = 1; }
void abro_I_B(void) { b_in = 1; }
void abro_I_R(void) { r_in = 1; }
int abro_reset(void) { got_a = got_b = done = started = 0; a_in = b_in = r_in = 0; return 0; }
int abro(void) {
    if (!started || r_in) {
        started = 1; got_a = got_b = done = 0;
    } else if (!done) {
        got_a |= a_in; got_b |= b_in;
        if (got_a && got_b) { abro_O_O(); done = 1; }
    }
    a_in = b_in = r_in = 0;
    return 0;
}
