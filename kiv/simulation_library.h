/* The simulation-interface library: the only road from the simulator to the simulated program.
 *
 * One module record of the module table is the current module; every accessor reads it through
 * integer indexes into its tables. Counted lists hold their length in element 0. Signal index -1
 * stands for the tick. Texts returned from the two static buffers (one for relations, comments,
 * versions and quoted values, one for instance paths) stay valid until the next call that writes
 * the same buffer.
 *
 * Plain C with C linkage: generated simulation code calls back into this library during a
 * reaction. A reaction that reads a variable never written goes on to its end without the actions
 * that read it (their tests are false), so that its state is whole for the next reaction; its
 * error is the first of the reaction, and __ModuleRun returns -1.
 */
#ifndef ZEMBRIL_KIV_SIMULATION_LIBRARY_H
#define ZEMBRIL_KIV_SIMULATION_LIBRARY_H

#include "kiv/lists.h"
#include "kiv/simulation_interface.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The module table the accessors read; the simulator's start-up points them at __ModuleTable and
 * __NumberOfModules of the generated code, the causality display at records of its own. */
extern struct __ModuleEntry **extModuleTable;
extern int *pNumberOfModules;

/* Copies made when a module is selected. */
extern char *__ModuleName;
extern int __NumberOfInstances, __NumberOfTasks, __NumberOfSignals, __NumberOfInputs, __NumberOfReturns,
    __NumberOfSensors, __NumberOfOutputs, __NumberOfLocals, __NumberOfExceptions, __NumberOfImplications,
    __NumberOfExclusions, __NumberOfVariables, __NumberOfExecs, __NumberOfHalts, __NumberOfNets,
    __NumberOfStates;
extern unsigned short *__haltList, *__awaitedList, *__emittedList;

/* Flags: no initialisation check of variables; values shown for the Agel front end; old command
 * syntax of the command language (command words without "!"). */
extern int __NoVarCheckFlag;
extern int __AgelMode;
extern int __OldFlag;

/* Size of each of the two text buffers. */
#define KIV_TEXT_BUFFER_SIZE 1024

/* Module selection and reaction. */
int __UseModule(const char *name);
int __UseModuleIndex(int k);
void __UseFirstModule(void);
char *__ModuleNameOfIndex(int k);
char *__CheckVersion(void);
int __ModuleRun(void);
void __ModuleReset(void);
int __ModuleRunTimeErrorCode(void);
int __ModuleErrorInfo(void);
int __ModuleState(void);
unsigned short *__ModuleHaltList(void);
unsigned short *__ModuleAwaitedList(void);
unsigned short *__ModuleEmittedList(void);
unsigned short *__ModuleStartedList(void);
unsigned short *__ModuleKilledList(void);
unsigned short *__ModuleSuspendedList(void);
unsigned short *__ModuleActiveList(void);
int __IsEmittedSignal(int s);
int __IsStartedExec(int e);
int __IsKilledExec(int e);
int __IsSuspendedExec(int e);
int __IsActiveExec(int e);

/* Called by generated code around a reaction (declared in simulation_interface.h as well). */
void __ResetVariables(void);
void __ResetVariableStatus(void);
void __ResetExecs(void);

/* Instances and source points. */
int __RootInstanceIndex(void);
struct __SourcePoint *__PInstanceSourcePoint(int i);
struct __SourcePoint *__PInstanceEndPoint(int i);
struct __SourcePoint *__PInstanceInstancePoint(int i);
char *__InstanceFileName(int i);
char *__InstanceDirectoryName(int i);
char *__InstanceModuleName(int i);
int __InstanceFatherInstanceIndex(int i);
char *__InstancePath(int i);
int __SourcePointLine(struct __SourcePoint *p);
int __SourcePointColumn(struct __SourcePoint *p);
int __SourcePointInstanceIndex(struct __SourcePoint *p);
char *__SourcePointFileName(struct __SourcePoint *p);
char *__SourcePointDirectoryName(struct __SourcePoint *p);
char *__SourcePointModuleName(struct __SourcePoint *p);
int __SourcePointFatherInstanceIndex(struct __SourcePoint *p);

/* Inputs (sensors included). */
int __IndexOfInputEntryOfName(const char *name);
int __InputIndexOfSignalIndex(int s);
int __SignalIndexOfInputIndex(int i);
char *__InputName(int i);
char *__InputTypeName(int i);
int __IsPureInput(int i);
int __IsMultipleInput(int i);
int __IsSensorInput(int i);
int __IsPresentInput(int i);
int __InputTypeMatch(int i, int type_code);
int __CheckInputString(int i, char *text);
void __MarkInputAsPresent(int i);
void __PerformPureInput(int i);
void __PerformValuedInput(int i, char *text);
void __ResetInput(void);
struct __SourcePoint *__PInputSourcePoint(int i);

