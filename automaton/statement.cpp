/*
 * Prints statement objects as text and frees the index lists they own. The kinds built on
 * ArgumentStatement share one layout, PrintAs, and differ only in their keyword; the others write
 * their own fields. The printers dereference their indexes and lists unchecked, so those must not
 * be null, and they write no newline, which leaves line ends to the caller.
 */
#include "automaton/statement.h"

namespace trov {

static void DeleteIndexes(IndexList *list) {
    if (!list) return;
    IndexListIterator next(list);
    while (Index *i = next()) delete i;
    // The iterator walks the list while its indexes are deleted, so the list itself goes last. The
    // list must therefore be the sole owner of its indexes, with none appearing twice.
    delete list;
}

SequentialStatement::~SequentialStatement() { DeleteIndexes(_continuations); }

Parallel::~Parallel() { DeleteIndexes(branches); }

void Watchdog::Print(std::ostream &out) const {
    out << "Watchdog: {" << *argument << "} " << "<" << *_father << ">";
}

void Parallel::Print(std::ostream &out) const {
    out << "Parallel: {" << number << "} " << "(";
    branches->Print(out, 1);
    out << ") " << "<" << *_father << ">";
}

void PauseStatement::Print(std::ostream &out) const {
    out << "Pause: <" << *_father << "> " << number;
}

void Return::Print(std::ostream &out) const { out << "Return: " << number; }

void ArgumentStatement::PrintAs(std::ostream &out, const char *keyword) const {
    out << keyword << " [" << *argument << "] (";
    _continuations->Print(out, 1);
    out << ")";
}

void Emit::Print(std::ostream &out) const { PrintAs(out, "Emit:"); }
void Present::Print(std::ostream &out) const { PrintAs(out, "Present:"); }
void TestStmt::Print(std::ostream &out) const { PrintAs(out, "Test:"); }
void AccessStmt::Print(std::ostream &out) const { PrintAs(out, "Access:"); }
void UpdateStmt::Print(std::ostream &out) const { PrintAs(out, "Update:"); }
void ActionStmt::Print(std::ostream &out) const { PrintAs(out, "Action:"); }
void Reset::Print(std::ostream &out) const { PrintAs(out, "Reset:"); }

void Fork::Print(std::ostream &out) const {
    out << "Fork: {" << *_parallelIdx << "} (";
    _continuations->Print(out, 1);
    out << ")";
}

void Exit::Print(std::ostream &out) const { out << "Exit: {" << *argument << "} " << number; }

void GotoStmt::Print(std::ostream &out) const {
    out << "Goto: (" << *First() << ")";
}

void GoloopStmt::Print(std::ostream &out) const {
    out << "Goloop: (" << *First() << ")";
}

}  // namespace trov
