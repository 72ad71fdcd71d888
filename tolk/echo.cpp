/*
 * Writes a whole module as text: a family and version line, the module's flags and name, its
 * tables in a fixed order, then "endmodule:". The module's operator<< drives everything and leaves
 * out a table whose count is zero. PrintTable frames the plain tables with keyword, count and
 * "end:", and a lambda for each table writes one entry. Instances, statements and nets carry extra
 * header lines and so have their own loops. Entries numbered -1 are unfilled slots and are skipped
 * in every table. Two globals matter: IC8Mode changes some keywords, and Run::printing_nets is
 * raised while nets are written.
 */
#include "tolk/echo.h"

#include "tolk/reader_state.h"
#include "tolk/plain_out.h"
#include "tolk/tables.h"

namespace tolk {

namespace {

// Inserting a null character pointer into a stream is not allowed, so the instance line passes its
// directory and file name through here.
const char *Text(const char *t) {
    return t ? t : "";
}

// Keyword and count, the filled entries, "end:".
template <class T, class F> void PrintTable(PlainOut &out, const char *keyword, T &table, F entry) {
    // The count is the table's own field, not a tally of the lines written below.
    out << keyword << table.count << "\n";
    table.ForEach([&](auto &e) {
        if (e.number != -1)
            entry(e);
    });
    out << "end:\n\n";
}

void PrintSignal(PlainOut &out, SignalEntry &s) {
    // Local, exception and trap signals do not get their name at the start of the line; it appears
    // later, after "name: ", and only if the signal is extended.
    const int scoped = SignalEntry::LocalFlag | SignalEntry::ExceptionFlag | SignalEntry::TrapFlag;
    bool extended = s.flags & SignalEntry::ExtendedFlag;
    out << s.number << ":" << " " << s.TypeName() << ": ";
    if (s.name != nullptr && !(s.flags & scoped))
        out << s.name << " ";
    // -1 marks an absent action, here and for the output action; 0 is a valid index and is
    // printed.
    if (s.input_action != -1)
        out << s.input_action << " ";
    if (s.output_action != -1)
        out << s.output_action << " ";
    // The pure flag is tested first, so a pure signal writes no variable even if a single or
    // multiple flag is also set.
    if (s.flags & SignalEntry::PureFlag) {
        out << "pure: ";
    } else if (s.flags & (SignalEntry::SingleFlag | SignalEntry::MultipleFlag)) {
        // Single wins if both flags are set. Only a multiple signal adds its combination, after
        // the variable and, when extended, after the previous variable and its update action.
        bool single = s.flags & SignalEntry::SingleFlag;
        out << (single ? "single: " : "multiple: ") << s.variable << " ";
        if (extended)
            out << s.previous_variable << " " << s.previous_update_action << " ";
        if (!single)
            out << s.combination << " ";
    } else {
        InternalError("output", 328, "SignalEntry::print Channel unknown");
    }
    if (s.boolean != -1) {
        out << "bool: " << s.boolean << " ";
        if (extended)
            out << s.boolean_reset_action << " ";
    }
    if (extended) {
        if ((s.flags & scoped) && s.name != nullptr)
            out << "name: " << s.name << " ";
        // A negative index means there is no previous signal to number; the mode then chooses
        // between "-" and "first:".
        if (s.previous < 0)
            out << (IC8Mode ? "previous: - " : "previous: first: ");
        else
            out << "previous: " << s.previous << " ";
    }
    out << s.pragmas << "\n";
}

void PrintStatements(PlainOut &out, StatementTable &t) {
    out << "statements: " << t.count << "\n"
        << "startpoint: " << t.startpoint << "\n"
        << "goloops: " << t.goloops << "\n"
        << "exitlevels: " << t.exitlevels << "\n";
    t.ForEach([&](StatementEntry &e) {
        if (e.number == -1)
            return;
        out << e.number << ": ";
        if (RunStat *run = e.AsRun())
            run->print(out.stream);
        else if (Instruction *instruction = e.AsInstruction())
            instruction->print(out.stream);
        out << e.pragmas << "\n";
    });
    out << "end:\n\n";
}

// Every net, and each run of nets once at its first net; a run's renamings start on a line of their own.
void PrintNets(PlainOut &out, NetTable &t) {
    out << "nets: " << t.count << "\n" << "registers: " << t.registers << "\n" << "signals: " << t.signals << "\n";
    // This flag is static state shared by all runs, so it is lowered again after the loop. The
    // returns inside the lambda leave only the current entry and cannot skip that reset.
    Run::printing_nets = 1;
    t.ForEach([&](NetEntry &e) {
        if (e.number == -1)
            return;
        if (e.run) {
            // All the entries of a run may point to the same run net, and only the one bearing its
            // first number prints. For a run over nets 5 to 8, entry 5 writes "5-8: " and entries
            // 6, 7 and 8 write nothing.
            if (e.run_net == nullptr || e.run_net->number != e.number)
                return;
            out << e.run_net->number << "-" << e.run_net->last << ": ";
            e.run_net->print(out.stream);
        } else if (e.net != nullptr) {
            out << e.number << ": " << *e.net;
        } else {
            return;
        }
        if (!e.pragmas.Empty())
            out << " " << e.pragmas << "\n";
    });
    Run::printing_nets = 0;
    out << "end:\n\n";
}

}  // namespace

void IndexPrinterFunction(std::ostream &out, const Index &index) {
    // User-defined indexes name the binder's polymorphic operators; until then print the number.
    if (index.IsUserDefined())
        tessil::PutNumber(out, index.Value());
    else
        Index::DefaultPrinter(out, index);
}

std::ostream &operator<<(std::ostream &stream, Module &m) {
    PlainOut out(stream);
    // Any kind other than Ic and Lc is written as "sc". The version follows directly, so version 5
    // of an Ic module opens with "ic5:".
    const char *family = m.kind == ModuleKind::Ic ? "ic" : m.kind == ModuleKind::Lc ? "lc" : "sc";
    out << family << m.version << ":\n";
    if (m.flags & Module::SortedFlag)
        out << "sorted: ";
    if (m.flags & Module::MainFlag)
        out << "main: ";
    out << "module: " << m.name << "\n\n";

    // The table pointers are followed without a check, here and below, so even an empty table must
    // exist as an object.
    if (m.instances->count > 0) {
        InstanceTable &t = *m.instances;
        out << "instances: " << t.count << "\n" << "root: " << t.root << "\n";
        t.ForEach([&](InstanceEntry &e) {
            if (e.number == -1)
                return;
            out << e.number << ": ";
            // The local name is written only when it differs from the module name: B1 made from B
            // gives "B1/B", while B made from B gives just "B".
            if (e.local_name != e.module_name)
                out << e.local_name << "/";
            out << e.module_name << " " << e.father << " " << Text(e.directory) << " " << Text(e.file_name) << " "
                << e.pragmas << "\n";
        });
        out << "end:\n\n";
    }
    if (m.types->count > 0)
        PrintTable(out, "types: ", *m.types, [&](TypeEntry &e) {
            out << e.number << ": " << e.name << " " << e.assignment << " " << e.equality << " " << e.inequality
                << " " << e.conditional << " " << e.pragmas << "\n";
        });
    if (m.constants->count > 0)
        PrintTable(out, "constants: ", *m.constants, [&](ConstantEntry &e) {
            out << e.number << ": " << e.name << " " << e.type;
            // The value is optional and null when absent; the "value: " keyword goes with it, as
            // for variables below.
            if (e.value)
                out << " value: " << *e.value;
            out << " " << e.pragmas << "\n";
        });
    if (m.functions->count > 0)
        PrintTable(out, "functions: ", *m.functions, [&](FunctionEntry &e) {
            out << e.number << ": " << e.name << " (" << *e.arguments << "): " << e.result << " " << e.pragmas << "\n";
        });
    if (m.procedures->count > 0)
        PrintTable(out, "procedures: ", *m.procedures, [&](ProcedureEntry &e) {
            out << e.number << ": " << e.name << " (" << *e.references << ") (" << *e.values << ")"
                << " " << e.pragmas << "\n";
        });
    if (m.signals->count > 0)
        PrintTable(out, "signals: ", *m.signals, [&](SignalEntry &e) { PrintSignal(out, e); });
    if (m.implications->count > 0)
        PrintTable(out, "implications: ", *m.implications, [&](ImplicationEntry &e) {
            out << e.number << ": " << e.premise << " " << e.implied << " " << e.pragmas << "\n";
        });
    if (m.exclusions->count > 0)
        PrintTable(out, "exclusions: ", *m.exclusions, [&](ExclusionEntry &e) {
            out << e.number << ": (" << *e.signals << ")" << " " << e.pragmas << "\n";
        });
    if (m.variables->count > 0)
        PrintTable(out, "variables: ", *m.variables, [&](VariableEntry &e) {
            out << e.number << ": " << e.type;
            if (e.value)
                out << " value: " << *e.value;
            out << " " << e.pragmas << "\n";
        });
    if (m.tasks->count > 0)
        PrintTable(out, "tasks: ", *m.tasks, [&](TaskEntry &e) {
            out << e.number << ": " << e.name << " (" << *e.references << ") (" << *e.values << ") " << e.pragmas
                << "\n";
        });
    if (m.execs->count > 0)
        PrintTable(out, "execs: ", *m.execs, [&](ExecEntry &e) {
            out << e.number << ": " << e.task << " " << e.return_signal << " (" << *e.references << ") ("
                << *e.values << ")" << " " << e.pragmas << "\n";
        });
    if (m.actions->count > 0)
        PrintTable(out, "actions: ", *m.actions, [&](ActionEntry &e) {
            out << e.number << ": ";
            // Unlike a constant's value, the action is not tested for null, so every filled entry
            // must hold one.
            e.action->print(out.stream);
            out << " " << e.pragmas << "\n";
        });
    // Only the keyword depends on the mode; the entries have the same form under both names.
    if (m.halts->count > 0)
        PrintTable(out, IC8Mode ? "pauses: " : "halts: ", *m.halts,
                   [&](HaltEntry &e) { out << e.number << ": " << e.pragmas << "\n"; });
    if (m.statements->count > 0)
        PrintStatements(out, *m.statements);
    if (m.nets->count > 0)
        PrintNets(out, *m.nets);
    out << "endmodule:\n\n";
    return stream;
}

}  // namespace tolk
