// The functions of fixed names that a program embedding the object-code reader supplies: the
// back-end hooks, which HookBackEnd (common/back_end.h) hands the reader, and the report hooks,
// which every program supplies.
#pragma once

#include <ostream>

// Back end. The module is read through TheModulePointer and the accessors of the model.
int CheckVersion(char *header);
void BadVersion_Fatal();
void PrintHeader(std::ostream &);
void PrintCascadeHeader(std::ostream &);
void PrintTabulatedObjects(std::ostream &);
void PrintEngine(std::ostream &);
void PrintCascCode(std::ostream &);
void PrintFooter(std::ostream &);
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
