#include <stdio.h>
#include <string.h>
#ifdef NOPACK
#define N(x) x
#else
#define N(x) M_##x
#endif
void N(O_O)() { printf(" O"); }
void N(O_P)() { printf(" P"); }
#include CODE
int main(void) {
    char line[256];
    int instant = 0;
    M_reset();
    while (fgets(line, sizeof line, stdin)) {
        printf("%d:", ++instant);
        if (strchr(line, 'I')) N(I_I)();
        printf(" ->%d\n", M());
    }
    return 0;
}
