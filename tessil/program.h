// The frame every program of the chain shares: its identity, the standard requests and the exit.
//
//   int main(int argc, char **argv) {
//       tessil::StartProgram({"sorvex", "sc6 --> ssc5",
//                             {&syntaxError, &systemError, &finalMessage},   // what -messages lists
//                             CannotWriteOutput});         // reports a failed write on standard output
//       for (each option word)
//           if (tessil::StandardRequest(word)) ...;     // never returns for -version, -info, -messages
//       ... read, check, write ...
//       tessil::ExitProgram(errors ? 1 : 0);
//   }
//
// StandardRequest answers "-version" and "-info" on standard error and "-messages" on standard
// output, then ends the run through ExitProgram(0). ExitProgram flushes standard output and reports
// a failed write through the program's hook (a cut output never passes for success: status 1 when
// the hook returns), flushes standard error and exits with the status.
//
// The programs' own hooks (InternalError, yyerror, exit_hook, see tessil/hooks.h) live in each
// program's hooks.cpp, outside its *_core library, so unit tests link tessil_test_hooks instead.
// zembril_program() links the sanitizer defaults of every program (tessil/sanitizer_defaults.cpp).
#pragma once

#include <vector>

#include "tessil/message.h"

namespace tessil {

struct Program {
    const char *name;     // the processor name -version prints; null: named later by
                          // Information::SetProcessorInformation (CommonMain of the line readers)
    const char *formats;  // "ic8 --> ic8"; null when the program gives none
    std::vector<MessagePackage *> catalogues;  // listed by -messages, in this order
    void (*outputFailed)();                    // reports a failed write on standard output
};

// Records the program's identity and frame; call first.
void StartProgram(const Program &program);
// Answers -version, -info and -messages (the whole word, dash included) and ends the run; false for
// any other word.
bool StandardRequest(const char *word);
// Writes every catalogue of the program on standard output.
void PrintCatalogues();
// Flushes standard output; true when a write on it failed (the stream is left cleared).
bool StandardOutputFailed();
// Ends the run: a failed write on standard output is reported (status 1), else status.
[[noreturn]] void ExitProgram(int status);

}  // namespace tessil
