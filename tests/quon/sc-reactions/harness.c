#include <stdio.h>
#include <string.h>
void M_O_O() { printf(" O"); }
void M_O_P() { printf(" P"); }
void M_O_Q() { printf(" Q"); }
void M_O_W() { printf(" W"); }
int F() { printf(" F?"); return 1; }
#include "m.c"
int main(void) {
    char line[256];
    int instant = 0, k;
    M_reset();
    while (fgets(line, sizeof line, stdin)) {
        int halting;
        printf("%d:", ++instant);
        if (strchr(line, 'I')) M_I_I();
        if (strchr(line, 'J')) M_I_J();
        halting = M();
        printf(" ->%d =%d", halting, (int)__M_net_array[15][__VALUE]);
        /* the nets left without a value */
        for (k = 0; k < __NUMBER_OF_NETS__; k++)
            if (!__M_net_array[k][__KNOWN]) printf(" ?%d", k);
        printf("\n");
    }
    return 0;
}
