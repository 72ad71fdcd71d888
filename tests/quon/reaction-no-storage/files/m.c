/* sucra : C CODE OF SORTED EQUATIONS M - INLINE MODE */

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
#define __M_GENERIC_TEST(TEST) return TEST;
typedef void (*__M_APF)();

               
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

/* PRESENT SIGNAL TESTS */

#define __M_A1 \
__M_V0

/* OUTPUT ACTIONS */

#define __M_A2 \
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



static void __M__reset_input () {
__M_V0 = _false;
}

/* REDEFINABLE BIT TYPE */

#ifndef __SSC_BIT_TYPE_DEFINED
typedef char __SSC_BIT_TYPE;
#endif

/* REGISTER VARIABLES */

static __SSC_BIT_TYPE __M_R[1] = {_false};

/* AUTOMATON ENGINE */

int M () {
/* AUXILIARY VARIABLES */

if ((
#ifdef TRACE_ACTION
fprintf(stderr, "test 1\n"),
#endif
__M_A1)) {
__M_A2;
#ifdef TRACE_ACTION
fprintf(stderr, "__M_A2\n");
#endif
}
__M_R[0] = _true;
__M__reset_input();
return __M_R[0];
}

/* AUTOMATON RESET */

int M_reset () {
__M_R[0] = _false;
__M__reset_input();
return 0;
}
