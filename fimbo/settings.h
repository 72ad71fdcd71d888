// The settings of one fimbo run: set while the command line is analysed or at start-up, read by
// the readers and the writer. The lexer's switches (SilentFlag, Echoing), the current file and
// line (CodeFileName, LineNumber) are those of the shared line-reader library.
#pragma once

#include <fstream>

namespace fimbo {

class Module;

extern int Verbose;                // -v: the verbose messages are printed
extern int Statistics;             // -stat: recorded, read by nothing
extern int DevNull;                // -s: the output is /dev/null and no file is registered for removal
extern int MinorWarningFlag;       // -W: the two signature warnings are printed
extern int InterRegWireFlag;       // 1, -noregwire sets 0: wires are added between registers
extern int AuxiliaryCodeFileFlag;  // the control-table name came from -ctbl
extern const char *DirName;        // -D, "."
extern const char *BaseName;       // -B, "fimbo_out" by default
extern const char *const SuffixName;  // "ssc"
extern const char *AuxiliaryCodeFileName;  // the control table read before the netlist

// The ssc output, opened at start-up.
extern std::ofstream mainOutputStream;
// The module being rebuilt, made by the control-table reader.
extern Module *TheModulePointer;

// Back to the settings of a fresh run (unit tests run several in one process).
void ResetSettings();

}  // namespace fimbo
