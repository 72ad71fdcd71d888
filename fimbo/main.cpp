// fimbo: the blif reader. Reads the netlist that an outside optimiser made from blesk's netlist,
// with the control table blesk wrote beside it, and writes the module again as sorted equations.
//
//   fimbo [-ctbl file.ctbl] [-noregwire] [-W|-w] [-s] [-v] [-stat] [-D dir] [-B base] netlist
//
// The control table is file.ctbl, else the netlist's name with its suffix replaced by ".ctbl".
// The output is dir/base.ssc, by default ./fimbo_out.ssc; a failing run leaves none.
#include "fimbo/program.h"
#include "tessil/program.h"

int main(int argc, char **argv) { tessil::ExitProgram(fimbo::FimboMain(argc, argv)); }
