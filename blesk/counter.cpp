/*
 * Writes counters as BLIF text: the call that ties a counter to its nets, the cover of its reset
 * net, and a model shared by counters of equal initial value. The initial value, the resets and
 * both wires must be set before printing, which reads them to form names and nets.
 */
#include "blesk/counter.h"

#include "blesk/module.h"
#include "blesk/names.h"
#include "tessil/hooks.h"

namespace blesk {

// The initialisers read the parameter variable, not the member, which is set only after name.
Counter::Counter(const Module &module, const Index &variable)
    : module(&module), name(NewCounterName(variable.Value())), variable(variable) {}

void Counter::InitialValue(int value) {
    initialValue = value;
    initialised = 1;
}

const char *Counter::ModelName() const { return CounterModelName(*module, initialValue); }

int Counter::ExcessRoundedBinaryLog(int m) {
    int count = 0;
    // A negative m is taken as 0, since as unsigned it would be huge; 5 gives 3 (b = 1, 2, 4).
    for (unsigned b = 1; b < unsigned(m > 0 ? m : 0) && b != 0; b <<= 1) ++count;
    return count;
}

void Counter::PrintCall(std::ostream &os) const {
    os << ".subckt " << ModelName() << " reset=" << DszResetWireName(*module, variable) << " incr=" << incrementWire
       << " out=" << outputWire << '\n';
    os << "# Reset counter action\n";
    PrintReset(os);
}

void Counter::PrintReset(std::ostream &os) const {
    if (resets.Empty()) {
        // No call sets the counter: its reset net is constant 0 rather than undriven.
        os << ".names " << DszResetWireName(*module, variable) << '\n';
        return;
    }
    os << ".names ";
    IndexListIterator next(resets);
    while (Index *equation = next()) os << module->EquationOfIndex(*equation).Name() << ' ';
    // A single row of zeros with output 0 makes the net the OR of the resets.
    os << DszResetWireName(*module, variable) << '\n' << std::string(std::size_t(resets.Length()), '0') << " 0\n";
}

void Counter::PrintCircuit(std::ostream &os, std::set<int> &written) const {
    int m = initialValue;
    if (!written.insert(m).second) return;
    os << ".model " << ModelName() << "\n.inputs reset incr\n.outputs out\n";
    if (m <= 1) {
        os << ".names incr out\n1 1\n.end\n\n";
        return;
    }
    int c = ExcessRoundedBinaryLog(m);
    // Each carry is latched, so it reaches the next stage one increment late; adding c makes up
    // for that. For m = 5, c = 3 and d = 6: overflow is latched at the fourth increment and out
    // rises with the fifth.
    long d = (1L << c) - m + c;
    auto K = [c](int k) -> std::string {
        if (k == 0) return "incr";
        if (k == c) return "overflow";
        return "carry" + std::to_string(k);
    };
    for (int i = 0; i < c; ++i) {
        std::string n = std::to_string(i);
        std::string sum = "sum" + n, sumxorcin = "sumxorcin" + n, resetelse = "resetelse" + n,
                    nextsum = "nextsum" + n, enablethen = "enablethen" + n, coutandarg = "coutandarg" + n,
                    nextcout = "nextcout" + n;
        os << ".names " << K(i) << ' ' << sum << ' ' << sumxorcin << "\n01 1\n10 1\n";
        os << ".names incr " << sumxorcin << ' ' << sum << ' ' << resetelse << "\n11- 1\n0-1 1\n";
        // Reset loads bit i of d: the first cover gives 1 under reset, the second 0.
        os << ".names reset " << resetelse << ' ' << nextsum << '\n' << ((d >> i) & 1 ? "00 0\n" : "01 1\n");
        os << ".latch " << nextsum << ' ' << sum << " 0\n";
        os << ".names " << K(i) << ' ' << sum << ' ' << enablethen << "\n11 1\n";
        // Without incr the carry holds its latched value, so pauses between tests lose nothing.
        os << ".names incr " << enablethen << ' ' << K(i + 1) << ' ' << coutandarg << "\n11- 1\n0-1 1\n";
        os << ".names reset " << coutandarg << ' ' << nextcout << "\n01 1\n";
        os << ".latch " << nextcout << ' ' << K(i + 1) << " 0\n";
    }
    os << ".names incr overflow out\n11 1\n.end\n\n";
}

}  // namespace blesk
