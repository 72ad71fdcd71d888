/* sucra : C CODE OF SORTED EQUATIONS FIRST - INLINE MODE */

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
#define BASIC_TYPES_DEFINED
typedef int boolean;
typedef int integer;
typedef char* string;
#define _true 1
#define _false 0
#define __FIRST_GENERIC_TEST(TEST) return TEST;
typedef void (*__FIRST_APF)();

                 
/* EXTERN DECLARATIONS */

#ifndef _NO_EXTERN_DEFINITIONS
#endif
#ifndef FIRST_O_O
extern void FIRST_O_O();
#endif

/* INITIALIZED CONSTANTS */

/* MEMORY ALLOCATION */



/* INPUT FUNCTIONS */


/* ACTIONS */

/* PREDEFINED ACTIONS */

/* PRESENT SIGNAL TESTS */

/* OUTPUT ACTIONS */

#define __FIRST_A1 \
FIRST_O_O()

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

int FIRST_number_of_execs () {
return (0);
}


/* AUTOMATON (STATE ACTION-TREES) */



static void __FIRST__reset_input () {
}

/* REDEFINABLE BIT TYPE */

#ifndef __SSC_BIT_TYPE_DEFINED
typedef char __SSC_BIT_TYPE;
#endif

/* REGISTER VARIABLES */

static __SSC_BIT_TYPE __FIRST_R[1] = {_true};

/* AUTOMATON ENGINE */

int FIRST () {
/* AUXILIARY VARIABLES */

static __SSC_BIT_TYPE E[1];
if (__FIRST_R[0]) {
__FIRST_A1;
#ifdef TRACE_ACTION
fprintf(stderr, "__FIRST_A1\n");
#endif
}
E[0] = __FIRST_R[0];
__FIRST_R[0] = _false;
__FIRST__reset_input();
return E[0];
}

/* AUTOMATON RESET */

int FIRST_reset () {
__FIRST_R[0] = _true;
__FIRST__reset_input();
return 0;
}

/* sucra : C CODE OF SORTED EQUATIONS SECOND - INLINE MODE */

#define __SECOND_GENERIC_TEST(TEST) return TEST;
typedef void (*__SECOND_APF)();


/* EXTERN DECLARATIONS */

#ifndef _NO_EXTERN_DEFINITIONS
#ifndef _NO_CONSTANT_DEFINITIONS
#endif
#endif

/* INITIALIZED CONSTANTS */

/* MEMORY ALLOCATION */



/* INPUT FUNCTIONS */


/* ACTIONS */

/* PREDEFINED ACTIONS */

/* PRESENT SIGNAL TESTS */

/* OUTPUT ACTIONS */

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

int SECOND_number_of_execs () {
return (0);
}


/* AUTOMATON (STATE ACTION-TREES) */



static void __SECOND__reset_input () {
}

/* REDEFINABLE BIT TYPE */



/* REGISTER VARIABLES */

static __SSC_BIT_TYPE __SECOND_R[2] = {_false,
 _true};

/* AUTOMATON ENGINE */

int SECOND () {
/* AUXILIARY VARIABLES */

static __SSC_BIT_TYPE E[1];
E[0] = __SECOND_R[0]&&__SECOND_R[1];
__SECOND_R[0] = _true;
__SECOND_R[1] = !(__SECOND_R[0]);
__SECOND__reset_input();
return E[0];
}

/* AUTOMATON RESET */

int SECOND_reset () {
__SECOND_R[0] = _false;
__SECOND_R[1] = _true;
__SECOND__reset_input();
return 0;
}
