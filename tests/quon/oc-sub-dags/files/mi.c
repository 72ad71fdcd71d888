/* quon : C CODE OF AUTOMATON D - INLINE MODE */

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
#define __BASIC_ACT(i) (*__D_PActionArray[i])()
#ifdef TRACE_ACTION
#define __ACT(i) fprintf(stderr, "__D_A%d\n", i);__BASIC_ACT(i)
#else
#define __ACT(i) __BASIC_ACT(i)
#endif
#define BASIC_TYPES_DEFINED
typedef int boolean;
typedef int integer;
typedef char* string;
#define _true 1
#define _false 0
typedef int (*__D_states)();
typedef void (*__D_APF)();
extern __D_states __D_scf[];
extern __D_states __D_dcf[];

                
/* EXTERN DECLARATIONS */

#ifndef _NO_EXTERN_DEFINITIONS
#endif
#ifndef D_O_X
extern void D_O_X();
#endif
#ifndef D_O_Y
extern void D_O_Y();
#endif
#ifndef D_O_Z
extern void D_O_Z();
#endif

/* INITIALIZED CONSTANTS */

/* MEMORY ALLOCATION */

static boolean __D_V0;
static boolean __D_V1;


/* INPUT FUNCTIONS */

void D_I_A () {
__D_V0 = _true;
}
void D_I_B () {
__D_V1 = _true;
}

/* ACTIONS */

/* PREDEFINED ACTIONS */

#define __D_A1(s) \
__D_dcf[s]()
#define __D_A2(s) \
__D_dcf[s]()
#define __D_A3 \
_false

/* PRESENT SIGNAL TESTS */

#define __D_A4 \
__D_V0
#define __D_A5 \
__D_V1

/* OUTPUT ACTIONS */

#define __D_A6 \
D_O_X()
#define __D_A7 \
D_O_Y()
#define __D_A8 \
D_O_Z()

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

int D_number_of_execs () {
return (0);
}


/* AUTOMATON (STATE ACTION-TREES) */

static int __D_dcf0 () {
if (__D_A4) {
__D_A6;
}
return 0;
}

static int __D_dcf1 () {
if (__D_A5) {
__D_A7;
return 0;
} else {
__D_A8;
return 1;
}
}

static int __D_dcf2 () {
__D_A8;
__D_A1(0);
return 0;
}

static int __D_scf0 () {
__D_A1(0);
return __D_A2(1);
}

static int __D_scf1 () {
__D_A7;
__D_A1(2);
return 0;
}

__D_states __D_dcf [] = {
__D_dcf0, __D_dcf1, __D_dcf2
};
__D_states __D_scf [] = {
__D_scf0,
 __D_scf1
};

static int __D_cp = 0;


static void __D__reset_input () {
__D_V0 = _false;
__D_V1 = _false;
}

/* AUTOMATON ENGINE */

int D () {
__D_cp = __D_scf[__D_cp]();
__D__reset_input();
return 1;
}

/* AUTOMATON RESET */

int D_reset () {
__D_cp = 0;
__D__reset_input();
return 0;
}
