// The sorter's model of one sc module: signed references, and/or expressions, the kinds of net,
// the tables and the module. Sorting, optimisation and printing are virtual operations of the
// nets; their bodies live in topological_sort.cpp, optimise.cpp and ssc_writer.cpp.
#pragma once

#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <new>
#include <ostream>
#include <string>
#include <string_view>
#include <set>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "tessil/int_list.h"
#include "tessil/pragma.h"
#include "tessil/pragma_list.h"

class Instance;

namespace sorter {

const int PlusSign = 1;
const int MinusSign = -1;

// The nets a net depends on. A plain array: a module may hold a million nets.
typedef std::vector<int> AccessList;

// Numbers of the two constant nets.
const int TrueNetNumber = -2;
const int FalseNetNumber = -1;
const int UnnumberedNet = -3;

class NetRef;
class Expr;

// One operand: a net and a sign, in one word (the net plus two, doubled, plus one for a minus
// sign; net numbers stay under 2^28, so the top bit is free for the and/or that holds it).
// Expressions hold their operands in place: a million nets make millions of them.
class SignedNetNum {
public:
    SignedNetNum(int net, int sign) : code(unsigned(net + 2) << 1 | (sign == MinusSign ? 1u : 0u)) {}
    int NumOfNet() const { return int((code & ~Mark) >> 1) - 2; }
    int SignOfNet() const { return code & 1 ? MinusSign : PlusSign; }
    int PositiveSign() const { return (code & 1) == 0; }
    // Both operands resolve to the same net with the same (IsSame) or the other (IsOpposite) sign.
    int IsSame(const SignedNetNum *other) const;
    int IsOpposite(const SignedNetNum *other) const;
    // The net this operand stands for once copies are resolved, and the resulting sign.
    void Resolve(int &resolvedNet, int &resolvedSign) const;

private:
    friend class NaryExpr;
    friend class Net;
    friend Expr *WrittenOperand(SignedNetNum operand);
    friend Expr *WrittenPair(bool isAnd, SignedNetNum first, SignedNetNum second);
    friend SignedNetNum ReadWrittenOperand(const Expr *written);
    friend void ReadWrittenPair(const Expr *written, bool &isAnd, SignedNetNum &first, SignedNetNum &second);
    static SignedNetNum OfCode(unsigned code) {
        SignedNetNum made(TrueNetNumber, PlusSign);
        made.code = code;
        return made;
    }
    static const unsigned Mark = 1u << 31;
    unsigned code;
};

class Expr {
public:
    virtual ~Expr() = default;
    virtual int IsNetRef() const { return 0; }
    virtual void PrintSortedSc(std::ostream &out) const = 0;
    // fresh: the result is a new expression the caller owns. The expression may return itself,
    // changed.
    virtual Expr *Optimise(bool &fresh) {
        fresh = false;
        return this;
    }
    virtual void AddNetNumInAccess(AccessList &) const {}
    // The operands in place, and their number (none but for an and/or).
    virtual const SignedNetNum *Operands(int &length) const {
        length = 0;
        return nullptr;
    }
    virtual NetRef *Zero() const;
    virtual NetRef *Neutral() const;
};

// A single operand, or an and or an or of two, as the whole expression of a net, written in the
// word of an expression's address and marked by its lowest bit (an object's address never has
// it): most nets of a large module copy another or join two, and each would take an object of
// sixteen bytes. A pair has its second bit set, its third for an and, and the codes of its
// operands (under 2^30: net numbers stay under 2^28) from bits 4 and 34. A net holds either as
// it is; DiscardExpression frees an expression of any form.
Expr *WrittenOperand(SignedNetNum operand);
Expr *WrittenPair(bool isAnd, SignedNetNum first, SignedNetNum second);
inline bool IsWrittenExpression(const Expr *expression) { return (reinterpret_cast<std::uintptr_t>(expression) & 1) != 0; }
inline bool IsWrittenPair(const Expr *expression) { return (reinterpret_cast<std::uintptr_t>(expression) & 3) == 3; }
SignedNetNum ReadWrittenOperand(const Expr *written);
void ReadWrittenPair(const Expr *written, bool &isAnd, SignedNetNum &first, SignedNetNum &second);
void DiscardExpression(Expr *expression);

// A reference that stands for a whole expression.
class NetRef : public Expr, public SignedNetNum {
public:
    NetRef(int net, int sign) : SignedNetNum(net, sign) {}
    int IsNetRef() const override { return 1; }
    void AddNetNumInAccess(AccessList &access) const override { access.push_back(NumOfNet()); }
    void PrintSortedSc(std::ostream &out) const override;
};

// The operands of an and or an or, in the order read.
typedef std::vector<SignedNetNum> SignedNetNumList;

// An and or an or, in one block sized for what it holds: sixteen bytes for up to two operands.
// Two operands fill the two words after the object's table pointer, the first marked by the
// top bit; any other count is in the first word and the operands follow it. Made by Make only.
class NaryExpr : public Expr {
public:
    NaryExpr(const NaryExpr &) = delete;
    NaryExpr &operator=(const NaryExpr &) = delete;
    // The block holds the operands too: it goes back whole.
    static void operator delete(void *block) { ::operator delete(block); }
    Expr *Optimise(bool &fresh) override;
    void AddNetNumInAccess(AccessList &access) const override;
    const SignedNetNum *Operands(int &count) const override {
        count = Length();
        return begin();
    }
    void PrintSortedSc(std::ostream &out) const override;
    virtual const char *SymbolForSc() const = 0;
    int Length() const { return IsPair() ? 2 : int(head.code); }
    const SignedNetNum *begin() const { return IsPair() ? &head : &head + 1; }
    const SignedNetNum *end() const { return begin() + Length(); }
    // An and or an or of two made in storage of the caller's (sixteen bytes, aligned as this class).
    static NaryExpr *MakePairIn(void *storage, bool isAnd, SignedNetNum first, SignedNetNum second);

protected:
    NaryExpr() : head(TrueNetNumber, PlusSign), second(TrueNetNumber, PlusSign) {}
    // One block for the object of class E and its operands.
    template <class E>
    static E *Make(const SignedNetNum *operands, int length) {
        static_assert(sizeof(E) == sizeof(NaryExpr), "the operands follow the object");
        static_assert(sizeof(NaryExpr) == sizeof(Expr) + 2 * sizeof(SignedNetNum), "two words end the object");
        // The count and the operands take length + 1 words, two of them in the object.
        size_t more = length > 2 ? size_t(length - 1) : 0;
        void *block = ::operator new(sizeof(NaryExpr) + more * sizeof(SignedNetNum));
        E *made = new (block) E();
        made->Fill(operands, length);
        return made;
    }

private:
    bool IsPair() const { return (head.code & SignedNetNum::Mark) != 0; }
    SignedNetNum *Slots() { return IsPair() ? &head : &head + 1; }
    // The operands in place, in the layout their count asks for.
    void Fill(const SignedNetNum *operands, int length);
    void SetLength(int length);
    SignedNetNum head;
    SignedNetNum second;  // the others follow it
};

class OrExpr : public NaryExpr {
public:
    static OrExpr *Make(const SignedNetNum *operands, int length) {
        return NaryExpr::Make<OrExpr>(operands, length);
    }
    static OrExpr *Make(const SignedNetNumList &operands) { return Make(operands.data(), int(operands.size())); }
    NetRef *Zero() const override;
    NetRef *Neutral() const override;
    const char *SymbolForSc() const override { return "or:"; }

private:
    friend class NaryExpr;
    OrExpr() = default;
};

class AndExpr : public NaryExpr {
public:
    static AndExpr *Make(const SignedNetNum *operands, int length) {
        return NaryExpr::Make<AndExpr>(operands, length);
    }
    static AndExpr *Make(const SignedNetNumList &operands) { return Make(operands.data(), int(operands.size())); }
    NetRef *Zero() const override;
    NetRef *Neutral() const override;
    const char *SymbolForSc() const override { return "and:"; }

private:
    friend class NaryExpr;
    AndExpr() = default;
};

// An and (or an or) of the operands read: written when there are two.
Expr *MakeAndOr(bool isAnd, const SignedNetNumList &operands);

// Frees a pragma list the reader made, with its pragmas.
void DiscardPragmas(PragmaList *list);

// True is the net -2; false is its negation.
extern NetRef *TrueNetRef;
extern NetRef *FalseNetRef;

// A growing array with its length and room in eight bytes, not a vector's sixteen: the nets and
// signals merged into one.
template <class T>
class CompactArray {
public:
    CompactArray() = default;
    ~CompactArray() {
        if (OnHeap()) delete[] items;
    }
    CompactArray(const CompactArray &) = delete;
    CompactArray &operator=(const CompactArray &) = delete;
    size_t size() const { return length; }
    bool empty() const { return length == 0; }
    T *begin() const { return Items(); }
    T *end() const { return Items() + length; }
    T &operator[](size_t i) const { return Items()[i]; }
    // Replaces what is there with [first, last), in room of exactly that size when more is needed.
    template <class Iterator>
    void assign(Iterator first, Iterator last) {
        length = 0;
        reserve(size_t(std::distance(first, last)));
        append(first, last);
    }
    // Room for this many in all: what is reserved is taken exactly.
    void reserve(size_t wanted) {
        if (wanted <= room) return;
        if (OneInPlace && wanted == 1) {
            room = 1;
            return;
        }
        T *grown = new T[wanted];
        std::copy(begin(), end(), grown);
        if (OnHeap()) delete[] items;
        items = grown;
        room = unsigned(wanted);
    }
    void push_back(const T &value) {
        if (length == room) reserve(room == 0 ? 1 : 2 * size_t(room));
        Items()[length++] = value;
    }
    // Appends [first, last), which must not lie in this array.
    template <class Iterator>
    void append(Iterator first, Iterator last) {
        size_t more = size_t(std::distance(first, last));
        if (length + more > room) reserve(std::max(length + more, 2 * size_t(room)));
        T *to = Items();
        for (; first != last; ++first) to[length++] = *first;
    }

private:
    static_assert(std::is_trivially_copyable<T>::value, "items are copied as they are");
    // Most arrays of a net hold one item: one no larger than the pointer lives in its place.
    static constexpr bool OneInPlace = sizeof(T) <= sizeof(T *) && alignof(T) <= alignof(T *);
    bool OnHeap() const { return room > (OneInPlace ? 1u : 0u); }
    T *Items() const {
        return OnHeap() ? items : reinterpret_cast<T *>(const_cast<unsigned char *>(place));
    }
    union {
        T *items = nullptr;
        alignas(T *) unsigned char place[sizeof(T *)];
    };
    unsigned length = 0;
    unsigned room = 0;
};

// An entry of a net's pragmas: a pragma object, or a locator, an incarnation or a signal
// incarnation written in the entry itself, which is what most entries are (the object would take
// four times the room). A locator goes in the entry when its line, column and instance each lie
// in [-1, 2^21 - 2], an incarnation when its two numbers lie in [-1, 2^31 - 2], a signal
// incarnation when its numbers fit one of two layouts (see OfSigIncarnation). The three lowest
// bits, never set in an object's address (pragmas are served at multiples of eight bytes), tell
// them apart: 1 (and 3, 5, 7) for a locator, 2 (and 6) for an incarnation, 4 for a signal
// incarnation.
class KeptPragma {
public:
    KeptPragma() = default;
    explicit KeptPragma(Pragma *object) : bits(reinterpret_cast<std::uintptr_t>(object)) {}
    // The entry for a pragma: written in the entry if it is a locator, an incarnation or a
    // signal incarnation that fits, else the object itself (then the caller keeps it).
    static KeptPragma Of(Pragma *pragma, bool &written);
    // The entry of a locator or an incarnation written in it; false when the numbers do not fit.
    static bool OfLocator(long long line, long long column, long long instance, KeptPragma &entry);
    static bool OfIncarnation(long long rank, long long number, KeptPragma &entry);
    // The numbers are the signal, the incarnation, the line, the column and the instance, each in
    // [-1, 2^width - 2] for the widths of one of the layouts: {20, 4, 21, 8, 4} for a module of
    // many signals, {4, 4, 21, 8, 20} for one of many instances.
    static bool OfSigIncarnation(int kind, const int *numbers, KeptPragma &entry);
    int Kind() const {
        if (InEntry()) return Pragma::LcPragmaKind;
        if (IncarnationInEntry()) return Pragma::IncarnPragmaKind;
        if (SigIncarnationInEntry()) return Pragma::SipPragmaKind + int((bits >> 3) & 7);
        return Object()->Kind();
    }
    // Null for a pragma written in the entry.
    Pragma *Object() const { return (bits & 7) != 0 ? nullptr : reinterpret_cast<Pragma *>(bits); }
    // For entries of the locator kind.
    LcPragma Locator() const;
    // For entries of the signal incarnation kinds (as a plain signal incarnation: the kind is the
    // entry's).
    SigIncarnPragma SigIncarnation() const;
    void Print(std::ostream &out) const;
    bool operator==(const KeptPragma &other) const { return bits == other.bits; }
    // Written in the entry, not an object.
    bool Written() const { return (bits & 7) != 0; }

private:
    friend class PragmaArray;
    static const int FieldBits = 21;
    bool InEntry() const { return (bits & 1) != 0; }
    bool IncarnationInEntry() const { return (bits & 3) == 2; }
    bool SigIncarnationInEntry() const { return (bits & 7) == 4; }
    std::uint64_t bits = 0;
};
static_assert(sizeof(std::uintptr_t) <= sizeof(std::uint64_t), "an address fits an entry");

// What few nets have: the nets merged into a net and the signals they emit; how many pragmas are
// the net's own once locators of others follow them; and in a block fewer still need, the access
// list read (apart from the expression's nets) and, in one of its own that fewer yet need, the
// membership indexes of the merges, built once a list grows long. Made on the first need.
struct NetMerges {
    struct Lookups {
        std::set<std::tuple<int, int, int>> lc;
        std::unordered_set<int> signals;
    };
    struct Indexes {
        Indexes() = default;
        ~Indexes() { delete lookups; }
        Indexes(const Indexes &) = delete;
        Indexes &operator=(const Indexes &) = delete;
        CompactArray<int> access;
        Lookups *lookups = nullptr;
    };
    NetMerges() = default;
    ~NetMerges() { delete indexes; }
    NetMerges(const NetMerges &) = delete;
    NetMerges &operator=(const NetMerges &) = delete;
    CompactArray<int> synonyms;
    CompactArray<int> signals;
    Indexes *indexes = nullptr;  // and the access list
    int ownPragmas = -1;         // -1: all are
};

// The pragma entries of a net and its merges, in one word (every byte of a net counts a million
// times in a large module). Most nets have one entry written in the entry itself and no merges:
// the word is that entry. Otherwise it is the address of a block holding the merges, the count
// and room of the entries and the entries after them. An entry holding a pragma object always
// goes to the block, so the word tells the two apart: an entry written in itself has one of its
// three lowest bits set, an address none.
class PragmaArray {
public:
    PragmaArray() = default;
    ~PragmaArray() {
        if (Block *b = OwnBlock()) ::operator delete(b);
    }
    PragmaArray(const PragmaArray &) = delete;
    PragmaArray &operator=(const PragmaArray &) = delete;
    size_t size() const {
        if (Block *b = OwnBlock()) return b->length;
        return one.bits != 0 ? 1 : 0;
    }
    bool empty() const { return size() == 0; }
    KeptPragma *begin() const {
        if (Block *b = OwnBlock()) return b->Items();
        return const_cast<KeptPragma *>(&one);
    }
    KeptPragma *end() const { return begin() + size(); }
    KeptPragma &operator[](size_t i) const { return begin()[i]; }
    // Replaces the entries with [first, last), in room of exactly that size when more is needed.
    template <class Iterator>
    void assign(Iterator first, Iterator last) {
        if (Block *b = OwnBlock()) b->length = 0;
        else one = KeptPragma();
        size_t count = size_t(std::distance(first, last));
        if (count > 1) reserve(count);
        for (; first != last; ++first) push_back(*first);
    }
    // Room for this many entries in all: what is reserved is taken exactly.
    void reserve(size_t wanted) {
        if (wanted <= Room()) return;
        Grow(wanted);
    }
    void push_back(KeptPragma entry) {
        Block *b = OwnBlock();
        if (!b) {
            if (one.bits == 0 && entry.Written()) {
                one = entry;
                return;
            }
            b = Grow(size() + 1);
        } else if (b->length == b->room) {
            b = Grow(2 * size_t(b->room));
        }
        b->Items()[b->length++] = entry;
    }
    // Appends [first, last), which must not lie in this array.
    template <class Iterator>
    void append(Iterator first, Iterator last) {
        size_t more = size_t(std::distance(first, last));
        if (size() + more > Room()) Grow(std::max(size() + more, 2 * Room()));
        for (; first != last; ++first) push_back(*first);
    }
    // The merges of the net (null before the first); they are the net's to free.
    NetMerges *Merges() const {
        Block *b = OwnBlock();
        return b ? b->merges : nullptr;
    }
    void SetMerges(NetMerges *merges) {
        Block *b = OwnBlock();
        // Two entries take no more than one: the block is rounded to sixteen bytes.
        if (!b) b = Grow(2);
        b->merges = merges;
    }

private:
    struct Block {
        NetMerges *merges;
        unsigned length;
        unsigned room;
        KeptPragma *Items() { return reinterpret_cast<KeptPragma *>(this + 1); }
    };
    static_assert(sizeof(Block) % alignof(KeptPragma) == 0, "the entries follow the block's head");
    Block *OwnBlock() const { return one.bits != 0 && !one.Written() ? reinterpret_cast<Block *>(one.bits) : nullptr; }
    size_t Room() const {
        if (Block *b = OwnBlock()) return b->room;
        return 1;  // for an entry written in itself
    }
    // Moves the entries to a block with room for this many.
    Block *Grow(size_t room) {
        Block *old = OwnBlock();
        size_t length = size();
        Block *b = static_cast<Block *>(::operator new(sizeof(Block) + room * sizeof(KeptPragma)));
        b->merges = old ? old->merges : nullptr;
        b->length = unsigned(length);
        b->room = unsigned(room);
        std::copy(begin(), begin() + length, b->Items());
        if (old) ::operator delete(old);
        one.bits = reinterpret_cast<std::uintptr_t>(b);
        return b;
    }
    KeptPragma one;
};

// The keyword of a signal incarnation kind, and a new pragma of that kind with the numbers given
// (null for another kind).
const char *SigIncarnationToken(int kind);
Pragma *MakeSigIncarnation(int kind, const SigIncarnPragma &numbers);

// The instance number that stands for no inst: pragma. One that reads it stays an object.
const int NoInstance = INT_MIN;

// The pragmas of a net line, kept as they are read: the number of the last inst: pragma, and the
// entries of the other kinds a net keeps (a later inst:, inc: or incarn: in the place of the
// earlier).
struct NetPragmas {
    std::vector<KeptPragma> entries;
    int instance = NoInstance;
};
// Keeps the pragma, or frees it when a net has no use for it.
void KeepNetPragma(NetPragmas &kept, Pragma *pragma);
void KeepNetEntry(NetPragmas &kept, KeptPragma entry);
void KeepNetInstance(NetPragmas &kept, int instance);
// Frees what the entries hold, and empties them.
void DiscardNetPragmas(NetPragmas &kept);

// An expression of a net as a caller sees it: the expression, or a reference standing for the
// operand the net holds written in its own word.
class ExpressionView {
public:
    ExpressionView() : ref(TrueNetNumber, PlusSign) {}
    explicit ExpressionView(const Expr *expression) : ref(TrueNetNumber, PlusSign), expression(expression) {}
    explicit ExpressionView(SignedNetNum written) : ref(written.NumOfNet(), written.SignOfNet()), expression(&ref) {}
    ExpressionView(bool isAnd, SignedNetNum first, SignedNetNum second)
        : ref(TrueNetNumber, PlusSign), expression(NaryExpr::MakePairIn(pair, isAnd, first, second)) {}
    ~ExpressionView() {
        if (expression == static_cast<const void *>(pair)) expression->~Expr();
    }
    // What it stands for may live in the view itself: it is handed out, never copied.
    ExpressionView(const ExpressionView &) = delete;
    ExpressionView &operator=(const ExpressionView &) = delete;
    const Expr *get() const { return expression; }
    const Expr *operator->() const { return expression; }
    explicit operator bool() const { return expression != nullptr; }
    friend bool operator==(const ExpressionView &e, std::nullptr_t) { return e.expression == nullptr; }
    friend bool operator!=(const ExpressionView &e, std::nullptr_t) { return e.expression != nullptr; }

private:
    NetRef ref;
    alignas(NaryExpr) unsigned char pair[sizeof(NaryExpr)];
    const Expr *expression = nullptr;
};

class Net {
public:
    Net(int number, const char *name, const AccessList *access, Expr *expression, int done);
    virtual ~Net();
    Net(const Net &) = delete;
    Net &operator=(const Net &) = delete;

