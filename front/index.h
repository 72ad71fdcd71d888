// Indexes the ic writer prints ("n", "$n", "-", "first:"), lists of them, and the statement
// references through which code generation names statements before they are placed.
//
//   TableIndexRef *here = new TableIndexRef, *next = new TableIndexRef;
//   here->SetReferenceIndex(next);   // nothing emitted at here: it is wherever next lands
//   next->SetAddress(7);             // here and next both print 7
//
// Index objects are shared by many owners and never change after construction. The statement
// references of a module being read are given back once it is written (front/phase_room.h).
#pragma once

#include <cstdint>
#include <ostream>

#include "front/lists.h"
#include "front/phase_room.h"
#include "tessil/arena.h"

namespace front {

class TableIndex;

class Index {
public:
    // In the arena at pointer alignment: see tessil/arena.h.
    static void *operator new(std::size_t size) { return tessil::ArenaAllocatePacked(size); }
    static void operator delete(void *) {}
    virtual ~Index() = default;
    // The checked conversion to a table number; the kinds that are not one are internal errors.
    virtual TableIndex *IndexClass();
    virtual void print(std::ostream &out);
};

class TableIndex : public Index {
public:
    explicit TableIndex(unsigned value) : value(value) {}
    TableIndex *IndexClass() override { return this; }
    void print(std::ostream &out) override;
    unsigned Value() const { return value; }

protected:
    // Only for UnreferencedTableIndex.
    TableIndex() : value(65111) {}
    unsigned value;
};

class PredefinedSymbolIndex : public TableIndex {
public:
    explicit PredefinedSymbolIndex(unsigned value) : TableIndex(value) {}
    void print(std::ostream &out) override;
};

// The index of what has no successor yet; printing it means a statement was never linked.
class UnreferencedTableIndex : public TableIndex {
public:
    UnreferencedTableIndex() = default;
    void print(std::ostream &out) override;
};

// No previous signal: "-" in ic8, "first:" in the older dialects.
class FirstIndex : public Index {
public:
    void print(std::ostream &out) override;
};

class UseFlagIndex : public Index {
public:
    void print(std::ostream &out) override;
};

std::ostream &operator<<(std::ostream &out, Index *index);

class IndexList : public TypedList<Index> {
public:
    IndexList() = default;
    explicit IndexList(Index *first) : TypedList(first) {}
    virtual ~IndexList() = default;
    // Lists are written with operator<<; this one is never meant to be reached.
    virtual void print(std::ostream &out);
};

class IndexListIterator : public TypedListIterator<Index> {
public:
    explicit IndexListIterator(IndexList *list) : TypedListIterator(list) {}
};

// Elements joined by ", ".
std::ostream &operator<<(std::ostream &out, IndexList *list);

// A statement address that may not be known yet. A reference is either bound (it holds its
// index) or an alias of another reference (it prints whatever that one finally holds), and it
// becomes one of the two once: binding a bound reference, aliasing a reference twice or
// closing an alias cycle are internal errors. Binding an alias binds the end of its chain.
// There are several per statement: a bound one holds its address itself, in two words.
class TableIndexRef {
public:
    // Read until the module is written: in the phase room (front/phase_room.h).
    static void *operator new(std::size_t size) { return PhaseAllocate(size); }
    static void operator delete(void *) {}
    TableIndexRef() = default;
    // Bound for good to an index made elsewhere, printed through it.
    explicit TableIndexRef(TableIndex *index) : word(index ? Word(index) | Fixed : std::uintptr_t(Unset)) {}

    void SetReferenceIndex(TableIndexRef *other);
    void SetAddress(unsigned address);

    int IsAlias() const { return State() == Alias; }
    // The reference at the end of the alias chain (this one when not an alias).
    TableIndexRef *Resolve();
    // Whether the end of the chain holds an index.
    bool IsBound() { unsigned state = Resolve()->State(); return state == Bound || state == Fixed; }
    // Prints the index at the end of the chain; an unbound one is an internal error.
    void Print(std::ostream &out);

private:
    // A module makes several references per statement: one word each. The low two bits tell the
    // state; the rest is the alias or the fixed index (both at least 4-byte aligned), or the
    // address shifted left by two.
    enum : unsigned { Unset = 0, Alias = 1, Fixed = 2, Bound = 3 };
    static std::uintptr_t Word(const void *pointer) { return reinterpret_cast<std::uintptr_t>(pointer); }
    unsigned State() const { return unsigned(word & 3); }
    TableIndexRef *AliasOf() const { return reinterpret_cast<TableIndexRef *>(word & ~std::uintptr_t(3)); }
    TableIndex *FixedIndex() const { return reinterpret_cast<TableIndex *>(word & ~std::uintptr_t(3)); }
    unsigned Address() const { return unsigned(word >> 2); }
    void SetAlias(TableIndexRef *other) { word = Word(other) | Alias; }

    std::uintptr_t word = Unset;
};

std::ostream &operator<<(std::ostream &out, TableIndexRef *ref);

class TableIndexRefList : public TypedList<TableIndexRef> {
public:
    TableIndexRefList() = default;
    explicit TableIndexRefList(TableIndexRef *first) : TypedList(first) {}
};

class TableIndexRefListIterator : public TypedListIterator<TableIndexRef> {
public:
    explicit TableIndexRefListIterator(TableIndexRefList *list) : TypedListIterator(list) {}
};

// References joined by ", ".
std::ostream &operator<<(std::ostream &out, TableIndexRefList *list);

// The trap stack and the synchroniser stack of code generation. Statements print the trap
// stacks: a stack and its items live in the phase room (front/phase_room.h) with the statements,
// so the module's many small stacks cost no heap block each and need no destructor.
class TableIndexRefStack {
public:
    static void *operator new(std::size_t size) { return PhaseAllocate(size); }
    static void operator delete(void *) {}
    TableIndexRefStack() = default;
    TableIndexRefStack(const TableIndexRefStack &) = delete;
    TableIndexRefStack &operator=(const TableIndexRefStack &) = delete;

    void Push(TableIndexRef *ref);
    void Pop();
    TableIndexRef *Top();
    // depth 0 is the newest reference.
    TableIndexRef *GetFromTop(unsigned depth);
    // Every reference on the stack, newest first.
    TableIndexRefList *GetIndexRefList();
    void Resize();

    unsigned Size() const { return top; }
    unsigned Capacity() const { return capacity; }

private:
    unsigned increment = 5;
    unsigned top = 0;
    unsigned capacity = 0;
    TableIndexRef **items = nullptr;
};

// What pure channels answer and unused type operators hold: prints "-".
extern UseFlagIndex *const punused_index;
// Placeholder of a successor that was never made; printing it is an internal error.
extern TableIndexRef *const NullIndexRef;

}  // namespace front

// Dialect flag of the ic writer, cleared by -noic8.
extern int ic8_mode;
