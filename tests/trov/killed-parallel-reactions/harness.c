/* The instants of the module M: inputs A, B, V (integer), output W (integer). */
#include <stdio.h>
static void M_O_W(int v) { printf(" W(%d)", v); }
#include "prog.c"
int main(void) {
    /* per instant: A, B, whether V is given, its value */
    static const int in[][4] = {
        {0, 0, 0, 0}, {1, 0, 1, 4}, {0, 0, 0, 0}, {0, 0, 1, 1}, {0, 1, 0, 0}, {0, 1, 0, 0}, {0, 1, 0, 0},
        {1, 1, 0, 0}, {0, 1, 0, 0}, {0, 0, 0, 0}, {0, 0, 1, 1}, {0, 0, 0, 0}, {0, 0, 1, -3},
    };
    M_reset();
    for (unsigned i = 0; i < sizeof in / sizeof in[0]; i++) {
        if (in[i][0]) M_I_A();
        if (in[i][1]) M_I_B();
        if (in[i][2]) M_I_V(in[i][3]);
        printf("%u >", i + 1);
        M();
        printf("\n");
    }
    return 0;
}
