#include "automaton/object.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "automaton/pragma.h"
#include "support/output_files.h"

namespace trov {

void DiscardOutputFile() {
    std::cout.flush();
    std::fflush(stdout);
    brame::RemoveOutputFiles();
}

void FatalError(const char *text) {
    DiscardOutputFile();
    std::cerr << "ERROR : " << text << std::endl;
    std::exit(1);
}

void Warning(const char *text) { std::cerr << "WARNING : " << text << std::endl; }

void AssertionFailed(const char *file, unsigned line, const char *condition) {
    DiscardOutputFile();
    std::fprintf(stderr, "%s:%u: failed assertion `%s'\n", file, line, condition);
    // abort() need not flush stdio buffers, so the message is pushed out first.
    std::fflush(stderr);
    std::abort();
}

Options::OutputStyle Options::OUTPUTSTYLE_SC6;
Options::OutputStyle Options::OUTPUTSTYLE_SC8;
// Styles are told apart by address alone, since the two objects carry no data.
Options::OutputStyle *Options::osOutputStyle = &Options::OUTPUTSTYLE_SC8;

const char *ListSeparator(int style) {
    switch (style) {
    case 1: return ",";
    case 2: return "";
    default: return " ";
    }
}

std::ostream &operator<<(std::ostream &out, const Index &index) {
    index.Print(out);
    return out;
}

void UndefinedIndex::Print(std::ostream &out) const { out << "-"; }

void UndefinedIndex::Renumber(int, const int *) { TROV_ASSERT(0); }

void NumIndex::Print(std::ostream &out) const { out << _value; }

void NumIndex::Renumber(int MapTableSize, const int *map) {
    // The map is indexed by the old number: with a map {4, 0, 2} of size 3, index 0 becomes 4, and
    // index 3 fails here.
    TROV_ASSERT((MapTableSize>_value)&&(0<=_value));
    _value = map[_value];
}

void PredefinedIndex::Print(std::ostream &out) const { out << "$" << _value; }

UndefinedIndex GlobalUndefinedIndexAgregate;
Index *GlobalUndefinedIndex = &GlobalUndefinedIndexAgregate;

IndexList *IndexList::Clone() const {
    IndexList *copy = new IndexList;
    // The indexes are cloned too, so the copy shares none with this list. A null element would end
    // the loop early.
    IndexListIterator next(this);
    while (Index *index = next()) copy->Append(index->Clone());
    return copy;
}

void IndexList::Print(std::ostream &out, int style) const {
    const char *separator = ListSeparator(style);
    for (Cell *c = first_; c != nullptr; c = c->next) {
        if (c != first_) out << separator;
        c->element->Print(out);
    }
}

ZembrilObject::~ZembrilObject() {
    // Index's operator delete does nothing, so this runs the destructor but gives no room back to
    // the arena.
    delete index_;
    if (pragmas_) pragmas_->DeletePragmas();
    delete pragmas_;
}

ZembrilObject *ZembrilObject::Clone() {
    FatalError("ZembrilObject::Clone () : cloning Zembril objects is not implemented");
}

void ZembrilObject::PrintObj(std::ostream &out) const {
    index_->Print(out);
    out << ": ";
    Print(out);
    if (pragmas_ && pragmas_->Size() > 0) {
        out << " ";
        pragmas_->Print(out, 0);
    }
    out << "\n";
}

Ident::Ident(const char *text) : text_(DuplicateAndCorrect(text)) {}

Ident::Ident(const Ident &other) : text_(DuplicateAndCorrect(other.text_)) {}

Ident::~Ident() { delete[] text_; }

void Ident::Print(std::ostream &out) const { out << text_; }

bool Ident::Equals(const Ident &other) const { return std::strcmp(text_, other.text_) == 0; }

char *Ident::DuplicateAndCorrect(const char *text) {
    size_t length = std::strlen(text);
    char *copy = new char[length + 1];
    bool corrected = false;
    for (size_t i = 0; i < length; ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        bool good = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                    c == '_' || c == '$';
        // Each bad byte becomes one 'x', so the length is kept: "a-b" gives "axb" and a single
        // warning. The caller frees the result with delete[].
        copy[i] = good ? text[i] : 'x';
        corrected = corrected || !good;
    }
    copy[length] = 0;
    if (corrected) Warning("Identificator initialized with bad string");
    return copy;
}

std::ostream &operator<<(std::ostream &out, const Ident &ident) {
    ident.Print(out);
    return out;
}

IntSet::IntSet() : capacity_(16), elements_(new int[16]), _Size(0) {}

IntSet::~IntSet() { delete[] elements_; }

int IntSet::Get(int index) const {
    TROV_ASSERT((index>=0)&&(index<_Size));
    return elements_[index];
}

// Gives the position of the first element not below x, or _Size when there is none; callers must
// still compare the element found there.
int IntSet::InsertIndex(int x) const {
    if (_Size <= 15) {
        int i = 0;
        while (i < _Size && elements_[i] < x) ++i;
        return i;
    }
    if (elements_[_Size - 1] < x) return _Size;
    if (elements_[_Size - 1] == x) return _Size - 1;
    if (!(elements_[0] < x)) return 0;
    int lo = 0, hi = _Size - 1;
    // The end checks above leave elements_[lo] < x < elements_[hi], and each step keeps that. With
    // 0, 2, ..., 30 and x = 7, hi goes 15, 7, 5, 4 while lo stops at 3, so 4 is returned, the
    // place of 8.
    while (hi - lo > 1) {
        int mid = (lo + hi) / 2;
        if (elements_[mid] == x) return mid;
        if (elements_[mid] < x) lo = mid;
        else hi = mid;
    }
    return hi;
}

void IntSet::Add(int x) {
    int at = InsertIndex(x);
    // The bound is tested first because position _Size holds no element; a duplicate leaves the
    // set unchanged.
    if (at < _Size && elements_[at] == x) return;
    if (_Size == capacity_) {
        int *grown = new int[capacity_ + 16];
        std::memcpy(grown, elements_, sizeof(int) * _Size);
        delete[] elements_;
        elements_ = grown;
        capacity_ += 16;
    }
    // Growth comes before this shift, which needs one free slot at the end.
    std::memmove(elements_ + at + 1, elements_ + at, sizeof(int) * (_Size - at));
    elements_[at] = x;
    ++_Size;
}

void IntSet::Del(int x) {
    int at = InsertIndex(x);
    if (at >= _Size || elements_[at] != x) return;
    // Deleting 5 from {3, 5, 9} moves one int down; the capacity stays.
    std::memmove(elements_ + at, elements_ + at + 1, sizeof(int) * (_Size - at - 1));
    --_Size;
}

std::ostream &operator<<(std::ostream &out, const IntSet &set) {
    out << "{" << set.Size() << ":";
    for (int i = 0; i < set.Size(); ++i) out << set.Get(i) << " ";
    return out << "}";
}

}  // namespace trov
