// Error reporting shared by the line-oriented readers (brame, sorvex, vetch, blesk, fimbo).
// Each program owns its message packages and registers them once, before it reads anything:
//
//   CommonMessages m;
//   m.syntaxError = &syntaxError; m.systemError = &systemError; m.finalMessage = &finalMessage;
//   m.cannotOpenInputFile = 2;
//   SetCommonMessages(m);
#pragma once

#include "tessil/message.h"

struct CommonMessages {
    MessagePackage *syntaxError = nullptr;   // message 1: syntax error: "#1", last token "#2"
    MessagePackage *systemError = nullptr;   // the numbers below
    MessagePackage *finalMessage = nullptr;  // "#1 error@1 during compilation"
    int outOfMemory = 1;
    int cannotOpenInputFile = 2;
    int cannotOpenOutputFile = 4;
    int unknownOption = 5;
};

void SetCommonMessages(const CommonMessages &messages);
const CommonMessages &TheCommonMessages();

// Where the reader is: the input's name ("stdin" for standard input) and line.
extern const char *CodeFileName;
extern int LineNumber;
// Syntax errors and errors counted so far.
extern int NumberOfErrors;

// Counts one error and prints syntax error 1 with the locator file and line.
void SyntaxError_Syntax(const char *file, int line, const char *text, const char *token);
// System error "unknown option: #1"; its package's hook ends the run.
void UnkownOption_Syst(const char *word);
// System error "cannot open input file: #1".
void CannotOpenInputFile_Syst(const char *name);
// System error "cannot open output file: standard output": a write on standard output failed.
void CannotWriteOutput_Syst();
// System error "out of memory"; installed as the new-handler.
void outOfStore_Syst();
// Prints the final message when errors were counted, then runs exit_hook.
void error_hook();

// Statistics hooks: nothing to measure.
void SetInitialTime();
void SetIntermediateTime();
void PrintStatistics();
