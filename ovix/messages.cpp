/*
 * Holds the wording of the verifier's messages and the global handlers that print it. Callers pick
 * a text by its number, fill the #1 and #2 places with Arg and call Print. The error and usage
 * handlers are built with ExitHook, which is how a report ends the run; the verbose and warning
 * handlers have no hook, so their callers carry on. The ovix and chk handlers share the same
 * tables and differ in the package they report under.
 */
#include "ovix/messages.h"

#include <cstdlib>
#include <iostream>

#include "support/output_files.h"

namespace ovix {

namespace {

// The order follows ErrorNo, which counts from 1: error n is entry n - 1, so KitFailure, 16, is at
// index 15. A new text needs the same place here and in the enum, before the closing nullptr.
const char *const errorTexts[] = {
    "Fatal tool error",
    "Out of memory",
    "Stop! VuZuZ failure",
    "File is missing. Sorry, can not continue",
    "Can not read blif file #1",
    "Can not open file #1 for writing",
    "Bad name list format: `}' missing",
    "VuZuZ can not create vertex to bdd hash table",
    "Basename is missing after option `-B'",
    "No output signal to check",
    "#1 is a bad blif file",
    "Can not fork. Sorry, can not continue",
    "Pipe creation failed. Sorry, can not continue",
    "Both see and hide name list specified. Use one only",
    "An internal error occured. Signal #1 received, execution aborted.\n"
    "Please send a bug report to zembril-bugs@@zembril.org",
    "An internal error occured: #1.\n"
    "Please send a bug report to zembril-bugs@@zembril.org by sending:\n"
    "- the result of the call \"ovix -info\"\n"
    "- a description of the bug.\n"
    "Thank you.",
    "#1 Tcl/Tk interpretor error.\n"
    "Please send a bug report to zembril-bugs@@zembril.org by sending:\n"
    "- the result of the call \"ovix -info\"\n"
    "- the following message:\n"
    "Interpretor says:\n"
    "\"#2\"\n"
    "Thank you.",
    "Bad program name #1: should be one of ovix, ovix.bin, prewl, brefa",
    "#1 is a bad output signal name",
    "Bad input condition. Incompatible with the relations.",
    nullptr};

// Same order as VerboseNo. The # numbers refer to arguments, not to positions in the text:
// LoopNumber shows its third argument before its second.
const char *const verboseTexts[] = {
    "Building the FSM from #2 file #1",
    "Reading blif file",
    "Checking output #1 for emission",
    "Building the FSM",
    "Reachable states: <<#1>> -- BDD nodes: <<#2>>",
    "#2 : #1 BDD nodes",
    "Computing #1",
    "Propertie(s) not satisfied",
    "Propertie(s) satisfied by #1 state(s) -- BDD nodes: <<#2>>",
    "Output #1 #2",
    "==> Scenario saved in file #1 (formatted for kiv)",
    "Loop number: #1 -- Splitting using #3: #2  ",
    "Execution complete",
    "#1",
    "Equivalence classes: <<#1>> -- BDD nodes: <<#2>>",
    "FSM has NO #1 state",
    "FSM has #2 #1 state(s) -- BDD nodes: <<#3>>",
    "...done",
    "Initial Partition: #1 classes",
    "FSM #1 list:",
    nullptr};

const char *const warningTexts[] = {
    "Warning!",
    "Unknown option #1 (ignored)",
    "Warning: the first file name is considered only!",
    "Can not open file #1 for writting (ignored).",
    "\"#1\" is a bad signal name",
    "\"#1\" is not an output signal name",
    "#1 has no termination wire #2: whether the program terminates is not known",
    nullptr};

const char ovixUsage[] =
    "Usage: ovix [options] [wish_options] [file.[blif]] [-rel [file.[blif]]]\n"
    "       [wish_options] are those accepted by wish(1)\n"
    "\n"
    "       [options] can be:\n"
    "       -help: prints this help\n"
    "       -info: prints program information\n";

const char brefaUsage[] =
    "Usage: brefa [options] file[.blif]\n"
    "          -reach: computes reachable states of the FSM\n"
    "          -reduce: reduces the FSM wrt symbolic bisimulation\n"
    "          -[i|o]hide { <list> }: [input|output] signal list to hide\n"
    "          -[i|o]see  { <list> }: [input|output] list to let visible\n"
    "     Miscellaneous options:\n"
    "          -B <name>: basename for file generation (default: input file)\n"
    "          -v: verbose mode (quite is the default)\n"
    "          -help: print this help\n";

const char prewlUsage[] =
    "Usage: prewl [options] file[.blif]\n"
    "          -output { <list> }: output signal list to check for emission\n"
    "          -input { <list> }: input signal list to hide\n"
    "          -rel <file>: relations netlist of allowed inputs\n"
    "     Miscellaneous options:\n"
    "          -v: verbose mode (quite is the default)\n"
    "          -info: print processor informations\n"
    "\n"
    "          -help: print this help\n";

}  // namespace

void ExitHook() {
    // Output files go first, so that a failed run does not leave them behind.
    brame::RemoveOutputFiles();
    std::cout.flush();
    std::cerr.flush();
    // std::exit runs static destructors but does not unwind the stack: locals of the callers are
    // not destroyed and no catch block sees the end of the run.
    std::exit(1);
}

Message ovixErrorHandler(OVIX, ErrorLevel, errorTexts, ExitHook);
Message chkErrorHandler(KABKO, ErrorLevel, errorTexts, ExitHook);
Message ovixVerboseHandler(OVIX, VerboseLevel, verboseTexts, nullptr);
Message chkVerboseHandler(KABKO, VerboseLevel, verboseTexts, nullptr);
Message ovixWarningHandler(OVIX, VerboseLevel, warningTexts, nullptr);
Message chkWarningHandler(KABKO, VerboseLevel, warningTexts, nullptr);
// A usage is a single text, printed as number 1. With ExitHook as its hook, -help ends with status
// 1 just as a wrong command line does.
SimpleMessage ovixHelpSyntaxError(OVIX, VerboseLevel, ovixUsage, ExitHook);
SimpleMessage fsmHelpSyntaxError(FIBLO, VerboseLevel, brefaUsage, ExitHook);
SimpleMessage prewlHelpSyntaxError(KABKO, VerboseLevel, prewlUsage, ExitHook);

void KitFailed() {
    // The argument fills #1 of the text, which then begins "An internal error occured: VuZuZ
    // failure."
    ovixErrorHandler.Arg("VuZuZ failure").Print(KitFailure);
    // KitFailed is declared noreturn; this call keeps that promise without relying on Print to end
    // the run.
    ExitHook();
}

}  // namespace ovix
