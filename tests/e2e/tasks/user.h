/* The user's C for the tasks case: the task squares its argument; the harness shows each start
   and kill of an exec as an output of the instant. */
extern __ExecStatus *tasks_exec_status_array[];

static void compute_start(int *result, int value, __ExecStatus *status) {
    char text[64];
    *result = value * value;
    snprintf(text, sizeof text, "start:compute(%d)", value);
    zh_out(text);
    (void)status;
}

static void tasks_after_reaction(void) {
    for (__ExecStatus **s = tasks_exec_status_array; *s; s++) {
        if ((*s)->kill) zh_out("kill:compute");
        if ((*s)->start) (*(*s)->pStart)(compute_start);
    }
}
#define ZH_AFTER_REACTION tasks_after_reaction
