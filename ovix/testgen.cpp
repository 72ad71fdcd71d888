// Test sequences: from a file of the states a test campaign already reached, input sequences that
// drive the machine from its initial state into every reachable state the campaign missed. A
// sequence prefers predecessors that are missing too, so that few sequences cover them all.
#include <cstdint>
#include <cstdio>
#include <deque>
#include <iostream>
#include <iterator>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "ovix/fc2_support.h"
#include "ovix/interface.h"
#include "ovix/messages.h"
#include "ovix/ovix_fsm.h"
#include "ovix/seqdc.h"
#include "support/output_files.h"

namespace ovix {

namespace {

using Bdd = BddRef;

Bdd And(Vzz_Bdd a, Vzz_Bdd b) { return Bdd(Vzz_BddAnd(a, b)); }
Bdd Or(Vzz_Bdd a, Vzz_Bdd b) { return Bdd(Vzz_BddOr(a, b)); }
Bdd Minus(Vzz_Bdd a, Vzz_Bdd b) { return Bdd(Vzz_BddSubtract(a, b)); }
Bdd Exist(Vzz_Bdd f, Vzz_ListStruct *vars) { return Bdd(Vzz_BddExist(f, vars)); }
Bdd Copy(Vzz_Bdd b) { return Bdd(Vzz_VzzIdentity(b)); }
bool IsZero(Vzz_Bdd b) { return b == Vzz_BddZero(); }

// The conjunction of a list of literals.
Bdd CubeOf(const Vzz_ListStruct *literals) {
    KitRef<Vzz_CsStruct> cube(Vzz_AndCspCreateFromCspVarList(literals));
    return Bdd(Vzz_CspGetBdd(cube));
}

// The latch functions of fsm restricted to domain: a new vector.
Vzz_VbfStruct *TransitionFrom(Vzz_FsmStruct *fsm, const Bdd &domain) {
    KitRef<Vzz_CbfStruct> from(Vzz_CbfCreate(domain, nullptr));
    return Vzz_FsmGetTransitionFunction(fsm, from);
}

// What one run of the generation works on: the kit machine whose states it walks, and, under a
// sequential care set, the product's own latch variables that the missing states do not name.
struct Generation {
    Vzz_FsmStruct *fsm;
    Vzz_ListStruct *latchVars;
    Vzz_ListStruct *inputVars;
    Vzz_ListStruct *extra;  // none: the plain machine
    bool naive;

    Bdd Projected(const Bdd &states) const { return extra ? Exist(states, extra) : Copy(states); }

