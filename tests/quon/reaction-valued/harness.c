/*
 * Runs one reaction of the included module per input line, first passing on the integer from a
 * "V=" line.
 */
#include <stdio.h>
#ifdef NOPACK
#define N(x) x
#else
#define N(x) M_##x
#endif
void N(O_W)(int w) { printf(" W(%d)", w); }
#include CODE
int main(void) {
    char line[256];
    int instant = 0, v;
    M_reset();
    while (fgets(line, sizeof line, stdin)) {
        printf("%d:", ++instant);
        if (sscanf(line, "V=%d", &v) == 1) N(I_V)(v);
        printf(" ->%d\n", M());
    }
    return 0;
}
