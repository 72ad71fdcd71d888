/*
 * Stores the objects of a module at the positions their own indexes name, and prints them in that
 * order. Set picks the numbered or the predefined part from the index, SetIn checks the position,
 * and Part::Put stores the object, which the table then owns and deletes. Reading by plain
 * position gives null for an unset entry, while reading by Index treats an undefined or
 * out-of-range index as fatal. Print expects every numbered position to be filled, so gaps have to
 * be found with FirstMissingEntry and filled before it runs.
 */
#include "automaton/table.h"

#include <cstddef>
#include <cstdlib>

#include "automaton/net.h"
#include "automaton/signal.h"

namespace trov {

ZembrilObject *ZembrilTable::Part::Get(int i) const {
    if (i >= 0 && static_cast<size_t>(i) < dense.size()) return dense[i];
    auto found = sparse.find(i);
    return found == sparse.end() ? nullptr : found->second;
}

// Expects i to be zero or more, which SetIn checks beforehand. With 10 positions in the vector, 84
// still extends it (2 * 10 + 64), while 85 goes to the map.
void ZembrilTable::Part::Put(int i, ZembrilObject *object) {
    // The vector grows to a position at most twice as far as it reaches; what the map held
    // below its new end moves into it.
    if (static_cast<size_t>(i) >= dense.size() && static_cast<size_t>(i) <= 2 * dense.size() + 64) {
        dense.resize(static_cast<size_t>(i) + 1, nullptr);
        // The map is ordered by key, so the loop can stop at the first key beyond the vector. No
        // key the vector covers may stay in the map: Get looks in the vector first and would miss
        // it.
        while (!sparse.empty() && static_cast<size_t>(sparse.begin()->first) < dense.size()) {
            dense[sparse.begin()->first] = sparse.begin()->second;
            sparse.erase(sparse.begin());
        }
    }
    ZembrilObject *&slot = static_cast<size_t>(i) < dense.size() ? dense[i] : sparse[i];
    // Storing the same object again must not delete it; a different one replaces and frees the old
    // entry. The count changes only when a position turns from empty to filled or back.
    if (slot != object) delete slot;
    if (!slot && object) ++stored;
    if (slot && !object) --stored;
    slot = object;
}

void ZembrilTable::Part::DeleteEntries() {
    for (ZembrilObject *object : dense) delete object;
    for (auto &entry : sparse) delete entry.second;
    dense.clear();
    sparse.clear();
    stored = 0;
}

ZembrilTable::ZembrilTable(int capacity) { numbered_.size = capacity < 0 ? 0 : capacity; }

void ZembrilTable::MakePredefinedPart(int count) { predefined_.size = count; }

ZembrilTable::~ZembrilTable() {
    numbered_.DeleteEntries();
    predefined_.DeleteEntries();
}

void ZembrilTable::SetIn(Part &part, ZembrilObject *object, int n) {
    if (n > part.size || n < 0)
        FatalError("ZembrilTable::Set : trying to set a nonconsecutive extra object");
    // Positions below the size may be set in any order, and the one just past the end extends the
    // table by one. With size 4, position 4 makes it 5, but position 5 is fatal.
    if (n == part.size) ++part.size;
    part.Put(n, object);
}

void ZembrilTable::Set(ZembrilObject *object) {
    Index *index = object->Idx();
    if (index->IsUndefined())
        FatalError("ZembrilTable::Set : trying to set an object with an undefined index.");
    SetIn(index->IsNum() ? numbered_ : predefined_, object, index->Value());
}

ZembrilObject *ZembrilTable::PolyGet(int i) const { return numbered_.Get(i); }

ZembrilObject *ZembrilTable::PolyGetPredefined(int i) const { return predefined_.Get(i); }

ZembrilObject *ZembrilTable::PolyGet(const Index *index) const {
    if (index->IsUndefined()) FatalError("ZembrilTable::Get : trying to access an undefined index");
    // The index comes from the input: one beyond the table is bad data, not a position to read.
    const Part *part = index->IsNum() ? &numbered_ : index->IsPredefined() ? &predefined_ : nullptr;
    if (!part) return nullptr;
    if (index->Value() < 0 || index->Value() >= part->size)
        FatalError("ZembrilTable::Get : trying to access an index beyond the table");
    return part->Get(index->Value());
}

// Put does not change the size, so i should be a position below Size(), such as FirstMissingEntry
// returns; otherwise MissingEntries would no longer add up.
void ZembrilTable::SetDumb(int i) { numbered_.Put(i, new DumbNet); }

// The first empty position lies at most one beyond the stored entries: the walk is as long as
// the input, whatever count the table announced.
int ZembrilTable::FirstMissingEntry() const {
    // Without this test a full table would return Size(), the first position past its end, instead
    // of -1.
    if (MissingEntries() == 0) return -1;
    int i = 0;
    while (numbered_.Get(i)) ++i;
    return i;
}

void ZembrilTable::Print(std::ostream &out) const {
    for (int i = 0; i < Size(); ++i) {
        ZembrilObject *object = PolyGet(i);
        TROV_ASSERT(object != NULL);
        object->PrintObj(out);
    }
    out << "end:\n\n";
}

void ZembrilTable::Link(SignalTable *signals, NetTable *nets) {
    for (int i = 0; i < nets->Size(); ++i) {
        Net *net = static_cast<Net *>(nets->PolyGet(i));
        if (!net || !net->IsPresence()) continue;
        Signal *signal = static_cast<Signal *>(signals->PolyGet(net->SignalIdx()));
        // The signal gets a copy, since the original index stays with the net.
        if (signal) signal->AddPresenceNet(net->Idx()->Clone());
    }
}

void KeywordLineTable::Print(std::ostream &out) const {
    out << keyword_ << Size() << "\n";
    ZembrilTable::Print(out);
}

void InstanceTable::Print(std::ostream &out) const {
    out << "instances: " << Size() << "\n" << "root: " << *root_ << "\n";
    ZembrilTable::Print(out);
}

// This overloads the virtual Set instead of overriding it, so a signal stored through a
// ZembrilTable reference is not counted.
void SignalTable::Set(Signal *signal) {
    ZembrilTable::Set(signal);
    if (signal->IsInput() || signal->IsOutput() || signal->IsInputOutput() || signal->IsReturn() ||
        signal->IsSensor())
        ++interfaceSignals_;
}

Signal *SignalTable::Get(const Index *index) const {
    return static_cast<Signal *>(PolyGet(index));
}

void PauseTable::Print(std::ostream &out) const {
    out << (Options::IsSC6OutputStyle() ? "halts: " : "pauses: ") << Size() << "\n";
    ZembrilTable::Print(out);
}

void StatementTable::Print(std::ostream &out) const {
    out << "instructions: " << Size() << "\n"
        << "startpoint: " << *start_ << "\n"
        << "goloops: " << goloops_ << "\n"
        << "exitlevels: " << exitLevels_ << "\n";
    ZembrilTable::Print(out);
}

NetTable::NetTable(int nets, int registers, int signals)
    : ZembrilTable(nets), registers_(registers), signals_(signals) {
    MakePredefinedPart(2);
    // With the size already 2, both constants pass the position check. They do not count in
    // Size(), which covers numbered entries only.
    for (int value = 0; value < 2; ++value) {
        Set(new ConstantNet(new PredefinedIndex(value),
                            new NetId(new Ident(value ? "$1" : "$0"), new UndefinedIndex,
                                      new TraceIncarnation),
                            value, new PragmaList));
    }
}

void NetTable::Set(Net *net) {
    if (net->IsRegister() || net->IsPause() || net->IsPre()) ++registers_;
    ZembrilTable::Set(net);
}

}  // namespace trov
