// An ic module and its tables of numbered entries.
#pragma once

#include <map>
#include <memory>
#include <new>
#include <vector>

#include "tessil/hooks.h"
#include "tessil/index.h"
#include "tessil/pragma_list.h"
#include "tolk/action.h"
#include "tolk/containers.h"
#include "tolk/expression.h"
#include "tolk/instruction.h"
#include "tolk/nets.h"
#include "tolk/run.h"
#include "tolk/slist.h"

namespace tolk {

// Entries start with number -1 (none) until the reader fills them.
// The numbers side by side, so no padding comes between the pointers.
struct InstanceEntry {
    int number = -1;
    int father = -1;
    char *local_name = nullptr;
    char *module_name = nullptr;
    char *directory = nullptr;
    char *file_name = nullptr;
    PragmaList pragmas;
};

struct TypeEntry {
    int number = -1;
    char *name = nullptr;
    Index assignment, equality, inequality, conditional;
    PragmaList pragmas;
};

struct ConstantEntry {
    int number = -1;
    char *name = nullptr;
    Index type;
    Expression *value = nullptr;
    PragmaList pragmas;
};

struct FunctionEntry {
    int number = -1;
    char *name = nullptr;
    IndexDArray *arguments = nullptr;
    Index result;
    PragmaList pragmas;
};

struct ProcedureEntry {
    int number = -1;
    char *name = nullptr;
    IndexDArray *references = nullptr;
    IndexDArray *values = nullptr;
    PragmaList pragmas;
};

struct TaskEntry : ProcedureEntry {};

struct ExecEntry {
    int number = -1;
    Index task;
    int return_signal = -1;
    IntList *references = nullptr;
    ExpressionList *values = nullptr;
    PragmaList pragmas;
};

// The entry types below hold one entry per line of every module read: the numbers sit side by side
// so that no padding comes between them and the pointers.
struct VariableEntry {
    int number = -1;
    int flags = 0;
    Index type;
    Expression *value = nullptr;
    PragmaList pragmas;
};

struct SignalEntry {
    enum Flags {
        InputFlag = 1, OutputFlag = 2, SensorFlag = 4, LocalFlag = 8, PureFlag = 0x20, SingleFlag = 0x40,
        MultipleFlag = 0x80, ExceptionFlag = 0x100, TrapFlag = 0x200, ReturnFlag = 0x400, ExtendedFlag = 0x1000
    };
    int number = -1;
    char *name = nullptr;
    int flags = 0;
    int input_action = -1;
    int output_action = -1;
    int variable = -1;
    Index reset_action;
    Index previous_variable;
    Index previous_reset_action;
    Index previous_update_action;
    int boolean = -1;
    Index boolean_reset_action;
    Index combination;
    int previous = -1;
    PragmaList pragmas;

