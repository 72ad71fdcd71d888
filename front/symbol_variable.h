// Variables and constants of the ic, and the identities of parallel branches by which the checker
// finds variables that concurrent branches share.
//
// A variable that can be assigned goes into "variables", the others into "constants"; the
// checker's own variables (counters, presence booleans, signal values) have no source name.
#pragma once

#include <cstdint>
#include <ostream>
#include <unordered_map>
#include <vector>

#include "front/identifier.h"
#include "front/phase_room.h"
#include "front/symbol_base.h"
#include "tessil/arena.h"

namespace front {
class Index;
class TableIndex;
class Pragma;
class SourcePragma;
class NamePragma;
}  // namespace front

class VirtualTypeSymbol;
class ExpressionSymbol;

// A symbol that carries the source position of its ic entry (null: none).
class SourcePragmaSymbol : public Symbol {
public:
    explicit SourcePragmaSymbol(front::SourcePragma *pragma) : source_pragma(pragma) {}
    front::SourcePragma *GetSourcePragma() const { return source_pragma; }
    void SetSourcePragma(front::SourcePragma *pragma) { source_pragma = pragma; }

protected:
    front::SourcePragma *source_pragma;
};

// The position of a statement in the tree of parallel statements: pairs (number of the parallel
// statement within its branch, number of the branch), from 1; the slot at depth counts the
// parallel statements entered so far in the current branch.
class ParallelBranchId {
public:
    ParallelBranchId();
    ParallelBranchId(const ParallelBranchId &other);
    ~ParallelBranchId() { delete[] slots; }
    ParallelBranchId &operator=(const ParallelBranchId &other);
    int operator==(const ParallelBranchId &other) const;

    void EnterNewParallelRoot();
    void EnterNewParallelBranch();
    void ExitParallelRoot();
    // 1 when the two lie in two branches of one parallel statement.
    int IsConcurentWith(const ParallelBranchId &other) const;
    unsigned GetDepth() const { return depth; }
    int Slot(unsigned i) const { return slots[i]; }

private:
    void Grow();

    unsigned capacity;
    unsigned depth;
    int *slots;
};

class ParallelBranchIdList {
public:
    // Read by the checker only: in the phase room (front/phase_room.h), given back once the
    // module is checked.
    static void *operator new(std::size_t size) { return front::PhaseAllocate(size); }
    static void operator delete(void *) {}
    ParallelBranchIdList(const ParallelBranchId &id, ParallelBranchIdList *next) : id(id), next(next) {}
    ParallelBranchId id;
    ParallelBranchIdList *next;
};

// The identities where a variable was used. Besides the list, a trie over the slots of the
// identities answers both questions in time proportional to the depth of the asking identity,
// whatever the number of identities recorded: an identity is recorded when its path ends on a
// marked node, and it is concurrent with a recorded one when, at a branch slot on its path, the
// node has a child for another branch.
class OccurrenceList {
public:
    OccurrenceList() : nodes(1) {}
    ~OccurrenceList() { Forget(); }
    OccurrenceList(const OccurrenceList &) = delete;
    OccurrenceList &operator=(const OccurrenceList &) = delete;
    void AddOccurrence(ParallelBranchId &where);
    int HasConcurentOccurrence(ParallelBranchId &where);
    ParallelBranchIdList *First() const { return first; }
    // Gives back the heap room of the record (the cells live in the arena, where no destructor
    // runs, but their identities hold heap slots); the record is empty afterwards.
    void Forget();

private:
    struct Node {
        unsigned children = 0;
        int some_child = 0;  // the slot value of one child, when there is one
        bool recorded = false;
    };
    // The child of node for slot value, or 0 (the root is never a child).
    unsigned Child(unsigned node, int value) const;

    ParallelBranchIdList *first = nullptr;
    std::vector<Node> nodes;
    std::unordered_map<std::uint64_t, unsigned> edges;  // (node, slot value) -> child
};

enum OccurrenceIdentification { ReadOccurrence = 0, WriteOccurrence = 1, ReadOrWriteOccurrence = 2 };

