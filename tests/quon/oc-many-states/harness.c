/*
 * Runs the automaton for 600 instants and prints each instant that emits O.
 */
#include <stdio.h>
static int emitted;
void R_O_O() { emitted = 1; }
#include CODE
int main(void) {
    int instant;
    R_reset();
    for (instant = 1; instant <= 600; instant++) {
        emitted = 0;
        R();
        if (emitted) printf("O at %d\n", instant);
    }
    return 0;
}
