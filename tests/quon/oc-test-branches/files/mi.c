/* quon : C CODE OF AUTOMATON T - INLINE MODE */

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
typedef int (*__T_states)();
typedef void (*__T_APF)();
extern __T_states __T_scf[];
extern __T_states __T_dcf[];

                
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

/* ACTIONS */

/* PREDEFINED ACTIONS */

#define __T_A1(s) \
__T_dcf[s]()
#define __T_A2(s) \
__T_dcf[s]()
#define __T_A3 \
_false

/* PRESENT SIGNAL TESTS */

#define __T_A4 \
__T_V0
#define __T_A5 \
__T_V1

/* OUTPUT ACTIONS */

#define __T_A6 \
T_O_X()
#define __T_A7 \
T_O_Y()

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

/* FUNCTIONS RETURNING NUMBER OF EXEC */

int T_number_of_execs () {
return (0);
}


/* AUTOMATON (STATE ACTION-TREES) */

static int __T_scf0 () {
if (__T_A4) {
__T_A6;
__T_A7;
} else {
__T_A7;
}
if (__T_A5) {
return 1;
} else {
__T_A6;
return 0;
}
}

static int __T_scf1 () {
if (__T_A4) {
__T_A6;
}
return 1;
}

__T_states __T_dcf [] = {
(__T_states)0 /* no-sub-dags */
};
__T_states __T_scf [] = {
__T_scf0,
 __T_scf1
};

static int __T_cp = 0;


static void __T__reset_input () {
__T_V0 = _false;
__T_V1 = _false;
}

/* AUTOMATON ENGINE */

int T () {
__T_cp = __T_scf[__T_cp]();
__T__reset_input();
return __T_cp!=1;
}

/* AUTOMATON RESET */

int T_reset () {
__T_cp = 0;
__T__reset_input();
return 0;
}
