// The counters of a module outside soft mode: a counter variable is set by a call and counted down
// by dsz tests; each becomes one counter circuit.
#pragma once

#include "blesk/name_table.h"
#include "tessil/index.h"

namespace blesk {

class Counter {
public:
    // Named "counter_Z<variable number>".
    explicit Counter(const Index &variable);
    // The table's own element for an absent name: the name is kept, the variable undefined.
    explicit Counter(char *name) : name(name) {}
    Counter(const Counter &) = delete;
    Counter &operator=(const Counter &) = delete;

    const char *Name() const { return name; }
    const Index &VariableIndex() const { return variable; }
    // The value a reset loads; the largest value given to any counter is kept.
    void InitialValue(int value);
    int GetInitialValue() const { return initialValue; }
    int HasInitialValue() const { return initialised; }
    void AddReset(const Index &equation) { resets.Append(equation); }
    const IndexList &Resets() const { return resets; }
    int Positive() const { return initialValue > 0; }

    static int max_modulus;

private:
    char *name;
    Index variable;
    int initialValue = 0;
    int initialised = 0;
    IndexList resets;
};

using CounterHTable = NameHTable<Counter>;

}  // namespace blesk
