// Freeing what the reader builds: the parts of a module's entries, and the values the grammar
// drops when a line is refused or skipped by the error recovery. Each function takes null.
#pragma once

#include "tessil/pragma_list.h"
#include "tolk/tables.h"

namespace tolk {

// The pragmas of the list (a list does not own them); the list itself is left to its owner.
void ReleasePragmas(const PragmaList &list);
void ReleasePragmaList(PragmaList *list);
// Calls nest as deep as the input: these walk with a stack of their own.
void ReleaseExpression(Expression *e);
void ReleaseExpressionList(ExpressionList *list);
void ReleaseAction(Action *a);
void ReleaseInstruction(Instruction *i);
void ReleaseAccess(SignalAccess *a);
void ReleaseAccesses(SignalAccessList *list);
void ReleaseRename(RenameEntry *e);
void ReleaseRenames(RenameList *list);
void ReleaseConstantRename(ConstantRenameEntry *e);
void ReleaseConstantRenames(ConstantRenameList *list);
void ReleaseNet(StandardNet *net);
void ReleaseConnexions(ConnexionList *list);
// A run's own lists and the run; its pragmas are left to the caller.
void ReleaseRun(Run *run);

// Frees the shared locators of the modules released so far, and those of lines dropped while no
// module was read: called as the next module starts, when no line before it is left.
void ReleaseDroppedLocators();

// What an entry holds, before a second line of the same number replaces it.
void ReleaseEntry(InstanceEntry &e);
void ReleaseEntry(TypeEntry &e);
void ReleaseEntry(ConstantEntry &e);
void ReleaseEntry(FunctionEntry &e);
void ReleaseEntry(ProcedureEntry &e);
void ReleaseEntry(ExecEntry &e);
void ReleaseEntry(VariableEntry &e);
void ReleaseEntry(SignalEntry &e);
void ReleaseEntry(ImplicationEntry &e);
void ReleaseEntry(ExclusionEntry &e);
void ReleaseEntry(HaltEntry &e);
void ReleaseEntry(ActionEntry &e);
void ReleaseEntry(StatementEntry &e);

}  // namespace tolk
