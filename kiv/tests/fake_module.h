/* Module records written by hand as generated simulation code writes them, for the tests of the
 * simulation-interface library.
 *
 * M: a pure input I (signal 0), an integer input B (signal 1) whose value is variable 0, and a pure
 * output O (signal 2) emitted when I is present. Each reaction emits in the order O, I, B and
 * reaches one halt.
 * T: inputs GO, STOP and HOLD (signals 0 to 2), a return DONE (signal 3, integer) of the one exec
 * of the task compute (one integer reference argument, one value argument), a sensor LEVEL
 * (signal 4, double); the implication GO => HOLD and the exclusion GO # STOP # HOLD; instances T,
 * its sub-instance Sub and Sub's sub-instance Leaf; two halts and two nets.
 */
#ifndef ZEMBRIL_KIV_TESTS_FAKE_MODULE_H
#define ZEMBRIL_KIV_TESTS_FAKE_MODULE_H

#include "kiv/simulation_interface.h"

#ifdef __cplusplus
extern "C" {
#endif

extern struct __ModuleEntry FakeM, FakeT, FakeMAgain;
extern int FakeModuleCount;
extern struct __ModuleEntry *FakeModuleTable[];

/* Puts every record, table and variable back as the program starts with them. */
void FakeModulesRestore(void);

/* M's input functions, as generated code names them. */
void M_I_I(void);
void M_I_B(int value);
void M_IS_B(char *text);
/* A reaction of M that reads B's value before it emits O. */
int M_reading_B(void);
/* The number of reactions of M run so far and M's value of B. */
extern int FakeMReactions;
extern int FakeMValueOfB;

/* T's reference argument of compute (variable 0) and the value argument's text. */
extern int FakeTArgument;

#ifdef __cplusplus
}
#endif

#endif
