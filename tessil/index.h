// References to table entries and ordered lists of them.
//
// Text form shared by every format: "-" no entry, "$n" predefined entry n, "n" numbered entry n.
#pragma once

#include <iosfwd>

#include "tessil/cell_chain.h"

class Index {
public:
    // A fixed underlying type: a type read from outside may hold any int, which the constructor checks.
    enum IndexType : int { Undefined = 0, Predefined = 1, Integer = 2, UserDefined = 3 };
    typedef void (*Printer)(std::ostream &, const Index &);

    // The undefined index.
    constexpr Index() : value(-1), kind(Undefined) {}
    // Value -1 is undefined whatever the flag; flag 1 is predefined, anything else numbered.
    Index(int value, int predefined);
    // Both given; a kind outside 0..3 or -1 with kind 1 or 2 is an internal error (gives undefined).
    Index(int value, IndexType kind);
    // Builds without any check, for constants.
    static constexpr Index Make(int value, IndexType kind) { return Index(value, kind, 0); }

    bool IsDefined() const { return kind != Undefined; }
    bool IsUndefined() const { return kind == Undefined; }
    bool IsPredefined() const { return kind == Predefined; }
    bool IsInteger() const { return kind == Integer; }
    bool IsUserDefined() const { return kind == UserDefined; }

    // The value; converting an undefined index is an internal error.
    operator int() const;
    // Value and kind without any check (printers).
    int Value() const { return value; }
    IndexType Type() const { return kind; }

    void Print(std::ostream &) const;

    static Printer p_printer;
    static void SetPrinter(Printer printer) { p_printer = printer ? printer : DefaultPrinter; }
    static void DefaultPrinter(std::ostream &, const Index &);

    friend bool operator==(const Index &, const Index &);
    friend bool operator!=(const Index &, const Index &);
    friend bool operator<(const Index &, const Index &);

private:
    constexpr Index(int v, IndexType k, int) : value(v), kind(k) {}
    int value;
    IndexType kind;
};

std::ostream &operator<<(std::ostream &, const Index &);

inline constexpr Index BooleanTypeIndex = Index::Make(0, Index::Predefined);
inline constexpr Index IntegerTypeIndex = Index::Make(1, Index::Predefined);
inline constexpr Index StringTypeIndex = Index::Make(2, Index::Predefined);
inline constexpr Index FloatTypeIndex = Index::Make(3, Index::Predefined);
inline constexpr Index DoubleTypeIndex = Index::Make(4, Index::Predefined);
inline constexpr Index FalseConstantIndex = Index::Make(0, Index::Predefined);
inline constexpr Index TrueConstantIndex = Index::Make(1, Index::Predefined);
inline constexpr Index BooleanNotFunctionIndex = Index::Make(5, Index::Predefined);
inline constexpr Index BooleanAndFunctionIndex = Index::Make(49, Index::Predefined);
inline constexpr Index BooleanOrFunctionIndex = Index::Make(50, Index::Predefined);

// Ordered list of indexes.
//
// Ownership: cells are shared, never freed under a list that can still walk them. A plain copy
// (copy constructor, IndexList(other, 0), by-value parameters) walks the same cells as its
// source; Concat links the other list's cells; DeleteCells and ResetToEmpty forget the cells,
// which are freed as soon as no list reaches them any more. Structural changes made through one
// sharer after the copy are not guaranteed to show in the other.
class IndexList {
public:
    typedef tessil_detail::ChainCell<Index> Cell;
    typedef void (*ItemPrinterType)(std::ostream &, const Index &);

    IndexList() = default;
    explicit IndexList(const Index &index) { Append(index); }
    // deep non-zero copies every index into new cells; zero shares the other list's cells.
    IndexList(const IndexList &other, int deep);
    // A plain copy shares the cells.
    IndexList(const IndexList &other) = default;
    IndexList(IndexList &&other) noexcept = default;
    // Forgets the own cells, then appends copies of the other list's indexes.
    IndexList &operator=(const IndexList &other);
    IndexList &operator=(IndexList &&other) noexcept = default;

    void Append(const Index &index) { chain.Append(index); }
    // At the head.
    void Cons(const Index &index) { chain.Cons(index); }
    // Sorted insertion by operator<; an index already present is not inserted again.
    void Insert(const Index &index);
    // Appends a copy of every index of the other list, duplicates included.
    void Merge(const IndexList &other);
    // Links the other list's cells after the last one; both lists then share them.
    void Concat(IndexList &other) { chain.Concat(other.chain); }
    // A new deep copy owned by the caller: of this list, or of the list given.
    IndexList *Dup() const { return new IndexList(*this, 1); }
    IndexList *Dup(const IndexList &other) const { return new IndexList(other, 1); }

    void DeleteCells() { chain.Reset(); }
    void ResetToEmpty() { chain.Reset(); }

    int Length() const { return chain.Length(); }
    bool Empty() const { return chain.Empty(); }
    // First and last index; the list must not be empty (internal error, then undefined).
    Index First() const;
    Index Last() const;
    // True when an equal index (kind and value) is in the list; no check on undefined indexes.
    bool Contains(const Index &index) const;

    // Nothing at all for an empty list unless always; a null text prints nothing.
    void Print(std::ostream &, const char *separator, const char *opening, const char *closing,
               int always = 0) const;
    void GenericPrint(std::ostream &, ItemPrinterType item, const char *separator, const char *opening,
                      const char *closing, int always = 0) const;
    static void ItemPrinter(std::ostream &, const Index &);

    // For the pragmas that take over a list's cells.
    void TakeOver(IndexList &other) { chain = other.chain; }

private:
    friend class IndexListIterator;
    tessil_detail::Chain<Index> chain;
};

// Same length and equal indexes position by position.
bool operator==(const IndexList &, const IndexList &);
bool operator!=(const IndexList &, const IndexList &);
// The indexes separated by single blanks.
std::ostream &operator<<(std::ostream &, const IndexList &);

class IndexListIterator {
public:
    explicit IndexListIterator(const IndexList &list) : walk(list.chain) {}
    // The current index, then the next one on each call; null after the last.
    Index *operator()() { return walk(); }

private:
    tessil_detail::ChainWalker<Index> walk;
};
