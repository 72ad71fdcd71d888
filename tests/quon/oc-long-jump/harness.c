/*
 * Runs one reaction per input line, with A if present, and prints the O count.
 */
#include <stdio.h>
#include <string.h>
static int emitted;
void J_O_O() { ++emitted; }
#include CODE
int main(void) {
    char line[256];
    J_reset();
    while (fgets(line, sizeof line, stdin)) {
        emitted = 0;
        if (strchr(line, 'A')) J_I_A();
        J();
        printf("%d\n", emitted);
    }
    return 0;
}
