/*
 * Runs one reaction per input line and prints two of the module's variables after it.
 */
#include <stdio.h>
#include <string.h>
void M_O_O() { printf(" O"); }
void M_O_P() { printf(" P"); }
void M_O_Q() { printf(" Q"); }
#include CODE
int main(void) {
    char line[256];
    int instant = 0;
    M_reset();
    while (fgets(line, sizeof line, stdin)) {
        printf("%d:", ++instant);
        if (strchr(line, 'I')) M_I_I();
        M();
        /* Read after M returns, so these are the values the reaction left. */
        printf(" V1=%d V2=%d\n", __M_V1, __M_V2);
    }
    return 0;
}
