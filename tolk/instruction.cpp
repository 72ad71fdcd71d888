#include "tolk/instruction.h"

namespace tolk {

std::ostream &operator<<(std::ostream &out, SignalAccessList &list) {
    slist_iterator next(&list);
    const char *separator = "";
    while (SignalAccess *a = static_cast<SignalAccess *>(next())) {
        out << separator << a->signal << " " << a->pragmas;
        separator = ", ";
    }
    return out;
}

void Pause::print(std::ostream &out) {
    out << "Pause: ";
    if (execs != nullptr)
        out << "[" << *execs << "]";
    out << "(" << next << ") <" << target << "> " << halt << " ";
}

void BranchInstruction::PrintBranches(std::ostream &out) {
    out << "(" << first;
    if (!first_pragmas.Empty())
        out << " " << first_pragmas;
    out << "," << second;
    if (!second_pragmas.Empty())
        out << " " << second_pragmas;
    out << ") ";
}

void Test::print(std::ostream &out) {
    out << "Test: [" << action << "] ";
    PrintBranches(out);
}

void Present::print(std::ostream &out) {
    out << "Present: [" << condition << "] ";
    PrintBranches(out);
}

void Parallel::PrintAs(std::ostream &out, const char *word) {
    out << word << "[" << code << "] (" << *branches << ") <" << target << "> ";
}

void Halt::print(std::ostream &out) {
    out << "Halt: <" << target << "> " << halt << " ";
    if (execs != nullptr)
        out << " {" << *execs << "}";
}

}  // namespace tolk
