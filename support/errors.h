// Error reporting shared by the line-oriented readers (brame, sorvex, vetch, blesk, fimbo).
// Each program owns its message packages (under its own processor number) and registers them
// once, before it reads anything:
//
//   Message syntaxError(SORVEX, SyntaxErrorLevel, CommonSyntaxTexts, nullptr);
//   Message systemError(SORVEX, SystemErrorLevel, CommonSystemTexts, exit_hook);
//   SimpleMessage finalMessage(SORVEX, FinalMessageLevel, CommonFinalText, nullptr);
//   RegisterCommonMessages(syntaxError, systemError, finalMessage);
//
// A program whose system errors are numbered otherwise fills CommonMessages itself and calls
// SetCommonMessages.
#pragma once

#include "tessil/message.h"
#include "tessil/program_messages.h"  // error_hook: the final message when errors were counted, then exit_hook

// Message numbers of the shared catalogues below, in their order.
enum class CommonSyntaxNo : int {
    SyntaxError = 1,
    Count = 1  // the size of the catalogue
};
enum class CommonSystemNo : int {
    OutOfMemory = 1, CannotOpenInputFile, CannotReopenInput, CannotOpenOutputFile, UnknownOption,
    Count = 5  // the size of the catalogue
};

struct CommonMessages {
    MessagePackage *syntaxError = nullptr;   // CommonSyntaxNo::SyntaxError: syntax error: "#1", last token "#2"
    MessagePackage *systemError = nullptr;   // the numbers below
    MessagePackage *finalMessage = nullptr;  // "#1 error@1 during compilation"
    int outOfMemory = int(CommonSystemNo::OutOfMemory);
    int cannotOpenInputFile = int(CommonSystemNo::CannotOpenInputFile);
    int cannotOpenOutputFile = int(CommonSystemNo::CannotOpenOutputFile);
    int unknownOption = int(CommonSystemNo::UnknownOption);
};

void SetCommonMessages(const CommonMessages &messages);
// Registers the three packages with the default numbers above.
void RegisterCommonMessages(MessagePackage &syntaxError, MessagePackage &systemError,
                            MessagePackage &finalMessage);
const CommonMessages &TheCommonMessages();

// The texts that go with the default numbers: the syntax error and the system errors (numbered
// by the enums above), each list ended by a null; and the final message.
extern const char *const CommonSyntaxTexts[];
extern const char *const CommonSystemTexts[];
extern const char CommonFinalText[];

// The input being read ("stdin" for standard input); its line is the lexer's.
extern const char *CodeFileName;
// Syntax errors and errors counted so far.
extern int NumberOfErrors;

// Counts one error and prints the syntax error with the locator file and line.
void SyntaxError_Syntax(const char *file, int line, const char *text, const char *token);
// System error "unknown option: #1"; its package's hook ends the run.
void UnkownOption_Syst(const char *word);
// System error "cannot open input file: #1".
void CannotOpenInputFile_Syst(const char *name);
// System error "cannot open output file: standard output": a write on standard output failed.
void CannotWriteOutput_Syst();
// System error "out of memory", then status 1; installed as the new-handler.
[[noreturn]] void outOfStore_Syst();

// Statistics hooks: nothing to measure.
void SetInitialTime();
void SetIntermediateTime();
void PrintStatistics();
