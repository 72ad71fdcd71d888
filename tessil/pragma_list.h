// Ordered lists of pragmas that know which kinds they hold, and the queries the readers ask of them.
//
// A list holds pragma pointers and never frees a pragma. Its cells are shared the way IndexList
// shares them: a plain copy, PragmaList(other, 0) and Concat walk the same cells, which stay valid
// as long as any list can reach them. A list of up to two pragmas has no cells: it holds the
// pointers.
#pragma once

#include <cstdint>
#include <iosfwd>

#include "tessil/cell_chain.h"
#include "tessil/index.h"
#include "tessil/pragma.h"

class BasicPragmaList {
public:
    typedef void (*PragmaPrinterType)(std::ostream &, const Pragma &);

    BasicPragmaList() = default;
    // A copy shares the other list's cells.
    BasicPragmaList(const BasicPragmaList &other)
        : one(other.one), rest(other.many() ? Tag(new Many(*other.many())) : other.rest) {}
    BasicPragmaList &operator=(const BasicPragmaList &other);
    BasicPragmaList(BasicPragmaList &&other) noexcept : one(other.one), rest(other.rest) {
        other.one = nullptr;
        other.rest = 0;
    }
    BasicPragmaList &operator=(BasicPragmaList &&other) noexcept;
    ~BasicPragmaList() { delete many(); }

    void Append(Pragma *pragma);
    void Append(Pragma &pragma) { Append(&pragma); }
    // At the head.
    void Cons(Pragma *pragma);
    // Links the other list's cells after the last one; both lists then share them.
    void Concat(BasicPragmaList &other);

    int Length() const {
        if (Many *m = many()) return m->chain.Length();
        return (one ? 1 : 0) + (second() ? 1 : 0);
    }
    bool Empty() const { return Length() == 0; }
    // The pragma of the last cell; an empty list is an internal error (null then).
    Pragma *Last() const;

    // Nothing at all for an empty list unless always; a null text prints nothing.
    void GenericPrint(std::ostream &, PragmaPrinterType item, const char *separator, const char *opening,
                      const char *closing, int always = 0) const;

protected:
    friend class BasicPragmaListIterator;
    // Most lists hold at most two pragmas: those are kept in place, and cells (with their pool)
    // are made only once a third one comes.
    struct Many {
        tessil_detail::Chain<Pragma *> chain;
        unsigned kinds = 0;  // one bit per library kind present
    };
    static unsigned KindBit(int kind) {
        return kind >= 0 && kind < Pragma::NumberOfPragmaKinds ? 1u << kind : 0u;
    }
    static unsigned KindBit(const Pragma *pragma) { return pragma ? KindBit(pragma->Kind()) : 0u; }
    // The kinds present (library kinds only).
    unsigned Kinds() const {
        if (Many *m = many()) return m->kinds;
        return KindBit(one) | KindBit(second());
    }
    // The cells, made from the pragmas held in place if any.
    Many &Cells();

    // The cells, null while the pragmas are held in place.
    Many *many() const { return rest & 1 ? reinterpret_cast<Many *>(rest - 1) : nullptr; }
    // The second pragma held in place, null when none or when there are cells.
    Pragma *second() const { return rest & 1 ? nullptr : reinterpret_cast<Pragma *>(rest); }
    void SetSecond(Pragma *pragma) { rest = reinterpret_cast<std::uintptr_t>(pragma); }
    static std::uintptr_t Tag(Many *cells) { return reinterpret_cast<std::uintptr_t>(cells) + 1; }

    // The first pragma held in place; null once there are cells.
    Pragma *one = nullptr;
    // The second pragma held in place, or the cells with the low bit set (both are aligned).
    std::uintptr_t rest = 0;
};

class PragmaList : public BasicPragmaList {
public:
    PragmaList() = default;
    // copy non-zero: new cells holding the same pragmas; zero: shares the other list's cells.
    PragmaList(const PragmaList &other, int copy);
    // A plain copy shares the cells.
    PragmaList(const PragmaList &other) = default;
    PragmaList &operator=(const PragmaList &other) = default;
    PragmaList(PragmaList &&other) noexcept = default;
    PragmaList &operator=(PragmaList &&other) noexcept = default;

    // At the tail; a null pragma is ignored.
    using BasicPragmaList::Append;
    // At the head.
    using BasicPragmaList::Cons;
    void Cons(Pragma &pragma) { Cons(&pragma); }
    // Links the other list's cells after ours.
    void Concat(PragmaList &other) { BasicPragmaList::Concat(other); }

    // Unlinks the first pragma of the kind and returns it (the caller owns it); null when none.
    Pragma *RemovePragmaOfKind(int kind);
    Pragma *RemoveAwaited() { return RemovePragmaOfKind(Pragma::AwaitedPragmaKind); }
    Pragma *RemoveNamePragma() { return RemovePragmaOfKind(Pragma::NamePragmaKind); }

    // A new list, owned by the caller, of the pragmas of the kind in order.
    PragmaList *CollectPragmasOfKind(int kind) const;
    PragmaList *GetLcPragmaList() const { return CollectPragmasOfKind(Pragma::LcPragmaKind); }