/* Return signals of tasks. */
int __ReturnIndexOfSignalIndex(int s);
int __SignalIndexOfReturnIndex(int r);
int __IndexOfReturnEntryOfName(const char *name);
char *__ReturnName(int r);
char *__ReturnTypeName(int r);
int __IsPureReturn(int r);
int __IsPresentReturn(int r);
void __MarkReturnAsPresent(int r);
int __CheckReturnString(int r, char *text);
void __PerformPureReturn(int r);
void __PerformValuedReturn(int r, char *text);
void __ResetReturn(void);
struct __SourcePoint *__PReturnSourcePoint(int r);

/* Signals. */
char *__SignalName(int s);
int __SignalVariableIndex(int s);
char *__SignalModuleName(int s);
int __IsPureSignal(int s);
int __IsReturnSignal(int s);
int __IsInputSignal(int s);
int __IsOutputSignal(int s);
int __IsLocalSignal(int s);
int __IsExceptionSignal(int s);
int __IsSensorSignal(int s);
struct __SourcePoint *__PSignalSourcePoint(int s);
int __NumberOfSignalEmissionSourcePoints(int s);
struct __SourcePoint *__SourcePointArrayOfSignalEmission(int s);
int __NumberOfSignalTestSourcePoints(int s);
struct __SourcePoint *__SourcePointArrayOfSignalTest(int s);
int __NumberOfSignalAccessSourcePoints(int s);
struct __SourcePoint *__SourcePointArrayOfSignalAccess(int s);

/* Input relations. */
char *__ImplicationText(int k);
int __CheckImplication(int k);
struct __SourcePoint *__PImplicationSourcePoint(int k);
char *__ExclusionText(int k);
int __CheckExclusion(int k);
struct __SourcePoint *__PExclusionSourcePoint(int k);

/* Variables. */
char *__VariableFullName(int v);
char *__VariableShortName(int v);
char *__VariableTypeName(int v);
/* The variable is of the predefined type string, whose value text comes quoted. */
int __IsStringVariable(int v);
char *__VariableSourceName(int v);
char *__VariableValueString(int v);
char *__VariableCommentString(int v);
int __IsSourceVariable(int v);
int __IsSignalVariable(int v);
int __IsCounterVariable(int v);
int __VariableToPrint(int v);
int __IsWrittenVariable(int v);
int __IsReadVariable(int v);
int __IsWrittenSourceVariable(int v);
int __IsWrittenSignalVariable(int v);
int __IsReadSourceVariable(int v);
int __IsReadSignalVariable(int v);
int __VariableWrittenp(int v);
struct __SourcePoint *__PVariableSourcePoint(int v);

/* Execs and tasks. */
int __ExecIndexOfReturnIndex(int r);
int __ReturnIndexOfExecIndex(int e);
char *__TaskNameOfExecIndex(int e);
int __TaskNbArgRefOfExecIndex(int e);
int __TaskNbArgValOfExecIndex(int e);
int *__VarIndexesArrayOfExecIndex(int e);
int *__VarIndexesOfExecIndex(int e);
char **__ArgValuesOfExecIndex(int e);
struct __SourcePoint *__PExecSourcePoint(int e);
struct __SourcePoint *__PTaskSourcePoint(int e);
int __CheckTaskReferenceArgSize(int r, int n);
int __CheckTaskReferenceArg(int r, int k, char *text);
void __SetTaskReferenceArg(int r, int k, char *text);
int __CheckAndSetTaskReferenceArg(int r, int k, char *text);
void __FreeExpressionsOfExec(int r);

/* Halts and nets. */
struct __SourcePoint *__PHaltSourcePoint(int h);
int __IsKnownNet(int n);
int __ValueOfNet(int n);
int __NumberOfSourcePointsOfNet(int n);
struct __SourcePoint *__SourcePointArrayOfNet(int n);

/* Lists of texts, as the command-language parser builds them; the texts are not copied. */
typedef struct __ListCell __StringCell;
typedef struct __List __StringList;
void __StringCellInit(__StringCell *cell, char *text);
void __StringListInit(__StringList *list, char *text);
__StringList *__StringListAppend(__StringList *list, char *text);
int __StringListLength(__StringList *list);

/* Ends the process after a failed allocation: "Memory" and the system's error text, status 1. */
void __MemoryError(void);

#ifdef __cplusplus
}
#endif

#endif
