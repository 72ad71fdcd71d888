// Minimisation by bisimulation, symbolic throughout: the equivalence is one BDD over pairs of states
// E(x, y), split first by the visible outputs, then refined until stable by the classes of the
// successors; the quotient keeps one representative per class (see fc2.h for which one).
#include <cstdlib>
#include <iostream>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "ovix/fc2.h"
#include "ovix/fc2_support.h"
#include "ovix/interface.h"
#include "ovix/messages.h"
#include "ovix/runs.h"

namespace ovix {

namespace {

// The number of classes of the equivalence e over x: one representative each; exact, in decimal.
std::string ClassCount(Vzz_Bdd e, Vzz_ListStruct *x) {
    BddRef projection(Vzz_BddCProjectRelation(e, x));
    return Vzz_BddGetOnsetSizeText(projection, x);
}

struct LatchTarget {
    Vzz_Label next;
    const char *name;
};

// The next-state variable each latch relation defines and its latch's name, in the relations' order.
std::vector<LatchTarget> RelationTargets(OvixFsm &fsm) {
    std::vector<LatchTarget> targets;
    std::vector<Vzz_Label> present = Labels(fsm.VariableSet(0)), next = Labels(fsm.VariableSet(2));
    // Each next-state variable and the place of its latch; a variable listed twice keeps its last.
    std::unordered_map<Vzz_Label, std::size_t> placeOf;
    for (std::size_t k = 0; k < next.size(); k++) placeOf[next[k]] = k;
    for (long i = 0; i < fsm.GetLatchNumber(); i++) {
        Vzz_ListStruct *support = Vzz_BddGetSupport(fsm.GetLatchRelation(int(i)));
        LatchTarget found{nullptr, ""};
        for (Vzz_Label v : Labels(support)) {
            auto place = placeOf.find(v);
            if (place != placeOf.end())
                found = {v, Vzz_VertexGetName(Vzz_NetworkGetVertexFromBddVar(fsm.GetNetwork(), present[place->second]))};
        }
        Vzz_VzzDelete(support);
        targets.push_back(found);
    }
    return targets;
}

// E minus the pairs that f (over x and more) and f with x replaced by y tell apart for some
// valuation of over.
Vzz_Bdd Split(Vzz_Bdd e, Vzz_Bdd f, Vzz_ListStruct *toY, Vzz_ListStruct *over) {
    BddRef fy(Vzz_BddSubst(f, toY));
    BddRef notF(Vzz_BddNot(f)), notFy(Vzz_BddNot(fy));
    BddRef a(Vzz_BddExistAnd(f, notFy, over));
    BddRef b(Vzz_BddExistAnd(notF, fy, over));
    BddRef apart(Vzz_BddOr(a, b));
    return Vzz_BddSubtract(e, apart);
}

}  // namespace

double MinimiseFsm(OvixFsm &fsm, Quotient *quotient) {
    bool interactive = fsm.GetProcessor() == OVIX_PROCESSOR;
    if (interactive)
        SendInterfaceLine("DisplayWhatMessage \"Computing Reachable States...\"");
    else
        ovixVerboseHandler.Arg("the FSM reachable states").Print(Computing);
    fsm.SetReachableInfo();
    if (interactive)
        SendInterfaceLine("DisplayStateSizes " + fsm.GetStateSpaceSizeText());
    else
        PrintReachableStateNumber(&fsm);

    BddRef e;
    {
        // The hidden outputs come back however this block is left.
        Visibility visibility(fsm);
        Vzz_ListStruct *x = fsm.VariableSet(0), *y = fsm.VariableSet(2);
        Vzz_ListStruct *toY = SubstListFromVarAndBdd(x, y);
        Vzz_ListStruct *toXp = SubstListFromVarAndBdd(x, fsm.VariableSet(1));
        struct Lists {
            Vzz_ListStruct *a, *b;
            ~Lists() {
                Vzz_VzzDelete(a);
                Vzz_VzzDelete(b);
            }
        } owned{toY, toXp};
        Vzz_Bdd reachable = fsm.GetStateSpaceBdd();
        BddRef reachableY(Vzz_BddSubst(reachable, toY));
        BddRef universal(Vzz_BddAnd(reachable, reachableY));
        e.Take(Vzz_BddOne());
        BddRef previous(Vzz_BddZero());
        Vzz_ListStruct *hidden = fsm.GetHiddenInputVarList();
        bool hiding = Vzz_ListGetSize(hidden) > 0;
        std::unordered_set<Vzz_Label> hiddenSet;
        for (Vzz_Label v : Labels(hidden)) hiddenSet.insert(v);
        VarList quantified;
        for (Vzz_Label v : Labels(fsm.GetInputVarList()))
            if (!hiddenSet.count(v)) quantified.Add(v);
        if (hiding) {
            for (Vzz_Cell c = Vzz_ListGetFirstCell(Vzz_NetworkGetConstOutputList(fsm.GetNetwork())); c;
                 c = Vzz_CellGetNext(c))
                quantified.Add(Vzz_VertexGetBddVar(static_cast<Vzz_VertexStruct *>(Vzz_CellGetElt(c))));
            for (Vzz_Cell c = Vzz_ListGetFirstCell(fsm.GetOutputNameList(HiddenNames)); c; c = Vzz_CellGetNext(c)) {
                Vzz_VertexStruct *v = Vzz_NetworkGetVertexFromName(
                    fsm.GetNetwork(), static_cast<const char *>(Vzz_CellGetElt(c)));
                if (v) quantified.Add(Vzz_VertexGetBddVar(v));
            }
        }
        for (Vzz_Label v : Labels(fsm.VariableSet(1))) quantified.Add(v);

        if (interactive) {
            SendInterfaceLine("DisplayWhatMessage \"Computing FSM Minimisation...\"");
        } else {
            ovixVerboseHandler.Arg("bisimulation equivalence").Print(Computing);
            ovixVerboseHandler.Arg("output refinement").Print(Computing);
            std::cerr << "\n";
        }

        // Two states stay together only if every visible output agrees in both under every input.
        if (interactive) SendInterfaceLine("ShowTextualScale \"Output signals partitioning\"");
        const VertexList &outputs = visibility.VisibleOutputs();
        for (std::size_t i = 0; i < outputs.size(); i++) {
            const char *name = Vzz_VertexGetName(outputs[i]);
            if (interactive)
                SendInterfaceLine("SetTextualScaleSlider " + TclQuoted(std::string("Splitting using ") + name));
            else
                ovixVerboseHandler.Arg(1L).Arg(name).Arg("output").Print(LoopNumber);
            BddRef f(Vzz_VzzIdentity(visibility.OutputFunction(i)));
            if (hiding) f.Take(Vzz_BddExist(f, hidden));
            e.Take(Split(e, f, toY, fsm.GetInputVarList()));
        }
        if (interactive) {
            SendInterfaceLine("DestroyScale");
        } else {
            BddRef within(Vzz_BddAnd(e, universal));
            ovixVerboseHandler.Arg(ClassCount(within, x).c_str()).Print(InitialPartition);
        }

        // The relations matter only on the reachable states.
        std::vector<BddRef> latches(size_t(fsm.GetLatchNumber()));
        for (std::size_t i = 0; i < latches.size(); i++)
            latches[i].Take(Vzz_BddGeneralizedCofactor(fsm.GetLatchRelation(int(i)), reachable));
        std::vector<BddRef> relations(outputs.size());
        for (std::size_t i = 0; i < outputs.size(); i++)
            relations[i].Take(Vzz_BddGeneralizedCofactor(visibility.OutputRelation(i), reachable));
        std::vector<LatchTarget> targets = RelationTargets(fsm);

        if (!interactive) std::cerr << "\n";
        long loop = 1;
        long n = long(latches.size());
        while (e != previous) {
            if (interactive) {
                SendInterfaceLine("ShowScale \"Equivalence partitionning. Loop " + std::to_string(loop) + "\"");
                SendInterfaceLine("SetScaleSlider 0");
            }
            previous.Take(Vzz_VzzIdentity(e));
            // w(x', x, in): the successor of x under in is related by e to x'.
            BddRef w(Vzz_BddSubst(e, toXp));
            for (long i = 0; i < n; i++) {
                const LatchTarget &target = targets[std::size_t(i)];
                if (!interactive) ovixVerboseHandler.Arg(loop).Arg(target.name).Arg("register").Print(LoopNumber);
                w.Take(Vzz_BddExistAndVine(w, latches[std::size_t(i)], target.next));
                if (interactive) SendInterfaceLine("SetScaleSlider " + std::to_string((i + 1) * 100 / n));
            }
            if (hiding) {
                for (BddRef &o : relations) w.Take(Vzz_BddAnd(w, o));
                w.Take(Vzz_BddExist(w, hidden));
            }
            e.Take(Split(e, w, toY, quantified));
            loop++;
        }
        if (interactive) SendInterfaceLine("DestroyScale");
        e.Take(Vzz_BddAnd(e, universal));
    }

    std::string classes = ClassCount(e, fsm.VariableSet(0));
    if (interactive)
        SendInterfaceLine("DisplayEquivalenceSizes " + classes);
    else
        ovixVerboseHandler.Arg(classes.c_str()).Arg(Vzz_VzzGetSize(e)).Print(EquivalenceClasses);
    if (quotient) {
        quotient->relation = Vzz_BddCProjectRelation(e, fsm.VariableSet(0));
        quotient->representatives = Vzz_BddExist(quotient->relation, fsm.VariableSet(2));
        quotient->classes = Vzz_BddGetOnsetSize(quotient->representatives, fsm.VariableSet(0));
    }
    return std::strtod(classes.c_str(), nullptr);
}

int SymbolicBisimulation(OvixFsm &fsm, const char *path) {
    Quotient quotient;
    MinimiseFsm(fsm, &quotient);
    BddRef q(quotient.relation), r(quotient.representatives);
    return WriteFc2File(fsm, &quotient, path);
}

}  // namespace ovix
