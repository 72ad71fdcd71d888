/* quon : C CODE OF AUTOMATON T */

/* AUXILIARY DECLARATIONS */

#ifndef STRLEN
#define STRLEN 81
#endif
#define _COND(A,B,C) ((A)?(B):(C))
#include <string.h>
#ifdef TRACE_ACTION
#include <stdio.h>
#endif
#ifndef NULL
#define NULL ((char*)0)
#endif

#ifndef __EXEC_STATUS_H_LOADED
#define __EXEC_STATUS_H_LOADED

typedef struct {
unsigned int start:1;
unsigned int kill:1;
unsigned int active:1;
unsigned int suspended:1;
unsigned int prev_active:1;
unsigned int prev_suspended:1;
unsigned int exec_index;
unsigned int task_exec_index;
void (*pStart)();
void (*pRet)();
} __ExecStatus;

#endif
#define __ResetExecStatus(status) {\
   status.prev_active = status.active; \
   status.prev_suspended = status.suspended; \
   status.start = status.kill = status.active = status.suspended = 0; }
#define __DSZ(V) (--(V)<=0)
static int __T_engine();
#define __BASIC_ACT(i) (*__T_PActionArray[i])()
#ifdef TRACE_ACTION
#define __ACT(i) fprintf(stderr, "__T_A%d\n", i);__BASIC_ACT(i)
#else
#define __ACT(i) __BASIC_ACT(i)
#endif
#define BASIC_TYPES_DEFINED
typedef int boolean;
typedef int integer;
typedef char* string;
#define _true 1
#define _false 0
/* In state 0 the offset at index 1 is 5, so an absent A leads to index 6 and a present one to
   index 2. */
#define __T_GENERIC_TEST(TEST) {if (TEST) __T_cp++; else __T_cp += *__T_cp;}
typedef unsigned char  __T_indextype;
typedef void (*__T_APF)();
static __T_APF *__T_PActionArray;

               
/* EXTERN DECLARATIONS */

#ifndef _NO_EXTERN_DEFINITIONS
#endif
#ifndef T_O_X
extern void T_O_X();
#endif
#ifndef T_O_Y
extern void T_O_Y();
#endif

/* INITIALIZED CONSTANTS */

/* MEMORY ALLOCATION */

static boolean __T_V0;
static boolean __T_V1;


/* INPUT FUNCTIONS */

void T_I_A () {
__T_V0 = _true;
}
void T_I_B () {
__T_V1 = _true;
}

/* FUNCTIONS RETURNING NUMBER OF EXEC */

int T_number_of_execs () {
return (0);
}


/* AUTOMATON (STATE ACTION-TREES) */

static __T_indextype __T_sct0 [] = {
4,5,6,7,3,2,7,5,3,0,1,6,0,0
};
/* Emits X if A is present and ends with 1 either way, so state 1 lasts until T_reset. */
static __T_indextype __T_sct1 [] = {
4,2,6,0,1
};
/* No table here runs action 1 or 2, so this null entry is not followed; the 1 and 2 in state 0 are
   a next state and an offset. */
static __T_indextype* __T_dct [] = {
(__T_indextype*)0 /* no-sub-dags */
};
static __T_indextype* __T_sct [] = {
__T_sct0,
 __T_sct1
};

static __T_indextype* __T_cp = __T_sct0;

/* ACTIONS */

/* PREDEFINED ACTIONS */

static void __T_A1 () {
extern __T_indextype* __T_dct[];
__T_indextype* old_cp = __T_cp + 1;
__T_cp = __T_dct[*__T_cp];
__T_engine();
__T_cp = old_cp;
}
static void __T_A2 () {
extern __T_indextype* __T_dct[];
__T_cp = __T_dct[*__T_cp];
}
/* The test is false, so this is a plain jump. State 0 uses it after X and Y to go from index 5 to
   7, past the branch for an absent A. */
static void __T_A3 () {
__T_GENERIC_TEST(_false);
}

/* PRESENT SIGNAL TESTS */

static void __T_A4 () {
__T_GENERIC_TEST(__T_V0);
}
static void __T_A5 () {
/* In state 0 a present B ends with next state 1; otherwise 8+3 leads to index 11, which emits X
   and ends with 0. */
__T_GENERIC_TEST(__T_V1);
}

/* OUTPUT ACTIONS */

static void __T_A6 () {
T_O_X();
}
static void __T_A7 () {
T_O_Y();
}

/* ASSIGNMENTS */

/* PROCEDURE CALLS */

/* CONDITIONS */

/* DECREMENTS */

/* START ACTIONS */

/* KILL ACTIONS */

/* SUSPEND ACTIONS */

/* ACTIVATE ACTIONS */

/* WRITE ARGS ACTIONS */

/* RESET ACTIONS */

/* ACTION SEQUENCES */

/* THE ACTION ARRAY */

static __T_APF __T_ActionArray[] = {
0,
(__T_APF)__T_A1,
(__T_APF)__T_A2,
(__T_APF)__T_A3,
(__T_APF)__T_A4,
(__T_APF)__T_A5,
(__T_APF)__T_A6,
(__T_APF)__T_A7
};
static __T_APF *__T_PActionArray  = __T_ActionArray;


static void __T__reset_input () {
__T_V0 = _false;
__T_V1 = _false;
}

/* AUTOMATON ENGINE */

static int __T_engine () {
register __T_indextype x;
/* Test actions move __T_cp themselves, so it must be read afresh on each pass. */
while ((x = *(__T_cp++))) {
__ACT(x);
}
/* __T_cp is already past the 0 here and points to the next state number. */
return *__T_cp;
}

int T () {
int x;

x = __T_engine();
__T_cp = __T_sct[x];
/* Must follow the engine run, as the tests read these flags. */
__T__reset_input();
/* Gives 0 once the next state is 1, which only a reset leaves, and 1 while state 0 continues. */
return x!=1;
}

/* AUTOMATON RESET */

int T_reset () {
__T_cp = __T_sct0;
__T__reset_input();
return 0;
}
