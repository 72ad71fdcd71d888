// trov: the automaton generator.
//
//   trov [options] [file.sc ...] > file.oc
//
// Reads the sc8 modules of each file named (standard input when none is) and writes each
// main module as an automaton in oc on standard output.
#include "automaton/frame.h"
#include "tessil/program.h"

int main(int argc, char **argv) {
    // trov answers -version and -info with its own banners (automaton/information.h) and has no
    // message catalogue: the shell gives it the exit, which reports a failed write on standard output.
    tessil::StartProgram({"trov", "sc8 main --> oc5", {}, trov::CannotWriteOutput});
    tessil::ExitProgram(trov::RunTrov(argc, const_cast<const char **>(argv)));
}