    int Number() const { return number; }
    virtual const char *Name() const { return name; }
    // The expression once optimised (null before).
    ExpressionView OptExpr() const {
        if (!optimisedYet) return ExpressionView();
        return View();
    }
    virtual int IsRegNet() const { return 0; }
    // The signal the net emits of itself, first of those it emits (a signal net's).
    virtual bool OwnSignal(int &) const { return false; }
    virtual void AddLcPragmaListOfNet(Net &source);
    virtual void AddNumNetInSynonymList(Net &source);
    virtual void AddSignalNumInSignalList(Net &source);
    // The number the ssc gives the net, written straight into the stream's buffer; and as a text.
    virtual void PutNewNumber(std::ostream &out) const;
    std::string NewNumber() const;
    // The same for what stands for the net once copies are resolved, "!" first when negated.
    virtual void PutOptimisedSignedNewNumber(std::ostream &out) const { PutNewNumber(out); }
    std::string OptimisedSignedNewNetNumber() const;
    std::string SignedNetName() const;
    virtual void TopSortStart(int *order, int &length);
    virtual void Optimise();
    // What an operand naming the net stands for.
    virtual SignedNetNum OptimisedNetReference() const { return Ref(); }
    virtual int IsOptimised() const = 0;
    virtual void PrintSortedSc(std::ostream &out);
    virtual void PrintPragmas(std::ostream &out);
    virtual void PrintNamePragma(std::ostream &out);
    virtual void PrintAuxiliaryNamePragma(std::ostream &) {}
    virtual void PrintSynonymPragmaList(std::ostream &out);
    virtual void PrintSignalPragmaList(std::ostream &out);
    virtual void PrintLcPragmaList(std::ostream &out);
    virtual void PrintInstanceNumPragma(std::ostream &out);
    virtual void PrintIncPragma(std::ostream &out);
    virtual void PrintIncarnPragma(std::ostream &out);
    virtual void PrintSigIncarnPragmaList(std::ostream &out);
    virtual int RenumberAndComputeNewNumber(int next) = 0;
    virtual void PrintStoreRegisterSortedSc(std::ostream &) {}

