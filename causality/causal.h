// The constructive causality analysis: three-valued functions on pairs of BDDs, their propagation
// by levels to the least fixpoint, the two reachability tests, the unstable states and the error
// trace, the restrict function, and the passes that make a constructive cyclic network acyclic.
#pragma once

#include <cstdio>
#include <functional>
#include <set>
#include <string>
#include <utility>

#include "causality/vetch.h"

namespace vetch {

// A trace line of a printf format with one number (200 characters at the most).
std::string Format(const char *format, double value);
std::string Format(const char *format, long value);

// --- Three-valued functions -----------------------------------------------------------------------
// A pair (positive, negative): the points where the value is 1 and those where it is 0; anywhere
// else the value is undefined. The two sets never overlap. A pair is a kit object: it holds one
// reference to each BDD and goes with its transaction at the latest.
struct TvfStruct : Vzz_ObjectStruct {
    Vzz_Bdd positive = 0, negative = 0;
    void Release() override;
};
typedef TvfStruct *Tvf;

// Arguments are borrowed; every result is new and the caller's.
Tvf TvfCreate(Vzz_Bdd positive, Vzz_Bdd negative);
Tvf TvfCreateFromTvf(Tvf tvf);
void TvfDelete(Tvf tvf);
Vzz_Bdd TvfGetPosFn(Tvf tvf);
Vzz_Bdd TvfGetBotFn(Tvf tvf);
Tvf TvfCreateAtomic(Vzz_Label var);
Tvf TvfOne();
Tvf TvfZero();
Tvf TvfBottom();
Tvf TvfNot(Tvf tvf);
Tvf TvfParallelAnd(Tvf a, Tvf b);
Tvf TvfStrictAnd(Tvf a, Tvf b);
Tvf TvfParallelOr(Tvf a, Tvf b);
int TvfTestIsStable(Tvf tvf);
int TvfTestEquiv(Tvf a, Tvf b);
// The positive function of a stable pair; an unstable one is an internal failure.
Vzz_Bdd BddCreateFromTvf(Tvf tvf);
// 1, 0 or 2 (undefined) on the points of m; m spanning several values is a kit failure.
int TvfGetValueOnMinterm(Tvf tvf, Vzz_Bdd m);
// The BDD of the product of the two cubes the literal lists form.
Vzz_Bdd MintermsGetIntersectionAsBdd(Vzz_ListStruct *first, Vzz_ListStruct *second);

// --- Levels and propagation ----------------------------------------------------------------------------
struct Level {
    long forward = -1, back = -1;
};
typedef std::unordered_map<Vzz_Vertex, Level> LevelsTable;
typedef LevelsTable (*LevelsFn)(Vzz_WtoStruct *order);
// A vertex's three-valued function of the current table (a new pair).
typedef Tvf (*VertexFn)(Vzz_Vertex vertex, Vzz_HashTableStruct *vtxToTvfTable, const ScNetwork *scNetwork);

LevelsTable WtoDefaultComputeLevelsFn(Vzz_WtoStruct *order);
long LevelsGetMax(const LevelsTable &levels);
long VertexGetForwLevel(Vzz_Vertex vertex, const LevelsTable &levels);
long VertexGetBackLevel(Vzz_Vertex vertex, const LevelsTable &levels);

struct PropagationState {
    const ScNetwork *scNetwork = nullptr;
    VertexFn vertexFn = nullptr;
    LevelsTable levels;
    Vzz_PriorityQueueStruct *queue = nullptr;
    std::set<std::pair<Vzz_Vertex, long>> waiting;  // a vertex waits once per priority
};
PropagationState *StateCreate(ScNetwork *scNetwork, LevelsFn levelsFn, VertexFn vertexFn);
PropagationState *SimpleStateCreate(ScNetwork *scNetwork);
void StateDelete(PropagationState *state);

// Bottom for every vertex of the network; the table owns its pairs.
Vzz_HashTableStruct *NetworkCreateInitializedTvfTable(Vzz_Network network);
void VertexProcess(Vzz_Vertex vertex, Vzz_HashTableStruct *vtxToTvfTable, PropagationState *state);
// Inputs and clocks are constrained to the network's reached states (-inc) and restrict function
// (-cofactor).
Tvf DefaultVertexFn(Vzz_Vertex vertex, Vzz_HashTableStruct *vtxToTvfTable, const ScNetwork *scNetwork);
// The least fixpoint from the root list, over the network's weak topological order.
Vzz_HashTableStruct *NetworkGetVtxToTvfTable(ScNetwork *scNetwork, LevelsFn levelsFn, VertexFn vertexFn);
// Appends the names of the heads of components (back level above 0) to the cut-name list.
void ScNetworkBuildRootList(ScNetwork *scNetwork);
// The variables of a list of vertices: a new list.
Vzz_ListStruct *VarsOf(const std::vector<Vzz_Vertex> &vertices);
// The primary inputs (the outcome inputs of data tests among them): the combinational inputs that
// are not registers.
Vzz_ListStruct *PrimaryInputVars(Vzz_Network network);
// The vertex's cover becomes the irredundant cover of f.
void RedeclareAsFunction(Vzz_Vertex vertex, Vzz_Bdd f);

// --- The restrict function --------------------------------------------------------------------------
void ComputeExclusionFunction(ScNetwork *scNetwork);
void ComputeRestrictFunction(ScNetwork *scNetwork);
// The restrict function and set: the states given within the input care set.
void SetRestrictFunction(Vzz_Bdd states, ScNetwork *scNetwork);
// Releases the exclusion and restrict functions and the restrict set.
void ReleaseRestrictFunction(ScNetwork *scNetwork);
// The restrict function from the selectinc tree (-orss_with_selectinc_tree): its BDD and the care set.
void ComputeSelectincRestrictFunction(ScNetwork *scNetwork);

// --- The constructive analysis ------------------------------------------------------------------------
Tvf ScNetworkGetTvfOfVertex(Vzz_Vertex vertex, ScNetwork *scNetwork);
// Whether a vertex of the kind with the cover is a single signal's check that the ssc writes as the
// chain of its emitters (more than four of them).
bool WrittenAsChain(int kind, const Vzz_CsStruct *cover);
// Those checks made chains of vertices of their own, as the ssc writes them, for the blif.
void NetworkWriteChecksAsChains(ScNetwork *scNetwork);
// The blif's covers read at most this many inputs: a wider one becomes a tree of narrow ones.
constexpr std::size_t WidestCover = 12;
void NetworkWriteWideCoversAsTrees(ScNetwork *scNetwork);
Vzz_Bdd VtxListGetUnstableDomain(const std::vector<Vzz_Vertex> &vertices, ScNetwork *scNetwork);
// The vertices whose unstable points the test gathers.
enum CausalityScope { AllVertices = 0, CombinationalOutputs = 1 };
Vzz_Bdd ScNetworkGetUnstableDomainNtk(ScNetwork *scNetwork, int causalityType);
Vzz_CbfStruct *ScNetworkGetUnstableStatesNtk(ScNetwork *scNetwork, Vzz_Bdd unstableDomain);
void ScNetworkBuildReachableStateSet(ScNetwork *scNetwork);
// The states the registers enter from states, each register taking the function that functionOf
// gives for its input vertex (borrowed), constrained to states and the care set.
Vzz_CbfStruct *RegisterImage(ScNetwork *scNetwork, const Vzz_CbfStruct *states,
                             const std::function<Vzz_Bdd(Vzz_Vertex)> &functionOf);
// 1 constructive, 0 not; on 0 the unstable domain and the state rings are the caller's.
int ScNetworkTestIsCausal(ScNetwork *scNetwork, int causalityType, Vzz_Bdd *unstableDomain,
                          Vzz_ListStruct **stateRings);
// Orders the data-flow actions (not with -check), with the services of the three-valued analysis
// or the ones given.
void OrderActions(ScNetwork *scNetwork, const OrderingServices *services = nullptr);
// The end of one iteration of an incremental test: garbage collected, its closing trace lines.
void EndIteration(long n);
// The reached states (copied) and the rings (taken over) kept in the network.
void StoreReachability(ScNetwork *scNetwork, const Vzz_CbfStruct *reached, Vzz_ListStruct *rings);
int ScNetworkTestIsCausalIncrement(ScNetwork *scNetwork, int causalityType, Vzz_Bdd *unstableDomain,
                                   Vzz_ListStruct **stateRings);
// The test component by component, each over its local inputs as free variables (-tvf_on_local_inputs).
int ScNetworkTestIsCausalWithSCCIncrement(ScNetwork *scNetwork, int causalityType, Vzz_Bdd *unstableDomain,
                                          Vzz_ListStruct **stateRings);
int ScNetworkTestIsCausalWithUnstableDomain(ScNetwork *scNetwork, int causalityType, Vzz_Bdd *unstableDomain,
                                            Vzz_ListStruct **stateRings);
void ScNetworkReportCausalityError(FILE *stream, ScNetwork *scNetwork, Vzz_ListStruct *stateRings,
                                   Vzz_Bdd unstableDomain, const char *message);
// The input sequence through the rings into the target, and the states it passes: found once for
// the report and the error values.
struct ErrorTrace {
    ErrorTrace(Vzz_Fsm fsm, const Vzz_ListStruct *rings, Vzz_Bdd target);
    ~ErrorTrace();
    ErrorTrace(const ErrorTrace &) = delete;
    ErrorTrace &operator=(const ErrorTrace &) = delete;
    Vzz_ListStruct *states = nullptr, *inputs = nullptr;
};
// The heading line, then the input sequence.
void ErrorTracePrint(FILE *stream, ScNetwork *scNetwork, const ErrorTrace &trace, const std::string &heading);
void CspVarSequencePrintScNets(FILE *stream, Vzz_ListStruct *inputs, ScNetwork *scNetwork);
void IftInputPrintTraceError(FILE *stream, ScNetwork *scNetwork, Vzz_Vertex testInput, int value);

// --- The machine of a cyclic network and its acyclic form ------------------------------------------------
// The pre-processing of a cyclic network: restrict function with -cofactor, then the order.
void ScNetworkCyclicBddPreProcessing(ScNetwork *scNetwork);
// The machine over the positive functions of the combinational outputs (once). initial: the
// network's initial states when the caller has them already (making them again costs a conjunction
// per register).
void ScNetworkBuildCyclicFsm(ScNetwork *scNetwork, const Vzz_CbfStruct *initial = nullptr);
// The network takes the machine's functions as covers over its inputs and registers.
void ScNetworkMakeAcyclic(ScNetwork *scNetwork);
void ScNetworkOptimize(ScNetwork *scNetwork);

// --- Error values ----------------------------------------------------------------------------------------
// The values of the nets and the active halts of the erroneous state, in the module entry.
void ScNetworkComputeErrorValues(ScNetwork *scNetwork, Vzz_ListStruct *stateRings, Vzz_Bdd unstableDomain);
// The same over a trace found already on the network's machine.
void ScNetworkComputeErrorValues(ScNetwork *scNetwork, const ErrorTrace &trace);

}  // namespace vetch
