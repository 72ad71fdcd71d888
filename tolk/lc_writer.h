// The lc writer: one bound module, every number of every instance written in the bound numbering.
#pragma once

#include <ostream>

#include "tolk/instantiation_graph.h"

namespace tolk {

// Header, instances, the final tables, the root's implications and exclusions, halts and
// statements, "endmodule:". Sets the instance offsets of the root's expansion entries.
void PrintBoundModule(std::ostream &out, ExpandedModule *root);

}  // namespace tolk
