// The hooks of the support library, as fimbo answers them.
#include "tessil/hooks.h"

#include <cstdlib>
#include <iostream>

#include "fimbo/control_table.h"
#include "fimbo/messages.h"
#include "fimbo/output_files.h"
#include "tessil/information.h"

// Every error ends the run; the output file goes with it.
void exit_hook() {
    std::cout.flush();
    std::cerr.flush();
    fimbo::CleanupFiles();
    std::exit(1);
}

// Only the control table is read through the shared line reader, whose lexical errors and
// pragma texts report here; the netlist's lexer reports its own.
void yyerror(const char *) { fimbo::ctbl::Reader::SyntaxError(); }

void InternalError(const char *file, int line, const char *text) {
    std::cout.flush();
    fimbo::internalError.FileLine(file, line).Arg(Information::VersionName()).Arg(text).Print(1);
    exit_hook();
}
