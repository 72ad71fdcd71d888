/*
 * Prints instructions and signal access lists with the statement, signal and action numbers they
 * hold, unmapped; the short print methods stand in the header. Test and Present share
 * PrintBranches, and Parallel's PrintAs also serves EndScope.
 */
#include "tolk/instruction.h"

namespace tolk {

std::ostream &operator<<(std::ostream &stream, SignalAccessList &list) {
    PlainOut out(stream);
    slist_iterator next(&list);
    const char *separator = "";
    while (SignalAccess *a = static_cast<SignalAccess *>(next())) {
        out << separator << a->signal << " " << a->pragmas;
        separator = ", ";
    }
    return stream;
}

void Pause::print(std::ostream &stream) {
    PlainOut out(stream);
    out << "Pause: ";
    // An empty list that is not null still gets its brackets.
    if (execs != nullptr)
        out << "[" << *execs << "]";
    out << "(" << next << ") <" << target << "> " << halt << " ";
}

void BranchInstruction::PrintBranches(std::ostream &stream) {
    PlainOut out(stream);
    out << "(" << first;
    if (!first_pragmas.Empty())
        out << " " << first_pragmas;
    out << "," << second;
    if (!second_pragmas.Empty())
        out << " " << second_pragmas;
    out << ") ";
}

void Test::print(std::ostream &stream) {
    PlainOut out(stream);
    out << "Test: [" << action << "] ";
    PrintBranches(out.stream);
}

void Present::print(std::ostream &stream) {
    PlainOut out(stream);
    out << "Present: [" << condition << "] ";
    PrintBranches(out.stream);
}

// The word brings its own colon and blank, as "Parallel: " does.
void Parallel::PrintAs(std::ostream &stream, const char *word) {
    PlainOut out(stream);
    out << word << "[" << code << "] (" << *branches << ") <" << target << "> ";
}

void Halt::print(std::ostream &stream) {
    PlainOut out(stream);
    out << "Halt: <" << target << "> " << halt << " ";
    if (execs != nullptr)
        out << " {" << *execs << "}";
}

}  // namespace tolk
