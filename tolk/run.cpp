/*
 * Writes Run statements back as text. Run::print gives the part common to all runs, names,
 * renamings and first signal, and leaves the entries of each renaming list to the two list
 * printers; RunStat::print calls it and adds its two numbers.
 */
#include "tolk/run.h"

#include "tolk/reader_state.h"

namespace tolk {

int Run::printing_nets = 0;
RunRenames NoRenames;

std::ostream &operator<<(std::ostream &stream, RenameList *list) {
    PlainOut out(stream);
    slist_iterator next(list);
    const char *separator = "";
    while (RenameEntry *e = static_cast<RenameEntry *>(next())) {
        // A null new_name marks an entry renamed to an index, so new_item is printed instead.
        out << separator << e->old_name << " = ";
        if (e->new_name != nullptr)
            out << e->new_name;
        else
            out << e->new_item;
        separator = ", ";
    }
    return stream;
}

std::ostream &operator<<(std::ostream &stream, ConstantRenameList *list) {
    PlainOut out(stream);
    slist_iterator next(list);
    const char *separator = "";
    while (ConstantRenameEntry *e = static_cast<ConstantRenameEntry *>(next())) {
        out << separator << e->old_name << " = " << *e->value;
        separator = ", ";
    }
    return stream;
}

void Run::print(std::ostream &stream) {
    PlainOut out(stream);
    out << "Run: ";
    // Compares pointers, not text, so a local name is left out only when both fields hold the same
    // string object.
    if (local_name != module_name)
        out << local_name << " / ";
    out << module_name << (printing_nets ? "\n  [ " : " [ ");
    // A null list leaves out its whole group; local name A, module B, one signal renaming and
    // first 5 give "Run: A / B [ signals: S = T ; 5]".
    if (renames->constant_renames)
        out << "constants: " << renames->constant_renames << " ; ";
    if (renames->type_renames)
        out << "types: " << renames->type_renames << " ; ";
    if (renames->function_renames)
        out << "functions: " << renames->function_renames << " ; ";
    if (renames->procedure_renames)
        out << "procedures: " << renames->procedure_renames << " ; ";
    if (renames->task_renames)
        out << "tasks: " << renames->task_renames << " ; ";
    if (renames->signal_renames)
        out << "signals: " << renames->signal_renames << " ; ";
    if (first < 0)
        out << "first:] ";
    else
        out << first << "]";
}

void RunStat::print(std::ostream &stream) {
    PlainOut out(stream);
    Run::print(out.stream);
    // With successor 4 and target 7, IC8Mode gives "(4) <7>" and the other form "<7> (4)".
    if (IC8Mode)
        out << " (" << successor << ") <" << target << "> ";
    else
        out << " <" << target << "> (" << successor << ") ";
}

}  // namespace tolk
