/*
 * Builds circuits' source modules for the tests and inspects what the engine makes of them. Sc8
 * writes the text of a module, ReadModule passes it through the real reader, and the reader hands
 * the result to the Translate defined here, which leaves it in lastModule. The remaining helpers
 * set inputs, name net values, and print or free the action thread.
 */
#include "automaton/tests/circuit_fixture.h"

#include <gtest/gtest.h>

#include "automaton/net_kinds.h"

namespace trov {
// The reader hands every module it completes to the program; here the tests take it.
void Translate(ZembrilModule *module) { trov_test::lastModule = module; }
}  // namespace trov

namespace trov_test {

using namespace trov;

ZembrilModule *lastModule = nullptr;

ScModule *ReadModule(const std::string &text) {
    // Cleared first, so that a module left by an earlier call cannot pass for the result of this
    // one.
    lastModule = nullptr;
    std::FILE *input = fmemopen(const_cast<char *>(text.data()), text.size(), "r");
    ParseInput(input);
    std::fclose(input);
    EXPECT_NE(lastModule, nullptr) << text;
    return static_cast<ScModule *>(lastModule);
}

std::string Sc8(const std::vector<std::string> &nets, int registers, const std::vector<std::string> &extraSignals,
                const std::string &relations) {
    // The register count is written as the caller gives it, not counted from the nets, so a test
    // can announce a wrong one. Three extra nets give "nets: 7" and take the numbers 4 to 6.
    std::string text = "sc8: main: module: T\n";
    text += "signals: " + std::to_string(2 + extraSignals.size()) + "\n";
    text += "0: input: X 0 pure: bool: 0 0 previous: -\n";
    text += "1: input: Y 1 pure: bool: 0 0 previous: -\n";
    for (const std::string &s : extraSignals) text += s + "\n";
    text += "end:\n";
    text += relations;
    text += "actions: 6\n0: input: 0\n1: input: 1\n2: start: 0\n3: start: 1\n4: start: 2\n5: reset: 0\nend:\n";
    text += "nets: " + std::to_string(4 + nets.size()) + " registers: " + std::to_string(registers) +
            " signals: " + std::to_string(2 + extraSignals.size()) + "\n";
    text += "0: X 0 0/0 inp: 0 ift: 0 0\n";
    text += "1: Y 0 0/0 inp: 1 ift: 1 0\n";
    text += "2: K0 0 0/0 K0: $0\n";
    text += "3: K1 0 0/0 K1: $1\n";
    for (size_t i = 0; i < nets.size(); i++) text += std::to_string(4 + i) + ": " + nets[i] + "\n";
    text += "end:\nendmodule:\n";
    return text;
}

std::string ValueOf(const TROVNet &net) {
    if (!net.IsValueComputed()) return "U";
    return net.GetValue() ? "T" : "F";
}

// The cast is unchecked, so the net must be an input net. The value has to be set before it is
// released to the nets that depend on it.
void Decide(TROVNet &input, bool value) {
    TROVInputNet &in = static_cast<TROVInputNet &>(input);
    in.SetOutputValue(value);
    in.ReleaseValue();
}

std::string ThreadText(const TROVAutomatonThread &thread) {
    std::string text;
    for (TROVAutomatonNode *n = thread.anFirstNode; n;) {
        if (!text.empty()) text += " ";
        if (n->IsActionAutomatonNode()) {
            text += "A" + std::to_string(static_cast<TROVActionAutomatonNode *>(n)->GetActionIndex());
        } else if (n->IsInternalSignalAutomatonNode()) {
            text += "S" + std::to_string(static_cast<TROVInternalSignalAutomatonNode *>(n)->GetSignalIndex());
        } else {
            // A node of another kind cannot be cast to a parent node to reach a child, so the text
            // ends here.
            text += "?";
            break;
        }
        n = static_cast<TROVParentAutomatonNode *>(n)->GetChild();
    }
    return text;
}

void FreeThread(TROVAutomatonThread &thread) {
    for (TROVAutomatonNode *n = thread.anFirstNode; n;) {
        // The child is read before the node is deleted. A node that is not a parent node ends the
        // walk.
        TROVAutomatonNode *next = n->IsParentAutomatonNode() ? static_cast<TROVParentAutomatonNode *>(n)->GetChild() : nullptr;
        delete n;
        n = next;
    }
    thread.anFirstNode = thread.anLastNode = nullptr;
}

}  // namespace trov_test