    const char *TypeName() const;
    const char *ChannelName() const;
};

struct ImplicationEntry {
    int number = -1;
    Index premise, implied;
    PragmaList pragmas;
};

struct ExclusionEntry {
    int number = -1;
    IndexDArray *signals = nullptr;
    PragmaList pragmas;
};

struct HaltEntry {
    int number = -1;
    PragmaList pragmas;
};

struct ActionEntry {
    int number = -1;
    int bound = 0;
    Action *action = nullptr;
    PragmaList pragmas;
};

struct StatementEntry {
    int number = -1;
    int run = 0;
    void *instruction = nullptr;  // a RunStat when the run mark is set, else an Instruction
    PragmaList pragmas;
    Instruction *AsInstruction() const { return run ? nullptr : static_cast<Instruction *>(instruction); }
    RunStat *AsRun() const { return run ? static_cast<RunStat *>(instruction) : nullptr; }
};

class AnyTable {};

// What an access outside a table reports: the unit, line and text of its internal error. Kept with
// the entry type rather than in every table, as a program of many small modules holds many tables.
template <class Entry> struct TableCheck;
#define TOLK_TABLE_CHECK(Entry, Unit, Line)                                                           \
    template <> struct TableCheck<Entry> {                                                            \
        static constexpr const char *unit = Unit;                                                     \
        static constexpr int line = Line;                                                             \
        static constexpr const char *text = #Entry "[] = index outside range";                        \
    };
TOLK_TABLE_CHECK(InstanceEntry, "tables", 24)
TOLK_TABLE_CHECK(TypeEntry, "tables", 38)
TOLK_TABLE_CHECK(ConstantEntry, "tables", 52)
TOLK_TABLE_CHECK(FunctionEntry, "tables", 66)
TOLK_TABLE_CHECK(ProcedureEntry, "tables", 80)
TOLK_TABLE_CHECK(TaskEntry, "tables", 94)
TOLK_TABLE_CHECK(ExecEntry, "tables", 108)
TOLK_TABLE_CHECK(VariableEntry, "tables", 122)
TOLK_TABLE_CHECK(SignalEntry, "tables", 136)
TOLK_TABLE_CHECK(ImplicationEntry, "tables", 150)
TOLK_TABLE_CHECK(ExclusionEntry, "tables", 164)
TOLK_TABLE_CHECK(ActionEntry, "tables", 178)
TOLK_TABLE_CHECK(HaltEntry, "tables", 193)
TOLK_TABLE_CHECK(StatementEntry, "tables", 208)
TOLK_TABLE_CHECK(NetEntry, "nets", 936)
#undef TOLK_TABLE_CHECK

// A table of count entries; access outside is an internal error. The count is what the input
// declares, so an entry is built only when it is first read or referred to.
//
// Entries from 0 up are kept in pages of PageSize, grown as they are reached, as long as they stay
// within twice the accesses made so far (a few far numbers cannot make them huge); an entry beyond
// that goes to a map. Entries never move once built: their addresses stay valid.
template <class Entry> class Table : public AnyTable {
public:
    explicit Table(int n) : count(n > 0 ? n : 0), rest(count > PageSize ? new Rest : nullptr) {}
    Table(const Table &) = delete;
    Table &operator=(const Table &) = delete;
    ~Table() {
        for (int i = 0; i < dense; i++)
            At(i).~Entry();
        ::operator delete(first);
        if (rest)
            for (Entry *page : rest->pages)
                ::operator delete(page);
    }

    Entry &operator[](int i) const {
        if (!Has(i)) {
            InternalError(TableCheck<Entry>::unit, TableCheck<Entry>::line, TableCheck<Entry>::text);
            static Entry spare;
            return spare;
        }
        if (i < dense) {
            // Reached counts distinct entries: built pages hold filler that nobody reached yet.
            if (count > AlwaysDense && !rest->touched[i]) {
                rest->touched[i] = true;
                rest->reached++;
            }
            return At(i);
        }
        std::map<int, Entry> *sparse = Sparse();
        if (sparse) {
            auto found = sparse->find(i);
            if (found != sparse->end())
                return found->second;
        }
        // A table of one page has no record of the entries reached: all its numbers lie below
        // AlwaysDense, within the room of any count.
        long room = AlwaysDense;
        if (rest)
            room += 2L * ++rest->reached;
        // The pages end at a page boundary: they may not reach an entry already in the map, or that
        // entry would be built twice, once hidden behind a fresh one.
        long page_end = (long(i) / PageSize + 1) * PageSize;
        bool below_sparse = !sparse || sparse->empty() || page_end <= sparse->begin()->first;
        if (i < room && below_sparse) {
            while (dense <= i) {
                // A page holds no more entries than the table counts.
                int size = count - dense < PageSize ? count - dense : PageSize;
                if (dense == 0)
                    first = NewPage(size);
                else
                    rest->pages.push_back(NewPage(size));
                dense += size;
            }
            if (count > AlwaysDense) {
                rest->touched.resize(dense);
                rest->touched[i] = true;
            }
            return At(i);
        }
        // Only a table beyond AlwaysDense comes here, and it has the rest of its storage.
        if (!sparse)
            rest->sparse.reset(sparse = new std::map<int, Entry>);
        return (*sparse)[i];
    }
    int Has(int i) const { return i >= 0 && i < count; }
    // As ForEach, with each entry's number in the table.
    template <class F> void ForEachNumbered(F f) const {
        for (int i = 0; i < dense; i++)
            f(i, At(i));
        if (std::map<int, Entry> *sparse = Sparse())
            for (auto &numbered : *sparse)
                f(numbered.first, numbered.second);
    }
    // The entries built so far, in number order; the others are all unfilled.
    template <class F> void ForEach(F f) const {
        for (int i = 0; i < dense; i++)
            f(At(i));
        if (std::map<int, Entry> *sparse = Sparse())
            for (auto &numbered : *sparse)
                f(numbered.second);
    }

    int count;

private:
    // A program of many small modules holds many tables: the fields are packed, and the map of far
    // entries is made only when one comes.
    //
    // Most tables are small: their one page needs no list of pages, and an entry below AlwaysDense
    // always fits in the pages, so they keep no record of which entries were reached.
    static const int PageSize = 64;
    static const int AlwaysDense = 1024;
    Entry &At(int i) const { return i < PageSize ? first[i] : rest->pages[i / PageSize - 1][i % PageSize]; }
    mutable int dense = 0;  // entries held in the pages
    mutable Entry *first = nullptr;  // entries 0 to PageSize - 1
    // A page is a plain block of entries: an array new would put its count in front of them, which
    // for the one page of a small table costs a step of the heap.
    static Entry *NewPage(int size) {
        Entry *page = static_cast<Entry *>(::operator new(sizeof(Entry) * size_t(size)));
        for (int i = 0; i < size; i++)
            new (page + i) Entry();
        return page;
    }
    struct Rest {
        std::vector<Entry *> pages;                    // the pages after the first
        std::vector<unsigned char> touched;           // per entry of the pages, beyond AlwaysDense
        std::unique_ptr<std::map<int, Entry>> sparse;  // far entries, made when one comes
        int reached = 0;  // distinct entries reached so far
    };
    std::map<int, Entry> *Sparse() const { return rest ? rest->sparse.get() : nullptr; }
    // Made with the table when it counts more than one page.
    mutable std::unique_ptr<Rest> rest;
};

class InstanceTable : public Table<InstanceEntry> {
public:
    explicit InstanceTable(int n) : Table(n) {}
    int root = -1;
};
#define TOLK_TABLE(Name, Entry)                                                                       \
    class Name : public Table<Entry> {                                                                \
    public:                                                                                           \
        explicit Name(int n) : Table(n) {}                                                            \
    };
TOLK_TABLE(TypeTable, TypeEntry)
TOLK_TABLE(ConstantTable, ConstantEntry)
TOLK_TABLE(FunctionTable, FunctionEntry)
TOLK_TABLE(ProcedureTable, ProcedureEntry)
TOLK_TABLE(TaskTable, TaskEntry)
TOLK_TABLE(ExecTable, ExecEntry)
TOLK_TABLE(VariableTable, VariableEntry)
TOLK_TABLE(SignalTable, SignalEntry)
TOLK_TABLE(ImplicationTable, ImplicationEntry)
TOLK_TABLE(ExclusionTable, ExclusionEntry)
TOLK_TABLE(ActionTable, ActionEntry)
TOLK_TABLE(HaltTable, HaltEntry)
#undef TOLK_TABLE

class StatementTable : public Table<StatementEntry> {
public:
    explicit StatementTable(int n) : Table(n) {}
    int startpoint = -1;
    int goloops = 0;
    int exitlevels = 0;
};

class NetTable : public Table<NetEntry> {
public:
    NetTable(int nets, int registers, int signals)
        : Table(nets), registers(registers), signals(signals) {}
    int registers;
    int signals;
    // The control net of each type and level 0 or 1, -1 where none was read.
    int controls[NetControlCount][2] = {{-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}, {-1, -1}};
    // Every run of nets read, owned here: a later line may take the nets of its range.
    std::vector<RunNet *> runs;
};

class ModuleEntry;

// The family of a module, from its header word: statement modules in ic or lc, net modules in sc.
enum class ModuleKind { Ic, Lc, Net };

class Module {
public:
    enum Flags { MainFlag = 1, SortedFlag = 2 };
    explicit Module(char *name);

