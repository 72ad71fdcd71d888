// Run statements: the instantiation of another module, with its renamings.
#pragma once

#include <ostream>

#include "tessil/index.h"
#include "tessil/pragma_list.h"
#include "tolk/expression.h"
#include "tolk/slist.h"

namespace tolk {

struct RenameEntry {
    RenameEntry(char *old, Index item) : old_name(old), new_item(item), new_name(nullptr), used(0) {}
    RenameEntry(char *old, char *name) : old_name(old), new_name(name), used(0) {}
    char *old_name;
    Index new_item;  // undefined when renamed by name
    char *new_name;
    int used;
};

struct ConstantRenameEntry {
    ConstantRenameEntry(char *old, Expression *v) : old_name(old), value(v), used(0) {}
    char *old_name;
    Expression *value;
    int used;
};

class RenameList : public slist {
public:
    explicit RenameList(RenameEntry *e) : slist(e) {}
};

class ConstantRenameList : public slist {
public:
    explicit ConstantRenameList(ConstantRenameEntry *e) : slist(e) {}
};

// Entries as name " = " value, separated by ", ".
std::ostream &operator<<(std::ostream &out, RenameList *list);
std::ostream &operator<<(std::ostream &out, ConstantRenameList *list);

// The renamings of a Run, by kind: most Runs have none, and share one empty record.
struct RunRenames {
    RenameList *type_renames = nullptr;
    ConstantRenameList *constant_renames = nullptr;
    RenameList *function_renames = nullptr;
    RenameList *procedure_renames = nullptr;
    RenameList *task_renames = nullptr;
    RenameList *signal_renames = nullptr;
};
// The renamings of every Run that has none; never written (see OwnRenames).
extern RunRenames NoRenames;

class Run {
public:
    enum Kind { RunKind = 17, RunStatKind = 18, RunNetKind = 19 };
    Run() = default;
    Run(const Run &) = delete;
    Run &operator=(const Run &) = delete;
    virtual ~Run() {
        if (renames != &NoRenames)
            delete renames;
    }
    virtual void print(std::ostream &out);
    virtual int giveType() { return RunKind; }

    int number = -1;
    char *local_name = nullptr;
    char *module_name = nullptr;
    RunRenames *renames = &NoRenames;
    // The Run's own record, made when a renaming is first given.
    RunRenames &OwnRenames() {
        if (renames == &NoRenames)
            renames = new RunRenames;
        return *renames;
    }
    int first = -1;  // a signal number, -1 for "first:"
    PragmaList pragmas;

    // Set while a net table is printed: the renamings then start on a line of their own.
    static int printing_nets;
};

class RunStat : public Run {
public:
    void print(std::ostream &out) override;
    int giveType() override { return RunStatKind; }
    int successor = -1;  // the parenthesised number
    int target = -1;     // the angled number
};

}  // namespace tolk
