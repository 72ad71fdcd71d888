// Reading a corpus program's module through the accessors.
#include "kiv/tests/corpus_helpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

#include "kiv/simulation_library.h"

// Gives the corpus tests access by name to a generated module. UseGeneratedModule must come first:
// it points the library at the generated table, clears the flags, checks the version and selects
// module 0, on whose globals the other functions depend. The listing functions turn the tables and
// an expected file into sorted lines for comparison; the rest find signals, give inputs and read
// results of a reaction.
void UseGeneratedModule() {
    extModuleTable = __ModuleTable;
    pNumberOfModules = &__NumberOfModules;
    __NoVarCheckFlag = 0;
    __AgelMode = 0;
    ASSERT_EQ(__CheckVersion(), nullptr);
    ASSERT_EQ(__UseModuleIndex(0), 1);
}

namespace {

std::string Path(const struct __SourcePoint *point) { return __InstancePath(point->instance_index); }

// The test for both directions must precede the single ones, or an inputoutput signal would be
// listed as an input.
std::string SignalKind(int s) {
    if (__IsReturnSignal(s)) return "return";
    if (__IsSensorSignal(s)) return "sensor";
    if (__IsInputSignal(s) && __IsOutputSignal(s)) return "inputoutput";
    if (__IsInputSignal(s)) return "input";
    if (__IsOutputSignal(s)) return "output";
    if (__IsLocalSignal(s)) return "local";
    if (__IsExceptionSignal(s)) return "trap";
    return "?";
}

}  // namespace

// Lines are sorted at the end so that the comparison does not depend on the order of the generated
// tables.
std::vector<std::string> ModuleListing() {
    std::vector<std::string> lines;
    for (int i = 0; i < __NumberOfInstances; ++i) lines.push_back(std::string("instance ") + __InstancePath(i));
    for (int s = 0; s < __NumberOfSignals; ++s) {
        // A pure signal has no variable of its own, so its type must not be looked up through the
        // variable index.
        const std::string type = __IsPureSignal(s) ? "pure" : __VariableTypeName(__SignalVariableIndex(s));
        lines.push_back("signal " + Path(__PSignalSourcePoint(s)) + " " + __SignalName(s) + " " + SignalKind(s) +
                        " " + type);
    }
    for (int v = 0; v < __NumberOfVariables; ++v) {
        // Variables that are neither source nor signal values, such as counters, are left out of
        // the listing.
        if (!__IsSourceVariable(v) && !__IsSignalVariable(v)) continue;
        lines.push_back("variable " + Path(__PVariableSourcePoint(v)) + " " + __VariableSourceName(v) + " " +
                        __VariableTypeName(v) + (__IsSourceVariable(v) ? " source" : " signal"));
    }
    for (int e = 0; e < __NumberOfExecs; ++e) {
        const int r = __ReturnIndexOfExecIndex(e);
        lines.push_back("exec " + Path(__PExecSourcePoint(e)) + " " + __TaskNameOfExecIndex(e) + " " +
                        (r < 0 ? "-" : __ReturnName(r)));
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

// Empty lines and lines starting with '#' are skipped. A file that cannot be opened fails the test
// here and yields an empty list.
std::vector<std::string> ExpectedListing(const std::string &path) {
    std::ifstream in(path);
    EXPECT_TRUE(in) << path;
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') lines.push_back(line);
    std::sort(lines.begin(), lines.end());
    return lines;
}

int SignalNamed(const std::string &name) {
    for (int s = 0; s < __NumberOfSignals; ++s)
        if (name == __SignalName(s)) return s;
    return -1;
}

int InputNamed(const std::string &name) { return __IndexOfInputEntryOfName(name.c_str()); }

// An unknown name gives a readable text instead of an index of -1, so the comparison in the test
// fails with the name shown.
std::string SignalValue(const std::string &name) {
    const int s = SignalNamed(name);
    if (s < 0) return "(no signal " + name + ")";
    const char *text = __VariableValueString(__SignalVariableIndex(s));
    return text ? text : "(null)";
}

// A null value means a pure input. The ASSERTs leave only this function, so after an unknown name
// or a refused value the calling test continues without the input performed.
void GiveInput(const std::string &name, const char *value) {
    const int i = InputNamed(name);
    ASSERT_GE(i, 0) << name;
    __MarkInputAsPresent(i);
    if (value) {
        ASSERT_EQ(__CheckInputString(i, const_cast<char *>(value)), 1) << name << " " << value;
        __PerformValuedInput(i, const_cast<char *>(value));
    } else {
        __PerformPureInput(i);
    }
}

std::vector<std::string> EmittedNames() {
    std::vector<std::string> names;
    const unsigned short *list = __ModuleEmittedList();
    for (int k = 1; k <= list[0]; ++k) names.push_back(__SignalName(list[k]));
    return names;
}
