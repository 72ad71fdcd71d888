// The state of the check of one module, shared by every checking unit.
//
// Checking reports and goes on: an error is printed at once and clears type_check_ok; a check
// that cannot type its construct returns &type_check_failure, and a caller that receives a type
// that is not good gives up on its construct without a message of its own.
#pragma once

#include "front/lists.h"
#include "front/type_symbol.h"

namespace front {
class SourcePragma;
}

// 1 while no check of the current module has failed.
extern int type_check_ok;

// Clears type_check_ok and returns the failure marker.
VirtualTypeSymbol *TypeCheckFailed();

// Drops the placeholders of operator names used as actuals: they belong to the module checked.
void ForgetOperatorPlaceholders();

// Drops what the checks of shared variables recorded about the module's variables: code
// generation needs none of it, and the room goes to the code.
void ForgetVariableOccurrences();
// The same for the variables numbered from first up to end: those of a scope whose body is checked.
void ForgetVariableOccurrences(unsigned first, unsigned end);

class Instruction;
// Schedules the check of a statement and of all it encloses as a walk step: it runs after the
// steps scheduled before it (front/statement_walk.h).
void CheckLater(Instruction *statement);

// The type symbols the environment gives for the names, in order; none for an absent or empty
// list. The caller has checked that every name is a declared type.
UserTypeSymbolList *GetUserTypeSymbolList(IdentifierList *names);

// Looks every name up among the types (reporting each undeclared one); 1 when all are declared.
int TypesAreDeclared(IdentifierList *names);

// The source pragma of a position; none for an absent position.
front::SourcePragma *NewSourcePragma(TextPointer *position);
