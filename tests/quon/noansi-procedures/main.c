/*
 * Defines reset, bump and the COUNT printer, then drives m through four instants with TICK.
 */
#include <stdio.h>
#include "m.c"
void reset(n) int *n; { *n = 0; }
void bump(n, by) int *n; int by; { *n += by; }
void m_O_COUNT(v) int v; { printf(" COUNT(%d)", v); }
int main() {
    int i;
    m_reset();
    for (i = 1; i <= 4; i++) {
        printf("%d >", i);
        m_I_TICK();
        m();
        printf("\n");
    }
    return 0;
}
