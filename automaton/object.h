// Base of trov's sc object model: output style, library errors, indexes, lists, the table entry
// root, identifiers and integer sets. Everything here is trov's own; the support library has
// classes of the same names.
#pragma once

#include <ostream>

#include "tessil/arena.h"

namespace trov {

// Library errors: bad data ends the run with status 1, a warning lets it go on.
[[noreturn]] void FatalError(const char *text);
void Warning(const char *text);
[[noreturn]] void AssertionFailed(const char *file, unsigned line, const char *condition);

// The file that -o named is written under a temporary name beside it, which takes the name when the
// run ends well: a run that fails removes the temporary and leaves an earlier file as it was.
void DiscardOutputFile();

#define TROV_ASSERT(condition) \
    ((condition) ? (void)0 : ::trov::AssertionFailed(__FILE__, __LINE__, #condition))

// The two printed dialects: SC8 writes every field as the sc8 reader expects it, SC6 the oc
// declaration dialect.
class Options {
public:
    class OutputStyle {};
    static OutputStyle OUTPUTSTYLE_SC6;
    static OutputStyle OUTPUTSTYLE_SC8;
    static OutputStyle *osOutputStyle;
    static bool IsSC6OutputStyle() { return osOutputStyle == &OUTPUTSTYLE_SC6; }
    static bool IsSC8OutputStyle() { return osOutputStyle == &OUTPUTSTYLE_SC8; }
};

// A singly linked list of element pointers; it frees its cells, never the elements.
template <class T> struct ChainCell {
    explicit ChainCell(T *element) : element(element) {}
    T *element;
    ChainCell *next = nullptr;
    void SetNext(ChainCell *cell) { next = cell; }
};

template <class T> class Chain {
public:
    using Cell = ChainCell<T>;
    Chain() = default;
    explicit Chain(T *element) { Append(element); }
    Chain(const Chain &) = delete;
    Chain &operator=(const Chain &) = delete;
    virtual ~Chain() {
        for (Cell *c = first_; c != nullptr;) {
            Cell *next = c->next;
            delete c;
            c = next;
        }
    }
    void Append(T *element) {
        Cell *cell = new Cell(element);
        if (last_) last_->next = cell;
        else first_ = cell;
        last_ = cell;
        ++count_;
    }
    int Size() const { return count_; }
    // The element n steps after the first; n must be below Size().
    T *GetNth(int n) const {
        Cell *c = first_;
        while (n-- > 0) c = c->next;
        return c->element;
    }
    Cell *First() const { return first_; }

protected:
    Cell *first_ = nullptr;
    Cell *last_ = nullptr;
    int count_ = 0;
};

template <class T> class ChainIterator {
public:
    explicit ChainIterator(const Chain<T> *list) : cell_(list ? list->First() : nullptr) {}
    T *operator()() {
        if (!cell_) return nullptr;
        T *element = cell_->element;
        cell_ = cell_->next;
        return element;
    }

private:
    ChainCell<T> *cell_;
};

// Separator codes of the list printers: 1 ",", 2 nothing, anything else one blank.
const char *ListSeparator(int style);

// Indexes name table entries: numbered, predefined ($n) or none ("-").
class Index {
public:
    // Many and small, made once per module read and kept with it: they take their room from the
    // arena, in huge pages, instead of a heap block each.
    static void *operator new(std::size_t size) { return tessil::ArenaAllocate(size); }
    static void operator delete(void *) {}
    virtual bool IsDefined() const { return false; }
    virtual bool IsUndefined() const { return false; }
    virtual bool IsPredefined() const { return false; }
    virtual bool IsNum() const { return false; }
    virtual void Print(std::ostream &out) const = 0;
    virtual ~Index() = default;
    virtual int Value() const = 0;
    virtual bool operator==(const Index &other) const = 0;
    virtual Index *Clone() const = 0;
    virtual void Renumber(int mapTableSize, const int *map) = 0;
    bool operator!=(const Index &other) const { return !(*this == other); }
};
std::ostream &operator<<(std::ostream &out, const Index &index);

class UndefinedIndex : public Index {
public:
    UndefinedIndex() = default;
    UndefinedIndex(const UndefinedIndex &) = default;
    bool IsUndefined() const override { return true; }
    void Print(std::ostream &out) const override;
    int Value() const override { return -1; }
    bool operator==(const Index &other) const override { return other.IsUndefined(); }
    Index *Clone() const override { return new UndefinedIndex; }
    void Renumber(int mapTableSize, const int *map) override;
};

class DefinedIndex : public Index {
public:
    explicit DefinedIndex(int value) : _value(value) {}
    bool IsDefined() const override { return true; }
    int Value() const override { return _value; }

protected:
    int _value;
};

class NumIndex : public DefinedIndex {
public:
    explicit NumIndex(int value) : DefinedIndex(value) {}
    bool IsNum() const override { return true; }
    void Print(std::ostream &out) const override;
    bool operator==(const Index &other) const override {
        return other.IsNum() && other.Value() == _value;
    }
    Index *Clone() const override { return new NumIndex(_value); }
    void Renumber(int mapTableSize, const int *map) override;
};

class PredefinedIndex : public DefinedIndex {
public:
    explicit PredefinedIndex(int value) : DefinedIndex(value) {}
    bool IsPredefined() const override { return true; }
    void Print(std::ostream &out) const override;
    bool operator==(const Index &other) const override {
        return other.IsPredefined() && other.Value() == _value;
    }
    Index *Clone() const override { return new PredefinedIndex(_value); }
    void Renumber(int, const int *) override {}
};

// The one shared undefined index that accessors answer when they have nothing to name.
extern UndefinedIndex GlobalUndefinedIndexAgregate;
extern Index *GlobalUndefinedIndex;

using IndexCell = ChainCell<Index>;
using IndexListIterator = ChainIterator<Index>;

class IndexList : public Chain<Index> {
public:
    IndexList() = default;
    explicit IndexList(Index *index) : Chain(index) {}
    IndexList *Append(Index *index) {
        Chain::Append(index);
        return this;
    }
    IndexList *Clone() const;
    void Print(std::ostream &out, int style) const;
};

class PragmaList;

// Root of every table entry: its own index and the pragmas written behind it, both owned.
class ZembrilObject {
public:
    ZembrilObject(Index *index, PragmaList *pragmas) : index_(index), pragmas_(pragmas) {}
    // Many and small, made once per module read and kept with it: they take their room from the
    // arena, in huge pages, instead of a heap block each.
    static void *operator new(std::size_t size) { return tessil::ArenaAllocate(size); }
    static void operator delete(void *) {}
    ZembrilObject(const ZembrilObject &) = delete;
    ZembrilObject &operator=(const ZembrilObject &) = delete;
    virtual ~ZembrilObject();
    virtual ZembrilObject *Clone();
    virtual void Print(std::ostream &out) const = 0;

    Index *Idx() const { return index_; }
    Index *getIdx() const { return index_; }
    PragmaList *Pragmas() const { return pragmas_; }
    void *AuxInfo() const { return aux_; }
    void SetAuxInfo(void *aux) { aux_ = aux; }
    // The table line: index, ": ", own text, the pragmas, a newline.
    void PrintObj(std::ostream &out) const;

private:
    Index *index_;
    PragmaList *pragmas_;
    void *aux_ = nullptr;
};

using ZembrilObjectCell = ChainCell<ZembrilObject>;
using ZembrilObjectList = Chain<ZembrilObject>;

class Ident {
public:
    explicit Ident(const char *text);
    Ident(const Ident &other);
    Ident &operator=(const Ident &) = delete;
    ~Ident();
    const char *String() const { return text_; }
    void Print(std::ostream &out) const;
    bool Equals(const Ident &other) const;
    Ident *Clone() const { return new Ident(text_); }
    // A heap copy with every character but letters, digits, '_' and '$' turned into 'x'.
    static char *DuplicateAndCorrect(const char *text);

private:
    char *text_;
};
std::ostream &operator<<(std::ostream &out, const Ident &ident);

// Distinct ints in ascending order in one array.
class IntSet {
public:
    IntSet();
    IntSet(const IntSet &) = delete;
    IntSet &operator=(const IntSet &) = delete;
    ~IntSet();
    int Size() const { return _Size; }
    int Get(int index) const;
    int InsertIndex(int x) const;
    void Add(int x);
    void Del(int x);

private:
    int capacity_;
    int *elements_;
    int _Size;
};
std::ostream &operator<<(std::ostream &out, const IntSet &set);

class IndexRange {
public:
    IndexRange(int first, int second) : first_(first), second_(second) {}
    int First() const { return first_; }
    int Second() const { return second_; }

private:
    int first_, second_;
};

}  // namespace trov
