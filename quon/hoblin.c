/* hoblin.c v3 */

/* THE NET INTERPRETER */

/* One reaction computes the value of every net of the table in three-valued logic: a net is
   unknown until enough of its operands are known to decide it. A known net wakes the nets listed
   in its record: those it decides at its value, those whose count of operands still awaited it
   lowers, and those whose action waits for it (access lists). An action net runs its action, and
   a test net asks its test, once its expression is 1 and every net of its access list is known.
   Inputs, registers and the two constants are known from the start; a register's expression gives
   its value for the next reaction, stored when the reaction ends. A copy of a signal's value into
   its pre variable (an action net listed in __PRE_COPIES__) also runs when the reaction ends:
   every reader of pre in the instant, and every emission of the signal, has run by then. */

#define __HOBLIN_RECORD(k) (__NET_ARRAY__[k])
#define __HOBLIN_ZERO_LIST(r) ((r) + __LISTS)
#define __HOBLIN_ONE_LIST(r) (__HOBLIN_ZERO_LIST(r) + 1 + __HOBLIN_ZERO_LIST(r)[0])
#define __HOBLIN_DEFINED_LIST(r) (__HOBLIN_ONE_LIST(r) + 1 + __HOBLIN_ONE_LIST(r)[0])
#define __HOBLIN_IS_REGISTER(r) ((r)[__KIND] == __REG || (r)[__KIND] == __HALT)

/* Nets known and not yet propagated, first in first out; a net is known once per reaction. */
static int __hoblin_fifo[__NUMBER_OF_NETS__];
static int __hoblin_head, __hoblin_tail;
/* The value of a net's expression is known, and that value. */
static char __hoblin_decided[__NUMBER_OF_NETS__];
static char __hoblin_expression[__NUMBER_OF_NETS__];
/* The value each register takes at the end of the reaction. */
static char __hoblin_next[__NUMBER_OF_NETS__];
#ifdef __PRE_COPIES__
/* The action nets whose action waits for the end of the reaction. */
static char __hoblin_at_end[__NUMBER_OF_NETS__];
#define __HOBLIN_AT_END(k) (__hoblin_at_end[k])
#else
#define __HOBLIN_AT_END(k) 0
#endif

static void __hoblin_known(int k, int value) {
    __NET_TYPE__ *r = __HOBLIN_RECORD(k);
    r[__VALUE] = value;
    r[__KNOWN] = 1;
    __hoblin_fifo[__hoblin_tail++] = k;
}

/* The net is known once its expression is and, unless its action is not run, its access list. */
static void __hoblin_complete(int k) {
    __NET_TYPE__ *r = __HOBLIN_RECORD(k);
    int value;
    if (r[__KNOWN] || !__hoblin_decided[k]) return;
    value = __hoblin_expression[k];
    if ((r[__KIND] == __ACTION || r[__KIND] == __TEST) && value == 0) {
        __hoblin_known(k, 0);
        return;
    }
    if (r[__ACCESS_COUNT] > 0) return;
    if (r[__KIND] == __ACTION) {
        if (r[__AUX] > 0 && !__HOBLIN_AT_END(k)) __ACT(r[__AUX]);
    } else if (r[__KIND] == __TEST) {
        if (r[__AUX] > 0) value = (__TEST_ACT(r[__AUX])) != 0;
    }
    __hoblin_known(k, value);
}

static void __hoblin_decide(int k, int value) {
    __NET_TYPE__ *r = __HOBLIN_RECORD(k);
    if (__hoblin_decided[k]) return;
    __hoblin_decided[k] = 1;
    if (__HOBLIN_IS_REGISTER(r)) {
        __hoblin_next[k] = (char)value;
        return;
    }
    __hoblin_expression[k] = (char)value;
    __hoblin_complete(k);
}

/* The value of a net known from the start of the reaction. */
static int __hoblin_initial_value(__NET_TYPE__ *r) {
    if (r[__KIND] == __TEST) return r[__AUX] > 0 && (__TEST_ACT(r[__AUX])) != 0;
    return r[__VALUE];
}

static void __SCRESET__() {
    int k;
    for (k = 0; k < __NUMBER_OF_NETS__; k++) {
        __HOBLIN_RECORD(k)[__KNOWN] = 0;
        __hoblin_decided[k] = 0;
    }
    __hoblin_head = __hoblin_tail = 0;
}

