// Ports: the signals, actions, tests and wires that cross an instance's boundary, and the table of
// them that each instance keeps per side.
#pragma once

#include <ostream>
#include <string>
#include <unordered_set>
#include <vector>

#include "tessil/index.h"

namespace blesk {

class Module;

class Port {
public:
    enum PortType {
        InSignalPortType = 0, OutSignalPortType, TestCallPortType, TestReturnPortType, ActionPortType,
        WireUsePortType, WireReturnPortType
    };
    // The port names the module's entries by number; contextCounts tells whether two ports of one
    // type and number differ by their context (the equation).
    Port(const Module &module, const Index &context, const Index &index, PortType type, bool contextCounts)
        : module(&module), index(index), context(context), type(type), contextCounts(contextCounts) {}
    virtual ~Port() = default;
    // The net the port carries.
    virtual void Print(std::ostream &os) const;
    int PortIndex() const { return index.Value(); }
    const Index &ContextIndex() const { return context; }
    PortType Type() const { return type; }
    bool ContextCounts() const { return contextCounts; }
    std::string Text() const;

protected:
    const Module *module;

private:
    Index index;
    Index context;
    PortType type;
    bool contextCounts;
};

// A presence test of a signal (its input net) or an emission (its output net).
class InSignalPort : public Port {
public:
    InSignalPort(const Module &module, const Index &signal)
        : Port(module, Index(0, 1), signal, InSignalPortType, false) {}
    void Print(std::ostream &os) const override;
};

class OutSignalPort : public Port {
public:
    OutSignalPort(const Module &module, const Index &signal)
        : Port(module, Index(0, 1), signal, OutSignalPortType, false) {}
    void Print(std::ostream &os) const override;
};

// The call side and the answer side of a test, and an action call, from an equation. The test
// ports of one action differ by equation when perEquation is set (if tests in soft mode).
class TestCallPort : public Port {
public:
    TestCallPort(const Module &module, const Index &equation, const Index &action, bool perEquation)
        : Port(module, equation, action, TestCallPortType, perEquation) {}
    void Print(std::ostream &os) const override;
};

class TestReturnPort : public Port {
public:
    TestReturnPort(const Module &module, const Index &equation, const Index &action, bool perEquation)
        : Port(module, equation, action, TestReturnPortType, perEquation) {}
    void Print(std::ostream &os) const override;
};

class ActionPort : public Port {
public:
    ActionPort(const Module &module, const Index &equation, const Index &action)
        : Port(module, equation, action, ActionPortType, true) {}
    void Print(std::ostream &os) const override;
};

// The net of an equation: a wire used in another instance (type 5), or the return (index $0) or
// halting (index $1) wire in soft mode (type 6).
class WirePort : public Port {
public:
    WirePort(const Module &module, const Index &equation, const Index &index, PortType type)
        : Port(module, equation, index, type, true) {}
    void Print(std::ostream &os) const override;
};

std::ostream &operator<<(std::ostream &os, const Port *port);
bool operator==(const Port &a, const Port &b);
// The order of sorted port lists: by type, then number, then net name.
int PortCompare(const Port *x, const Port *y);

// Ports by bucket (the port number modulo 211), each bucket in insertion order; an equal port is
// never added twice. Equality is looked up in a set beside the buckets, so that the wire ports,
// which all fall into bucket 0, cost no walk of their bucket.
class PortHTable {
public:
    PortHTable() = default;
    static int Hash(const Port *port);
    int Exist(const Port *port) const;
    // 1 when an equal port is there already (the table is unchanged), else 0 after appending it.
    int operator+=(Port *port);
    // The next port of the pass, by bucket and then insertion; null at the end, after which a new
    // pass starts.
    Port *operator()();
    // All the ports in pass order, sorted by PortCompare when sorted is set; empty while a pass is
    // under way.
    std::vector<Port *> Dump(bool sorted);
    int NbEntries() const { return entries; }

private:
    static constexpr int Buckets = 211;
    struct Key {
        int type, index, context;
        bool operator==(const Key &o) const { return type == o.type && index == o.index && context == o.context; }
    };
    struct KeyHash {
        std::size_t operator()(const Key &k) const {
            return std::size_t(k.type) * 1000003u ^ std::size_t(unsigned(k.index)) * 92821u ^ std::size_t(unsigned(k.context));
        }
    };
    static Key KeyOf(const Port *port);

    // Made at the first port: most instances hold no port of most kinds, and there are as many
    // instances as modules run.
    std::vector<std::vector<Port *>> buckets;
    std::unordered_set<Key, KeyHash> keys;
    int bucket = -1;
    std::size_t position = 0;
    int entries = 0;
};

}  // namespace blesk
