// Source positions of messages: built from an entry's pragmas and the module's instance table.
#pragma once

#include <string>

#include "tessil/message.h"
#include "tessil/pragma_list.h"

namespace tolk {

class Module;

struct SourceLocator {
    // The first "lc:" pragma of the list, its instance naming the file; none (line and column -1)
    // when the list has no such pragma.
    SourceLocator(Module *module, const PragmaList &pragmas);
    SourceLocator() = default;

    bool has_file = false;
    std::string file;
    int line = -1;
    int column = -1;
};

// Adds the locator to the package's next message.
MessagePackage &Locate(MessagePackage &package, const SourceLocator &where);

}  // namespace tolk
