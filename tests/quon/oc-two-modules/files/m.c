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

/* quon : C CODE OF AUTOMATON E */

static int __E_engine();
#undef __BASIC_ACT
#define __BASIC_ACT(i) (*__E_PActionArray[i])()
#ifdef TRACE_ACTION
#undef __ACT
#define __ACT(i) fprintf(stderr, "__E_A%d\n", i);__BASIC_ACT(i)
#endif
#define __E_GENERIC_TEST(TEST) {if (TEST) __E_cp++; else __E_cp += *__E_cp;}
typedef unsigned char  __E_indextype;
typedef void (*__E_APF)();
static __E_APF *__E_PActionArray;


/* EXTERN DECLARATIONS */

#ifndef _NO_EXTERN_DEFINITIONS
#endif
#ifndef E_O_X
extern void E_O_X();
#endif
#ifndef E_O_Y
extern void E_O_Y();
#endif
#ifndef E_O_Z
extern void E_O_Z();
#endif

/* INITIALIZED CONSTANTS */

/* MEMORY ALLOCATION */

static boolean __E_V0;
static boolean __E_V1;


/* INPUT FUNCTIONS */

void E_I_A () {
__E_V0 = _true;
}
void E_I_B () {
__E_V1 = _true;
}

/* FUNCTIONS RETURNING NUMBER OF EXEC */

int E_number_of_execs () {
return (0);
}


/* AUTOMATON (STATE ACTION-TREES) */

static __E_indextype __E_dct0 [] = {
4,2,6,0,0
};
static __E_indextype __E_dct1 [] = {
5,4,7,0,0,8,0,1
};
static __E_indextype __E_dct2 [] = {
8,1,0,0,0
};
static __E_indextype __E_sct0 [] = {
1,0,2,1
};
static __E_indextype __E_sct1 [] = {
7,1,2,0,0
};
static __E_indextype* __E_dct [] = {
__E_dct0, __E_dct1, __E_dct2
};
static __E_indextype* __E_sct [] = {
__E_sct0,
 __E_sct1
};

static __E_indextype* __E_cp = __E_sct0;

/* ACTIONS */

/* PREDEFINED ACTIONS */

static void __E_A1 () {
extern __E_indextype* __E_dct[];
__E_indextype* old_cp = __E_cp + 1;
__E_cp = __E_dct[*__E_cp];
__E_engine();
__E_cp = old_cp;
}
static void __E_A2 () {
extern __E_indextype* __E_dct[];
__E_cp = __E_dct[*__E_cp];
}
static void __E_A3 () {
__E_GENERIC_TEST(_false);
}

/* PRESENT SIGNAL TESTS */

static void __E_A4 () {
__E_GENERIC_TEST(__E_V0);
}
static void __E_A5 () {
__E_GENERIC_TEST(__E_V1);
}

/* OUTPUT ACTIONS */

static void __E_A6 () {
E_O_X();
}
static void __E_A7 () {
E_O_Y();
}
static void __E_A8 () {
E_O_Z();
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

static __E_APF __E_ActionArray[] = {
0,
(__E_APF)__E_A1,
(__E_APF)__E_A2,
(__E_APF)__E_A3,
(__E_APF)__E_A4,
(__E_APF)__E_A5,
(__E_APF)__E_A6,
(__E_APF)__E_A7,
(__E_APF)__E_A8
};
static __E_APF *__E_PActionArray  = __E_ActionArray;


static void __E__reset_input () {
__E_V0 = _false;
__E_V1 = _false;
}

/* AUTOMATON ENGINE */

static int __E_engine () {
register __E_indextype x;
while ((x = *(__E_cp++))) {
__ACT(x);
}
return *__E_cp;
}

int E () {
int x;

x = __E_engine();
__E_cp = __E_sct[x];
__E__reset_input();
return 1;
}

/* AUTOMATON RESET */

int E_reset () {
__E_cp = __E_sct0;
__E__reset_input();
return 0;
}
