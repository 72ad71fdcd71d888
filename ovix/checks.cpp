// The questions asked of a loaded machine: can an output be emitted (or absent), may or must the
// machine idle forever, may or must it terminate.
#include <string>

#include "ovix/fc2_support.h"
#include "ovix/interface.h"
#include "ovix/messages.h"
#include "ovix/ovix_fsm.h"
#include "ovix/property.h"

namespace ovix {

namespace {

// The reports of this part go to the chk handlers for PREWL_PROCESSOR and to the ovix handlers for
// any other processor value.
Message &Verbose(int processor) { return processor == PREWL_PROCESSOR ? chkVerboseHandler : ovixVerboseHandler; }
Message &Warning(int processor) { return processor == PREWL_PROCESSOR ? chkWarningHandler : ovixWarningHandler; }

}  // namespace

void OvixFsm::ReportResult(const char *name, const char *result) {
    if (processor == OVIX_PROCESSOR)
        SendInterfaceLine("SetAndDisplay " + TclListElement(name) + " " + TclQuoted(result));
    else
        Verbose(processor).Arg(name).Arg(result).Print(OutputResult);
}

// Both refusals, an unknown name and a vertex that is not an output, are reported here, so a
// caller has nothing to add and can go on to its next name. On false, *function is left as the
// caller set it.
bool OvixFsm::OutputFunction(const char *name, Vzz_Bdd *function) {
    Vzz_VertexStruct *vertex = Vzz_NetworkGetVertexFromName(network, name);
    if (!vertex || !Vzz_VertexTestIsOutput(vertex)) {
        if (processor == OVIX_PROCESSOR)
            SendInterfaceLine("SetAndDisplay " + TclListElement(name) +
                              (vertex ? " \"Not an output\" none" : " \"Bad signal name\" none"));
        else
            Warning(processor).Arg(name).Print(vertex ? NotAnOutput : BadSignalName);
        return false;
    }
    if (!Vzz_FsmGetVertexBdd(fsm, vertex, function)) Vzz_AssertionFailed("output without BDD", "ovixcheck", __LINE__);
    return true;
}

// Asks about the present names first, then the absent ones, and stops with 1 as soon as an input
// sequence could not be saved; 0 means that the lists were gone through. An unknown or non-output
// name is skipped and does not count as a failure.
int OvixFsm::CheckEmission(Vzz_Bdd, InputCareSet *careSet) {
    Vzz_FsmBuildVertexToBddTable(fsm);
    careSet->PutInStateSpace();
    Vzz_Bdd care = careSet->GetInputCareSetBdd();
    for (int absence = 0; absence < 2; absence++) {
        Vzz_ListStruct *names = outputNames[absence ? AbsentNames : PresentNames];
        for (Vzz_Cell c = Vzz_ListGetFirstCell(names); c; c = Vzz_CellGetNext(c)) {
            const char *name = static_cast<const char *>(Vzz_CellGetElt(c));
            if (processor == OVIX_PROCESSOR) {
                SendInterfaceLine("global symbolicName");
                SendInterfaceLine(".checkoutput$symbolicName(WhatMsg) configure -text " +
                                  TclListElement(std::string("Checking output ") + name + "..."));
            }
            Vzz_Bdd function = 0;
            if (!OutputFunction(name, &function)) continue;
            // For an absent name the question is whether the negated function can hold. The
            // identity call gives the other branch a reference of its own, so that BddRef has one
            // to release in both cases.
            BddRef asked(absence ? Vzz_BddNot(function) : Vzz_VzzIdentity(function));
            BddRef goal(Vzz_BddAnd(asked, care));
            const char *never = absence ? "ALWAYS EMITTED" : "NEVER EMITTED";
            const char *possibly = absence ? "POSSIBLY NOT EMITTED" : "POSSIBLY EMITTED";
            // If no allowed state and input satisfies the function, the answer is known without
            // building a reachability property, which is the costly part.
            if (goal == Vzz_BddZero()) {
                ReportResult(name, never);
                continue;
            }
            OvixSafetyProperty property(this, initialStates, care, goal);
            goal.Take(Vzz_BddZero());
            int saved = 1;
            if (property.TestCanReachStateSet(nullptr)) {
                Vzz_ListStruct *inputs = nullptr;
                property.GetRebuiltErrorInputs(&inputs);
                KitRef<Vzz_ListStruct> inputSteps(inputs);
                saved = SaveInputSequence(name, possibly, inputs);
            } else {
                ReportResult(name, never);
            }
            if (!saved) return 1;
        }
    }
    return 0;
}

// Builds the conjunction of the present outputs and the negated absent ones, over the outputs'
// variables and not their functions. With A absent and B present it goes from true to "not A",
// then to "not A and B"; empty lists give true, and a name in both lists gives false. Names
// without a vertex or a variable are left out. The caller owns the result.
Vzz_Bdd OvixFsm::OutputListGoalBdd() const {
    BddRef goal(Vzz_BddOne());
    for (int k : {AbsentNames, PresentNames}) {
        for (Vzz_Cell c = Vzz_ListGetFirstCell(outputNames[k]); c; c = Vzz_CellGetNext(c)) {
            Vzz_VertexStruct *v = Vzz_NetworkGetVertexFromName(network, static_cast<const char *>(Vzz_CellGetElt(c)));
            if (!v || !Vzz_VertexGetBddVar(v)) continue;
            BddRef atom(Vzz_BddCreateAtomic(Vzz_VertexGetBddVar(v)));
            goal.Take(k == AbsentNames ? Vzz_BddSubtract(goal, atom) : Vzz_BddAnd(goal, atom));
        }
    }
    return goal.Release();
}

int OvixFsm::FsmMayIdle(Vzz_Bdd, InputCareSet *careSet, Vzz_Bdd goal) {
    careSet->PutInStateSpace();
    Vzz_FsmBuildVertexToBddTable(fsm);
    OvixLivenessProperty property(this, initialStates, careSet->GetInputCareSetBdd(), goal);
    BddRef cycle(property.GetSccStateSetBdd());
    return cycle == Vzz_BddZero();
}

// Answers 1 when no visible output can be emitted in a reachable state, the cycle set is not
// empty, and each state of that set has a successor inside it. Hidden outputs are left out, so
// their emissions do not count against idling.
int OvixFsm::FsmMustIdle(Vzz_Bdd reachable) {
    BuildRegisterAndOutputRelations();
    BddRef emitting(Vzz_BddZero());
    const Vzz_ListStruct *outputs = Vzz_NetworkGetConstOutputList(network);
    NameSet hidden(outputNames[HiddenNames]);
    for (Vzz_Cell c = Vzz_ListGetFirstCell(outputs); c; c = Vzz_CellGetNext(c)) {
        auto *o = static_cast<Vzz_VertexStruct *>(Vzz_CellGetElt(c));
        Vzz_Bdd g = 0;
        if (hidden.Has(Vzz_VertexGetName(o)) || !Vzz_FsmGetVertexBdd(fsm, o, &g)) continue;
        emitting.Take(Vzz_BddOr(emitting, g));
    }
    int result = 0;
    // A single reachable state and input that emits a visible output settles the answer as 0, and
    // the cycle computation is spared.
    if (Vzz_BddTestAnd(reachable, emitting) == Vzz_BddZero()) {
        BddRef cycle(GetCycleSetBdd(reachable, emitting));
        if (cycle != Vzz_BddZero()) {
            KitRef<Vzz_CbfStruct> set(Vzz_CbfCreate(cycle, nullptr));
            KitRef<Vzz_VbfStruct> transition(GetTransitionFunction(fsm, set, Vzz_BddZero()));
            BddRef into(Vzz_VbfGetReverseImage(transition, cycle));
            BddRef pairs(Vzz_BddAnd(into, cycle));
            // The intersection equals the cycle set exactly when that whole set lies in its own
            // reverse image.
            result = pairs == cycle;
        }
    }
    return result;
}

int OvixFsm::FsmMayExit(InputCareSet *careSet) {
    careSet->PutInStateSpace();
    // The property takes exitStates as its target, so the set has to be built before the property
    // is.
    BuildExitStateBdd();
    OvixSafetyProperty property(this, initialStates, careSet->GetInputCareSetBdd(), exitStates);
    return property.TestCanReachStateSet(nullptr);
}

int OvixFsm::FsmMustExit(Vzz_Bdd, InputCareSet *careSet) {
    careSet->PutInStateSpace();
    Vzz_FsmBuildVertexToBddTable(fsm);
    BuildExitStateBdd();
    OvixLivenessProperty property(this, initialStates, careSet->GetInputCareSetBdd(), exitStates);
    BddRef cycle(property.GetSccStateSetBdd());
    // An empty set means that no execution allowed by the care set can go round forever without
    // reaching an exit state, hence 1 for must terminate.
    return cycle == Vzz_BddZero();
}

}  // namespace ovix
