// Construction of the sorter's model: expressions, nets, tables and the current module.
#include "sorter/net.h"

#include <cstdio>
#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <memory>
#include <unordered_map>

#include "support/instance.h"
#include "tessil/hooks.h"
#include "tessil/plain_write.h"

namespace sorter {

// Both constants refer to the TRUE net; FALSE is that net with a minus sign.
NetRef *TrueNetRef = new NetRef(TrueNetNumber, PlusSign);
NetRef *FalseNetRef = new NetRef(TrueNetNumber, MinusSign);

Module *TheModulePointer = nullptr;

int NumberOfNets = 0, NumberOfHalts = 0, NumberOfRegisters = 0, NumberOfSignals = 0,
    NumberOfInstances = 0;
int HaltingNetNum = 0, ReturnNetNum = 0, NumberOfRemainingNets = 0, NumberOfSortedNets = 0;
int TopSortErrorFound = 0;

// Zero is the operand that decides the result alone, Neutral the one that can be dropped: x or
// TRUE is TRUE, x or FALSE is x. The base class answers as an or; AndExpr swaps the two.
NetRef *Expr::Zero() const { return TrueNetRef; }
NetRef *Expr::Neutral() const { return FalseNetRef; }
NetRef *OrExpr::Zero() const { return TrueNetRef; }
NetRef *OrExpr::Neutral() const { return FalseNetRef; }
NetRef *AndExpr::Zero() const { return FalseNetRef; }
NetRef *AndExpr::Neutral() const { return TrueNetRef; }

// The result is no address but the operand itself: its code in the upper 32 bits and a 1 in the
// lowest, a bit that is clear in a pointer to an aligned object. It must not be dereferenced or
// deleted.
Expr *WrittenOperand(SignedNetNum operand) {
    static_assert(sizeof(std::uintptr_t) >= 8, "an operand and its mark fit the word");
    return reinterpret_cast<Expr *>(std::uintptr_t(operand.code) << 32 | 1);
}

// The low bits 3 tell a pair from a single operand's 1, bit 2 means and, and the codes take 30
// bits each from bits 4 and 34. An and of codes 6 and 9 has 3 + 4 + 96 = 103 below bit 34 and 9
// above it. Each code must be below 2^30.
Expr *WrittenPair(bool isAnd, SignedNetNum first, SignedNetNum second) {
    std::uint64_t word = 3 | (isAnd ? 4 : 0) | std::uint64_t(first.code) << 4 | std::uint64_t(second.code) << 34;
    return reinterpret_cast<Expr *>(std::uintptr_t(word));
}

void ReadWrittenPair(const Expr *written, bool &isAnd, SignedNetNum &first, SignedNetNum &second) {
    std::uint64_t word = reinterpret_cast<std::uintptr_t>(written);
    const std::uint64_t mask = (std::uint64_t(1) << 30) - 1;
    isAnd = (word & 4) != 0;
    first = SignedNetNum::OfCode(unsigned((word >> 4) & mask));
    second = SignedNetNum::OfCode(unsigned((word >> 34) & mask));
}

// Two operands fit in the word itself and need no allocation; other lengths become objects. The
// result therefore goes to DiscardExpression, not straight to delete.
Expr *MakeAndOr(bool isAnd, const SignedNetNumList &operands) {
    if (operands.size() == 2) return WrittenPair(isAnd, operands[0], operands[1]);
    if (isAnd) return AndExpr::Make(operands);
    return OrExpr::Make(operands);
}

// Built in the caller's storage, which must be large and aligned enough for either class. The pair
// must not be deleted, as nothing was allocated for it.
NaryExpr *NaryExpr::MakePairIn(void *storage, bool isAnd, SignedNetNum first, SignedNetNum second) {
    SignedNetNum operands[2] = {first, second};
    NaryExpr *made = isAnd ? static_cast<NaryExpr *>(new (storage) AndExpr()) : new (storage) OrExpr();
    made->Fill(operands, 2);
    return made;
}

SignedNetNum ReadWrittenOperand(const Expr *written) {
    return SignedNetNum::OfCode(unsigned(reinterpret_cast<std::uintptr_t>(written) >> 32));
}

void DiscardExpression(Expr *expression) {
    if (!IsWrittenExpression(expression)) delete expression;
}

// A pair keeps its operands in head and second, with Mark in head's code to tell it from a length.
// Otherwise head holds the length and the operands follow it in memory, so the object must have
// been allocated with that room behind it.
void NaryExpr::Fill(const SignedNetNum *operands, int length) {
    if (length == 2) {
        head = operands[0];
        head.code |= SignedNetNum::Mark;
        second = operands[1];
        return;
    }
    head.code = unsigned(length);
    SignedNetNum *to = &head + 1;
    for (int i = 0; i < length; i++) new (to + i) SignedNetNum(operands[i]);
}

void NaryExpr::SetLength(int length) {
    if (IsPair()) return;  // two stay two: fewer make no and/or
    head.code = unsigned(length);
}

void NaryExpr::AddNetNumInAccess(AccessList &access) const {
    for (const SignedNetNum &s : *this) access.push_back(s.NumOfNet());
}

void DiscardPragmas(PragmaList *list) {
    if (!list) return;
    PragmaListIterator next(*list);
    while (Pragma *p = next()) delete p;
    delete list;
}

// The name is kept, not copied, and counts as the net's own while ownsName is set. Only a real
// expression object is owned; one written in the pointer has nothing to free.
Net::Net(int number, const char *name, const AccessList *access, Expr *expression, int done)
    : optimiseMark(0), onStack(false), done(done != 0), optimisedYet(false), ownsExpression(expression != nullptr && !IsWrittenExpression(expression)),
      ownsName(true), isReference(false), number(number), name(name), expression(expression) {
    if (access && !access->empty()) MakeIndexes().access.assign(access->begin(), access->end());
}

// Until the net is optimised, the nets its expression reads are added to the stored ones;
// afterwards the stored list stands alone. A net found in both appears twice.
AccessList Net::GetAccessList() const {
    AccessList all(AccessNets(), AccessNets() + AccessLength());
    if (optimisedYet || !expression) return all;
    ExpressionView read = View();
    read->AddNetNumInAccess(all);
    return all;
}

// A net of the common kind takes three words less than with a vector of pragmas and a pointer to
// its merges of its own: a million-net module has millions of them.
static_assert(sizeof(StandardNet) <= 6 * sizeof(void *), "a net stays within its budget");

Net::~Net() {
    // The constants' names are literals.
    if (Number() >= 0 && ownsName) delete[] name;
    if (ownsExpression) delete expression;
    for (size_t i = 0, own = OwnPragmas(); i < own; i++) delete pragmas[i].Object();
    // The block of the entries goes with the array.
    delete merged();
}

namespace {

bool IsKeptSingly(int kind) {
    return kind == Pragma::InstanceNumPragmaKind || kind == Pragma::IncPragmaKind || kind == Pragma::IncarnPragmaKind;
}

bool IsKeptAll(int kind) {
    return kind == Pragma::LcPragmaKind || (kind >= Pragma::SipPragmaKind && kind <= Pragma::SiasPragmaKind);
}

}  // namespace

namespace {

// Drops the inst: entry of the line if it has one (the one whose number is NoInstance).
void DropInstanceEntry(NetPragmas &kept) {
    for (size_t i = 0; i < kept.entries.size(); i++)
        if (kept.entries[i].Kind() == Pragma::InstanceNumPragmaKind) {
            delete kept.entries[i].Object();
            kept.entries.erase(kept.entries.begin() + std::ptrdiff_t(i));
            return;
        }
}

}  // namespace

// The instance is held either in the field or in an entry, so adding an instance entry clears the
// field.
void KeepNetEntry(NetPragmas &kept, KeptPragma entry) {
    int kind = entry.Kind();
    if (kind == Pragma::InstanceNumPragmaKind) kept.instance = NoInstance;
    if (IsKeptSingly(kind)) {
        // A later one of these replaces the earlier, in its place.
        for (KeptPragma &q : kept.entries)
            if (q.Kind() == kind) {
                delete q.Object();
                q = entry;
                return;
            }
    }
    kept.entries.push_back(entry);
}

void KeepNetInstance(NetPragmas &kept, int instance) {
    if (instance == NoInstance) {
        KeepNetEntry(kept, KeptPragma(new InstanceNumPragma(instance)));
        return;
    }
    DropInstanceEntry(kept);
    kept.instance = instance;
}

// Takes over p on every path: it is freed when its kind is not kept or its numbers are held
// without it, and otherwise lives on as the entry's object.
void KeepNetPragma(NetPragmas &kept, Pragma *p) {
    int kind = p->Kind();
    if (kind == Pragma::InstanceNumPragmaKind) {
        KeepNetInstance(kept, static_cast<InstanceNumPragma *>(p)->InstanceNum());
        delete p;
        return;
    }
    if (!IsKeptSingly(kind) && !IsKeptAll(kind)) {
        delete p;
        return;
    }
    bool written = false;
    KeptPragma entry = KeptPragma::Of(p, written);
    if (written) delete p;
    KeepNetEntry(kept, entry);
}

void DiscardNetPragmas(NetPragmas &kept) {
    for (KeptPragma p : kept.entries) delete p.Object();
    kept.entries.clear();
    kept.instance = NoInstance;
}

// The entries are copied as they are, pointers included, so their objects must not be freed
// through kept afterwards.
void Net::KeepPragmas(const NetPragmas &kept) {
    instance = kept.instance;
    pragmas.assign(kept.entries.begin(), kept.entries.end());
}

void Net::StorePragmaList(PragmaList &list) {
    // Every pragma of the list is the net's: what it does not keep is freed here.
    NetPragmas kept;
    kept.entries.assign(pragmas.begin(), pragmas.end());
    kept.instance = instance;
    PragmaListIterator next(list);
    while (Pragma *p = next()) KeepNetPragma(kept, p);
    KeepPragmas(kept);
}

bool KeptPragma::OfLocator(long long line, long long column, long long instance, KeptPragma &entry) {
    const long long limit = (1LL << FieldBits) - 1;
    long long fields[3] = {line, column, instance};
    for (long long f : fields)
        if (f < -1 || f + 1 > limit) return false;
    entry.bits = 1;
    for (int i = 0; i < 3; i++) entry.bits |= std::uint64_t(fields[i] + 1) << (1 + i * FieldBits);
    return true;
}

// The mark 2 is followed by two fields of 31 bits, at 2 and 33, which fill the word. Rank 0 and
// number 5 are stored as 1 and 6; 2147483647 is refused, as adding one needs a 32nd bit.
bool KeptPragma::OfIncarnation(long long rank, long long number, KeptPragma &entry) {
    const long long limit = (1LL << 31) - 1;
    if (rank < -1 || rank + 1 > limit || number < -1 || number + 1 > limit) return false;
    entry.bits = 2 | std::uint64_t(rank + 1) << 2 | std::uint64_t(number + 1) << 33;
    return true;
}

KeptPragma KeptPragma::Of(Pragma *pragma, bool &written) {
    KeptPragma entry(pragma);
    if (pragma->Kind() == Pragma::IncarnPragmaKind) {
        IncarnPragma *incarnation = static_cast<IncarnPragma *>(pragma);
        written = OfIncarnation(incarnation->ActionRank(), incarnation->IncarnNum(), entry);
    } else if (pragma->Kind() == Pragma::LcPragmaKind) {
        LcPragma *locator = static_cast<LcPragma *>(pragma);
        written = OfLocator(locator->LineNum(), locator->ColumnNum(), locator->InstanceNum(), entry);
    } else if (pragma->Kind() >= Pragma::SipPragmaKind && pragma->Kind() <= Pragma::SiasPragmaKind) {
        SigIncarnPragma *s = static_cast<SigIncarnPragma *>(pragma);
        int numbers[5] = {s->SignalNum(), s->IncarnationNum(), s->LineNum(), s->ColumnNum(), s->InstanceNum()};
        written = OfSigIncarnation(s->Kind(), numbers, entry);
    } else {
        written = false;
    }
    return written ? entry : KeptPragma(pragma);
}

namespace {

// Widths of signal, incarnation, line, column and instance. Each row adds up to 57, which with 7
// bits of mark, kind and layout fills 64. The first row leaves room for large signal numbers, the
// second for large instance numbers.
const int SigIncarnationWidths[2][5] = {{20, 4, 21, 8, 4}, {4, 4, 21, 8, 20}};

}  // namespace

const char *SigIncarnationToken(int kind) {
    switch (kind) {
    case Pragma::SipPragmaKind: return SipPragma::Token();
    case Pragma::SiuPragmaKind: return SiuPragma::Token();
    case Pragma::SiesPragmaKind: return SiesPragma::Token();
    case Pragma::SiusPragmaKind: return SiusPragma::Token();
    case Pragma::SipsPragmaKind: return SipsPragma::Token();
    case Pragma::SiasPragmaKind: return SiasPragma::Token();
    default: return nullptr;
    }
}

Pragma *MakeSigIncarnation(int kind, const SigIncarnPragma &numbers) {
    switch (kind) {
    case Pragma::SipPragmaKind: return new SipPragma(numbers);
    case Pragma::SiuPragmaKind: return new SiuPragma(numbers);
    case Pragma::SiesPragmaKind: return new SiesPragma(numbers);
    case Pragma::SiusPragmaKind: return new SiusPragma(numbers);
    case Pragma::SipsPragmaKind: return new SipsPragma(numbers);
    case Pragma::SiasPragmaKind: return new SiasPragma(numbers);
    default: return nullptr;
    }
}

// Keeps the first layout that fits. Signal 3 with instance 20 fails the first, where the stored 21
// exceeds the 4-bit limit of 15, and can fit the second. A column above 254 fits neither, since
// both give it 8 bits.
bool KeptPragma::OfSigIncarnation(int kind, const int *numbers, KeptPragma &entry) {
    if (kind < Pragma::SipPragmaKind || kind > Pragma::SiasPragmaKind) return false;
    for (int layout = 0; layout < 2; layout++) {
        const int *widths = SigIncarnationWidths[layout];
        std::uint64_t written = 4 | std::uint64_t(kind - Pragma::SipPragmaKind) << 3 | std::uint64_t(layout) << 6;
        int at = 7;
        bool fits = true;
        for (int i = 0; i < 5 && fits; i++) {
            // Widened before adding one, so the largest int does not overflow.
            long long field = (long long)numbers[i] + 1;
            fits = field >= 0 && field <= (1LL << widths[i]) - 1;
            if (fits) written |= std::uint64_t(field) << at;
            at += widths[i];
        }
        if (fits) {
            entry.bits = written;
            return true;
        }
    }
    return false;
}

// Bit 6 picks the widths the numbers were packed with. The fields are read in the packing order,
// and the one added to each is taken off.
SigIncarnPragma KeptPragma::SigIncarnation() const {
    if (!SigIncarnationInEntry()) return *static_cast<const SigIncarnPragma *>(Object());
    const int *widths = SigIncarnationWidths[(bits >> 6) & 1];
    int numbers[5];
    int at = 7;
    for (int i = 0; i < 5; i++) {
        numbers[i] = int((bits >> at) & ((std::uint64_t(1) << widths[i]) - 1)) - 1;
        at += widths[i];
    }
    return SigIncarnPragma(numbers[0], numbers[1], LcPragma(numbers[2], numbers[3], numbers[4]));
}

LcPragma KeptPragma::Locator() const {
    if (!InEntry()) return *static_cast<const LcPragma *>(Object());
    const std::uint64_t mask = (std::uint64_t(1) << FieldBits) - 1;
    auto field = [&](int i) { return int((bits >> (1 + i * FieldBits)) & mask) - 1; };
    return LcPragma(field(0), field(1), field(2));
}

namespace {

// "%", the keyword, each number after a blank, "%": as the pragmas print themselves, straight
// into the stream's buffer.
void PutPragma(std::ostream &out, const char *keyword, std::initializer_list<int> numbers) {
    tessil::PutChar(out, '%');
    tessil::PutText(out, keyword);
    for (int n : numbers) {
        tessil::PutChar(out, ' ');
        tessil::PutNumber(out, n);
    }
    tessil::PutChar(out, '%');
}

}  // namespace

// Packed locators and signal incarnations are written directly only while the default printer is
// installed, so that another printer still gets to format them.
void KeptPragma::Print(std::ostream &out) const {
    if (InEntry()) {
        LcPragma locator = Locator();
        if (LcPragma::lc_printer != LcPragma::DefaultPrinter) out << locator;
        else PutPragma(out, LcPragma::Token(), {locator.LineNum(), locator.ColumnNum(), locator.InstanceNum()});
    } else if (IncarnationInEntry()) {
        const std::uint64_t mask = (std::uint64_t(1) << 31) - 1;
        PutPragma(out, IncarnPragma::Token(), {int((bits >> 2) & mask) - 1, int((bits >> 33) & mask) - 1});
    } else if (SigIncarnationInEntry()) {
        SigIncarnPragma s = SigIncarnation();
        if (SigIncarnPragma::sig_incarn_printer == SigIncarnPragma::DefaultPrinter) {
            PutPragma(out, SigIncarnationToken(Kind()),
                      {s.SignalNum(), s.IncarnationNum(), s.LineNum(), s.ColumnNum(), s.InstanceNum()});
        } else {
            std::unique_ptr<Pragma> object(MakeSigIncarnation(Kind(), s));
            out << *object;
        }
    } else {
        out << *Object();
    }
}

std::vector<LcPragma> Net::GetLcPragmaList() const {
    std::vector<LcPragma> found;
    for (KeptPragma p : pragmas)
        if (p.Kind() == Pragma::LcPragmaKind) found.push_back(p.Locator());
    return found;
}

std::vector<SigIncarnPragma> Net::GetSigIncarnPragmaList() const {
    std::vector<SigIncarnPragma> found;
    for (KeptPragma p : pragmas)
        if (p.Kind() >= Pragma::SipPragmaKind && p.Kind() <= Pragma::SiasPragmaKind) found.push_back(p.SigIncarnation());
    return found;
}

FalseNet::FalseNet() : TemporaryNet(FalseNetNumber, "FALSE", nullptr, nullptr, 1) {
    WriteReference(*FalseNetRef);
    optimisedYet = true;
    isReference = true;
}

TrueNet::TrueNet() : RemainNet(TrueNetNumber, "TRUE", nullptr, nullptr, 1) {}

SignalNet::SignalNet(int number, const char *name, int signal, const AccessList &access,
                     Expr *expression)
    : TemporaryNet(number, name, &access, expression, 0), signal(signal) {}

int Stack::Top() const {
    if (nets.empty()) {
        InternalError("sorter", __LINE__, "Empty Stack");
        return -1;
    }
    return nets.back();
}

void Stack::Pop() {
    if (nets.empty()) {
        InternalError("sorter", __LINE__, "Pop of Empty Stack");
        return;
    }
    nets.pop_back();
}

NetTable::NetTable(int nets, int registers)
    : count(nets), registerCapacity(registers) {
    // Room for the count declared, up to 4M nets (32 MB of addresses): room never written takes
    // no memory, and the array then grows without copying itself over and over.
    near.reserve(size_t(std::max(0, std::min(nets, 1 << 22))) + 2);
    // The order matters: net n sits in slot n + 2, so the constants take the slots of numbers -2
    // and -1.
    near = {new TrueNet(), new FalseNet()};
    stored = 2;
}

// Seal empties far once its nets are in near, so none is deleted twice. The name blocks are freed
// here, so a net named from one must not own its name.
NetTable::~NetTable() {
    for (Net *net : near) delete net;
    for (auto &numbered : far) delete numbered.second;
    delete[] order;
    for (char *block : nameBlocks) delete[] block;
}

// A slot empty in near may still have its net in far, stored there before near grew over that
// number. Null means no net is stored under n.
Net *NetTable::UnsealedNetOfNum(int n) const {
    size_t slot = size_t(n + 2);
    if (slot < near.size() && near[slot]) return near[slot];
    if (far.empty()) return nullptr;
    auto found = far.find(n);
    return found == far.end() ? nullptr : found->second;
}

// After Seal the array is written directly. Before it, near grows only for a slot below twice the
// nets stored plus 1024: with 2 stored, slot 1027 may grow it and slot 1028 goes to far, so one
// high number does not cost a huge array.
void NetTable::StoreNet(int n, Net *net) {
    if (nets) {
        nets[n] = net;
        return;
    }
    size_t slot = size_t(n + 2);
    // Grown by half at least, not by one: the lines mostly come in order.
    if (slot >= near.size() && slot < 2 * stored + 1024)
        near.resize(std::min(std::max(slot + 1, near.size() + near.size() / 2), size_t(count) + 2), nullptr);
    if (slot < near.size()) near[slot] = net;
    else far[n] = net;
    stored++;
}

// Names are packed one after another into blocks of 65536 bytes that live as long as the table, so
// a kept name must not be freed alone.
const char *NetTable::KeepName(const char *name) {
    const size_t BlockSize = size_t(1) << 16;
    size_t size = std::strlen(name) + 1;
    if (size > BlockSize / 4) {
        // A long name takes a block of its own, before the newest one so its room stays in use.
        char *own = new char[size];
        std::memcpy(own, name, size);
        nameBlocks.insert(nameBlocks.end() - (nameBlocks.empty() ? 0 : 1), own);
        return own;
    }
    if (size > nameRoom) {
        nameBlocks.push_back(new char[BlockSize]);
        nameRoom = BlockSize;
    }
    // The free room is the end of the newest block: after a first name of 3 bytes, nameRoom is
    // 65533 and the next name starts at 3.
    char *kept = nameBlocks.back() + (BlockSize - nameRoom);
    std::memcpy(kept, name, size);
    nameRoom -= size;
    return kept;
}

// Gathers the nets into one array. nets points two slots in, so nets[-2] and nets[-1] are the
// constants, and near must not be reallocated afterwards or nets would dangle. Numbers without a
// net stay null.
void NetTable::Seal() {
    near.resize(size_t(count) + 2, nullptr);
    for (auto &numbered : far) near[size_t(numbered.first + 2)] = numbered.second;
    far = {};
    nets = near.data() + 2;
    order = new int[size_t(count) + 2];
}

SignalTable::SignalTable(int count) : count(count), signals(count) {}

SignalTable::~SignalTable() = default;

void DiscardSignal(Signal *signal) { delete signal; }

InstanceTable::InstanceTable(int count) : count(count), instances(count) {}

void DiscardInstance(Instance *instance) {
    if (!instance) return;
    // The two names may be the same pointer, which must be freed only once.
    if (instance->ModuleName() != instance->Name()) delete[] instance->ModuleName();
    delete[] instance->Name();
    delete instance;
}

InstanceTable::~InstanceTable() {
    for (char *text : keptTexts) delete[] text;
}

// Takes over text: a repeated one is freed and the earlier copy returned, so the caller must go on
// with the result. The set holds views of the kept arrays, which must stay alive while it is used.
const char *InstanceTable::SharedText(char *text) {
    auto found = texts.find(std::string_view(text));
    if (found != texts.end()) {
        delete[] text;
        return found->data();
    }
    keptTexts.push_back(text);
    texts.insert(std::string_view(text));
    return text;
}

Signal::Signal(int number, PragmaList *pragmas) : number(number) {
    const char *given = pragmas ? pragmas->GetName() : nullptr;
    char buffer[32];
    if (!given) {
        std::snprintf(buffer, sizeof buffer, "<signal %d>", number);
        given = buffer;
    }
    char *made = new char[std::strlen(given) + 1];
    std::strcpy(made, given);
    name = made;
    DiscardPragmas(pragmas);
}

Signal::~Signal() { delete[] name; }

Module::~Module() {
    delete[] name;
    delete instances;
    delete signalTable;
    delete netTable;
}

void StoreNet(int n, Net *net) { TheModulePointer->netTable->StoreNet(n, net); }
void StoreInstance(int n, Instance *instance) { TheModulePointer->instances->StoreInstance(n, instance); }
void StoreSignal(int n, Signal *signal) { TheModulePointer->signalTable->StoreSignal(n, signal); }
void StoreRegNetNum(int n) { TheModulePointer->netTable->StoreRegNetNum(n); }
void StorePragmaListOfNet(int n, PragmaList &pragmas) { NetOfNum(n)->StorePragmaList(pragmas); }
Net *RegisterOfNum(int i) { return TheModulePointer->netTable->RegisterOfNum(i); }
Net *NetOfSortedNum(int i) { return TheModulePointer->netTable->NetOfSortedNum(i); }

// The functions above go straight to the current module's tables; here a missing table or a number
// out of range gives null.
Instance *InstanceOfNum(int n) {
    InstanceTable *t = TheModulePointer->instances;
    return t && n >= 0 && n < t->Size() ? t->InstanceOfNum(n) : nullptr;
}

Signal *SignalOfNum(int n) {
    SignalTable *t = TheModulePointer->signalTable;
    return t && n >= 0 && n < t->Size() ? t->SignalOfNum(n) : nullptr;
}

std::string NewNetNumber(int n) { return NetOfNum(n)->NewNumber(); }
void StackPush(int n) { TheModulePointer->stack.Push(n); }
void StackPop() { TheModulePointer->stack.Pop(); }
int StackTop() { return TheModulePointer->stack.Top(); }

}  // namespace sorter