    char *name;
    ModuleKind kind = ModuleKind::Ic;
    int version = 0;
    int flags = 0;
    ModuleEntry *module_entry = nullptr;
    InstanceTable *instances;
    TypeTable *types;
    FunctionTable *functions;
    ProcedureTable *procedures;
    TaskTable *tasks;
    ExecTable *execs;
    ConstantTable *constants;
    VariableTable *variables;
    SignalTable *signals;
    ImplicationTable *implications;
    ExclusionTable *exclusions;
    ActionTable *actions;
    HaltTable *halts;
    StatementTable *statements;
    NetTable *nets;
    std::vector<NetXref> *net_xrefs = nullptr;  // net modules: one per signal

    // Whether the table is one of the module's own (not a shared empty one).
    bool Owns(const AnyTable *table) const;
    // Frees the tables the module made (a module dropped by the reader's recovery).
    void DeleteOwnTables();
};

class ModuleList : public slist {};

// A module runs the module of the given name at a statement (or first net) number.
struct IncludeEntry {
    IncludeEntry(Module *m, char *n, int k) : module(m), name(n), number(k) {}
    Module *module;
    char *name;
    int number;
};

class IncludeList : public slist {};

// Frees the module, its tables and everything its entries hold; nothing may refer to it afterwards.
void ReleaseModule(Module *m);

extern ModuleList &TheModuleList;
extern IncludeList &TheIncludeList;

}  // namespace tolk
