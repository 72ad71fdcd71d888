// Tables of an sc module: each object sits at the position its own index names, numbered
// entries in one part and predefined ($n) entries in another.
#pragma once

#include <map>
#include <ostream>
#include <vector>

#include "automaton/object.h"

namespace trov {

class Net;
class Signal;
class SignalTable;
class NetTable;

class ZembrilTable {
public:
    explicit ZembrilTable(int capacity);
    ZembrilTable(const ZembrilTable &) = delete;
    ZembrilTable &operator=(const ZembrilTable &) = delete;
    virtual ~ZembrilTable();
    virtual void Set(ZembrilObject *object);
    // Numbered entries, then "end:" and an empty line.
    virtual void Print(std::ostream &out) const;

    int Size() const { return numbered_.size; }
    int NumPredefined() const { return predefined_.size; }
    // i below Size(); null while the position is unset.
    ZembrilObject *PolyGet(int i) const;
    ZembrilObject *PolyGetPredefined(int i) const;
    // The entry an index names; null for a defined index that is neither numbered nor
    // predefined; an undefined index is fatal.
    ZembrilObject *PolyGet(const Index *index) const;
    // Puts a placeholder net at position i.
    void SetDumb(int i);
    // Numbered positions below Size() that hold no entry, and the first of them (-1 when none).
    int MissingEntries() const { return numbered_.size - numbered_.stored; }
    int FirstMissingEntry() const;
    // For every presence net, tells its signal the net's index.
    static void Link(SignalTable *signals, NetTable *nets);

protected:
    // The predefined part, for the kinds that hold predefined entries.
    void MakePredefinedPart(int count);

private:
    // One part of the table. Its size starts at the announced count, but only the entries given
    // take room: positions near those already given are kept in a vector, a position far beyond
    // them in a map, so an announced count or an index the input makes huge costs nothing.
    struct Part {
        int size = 0;
        int stored = 0;  // positions that hold an entry
        std::vector<ZembrilObject *> dense;
        std::map<int, ZembrilObject *> sparse;
        ZembrilObject *Get(int i) const;
        void Put(int i, ZembrilObject *object);
        void DeleteEntries();
    };
    void SetIn(Part &part, ZembrilObject *object, int n);

    Part numbered_;
    Part predefined_;
};

// A table whose Print writes a keyword line before the entries.
class KeywordLineTable : public ZembrilTable {
public:
    KeywordLineTable(int capacity, const char *keyword) : ZembrilTable(capacity), keyword_(keyword) {}
    void Print(std::ostream &out) const override;

protected:
    const char *keyword_;
};

class InstanceTable : public ZembrilTable {
public:
    InstanceTable(int capacity, Index *root) : ZembrilTable(capacity), root_(root) {}
    ~InstanceTable() override { delete root_; }
    void Print(std::ostream &out) const override;
    Index *Root() const { return root_; }

private:
    Index *root_;
};

// The four tables that hold the language's predefined declarations.
class TypeTable : public KeywordLineTable {
public:
    explicit TypeTable(int capacity);
};

class ConstantTable : public KeywordLineTable {
public:
    explicit ConstantTable(int capacity);
};

class FunctionTable : public KeywordLineTable {
public:
    explicit FunctionTable(int capacity);
};

class ProcedureTable : public KeywordLineTable {
public:
    explicit ProcedureTable(int capacity);
};

class SignalTable : public KeywordLineTable {
public:
    explicit SignalTable(int capacity) : KeywordLineTable(capacity, "signals: ") {}
    using ZembrilTable::Set;
    // Stores the signal and counts it when it is an interface signal.
    void Set(Signal *signal);
    Signal *Get(const Index *index) const;
    int NumInterfaceSignals() const { return interfaceSignals_; }

private:
    int interfaceSignals_ = 0;
};

#define TROV_KEYWORD_TABLE(Class, keyword)                                         \
    class Class : public KeywordLineTable {                                           \
    public:                                                                        \
        explicit Class(int capacity) : KeywordLineTable(capacity, keyword) {}         \
    };
TROV_KEYWORD_TABLE(ImplicationTable, "implications: ")
TROV_KEYWORD_TABLE(ExclusionTable, "exclusions: ")
TROV_KEYWORD_TABLE(VariableTable, "variables: ")
TROV_KEYWORD_TABLE(TaskTable, "tasks: ")
TROV_KEYWORD_TABLE(ExecTable, "execs: ")
TROV_KEYWORD_TABLE(ActionTable, "actions: ")
#undef TROV_KEYWORD_TABLE

// "halts: " in the oc dialect, "pauses: " in sc8.
class PauseTable : public ZembrilTable {
public:
    explicit PauseTable(int capacity) : ZembrilTable(capacity) {}
    void Print(std::ostream &out) const override;
};

class StatementTable : public ZembrilTable {
public:
    StatementTable(int capacity, Index *start, int goloops, int exitLevels)
        : ZembrilTable(capacity), start_(start), goloops_(goloops), exitLevels_(exitLevels) {}
    ~StatementTable() override { delete start_; }
    void Print(std::ostream &out) const override;

private:
    Index *start_;
    int goloops_;
    int exitLevels_;
};

// The nets of one module, with the register and signal counts its header announces, and the
// constant nets $0 (false) and $1 (true) in its predefined part.
class NetTable : public ZembrilTable {
public:
    NetTable(int nets, int registers, int signals);
    using ZembrilTable::Set;
    // Counts registers, pauses and pre nets, then stores as ZembrilTable::Set does.
    void Set(Net *net);
    int NumRegs() const { return registers_; }
    int NumSigs() const { return signals_; }

private:
    int registers_;
    int signals_;
};

}  // namespace trov
