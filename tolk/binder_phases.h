// The binding phases of one instance, shared by the root binders and the instance binders.
#pragma once

#include "tolk/binder.h"
#include "tolk/final_tables.h"
#include "tolk/source_locator.h"

namespace tolk {

Index Numbered(int n);

// Traces 4 to 7 of the binder, when the class's bit is on.
void AddTrace(int kind, const char *name, Index index);
void CaptureTrace(int kind, const char *name, Index index);
void RenameTrace(int kind, const char *name, Index index);
void ConnectTrace(int kind, const char *name, Index index);

// The list of types through the instance's type map.
IndexDArray TransposeTypeList(const IndexDArray *types, ExpansionEntry *I);
int CompareTypeList(const IndexDArray &a, const IndexDArray &b);

// Signal maps, kinds and the variable map of the instance, all unbound.
void AllocateSignalData(ExpansionEntry *I);
// A new final signal for local signal number local of the instance.
FinalSignal *NewFinalSignal(SignalEntry &s, int local, ExpansionEntry *I, int kind, char *name);
FinalProcedure *NewFinalProcedure(TokenTable<FinalProcedure> &table, ProcedureEntry &e, ExpansionEntry *I);

// Where the Run that made the instance sits, in the father's module.
SourceLocator RunLocator(ExpansionEntry *I);
// 1 when a is an ancestor of b (b itself excluded).
int IsAParent(ExpansionEntry *a, ExpansionEntry *b);

void TreatTheType(ExpansionEntry *I);
void TreatTheFunct(ExpansionEntry *I);
void TreatTheProc(ExpansionEntry *I);
void TreatTheConst(ExpansionEntry *I);
void UpdateTypes(ExpansionEntry *I);
void TreatTheTask(ExpansionEntry *I);
void TreatTheSignal(ExpansionEntry *I);
void TreatTheVariable(ExpansionEntry *I);
void TreatTheExec(ExpansionEntry *I);
void TreatTheAction(ExpansionEntry *I);
void TreatTheHalt(ExpansionEntry *I);
void TreatTheStat(ExpandedModule *root, ExpansionEntry *I);
// Error 13 for every renaming of the instance's Run that no binder used.
void CheckRunRenamings(ExpansionEntry *I);

}  // namespace tolk
