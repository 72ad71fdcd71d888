// The lc check's parts, behind CheckLc. Private to the check.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "support/format_scanner.h"

namespace formatcheck {

// What the statements of an lc module need of its declarations: the counts of the tables they
// name, and what each signal read is.
struct LcTables {
    long instances = 0, types = 0, constants = 0, functions = 0, procedures = 0, tasks = 0, signals = 0,
         variables = 0, execs = 0, actions = 0, halts = 0;
    enum SignalFlag : std::uint8_t { ValuedFlag = 1, ScopedFlag = 2 };
    // By signal number, for the rows read (a count never sizes it).
    std::unordered_map<long, std::uint8_t> signalFlags;

    bool Valued(long n) const { return Flags(n) & ValuedFlag; }
    // Local or trap: what a scope may declare.
    bool Scoped(long n) const { return Flags(n) & ScopedFlag; }
    std::uint8_t Flags(long n) const {
        auto found = signalFlags.find(n);
        return found == signalFlags.end() ? 0 : found->second;
    }
};

// The statements table, from the token after "statements:" to its "end:" (the last token read).
void CheckLcStatements(Scanner &scanner, const LcTables &tables);

// The pragma just read: a source place ("lc:", "lc_end:", "instance:") is three numbers, the last
// an instance of the module. False after a fault.
bool CheckLcPragma(Scanner &scanner, const LcTables &tables);
// The instance a source place names, or -1 for another pragma.
long SourceInstance(const std::string &pragma);

}  // namespace formatcheck
