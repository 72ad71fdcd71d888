/* The plain C of prekeep: one instant a line, I when the line holds it and V's value; prints the
   value of W emitted and the reaction function's value. */
#include <stdio.h>
#include <string.h>
void prekeep_O_W(int w) { printf(" W(%d)", w); }
#include "prekeep.c"
int main(void) {
    char line[64];
    int instant = 0, v;
    prekeep_reset();
    while (fgets(line, sizeof line, stdin)) {
        printf("%d:", ++instant);
        if (strchr(line, 'I')) prekeep_I_I();
        if (sscanf(line + strcspn(line, "0123456789"), "%d", &v) == 1) prekeep_I_V(v);
        printf(" returns %d\n", prekeep());
    }
    return 0;
}
