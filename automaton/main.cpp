// trov: the automaton generator.
//
//   trov [options] [file.sc ...] > file.oc
//
// Reads the sc8 modules of each file named (standard input when none is) and writes each
// main module as an automaton in oc on standard output.
#include "automaton/frame.h"

int main(int argc, char **argv) {
    return trov::RunTrov(argc, const_cast<const char **>(argv));
}
