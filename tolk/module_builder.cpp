/*
 * Builds one module at a time in TheModule as the grammar recognises the text. TreatModuleHeader
 * starts the module, a Create call sizes each section's table, the Fill and Put calls store its
 * lines, and EndModuleParsing makes the late checks and hands the module on. Numbers are checked
 * against the tables as they are read, or queued in PendingNumbers when their table comes later. A
 * check that fails notes its text and line in RangeProblem, ReportRangeProblem turns that into the
 * syntax error, and RecoverParseError drops the half-built module. The current module, run and
 * signal are shared state, so the calls must follow the order of the text.
 */
#include "tolk/module_builder.h"

#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "tessil/hooks.h"
#include "tessil/pragma.h"
#include "tolk/echo.h"
#include "tessil/sform.h"
#include "tolk/hash_table.h"
#include "tolk/lexer.h"
#include "tolk/messages.h"
#include "tolk/options.h"
#include "tolk/reader_state.h"
#include "tolk/release.h"
#include "tolk/shared_locators.h"
#include "tolk/tables.h"

namespace tolk {

// Set from the header until the module ends or is dropped, and null in between. The Create, Fill,
// Put and Is functions use it without a test, so they may run only while a module is open.
Module *TheModule = nullptr;
char *ParsedModuleName = nullptr;
int IC8Mode = 0;
// The halt number of the module's first Return, or -1 while none has been read. MakeReturn sets it
// and EndModuleParsing uses it to renumber the halts.
int HaltNumOfReturn = -1;
// The run being read: the rename lists and FillRunStatement write into it. It points into the
// current module, so it is cleared whenever that module is finished with or dropped.
Run *CurrentRun = nullptr;
int CurrentRunNumber = -1;
// Being empty is the sign that no problem is waiting. It must be cleared once reported or
// abandoned, or NoteRangeProblem would ignore the next module's first problem.
std::string RangeProblem;
int RangeProblemLine = 0;
int NumberLine = 0;

namespace {

// The first number found outside its table is the one reported.
void NoteRangeProblem(const std::string &text, int line) {
    if (!RangeProblem.empty())
        return;
    RangeProblem = text;
    RangeProblemLine = line;
}

// A null what makes the failure silent: the check still answers false but leaves nothing to
// report. The default line is read at each call, so it is the value NumberLine has at that moment.
void OutOfRange(const char *what, int n, int line = NumberLine) {
    if (what != nullptr)
        NoteRangeProblem(SForm("%s number %d out of range", what, n), line);
}

struct HeaderWord {
    const char *word;
    ModuleKind kind;
    int version;
};

// Words with versions 5 and 6 are listed although VersionOk refuses them, so that they get their
// own message. For example "ic5:" is found, fails on version 5 and prints BadIc7Version, while a
// word absent from the table prints UnknownVersion.
const HeaderWord HeaderWords[] = {{"ic5:", ModuleKind::Ic, 5}, {"ic6:", ModuleKind::Ic, 6},
                                  {"ic7:", ModuleKind::Ic, 7},  {"ic8:", ModuleKind::Ic, 8},
                                  {"lc5:", ModuleKind::Lc, 5},  {"lc6:", ModuleKind::Lc, 6},
                                  {"sc7:", ModuleKind::Net, 7}};

// The module -parseonly printed last, not yet freed.
Module *Printed = nullptr;

// Runs recorded for the module being read, so a dropped module without any costs no walk.
int RunsOfTheModule = 0;

// The last section whose table the module being read has created (-1: none yet). Sections come in a
// fixed order, so every section before it is final: read, or absent for good.
int Reached = -1;

// Numbers met before their table: checked when the module ends.
struct Pending {
    Section table;
    int n;
    int line;
};
std::vector<Pending> PendingNumbers;

// Each Create function calls this first. From then on Refers checks numbers of this section, and
// of all earlier ones, at once instead of queueing them.
void Reach(Section s) {
    Reached = static_cast<int>(s);
}

const char *SectionWord(Section s) {
    switch (s) {
    case Section::Instances: return "instance";
    case Section::Types: return "type";
    case Section::Constants: return "constant";
    case Section::Functions: return "function";
    case Section::Procedures: return "procedure";
    case Section::Signals: return "signal";
    case Section::Implications: return "implication";
    case Section::Exclusions: return "exclusion";
    case Section::Variables: return "variable";
    case Section::Tasks: return "task";
    case Section::Execs: return "exec";
    case Section::Actions: return "action";
    case Section::Halts: return "halt";
    case Section::Statements: return "statement";
    }
    return "entry";
}

// The word of a table's entries, from the type of its entries.
const char *EntryWord(const InstanceEntry *) { return "instance"; }
const char *EntryWord(const TypeEntry *) { return "type"; }
const char *EntryWord(const ConstantEntry *) { return "constant"; }
const char *EntryWord(const FunctionEntry *) { return "function"; }
const char *EntryWord(const TaskEntry *) { return "task"; }
const char *EntryWord(const ProcedureEntry *) { return "procedure"; }
const char *EntryWord(const ExecEntry *) { return "exec"; }
const char *EntryWord(const VariableEntry *) { return "variable"; }
const char *EntryWord(const SignalEntry *) { return "signal"; }
const char *EntryWord(const ImplicationEntry *) { return "implication"; }
const char *EntryWord(const ExclusionEntry *) { return "exclusion"; }
const char *EntryWord(const HaltEntry *) { return "halt"; }
const char *EntryWord(const ActionEntry *) { return "action"; }
const char *EntryWord(const StatementEntry *) { return "statement"; }

// The size of the table, not the number of lines read so far, so a line may refer to a later entry
// of its own section. A section that is absent or empty counts 0, and then every number into it is
// refused.
int CountOf(Section s) {
    Module *m = TheModule;
    switch (s) {
    case Section::Instances: return m->instances->count;
    case Section::Types: return m->types->count;
    case Section::Constants: return m->constants->count;
    case Section::Functions: return m->functions->count;
    case Section::Procedures: return m->procedures->count;
    case Section::Signals: return m->signals->count;
    case Section::Implications: return m->implications->count;
    case Section::Exclusions: return m->exclusions->count;
    case Section::Variables: return m->variables->count;
    case Section::Tasks: return m->tasks->count;
    case Section::Execs: return m->execs->count;
    case Section::Actions: return m->actions->count;
    case Section::Halts: return m->halts->count;
    case Section::Statements: return m->statements->count;
    }
    return 0;
}

// Runs once all tables are known. Each number is reported with the line it was read on, not the
// line of the module's end, and the walk stops at the first bad one.
bool PendingNumbersOk() {
    for (const Pending &p : PendingNumbers)
        if (p.n < 0 || p.n >= CountOf(p.table)) {
            OutOfRange(SectionWord(p.table), p.n, p.line);
            return false;
        }
    return true;
}

// A table of no entries stays the module's shared empty one: most modules of a large program lack
// some sections or give them empty, and each table made would cost its room.
template <class T> void NewTable(T *&table, int count) {
    // Callers must not write table-wide fields after this call, since with a count of 0 the
    // pointer still leads to the shared empty table.
    if (count > 0)
        table = new T(count);
}

// Takes over the list object: its contents move into the returned value and the object is deleted,
// so the caller must not touch p again. Null gives an empty list.
PragmaList Copy(PragmaList *p) {
    PragmaList copy;
    if (p != nullptr) {
        copy = *p;
        delete p;
    }
    return copy;
}

// what names the table's entries for the report of a number outside it.
bool InRange(int n, int count, const char *what = nullptr) {
    // Valid numbers run from 0 to count - 1: with a count of 4, number 3 passes and number 4 gives
    // "signal number 4 out of range" when what is "signal".
    if (n >= 0 && n < count)
        return true;
    OutOfRange(what, n);
    return false;
}

// Every number of the list names an entry; no list names none.
bool AllInRange(const IntList *list, int count, const char *what) {
    for (int i = 0; list != nullptr && i < list->Length(); i++)
        if (!InRange((*list)[i], count, what))
            return false;
    return true;
}

// A numbered index must name an entry; predefined and undefined ones are not in the table.
bool IndexIn(Index index, int count, const char *what) {
    return !index.IsInteger() || InRange(index.Value(), count, what);
}

// The steps every numbered entry shares: n must be in the table and pass the entry's own checks
// (tried only after the bound), then the entry takes its number.
// A second line of the same number replaces the first, whose parts are freed.
template <class T, class Ok> auto Numbered(T &t, int n, Ok ok) -> decltype(&t[n]) {
    if (!t.Has(n)) {
        // The null pointer is never followed. Its static type alone selects the EntryWord
        // overload, so a new kind of table needs an overload of its own.
        OutOfRange(EntryWord(static_cast<decltype(&t[n])>(nullptr)), n);
        return nullptr;
    }
    // The entry is still untouched here, so a line refused by its own checks leaves an earlier
    // line of the same number in place.
    if (!ok())
        return nullptr;
    auto &e = t[n];
    // An entry's number is -1 until a line fills it, so any other value means there are old parts
    // to free before the new ones are written.
    if (e.number != -1)
        ReleaseEntry(e);
    e.number = n;
    return &e;
}

template <class T> auto Numbered(T &t, int n) -> decltype(&t[n]) {
    return Numbered(t, n, [] { return true; });
}

// As Numbered, for entries with pragmas; set writes the entry's own fields. A refused line
// takes nothing: the grammar frees its parts.
template <class T, class Ok, class Set> bool FillNumbered(T &t, int n, PragmaList *p, Ok ok, Set set) {
    auto *e = Numbered(t, n, ok);
    if (e == nullptr)
        return false;
    set(*e);
    e->pragmas = Copy(p);
    return true;
}

template <class T, class Set> bool FillNumbered(T &t, int n, PragmaList *p, Set set) {
    return FillNumbered(t, n, p, [] { return true; }, set);
}

// The numbers of the signal lines refer to tables read after the signals: checked at the end.
bool SignalNumbersOk(Module *m) {
    SignalTable &signals = *m->signals;
    bool ok = true;
    signals.ForEach([&](SignalEntry &s) {
        // An entry that no line filled has no numbers to check.
        if (s.number < 0)
            return;
        int actions = m->actions->count, variables = m->variables->count;
        // In each of these fields -1 means the signal has none. The walk goes on after a bad
        // signal, but only the first problem found is kept for the report.
        if ((s.input_action != -1 && !InRange(s.input_action, actions, "action")) ||
            (s.output_action != -1 && !InRange(s.output_action, actions, "action")) ||
            (s.variable != -1 && !InRange(s.variable, variables, "variable")) ||
            (s.boolean != -1 && !InRange(s.boolean, variables, "variable")) ||
            (s.previous != -1 && !InRange(s.previous, signals.count, "signal")))
            ok = false;
    });
    return ok;
}

// Nothing later may read a dropped or released module: its runs leave the include list.
void DropRunsOf(Module *m) {
    if (RunsOfTheModule == 0)
        return;
    // Entries of other modules are moved to a second list and then back, which keeps their order.
    // The early return above relies on AddInRunList counting each run it records.
    slist kept;
    while (IncludeEntry *e = static_cast<IncludeEntry *>(TheIncludeList.get())) {
        if (e->module != m)
            kept.append(e);
        else
            delete e;
    }
    while (void *e = kept.get())
        TheIncludeList.append(e);
    RunsOfTheModule = 0;
}

void ForgetModule(Module *m) {
    // The include entries hold a pointer to the module, so they must go before the module itself
    // is released.
    DropRunsOf(m);
    HaltNumOfReturn = -1;
    CurrentRun = nullptr;
    ReleaseModule(m);
}

}  // namespace

Index ReturnDefinedIndex(int n) {
    return Index(n, 0);
}

// The second part of the pair, 1 here and 0 for a defined index, is what tells a predefined item
// from a table entry with the same number.
Index ReturnPredefinedIndex(int n) {
    return Index(n, 1);
}

// No table entry has the number -1, so the pair cannot be mistaken for a defined index.
Index ReturnUndefinedIndex() {
    return Index(-1, 0);
}

int VersionOk(int version) {
    return version == 7 || version == 8;
}

// Returns 1 when the module can be read and 0 after reporting an unusable header word. On 0
// TheModule is already set and stays so until RecoverParseError frees it.
int TreatModuleHeader(int flags, char *word, char *name) {
    // Freed as the next module starts, which takes its room: the last one is left to the exit.
    if (Printed != nullptr)
        ReleaseModule(Printed);
    Printed = nullptr;
    ParsedModuleName = name;
    ReleaseDroppedLocators();
    ForgetSharedLocators();
    TheModule = new Module(name);
    RunsOfTheModule = 0;
    Reached = -1;
    // Numbers left over from an earlier module would otherwise be checked against this module's
    // tables.
    PendingNumbers.clear();
    // The return bookkeeping belongs to one module.
    HaltNumOfReturn = -1;
    CurrentRun = nullptr;
    const HeaderWord *found = nullptr;
    for (const HeaderWord &h : HeaderWords)
        if (strcmp(h.word, word) == 0) {
            found = &h;
            break;
        }
    if (found == nullptr) {
        error.FileLine(CodeFileName, LineNumber - 1).Arg(word).Print(ErrorNo::UnknownVersion);
        return 0;
    }
    // The kind must be known before the signals section, because CreateSignalTable makes the net
    // cross references only for a Net module.
    TheModule->kind = found->kind;
    TheModule->version = found->version;
    if (!VersionOk(found->version)) {
        error.FileLine(CodeFileName, LineNumber - 1).Print(ErrorNo::BadIc7Version);
        return 0;
    }
    if (strcmp(word, "ic8:") == 0)
        IC8Mode = 1;
    verbose.Arg(name).Print(VerboseNo::ParsingModule);
    TheModule->flags = flags;
    return 1;
}

// Checks the late numbers, moves the Return halt to 0, completes the nets, and then either appends
// the module to TheModuleList or prints it. A failed check drops the module instead, so it never
// reaches the list.
void EndModuleParsing() {
    Module *m = TheModule;
    if (m == nullptr)
        return;
    // The signal lines' numbers are reported at the module's end.
    NumberLine = LineNumber;
    // The signal numbers go first, so when both checks would fail the signal's problem is the one
    // reported and the queue is not looked at.
    if (!SignalNumbersOk(m) || !PendingNumbersOk()) {
        ReportRangeProblem();
        RecoverParseError();
        return;
    }
    // A Return's halt outside the table keeps its number, for the binder to report; 0 is the halt
    // every bound module has.
    if (HaltNumOfReturn > 0 && HaltNumOfReturn < m->halts->count) {
        HaltTable &halts = *m->halts;
        PragmaList swap = halts[HaltNumOfReturn].pragmas;
        halts[HaltNumOfReturn].pragmas = halts[0].pragmas;
        halts[0].pragmas = swap;
        m->statements->ForEach([](StatementEntry &e) {
            Instruction *i = e.AsInstruction();
            if (i != nullptr && i->giveType() == Instruction::ReturnKind)
                static_cast<Return *>(i)->halt = 0;
        });
    }
    // NetsGiven reports its own failure, so no range problem is reported here. It must come before
    // FillDummyNets, which fills the very gaps it counts.
    if (!NetsGiven(m)) {
        RecoverParseError();
        return;
    }
    FillDummyNets(m);
    // From here the module belongs to the list or to Printed. Clearing the pointer keeps a later
    // RecoverParseError from freeing it a second time.
    TheModule = nullptr;
    // Nothing read after the module's end may share its locators.
    ForgetSharedLocators();
    PendingNumbers.clear();
    if (!ParseOnly) {
        TheModuleList.append(m);
        return;
    }
    // Nothing reads a module again once it is printed: its memory serves the next one.
    if (!SilentFlag)
        std::cout << *m;
    // The printed module is released at the next header, so no include entry and no current run
    // may still point to it by then.
    DropRunsOf(m);
    CurrentRun = nullptr;
    Printed = m;
}

// Brings the reader back to the state between modules. It may be called with no module open, in
// which case it only resets the checks and the queues.
void RecoverParseError() {
    EndVariableTable();
    if (TheModule != nullptr)
        ForgetModule(TheModule);
    TheModule = nullptr;
    PendingNumbers.clear();
    RangeProblem.clear();
}

Pragma *ReadPragma(char *text) {
    // Parse moves the pointer it is given, so it gets a local copy and the caller's pointer stays
    // at the start of the text.
    char *cursor = text;
    return ShareLocator(Pragma::Parse(cursor));
}

PragmaList *AppendPragma(PragmaList *list, Pragma *pragma) {
    list->Append(pragma);
    return list;
}

// The sign is put in front of the text, so "1.5" becomes "-1.5". The number is never converted,
// which keeps its digits exactly as written.
char *CreateNegativeReal(const char *text) {
    std::string negative = std::string("-") + text;
    return SaveString(negative.c_str());
}

void CreateInstancePart(int count, int root) {
    Reach(Section::Instances);
    // Made even for a count of 0, unlike the tables from NewTable, because the root is stored in
    // the table itself and must not be written into the shared empty one.
    InstanceTable *t = new InstanceTable(count);
    t->root = root;
    TheModule->instances = t;
    SourcePragma::SetRootInstanceNum(root);
}

bool FillInstanceEntry(int n, char *local, char *module, int father, char *directory, char *file, PragmaList *p) {
    return FillNumbered(*TheModule->instances, n, p, [&](InstanceEntry &e) {
        e.local_name = local;
        e.module_name = module;
        e.father = father;
        e.directory = directory;
        e.file_name = file;
    });
}

void CreateTypeTable(int count) {
    Reach(Section::Types);
    NewTable(TheModule->types, count);
}

bool FillTypeEntry(int n, char *name, Index assignment, Index equality, Index inequality, Index conditional,
                   PragmaList *p) {
    // The operations of a type are declared after the types: their numbers may wait for the end.
    auto ok = [&] {
        return Refers(Section::Procedures, assignment) && Refers(Section::Functions, equality) &&
               Refers(Section::Functions, inequality) && Refers(Section::Functions, conditional);
    };
    return FillNumbered(*TheModule->types, n, p, ok, [&](TypeEntry &e) {
        e.name = name;
        e.assignment = assignment;
        e.equality = equality;
        e.inequality = inequality;
        e.conditional = conditional;
    });
}

void CreateConstantTable(int count) {
    Reach(Section::Constants);
    NewTable(TheModule->constants, count);
}

bool FillConstantEntry(int n, char *name, Index type, Expression *value, PragmaList *p) {
    // The types section precedes the constants, so the number is settled at once. When a module
    // has no types section, any numbered type is refused here.
    auto ok = [&] { return Refers(Section::Types, type); };
    return FillNumbered(*TheModule->constants, n, p, ok, [&](ConstantEntry &e) {
        e.name = name;
        e.type = type;
        e.value = value;
    });
}

void CreateFunctionTable(int count) {
    Reach(Section::Functions);
    NewTable(TheModule->functions, count);
}

bool FillFunctionEntry(int n, char *name, IndexDArray *arguments, Index result, PragmaList *p) {
    auto ok = [&] { return AllRefer(Section::Types, arguments) && Refers(Section::Types, result); };
    return FillNumbered(*TheModule->functions, n, p, ok, [&](FunctionEntry &e) {
        e.name = name;
        e.arguments = arguments;
        e.result = result;
    });
}

void CreateProcedureTable(int count) {
    Reach(Section::Procedures);
    NewTable(TheModule->procedures, count);
}

namespace {

// Serves procedures and tasks, whose lines have the same parts. The entry type of t must convert
// to ProcedureEntry, and the word used in a report still comes from the table's own entry type.
template <class T> bool FillProcedureLike(T &t, int n, char *name, IndexDArray *references, IndexDArray *values,
                                          PragmaList *p) {
    auto ok = [&] { return AllRefer(Section::Types, references) && AllRefer(Section::Types, values); };
    return FillNumbered(t, n, p, ok, [&](ProcedureEntry &e) {
        e.name = name;
        e.references = references;
        e.values = values;
    });
}

}  // namespace

bool FillProcedureEntry(int n, char *name, IndexDArray *references, IndexDArray *values, PragmaList *p) {
    return FillProcedureLike(*TheModule->procedures, n, name, references, values, p);
}

void CreateTaskTable(int count) {
    Reach(Section::Tasks);
    NewTable(TheModule->tasks, count);
}

bool FillTaskEntry(int n, char *name, IndexDArray *references, IndexDArray *values, PragmaList *p) {
    return FillProcedureLike(*TheModule->tasks, n, name, references, values, p);
}

void CreateExecTable(int count) {
    Reach(Section::Execs);
    NewTable(TheModule->execs, count);
}

bool FillExecEntry(int n, Index task, int return_signal, IntList *references, ExpressionList *values, PragmaList *p) {
    // Tasks, signals and variables all come before the execs, so their counts are final and
    // nothing has to be queued.
    auto ok = [&] {
        return IndexIn(task, TheModule->tasks->count, "task") && InRange(return_signal, TheModule->signals->count, "signal") &&
               AreVariables(references);
    };
    return FillNumbered(*TheModule->execs, n, p, ok, [&](ExecEntry &e) {
        e.task = task;
        e.return_signal = return_signal;
        e.references = references;
        e.values = values;
    });
}

namespace {
// Set while the variables are read: their pragmas are checked against the signal table read before them.
bool CheckingVariablePragmas = false;
// Allocated once and never deleted, so no destructor runs for it when the program exits.
VariablePragmaCheck &VariablePragmas = *new VariablePragmaCheck;
}  // namespace

void CreateVariableTable(int count) {
    Reach(Section::Variables);
    NewTable(TheModule->variables, count);
    CheckingVariablePragmas = true;
    // The signals of the previous module must be forgotten before this module's are entered, as
    // the same object serves every module.
    VariablePragmas.ClearSignals();
    if (TheModule->signals != nullptr)
        TheModule->signals->ForEach([](SignalEntry &s) {
            // Only signals that a line filled are entered. The second argument is true when the
            // signal has neither the single nor the multiple flag.
            if (s.number >= 0)
                VariablePragmas.Signal(s.number, !(s.flags & (SignalEntry::SingleFlag | SignalEntry::MultipleFlag)));
        });
    VariablePragmas.NextVariable();
}

void NextVariable() {
    VariablePragmas.NextVariable();
}

void EndVariableTable() {
    CheckingVariablePragmas = false;
}

bool VariablePragmaFits(Pragma *pragma, const char *text, int errors) {
    if (!CheckingVariablePragmas || NumberOfErrors != errors)
        return true;
    const char *misfit = VariablePragmas.Misfit(*pragma, text);
    if (misfit == nullptr)
        return true;
    NoteRangeProblem(misfit, NumberLine);
    delete pragma;
    return false;
}

bool FillVariableEntry(int n, Index type, Expression *value, PragmaList *p) {
    auto ok = [&] { return Refers(Section::Types, type); };
    return FillNumbered(*TheModule->variables, n, p, ok, [&](VariableEntry &e) {
        e.type = type;
        e.value = value;
        e.flags = 0;
    });
}

void CreateImplicationTable(int count) {
    Reach(Section::Implications);
    NewTable(TheModule->implications, count);
}

bool FillImplicationEntry(int n, Index premise, Index implied, PragmaList *p) {
    // The signals section precedes the implications, so both numbers can be checked directly.
    auto ok = [&] { return IsSignal(premise) && IsSignal(implied); };
    return FillNumbered(*TheModule->implications, n, p, ok, [&](ImplicationEntry &e) {
        e.premise = premise;
        e.implied = implied;
    });
}

void CreateExclusionTable(int count) {
    Reach(Section::Exclusions);
    NewTable(TheModule->exclusions, count);
}

bool FillExclusionEntry(int n, IndexDArray *signals, PragmaList *p) {
    // The list is read without a test for null, so the grammar must always pass one, even when it
    // is empty.
    auto ok = [&] {
        for (int i = 0; i < signals->Length(); i++)
            if (!IsSignal((*signals)[i]))
                return false;
        return true;
    };
    return FillNumbered(*TheModule->exclusions, n, p, ok, [&](ExclusionEntry &e) { e.signals = signals; });
}

void CreateHaltTable(int count) {
    Reach(Section::Halts);
    NewTable(TheModule->halts, count);
}

bool FillHaltEntry(int n, PragmaList *p) {
    return FillNumbered(*TheModule->halts, n, p, [](HaltEntry &) {});
}

void CreateActionTable(int count) {
    Reach(Section::Actions);
    NewTable(TheModule->actions, count);
}

bool FillActionEntry(int n, Action *action, PragmaList *p) {
    return FillNumbered(*TheModule->actions, n, p, [&](ActionEntry &e) {
        e.action = action;
        e.bound = 0;
    });
}

namespace {
// The signal whose line is being read: the parts of its line fill it in turn.
int SignalBeingRead = 0;
}  // namespace

void CreateSignalTable(int count) {
    Reach(Section::Signals);
    NewTable(TheModule->signals, count);
    SignalBeingRead = 0;
    if (TheModule->kind == ModuleKind::Net)
        TheModule->net_xrefs = new std::vector<NetXref>;  // grown as the nets name their signals
}

// Opens a signal line. The Put functions that follow write to this entry, so they may be called
// only after this has returned true; on false SignalBeingRead still names the earlier signal.
bool FillSignalEntry(int n) {
    if (Numbered(*TheModule->signals, n) == nullptr)
        return false;
    SignalBeingRead = n;
    return true;
}

namespace {

SignalEntry &LastSignal() {
    return (*TheModule->signals)[SignalBeingRead];
}

}  // namespace

void PutSignalType(int bits) {
    // The bits are added to those already set, so several words of a line can each contribute
    // their own.
    LastSignal().flags |= bits;
}

void PutSignalName(char *name) {
    LastSignal().name = SaveIdentifier(name);
}

// Stored unchecked, because the actions come after the signals. SignalNumbersOk checks it at the
// module's end, as it does the output action, the variables and the previous signal.
void PutSignalInputAction(int action) {
    LastSignal().input_action = action;
}

void PutSignalOutputAction(int action) {
    LastSignal().output_action = action;
}

void PutSignalVariable(int variable, Index reset, Index previous, Index previous_reset, Index previous_update) {
    SignalEntry &s = LastSignal();
    s.variable = variable;
    s.reset_action = reset;
    s.previous_variable = previous;
    s.previous_reset_action = previous_reset;
    s.previous_update_action = previous_update;
}

void PutSignalBoolean(int variable) {
    LastSignal().boolean = variable;
}

void PutSignalBoolean(int variable, Index reset) {
    LastSignal().boolean = variable;
    LastSignal().boolean_reset_action = reset;
}

void PutSignalProductFunction(Index function) {
    LastSignal().combination = function;
}

void PutSignalPrevious(int signal) {
    LastSignal().previous = signal;
}

void PutSignalPragmaList(PragmaList *p) {
    SignalEntry &s = LastSignal();
    ReleasePragmas(s.pragmas);
    s.pragmas = Copy(p);
    PragmaListIterator next(s.pragmas);
    while (Pragma *pragma = next()) {
        if (pragma->Kind() == Pragma::NamePragmaKind)
            s.name = SaveIdentifier(static_cast<NamePragma *>(pragma)->Name());
        else if (pragma->Kind() == Pragma::PreviousPragmaKind)
            s.previous = static_cast<PreviousPragma *>(pragma)->PreviousNum();
    }
}

void CreateStatementTable(int count, int startpoint, int goloops, int exitlevels) {
    Reach(Section::Statements);
    // As with the instances, the table is made even for a count of 0, since the start point and
    // the two level counts are stored in it.
    StatementTable *t = new StatementTable(count);
    t->startpoint = startpoint;
    t->goloops = goloops;
    t->exitlevels = exitlevels;
    TheModule->statements = t;
}

bool FillStatement(int n, Instruction *instruction, PragmaList *p) {
    return FillNumbered(*TheModule->statements, n, p, [&](StatementEntry &e) {
        e.instruction = instruction;
        e.run = 0;
    });
}

// All Returns of a module must name the same halt. After a Return on halt 2, another on 2 passes
// and one on 3 reports DifferentReturnLevel; the instruction is made in either case, so reading
// goes on.
Instruction *MakeReturn(int halt) {
    if (HaltNumOfReturn == -1)
        HaltNumOfReturn = halt;
    else if (halt != HaltNumOfReturn)
        error.Print(ErrorNo::DifferentReturnLevel);
    return new Return(halt);
}

// Reserves the statement entry and makes its run the current one. It must succeed before
// FillRunStatement or a rename list is handled, as those write through CurrentRun.
bool CreateRunStatement(int n) {
    StatementEntry *e = Numbered(*TheModule->statements, n);
    if (e == nullptr)
        return false;
    RunStat *run = new RunStat;
    CurrentRun = run;
    CurrentRunNumber = n;
    e->instruction = run;
    e->run = 1;
    return true;
}

void FillRunStatement(char *local, char *module, int first, int angled, int parenthesised, PragmaList *p) {
    PragmaList pragmas = Copy(p);
    // The cast is valid only because CreateRunStatement made the current run a RunStat.
    RunStat *run = static_cast<RunStat *>(CurrentRun);
    run->number = CurrentRunNumber;
    run->local_name = local;
    run->module_name = module;
    run->first = first;
    run->pragmas = PragmaList(pragmas, 1);
    run->target = angled;
    run->successor = parenthesised;
    (*TheModule->statements)[CurrentRunNumber].pragmas = PragmaList(pragmas, 1);
    AddInRunList(CurrentRunNumber, module);
}

namespace {

// A Run takes a record of renamings of its own with its first renaming.
template <class List> void SetRenames(List *RunRenames::*slot, List *list, void (*release)(List *) = ReleaseRenames) {
    // Frees the list already in the slot, so a second list of the same kind replaces the first. A
    // null list leaves a run on the shared NoRenames record; a run with its own record gets the
    // slot cleared.
    release(CurrentRun->renames->*slot);
    if (list != nullptr || CurrentRun->renames != &NoRenames)
        CurrentRun->OwnRenames().*slot = list;
}

}  // namespace

void PutTypeRenameList(RenameList *list) {
    SetRenames(&RunRenames::type_renames, list);
}

void PutConstantRenameList(ConstantRenameList *list) {
    SetRenames(&RunRenames::constant_renames, list, ReleaseConstantRenames);
}

void PutFunctionRenameList(RenameList *list) {
    SetRenames(&RunRenames::function_renames, list);
}

void PutProcedureRenameList(RenameList *list) {
    SetRenames(&RunRenames::procedure_renames, list);
}

void PutTaskRenameList(RenameList *list) {
    SetRenames(&RunRenames::task_renames, list);
}

void PutSignalRenameList(RenameList *list) {
    SetRenames(&RunRenames::signal_renames, list);
}

// The count must rise with each entry, since DropRunsOf skips its walk when the count is 0 and
// would then leave entries pointing to a freed module.
void AddInRunList(int number, char *module) {
    TheIncludeList.append(new IncludeEntry(TheModule, module, number));
    RunsOfTheModule++;
}

bool IsSignal(Index signal) {
    return IndexIn(signal, TheModule->signals->count, "signal");
}

bool IsVariable(int n) {
    return InRange(n, TheModule->variables->count, "variable");
}

bool IsAction(int n) {
    return InRange(n, TheModule->actions->count, "action");
}

bool IsStatement(int n) {
    return InRange(n, TheModule->statements->count, "statement");
}

bool IsHalt(int n) {
    return InRange(n, TheModule->halts->count, "halt");
}

bool IsExec(int n) {
    return InRange(n, TheModule->execs->count, "exec");
}

// Takes the count as an argument so that the start point can be checked before the table exists.
// With no statements there is nothing to start at, and any value passes.
bool IsStartpoint(int count, int startpoint) {
    return count == 0 || InRange(startpoint, count, "startpoint");
}

void ReportRangeProblem() {
    if (RangeProblem.empty()) {
        yyerror("syntax error");
        return;
    }
    // Uses the line where the bad number stood, which may be well before the current one when the
    // number was queued.
    syntaxError.FileLine(CodeFileName, RangeProblemLine).Arg(RangeProblem.c_str()).Arg(yytext).Print(SyntaxErrorNo::LastToken);
    RangeProblem.clear();
}

bool IsProcedure(Index procedure) {
    return IndexIn(procedure, TheModule->procedures->count, "procedure");
}

bool AreExecs(const IntList *execs) {
    return AllInRange(execs, TheModule->execs->count, "exec");
}

bool AreStatements(const IntList *statements) {
    return AllInRange(statements, TheModule->statements->count, "statement");
}

bool AreVariables(const IntList *variables) {
    return AllInRange(variables, TheModule->variables->count, "variable");
}

bool AreSignals(const SignalAccessList *accesses) {
    // The iterator takes a list that is not const; the loop itself only reads it.
    slist_iterator next(const_cast<SignalAccessList *>(accesses));
    while (SignalAccess *a = static_cast<SignalAccess *>(next()))
        if (!InRange(a->signal, TheModule->signals->count, "signal"))
            return false;
    return true;
}

// True means either checked and good or still waiting, so callers may store the number but must
// not index the table with it before the module's end.
bool Refers(Section table, int n) {
    if (Reached >= static_cast<int>(table))
        return InRange(n, CountOf(table), SectionWord(table));
    PendingNumbers.push_back({table, n, NumberLine});
    return true;
}

bool Refers(Section table, Index index) {
    return !index.IsInteger() || Refers(table, index.Value());
}

bool AllRefer(Section table, const IndexDArray *indexes) {
    for (int i = 0; indexes != nullptr && i < indexes->Length(); i++)
        if (!Refers(table, (*indexes)[i]))
            return false;
    return true;
}

// Only an entry without a new name is checked, since only then is new_item looked at as the thing
// renamed to.
bool AllRefer(Section table, const RenameList *renames) {
    slist_iterator next(const_cast<RenameList *>(renames));
    while (RenameEntry *r = static_cast<RenameEntry *>(next()))
        if (r->new_name == nullptr && !Refers(table, r->new_item))
            return false;
    return true;
}

}  // namespace tolk
