// The echo printer: a module printed back in ic syntax (option -parseonly).
#pragma once

#include <ostream>

#include "tessil/index.h"

namespace tolk {

class Module;

std::ostream &operator<<(std::ostream &out, Module &module);

// The program's printer of indexes, installed at start-up.
void IndexPrinterFunction(std::ostream &out, const Index &index);

}  // namespace tolk
