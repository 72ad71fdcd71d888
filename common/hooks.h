// The reports of fixed names that a program embedding the object-code reader supplies.
#pragma once

#include <ostream>

// The reader's refusals of what the program cannot handle.
void BadVersion_Fatal();
void CannotHandleSubDags_Fatal();

// Reports.
void SyntaxError_Syntax(const char *file, int line, const char *lastToken);
void ProducingCodeForModule_Verb(const char *module);
void CannotOpenInputFile_Syst(const char *file);
void CannotOpenOutputFile_Syst(const char *file);
void BadOptionB_Syst();
// A word beginning with '-' that no option of the program takes; the run goes on.
void UnknownOption_Warn(const char *word);
void BadOptionD_Syst();
void outOfStore_Syst();
void PrintAllMessages(std::ostream &);
