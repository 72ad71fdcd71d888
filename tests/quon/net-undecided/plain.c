/* The plain C of nosol: the reaction function's value each instant. */
#include <stdio.h>
void nosol_O_O() { printf(" O"); }
#include "nosol.c"
int main(void) {
    int instant;
    nosol_reset();
    for (instant = 1; instant <= 2; ++instant) printf("%d: returns %d\n", instant, nosol());
    return 0;
}
