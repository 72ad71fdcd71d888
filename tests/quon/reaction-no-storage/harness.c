/*
 * Runs two separately declared modules in step, once per input line, and prints both return
 * values.
 */
#include <stdio.h>
#include <string.h>
int M(void);
int M_reset(void);
void M_I_I(void);
int N(void);
int N_reset(void);
void N_I_J(void);
void M_O_O(void) { printf(" O"); }
void N_O_P(void) { printf(" P"); }
int main(void) {
    char line[256];
    int instant = 0;
    M_reset();
    N_reset();
    while (fgets(line, sizeof line, stdin)) {
        int m, n;
        printf("%d:", ++instant);
        if (strchr(line, 'I')) M_I_I();
        if (strchr(line, 'J')) N_I_J();
        /* Separate statements fix the order, M before N; C leaves the order of evaluating function
           arguments open. */
        m = M();
        n = N();
        printf(" ->%d %d\n", m, n);
    }
    return 0;
}
