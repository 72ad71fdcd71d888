/*
 * Runs two automata built into one source file side by side and prints their outputs.
 */
#include <stdio.h>
void M_O_O() { printf(" O"); }
void E_O_X() { printf(" X"); }
void E_O_Y() { printf(" Y"); }
void E_O_Z() { printf(" Z"); }
#include "m.c"
int main(void) {
    M_reset();
    E_reset();
    M_I_I();
    E_I_A();
    M();
    E();
    printf("\n");
    /* With no new input, E runs state 1 and prints Y and Z. */
    E();
    printf("\n");
    return 0;
}
