/*
 * Drives the automaton from standard input, one reaction per line, where the letters A and B mark
 * the inputs present.
 */
#include <stdio.h>
#include <string.h>
void D_O_X() { printf(" X"); }
void D_O_Y() { printf(" Y"); }
void D_O_Z() { printf(" Z"); }
#include CODE
int main(void) {
    char line[256];
    int instant = 0;
    D_reset();
    while (fgets(line, sizeof line, stdin)) {
        printf("%d:", ++instant);
        if (strchr(line, 'A')) D_I_A();
        if (strchr(line, 'B')) D_I_B();
        /* D runs before this text is printed, so its output letters precede the arrow. */
        printf(" ->%d\n", D());
    }
    return 0;
}
