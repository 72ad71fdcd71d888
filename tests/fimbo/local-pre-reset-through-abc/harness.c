/*
 * Runs six reactions of M, giving V the values 1 to 6 and B on even ones.
 */
#include <stdio.h>
void M_O_W(int w) { printf(" W(%d)", w); }
void M_I_B(void);
void M_I_V(int);
int M(void);
int M_reset(void);
int main(void) {
    int i;
    M_reset();
    for (i = 1; i <= 6; i++) {
        if (i % 2 == 0) M_I_B();
        M_I_V(i);
        printf("%d:", i);
        M();
        printf("\n");
    }
    return 0;
}
