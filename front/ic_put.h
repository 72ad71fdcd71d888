// The plain writes of the ic text (see tessil/plain_write.h), under the names the writer uses.
#pragma once

#include "tessil/plain_write.h"

namespace front {

using tessil::Put;
using tessil::PutChar;
using tessil::PutNumber;
using tessil::PutText;

}  // namespace front
