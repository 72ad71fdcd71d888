// Simplification of and/or expressions, aliasing of nets that copy another net, and the
// numbering of the nets that stay.
#include <algorithm>
#include <set>
#include <tuple>

#include "sorter/net.h"
#include "sorter/program.h"

namespace sorter {

void NetTable::Optimise() {
    int next = 0;
    for (int i = 0; i < orderLength; i++) {
        PrefetchSortedAhead(i);
        Net *net = nets[order[i]];
        net->Optimise();
        next = net->RenumberAndComputeNewNumber(next);
    }
    for (int i = 0; i < registerCount; i++) {
        static_cast<RegNet *>(nets[registers[i]])->SetNewNumber(next);
        next++;
    }
    NumberOfRemainingNets = next;
}

// Resolution of operands

void SignedNetNum::Resolve(int &resolvedNet, int &resolvedSign) const {
    SignedNetNum r = NetOfNum(NumOfNet())->OptimisedNetReference();
    resolvedNet = r.NumOfNet();
    resolvedSign = SignOfNet() * r.SignOfNet();
}

int SignedNetNum::IsSame(const SignedNetNum *other) const {
    int n1, s1, n2, s2;
    Resolve(n1, s1);
    other->Resolve(n2, s2);
    return n1 == n2 && s1 == s2;
}

int SignedNetNum::IsOpposite(const SignedNetNum *other) const {
    int n1, s1, n2, s2;
    Resolve(n1, s1);
    other->Resolve(n2, s2);
    return n1 == n2 && s1 != s2;
}

unsigned NetTable::NextOptimiseStamp() {
    if (++optimiseStamp == StampLimit) {
        // Wrapped: the marks of the earlier stamps go, so none can pass for a new one.
        for (int n = -2; n < count; n++)
            if (Net *net = NetOfNum(n)) net->optimiseMark = 0;
        optimiseStamp = 1;
    }
    return optimiseStamp;
}

// The kept operands are told apart by marking the net they resolve to with a stamp proper to
// this call, so an expression of k operands costs k steps, not k * k. They are moved to the
// front of the expression's own operands, which it then keeps: no copy is made.
Expr *NaryExpr::Optimise(bool &fresh) {
    fresh = false;
    unsigned stamp = TheModulePointer->netTable->NextOptimiseStamp();
    NetRef *zero = Zero();
    NetRef *neutral = Neutral();
    SignedNetNum *operands = Slots();
    int length = Length();
    int kept = 0;
    // The constants resolve to themselves: each operand is resolved once.
    int zeroNet = zero->NumOfNet(), zeroSign = zero->SignOfNet();
    int neutralNet = neutral->NumOfNet(), neutralSign = neutral->SignOfNet();
    for (int i = 0; i < length; i++) {
        const SignedNetNum *t = &operands[i];
        int net, sign;
        t->Resolve(net, sign);
        if (net == zeroNet && sign == zeroSign) return zero;
        if (net == neutralNet && sign == neutralSign) continue;
        Net *target = NetOfNum(net);
        unsigned mark = stamp * 2 + (sign == MinusSign ? 1 : 0);
        unsigned seen = target->optimiseMark;
        if (seen >> 1 == stamp) {
            if (seen != mark) return zero;  // x and not x
            continue;                                       // a repetition
        }
        target->optimiseMark = mark;
        // Moved to the front; two kept of two stay where they are, their mark with them.
        if (kept != i) operands[kept] = *t;
        kept++;
    }
    if (kept == 0) return neutral;
    if (kept == 1) {
        // A copy of what the operand stands for: the constants are shared, others made.
        const SignedNetNum &f = operands[0];
        SignedNetNum ref = NetOfNum(f.NumOfNet())->OptimisedNetReference();
        int sign = f.SignOfNet() * ref.SignOfNet();
        if (ref.NumOfNet() == TrueNetNumber) return sign == PlusSign ? TrueNetRef : FalseNetRef;
        fresh = true;
        return new NetRef(ref.NumOfNet(), sign);
    }
    SetLength(kept);
    return this;
}

// Nets

void Net::Optimise() {
    if (!expression || optimisedYet) return;
    if (IsWrittenPair()) {
        OptimisePair();
        return;
    }
    if (IsWritten()) {
        // A single operand read: what it stands for, as an or of it would come down to.
        SignedNetNum read = WrittenReference();
        SignedNetNum r = NetOfNum(read.NumOfNet())->OptimisedNetReference();
        WriteReference(SignedNetNum(r.NumOfNet(), read.SignOfNet() * r.SignOfNet()));
        optimisedYet = true;
        isReference = true;
        MergeIntoReference();
        return;
    }
    bool fresh = false;
    Expr *result = expression->Optimise(fresh);
    // What was read is no longer looked at: the result holds its own operands, or is a reference,
    // which the net then holds written in its own word.
    optimisedYet = true;
    isReference = result->IsNetRef();
    if (isReference) {
        SignedNetNum reference = *static_cast<NetRef *>(result);
        if (fresh) delete result;
        if (ownsExpression) delete expression;
        ownsExpression = false;
        WriteReference(reference);
    } else if (result != expression) {
        if (ownsExpression) delete expression;
        ownsExpression = fresh;
        expression = result;
    }
    MergeIntoReference();
}

void Net::OptimisePair() {
    bool isAnd;
    SignedNetNum operands[2] = {SignedNetNum(TrueNetNumber, PlusSign), SignedNetNum(TrueNetNumber, PlusSign)};
    ReadWrittenPair(expression, isAnd, operands[0], operands[1]);
    optimisedYet = true;
    // True or anything is true, false and anything false; the other constant drops out. Two
    // operands are compared directly: no stamps are needed.
    const int zeroSign = isAnd ? MinusSign : PlusSign;
    int keptNet[2], keptSign[2];
    int kept = 0;
    SignedNetNum result(TrueNetNumber, zeroSign);
    bool zero = false;
    for (const SignedNetNum &operand : operands) {
        int net, sign;
        operand.Resolve(net, sign);
        if (net == TrueNetNumber) {
            zero = sign == zeroSign;
            if (zero) break;
            continue;
        }
        if (kept == 1 && keptNet[0] == net) {
            zero = keptSign[0] != sign;  // x and not x; else a repetition
            if (zero) break;
            continue;
        }
        keptNet[kept] = net;
        keptSign[kept] = sign;
        kept++;
    }
    // Two kept: the pair stays as read, its operands resolved when printed.
    if (!zero && kept == 2) return;
    if (!zero) result = kept == 0 ? SignedNetNum(TrueNetNumber, -zeroSign) : SignedNetNum(keptNet[0], keptSign[0]);
    isReference = true;
    WriteReference(result);
    MergeIntoReference();
}

void Net::MergeIntoReference() {
    if (!IsOptimised()) return;
    Net &target = *NetOfNum(Ref().NumOfNet());
    target.AddLcPragmaListOfNet(*this);
    target.AddNumNetInSynonymList(*this);
    target.AddSignalNumInSignalList(*this);
}


SignedNetNum TemporaryNet::ActCondition() const {
    SignedNetNum r = Ref();
    if (!SequentialFlag || !IsOptimised()) return r;
    auto *copied = dynamic_cast<const ActionNet *>(NetOfNum(r.NumOfNet()));
    if (!copied || !copied->IsOptimised()) return r;
    SignedNetNum c = copied->Condition();
    return SignedNetNum(c.NumOfNet(), r.SignOfNet() * c.SignOfNet());
}

void ActionNet::Optimise() {
    TemporaryNet::Optimise();
    condition = ActCondition();
}

SignedNetNum ActionNet::OptimisedNetReference() const {
    if (!SequentialFlag) return TemporaryNet::OptimisedNetReference();
    return SignedNetNum(number, PlusSign);
}

int RegNet::AuxVariableNeeded() const {
    if (!optimisedYet || !IsWritten() || IsWrittenPair()) return 1;
    return NetOfNum(WrittenReference().NumOfNet())->IsRegNet();
}

// Merges: the target absorbs the source

namespace {

// Two locators are equal when instance, line and column are.
std::tuple<int, int, int> LcKey(KeptPragma p) {
    LcPragma lc = p.Locator();
    return std::make_tuple(lc.InstanceNum(), lc.LineNum(), lc.ColumnNum());
}

const int IndexFrom = 8;  // lists shorter than this are searched by walking them

}  // namespace

bool Net::LcPragmaInList(KeptPragma locator) {
    if (!lcIndex()) {
        for (KeptPragma p : pragmas)
            if (p.Kind() == Pragma::LcPragmaKind && (p == locator || LcKey(p) == LcKey(locator))) return true;
        return false;
    }
    return lcIndex()->count(LcKey(locator)) != 0;
}

bool Net::SignalInList(int signal) {
    int own;
    if (OwnSignal(own) && own == signal) return true;
    if (!merged()) return false;
    if (signalIndex()) return signalIndex()->count(signal) != 0;
    for (int s : merged()->signals)
        if (s == signal) return true;
    return false;
}

void Net::AddLcPragmaListOfNet(Net &source) {
    // The new locators go in reverse order, after the ones already there. The list is kept from
    // one merge to the next.
    static std::vector<KeptPragma> added;
    added.clear();
    for (KeptPragma p : source.pragmas)
        if (p.Kind() == Pragma::LcPragmaKind && !LcPragmaInList(p)) added.push_back(p);
    if (added.empty()) return;
    // What the net had before is its own; what follows belongs to the nets merged in.
    if (Merges().ownPragmas < 0) merged()->ownPragmas = int(pragmas.size());
    pragmas.append(added.rbegin(), added.rend());
    if (!lcIndex()) {
        int locators = 0;
        for (KeptPragma p : pragmas) locators += p.Kind() == Pragma::LcPragmaKind;
        if (locators < IndexFrom) return;
        auto &index = MakeLookups().lc;
        for (KeptPragma p : pragmas)
            if (p.Kind() == Pragma::LcPragmaKind) index.insert(LcKey(p));
    } else {
        for (KeptPragma p : added) lcIndex()->insert(LcKey(p));
    }
}

void Net::AddNumNetInSynonymList(Net &source) {
    CompactArray<int> &synonyms = Merges().synonyms;
    synonyms.push_back(source.Number());
    if (source.merged()) synonyms.append(source.merged()->synonyms.begin(), source.merged()->synonyms.end());
}

void Net::AddSignalNumInSignalList(Net &source) {
    int own;
    bool hasOwn = source.OwnSignal(own);
    if (!source.merged() && !hasOwn) return;
    // The new signals go in reverse order, after the ones already there; the source's own first.
    static std::vector<int> added;
    added.clear();
    if (hasOwn && !SignalInList(own)) added.push_back(own);
    if (source.merged())
        for (int s : source.merged()->signals)
            if (!SignalInList(s)) added.push_back(s);
    if (added.empty()) return;
    NetMerges &m = Merges();
    m.signals.append(added.rbegin(), added.rend());
    if (!signalIndex() && m.signals.size() >= size_t(IndexFrom)) {
        MakeLookups().signals.insert(m.signals.begin(), m.signals.end());
    } else if (signalIndex()) {
        signalIndex()->insert(added.begin(), added.end());
    }
}

Net &ActionNet::MergeTarget() {
    if (!SequentialFlag) return *this;
    return *NetOfNum(TemporaryNet::OptimisedNetReference().NumOfNet());
}

void ActionNet::AddLcPragmaListOfNet(Net &source) {
    Net &target = MergeTarget();
    if (&target == this) Net::AddLcPragmaListOfNet(source);
    else target.AddLcPragmaListOfNet(source);
}

void ActionNet::AddNumNetInSynonymList(Net &source) {
    Net &target = MergeTarget();
    if (&target == this) Net::AddNumNetInSynonymList(source);
    else target.AddNumNetInSynonymList(source);
}

void ActionNet::AddSignalNumInSignalList(Net &source) {
    Net &target = MergeTarget();
    if (&target == this) Net::AddSignalNumInSignalList(source);
    else target.AddSignalNumInSignalList(source);
}

// Numbering

int TemporaryNet::RenumberAndComputeNewNumber(int next) {
    if (IsOptimised()) return next;
    newNumber = next;
    return next + 1;
}

int RemainNet::RenumberAndComputeNewNumber(int next) {
    newNumber = next;
    return next + 1;
}

int RegNet::RenumberAndComputeNewNumber(int next) {
    if (!AuxVariableNeeded()) return next;
    auxiliary = next;
    return next + 1;
}

int OutputNet::RenumberAndComputeNewNumber(int next) {
    actLine = TemporaryNet::RenumberAndComputeNewNumber(next);
    return actLine + 1;
}

int ActionNet::RenumberAndComputeNewNumber(int next) {
    if (!SequentialFlag) {
        actLine = TemporaryNet::RenumberAndComputeNewNumber(next);
        return actLine + 1;
    }
    newNumber = next;
    actLine = IsOptimised() ? next : next + 1;
    return actLine + 1;
}

}  // namespace sorter