    void TopSort(int *order, int &length);
    // The expression read, until the net is optimised (a single operand read shows as a reference).
    ExpressionView Expression() const {
        if (optimisedYet || !expression) return ExpressionView();
        return View();
    }
    // The locators and the signal incarnations, in the order read (copies, for the cycle report).
    std::vector<LcPragma> GetLcPragmaList() const;
    std::vector<SigIncarnPragma> GetSigIncarnPragmaList() const;
    std::vector<int> GetSynonymNetNumList() const {
        return merged() ? std::vector<int>(merged()->synonyms.begin(), merged()->synonyms.end()) : std::vector<int>();
    }
    // The nets of the access list read, then those of the expression: the order the sort visits.
    AccessList GetAccessList() const;
    void StorePragmaList(PragmaList &pragmas);
    // What a net line's pragmas made, copied.
    void KeepPragmas(const NetPragmas &kept);
    // Asks for the expression's memory ahead of its use.
    void PrefetchExpression() const;
    int IsDone() const { return done; }
    int IsOnStack() const { return onStack; }
    SignedNetNum Reference() const { return Ref(); }
    int NewNumberValue() const { return newNumber; }
    // The name is the net table's, not the net's.
    void NameHeldByTable() { ownsName = false; }

    // Scratch of NaryExpr::Optimise: which expression last met this net (the stamp of the call
    // times two), plus one when with a minus sign. It shares a word with the flags below.
    static const int OptimiseMarkBits = 26;
    unsigned optimiseMark : OptimiseMarkBits;

protected:
    bool onStack : 1;
    bool done : 1;
    bool optimisedYet : 1;
    bool ownsExpression : 1;
    bool ownsName : 1;  // else the net table holds it
    // Optimised to a reference: every operand resolved asks, and the answer is here without a
    // look at the expression.
    bool isReference : 1;
    // The number of the last inst: pragma read, or NoInstance: nearly every net has one, and it is
    // kept apart from the other pragmas, which most nets then need none of.
    int instance = NoInstance;
    int number;

