/* quon : C CODE OF AUTOMATON M */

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
static int __M_engine();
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
#define __M_GENERIC_TEST(TEST) {if (TEST) __M_cp++; else __M_cp += *__M_cp;}
typedef unsigned char  __M_indextype;
typedef void (*__M_APF)();
static __M_APF *__M_PActionArray;

               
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

/* FUNCTIONS RETURNING NUMBER OF EXEC */

int M_number_of_execs () {
return (0);
}


/* AUTOMATON (STATE ACTION-TREES) */

static __M_indextype __M_sct0 [] = {
4,2,5,0,0
};
static __M_indextype* __M_dct [] = {
(__M_indextype*)0 /* no-sub-dags */
};
static __M_indextype* __M_sct [] = {
__M_sct0
};

static __M_indextype* __M_cp = __M_sct0;

/* ACTIONS */

/* PREDEFINED ACTIONS */

static void __M_A1 () {
extern __M_indextype* __M_dct[];
__M_indextype* old_cp = __M_cp + 1;
__M_cp = __M_dct[*__M_cp];
__M_engine();
__M_cp = old_cp;
}
static void __M_A2 () {
extern __M_indextype* __M_dct[];
__M_cp = __M_dct[*__M_cp];
}
static void __M_A3 () {
__M_GENERIC_TEST(_false);
}

/* PRESENT SIGNAL TESTS */

static void __M_A4 () {
__M_GENERIC_TEST(__M_V0);
}

/* OUTPUT ACTIONS */

static void __M_A5 () {
M_O_O();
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

static __M_APF __M_ActionArray[] = {
0,
(__M_APF)__M_A1,
(__M_APF)__M_A2,
(__M_APF)__M_A3,
(__M_APF)__M_A4,
(__M_APF)__M_A5
};
static __M_APF *__M_PActionArray  = __M_ActionArray;


static void __M__reset_input () {
__M_V0 = _false;
}

/* AUTOMATON ENGINE */

static int __M_engine () {
register __M_indextype x;
while ((x = *(__M_cp++))) {
__ACT(x);
}
return *__M_cp;
}

int M () {
int x;

x = __M_engine();
__M_cp = __M_sct[x];
__M__reset_input();
return 1;
}

/* AUTOMATON RESET */

int M_reset () {
__M_cp = __M_sct0;
__M__reset_input();
return 0;
}
