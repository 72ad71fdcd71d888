// The concurrent-use rules of variables: a variable written in one branch of a parallel statement
// must be neither read nor written in another branch of it. A breach is an error, or only a minor
// warning when the user allows shared variables (-shared_var).
#pragma once

class VariableSymbol;
class Identifier;

// A read in an expression: reports a write in a concurrent branch, then records the read.
void CheckSharedRead(VariableSymbol *variable, Identifier *name);
// A write (assignment, reference argument): reports a read or write in a concurrent branch, then
// records the write.
void CheckSharedWrite(VariableSymbol *variable, Identifier *name);
