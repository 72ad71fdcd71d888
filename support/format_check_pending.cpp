// The formats whose check is being written: until then their readers' own rules hold alone.
#include "support/format_checks.h"

namespace formatcheck {

void CheckIc(Scanner &) {}

void CheckLc(Scanner &) {}


}  // namespace formatcheck
