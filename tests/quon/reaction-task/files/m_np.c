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

#include "m_np.h"

/* EXTERN DECLARATIONS */

#ifndef _NO_EXTERN_DEFINITIONS
#endif
#ifndef O_DONE
extern void O_DONE(integer);
#endif

/* INITIALIZED CONSTANTS */

/* MEMORY ALLOCATION */

static boolean __M_V0;
static boolean __M_V1;
static integer __M_V2;
static integer __M_V3;

static integer __M_T_0_0;

/* INPUT FUNCTIONS */

void I_S () {
__M_V0 = _true;
}
void I_R () {
__M_V1 = _true;
}

/* ACTIONS */

/* PREDEFINED ACTIONS */

/* PRESENT SIGNAL TESTS */

#define __M_A1 \
__M_V0
#define __M_A2 \
__M_V1

/* OUTPUT ACTIONS */

#define __M_A3 \
O_DONE(__M_V3)

/* ASSIGNMENTS */

#define __M_A4 \
__M_V3 = __M_V2

/* PROCEDURE CALLS */

/* CONDITIONS */

/* DECREMENTS */

/* START ACTIONS */

#define __M_A5 \
__M_T_0_0 = __M_V2; \
exec_status_R.start = 1; \
exec_status_R.active = 1

/* KILL ACTIONS */

/* SUSPEND ACTIONS */

/* ACTIVATE ACTIONS */

/* WRITE ARGS ACTIONS */

#define __M_A6 \
__M_V2 = __M_T_0_0

/* RESET ACTIONS */

/* ACTION SEQUENCES */

/* FUNCTIONS RETURNING NUMBER OF EXEC */

int number_of_execs () {
return (1);
}
int number_of_execs_of_T () {
return (1);
}

/* EXEC STATUS */

void call_start_R();
__ExecStatus exec_status_R = {0,0,0,0,0,0,0,0,call_start_R,I_R};
__ExecStatus *exec_status_array[] = {&exec_status_R,
(__ExecStatus*)NULL};
__ExecStatus *exec_status_array_of_T[] = {&exec_status_R,
(__ExecStatus*)NULL};

/* FUNCTIONS CALLING USER START FUNCTION */

void call_start_R(pStart) void (*pStart)(); {
 (*pStart)(&__M_T_0_0,5,&exec_status_R);
}


/* AUTOMATON (STATE ACTION-TREES) */



static void __M__reset_input () {
__M_V0 = _false;
__M_V1 = _false;
}

static void __M__reset_exec () {
__ResetExecStatus(exec_status_R);
}

/* REDEFINABLE BIT TYPE */

#ifndef __SSC_BIT_TYPE_DEFINED
typedef char __SSC_BIT_TYPE;
#endif

/* REGISTER VARIABLES */


/* AUTOMATON ENGINE */

int M () {
/* AUXILIARY VARIABLES */

static __SSC_BIT_TYPE E[3];
__M__reset_exec();
E[0] = (
#ifdef TRACE_ACTION
fprintf(stderr, "test 1\n"),
#endif
__M_A1);
if (E[0]) {
__M_A5;
#ifdef TRACE_ACTION
fprintf(stderr, "__M_A5\n");
#endif
}
E[1] = (
#ifdef TRACE_ACTION
fprintf(stderr, "test 2\n"),
#endif
__M_A2);
if (E[1]) {
__M_A6;
#ifdef TRACE_ACTION
fprintf(stderr, "__M_A6\n");
#endif
}
if (E[1]) {
__M_A4;
#ifdef TRACE_ACTION
fprintf(stderr, "__M_A4\n");
#endif
}
if (E[1]) {
__M_A3;
#ifdef TRACE_ACTION
fprintf(stderr, "__M_A3\n");
#endif
}
E[2] = !(_true);
__M__reset_input();
return E[2];
}

/* AUTOMATON RESET */

int M_reset () {
(void)__M_V2;
(void)__M_V3;
__M__reset_input();
return 0;
}