    // Number of pragmas of the kind (no walk when there is none).
    int CountOfKind(int kind) const;
    bool IsPragmaInList(int kind) const { return (Kinds() & KindBit(kind)) != 0; }
    // An equal pragma is in the list.
    bool IsPragmaInList(const Pragma &pragma) const;
    Pragma *GetPragmaOfKind(int kind) const;

    // The first locator of kind 1, 2 or 3, or a new undefined LcPragma owned by the caller.
    LcPragma *GetLcPragma(int kind = Pragma::LcPragmaKind) const;
    LcPragma *GetEndPragma() const { return GetLcPragma(Pragma::LcEndPragmaKind); }
    LcPragma *GetInstancePragma() const { return GetLcPragma(Pragma::InstancePragmaKind); }
    // The incarn: pragma, or a new IncarnPragma(-1, -1) owned by the caller.
    IncarnPragma *GetIncarnPragma() const;
    bool GetIsIncarnPragma() const { return IsPragmaInList(Pragma::IncarnPragmaKind); }
    // The name of the name: pragma, null when none.
    char *GetName() const;
    // Numbered index of the previous: pragma (not first:); undefined when none.
    Index GetPreviousIndex() const;
    // Numbered index of the inst: pragma; undefined when none.
    Index GetInstanceNumIndex() const;
    Index GetSigBoolIndex() const { return GetIndexOfKind(Pragma::SigBoolPragmaKind); }
    Index GetSigValIndex() const { return GetIndexOfKind(Pragma::SigValPragmaKind); }
    Index GetPreValIndex() const { return GetIndexOfKind(Pragma::PreValPragmaKind); }
    bool GetIsSigBool() const { return IsPragmaInList(Pragma::SigBoolPragmaKind); }
    bool GetIsSigVal() const { return IsPragmaInList(Pragma::SigValPragmaKind); }

    bool GetIsCounter() const { return IsPragmaInList(Pragma::CountPragmaKind); }
    bool GetIsWire() const { return IsPragmaInList(Pragma::WirePragmaKind); }
    bool GetIsRegister() const { return IsPragmaInList(Pragma::RegisterPragmaKind); }
    bool GetIsFirstSignal() const { return IsPragmaInList(Pragma::FirstPreviousPragmaKind); }

    // Kind 22, 23 or 24: the pragma's own list; else, once any computed: pragma was read in the
    // module, the empty list; else for awaited: the list of all signals; else null.
    const IndexList *GetPIndexList(int kind) const;
    const IndexList *GetPAwaitedList() const { return GetPIndexList(Pragma::AwaitedPragmaKind); }
    const IndexList *GetPEmittedList() const { return GetPIndexList(Pragma::EmittedPragmaKind); }
    const IndexList *GetPHaltset() const { return GetPIndexList(Pragma::HaltsetPragmaKind); }
    // As GetPIndexList, the empty list in place of null.
    const IndexList &GetIndexList(int kind) const;
    const IndexList &GetAwaitedList() const { return GetIndexList(Pragma::AwaitedPragmaKind); }
    const IndexList &GetEmittedList() const { return GetIndexList(Pragma::EmittedPragmaKind); }
    const IndexList &GetHaltset() const { return GetIndexList(Pragma::HaltsetPragmaKind); }

    // Every signal of the module being read: the awaited list of an object that names none.
    static IndexList AllSignalList;
    // Always empty.
    static const IndexList EmptyIndexList;
    static const IndexList &GetAwaitedDefaultList() { return AllSignalList; }
    static void AppendToAwaitedDefaultList(const Index &index) { AllSignalList.Append(index); }
    // A new module begins: forgets the signals and clears the computed flags.
    static void ResetComputedFlags();

    // Nothing at all for an empty list; a null text prints nothing.
    void Print(std::ostream &, const char *separator, const char *opening, const char *closing) const;
    static void PragmaPrinter(std::ostream &, const Pragma &);

private:
    Index GetIndexOfKind(int kind) const;
};

// The pragmas in order, nothing before, between or after them.
std::ostream &operator<<(std::ostream &, const PragmaList &);

class BasicPragmaListIterator {
public:
    explicit BasicPragmaListIterator(const BasicPragmaList &list) {
        if (BasicPragmaList::Many *m = list.many()) {
            walk = tessil_detail::ChainWalker<Pragma *>(m->chain);
        } else {
            single = list.one;
            after = list.second();
        }
    }
    // The next pragma, null after the last.
    Pragma *operator()() {
        if (single) {
            Pragma *p = single;
            single = after;
            after = nullptr;
            return p;
        }
        Pragma **p = walk();
        return p ? *p : nullptr;
    }

private:
    Pragma *single = nullptr;
    Pragma *after = nullptr;
    tessil_detail::ChainWalker<Pragma *> walk;
};

class PragmaListIterator : public BasicPragmaListIterator {
public:
    explicit PragmaListIterator(const PragmaList &list) : BasicPragmaListIterator(list) {}
};
