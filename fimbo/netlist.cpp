#include "fimbo/netlist.h"

#include "tessil/hooks.h"

namespace fimbo {

const char NotBuiltYet[] = "the netlist reader is not built yet";

void InitializeBlifLexicalAnalyzer() {}

void ReadNetlist() { InternalError("netlist", __LINE__, NotBuiltYet); }

}  // namespace fimbo
