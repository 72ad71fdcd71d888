// Circuits built from small sc8 texts through the reader, for the engine's tests.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "automaton/automaton_node.h"
#include "automaton/circuit.h"
#include "automaton/module.h"
#include "automaton/reader.h"

namespace trov_test {

// The module the reader completed last.
extern trov::ZembrilModule *lastModule;

// Reads one sc8 module from the text.
trov::ScModule *ReadModule(const std::string &text);

// A main module "T" with the given tables. The nets are numbered from 0 in the order given.
// Signals 0 (X) and 1 (Y) are inputs tested by actions 0 and 1; actions 2 to 4 start threads and
// 5 resets; the two first nets are the inputs, then K0 (2), K1 (3), then the nets given.
std::string Sc8(const std::vector<std::string> &nets, int registers = 0,
                const std::vector<std::string> &extraSignals = {}, const std::string &relations = "");

// Names a value: "U" unknown, "F" false, "T" true.
std::string ValueOf(const trov::TROVNet &net);

// Sets an input and releases it, as the exploration does.
void Decide(trov::TROVNet &input, bool value);

// Node kinds and numbers of a thread, e.g. "A2 S5" (A action, S internal signal).
std::string ThreadText(const trov::TROVAutomatonThread &thread);

// Deletes the nodes of a thread and empties it.
void FreeThread(trov::TROVAutomatonThread &thread);

}  // namespace trov_test
