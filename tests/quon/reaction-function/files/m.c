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

#include "m.h"

/* EXTERN DECLARATIONS */

#ifndef _NO_EXTERN_DEFINITIONS
#ifndef _NO_CONSTANT_DEFINITIONS
#ifndef _LIMIT_DEFINED
#ifndef LIMIT
extern integer LIMIT;
#endif
#endif
#endif
#ifndef _NO_FUNCTION_DEFINITIONS
#ifndef _twice_DEFINED
#ifndef twice
extern integer twice(integer);
#endif
#endif
#endif
#endif
#ifndef M_O_W
extern void M_O_W(integer);
#endif

/* INITIALIZED CONSTANTS */
static integer STEP = 3;

/* MEMORY ALLOCATION */

static integer __M_V0;
static boolean __M_V1;
static integer __M_V2;


/* INPUT FUNCTIONS */

void M_I_V (integer __V) {
__M_V0 = __V;
__M_V1 = _true;
}

/* ACTIONS */

/* PREDEFINED ACTIONS */

/* PRESENT SIGNAL TESTS */

#define __M_A1 \
__M_V1

/* OUTPUT ACTIONS */

#define __M_A2 \
M_O_W(__M_V2)

/* ASSIGNMENTS */

#define __M_A3 \
__M_V2 = twice(__M_V0)+STEP

/* PROCEDURE CALLS */

/* CONDITIONS */

#define __M_A4 \
__M_V0<LIMIT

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
__M_V1 = _false;
}

/* REDEFINABLE BIT TYPE */

#ifndef __SSC_BIT_TYPE_DEFINED
typedef char __SSC_BIT_TYPE;
#endif

/* REGISTER VARIABLES */


/* AUTOMATON ENGINE */

int M () {
/* AUXILIARY VARIABLES */

static __SSC_BIT_TYPE E[2];
E[0] = (
#ifdef TRACE_ACTION
fprintf(stderr, "test 1\n"),
#endif
__M_A1);
E[0] = E[0]&&(
#ifdef TRACE_ACTION
fprintf(stderr, "test 4\n"),
#endif
__M_A4);
if (E[0]) {
__M_A3;
#ifdef TRACE_ACTION
fprintf(stderr, "__M_A3\n");
#endif
}
if (E[0]) {
__M_A2;
#ifdef TRACE_ACTION
fprintf(stderr, "__M_A2\n");
#endif
}
E[1] = !(_true);
__M__reset_input();
return E[1];
}

/* AUTOMATON RESET */

int M_reset () {
(void)__M_V2;
(void)STEP;
__M__reset_input();
return 0;
}
