// fimbo's command line: the options common to the chain, its own options, and the names of the
// two input files.
#pragma once

#include "fimbo/settings.h"

namespace fimbo {

// The options common to the chain; each one consumed is nulled. May end the run (-version,
// -info, -messages, a usage error).
void CommonOptionAnalysis(int argc, char **argv, Settings &settings);
// -ctbl file and -noregwire; each one consumed is nulled.
void AnalyseFimboOptions(int argc, char **argv, Settings &settings);
// The netlist: the first argument left that is no option. An option left before it is
// "unknown option", none at all "missing input file"; what follows it is not looked at.
const char *FindNetlist(int argc, char **argv);
// The control table beside a netlist: the suffix of the name's last component replaced by
// ".ctbl", or ".ctbl" appended when that component has none. A new heap text.
char *ControlTableName(const char *netlist);

}  // namespace fimbo
