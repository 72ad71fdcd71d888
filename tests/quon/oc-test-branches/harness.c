/*
 * Runs one reaction of the automaton per line of standard input, printing its outputs and then its
 * return value.
 */
#include <stdio.h>
#include <string.h>
void T_O_X() { printf(" X"); }
void T_O_Y() { printf(" Y"); }
#include CODE
int main(void) {
    char line[256];
    int instant = 0;
    T_reset();
    while (fgets(line, sizeof line, stdin)) {
        printf("%d:", ++instant);
        if (strchr(line, 'A')) T_I_A();
        if (strchr(line, 'B')) T_I_B();
        printf(" ->%d\n", T());
    }
    return 0;
}
