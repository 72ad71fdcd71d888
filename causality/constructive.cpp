// The constructive causality analysis: the three-valued fixpoint on every reachable state, the
// incremental and the plain tests, the unstable states and the input sequence that reaches one.
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "causality/causal.h"

namespace vetch {

// Decides whether a cyclic network is constructive and prints an input sequence leading to an
// undefined value when it is not. Both tests fill vtxToTvfTable with three-valued functions,
// gather the points where they are undefined, quantify the inputs away to get unstable states, and
// look for a reachable one. The plain test computes the table once and explores only if unstable
// states exist; the incremental one recomputes it for the reached states on each round. Both then
// order the actions, if the verdict is 1, before building the machine, which the error report
// needs too. The table, reachable states, rings and machine live in the ScNetwork, so the order of
// calls matters.
std::string Format(const char *format, double value) {
    char text[200];
    // snprintf cuts a longer result at 199 characters and the closing zero, so a long line loses
    // its end but never overruns the buffer.
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string Format(const char *format, long value) {
    char text[200];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

// The variables come out in the order of the vertices. The const_cast only fits the element type
// of the list; the variables still belong to their vertices.
Vzz_ListStruct *VarsOf(const std::vector<Vzz_Vertex> &vertices) {
    Vzz_ListStruct *vars = Vzz_SimpleListCreate();
    for (Vzz_Vertex vertex : vertices) Vzz_ListAddEltLast(vars, const_cast<Vzz_LabelStruct *>(Vzz_VertexGetBddVar(vertex)));
    return vars;
}

Vzz_ListStruct *PrimaryInputVars(Vzz_Network network) {
    return VarsOf(VertexVector(Vzz_NetworkGetConstInputList(network)));
}

namespace {

// Once the machine exists, its network is the one whose vertices and variables are looked up;
// before that it is the network itself.
Vzz_Network AnalysedNetwork(ScNetwork *scNetwork) {
    return scNetwork->fsm ? Vzz_FsmGetConstNetwork(scNetwork->fsm) : scNetwork->network;
}

// The states that the registers enter from the states S, under the three-valued functions of
// their inputs (stable on S).
Vzz_CbfStruct *NextStates(ScNetwork *scNetwork, const Vzz_CbfStruct *states) {
    // The field is read directly because RegisterImage borrows the function. TvfGetPosFn would
    // give a new reference that nobody here releases. Taking the positive part alone is right only
    // where the input is stable, since an undefined point would count as 0.
    return RegisterImage(scNetwork, states, [scNetwork](Vzz_Vertex input) {
        return ScNetworkGetTvfOfVertex(input, scNetwork)->positive;
    });
}

}  // namespace

// Computes the image by cofactoring each register's next function by the care set, then taking the
// range of the resulting vector. The result is a new set for the caller to delete; states is only
// read.
Vzz_CbfStruct *RegisterImage(ScNetwork *scNetwork, const Vzz_CbfStruct *states,
                             const std::function<Vzz_Bdd(Vzz_Vertex)> &functionOf) {
    Vzz_Bdd bdd = Vzz_CbfGetEquivalentBdd(states);
    // Input combinations the care set excludes must not produce successors, so the states are
    // narrowed by it before any function is cofactored.
    Vzz_Bdd care = Vzz_BddAnd(bdd, scNetwork->inputCareSet);
    Vzz_VzzDelete(bdd);
    Vzz_ListStruct *functions = Vzz_ListCreate(nullptr, Vzz_ObjectFreeFn);
    for (Vzz_Vertex latch : VertexVector(Vzz_NetworkGetConstLatchList(scNetwork->network))) {
        // The generalized cofactor agrees with the function on care, and its values elsewhere are
        // ones it already takes on care. That property lets the range over the whole space stand
        // for the image of care alone.
        Vzz_Bdd next = Vzz_BddGeneralizedCofactor(functionOf(Vzz_LatchVertexGetInput(latch, 0)), care);
        Vzz_ListAddEltLast(functions, Vzz_LbfCreate(Vzz_VertexGetBddVar(latch), next));
        Vzz_VzzDelete(next);
    }
    Vzz_VbfStruct *vector = Vzz_VbfCreateEmptyingLbfListOnDomain(functions, care);
    Vzz_ListStruct *substitution = nullptr;
    // The reduction also hands back a substitution. The image describes only the reduced vector,
    // so the result below must carry both parts.
    Vzz_VbfStruct *irredundant = Vzz_VbfGetIrredundantVbf(vector, &substitution);
    // The domain is the constant one, not care: the cofactors above already account for care.
    Vzz_Bdd image = Vzz_VbfGetImage(irredundant, Vzz_BddOne());
    Vzz_CbfStruct *result = Vzz_CbfCreate(image, substitution);
    for (Vzz_Bdd f : {image, care}) Vzz_VzzDelete(f);
    Vzz_VzzDelete(substitution);
    Vzz_VzzDelete(irredundant);
    Vzz_VzzDelete(vector);
    Vzz_VzzDelete(functions);
    return result;
}

namespace {

// The free function makes the list own its rings, which is why the explorations append copies and
// keep deleting their own sets.
Vzz_ListStruct *RingListCreate() { return Vzz_ListCreate(nullptr, Vzz_ObjectFreeFn); }

// The table owns its pairs, so a Tvf fetched from the old table must not be used after this call.
// Callers compute the new table as the argument, so the old one is still there during that
// computation.
void ReplaceTvfTable(ScNetwork *scNetwork, Vzz_HashTableStruct *table) {
    if (scNetwork->vtxToTvfTable) Vzz_VzzDelete(scNetwork->vtxToTvfTable);
    scNetwork->vtxToTvfTable = table;
}

// Gives the part of the name before the first marker: "A__I_3" cut at "__I_" gives "A". Without
// the marker the same pointer comes back. The shortened text is interned, because the temporary
// string dies at the return.
const char *CutAt(const char *name, const char *marker) {
    const char *at = std::strstr(name, marker);
    if (!at) return name;
    return Vzz_StringGetName(std::string(name, at).c_str());
}

}  // namespace

// The pair stays the property of the table, so the caller must not delete it. A missing table or a
// vertex without a pair is an internal failure here, whereas VtxListGetUnstableDomain skips such
// vertices.
Tvf ScNetworkGetTvfOfVertex(Vzz_Vertex vertex, ScNetwork *scNetwork) {
    Vzz_HashTableStruct *vtxToTvfTable = scNetwork->vtxToTvfTable;
    if (!(vtxToTvfTable != (Vzz_HashTable) nullptr))
        Vzz_AssertionFailed("vtxToTvfTable != (Vzz_HashTable) NULL", "scanalysis", __LINE__);
    Vzz_Ptr tvf = nullptr;
    Vzz_HashTableGetElt(vtxToTvfTable, vertex, &tvf);
    if (!(tvf != (Tvf) nullptr)) Vzz_AssertionFailed("tvf != (Tvf) NULL", "scanalysis", __LINE__);
    return static_cast<Tvf>(tvf);
}

// Unites the undefined points of the vertices. A pair that is 1 on x and 0 nowhere adds the points
// where x is 0. An empty list gives the zero function; the result is a new BDD for the caller.
Vzz_Bdd VtxListGetUnstableDomain(const std::vector<Vzz_Vertex> &vertices, ScNetwork *scNetwork) {
    Vzz_Bdd domain = Vzz_BddZero();
    for (Vzz_Vertex vertex : vertices) {
        Vzz_Ptr found = nullptr;
        // Vertices the analysis did not evaluate (the clock, a vertex added afterwards) have no
        // function and no part in the domain.
        if (!Vzz_HashTableGetElt(scNetwork->vtxToTvfTable, vertex, &found)) continue;
        Vzz_Bdd bottom = TvfGetBotFn(static_cast<Tvf>(found));
        Vzz_Bdd next = Vzz_BddOr(domain, bottom);
        Vzz_VzzDelete(bottom);
        Vzz_VzzDelete(domain);
        domain = next;
    }
    return domain;
}

// The scope decides how strict the verdict is: with CombinationalOutputs an inner vertex may stay
// undefined as long as no combinational output is undefined with it, while AllVertices counts that
// vertex as well.
Vzz_Bdd ScNetworkGetUnstableDomainNtk(ScNetwork *scNetwork, int causalityType) {
    Vzz_Network network = AnalysedNetwork(scNetwork);
    if (causalityType == AllVertices) return VtxListGetUnstableDomain(VertexVector(Vzz_NetworkGetConstVertexList(network)), scNetwork);
    if (causalityType == CombinationalOutputs) {
        Vzz_ListStruct *outputs = Vzz_NetworkGetCombinationalOutputList(network);
        Vzz_Bdd domain = VtxListGetUnstableDomain(VertexVector(outputs), scNetwork);
        Vzz_VzzDelete(outputs);
        return domain;
    }
    Vzz_TransactionAbort("unknown causalityType\n");
}

// A state is unstable when at least one admitted input makes a vertex undefined there. With the
// domain s AND i, a care set forbidding i and j together still leaves s, by taking i = 1 and j =
// 0; a care set forbidding i leaves nothing.
Vzz_CbfStruct *ScNetworkGetUnstableStatesNtk(ScNetwork *scNetwork, Vzz_Bdd unstableDomain) {
    Vzz_ListStruct *inputs = PrimaryInputVars(scNetwork->network);
    Vzz_Bdd states = Vzz_BddExistAnd(unstableDomain, scNetwork->inputCareSet, inputs);
    Vzz_CbfStruct *result = Vzz_CbfCreate(states, nullptr);
    Vzz_VzzDelete(states);
    Vzz_VzzDelete(inputs);
    return result;
}

// Explores the states breadth first from the initial ones, appending each new ring to rings (when
// given), until a ring meets target (1) or no new state is found (0, and the reachable states are
// stored). Without a target every reachable state is explored.
static int CanReach(ScNetwork *scNetwork, const Vzz_CbfStruct *target, Vzz_ListStruct *rings) {
    // From here on fresh is always part of reached. For example, if s0 leads to s0 and s1, and s1
    // leads only to s0, the rings are {s0} and {s1}; the next difference is empty and the loop
    // ends.
    Vzz_CbfStruct *reached = Vzz_NetworkGetInitialStateSet(scNetwork->network);
    Vzz_CbfStruct *fresh = Vzz_CbfCreateFromCbf(reached);
    int met = 0;
    while (!met && !Vzz_CbfTestIsZero(fresh)) {
        // The ring is appended before the target test, so on success the last ring is the one that
        // meets the target, as the error trace needs. It is a copy because fresh is deleted at the
        // end of the round.
        if (rings) Vzz_ListAddEltLast(rings, Vzz_CbfCreateFromCbf(fresh));
        if (target) {
            Vzz_CbfStruct *meeting = Vzz_CbfAnd(fresh, target);
            met = !Vzz_CbfTestIsZero(meeting);
            Vzz_CbfDelete(meeting);
            if (met) break;
        }
        // Reached only when fresh misses the target. With the unstable states as target, the
        // registers' functions are therefore defined on the states being expanded.
        Vzz_CbfStruct *image = NextStates(scNetwork, fresh);
        // Taking away the states already reached makes the loop end: each round adds at least one
        // of finitely many states or leaves fresh empty.
        Vzz_CbfStruct *next = Vzz_CbfSubtract(image, reached);
        Vzz_CbfStruct *all = Vzz_CbfOr(reached, next);
        for (Vzz_CbfStruct *set : {image, fresh, reached}) Vzz_CbfDelete(set);
        fresh = next;
        reached = all;
    }
    // A search stopped at the target has seen only part of the states, so its set must not be
    // stored as the reachable one.
    if (!met) {
        if (scNetwork->reachableStates) Vzz_CbfDelete(scNetwork->reachableStates);
        scNetwork->reachableStates = Vzz_CbfCreateFromCbf(reached);
        scNetwork->reachableStatesBuilt = true;
    }
    Vzz_CbfDelete(fresh);
    Vzz_CbfDelete(reached);
    return met;
}

// Needs the three-valued table in place, since the exploration reads the registers' functions from
// it. Without a target the search runs to its end, so the states are stored and a second call
// returns at once.
void ScNetworkBuildReachableStateSet(ScNetwork *scNetwork) {
    if (scNetwork->reachableStatesBuilt) return;
    CanReach(scNetwork, nullptr, nullptr);
}

// On verdict 1 the domain is released and set to 0. The rings pointer is written only if an
// exploration is started, and goes back to null when that finds no unstable state.
int ScNetworkTestIsCausalWithUnstableDomain(ScNetwork *scNetwork, int causalityType, Vzz_Bdd *unstableDomain,
                                            Vzz_ListStruct **stateRings) {
    VetchTrace("\tCompute the unstable domain.");
    *unstableDomain = ScNetworkGetUnstableDomainNtk(scNetwork, causalityType);
    Vzz_CbfStruct *unstable = ScNetworkGetUnstableStatesNtk(scNetwork, *unstableDomain);
    int verdict = 1;
    if (Vzz_CbfTestIsZero(unstable)) {
        VetchTrace("\tThere are no unstable states;");
    } else {
        // The functions were constrained to the restrict set, so what they say outside it does not
        // count and unstable states there are dropped.
        if (scNetwork->restrictCbf) {
            Vzz_CbfStruct *restricted = Vzz_CbfAnd(unstable, scNetwork->restrictCbf);
            Vzz_CbfDelete(unstable);
            unstable = restricted;
        }
        // The restriction may have emptied the set, in which case the exploration is not needed.
        if (!Vzz_CbfTestIsZero(unstable)) {
            // The machine's own exploration: the three-valued functions of the registers' inputs,
            // which are its transition functions up to the first unstable state.
            *stateRings = RingListCreate();
            VetchTrace("\tBegin reachable states computation.");
            int reachable = CanReach(scNetwork, unstable, *stateRings);
            VetchTrace("\tEnd reachable states computation.");
            if (reachable) {
                verdict = 0;
            } else {
                Vzz_VzzDelete(*stateRings);
                *stateRings = nullptr;
            }
        }
    }
    if (verdict) {
        Vzz_VzzDelete(*unstableDomain);
        *unstableDomain = 0;
    }
    // Released only now, because the restrict set is still read above.
    if (scNetwork->settings.cofactor) ReleaseRestrictFunction(scNetwork);
    Vzz_CbfDelete(unstable);
    return verdict;
}

// What the ordering of the actions asks of this analysis: the condition of a vertex is where its
// three-valued function is 1.
static Vzz_Bdd ConditionOfVertex(Vzz_Vertex vertex, ScNetwork *scNetwork) {
    // Returns a new reference for the caller to release, unlike the borrowed field in NextStates.
    return TvfGetPosFn(ScNetworkGetTvfOfVertex(vertex, scNetwork));
}

static void SetOrderingServices(ScNetwork *scNetwork) {
    OrderingServices &services = scNetwork->orderingServices;
    services.conditionOfVertex = ConditionOfVertex;
    services.buildReachableStateSet = ScNetworkBuildReachableStateSet;
    services.reportCausalityError = ScNetworkReportCausalityError;
    // This name is overloaded; the type of the member selects the version that takes rings and a
    // domain.
    services.computeErrorValues = ScNetworkComputeErrorValues;
}

// The order of the actions reads the network's fan-ins: it comes before the machine, which keeps
// only the functions of the outputs.
void OrderActions(ScNetwork *scNetwork, const OrderingServices *services) {
    // With the check setting the services are not stored either.
    if (scNetwork->settings.check) return;
    if (services) scNetwork->orderingServices = *services;
    else SetOrderingServices(scNetwork);
    ScNetworkBuildOutputOrderUsingThreads(scNetwork);
}

// The order of steps is fixed: the test reads the table, and the actions must be ordered before
// the machine is built. The machine is built for either verdict, since a failure is traced on it.
int ScNetworkTestIsCausal(ScNetwork *scNetwork, int causalityType, Vzz_Bdd *unstableDomain,
                          Vzz_ListStruct **stateRings) {
    VetchTrace("\tBegin tvf functions computation.");
    ReplaceTvfTable(scNetwork, NetworkGetVtxToTvfTable(scNetwork, nullptr, nullptr));
    VetchTrace("\tEnd tvf functions computation.");
    int verdict = ScNetworkTestIsCausalWithUnstableDomain(scNetwork, causalityType, unstableDomain, stateRings);
    if (verdict) OrderActions(scNetwork);
    ScNetworkBuildCyclicFsm(scNetwork);
    return verdict;
}

void EndIteration(long n) {
    // The collection comes after the round has deleted its temporary sets, so that their nodes can
    // go too.
    Vzz_VzzStateClean();
    VetchTrace("End next states computation.");
    VetchTrace(Format("End Iteration %3ld.", n));
    VetchTrace("----------------");
}

// Both old values are deleted before the new ones are stored, so neither argument may be the
// object the network already holds. The caller still owns reached but no longer owns rings.
void StoreReachability(ScNetwork *scNetwork, const Vzz_CbfStruct *reached, Vzz_ListStruct *rings) {
    if (scNetwork->reachableStates) Vzz_CbfDelete(scNetwork->reachableStates);
    scNetwork->reachableStates = Vzz_CbfCreateFromCbf(reached);
    scNetwork->reachableStatesBuilt = true;
    if (scNetwork->stateRings) Vzz_VzzDelete(scNetwork->stateRings);
    scNetwork->stateRings = rings;
}

// Alternates fixpoint and image: each round computes the functions for the states reached so far,
// stops if one of those is unstable, and otherwise adds the successors of the newest ring. An
// instability is thus found before the states behind it are explored.
int ScNetworkTestIsCausalIncrement(ScNetwork *scNetwork, int causalityType, Vzz_Bdd *unstableDomain,
                                   Vzz_ListStruct **stateRings) {
    // Used for the state counts of the trace: over three registers, a set that fixes one of them
    // counts 4 states.
    Vzz_ListStruct *registers = VarsOf(VertexVector(Vzz_NetworkGetConstLatchList(scNetwork->network)));
    Vzz_ListStruct *rings = RingListCreate();
    Vzz_CbfStruct *reached = Vzz_NetworkGetInitialStateSet(scNetwork->network);
    Vzz_CbfStruct *initial = Vzz_CbfCreateFromCbf(reached);  // kept for the machine
    Vzz_CbfStruct *fresh = Vzz_CbfCreateFromCbf(reached);
    VetchTrace("Start incremental TVF computation");
    VetchTrace("----------------");
    Vzz_Bdd domain = 0;
    int verdict = 1;
    for (long n = 0; !Vzz_CbfTestIsZero(fresh); n++) {
        Vzz_Bdd reachedBdd = Vzz_CbfGetEquivalentBdd(reached);
        Vzz_VzzDelete(scNetwork->actualStates);
        // Must be set before the table is recomputed, because the propagation constrains its
        // inputs to these states.
        scNetwork->actualStates = Vzz_BddAnd(reachedBdd, scNetwork->inputCareSet);
        Vzz_VzzDelete(reachedBdd);
        VetchTrace(Format("Begin Iteration %3ld.", n));
        VetchTrace("Begin iterative tvf functions computation.");
        ReplaceTvfTable(scNetwork, NetworkGetVtxToTvfTable(scNetwork, nullptr, nullptr));
        VetchTrace("End iterative tvf functions computation.");
        Vzz_VzzDelete(domain);
        domain = ScNetworkGetUnstableDomainNtk(scNetwork, causalityType);
        Vzz_CbfStruct *unstable = ScNetworkGetUnstableStatesNtk(scNetwork, domain);
        Vzz_ListAddEltLast(rings, Vzz_CbfCreateFromCbf(fresh));
        // The table is new in each round, so the test covers the whole reached set, not only the
        // newest ring.
        Vzz_CbfStruct *met = Vzz_CbfAnd(unstable, reached);
        bool failed = !Vzz_CbfTestIsZero(met);
        Vzz_CbfDelete(met);
        // Leaves before the common clean-up, so unstable is deleted here. The domain is kept for
        // the caller, and fresh and reached are released after the loop.
        if (failed) {
            Vzz_CbfDelete(unstable);
            verdict = 0;
            break;
        }
        VetchTrace("Begin next states computation.");
        Vzz_CbfStruct *image = NextStates(scNetwork, fresh);
        Vzz_CbfStruct *next = Vzz_CbfSubtract(image, reached);
        Vzz_CbfStruct *all = Vzz_CbfOr(reached, next);
        if (scNetwork->settings.trace) {
            // Counting the states walks BDDs as large as the state space: only for the trace.
            VetchTrace(Format("UnstableStates:           %.0f", Vzz_CbfGetOnsetSize(unstable, registers)));
            VetchTrace(Format("New States:               %.0f", Vzz_CbfGetOnsetSize(next, registers)));
            VetchTrace(Format("Size of BDD of New:       %lu", Vzz_CbfGetSize(next)));
            VetchTrace(Format("Reachable States:         %.0f", Vzz_CbfGetOnsetSize(all, registers)));
            VetchTrace(Format("Size of BDD of Reachable: %lu", Vzz_CbfGetSize(all)));
        }
        for (Vzz_CbfStruct *set : {image, fresh, reached, unstable}) Vzz_CbfDelete(set);
        fresh = next;
        reached = all;
        EndIteration(n);
    }
    Vzz_CbfDelete(fresh);
    // Stored before the actions are ordered, so that a request for the reachable states through
    // the ordering services finds them built.
    StoreReachability(scNetwork, reached, rings);
    if (verdict) OrderActions(scNetwork);
    ScNetworkBuildCyclicFsm(scNetwork, initial);
    Vzz_CbfDelete(initial);
    if (verdict) {
        // Every reachable state is known: the machine need not explore them again.
        Vzz_FsmStoreReachabilityInfo(scNetwork->fsm, reached, rings);
        Vzz_VzzDelete(domain);
        // The network still points to the list deleted next, so its pointer is cleared first. On
        // failure the network keeps the list and the caller gets it as well.
        scNetwork->stateRings = nullptr;
        Vzz_VzzDelete(rings);
    } else {
        *unstableDomain = domain;
        *stateRings = Vzz_VzzIdentity(rings);
    }
    Vzz_CbfDelete(reached);
    Vzz_VzzDelete(registers);
    return verdict;
}

// --- The error report -------------------------------------------------------------------------------------

void IftInputPrintTraceError(FILE *stream, ScNetwork *scNetwork, Vzz_Vertex testInput, int value) {
    ScInfo *info = ScNetworkGetScInfoOfVertex(testInput, scNetwork);
    Vzz_Vertex output = info ? info->partner : nullptr;
    ScInfo *outputInfo = output ? ScNetworkGetScInfoOfVertex(output, scNetwork) : nullptr;
    const char *name = outputInfo && outputInfo->name ? outputInfo->name : Vzz_VertexGetName(testInput);
    int line = 0, column = 0, instance = 0;
    std::string file;
    ActionInfo *action = outputInfo && outputInfo->actionWord
                             ? ScNetworkGetActionInfoOfAction(outputInfo->actionWord, scNetwork)
                             : nullptr;
    if (action && !action->pragmas.empty()) {
        std::string copy(action->pragmas.front());
        copy[0] = ' ';
        std::size_t percent = copy.find('%');
        if (percent != std::string::npos) copy[percent] = ' ';
        char keyword[64];
        std::sscanf(copy.c_str(), "%63s%d%d%d", keyword, &line, &column, &instance);
        if (InstanceInfo *found = ScNetworkGetInstanceInfoOfInstance(instance, scNetwork)) file = found->file;
    }
    std::fprintf(stream, "%% %s - %s ", name, value ? "true" : "false");
    std::fprintf(stream, "(line %d, column %d, instance %d of file %s)\n", line, column, instance, file.c_str());
}

// Writes one reaction per element: the names of the variables that are 1, a semicolon, then the
// test outcomes on lines starting with a percent sign. With A at 1 and B at 0 the line is "A ;".
void CspVarSequencePrintScNets(FILE *stream, Vzz_ListStruct *inputs, ScNetwork *scNetwork) {
    Vzz_Network network = AnalysedNetwork(scNetwork);
    for (Vzz_Cell reaction = Vzz_ListGetFirstCell(inputs); reaction; reaction = Vzz_CellGetNext(reaction)) {
        auto *literals = static_cast<Vzz_ListStruct *>(Vzz_CellGetElt(reaction));
        // Kept aside until the semicolon is written, because their lines follow the line of the
        // reaction.
        std::vector<std::pair<Vzz_Vertex, int>> tests;
        for (Vzz_Cell cell = Vzz_ListGetFirstCell(literals); cell; cell = Vzz_CellGetNext(cell)) {
            auto literal = static_cast<Vzz_Label>(Vzz_CellGetElt(cell));
            Vzz_Vertex vertex = Vzz_NetworkGetVertexFromBddVar(network, Vzz_CspVarGetBddVar(literal));
            if (!vertex || Vzz_VertexTestIsClock(vertex)) continue;
            ScInfo *info = ScNetworkGetScInfoOfVertex(vertex, scNetwork);
            bool positive = !Vzz_LabelTestIsNegCspVar(literal);
            // A test is listed with its outcome whether true or false; another variable at 0 is
            // simply left out.
            if (info && info->kind == IftInput) {
                tests.push_back({vertex, positive ? 1 : 0});
                continue;
            }
            if (!positive) continue;
            const char *name = info && info->name ? info->name : Vzz_VertexGetName(vertex);
            if (Vzz_VertexTestIsInput(vertex) && info && info->name) name = CutAt(info->name, "__I_");
            std::fprintf(stream, "%s ", name);
        }
        std::fprintf(stream, ";\n%% Tests values:\n");
        for (auto &test : tests) IftInputPrintTraceError(stream, scNetwork, test.first, test.second);
    }
}

// Builds the machine if the caller has not, since the trace is searched on it. The rings must come
// from an exploration that met the unstable domain.
void ScNetworkReportCausalityError(FILE *stream, ScNetwork *scNetwork, Vzz_ListStruct *stateRings,
                                   Vzz_Bdd unstableDomain, const char *message) {
    ScNetworkBuildCyclicFsm(scNetwork);
    ErrorTrace trace(scNetwork->fsm, stateRings, unstableDomain);
    ErrorTracePrint(stream, scNetwork, trace, std::string("*** vetch: ") + message + ":");
}

ErrorTrace::ErrorTrace(Vzz_Fsm fsm, const Vzz_ListStruct *rings, Vzz_Bdd target) {
    // The target keeps its input variables, unlike the set of unstable states, so the inputs that
    // cause the undefined value are not lost.
    Vzz_CbfStruct *set = Vzz_CbfCreate(target, nullptr);
    Vzz_FsmGetErrorTrace(fsm, rings, set, &states, &inputs);
    Vzz_CbfDelete(set);
}

// The trace owns both lists; copying is disabled in the class so that they are deleted once.
ErrorTrace::~ErrorTrace() {
    Vzz_VzzDelete(states);
    Vzz_VzzDelete(inputs);
}

void ErrorTracePrint(FILE *stream, ScNetwork *scNetwork, const ErrorTrace &trace, const std::string &heading) {
    // Flushing standard output first keeps earlier messages ahead of the report when both streams
    // go to the same place.
    std::fflush(stdout);
    std::fprintf(stream, "%s\n", heading.c_str());
    CspVarSequencePrintScNets(stream, trace.inputs, scNetwork);
    std::fflush(stream);
}

}  // namespace vetch