    // The plain wire lines "n: wire: E" and the pragma line.
    void PrintWire(std::ostream &out);
    // What stands for the net: itself, or once it is a copy, the reference it copies.
    SignedNetNum Ref() const {
        return IsOptimised() ? WrittenReference() : SignedNetNum(number, PlusSign);
    }
    // A net whose expression comes down to a reference holds the reference in the expression's
    // word, marked by its lowest bit (an object's address never has it): a million-net module
    // has about as many references as nets, each an object of sixteen bytes else.
    // Once optimised to a copy of another net: the other absorbs this one's pragmas and merges.
    void MergeIntoReference();
    // Before the net is optimised, a written expression is the single operand or the pair read;
    // after, the reference the net comes down to or the pair it keeps.
    bool IsWritten() const { return IsWrittenExpression(expression); }
    bool IsWrittenPair() const { return sorter::IsWrittenPair(expression); }
    ExpressionView View() const {
        if (!IsWritten()) return ExpressionView(expression);
        if (!IsWrittenPair()) return ExpressionView(WrittenReference());
        bool isAnd;
        SignedNetNum first(TrueNetNumber, PlusSign), second(TrueNetNumber, PlusSign);
        ReadWrittenPair(expression, isAnd, first, second);
        return ExpressionView(isAnd, first, second);
    }
    // Simplifies a pair written in the net, as NaryExpr::Optimise does an and/or of two.
    void OptimisePair();
    SignedNetNum WrittenReference() const { return ReadWrittenOperand(expression); }
    void WriteReference(SignedNetNum reference) { expression = WrittenOperand(reference); }

