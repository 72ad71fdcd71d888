// The reports of fixed names that a program embedding the object-code reader supplies; what it
// does with each module is its back end (common/back_end.h).
#pragma once

#include <ostream>

// The reader's refusals of what the program cannot handle.
void BadVersion_Fatal();
void CannotHandleSubDags_Fatal();
// A module body the program has no code producer for (the text names its kind).
void UnsupportedBody_Fatal(const char *kind);

// Reports.
void SyntaxError_Syntax(const char *file, int line, const char *lastToken);
void ProducingCodeForModule_Verb(const char *module);
void CannotOpenInputFile_Syst(const char *file);
void CannotOpenOutputFile_Syst(const char *file);
void BadOptionB_Syst();
void BadOptionD_Syst();
void outOfStore_Syst();
void PrintAllMessages(std::ostream &);