    // The state/input pairs of domain (and the care set) whose successor lies in target.
    Bdd ReverseImage(const Bdd &domain, const Bdd &target) const {
        KitRef<Vzz_VbfStruct> transition(TransitionFrom(fsm, domain));
        return Bdd(Vzz_VbfGetReverseImage(transition, target));
    }
};

// The new trace with what every sequence asks of it, built once for all sequences: the latch
// functions restricted to each of its sets, and the variables that split a set into a state and an
// input.
class Trace {
public:
    Trace(const Generation &g, std::vector<Bdd> sets)
        : g(g), sets(std::move(sets)), transitions(this->sets.size()), vars(g.fsm) {}
    std::size_t Size() const { return sets.size(); }
    const Bdd &operator[](std::size_t k) const { return sets[k]; }
    // The state/input pairs of set k (and the care set) whose successor lies in target.
    Bdd ReverseImage(std::size_t k, const Bdd &target) {
        if (!transitions[k]) transitions[k].Take(TransitionFrom(g.fsm, sets[k]));
        return Bdd(Vzz_VbfGetReverseImage(transitions[k], target));
    }
    const MintermVars &Vars() const { return vars; }

private:
    const Generation &g;
    std::vector<Bdd> sets;
    std::vector<KitRef<Vzz_VbfStruct>> transitions;
    MintermVars vars;
};

std::vector<Bdd> RingsOf(Vzz_FsmStruct *fsm) {
    std::vector<Bdd> rings;
    const Vzz_ListStruct *trace = Vzz_FsmGetConstReachableTrace(fsm);
    for (Vzz_Cell c = Vzz_ListGetFirstCell(trace); c; c = Vzz_CellGetNext(c))
        rings.emplace_back(Vzz_CbfGetEquivalentBdd(static_cast<const Vzz_CbfStruct *>(Vzz_CellGetElt(c))));
    return rings;
}

// One state of a reached-states line: position p gives the latch of the p-th present-state
// variable in BDD order, "-" at 0, any other character at 1.
Bdd GetStateBddFromString(const std::vector<Vzz_Label> &ordered, const std::string &line) {
    KitRef<Vzz_ListStruct> literals(Vzz_SimpleListCreate());
    for (std::size_t p = 0; p < ordered.size(); p++)
        Vzz_ListAddEltLast(literals, AsPtr(line[p] == '-' ? Vzz_BddVarGetNegCspVar(ordered[p])
                                                          : Vzz_BddVarGetPosCspVar(ordered[p])));
    return CubeOf(literals);
}

// The union of the states of the file's lines, over the machine's present-state variables. Each
// line is read whole; a line ends at its newline, or at the end of the file. A line that does not
// hold one character per latch gets an Error line; false when any did.
bool GetReachedStateBdd(OvixFsm *machine, std::FILE *file, const char *name, Bdd *reached) {
    std::vector<Vzz_Label> ordered = VarsInBddOrder(machine->VariableSet(0));
    Bdd all;
    bool good = true;
    long number = 0;
    std::string line;
    auto take = [&]() {
        number++;
        if (line.size() != ordered.size()) {
            SendInterfaceLine("Error " + TclQuoted(std::string(name) + ": line " + std::to_string(number) + " holds " +
                                                   std::to_string(line.size()) + " characters for " +
                                                   std::to_string(ordered.size()) + " latches"));
            good = false;
        } else if (good) {
            all = Or(all, GetStateBddFromString(ordered, line));
        }
        line.clear();
    };
    for (int c; (c = std::fgetc(file)) != EOF;) {
        if (c == '\n')
            take();
        else
            line += char(c);
    }
    if (!line.empty()) take();
    *reached = std::move(all);
    return good;
}

// The new trace: N[k] holds the states of ring k that lie on a way into a missing state of the
// deepest ring d that has one (N[d] is that ring's missing states), together with ring k's own
// missing states. False, after saying so, when a ring is wholly missing below a reached state.
bool InitializeNewTraceList(const Generation &g, const std::vector<Bdd> &rings, const Bdd &missing,
                            std::vector<Bdd> *trace) {
    std::deque<Bdd> list;
    bool found = false, allMissing = false;
    for (std::size_t k = rings.size(); k-- > 0;) {
        Bdd mk = And(rings[k], missing);
        if (!found) {
            if (!IsZero(mk)) {
                allMissing = mk == rings[k];
                list.push_front(std::move(mk));
                found = k != 0;
            }
            continue;
        }
        bool whole = mk == rings[k];
        if (allMissing) {
            allMissing = whole;
        } else if (whole) {
            std::cerr << "*** ovix: Error : bad reached states set\n"
                      << "All states from depth " << k << " declared as missing\nwhile some states at "
                      << "the next level are declared as reached\n";
            return false;
        }
        Bdd before = Exist(g.ReverseImage(rings[k], list.front()), g.inputVars);
        list.push_front(Or(And(before, rings[k]), mk));
    }
    trace->assign(std::make_move_iterator(list.begin()), std::make_move_iterator(list.end()));
    return true;
}

// One sequence into one missing state of pending at depth k: its input vectors, depth 0 first, in
// *inputs. The states it passes are no longer missing. Gives pending without the state.
Bdd ExtractMissingMintermAndTrace(const Generation &g, const Bdd &pending, Trace &trace, Bdd &missing,
                                  std::size_t k, std::deque<KitRef<Vzz_ListStruct>> *inputs) {
    Bdd target;
    {
        KitRef<Vzz_ListStruct> minterm(Vzz_BddGetOnsetMinterm(pending, g.latchVars));
        target = CubeOf(minterm);
    }
    Bdd covered = g.Projected(target);
    Bdd rest = Minus(pending, covered);
    missing = Minus(missing, covered);
    Bdd before = trace.ReverseImage(k - 1, target);
    Vzz_Bdd care = Vzz_FsmGetConstInputCareSet(g.fsm);
    for (std::size_t j = k; j-- > 0;) {
        Bdd valid = And(And(before, care), trace[j]);
        if (IsZero(valid)) Vzz_AssertionFailed("! Vzz_CbfTestIsZero(validSet)", "ovixtest", 830);
        if (!g.naive) {
            Bdd alsoMissing = And(valid, missing);
            if (!IsZero(alsoMissing)) valid = std::move(alsoMissing);
        }
        Vzz_ListStruct *state = nullptr, *input = nullptr;
        {
            KitRef<Vzz_CbfStruct> set(Vzz_CbfCreate(valid, nullptr));
            CbfGetStateAndInputMinterms(trace.Vars(), set, &state, &input);
        }
        inputs->emplace_front(input);
        KitRef<Vzz_ListStruct> stateLiterals(state);
        Bdd s = CubeOf(state);
        missing = Minus(missing, g.Projected(s));
        if (j > 0) before = trace.ReverseImage(j - 1, s);
    }
    return rest;
}

// One line of a sequence: the present inputs, "; absent: ", the absent ones, in input order.
std::string StepLine(Vzz_NetworkStruct *network, const Vzz_ListStruct *literals) {
    std::unordered_map<int, bool> present;
    for (Vzz_Cell c = Vzz_ListGetFirstCell(literals); c; c = Vzz_CellGetNext(c)) {
        auto literal = static_cast<Vzz_Label>(Vzz_CellGetElt(c));
        present[Vzz_LabelGetIndex(Vzz_CspVarGetBddVar(literal))] = Vzz_LabelTestIsPosCspVar(literal) != 0;
    }
    std::string on, off;
    const Vzz_ListStruct *inputList = Vzz_NetworkGetConstInputList(network);
    for (Vzz_Cell c = Vzz_ListGetFirstCell(inputList); c; c = Vzz_CellGetNext(c)) {
        auto *v = static_cast<Vzz_VertexStruct *>(Vzz_CellGetElt(c));
        auto found = present.find(Vzz_LabelGetIndex(Vzz_VertexGetBddVar(v)));
        (found != present.end() && found->second ? on : off) += std::string(Vzz_VertexGetName(v)) + " ";
    }
    return on + "; absent: " + off + "\n";
}

void GetTestCases(const Generation &g, Bdd &missing, Trace &trace, const char *reachedFile,
                  const char *resultFile) {
    // Written under a temporary name beside the file, which it takes once whole.
    const char *temporary = brame::MakeOutputFile(resultFile, 0666);
    std::FILE *out = temporary ? std::fopen(temporary, "w") : nullptr;
    if (!out) {
        // Error 6 ends the run.
        brame::RemoveOutputFiles();
        ovixErrorHandler.Arg(resultFile).Print(CannotOpenForWriting);
        return;
    }
    std::fprintf(out, "%c File generated by Ovix\n", '%');
    std::fprintf(out, "%c Sequences of tests from reached states in %s\n", '%', reachedFile);
    const std::string dashes = "%" + std::string(65, '-') + "\n";
    Vzz_NetworkStruct *network = Vzz_FsmGetConstNetwork(g.fsm);
    try {
        int sequence = 0;
        for (std::size_t k = trace.Size() == 0 ? 0 : trace.Size() - 1; k >= 1; k--) {
            Bdd pending = And(trace[k], missing);
            while (!IsZero(pending)) {
                std::deque<KitRef<Vzz_ListStruct>> inputs;
                pending = ExtractMissingMintermAndTrace(g, pending, trace, missing, k, &inputs);
                sequence++;
                std::fputs(dashes.c_str(), out);
                std::fprintf(out, "%c----- Sequence %d \n", '%', sequence);
                std::fputs(dashes.c_str(), out);
                std::cerr << "--- ovix: Generating sequence " << sequence << "\n";
                for (const KitRef<Vzz_ListStruct> &step : inputs) std::fputs(StepLine(network, step).c_str(), out);
            }
        }
    } catch (...) {
        std::fclose(out);
        brame::RemoveOutputFiles();
        throw;
    }
    // A file cut short (a full disk) is not left behind as if it were whole.
    bool failed = std::ferror(out) != 0;
    if (std::fclose(out) != 0 || failed || brame::CommitOutputFiles()) {
        brame::RemoveOutputFiles();
        ovixErrorHandler.Arg(resultFile).Print(CannotOpenForWriting);
    }
    std::cerr << "--- ovix: test sequences generated in file " << resultFile << "\n";
}

enum Reading { Unreadable, Refused, Read };

// The reached states of the file, over machine's present-state variables; the machine's reachable
// states are computed first when explore is set, once the file is open.
Reading ReadReachedFile(OvixFsm *machine, const char *reachedFile, bool explore, Bdd *reached) {
    std::FILE *file = std::fopen(reachedFile, "r");
    if (!file) {
        std::cerr << "*** ovix: Error: Can not read \"" << reachedFile << "\"\n";
        return Unreadable;
    }
    bool good = false;
    try {
        if (explore) machine->SetReachableInfo();
        good = GetReachedStateBdd(machine, file, reachedFile, reached);
    } catch (...) {
        std::fclose(file);
        throw;
    }
    std::fclose(file);
    return good ? Read : Refused;
}

}  // namespace

int OvixFsm::GetTestCasesFromReachedStates(const char *reachedFile, const char *resultFile, bool naive) {
    Bdd reached;
    Reading reading = ReadReachedFile(this, reachedFile, true, &reached);
    if (reading != Read) return reading == Unreadable ? 1 : 0;
    std::vector<Bdd> rings = RingsOf(fsm);
    Bdd missing = Minus(reachableStates, reached);
    Generation g{fsm, variableSets[0], inputVars, nullptr, naive};
    std::vector<Bdd> trace;
    if (!InitializeNewTraceList(g, rings, missing, &trace)) return 0;
    std::cerr << "--- ovix: " << GetStateSpaceSize() << " reachable states (depth " << rings.size() << ")\n";
    std::cerr << "--- ovix: " << Vzz_BddGetOnsetSize(reached, variableSets[0]) << " reached states.\n";
    Trace steps(g, std::move(trace));
    GetTestCases(g, missing, steps, reachedFile, resultFile);
    return 0;
}

int OvixFsm::GetTestCasesFromReachedStatesAndSeqdc(OvixFsm *product, const char *reachedFile,
                                                   const char *resultFile, bool naive) {
    Bdd reached;
    Reading reading = ReadReachedFile(this, reachedFile, false, &reached);
    if (reading != Read) return reading == Unreadable ? 1 : 0;
    Vzz_NetworkStruct *productNetwork = product->GetNetwork();
    KitRef<Vzz_ListStruct> extra(Vzz_SimpleListCreate()), kept(Vzz_SimpleListCreate());
    SplitProductLatchVars(productNetwork, network, extra, kept);
    KitRef<Vzz_ListStruct> toProduct(GetLatchSubstVarListFromNetworks(network, productNetwork));
    Bdd reachedInProduct(Vzz_BddSubst(reached, toProduct));
    Bdd productMissing = Minus(product->GetStateSpaceBdd(), reachedInProduct);
    Bdd missing = Exist(productMissing, extra);
    std::vector<Bdd> rings = RingsOf(product->GetFsm());
    Bdd ownStates(GetCircuitStatesOfProduct(product, network));
    std::cerr << "--- ovix: " << product->GetStateSpaceSize() << " reachable states in product (depth "
              << rings.size() << ")\n";
    std::cerr << "--- ovix: " << Vzz_BddGetOnsetSize(ownStates, variableSets[0]) << " reachable states (depth "
              << rings.size() << ")\n";
    std::cerr << "--- ovix: " << Vzz_BddGetOnsetSize(reached, variableSets[0]) << " reached states.\n";
    Generation g{product->GetFsm(), product->VariableSet(0), product->GetInputVarList(), extra,
                 naive};
    std::vector<Bdd> trace;
    if (InitializeNewTraceList(g, rings, productMissing, &trace)) {
        Trace steps(g, std::move(trace));
        GetTestCases(g, missing, steps, reachedFile, resultFile);
    }
    return 0;
}

}  // namespace ovix
