/*
 * Carries the runs of two processors from their settings to a result. Each first initialises the
 * machine from the blif file and the optional relation, returning 1 if that fails, and only then
 * uses the global TheOvixFsmPtr. The name lists are filled next, before any work on the states.
 * One run then writes or reduces an automaton; the other computes the reachable states and checks
 * emission over them.
 */
#include "ovix/runs.h"

#include <iostream>
#include <string>

#include "ovix/fc2.h"
#include "ovix/loading.h"
#include "ovix/messages.h"

namespace ovix {

namespace {

// The pointer belongs to s and is valid only as long as s is unchanged; null means that no
// relation was given.
const char *Relation(const Settings &s) { return s.hasRelation ? s.relationFileName.c_str() : nullptr; }

// Appends to hidden the names of vertices not in kept (see mode), or every name of names (hide mode).
void HideNames(const Vzz_ListStruct *vertices, int mode, Vzz_ListStruct *names, Vzz_ListStruct *hidden) {
    // For vertices a, b, c and names holding b, mode 1 hides a and c, while any other mode hides
    // b. Mode 1 with an empty list therefore hides every vertex, and the other modes do not check
    // that a name belongs to a vertex.
    if (mode == 1) {
        NameSet kept(names);
        for (Vzz_Cell c = Vzz_ListGetFirstCell(vertices); c; c = Vzz_CellGetNext(c)) {
            const char *name = Vzz_VertexGetName(static_cast<Vzz_VertexStruct *>(Vzz_CellGetElt(c)));
            if (!kept.Has(name)) NameListAdd(hidden, name);
        }
        return;
    }
    for (Vzz_Cell c = Vzz_ListGetFirstCell(names); c; c = Vzz_CellGetNext(c))
        NameListAdd(hidden, static_cast<const char *>(Vzz_CellGetElt(c)));
}

void AppendNames(Vzz_ListStruct *from, Vzz_ListStruct *to) {
    for (Vzz_Cell c = Vzz_ListGetFirstCell(from); c; c = Vzz_CellGetNext(c))
        NameListAdd(to, static_cast<const char *>(Vzz_CellGetElt(c)));
}

}  // namespace

void PrintReachableStateNumber(OvixFsm *fsm) {
    ovixVerboseHandler.Arg(fsm->GetStateSpaceSizeText().c_str()).Arg(Vzz_VzzGetSize(fsm->GetStateSpaceBdd()))
        .Print(ReachableStates);
}

void PrintStateStatus(OvixFsm *fsm, Vzz_Bdd set, const char *name) {
    if (set == Vzz_BddZero()) {
        ovixVerboseHandler.Arg(name).Print(NoStates);
        return;
    }
    // Counts print exact, however many states.
    std::string count = Vzz_BddGetOnsetSizeText(set, fsm->VariableSet(0));
    ovixVerboseHandler.Arg(name).Arg(count.c_str())
        .Arg(Vzz_VzzGetSize(set)).Print(States);
}

int RunBrefaProcessor(const Settings &s) {
    if (InitialiseOvixFsm(BREFA_PROCESSOR, s.blifFileName.c_str(), Relation(s))) return 1;
    OvixFsm *fsm = TheOvixFsmPtr;
    fsm->SetOptions(s.optionBitset);
    fsm->SetBaseName(s.hasBaseName ? s.baseName.c_str() : nullptr);
    HideNames(Vzz_NetworkGetConstInputList(fsm->GetNetwork()), s.inputVisibilityType, s.inputSignalList,
              fsm->GetInputNameList(HiddenNames));
    HideNames(Vzz_NetworkGetConstOutputList(fsm->GetNetwork()), s.outputVisibilityType, s.outputSignalList,
              fsm->GetOutputNameList(HiddenNames));
    // The automaton lands in the base name with ".fc2"; -reduce writes the minimised one.
    std::string path = std::string(fsm->GetBaseName() ? fsm->GetBaseName() : "") + ".fc2";
    // Reduction wins when both options are set, and with neither the run ends with 0 and writes
    // nothing here.
    if (fsm->TestOptionIsSet(ReduceRequest)) return SymbolicBisimulation(*fsm, path.c_str());
    if (fsm->TestOptionIsSet(ReachRequest)) return WriteReachableFc2(*fsm, path.c_str());
    return 0;
}

int RunPrewlProcessor(const Settings &s) {
    if (InitialiseOvixFsm(PREWL_PROCESSOR, s.blifFileName.c_str(), Relation(s))) return 1;
    OvixFsm *fsm = TheOvixFsmPtr;
    AppendNames(s.inputSignalList, fsm->GetInputNameList(HiddenNames));
    AppendNames(s.outputSignalList, fsm->GetOutputNameList(PresentNames));
    InputCareSet care(fsm, fsm->GetInputNameList(AbsentNames), fsm->GetInputNameList(PresentNames));
    if (!care.IsConsitent()) chkErrorHandler.Print(BadInputCondition);
    chkVerboseHandler.Arg("the FSM reachable states").Print(Computing);
    // Comes before the count and the emission check, which both read the state space BDD.
    fsm->SetReachableInfo();
    PrintReachableStateNumber(fsm);
    fsm->CheckEmission(fsm->GetStateSpaceBdd(), &care);
    return 0;
}

}  // namespace ovix
