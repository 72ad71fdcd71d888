// The plain writes of the ic text (tessil/plain_write.h), under the front end's names.
#pragma once

#include "tessil/plain_write.h"

namespace front {

using tessil::Put;
using tessil::PutChar;
using tessil::PutMade;
using tessil::PutNumber;
using tessil::PutText;
using tessil::WriteDigits;

}  // namespace front
