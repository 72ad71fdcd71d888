/* sucto : C CODE OF EQUATIONS M */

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
/* Decrements V in place and is true once V is zero or below, so each evaluation counts: from 2,
   the first use leaves 1 and is false, the second leaves 0 and is true. */
#define __DSZ(V) (--(V)<=0)
#define __BASIC_ACT(i) ((*__M_PActionArray[i])())
/* The array stores its entries as functions without a result, so a test has to be cast back to the
   int-returning type before its answer can be read. */
#define __BASIC_TEST_ACT(i)(*((__M_TAPF)(void (*)(void))(__M_PActionArray[i])))()
#ifdef TRACE_ACTION
#define __ACT(i) (fprintf(stderr, "__M_A%d\n", i),__BASIC_ACT(i))
#define __TEST_ACT(i) (fprintf(stderr, "__M_A%d\n", i),__BASIC_TEST_ACT(i))
#else
#define __ACT(i) __BASIC_ACT(i)
#define __TEST_ACT(i) __BASIC_TEST_ACT(i)
#endif
#define BASIC_TYPES_DEFINED
typedef int boolean;
typedef int integer;
typedef char* string;
#define _true 1
#define _false 0
#define __M_GENERIC_TEST(TEST) return TEST;
typedef void (*__M_APF)();
typedef int (*__M_TAPF)();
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
static integer __M_V1;


/* INPUT FUNCTIONS */

void M_I_I () {
/* The mark lasts until M() clears it at the end of a reaction, so an input must be raised before
   the M() call that is to see it. */
__M_V0 = _true;
}

/* FUNCTIONS RETURNING NUMBER OF EXEC */

int M_number_of_execs () {
return (0);
}


/* AUTOMATON (STATE ACTION-TREES) */

/* ACTIONS */

/* PREDEFINED ACTIONS */

/* PRESENT SIGNAL TESTS */

static int __M_A1 () {
__M_GENERIC_TEST(__M_V0);
}

/* OUTPUT ACTIONS */

static void __M_A2 () {
M_O_O();
}

/* ASSIGNMENTS */

static void __M_A3 () {
__M_V1 = __M_V1+1;
}

/* PROCEDURE CALLS */

/* CONDITIONS */

static int __M_A4 () {
/* The count is 0 after a reset and __M_A3 raises it, so this holds after one increment (1) and
   fails after two (2). */
__M_GENERIC_TEST(__M_V1<2);
}

/* DECREMENTS */

static int __M_A5 () {
__M_GENERIC_TEST(__DSZ(__M_V1));
}

/* START ACTIONS */

/* KILL ACTIONS */

/* SUSPEND ACTIONS */

/* ACTIVATE ACTIONS */

/* WRITE ARGS ACTIONS */

/* RESET ACTIONS */

/* ACTION SEQUENCES */

static void __M_A6 () {
__ACT(3);
}
static void __M_A7 () {
M_O_O();
__ACT(4);
}

/* THE ACTION ARRAY */

static __M_APF __M_ActionArray[] = {
0,
(__M_APF)(void (*)(void))__M_A1,
(__M_APF)(void (*)(void))__M_A2,
(__M_APF)(void (*)(void))__M_A3,
(__M_APF)(void (*)(void))__M_A4,
(__M_APF)(void (*)(void))__M_A5,
(__M_APF)(void (*)(void))__M_A6,
(__M_APF)(void (*)(void))__M_A7
};
/* Entry 0 is empty, so action numbers start at 1 and index the array directly: __ACT(3) runs
   __M_A3. */
static __M_APF *__M_PActionArray  = __M_ActionArray;


static void __M__reset_input () {
__M_V0 = _false;
}

static int  __HOBLIN__();
static void __SCRESET__();

/* Offsets into one net's row: nine fixed cells, then three lists, each led by its length.
   PRESENT_I_ starts at 13 and has 9 cells, then 1,5, then 2,2,7, then 0, which makes 15, so the
   next row starts at 28 in __M_net_array. A list that changes length shifts the later offsets
   there. */
