#include "tessil/pragma_list.h"

#include <ostream>

#include "tessil/hooks.h"

// ---- BasicPragmaList ----

void BasicPragmaList::Append(Pragma *pragma) {
    if (pragma) chain.Append(pragma);
}

Pragma *BasicPragmaList::Last() const {
    if (chain.Empty()) {
        InternalError("pragma_list", __LINE__, "BasicPragmaList::Last of empty list");
        return nullptr;
    }
    return chain.Last()->value;
}

void BasicPragmaList::GenericPrint(std::ostream &os, PragmaPrinterType item, const char *separator,
                                   const char *opening, const char *closing, int always) const {
    if (chain.Empty() && !always) return;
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
    FillPragmaOfKindArray();
    if (copy) {
        chain.AppendCopies(other.chain);
        BasicPragmaListIterator next(*this);
        while (Pragma *p = next()) Count(p, 1);
    } else {
        chain = other.chain;
        FillPragmaOfKindArrayFromList(other);
    }
}

PragmaList::PragmaList(PragmaList &&other) noexcept : BasicPragmaList(std::move(other)) {
    FillPragmaOfKindArrayFromList(other);
    other.FillPragmaOfKindArray();
}

PragmaList &PragmaList::operator=(PragmaList &&other) noexcept {
    if (this != &other) {
        chain = std::move(other.chain);
        FillPragmaOfKindArrayFromList(other);
        other.FillPragmaOfKindArray();
    }
    return *this;
}

void PragmaList::Count(const Pragma *pragma, int step) {
    int k = pragma->Kind();
    // Kinds a program defines beyond the library's have no counter.
    if (k >= 0 && k < Pragma::NumberOfPragmaKinds) counters[k] += step;
}

void PragmaList::Append(Pragma *pragma) {
    if (!pragma) return;
    chain.Append(pragma);
    Count(pragma, 1);
}

void PragmaList::Cons(Pragma *pragma) {
    if (!pragma) return;
    chain.Cons(pragma);
    Count(pragma, 1);
}

void PragmaList::Concat(PragmaList &other) {
    if (other.Empty()) return;
    int added[Pragma::NumberOfPragmaKinds];
    for (int k = 0; k < Pragma::NumberOfPragmaKinds; ++k) added[k] = other.counters[k];
    chain.Concat(other.chain);
    for (int k = 0; k < Pragma::NumberOfPragmaKinds; ++k) counters[k] += added[k];
}

void PragmaList::FillPragmaOfKindArray() {
    for (int &c : counters) c = 0;
}

void PragmaList::FillPragmaOfKindArrayFromList(const PragmaList &other) {
    if (&other == this) return;
    for (int k = 0; k < Pragma::NumberOfPragmaKinds; ++k) counters[k] = other.counters[k];
}

int PragmaList::CountOfKind(int kind) const {
    if (kind < 0 || kind >= Pragma::NumberOfPragmaKinds) return 0;
    return counters[kind];
}

Pragma *PragmaList::RemovePragmaOfKind(int kind) {
    if (!IsPragmaInList(kind)) return nullptr;
    tessil_detail::ChainCell<Pragma *> *prev = nullptr;
    int n = 0;
    for (auto *c = chain.First(); c && n < chain.Length(); prev = c, c = chain.Next(c), ++n) {
        if (c->value->Kind() == kind) {
            Pragma *p = c->value;
            chain.RemoveAfter(prev);
            Count(p, -1);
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
