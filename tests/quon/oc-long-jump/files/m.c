/* quon : C CODE OF AUTOMATON J */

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
static int __J_engine();
#define __BASIC_ACT(i) (*__J_PActionArray[i])()
#ifdef TRACE_ACTION
#define __ACT(i) fprintf(stderr, "__J_A%d\n", i);__BASIC_ACT(i)
#else
#define __ACT(i) __BASIC_ACT(i)
#endif
#define BASIC_TYPES_DEFINED
typedef int boolean;
typedef int integer;
typedef char* string;
#define _true 1
#define _false 0
#define __J_GENERIC_TEST(TEST) {if (TEST) __J_cp++; else __J_cp += *__J_cp;}
typedef unsigned char  __J_indextype;
typedef void (*__J_APF)();
static __J_APF *__J_PActionArray;

               
/* EXTERN DECLARATIONS */

#ifndef _NO_EXTERN_DEFINITIONS
#endif
#ifndef J_O_O
extern void J_O_O();
#endif

/* INITIALIZED CONSTANTS */

/* MEMORY ALLOCATION */

static boolean __J_V0;


/* INPUT FUNCTIONS */

void J_I_A () {
__J_V0 = _true;
}

/* FUNCTIONS RETURNING NUMBER OF EXEC */

int J_number_of_execs () {
return (0);
}


/* AUTOMATON (STATE ACTION-TREES) */

static __J_indextype __J_sct0 [] = {
5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,4,23,
5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,5,
5,5,3,2,5,0,0
};
static __J_indextype* __J_dct [] = {
(__J_indextype*)0 /* no-sub-dags */
};
static __J_indextype* __J_sct [] = {
__J_sct0
};

static __J_indextype* __J_cp = __J_sct0;

/* ACTIONS */

/* PREDEFINED ACTIONS */

static void __J_A1 () {
extern __J_indextype* __J_dct[];
__J_indextype* old_cp = __J_cp + 1;
__J_cp = __J_dct[*__J_cp];
__J_engine();
__J_cp = old_cp;
}
static void __J_A2 () {
extern __J_indextype* __J_dct[];
__J_cp = __J_dct[*__J_cp];
}
static void __J_A3 () {
__J_GENERIC_TEST(_false);
}

/* PRESENT SIGNAL TESTS */

static void __J_A4 () {
__J_GENERIC_TEST(__J_V0);
}

/* OUTPUT ACTIONS */

static void __J_A5 () {
J_O_O();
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

static __J_APF __J_ActionArray[] = {
0,
(__J_APF)__J_A1,
(__J_APF)__J_A2,
(__J_APF)__J_A3,
(__J_APF)__J_A4,
(__J_APF)__J_A5
};
static __J_APF *__J_PActionArray  = __J_ActionArray;


static void __J__reset_input () {
__J_V0 = _false;
}

/* AUTOMATON ENGINE */

static int __J_engine () {
register __J_indextype x;
while ((x = *(__J_cp++))) {
__ACT(x);
}
return *__J_cp;
}

int J () {
int x;

x = __J_engine();
__J_cp = __J_sct[x];
__J__reset_input();
return 1;
}

/* AUTOMATON RESET */

int J_reset () {
__J_cp = __J_sct0;
__J__reset_input();
return 0;
}
