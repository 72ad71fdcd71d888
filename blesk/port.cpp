/*
 * Prints ports and keeps them in hash tables without duplicates. A port refers to its signal,
 * action or equation by number, and the net name is looked up in the module at each printing, so
 * the object must exist by then. PortHTable carries its own walk state: operator() hands out one
 * port at a time, and Dump collects a whole walk, sorted with PortCompare on request.
 */
#include "blesk/port.h"

#include <algorithm>
#include <cstring>
#include <sstream>

#include "blesk/module.h"
#include "tessil/hooks.h"

namespace blesk {

namespace {

Action &ActionOfPort(const Module &module, const Port &port) {
    Action *action = module.FindAction(port.PortIndex());
    if (!action) InternalError("port", 16, "no action of that number");
    return *action;
}

Signal &SignalOfPort(const Module &module, const Port &port) {
    Signal *signal = module.FindSignal(Index(port.PortIndex(), 0));
    if (!signal) InternalError("port", 23, "no signal of that number");
    return *signal;
}

}  // namespace

void Port::Print(std::ostream &) const { InternalError("port", 32, "Print of a port of no kind"); }

std::string Port::Text() const {
    std::ostringstream text;
    Print(text);
    return text.str();
}

void InSignalPort::Print(std::ostream &os) const { os << SignalOfPort(*module, *this).InName(); }
void OutSignalPort::Print(std::ostream &os) const { os << SignalOfPort(*module, *this).OutName(); }
void TestCallPort::Print(std::ostream &os) const {
    os << ActionOfPort(*module, *this).CallWireName(ContextIndex());
}
void TestReturnPort::Print(std::ostream &os) const {
    os << ActionOfPort(*module, *this).ReturnWireName(ContextIndex());
}
void ActionPort::Print(std::ostream &os) const { ActionOfPort(*module, *this).Print(os, ContextIndex()); }
void WirePort::Print(std::ostream &os) const { os << module->EquationOfIndex(ContextIndex()).Name(); }

std::ostream &operator<<(std::ostream &os, const Port *port) {
    port->Print(os);
    return os;
}

bool operator==(const Port &a, const Port &b) {
    if (a.Type() != b.Type() || a.PortIndex() != b.PortIndex()) return false;
    return !a.ContextCounts() || a.ContextIndex() == b.ContextIndex();
}

// Orders by type, then number, then, except for signals, printed name, since one action can have
// nets that differ only by context. Wire ports are refused, so a table holding them is to be
// dumped unsorted.
int PortCompare(const Port *x, const Port *y) {
    if (!x) InternalError("port", 256, "null port");
    if (!y) InternalError("port", 257, "null port");
    if (x->Type() == Port::WireUsePortType || y->Type() == Port::WireUsePortType)
        InternalError("port", 261, "wire port in a sorted list");
    if (x->Type() != y->Type()) return x->Type() > y->Type() ? 1 : -1;
    if (x->PortIndex() != y->PortIndex()) return x->PortIndex() - y->PortIndex();
    if (x->Type() == Port::InSignalPortType || x->Type() == Port::OutSignalPortType) return 0;
    return std::strcmp(x->Text().c_str(), y->Text().c_str());
}

int PortHTable::Hash(const Port *port) { return port->PortIndex() % Buckets; }

// The context enters the key only when it counts and is defined, else -1 does; ports that differ
// only in a context that does not count are therefore duplicates.
PortHTable::Key PortHTable::KeyOf(const Port *port) {
    return Key{int(port->Type()), port->PortIndex(),
               port->ContextCounts() && port->ContextIndex().IsDefined() ? port->ContextIndex().Value() : -1};
}

int PortHTable::Exist(const Port *port) const { return keys.count(KeyOf(port)) ? 1 : 0; }

int PortHTable::operator+=(Port *port) {
    if (!keys.insert(KeyOf(port)).second) return 1;
    if (buckets.empty()) buckets.resize(Buckets);
    int b = Hash(port);
    // A remainder keeps the sign of the dividend in C++: port number -1 gives -1 and lands in the
    // last bucket.
    buckets[std::size_t(b < 0 ? b + Buckets : b)].push_back(port);
    ++entries;
    return 0;
}

Port *PortHTable::operator()() {
    if (buckets.empty()) return nullptr;
    // With two ports in bucket 2 and one in bucket 5, successive calls give both of bucket 2, the
    // one of bucket 5, then null.
    if (bucket >= 0 && position < buckets[std::size_t(bucket)].size()) return buckets[std::size_t(bucket)][position++];
    for (++bucket; bucket < Buckets; ++bucket)
        if (!buckets[std::size_t(bucket)].empty()) {
            position = 1;
            return buckets[std::size_t(bucket)][0];
        }
    // Rewinds for a new walk; a loop left before null keeps its place instead.
    bucket = -1;
    position = 0;
    return nullptr;
}

std::vector<Port *> PortHTable::Dump(bool sorted) {
    std::vector<Port *> ports;
    // A bucket other than -1 means a walk is under way; collecting now would use up the rest of
    // it.
    if (entries == 0 || bucket != -1) return ports;
    while (Port *p = (*this)()) ports.push_back(p);
    if (sorted) std::sort(ports.begin(), ports.end(), [](const Port *a, const Port *b) { return PortCompare(a, b) < 0; });
    return ports;
}

}  // namespace blesk
