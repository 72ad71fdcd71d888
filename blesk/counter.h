// The counters of a module outside soft mode: a counter variable is set by a call and counted down
// by dsz tests; each becomes one counter circuit.
#pragma once

#include <ostream>
#include <set>

#include "blesk/int_set.h"
#include "support/name_table.h"
#include "tessil/index.h"

namespace blesk {

class Module;

class Counter {
public:
    // The counter of the module's variable, named "counter_Z<variable number>".
    Counter(const Module &module, const Index &variable);
    // The table's own element for an absent name: the name is kept, the variable undefined.
    explicit Counter(char *name) : name(name) {}
    Counter(const Counter &) = delete;
    Counter &operator=(const Counter &) = delete;

    const char *Name() const { return name; }
    const Index &VariableIndex() const { return variable; }
    // The value a reset loads.
    void InitialValue(int value);
    int GetInitialValue() const { return initialValue; }
    int HasInitialValue() const { return initialised; }
    void AddReset(const Index &equation) { resets.Append(equation); }
    const IndexList &Resets() const { return resets; }
    int Positive() const { return initialValue > 0; }
    // The nets of the dsz test that counts the counter down and reads it (the last one met).
    void IncrWire(const char *wire) { incrementWire = wire; }
    void OutWire(const char *wire) { outputWire = wire; }
    const char *IncrementWire() const { return incrementWire; }
    const char *OutputWire() const { return outputWire; }

    // "counter_Z<initial value>" (giving way to the module's models): counters of one initial value
    // share one model.
    const char *ModelName() const;
    // The doublings of 1 that reach m or more.
    static int ExcessRoundedBinaryLog(int m);
    // The call of the counter's model with the net that resets it, and that net's cover.
    void PrintCall(std::ostream &os) const;
    void PrintReset(std::ostream &os) const;
    // The counter's model, once per initial value: `written` holds the values whose model is
    // written (any int: a counter of 2147483647 is one of 31 stages).
    void PrintCircuit(std::ostream &os, std::set<int> &written) const;

private:
    const Module *module = nullptr;
    char *name;
    const char *incrementWire = nullptr;
    const char *outputWire = nullptr;
    Index variable;
    int initialValue = 0;
    int initialised = 0;
    IndexList resets;
};

using CounterHTable = NameHTable<Counter>;

}  // namespace blesk
