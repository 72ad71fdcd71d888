/*
 * Gives indexes, each a kind paired with a number, their checks, comparisons, order and printing,
 * and builds lists of them on a chain of cells. Equality and conversion to int report an undefined
 * index through InternalError, while the order and the list searches look at kind and value
 * directly and so accept one. Lists print their items through the index output operator, hence
 * through the printer installed in p_printer.
 */
#include "tessil/index.h"

#include <ostream>

#include "tessil/hooks.h"

Index::Printer Index::p_printer = Index::DefaultPrinter;

// The value -1 leaves the index undefined whatever the flag says. With the default printer, (5, 1)
// prints as $5 and (5, 0) as 5.
Index::Index(int v, int predefined) : value(v), kind(Undefined) {
    if (v != -1) kind = predefined == 1 ? Predefined : Integer;
}

Index::Index(int v, IndexType k) : value(v), kind(k) {
    // The range test relies on Undefined being the lowest kind and UserDefined the highest.
    if (k < Undefined || k > UserDefined) {
        InternalError("index", __LINE__, "illegal index type");
        value = -1;
        // Should the hook return, the object is still left in a consistent undefined state.
        kind = Undefined;
    } else if (v == -1 && (k == Predefined || k == Integer)) {
        InternalError("index", __LINE__, "non-coherent type and value");
        kind = Undefined;
    }
}

Index::operator int() const {
    if (kind == Undefined) InternalError("tessil/index", 175, "cast of undefined index");
    return value;
}

// Kind and value both count: predefined 3 and integer 3 differ.
bool operator==(const Index &a, const Index &b) {
    if (a.kind == Index::Undefined || b.kind == Index::Undefined)
        InternalError("tessil/index", 128, "undefined index comparizon");
    return a.kind == b.kind && a.value == b.value;
}

bool operator!=(const Index &a, const Index &b) {
    if (a.kind == Index::Undefined || b.kind == Index::Undefined)
        InternalError("tessil/index", 135, "undefined index comparizon");
    return !(a.kind == b.kind && a.value == b.value);
}

// Kinds order first, so an undefined index comes before the others whatever its value.
bool operator<(const Index &a, const Index &b) {
    if (a.kind != b.kind) return a.kind < b.kind;
    return a.value < b.value;
}

void Index::Print(std::ostream &os) const { p_printer(os, *this); }

void Index::DefaultPrinter(std::ostream &os, const Index &i) {
    switch (i.kind) {
    case Undefined:
        os << '-';
        break;
    case Predefined:
        os << '$' << i.value;
        break;
    case UserDefined:
        // Programs that use this kind install their own printer.
        InternalError("index", 50, "Index::Print");
        break;
    default:
        os << i.value;
        break;
    }
}

std::ostream &operator<<(std::ostream &os, const Index &i) {
    i.Print(os);
    return os;
}

// A shallow copy walks the same cells as other; a deep one gets cells of its own.
IndexList::IndexList(const IndexList &other, int deep) {
    if (deep) chain.AppendCopies(other.chain);
    else chain = other.chain;
}

// Assignment copies the values into new cells, even where copy construction would share them.
IndexList &IndexList::operator=(const IndexList &other) {
    if (this == &other) return *this;
    tessil_detail::Chain<Index> source = other.chain;  // keeps the cells alive if other shares ours
    chain.Reset();
    chain.AppendCopies(source);
    return *this;
}

// Keeps an ascending list ascending: 7 put into 2 5 9 stops at 9 and is linked after 5. The search
// for a duplicate ends there too, so it relies on that order.
void IndexList::Insert(const Index &index) {
    Cell *prev = nullptr;
    int n = 0;
    for (Cell *c = chain.First(); c && n < chain.Length(); prev = c, c = chain.Next(c), ++n) {
        // Plain comparisons: the list may hold undefined indexes, which are never "equal".
        if (c->value.Type() == index.Type() && c->value.Value() == index.Value()) return;
        if (index < c->value) {
            chain.InsertAfter(prev, index);
            return;
        }
    }
    chain.Append(index);
}

// Neither sorts nor drops duplicates; 1 2 merged with itself gives 1 2 1 2.
void IndexList::Merge(const IndexList &other) { chain.AppendCopies(other.chain); }

Index IndexList::First() const {
    if (chain.Empty()) {
        InternalError("index", __LINE__, "IndexList::First of empty list");
        return Index();
    }
    return chain.First()->value;
}

Index IndexList::Last() const {
    if (chain.Empty()) {
        InternalError("index", __LINE__, "IndexList::Last of empty list");
        return Index();
    }
    return chain.Last()->value;
}

bool IndexList::Contains(const Index &index) const {
    IndexListIterator next(*this);
    while (const Index *c = next())
        if (c->Type() == index.Type() && c->Value() == index.Value()) return true;
    return false;
}

void IndexList::ItemPrinter(std::ostream &os, const Index &i) { os << i; }

// Items 1 and 2 with ", ", "(" and ")" give (1, 2). An empty list writes nothing, not even the
// brackets, unless always is set.
void IndexList::GenericPrint(std::ostream &os, ItemPrinterType item, const char *separator, const char *opening,
                             const char *closing, int always) const {
    if (chain.Empty() && !always) return;
    if (opening) os << opening;
    IndexListIterator next(*this);
    bool first = true;
    while (Index *i = next()) {
        if (!first && separator) os << separator;
        first = false;
        item(os, *i);
    }
    if (closing) os << closing;
}

void IndexList::Print(std::ostream &os, const char *separator, const char *opening, const char *closing,
                      int always) const {
    GenericPrint(os, ItemPrinter, separator, opening, closing, always);
}

bool operator==(const IndexList &a, const IndexList &b) {
    // Equal lengths let both walks end together.
    if (a.Length() != b.Length()) return false;
    IndexListIterator na(a), nb(b);
    Index *x, *y;
    while ((x = na()) && (y = nb()))
        if (!(*x == *y)) return false;
    return true;
}

bool operator!=(const IndexList &a, const IndexList &b) { return !(a == b); }

std::ostream &operator<<(std::ostream &os, const IndexList &list) {
    list.Print(os, " ", nullptr, nullptr, 0);
    return os;
}
