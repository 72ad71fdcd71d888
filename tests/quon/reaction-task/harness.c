#include <stdio.h>
#include <string.h>
#ifdef NOPACK
#define N(x) x
#else
#define N(x) M_##x
#endif
void N(O_DONE)(int done) { printf(" DONE(%d)", done); }
#include CODE

static int returning = 0;

/* The task's start function: it receives its reference argument, its value and its status. */
static void start_T(int *result, int value, __ExecStatus *status) {
    printf(" start(exec %u, %d)", status->exec_index, value);
    *result = value * 3;
    returning = 1;
}

int main(void) {
    char line[256];
    int instant = 0;
    M_reset();
    while (fgets(line, sizeof line, stdin)) {
        printf("%d:", ++instant);
        if (strchr(line, 'S')) N(I_S)();
        /* A started task finishes and returns in the next instant. */
        if (returning) {
            returning = 0;
            N(I_R)();
        }
        int result = M();
        for (__ExecStatus **s = N(exec_status_array); *s; ++s)
            if ((*s)->start) N(call_start_R)(start_T);
        printf(" ->%d execs:%d\n", result, N(number_of_execs)());
    }
    return 0;
}
