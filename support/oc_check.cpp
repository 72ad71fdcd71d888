// The automaton code of an oc module, after the declarations: its states and sub-dags are the
// object-code reader's alone (the C producer and the debug printer read them through it), so the
// check holds them to the shared token rules and their pragmas to the tables.
#include "support/format_checks.h"
#include "support/object_code_check.h"

namespace formatcheck {

void CheckOc(Scanner &scanner) { CheckModules(scanner, ObjectCodeRules::Shared(), SkipToEndmodule); }

}  // namespace formatcheck
