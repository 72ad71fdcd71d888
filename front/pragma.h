// The pragmas the ic writer attaches to entries: "%", a kind word, a value, "%".
//
//   out << new front::SourcePragma(position);   // "%lc: 12 5 0%"
//
// Pragmas never change after construction and may be shared by several owners.
#pragma once

#include <ostream>

#include "front/syntax_node.h"
#include "front/tables.h"
#include "tessil/arena.h"

class Identifier;
class TextPointer;

namespace front {

class Index;

class Pragma {
public:
    // Kept until the program ends, in the arena at pointer alignment: see tessil/arena.h.
    static void *operator new(std::size_t size) { return tessil::ArenaAllocatePacked(size); }
    static void operator delete(void *) {}
    Pragma() = default;
    virtual ~Pragma() = default;
    virtual void print(std::ostream &out);
};

class PreviousPragma : public Pragma {
public:
    explicit PreviousPragma(Index *previous) : index(previous) {}
    void print(std::ostream &out) override;
    Index *GetIndex() const { return index; }

private:
    Index *index;
};

class NamePragma : public Pragma {
public:
    explicit NamePragma(Identifier *name) : name(name) {}
    void print(std::ostream &out) override;

private:
    Identifier *name;
};

class CountPragma : public Pragma {
public:
    void print(std::ostream &out) override;
};

class SigValPragma : public Pragma {
public:
    explicit SigValPragma(Index *signal) : index(signal) {}
    void print(std::ostream &out) override;
    Index *GetIndex() const { return index; }

private:
    Index *index;
};

// Names the same signal as the value pragma it is made from.
class PreValPragma : public Pragma {
public:
    explicit PreValPragma(SigValPragma *value) : index(value->GetIndex()) {}
    void print(std::ostream &out) override;
    Index *GetIndex() const { return index; }

private:
    Index *index;
};

class SigBoolPragma : public Pragma {
public:
    explicit SigBoolPragma(Index *signal) : index(signal) {}
    void print(std::ostream &out) override;
    Index *GetIndex() const { return index; }

private:
    Index *index;
};

// "%lc: line column 0%". In a file whose positions come from a preprocessor's marks, only the
// positions read from a mark are written; the others write nothing.
// The pragma keeps a copy of the position, in as much room as a pointer: the node it comes from
// may go before the module is written (an operator's, see Expression in front/tree.h).
class SourcePragma : public Pragma {
public:
    explicit SourcePragma(TextPointer *position) : position(position) {}
    void print(std::ostream &out) override;
    TextPointer *GetTextPointer() const { return position.get(); }

protected:
    void PrintPosition(std::ostream &out, const char *keyword);

private:
    KeptPosition position;
};

// "%lc_end: line column 0%", the end of a module.
class EndSourcePragma : public SourcePragma {
public:
    explicit EndSourcePragma(TextPointer *position) : SourcePragma(position) {}
    void print(std::ostream &out) override;
};

// What a SourcePragma of the position writes, nothing for no position. Statements and the pause
// table keep the position itself: a module makes a pragma object per statement otherwise.
void PutSourcePosition(std::ostream &out, TextPointer *position);

// Nothing for no pragma.
std::ostream &operator<<(std::ostream &out, Pragma *pragma);
inline std::ostream &operator<<(std::ostream &out, PreviousPragma *p) {
    return out << static_cast<Pragma *>(p);
}
inline std::ostream &operator<<(std::ostream &out, NamePragma *p) {
    return out << static_cast<Pragma *>(p);
}
inline std::ostream &operator<<(std::ostream &out, CountPragma *p) {
    return out << static_cast<Pragma *>(p);
}
inline std::ostream &operator<<(std::ostream &out, SigValPragma *p) {
    return out << static_cast<Pragma *>(p);
}
inline std::ostream &operator<<(std::ostream &out, PreValPragma *p) {
    return out << static_cast<Pragma *>(p);
}
inline std::ostream &operator<<(std::ostream &out, SigBoolPragma *p) {
    return out << static_cast<Pragma *>(p);
}
inline std::ostream &operator<<(std::ostream &out, SourcePragma *p) {
    return out << static_cast<Pragma *>(p);
}
inline std::ostream &operator<<(std::ostream &out, EndSourcePragma *p) {
    return out << static_cast<Pragma *>(p);
}

// The pause table ("pauses" in ic8, "halts" otherwise): entry k is the source pragma of the k-th
// pause, halt or return statement, kept as its position (may be null: the entry writes nothing).
// Its entries are not numbered.
class SourcePragmaTable : public Table {
public:
    explicit SourcePragmaTable(Identifier *name) : Table(name) {}
    ~SourcePragmaTable() override { delete[] items; }

    void AddSymbol(TextPointer *position);
    void Resize() { Grow(items); }
    TextPointer *Ith(unsigned i) const { return items[i]; }
    void PrintIth(std::ostream &out, unsigned i) override;

private:
    TextPointer **items = nullptr;
};

inline std::ostream &operator<<(std::ostream &out, SourcePragmaTable *table) {
    return out << static_cast<Table *>(table);
}

}  // namespace front
