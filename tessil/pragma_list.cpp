#include "tessil/pragma_list.h"

#include <ostream>

#include "tessil/hooks.h"

// ---- BasicPragmaList ----

BasicPragmaList &BasicPragmaList::operator=(const BasicPragmaList &other) {
    if (this != &other) {
        Many *cells = other.many ? new Many(*other.many) : nullptr;
        delete many;
        many = cells;
        one = other.one;
    }
    return *this;
}

BasicPragmaList &BasicPragmaList::operator=(BasicPragmaList &&other) noexcept {
    if (this != &other) {
        delete many;
        one = other.one;
        many = other.many;
        other.one = nullptr;
        other.many = nullptr;
    }
    return *this;
}

BasicPragmaList::Many &BasicPragmaList::Cells() {
    if (!many) {
        many = new Many;
        if (one) {
            many->chain.Append(one);
            many->kinds = KindBit(one->Kind());
            one = nullptr;
        }
    }
    return *many;
}

void BasicPragmaList::Rekind() {
    if (!many) return;
    unsigned kinds = 0;
    BasicPragmaListIterator next(*this);
    while (Pragma *p = next()) kinds |= KindBit(p->Kind());
    many->kinds = kinds;
}

void BasicPragmaList::Append(Pragma *pragma) {
    if (!pragma) return;
    if (!one && !many) {
        one = pragma;
        return;
    }
    Many &cells = Cells();
    cells.chain.Append(pragma);
    cells.kinds |= KindBit(pragma->Kind());
}

void BasicPragmaList::Cons(Pragma *pragma) {
    if (!pragma) return;
    if (!one && !many) {
        one = pragma;
        return;
    }
    Many &cells = Cells();
    cells.chain.Cons(pragma);
    cells.kinds |= KindBit(pragma->Kind());
}

void BasicPragmaList::Concat(BasicPragmaList &other) {
    if (other.Empty()) return;
    // A single pragma has no cells to share: appending it reads the same.
    if (other.one) {
        Append(other.one);
        return;
    }
    unsigned kinds = other.many->kinds;
    Many &cells = Cells();
    cells.chain.Concat(other.many->chain);
    cells.kinds |= kinds;
}

Pragma *BasicPragmaList::Last() const {
    if (Empty()) {
        InternalError("pragma_list", __LINE__, "BasicPragmaList::Last of empty list");
        return nullptr;
    }
    return many ? many->chain.Last()->value : one;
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
    if (copy && other.many) {
        many = new Many;
        many->chain.AppendCopies(other.many->chain);
        many->kinds = other.many->kinds;
    } else {
        BasicPragmaList::operator=(other);
    }
}

int PragmaList::CountOfKind(int kind) const {
    if (!IsPragmaInList(kind)) return 0;
    int n = 0;
    PragmaListIterator next(*this);
    while (Pragma *p = next())
        if (p->Kind() == kind) ++n;
    return n;
}

Pragma *PragmaList::RemovePragmaOfKind(int kind) {
    if (!IsPragmaInList(kind)) return nullptr;
    if (one) {
        Pragma *p = one;
        one = nullptr;
        return p;
    }
    tessil_detail::Chain<Pragma *> &chain = many->chain;
    tessil_detail::ChainCell<Pragma *> *prev = nullptr;
    int n = 0;
    for (auto *c = chain.First(); c && n < chain.Length(); prev = c, c = chain.Next(c), ++n) {
        if (c->value->Kind() == kind) {
            Pragma *p = c->value;
            chain.RemoveAfter(prev);
            Rekind();
            return p;
        }
    }
    return nullptr;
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
