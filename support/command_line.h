// The command-line loop and the list of input files of the line-oriented readers.
//
//   int main(int argc, char **argv) {
//       SetCommonMessages(...);
//       CommonMain(argc, argv, "sorvex", "sc6 --> ssc5");   // options through AnalyzeOption
//       LineLexer lexer(tokens, rules);
//       ParseInputs(lexer, Parse);                          // Parse(lexer) runs the parser
//   }
#pragma once

#include "support/cell_list.h"

class LineLexer;

// Defined by each program: interprets the option word argv[index] and returns the index of the
// next word to look at.
int AnalyzeOption(char **argv, int index);

struct InputFileCell {
    const char *name;  // the command-line word itself, not copied
    InputFileCell *next;
};

class InputFileList : public brame::CellList<const char *, InputFileCell> {
public:
    InputFileCell *First() const { return FirstCell(); }
};

// Each call returns the next cell, null at the end.
class InputFileListIterator {
public:
    explicit InputFileListIterator(const InputFileList &list) : next(list.First()) {}
    InputFileCell *operator()();

private:
    InputFileCell *next;
};

extern InputFileList TheInputFileList;

// From index 1: option words go to AnalyzeOption, the others into TheInputFileList.
void AnalyzeCommandLine(int argc, char **argv);
// Records the program identity, installs the out-of-memory report and reads the command line.
void CommonMain(int argc, char **argv, const char *processorName, const char *format);
// Reopens standard input on the file (system error "cannot open input file" when it fails);
// returns the name.
const char *RedirectInput(const char *name);
// Runs the parser over every input in turn (standard input when none is named), with
// CodeFileName set and the lexer started afresh on it.
void ParseInputs(LineLexer &lexer, int (*parse)(LineLexer &lexer));
// Flushes the outputs and exits with status 0; when standard output could not be written, system
// error "cannot open output file: standard output" instead (its hook ends the run), else status 1.
[[noreturn]] void GoodExit();
