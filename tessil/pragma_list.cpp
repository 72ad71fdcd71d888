#include "tessil/pragma_list.h"

#include <ostream>
#include <vector>

#include "tessil/hooks.h"

// ---- BasicPragmaList ----

BasicPragmaList &BasicPragmaList::operator=(const BasicPragmaList &other) {
    if (this != &other) {
        // Each list owns its Many, and only the cells inside are shared: copying a tagged rest as
        // it stands would have two destructors delete the same Many. The copy is made before the
        // old one goes, so a throwing allocation leaves this list as it was.
        std::uintptr_t kept = other.many() ? Tag(new Many(*other.many())) : other.rest;
        delete many();
        one = other.one;
        rest = kept;
    }
    return *this;
}

BasicPragmaList &BasicPragmaList::operator=(BasicPragmaList &&other) noexcept {
    // Moving a list onto itself would delete its Many and then empty the list. Clearing the source
    // afterwards leaves a single owner for the Many.
    if (this != &other) {
        delete many();
        one = other.one;
        rest = other.rest;
        other.one = nullptr;
        other.rest = 0;
    }
    return *this;
}

BasicPragmaList::Many &BasicPragmaList::Cells() {
    if (Many *m = many()) return *m;
    Many *cells = new Many;
    // Both pointers are read here, first then second, before the tagged address overwrites rest,
    // where the second one lives.
    for (Pragma *p : {one, second()}) {
        if (!p) continue;
        cells->chain.Append(p);
        cells->kinds |= KindBit(p);
    }
    one = nullptr;
    rest = Tag(cells);
    return *cells;
}

void BasicPragmaList::Append(Pragma *pragma) {
    if (!pragma) return;
    if (!many()) {
        if (!one) {
            one = pragma;
            return;
        }
        if (!second()) {
            SetSecond(pragma);
            return;
        }
    }
    Many &cells = Cells();
    cells.chain.Append(pragma);
    cells.kinds |= KindBit(pragma->Kind());
}

void BasicPragmaList::Cons(Pragma *pragma) {
    if (!pragma) return;
    if (!many()) {
        if (!one) {
            one = pragma;
            return;
        }
        if (!second()) {
            // The old head must move to second place before one is overwritten: consing b onto a
            // list of a gives b, a.
            SetSecond(one);
            one = pragma;
            return;
        }
    }
    Many &cells = Cells();
    cells.chain.Cons(pragma);
    cells.kinds |= KindBit(pragma->Kind());
}

void BasicPragmaList::Concat(BasicPragmaList &other) {
    if (other.Empty()) return;
    // Pragmas held in place have no cells to share: appending them reads the same.
    Many *theirs = other.many();
    if (!theirs) {
        // Both are read before the first Append because other may be this very list. For a list of
        // just a, that Append fills the second place, and reading second() afterwards would add a
        // once more.
        Pragma *first = other.one, *then = other.second();
        Append(first);
        Append(then);
        return;
    }
    unsigned kinds = theirs->kinds;
    Many &cells = Cells();
    cells.chain.Concat(theirs->chain);
    cells.kinds |= kinds;
}

Pragma *BasicPragmaList::Last() const {
    // This also catches a list whose cells were all removed, so the chain below has a last cell.
    // The null return matters only if InternalError comes back.
    if (Empty()) {
        InternalError("pragma_list", __LINE__, "BasicPragmaList::Last of empty list");
        return nullptr;
    }
    if (Many *m = many()) return m->chain.Last()->value;
    return second() ? second() : one;
}

void BasicPragmaList::GenericPrint(std::ostream &os, PragmaPrinterType item, const char *separator,
                                   const char *opening, const char *closing, int always) const {
    if (Empty() && !always) return;
    if (opening) os << opening;
    BasicPragmaListIterator next(*this);
    bool first = true;
    while (Pragma *p = next()) {
        if (!first && separator) os << separator;
        first = false;
        item(os, *p);
    }
    if (closing) os << closing;
}

// ---- PragmaList ----

IndexList PragmaList::AllSignalList;
const IndexList PragmaList::EmptyIndexList;

PragmaList::PragmaList(const PragmaList &other, int copy) {
    if (copy && other.many()) {
        Many *cells = new Many;
        cells->chain.AppendCopies(other.many()->chain);
        cells->kinds = other.many()->kinds;
        rest = Tag(cells);
    } else {
        BasicPragmaList::operator=(other);
    }
}

int PragmaList::CountOfKind(int kind) const {
    // Only library kinds have a bit in the mask, so any other kind counts as 0 here without a
    // walk.
    if (!IsPragmaInList(kind)) return 0;
    int n = 0;
    PragmaListIterator next(*this);
    while (Pragma *p = next())
        if (p->Kind() == kind) ++n;
    return n;
}

