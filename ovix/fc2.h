// Explicit automata in the FC2 exchange format: the reachable machine, or its quotient by
// bisimulation seen through the visible inputs and outputs.
//
// The quotient names each class by one representative, the one the kit's compatible projection
// (Vzz_BddCProjectRelation) picks: the least member of the class in the BDD variable order, the
// first present-state variable the most significant, 0 before 1. The choice is the same for every
// member of a class and does not depend on the order the classes are met in, so a machine always
// gives the same state words.
#pragma once

#include <ostream>
#include <string>
#include <unordered_map>
#include <vector>

#include "ovix/ovix_fsm.h"

namespace ovix {

// State numbers by state word, 0, 1, 2, ... in order of first request.
class WordBddHashTable {
public:
    double GetNumber(const std::string &word);

private:
    std::unordered_map<std::string, double> numbers;
};

// The word of cube (literals, deepest variable first) over vars (variables in BDD order): "0", "1" or
// "*" per variable. A literal whose variable is not in vars ends the placement.
std::string GetWordCubeFromVarArray(Vzz_ListStruct *cube, const std::vector<Vzz_Label> &vars);

// The quotient a minimisation leaves: Q(x, y) relates each reachable state y to its class's
// representative x, R holds the representatives, classes counts them.
struct Quotient {
    Vzz_Bdd relation = 0, representatives = 0;
    double classes = -1;
};

// Writes the automaton of fsm to out: the quotient when there is one, else the reachable machine.
// The relations, the reachable states and the hidden-input list must be ready.
void PrintFc2(OvixFsm &fsm, const Quotient *quotient, std::ostream &out);

// Writes the automaton to path, whole or not at all; 0 when written, else the failure is reported
// and 1.
int WriteFc2File(OvixFsm &fsm, const Quotient *quotient, const char *path);

// brefa -reach and -reduce: the FC2 file of the reachable machine, or of the minimised one, in
// path. 0 when written; a file that cannot be written is reported (error 6 in batch) and 1.
int WriteReachableFc2(OvixFsm &fsm, const char *path);
int SymbolicBisimulation(OvixFsm &fsm, const char *path);

// The minimisation alone: the class count of fsm's reachable states seen through its name lists,
// and the quotient when asked (the caller then releases its two BDDs).
double MinimiseFsm(OvixFsm &fsm, Quotient *quotient);

}  // namespace ovix
