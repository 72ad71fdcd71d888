/*
 * Resets the module, then runs 300 instants, calling t_I_I first when bit 16 of s is set.
 */
#include <stdio.h>
void t_O_O(void) { printf("O"); }
void t_I_I(void);
int t(void);
int t_reset(void);
int main(void) {
    unsigned s = 7;
    t_reset();
    int i;
    for (i = 0; i < 300; i++) {
        s = s * 1103515245u + 12345u;
        if ((s >> 16) & 1) { t_I_I(); printf("I"); }
        printf(":");
        t();
        printf("\n");
    }
    return 0;
}