    int newNumber = UnnumberedNet;
    const char *name;
    // The expression read; once optimised, the optimised one, which holds its own operands (the
    // one read is freed then), or the reference it comes down to, written (see IsWritten).
    Expr *expression;
    // The other pragmas the ssc line repeats, in one plain array that also holds the merges: the
    // last inc: and incarn: read (and inst:, when its number is NoInstance), every locator and
    // every signal incarnation. The printers pick them out by kind. The first OwnPragmas() are the
    // net's own; the locators merges add after them belong to the nets they came from.
    PragmaArray pragmas;
    void PrintPragmasOfKinds(std::ostream &out, int first, int last) const;

    NetMerges *merged() const { return pragmas.Merges(); }
    NetMerges &Merges() {
        if (!merged()) pragmas.SetMerges(new NetMerges);
        return *merged();
    }

    // The access list read: its length, and where its nets start.
    int AccessLength() const { return merged() && merged()->indexes ? int(merged()->indexes->access.size()) : 0; }
    const int *AccessNets() const { return merged() && merged()->indexes ? merged()->indexes->access.begin() : nullptr; }
    size_t OwnPragmas() const {
        return merged() && merged()->ownPragmas >= 0 ? size_t(merged()->ownPragmas) : pragmas.size();
    }

private:
    NetMerges::Lookups *Lookups() const {
        return merged() && merged()->indexes ? merged()->indexes->lookups : nullptr;
    }
    std::set<std::tuple<int, int, int>> *lcIndex() const {
        return Lookups() && !Lookups()->lc.empty() ? &Lookups()->lc : nullptr;
    }
    std::unordered_set<int> *signalIndex() const {
        return Lookups() && !Lookups()->signals.empty() ? &Lookups()->signals : nullptr;
    }
    NetMerges::Lookups &MakeLookups() {
        NetMerges::Indexes &indexes = MakeIndexes();
        if (!indexes.lookups) indexes.lookups = new NetMerges::Lookups;
        return *indexes.lookups;
    }
    NetMerges::Indexes &MakeIndexes() {
        NetMerges &m = Merges();
        if (!m.indexes) m.indexes = new NetMerges::Indexes;
        return *m.indexes;
    }
    bool LcPragmaInList(KeptPragma locator);
    bool SignalInList(int signal);
};

// A net that drops out when its expression reduces to a plain reference.
class TemporaryNet : public Net {
public:
    using Net::Net;
    void PutOptimisedSignedNewNumber(std::ostream &out) const override;
    int IsOptimised() const override { return isReference; }
    int RenumberAndComputeNewNumber(int next) override;

protected:
    // The act line of an action or output net, after its wire unless the wire drops out.
    void PrintActLine(std::ostream &out, int actLine, int action);
    // What the act line's condition names: the net's wire, or the net it is a copy of. With -seq a
    // copy of an action net that drops out names that net's own condition, so that the condition
    // is the one written without -seq and a reader never walks a chain of act lines.
    SignedNetNum ActCondition() const;
};

// A net that always stays.
class RemainNet : public Net {
public:
    using Net::Net;
    int IsOptimised() const override { return 0; }
    int RenumberAndComputeNewNumber(int next) override;
};

class StandardNet : public TemporaryNet {
public:
    StandardNet(int number, const char *name, const AccessList &access, Expr *expression)
        : TemporaryNet(number, name, &access, expression, 0) {}
};

class FalseNet : public TemporaryNet {
public:
    FalseNet();
    void PutNewNumber(std::ostream &out) const override;
    void Optimise() override {}
    void PrintSortedSc(std::ostream &) override {}
};

class ActionNet : public TemporaryNet {
public:
    ActionNet(int number, const char *name, int action, const AccessList &access, Expr *expression)
        : TemporaryNet(number, name, &access, expression, 0), action(action) {}
    void AddLcPragmaListOfNet(Net &source) override;
    void AddNumNetInSynonymList(Net &source) override;
    void AddSignalNumInSignalList(Net &source) override;
    // With -seq the references to the net name its act line, which readers take as its
    // condition; the act line's own condition is therefore its wire, or the net it is an alias
    // of, as without -seq: naming the act line itself would leave it no value at all.
    SignedNetNum OptimisedNetReference() const override;
    void Optimise() override;
    SignedNetNum Condition() const { return condition; }
    void PrintSortedSc(std::ostream &out) override;
    int RenumberAndComputeNewNumber(int next) override;
    int ActLineNumber() const { return actLine; }

protected:
    // The net the merges go to: with -seq, the net this one is an alias of.
    Net &MergeTarget();
    int actLine = UnnumberedNet;
    int action;
    // Its ActCondition, set when it is optimised: nets are optimised in sorted order, so an
    // action net that copies another finds that one's set.
    SignedNetNum condition = SignedNetNum(TrueNetNumber, PlusSign);
};

class OutputNet : public TemporaryNet {
public:
    OutputNet(int number, const char *name, int signal, int action, const AccessList &access,
              Expr *expression)
        : TemporaryNet(number, name, &access, expression, 0), signal(signal), action(action) {}
    void PrintSortedSc(std::ostream &out) override;
    int RenumberAndComputeNewNumber(int next) override;
    int ActLineNumber() const { return actLine; }

private:
    int actLine = UnnumberedNet;
    [[maybe_unused]] int signal;
    int action;
};

// Its signal is the first of the signals it emits, kept in the net: most signal nets merge
// nothing, and need no block of merges for it.
class SignalNet : public TemporaryNet {
public:
    SignalNet(int number, const char *name, int signal, const AccessList &access, Expr *expression);
    bool OwnSignal(int &own) const override {
        own = signal;
        return true;
    }

private:
    int signal;
};

class TrueNet : public RemainNet {
public:
    TrueNet();
    void PutNewNumber(std::ostream &out) const override;
    void Optimise() override {}
    void PrintSortedSc(std::ostream &) override {}
};

class InputNet : public RemainNet {
public:
    InputNet(int number, const char *name, int signal, int test, const AccessList &access)
        : RemainNet(number, name, &access, nullptr, 1), signal(signal), test(test) {}
    void PutNewNumber(std::ostream &out) const override;
    void PrintSortedSc(std::ostream &) override {}

private:
    [[maybe_unused]] int signal;
    int test;
};

class RegNet : public RemainNet {
public:
    RegNet(int number, const char *name, int initial, const AccessList &access, Expr *expression)
        : RemainNet(number, name, &access, expression, 1), initial(initial) {}
    const char *Name() const override { return name; }
    int IsRegNet() const override { return 1; }
    void TopSortStart(int *order, int &length) override;
    void PrintSortedSc(std::ostream &out) override;
    void PrintAuxiliaryNamePragma(std::ostream &out) override;
    int RenumberAndComputeNewNumber(int next) override;
    void PrintStoreRegisterSortedSc(std::ostream &out) override;
    int AuxVariableNeeded() const;
    int AuxiliaryNumber() const { return auxiliary; }
    void SetNewNumber(int n) { newNumber = n; }

protected:
    // The register line up to its line end: "n: regI: X".
    void PrintRegisterLine(std::ostream &out);
    int auxiliary = UnnumberedNet;
    int initial;
};

class HaltNet : public RegNet {
public:
    HaltNet(int number, const char *name, int halt, int initial, const AccessList &access,
            Expr *expression)
        : RegNet(number, name, initial, access, expression), halt(halt) {}
    void PrintSortedSc(std::ostream &out) override;
    void PrintStoreRegisterSortedSc(std::ostream &out) override;

private:
    int halt;
};

class HaltingNet : public RemainNet {
public:
    HaltingNet(int number, const char *name, const AccessList &access, Expr *expression)
        : RemainNet(number, name, &access, expression, 0) {}
};

class IftNet : public RemainNet {
public:
    IftNet(int number, const char *name, int test, const AccessList &access, Expr *expression)
        : RemainNet(number, name, &access, expression, 0), test(test) {}
    void PrintSortedSc(std::ostream &out) override;

private:
    int test;
};

class ReturnNet : public RemainNet {
public:
    ReturnNet(int number, const char *name, const AccessList &access, Expr *expression)
        : RemainNet(number, name, &access, expression, 0) {}
};

// Search path of the topological sort. Top and Pop of an empty stack are internal errors.
class Stack {
public:
    void Push(int net) { nets.push_back(net); }
    int Top() const;  // -1 after the internal error
    void Pop();
    int Empty() const { return nets.empty(); }

private:
    std::vector<int> nets;
};

class NetTable {
public:
    NetTable(int nets, int registers);
    ~NetTable();
    NetTable(const NetTable &) = delete;
    NetTable &operator=(const NetTable &) = delete;
    int Size() const { return count; }
    int RegisterCapacity() const { return registerCapacity; }
    int RegisterCount() const { return registerCount; }
    Net *NetOfNum(int n) const { return nets ? nets[n] : UnsealedNetOfNum(n); }
    void StoreNet(int n, Net *net);
    // A copy of the name that the table keeps until it goes: names lie end to end in large
    // blocks, each taking its length and no more.
    const char *KeepName(const char *name);
    void StoreRegNetNum(int n) {
        registers.push_back(n);
        registerCount++;
    }
    // Once every net has its line (the sort starts with it): the dense table the sort and the
    // writer index.
    void Seal();
    Net *RegisterOfNum(int i) const { return nets[registers[i]]; }
    Net *NetOfSortedNum(int i) const { return nets[order[i]]; }
    int SortedLength() const { return orderLength; }
    // The walks in sorted order jump about the nets: before the i-th is used, the net a few steps
    // ahead is asked for, and the expression of one nearer, so the waits for memory overlap.
    inline void PrefetchSortedAhead(int i) const;
    void TopSort();
    void Optimise();
    // The stamp of the next and/or that NaryExpr::Optimise simplifies: it marks the nets the
    // operands resolve to, in a field of StampLimit * 2 values.
    static const unsigned StampLimit = 1u << (Net::OptimiseMarkBits - 1);
    unsigned NextOptimiseStamp();
    // Where the stamps stand (a test starts them near the wrap).
    unsigned optimiseStamp = 0;

private:
    Net *UnsealedNetOfNum(int n) const;
    int count;
    // The counts are what the input declares: nets are kept by number as their lines arrive,
    // and the dense arrays are made only once all of them are there. Lines come mostly in order:
    // a number within reach of the lines read so far goes in a growing array (by number + 2, the
    // constants first), one far beyond them aside, so a declared count costs only what is read.
    std::vector<Net *> near;
    std::unordered_map<int, Net *> far;
    size_t stored = 0;
    Net **nets = nullptr;  // addressed from -2: the near array once sealed
    int registerCapacity;
    int registerCount = 0;
    std::vector<int> registers;
    int *order = nullptr;
    int orderLength = 0;
    std::vector<char *> nameBlocks;
    size_t nameRoom = 0;  // left in the newest block
};

class Signal {
public:
    // Both take the name and the pragmas, and free the pragmas at once: only the name is asked
    // for (by the cycle report).
    Signal(int number, char *name, PragmaList *pragmas) : name(name), number(number) { DiscardPragmas(pragmas); }
    Signal(int number, PragmaList *pragmas);
    ~Signal();
    Signal(const Signal &) = delete;
    Signal &operator=(const Signal &) = delete;
    const char *Name() const { return name; }

private:
    const char *name;
    [[maybe_unused]] int number;
};

// Objects kept by number as their lines arrive, the count being only declared: numbers within
// reach of the lines read so far in a growing array (the lines mostly come in order), one far
// beyond them aside. A later line of a number replaces the earlier, which Discard frees.
template <class T, void (*Discard)(T *)>
class ByNumber {
public:
    explicit ByNumber(int count) : count(count) {}
    ~ByNumber() {
        for (T *object : near) Discard(object);
        for (auto &numbered : far) Discard(numbered.second);
    }
    ByNumber(const ByNumber &) = delete;
    ByNumber &operator=(const ByNumber &) = delete;
    T *Find(int n) const {
        if (n >= 0 && size_t(n) < near.size() && near[size_t(n)]) return near[size_t(n)];
        if (far.empty()) return nullptr;
        auto found = far.find(n);
        return found == far.end() ? nullptr : found->second;
    }
    void Store(int n, T *object) {
        size_t slot = size_t(n);
        // Grown by half at least, not by one, up to the count declared.
        if (slot >= near.size() && slot < 2 * stored + 1024 && n < count)
            near.resize(std::min(std::max(slot + 1, near.size() + near.size() / 2), size_t(count)), nullptr);
        if (slot < near.size() && !far.empty()) {
            // Kept aside before the array reached it: this line replaces it.
            auto aside = far.find(n);
            if (aside != far.end()) {
                Discard(aside->second);
                far.erase(aside);
                stored--;
            }
        }
        T *&kept = slot < near.size() ? near[slot] : far[n];
        if (!kept) stored++;
        Discard(kept);
        kept = object;
    }

private:
    int count;
    std::vector<T *> near;
    std::unordered_map<int, T *> far;
    size_t stored = 0;
};

class Signal;
void DiscardSignal(Signal *signal);
// An instance with its name and module name (the texts it shares are its table's).
void DiscardInstance(Instance *instance);

class SignalTable {
public:
    explicit SignalTable(int count);
    ~SignalTable();
    SignalTable(const SignalTable &) = delete;
    SignalTable &operator=(const SignalTable &) = delete;
    int Size() const { return count; }
    Signal *SignalOfNum(int n) const { return signals.Find(n); }
    // A later line of the same number replaces the earlier.
    void StoreSignal(int n, Signal *signal) { signals.Store(n, signal); }

private:
    int count;
    ByNumber<Signal, DiscardSignal> signals;
};

class InstanceTable {
public:
    explicit InstanceTable(int count);
    // The instances and the texts they name.
    ~InstanceTable();
    InstanceTable(const InstanceTable &) = delete;
    InstanceTable &operator=(const InstanceTable &) = delete;
    int Size() const { return count; }
    Instance *InstanceOfNum(int n) const { return instances.Find(n); }
    // A later line of the same number replaces the earlier.
    void StoreInstance(int n, Instance *instance) { instances.Store(n, instance); }
    void StoreRootNum(int n) { root = n; }
    int RootNum() const { return root; }
    // The one copy of a directory or file name the table keeps: the instances of a module mostly
    // share them. Takes the text given.
    const char *SharedText(char *text);

private:
    int count;
    ByNumber<Instance, DiscardInstance> instances;
    int root = 0;
    std::unordered_set<std::string_view> texts;  // views of the copies kept
    std::vector<char *> keptTexts;
};

class Module {
public:
    // Takes the name.
    explicit Module(char *name) : name(name) {}
    ~Module();
    Module(const Module &) = delete;
    Module &operator=(const Module &) = delete;
    const char *Name() const { return name; }
    void Process();
    void PrintSortedSc(std::ostream &out);