Pragma *PragmaList::RemovePragmaOfKind(int kind) {
    if (!IsPragmaInList(kind)) return nullptr;
    Many *m = many();
    if (!m) {
        Pragma *p = one;
        if (p && p->Kind() == kind) {
            one = second();
            rest = 0;
            return p;
        }
        p = second();
        if (p && p->Kind() == kind) {
            rest = 0;
            return p;
        }
        return nullptr;
    }
    // The cells may be shared with copies and concatenations: unlinking one would cut it out of
    // them too. The list takes cells of its own for what stays.
    tessil_detail::Chain<Pragma *> &chain = m->chain;
    std::vector<Pragma *> kept;
    kept.reserve(chain.Length());
    Pragma *found = nullptr;
    unsigned kinds = 0;  // of what stays
    int n = 0;
    // The walk is bounded by this list's own length as well as by a null cell, since shared cells
    // can be linked onward by another list's Concat.
    for (auto *c = chain.First(); c && n < chain.Length(); c = chain.Next(c), ++n) {
        if (!found && c->value->Kind() == kind) {
            found = c->value;
        } else {
            kept.push_back(c->value);
            kinds |= KindBit(c->value);
        }
    }
    if (!found) return nullptr;
    // Reset comes only after a match is certain and the pointers to keep are saved in kept, so a
    // search that finds nothing leaves the cells shared.
    chain.Reset();
    for (Pragma *p : kept) chain.Append(p);
    m->kinds = kinds;
    return found;
}

PragmaList *PragmaList::CollectPragmasOfKind(int kind) const {
    PragmaList *result = new PragmaList;
    if (!IsPragmaInList(kind)) return result;
    PragmaListIterator next(*this);
    while (Pragma *p = next())
        if (p->Kind() == kind) result->Append(p);
    return result;
}

bool PragmaList::IsPragmaInList(const Pragma &pragma) const {
    // A clear bit proves absence only for kinds below NumberOfPragmaKinds. Higher kinds have no
    // bit, so the walk has to decide.
    if (!IsPragmaInList(pragma.Kind()) && pragma.Kind() < Pragma::NumberOfPragmaKinds) return false;
    PragmaListIterator next(*this);
    while (Pragma *p = next())
        if (*p == pragma) return true;
    return false;
}

Pragma *PragmaList::GetPragmaOfKind(int kind) const {
    if (!IsPragmaInList(kind)) return nullptr;
    PragmaListIterator next(*this);
    while (Pragma *p = next())
        if (p->Kind() == kind) return p;
    return nullptr;
}

LcPragma *PragmaList::GetLcPragma(int kind) const {
    if (LcPragma *lc = dynamic_cast<LcPragma *>(GetPragmaOfKind(kind))) return lc;
    return new LcPragma;
}

IncarnPragma *PragmaList::GetIncarnPragma() const {
    if (IncarnPragma *p = dynamic_cast<IncarnPragma *>(GetPragmaOfKind(Pragma::IncarnPragmaKind))) return p;
    return new IncarnPragma(-1, -1);
}

char *PragmaList::GetName() const {
    NamePragma *p = dynamic_cast<NamePragma *>(GetPragmaOfKind(Pragma::NamePragmaKind));
    return p ? p->Name() : nullptr;
}

Index PragmaList::GetPreviousIndex() const {
    PreviousPragma *p = dynamic_cast<PreviousPragma *>(GetPragmaOfKind(Pragma::PreviousPragmaKind));
    return p ? Index(p->PreviousNum(), 0) : Index();
}

Index PragmaList::GetInstanceNumIndex() const {
    InstanceNumPragma *p = dynamic_cast<InstanceNumPragma *>(GetPragmaOfKind(Pragma::InstanceNumPragmaKind));
    return p ? Index(p->InstanceNum(), 0) : Index();
}

Index PragmaList::GetIndexOfKind(int kind) const {
    IndexPragma *p = dynamic_cast<IndexPragma *>(GetPragmaOfKind(kind));
    return p ? p->GetIndex() : Index();
}

const IndexList *PragmaList::GetPIndexList(int kind) const {
    if (IndexListPragma *p = dynamic_cast<IndexListPragma *>(GetPragmaOfKind(kind))) return &p->GetIndexList();
    // The module said its lists were computed: an absent one is empty.
    if (ComputedPragma::AnyFlagSet()) return &EmptyIndexList;
    // An object that names no awaited signals awaits them all.
    if (kind == Pragma::AwaitedPragmaKind) return &AllSignalList;
    return nullptr;
}

const IndexList &PragmaList::GetIndexList(int kind) const {
    // Null and empty become the same here; a caller that must tell an unknown list from an empty
    // one needs GetPIndexList.
    const IndexList *list = GetPIndexList(kind);
    return list ? *list : EmptyIndexList;
}

void PragmaList::ResetComputedFlags() {
    AllSignalList.DeleteCells();
    ComputedPragma::ClearFlags();
}

void PragmaList::PragmaPrinter(std::ostream &os, const Pragma &p) { os << p; }

void PragmaList::Print(std::ostream &os, const char *separator, const char *opening, const char *closing) const {
    GenericPrint(os, PragmaPrinter, separator, opening, closing, 0);
}

std::ostream &operator<<(std::ostream &os, const PragmaList &list) {
    list.Print(os, nullptr, nullptr, nullptr);
    return os;
}