#define __KIND 0
#define __AUX 1
#define __KNOWN 2
#define __DEFAULT_VALUE 3
#define __VALUE 4
#define __ARITY 5
#define __PREDECESSOR_COUNT 6
#define __ACCESS_ARITY  7
#define __ACCESS_COUNT 8
#define __LISTS 9

#define __NET_TYPE__ int
enum {__STANDARD, __SELECTINC, __RETURN, __SINGLE, __SIGTRACE, __ACTION, __TEST, __REG, __HALT} __NET_KIND__;

#define  __MODULE_NAME__ "M"

/* THE TABLE OF NETS */

static __NET_TYPE__ __M_nets [] = {
/* I__I_*/
__TEST,1,0,1,1,0,0,0,0,0,1,1,0,
/* PRESENT_I_*/
__STANDARD,0,0,1,1,1,1,0,0,1,5,2,2,7,0,
/* TRACE_I_*/
__SIGTRACE,0,0,1,1,1,1,0,0,0,0,0,
/* O__O_*/
__ACTION,2,0,1,1,1,1,1,1,0,0,0,
/* PRESENT_O_*/
__SINGLE,1,0,1,1,2,2,0,0,0,1,3,0,
/* ACT_2_*/
__ACTION,3,0,0,0,2,2,1,1,0,1,6,2,3,6,
/* TEST_3_*/
__TEST,4,0,1,1,1,1,1,1,0,1,4,0,
/* GO_*/
__SELECTINC,0,0,0,0,2,2,0,0,0,1,4,0,
/* BOOT_*/
__HALT,1,0,1,1,1,1,0,0,0,1,12,0,
/* PAUSE_*/
__REG,0,0,1,0,1,1,0,0,1,7,1,12,0,
/* RET_*/
__RETURN,0,0,1,1,0,0,0,0,0,0,0,
/* HALTING_*/
__STANDARD,0,0,0,0,0,0,0,0,0,0,0,
/* PAUSE_IN_*/
__STANDARD,0,0,1,1,2,2,0,0,0,1,9,0,
/* __FALSE__*/
__STANDARD,0,0,0,0,0,0,0,0,0,2,5,8,0,
/* __TRUE__*/
__STANDARD,0,0,1,1,0,0,0,0,0,0,1,5};

/* THE NET ARRAY */

static __NET_TYPE__* __M_net_array[] = {
__M_nets+0,
__M_nets+13,
__M_nets+28,
__M_nets+40,
__M_nets+52,
__M_nets+65,
__M_nets+80,
__M_nets+93,
__M_nets+106,
__M_nets+119,
__M_nets+133,
__M_nets+145,
__M_nets+157,
__M_nets+170,
__M_nets+184,

};
#define __NET_ARRAY__ __M_net_array

 /* THE QUEUE */

static __NET_TYPE__ __M_queue[15] = {
0,
 8,
 9,
 13,
 14
};
#define __QUEUE__ __M_queue
#define __NUMBER_OF_NETS__ 15
/* Must match the net numbers written out at the head of __M_queue; the other ten slots start as
   zero. */
#define __NUMBER_OF_INITIAL_NETS__ 5
#define __NUMBER_OF_REGISTERS__ 2
#define __NUMBER_OF_HALTS__ 2

int M () {
int __undecided;
/* Inputs are cleared after the interpreter has run, on the undecided path too, so none carries
   over into the next instant. Undecided gives -1, otherwise net 11 (HALTING_) supplies the result. */
__undecided = __HOBLIN__();
__M__reset_input();
return __undecided ? -1 : __M_net_array[11][__VALUE];
}

/* AUTOMATON RESET */

int M_reset () {
__SCRESET__();
__M_V1 = 0;
/* Set after __SCRESET__() so that BOOT_ (net 8) holds 1 and PAUSE_ (net 9) holds 0 whatever that
   call leaves in the table. */
__M_net_array[8][__VALUE] = 1;
__M_net_array[9][__VALUE] = 0;
__M__reset_input();
return 0;
}
/* the interpreter */