class AllVariableSymbol : public SourcePragmaSymbol {
public:
    AllVariableSymbol(VirtualTypeSymbol *type, front::SourcePragma *pragma)
        : SourcePragmaSymbol(pragma), type(type) {}

    virtual int IsSetAble() { return 1; }
    void print(std::ostream &out) override;
    // The form of a reference in an expression: n for a variable, "@n" for a constant.
    virtual void PrintIndex(std::ostream &out);
    void SetTableIndex(front::TableIndex *table_index) override;
    front::Index *MyIndex() override { return index; }

    VirtualTypeSymbol *GetType() const { return type; }
    ExpressionSymbol *GetValue() const { return value; }

protected:
    VirtualTypeSymbol *type;
    front::Index *index = nullptr;
    ExpressionSymbol *value = nullptr;
};

// A variable the checker makes; its pragma says what it holds for the ic reader.
class UnnamedVariableSymbol : public AllVariableSymbol {
public:
    UnnamedVariableSymbol(VirtualTypeSymbol *type, front::Pragma *kind, front::SourcePragma *pragma)
        : AllVariableSymbol(type, pragma), kind(kind) {}
    UnnamedVariableSymbol(VirtualTypeSymbol *type, front::SourcePragma *pragma)
        : AllVariableSymbol(type, pragma) {}

    void print(std::ostream &out) override;
    front::Pragma *GetPragma() const { return kind; }
    void SetPragma(front::Pragma *pragma) { kind = pragma; }

private:
    front::Pragma *kind = nullptr;
};

class VariableSymbol : public AllVariableSymbol {
public:
    VariableSymbol(Identifier *name, VirtualTypeSymbol *type, front::SourcePragma *pragma)
        : AllVariableSymbol(type, pragma), name(name) {}

    int IsSameSymbol(Identifier *id) override;
    Identifier *GetName() override { return name; }
    void print(std::ostream &out) override;
    virtual int HasConcurentOccurrence(ParallelBranchId &where, OccurrenceIdentification kind);
    virtual void AddOccurrence(ParallelBranchId &where, OccurrenceIdentification kind);

protected:
    Identifier *name;
};

class ConstantVariable : public VariableSymbol {
public:
    ConstantVariable(Identifier *name, VirtualTypeSymbol *type, ExpressionSymbol *constant_value,
                     front::SourcePragma *pragma)
        : VariableSymbol(name, type, pragma) {
        value = constant_value;
    }
    int IsSetAble() override { return 0; }
    void print(std::ostream &out) override;
    void PrintIndex(std::ostream &out) override;
};

class SetableVariable : public VariableSymbol {
public:
    SetableVariable(Identifier *name, VirtualTypeSymbol *type, front::SourcePragma *pragma);

    void print(std::ostream &out) override;
    int HasConcurentOccurrence(ParallelBranchId &where, OccurrenceIdentification kind) override;
    void AddOccurrence(ParallelBranchId &where, OccurrenceIdentification kind) override;
    ~SetableVariable() override { ForgetOccurrences(); }
    void ForgetOccurrences() {
        delete uses;
        uses = nullptr;
    }

private:
    front::NamePragma *name_pragma;
    // Made at the first use and dropped once the scope is checked: a module declares many
    // variables, and the records of uses are needed only while their scope is checked.
    struct Uses {
        OccurrenceList reads;
        OccurrenceList writes;
    };
    Uses *uses = nullptr;
};

class AllVariableSymbolList {
public:
    // In the arena at pointer alignment: see tessil/arena.h.
    static void *operator new(std::size_t size) { return tessil::ArenaAllocatePacked(size); }
    static void operator delete(void *) {}
    AllVariableSymbolList(AllVariableSymbol *symbol, AllVariableSymbolList *next)
        : symbol(symbol), next(next) {}
    // Links this list at the end of list; returns the head of the result.
    AllVariableSymbolList *append(AllVariableSymbolList *list);

    AllVariableSymbol *symbol;
    AllVariableSymbolList *next;
};

// The variables' reference forms joined by ",".
std::ostream &operator<<(std::ostream &out, AllVariableSymbolList *list);
