/* quon : C CODE OF AUTOMATON M - INLINE MODE */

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
#define __BASIC_ACT(i) (*__M_PActionArray[i])()
#ifdef TRACE_ACTION
#define __ACT(i) fprintf(stderr, "__M_A%d\n", i);__BASIC_ACT(i)
#else
#define __ACT(i) __BASIC_ACT(i)
#endif
#define BASIC_TYPES_DEFINED
typedef int boolean;
typedef int integer;
typedef char* string;
#define _true 1
#define _false 0
typedef int (*__M_states)();
typedef void (*__M_APF)();
extern __M_states __M_scf[];
extern __M_states __M_dcf[];

                
/* EXTERN DECLARATIONS */

#ifndef _NO_EXTERN_DEFINITIONS
#endif
#ifndef M_O_O
extern void M_O_O();
#endif

/* INITIALIZED CONSTANTS */

/* MEMORY ALLOCATION */

static boolean __M_V0;


/* INPUT FUNCTIONS */

void M_I_I () {
__M_V0 = _true;
}

/* ACTIONS */

/* PREDEFINED ACTIONS */

#define __M_A1(s) \
__M_dcf[s]()
#define __M_A2(s) \
__M_dcf[s]()
#define __M_A3 \
_false

/* PRESENT SIGNAL TESTS */

#define __M_A4 \
__M_V0

/* OUTPUT ACTIONS */

#define __M_A5 \
M_O_O()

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

int M_number_of_execs () {
return (0);
}


/* AUTOMATON (STATE ACTION-TREES) */

static int __M_scf0 () {
if (__M_A4) {
__M_A5;
}
return 0;
}

__M_states __M_dcf [] = {
(__M_states)0 /* no-sub-dags */
};
__M_states __M_scf [] = {
__M_scf0
};

static int __M_cp = 0;


static void __M__reset_input () {
__M_V0 = _false;
}

/* AUTOMATON ENGINE */

int M () {
__M_cp = __M_scf[__M_cp]();
__M__reset_input();
return 1;
}

/* AUTOMATON RESET */

int M_reset () {
__M_cp = 0;
__M__reset_input();
return 0;
}
