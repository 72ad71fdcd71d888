#include "front/action.h"
#include "front/index.h"
#include "front/pragma.h"
#include "front/task_symbol.h"
#include "tessil/hooks.h"

using namespace front;

static const char unit[] = "task_action";

void ExecActionSymbol::print(std::ostream &) {
    InternalError(unit, __LINE__, ": ExecActionSymbol::print should not be used");
}

// Yields "start: 0 %lc: 7 3 0%" for exec 0 at 7 3.
void ExecActionSymbol::PrintTaskLine(std::ostream &out, const char *word) {
    out << word << exec->MyIndex() << ' ' << source_pragma;
}

void TaskStartAction::print(std::ostream &out) { PrintTaskLine(out, "start: "); }
void TaskKillAction::print(std::ostream &out) { PrintTaskLine(out, "kill: "); }
void TaskReturnAction::print(std::ostream &out) { PrintTaskLine(out, "return: "); }
void TaskSuspendAction::print(std::ostream &out) { PrintTaskLine(out, "suspend: "); }
void TaskActivateAction::print(std::ostream &out) { PrintTaskLine(out, "activate: "); }
