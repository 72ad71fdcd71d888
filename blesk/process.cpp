// The translation of the module read. The netlist writer is not part of blesk yet: once the module
// has been read and checked, the run stops here, and the files it opened are removed.
#include "blesk/messages.h"
#include "blesk/reader.h"
#include "tessil/hooks.h"

namespace blesk {

void Process() {
    // Every equation belongs to an instance: without an instance table there is none to write.
    if (!TheModulePointer->instances) EmptyInstanceTable_Fatal();
    InternalError("blesk", 0, "no blif netlist writer yet: the module was read, nothing is written");
}

}  // namespace blesk