/* One reaction; returns the number of nets left without a value, 0 normally. Nets left without a
   value mean that the instant has no reaction the nets can compute (a causality cycle that the
   inputs do not break, a signal that must be emitted only if it is present): the outputs are then
   those of a partial reaction, and the registers and pre values keep those of before the instant,
   so that the next reaction starts from where this one did. With simulation code the module
   record shows the causality error. */
static int __HOBLIN__() {
    int i, k, unknown = 0;
#ifdef __PRE_COPIES__
    for (i = 0; i < __NUMBER_OF_PRE_COPIES__; i++) __hoblin_at_end[__PRE_COPIES__[i]] = 1;
#endif
    for (k = 0; k < __NUMBER_OF_NETS__; k++) {
        __NET_TYPE__ *r = __HOBLIN_RECORD(k);
        r[__KNOWN] = 0;
        r[__PREDECESSOR_COUNT] = r[__ARITY];
        r[__ACCESS_COUNT] = r[__ACCESS_ARITY];
        __hoblin_decided[k] = 0;
        __hoblin_next[k] = (char)r[__VALUE];
    }
    __hoblin_head = __hoblin_tail = 0;
    for (i = 0; i < __NUMBER_OF_INITIAL_NETS__; i++) {
        k = __QUEUE__[i];
        __hoblin_known(k, __hoblin_initial_value(__HOBLIN_RECORD(k)));
    }
    /* An expression without operands is decided at once: an empty or is 0, an empty and 1. */
    for (k = 0; k < __NUMBER_OF_NETS__; k++) {
        __NET_TYPE__ *r = __HOBLIN_RECORD(k);
        if (!r[__KNOWN] && r[__ARITY] == 0) __hoblin_decide(k, !r[__DEFAULT_VALUE]);
    }
    while (__hoblin_head < __hoblin_tail) {
        __NET_TYPE__ *r, *deciding, *awaiting, *defined;
        k = __hoblin_fifo[__hoblin_head++];
        r = __HOBLIN_RECORD(k);
        deciding = r[__VALUE] ? __HOBLIN_ONE_LIST(r) : __HOBLIN_ZERO_LIST(r);
        awaiting = r[__VALUE] ? __HOBLIN_ZERO_LIST(r) : __HOBLIN_ONE_LIST(r);
        defined = __HOBLIN_DEFINED_LIST(r);
        for (i = 1; i <= deciding[0]; i++) {
            int j = deciding[i];
            __hoblin_decide(j, __HOBLIN_RECORD(j)[__DEFAULT_VALUE]);
        }
        for (i = 1; i <= awaiting[0]; i++) {
            int j = awaiting[i];
            __NET_TYPE__ *w = __HOBLIN_RECORD(j);
            if (!__hoblin_decided[j] && --w[__PREDECESSOR_COUNT] == 0) __hoblin_decide(j, !w[__DEFAULT_VALUE]);
        }
        for (i = 1; i <= defined[0]; i++) {
            int j = defined[i];
            __HOBLIN_RECORD(j)[__ACCESS_COUNT]--;
            __hoblin_complete(j);
        }
    }
    for (k = 0; k < __NUMBER_OF_NETS__; k++)
        if (!__HOBLIN_RECORD(k)[__KNOWN]) unknown++;
    for (k = 0; k < __NUMBER_OF_NETS__; k++) {
        __NET_TYPE__ *r = __HOBLIN_RECORD(k);
#ifdef __SIMUL_HOBLIN
        /* The simulator colours the source from what the instant computed: each net known or not,
           and a known net's value (a register's in this instant, before it takes the next one). */
        __SIMUL_NET_TABLE__[k].known = r[__KNOWN] != 0;
        __SIMUL_NET_TABLE__[k].value = r[__KNOWN] && r[__VALUE];
#endif
        if (unknown > 0) continue;
        if (__HOBLIN_IS_REGISTER(r)) r[__VALUE] = __hoblin_next[k];
    }
#ifdef __PRE_COPIES__
    for (i = 0; i < __NUMBER_OF_PRE_COPIES__ && unknown == 0; i++) {
        __NET_TYPE__ *r = __HOBLIN_RECORD(__PRE_COPIES__[i]);
        if (r[__VALUE] && r[__AUX] > 0) __ACT(r[__AUX]);
    }
#endif
#ifdef __CAUSALITY_ERROR__
    if (unknown > 0) {
        __CAUSALITY_ERROR__
    }
#endif
    return unknown;
}
