/* quon : C CODE OF AUTOMATON D */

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
static int __D_engine();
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
/* The byte at __D_cp is a relative offset: a true test steps past it, a false one adds it, counted
   from the offset byte itself. */
#define __D_GENERIC_TEST(TEST) {if (TEST) __D_cp++; else __D_cp += *__D_cp;}
typedef unsigned char  __D_indextype;
typedef void (*__D_APF)();
static __D_APF *__D_PActionArray;

               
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

/* FUNCTIONS RETURNING NUMBER OF EXEC */

int D_number_of_execs () {
return (0);
}


/* AUTOMATON (STATE ACTION-TREES) */

static __D_indextype __D_dct0 [] = {
4,2,6,0,0
};
/* Action 5 tests B. If present, the run goes on at index 2, emits Y and ends with 0; if absent,
   1+4 leads to index 5, which emits Z and ends with 1. */
static __D_indextype __D_dct1 [] = {
5,4,7,0,0,8,0,1
};
static __D_indextype __D_dct2 [] = {
8,1,0,0,0
};
/* Calls sub-tree 0, then jumps to sub-tree 1, whose ending supplies the next state, so this table
   needs no terminator. */
static __D_indextype __D_sct0 [] = {
1,0,2,1
};
static __D_indextype __D_sct1 [] = {
7,1,2,0,0
};
static __D_indextype* __D_dct [] = {
__D_dct0, __D_dct1, __D_dct2
};
static __D_indextype* __D_sct [] = {
__D_sct0,
 __D_sct1
};

/* Between reactions this marks the start of the current state's table; during one it is the read
   position. */
static __D_indextype* __D_cp = __D_sct0;

/* ACTIONS */

/* PREDEFINED ACTIONS */

static void __D_A1 () {
extern __D_indextype* __D_dct[];
/* Kept in a local because calls nest: state 1 calls tree 2, which calls tree 0. */
__D_indextype* old_cp = __D_cp + 1;
__D_cp = __D_dct[*__D_cp];
/* The result is ignored here; the next state comes from the outermost run. */
__D_engine();
__D_cp = old_cp;
}
/* A jump, not a call: the running engine loop carries on in the sub-tree and does not come back. */
static void __D_A2 () {
extern __D_indextype* __D_dct[];
__D_cp = __D_dct[*__D_cp];
}
static void __D_A3 () {
__D_GENERIC_TEST(_false);
}

/* PRESENT SIGNAL TESTS */

static void __D_A4 () {
__D_GENERIC_TEST(__D_V0);
}
static void __D_A5 () {
__D_GENERIC_TEST(__D_V1);
}

/* OUTPUT ACTIONS */

static void __D_A6 () {
D_O_X();
}
static void __D_A7 () {
D_O_Y();
}
static void __D_A8 () {
D_O_Z();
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

static __D_APF __D_ActionArray[] = {
0,
(__D_APF)__D_A1,
(__D_APF)__D_A2,
(__D_APF)__D_A3,
(__D_APF)__D_A4,
(__D_APF)__D_A5,
(__D_APF)__D_A6,
(__D_APF)__D_A7,
(__D_APF)__D_A8
};
static __D_APF *__D_PActionArray  = __D_ActionArray;


static void __D__reset_input () {
__D_V0 = _false;
__D_V1 = _false;
}

/* AUTOMATON ENGINE */

static int __D_engine () {
register __D_indextype x;
/* Code 0 ends the run, so slot 0 of the action array is never called; the byte after the 0 is the
   result. */
while ((x = *(__D_cp++))) {
__ACT(x);
}
return *__D_cp;
}

int D () {
int x;

x = __D_engine();
__D_cp = __D_sct[x];
/* Inputs last for one reaction, so they are cleared once the engine has tested them. */
__D__reset_input();
return 1;
}

/* AUTOMATON RESET */

int D_reset () {
/* Back to state 0, dropping inputs set since the last reaction. */
__D_cp = __D_sct0;
__D__reset_input();
return 0;
}