    int instanceCount = 0;
    InstanceTable *instances = nullptr;
    SignalTable *signalTable = nullptr;
    NetTable *netTable = nullptr;
    Stack stack;
    int netCount = 0;
    int haltCount = 0;
    int registerCount = 0;
    int signalCount = 0;
    int haltingNet = 0;
    int returnNet = 0;
    int returnValue = 0;

private:
    const char *name;
};

extern Module *TheModulePointer;

// Program-wide counters of the module being processed.
extern int NumberOfNets, NumberOfHalts, NumberOfRegisters, NumberOfSignals, NumberOfInstances;
extern int HaltingNetNum, ReturnNetNum, NumberOfRemainingNets, NumberOfSortedNets;
extern int TopSortErrorFound;

// Functions on the current module; the reader checks numbers before it calls them.
void StoreNet(int n, Net *net);
void StoreInstance(int n, Instance *instance);
void StoreSignal(int n, Signal *signal);
void StoreRegNetNum(int n);
void StorePragmaListOfNet(int n, PragmaList &pragmas);
// Every operand met looks its net up: inline.
inline Net *NetOfNum(int n) { return TheModulePointer->netTable->NetOfNum(n); }

inline void Net::PrefetchExpression() const {
    if (!expression) return;
    if (!IsWritten()) {
        __builtin_prefetch(expression);
    } else if (!optimisedYet) {
        // The nets of the operands are what the simplification asks for first.
        if (!IsWrittenPair()) {
            __builtin_prefetch(NetOfNum(WrittenReference().NumOfNet()));
        } else {
            bool isAnd;
            SignedNetNum first(TrueNetNumber, PlusSign), second(TrueNetNumber, PlusSign);
            ReadWrittenPair(expression, isAnd, first, second);
            __builtin_prefetch(NetOfNum(first.NumOfNet()));
            __builtin_prefetch(NetOfNum(second.NumOfNet()));
        }
    }
}

inline void NetTable::PrefetchSortedAhead(int i) const {
    const int NetAhead = 16, ExpressionAhead = 8;
    if (i + NetAhead < orderLength) __builtin_prefetch(nets[order[i + NetAhead]]);
    if (i + ExpressionAhead < orderLength) nets[order[i + ExpressionAhead]]->PrefetchExpression();
}
Net *RegisterOfNum(int i);
Net *NetOfSortedNum(int i);
Instance *InstanceOfNum(int n);
Signal *SignalOfNum(int n);
std::string NewNetNumber(int n);
void StackPush(int n);
void StackPop();
int StackTop();

// The cycle report for a net met again while on the search path.
void PrintTopSortError(int net);

}  // namespace sorter
