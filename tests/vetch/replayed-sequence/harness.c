/* Runs the net road's C of a program instant by instant: one line of input names an instant
   ("I" when I comes); it prints the outputs emitted, or "undecided" when the nets could not all be
   computed. */
#include <stdio.h>
#include <string.h>
void nonconstructive_O_O(void) { printf(" O"); }
#include "nc.c"
int main(void) {
    char line[256];
    int instant = 0;
    nonconstructive_reset();
    while (fgets(line, sizeof line, stdin)) {
        printf("%d:", ++instant);
        if (strchr(line, 'I')) nonconstructive_I_I();
        if (nonconstructive() < 0) printf(" undecided");
        printf("\n");
    }
    return 0;
}
