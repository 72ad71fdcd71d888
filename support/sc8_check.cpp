#include "support/format_checks.h"
namespace formatcheck {
void CheckSc8(Scanner &) {}
}  // namespace formatcheck
