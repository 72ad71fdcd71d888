// Levels from the weak topological order and the propagation of three-valued functions to their
// least fixpoint.
#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "causality/causal.h"

namespace vetch {

namespace {

// The vertex that heads a record: its own vertex, or the head of a component (first record).
Vzz_Vertex HeadOf(Vzz_WtoStruct *record) {
    // Components may nest, so the walk goes down through first records until it meets a vertex:
    // for ((a b) c) the head is a. An empty component has no head and fails the assertion.
    while (record->type == Vzz_cWtoComponent) {
        Vzz_Assert(Vzz_ListGetSize(record->list) > 0);
        record = static_cast<Vzz_WtoStruct *>(Vzz_ListGetFirstElt(record->list));
    }
    return static_cast<Vzz_Vertex>(record->vertex);
}

// A vertex that the order did not number is an assertion failure, not a default level.
const Level &LevelOf(Vzz_Vertex vertex, const LevelsTable &levels) {
    auto found = levels.find(vertex);
    if (found == levels.end()) Vzz_AssertionFailed("level != (Level) NULL", "tvfsim", __LINE__);
    return found->second;
}

// The same vertex and priority are queued once at a time, but a vertex may wait under its forward
// and its back level together.
void Enqueue(PropagationState *state, Vzz_Vertex vertex, long priority) {
    if (!state->waiting.insert({vertex, priority}).second) return;
    Vzz_PriorityQueueInsert(state->queue, vertex, priority);
}

// What CombinationCreateTvf needs from one cube to the next; accumulated holds the sum so far and
// is replaced at every cube.
struct PlaEnumClosure {
    Vzz_Vertex vertex;
    Vzz_HashTableStruct *table;
    Tvf accumulated;
};

// The pair still belongs to the table, so callers must not delete it.
Tvf TableGet(Vzz_HashTableStruct *table, Vzz_Vertex vertex) {
    Vzz_Ptr value = nullptr;
    if (!Vzz_HashTableGetElt(table, vertex, &value) || !value)
        Vzz_AssertionFailed("tvf != (Tvf) NULL", "tvfsim", __LINE__);
    return static_cast<Tvf>(value);
}

// A cover each of whose cubes leaves one of its literals out (a single signal's check: at most one
// of them false), as a pair along the literals rather than cube by cube, which grows with the cube
// of their count. The pair is the one the sum of the cubes gives: 1 where at most one literal is
// not 1, 0 where two or more are 0.
Tvf AtMostOneFalseTvf(const Vzz_CsStruct *pla, Vzz_Vertex vertex, Vzz_HashTableStruct *table) {
    Vzz_Network network = Vzz_VertexGetNetwork(vertex);
    // For three literals the cubes are bc, ac and ab. With a = 0 and b = c = 1 one literal is not
    // 1, so the result is 1. With a = b = 0 two are 0, so it is 0. With a = 0, b undetermined and
    // c = 1, two are not 1 but one is 0, so it stays undetermined.
    std::vector<Vzz_Bdd> notOne, zero;
    for (Vzz_Label literal : pla->shared) {
        Vzz_Vertex fanin = Vzz_NetworkGetVertexFromBddVar(network, Vzz_CspVarGetBddVar(literal));
        Vzz_Assert(fanin != nullptr);
        Tvf current = TableGet(table, fanin);
        bool negated = Vzz_LabelTestIsNegCspVar(literal);
        // A negated literal is 1 where its fan-in is 0, so the two functions of the pair change
        // places.
        notOne.push_back(Vzz_BddNot(negated ? current->negative : current->positive));
        // The identity takes a reference of its own, so that both vectors can be released in the
        // same way below.
        zero.push_back(Vzz_VzzIdentity(negated ? current->positive : current->negative));
    }
    Vzz_Bdd positive = AtMostOne(notOne);
    Vzz_Bdd fewZeros = AtMostOne(zero);
    Vzz_Bdd negative = Vzz_BddNot(fewZeros);
    Tvf tvf = TvfCreate(positive, negative);
    for (Vzz_Bdd f : notOne) Vzz_VzzDelete(f);
    for (Vzz_Bdd f : zero) Vzz_VzzDelete(f);
    for (Vzz_Bdd f : {positive, fewZeros, negative}) Vzz_VzzDelete(f);
    return tvf;
}

// Called for each cube of the cover: multiplies the values of its literals, then adds the product
// to the sum in the closure. An empty cube leaves the product at 1.
int CombinationCreateTvf(Vzz_ListStruct *cube, Vzz_Ptr data) {
    auto *closure = static_cast<PlaEnumClosure *>(data);
    Vzz_Network network = Vzz_VertexGetNetwork(closure->vertex);
    Tvf product = TvfOne();
    for (Vzz_Cell cell = Vzz_ListGetFirstCell(cube); cell; cell = Vzz_CellGetNext(cell)) {
        auto literal = static_cast<Vzz_Label>(Vzz_CellGetElt(cell));
        Vzz_Vertex fanin = Vzz_NetworkGetVertexFromBddVar(network, Vzz_CspVarGetBddVar(literal));
        Vzz_Assert(fanin != nullptr);
        Tvf current = TableGet(closure->table, fanin);
        // Both branches make a new pair, so the factor can be deleted without touching the
        // table's.
        Tvf factor = Vzz_LabelTestIsNegCspVar(literal) ? TvfNot(current) : TvfCreateFromTvf(current);
        Tvf next = TvfParallelAnd(product, factor);
        TvfDelete(factor);
        TvfDelete(product);
        product = next;
    }
    Tvf sum = TvfParallelOr(closure->accumulated, product);
    TvfDelete(product);
    TvfDelete(closure->accumulated);
    closure->accumulated = sum;
    return 1;
}

// Both functions of the pair constrained to care (a new pair; the old one is released).
Tvf Constrain(Tvf tvf, Vzz_Bdd care) {
    // The cofactor agrees with the function wherever care holds; outside care its value carries no
    // meaning.
    Vzz_Bdd positive = Vzz_BddGeneralizedCofactor(tvf->positive, care);
    Vzz_Bdd negative = Vzz_BddGeneralizedCofactor(tvf->negative, care);
    Tvf result = TvfCreate(positive, negative);
    Vzz_VzzDelete(positive);
    Vzz_VzzDelete(negative);
    TvfDelete(tvf);
    return result;
}

}  // namespace

// Numbers the records in order of the walk. A vertex gets its forward level when met, and the head
// of a component gets its back level when the component ends. For an outer component a (b c) d,
// the forward levels are a 0, b 1, c 2 and d 4, and the back levels are b 3 and a 5.
LevelsTable WtoDefaultComputeLevelsFn(Vzz_WtoStruct *order) {
    LevelsTable levels;
    if (!order) return levels;
    long counter = 0;
    // Components being walked, each with its next record.
    std::vector<std::pair<Vzz_WtoStruct *, Vzz_Cell>> stack;
    stack.push_back({order, Vzz_ListGetFirstCell(order->list)});
    while (!stack.empty()) {
        Vzz_Cell cell = stack.back().second;
        if (!cell) {
            Vzz_WtoStruct *component = stack.back().first;
            stack.pop_back();
            // A head shared by nested components is written once for each, the outermost last, so
            // that the highest number remains. In ((a b) c) the back level of a is first 2, then
            // 4.
            if (Vzz_ListGetSize(component->list) > 0) levels[HeadOf(component)].back = counter++;
            continue;
        }
        // The position moves on before a nested component is pushed, so that the walk resumes
        // behind it.
        stack.back().second = Vzz_CellGetNext(cell);
        auto *record = static_cast<Vzz_WtoStruct *>(Vzz_CellGetElt(cell));
        if (record->type == Vzz_cWtoVertex) {
            levels[static_cast<Vzz_Vertex>(record->vertex)].forward = counter++;
        } else {
            stack.push_back({record, Vzz_ListGetFirstCell(record->list)});
        }
    }
    return levels;
}

long LevelsGetMax(const LevelsTable &levels) {
    // An empty table gives -1, which StateCreate rejects.
    long highest = -1;
    for (auto &entry : levels) highest = std::max({highest, entry.second.forward, entry.second.back});
    return highest;
}

long VertexGetForwLevel(Vzz_Vertex vertex, const LevelsTable &levels) { return LevelOf(vertex, levels).forward; }
long VertexGetBackLevel(Vzz_Vertex vertex, const LevelsTable &levels) { return LevelOf(vertex, levels).back; }

// Null functions select the defaults. A network without an order has no levels under the default
// function and fails the length assertion.
PropagationState *StateCreate(ScNetwork *scNetwork, LevelsFn levelsFn, VertexFn vertexFn) {
    auto *state = new PropagationState;
    state->scNetwork = scNetwork;
    state->vertexFn = vertexFn ? vertexFn : DefaultVertexFn;
    state->levels = (levelsFn ? levelsFn : WtoDefaultComputeLevelsFn)(scNetwork->wto);
    long length = LevelsGetMax(state->levels);
    if (!(length >= 0)) Vzz_AssertionFailed("length >= 0", "tvfsim", __LINE__);
    // The highest level bounds the queue, since vertices are queued under their forward or back
    // levels.
    state->queue = Vzz_PriorityQueueCreate(length);
    return state;
}

PropagationState *SimpleStateCreate(ScNetwork *scNetwork) { return StateCreate(scNetwork, nullptr, nullptr); }

void StateDelete(PropagationState *state) {
    Vzz_VzzDelete(state->queue);
    delete state;
}

// Every vertex starts at the bottom value, from which the propagation climbs to the least
// fixpoint. TableGet relies on this entry being present for any fan-in.
Vzz_HashTableStruct *NetworkCreateInitializedTvfTable(Vzz_Network network) {
    Vzz_HashTableStruct *table = Vzz_SimpleHashTableCreate();
    Vzz_HashTableSetFreeFn(table, Vzz_ObjectFreeFn);
    for (Vzz_Vertex vertex : VertexVector(Vzz_NetworkGetConstVertexList(network)))
        Vzz_HashTableAddElt(table, vertex, TvfBottom());
    return table;
}

// Computes the vertex from its fan-ins' current pairs and returns a new pair that the caller owns.
// The table is read but not changed.
Tvf DefaultVertexFn(Vzz_Vertex vertex, Vzz_HashTableStruct *vtxToTvfTable, const ScNetwork *scNetwork) {
    // Inputs have no cover to evaluate: they stand for their own variable, limited to the actual
    // states and the restriction when those settings are on.
    if (Vzz_VertexTestIsCombinationalInput(vertex) || Vzz_VertexTestIsClock(vertex)) {
        Tvf tvf = TvfCreateAtomic(Vzz_VertexGetBddVar(vertex));
        const Settings &settings = scNetwork->settings;
        if (settings.increment && scNetwork->actualStates) tvf = Constrain(tvf, scNetwork->actualStates);
        if (settings.cofactor && scNetwork->restrictFunction) tvf = Constrain(tvf, scNetwork->restrictFunction);
        return tvf;
    }
    Vzz_CsStruct *pla = Vzz_CombinationalVertexGetConstCsp(vertex);
    if (!(pla != (Vzz_Cs) nullptr)) Vzz_AssertionFailed("pla != (Vzz_Cs) NULL", "tvfsim", __LINE__);
    // Constant covers are answered without reading a fan-in.
    if (Vzz_CspTestIsEmpty(pla)) return TvfZero();
    if (Vzz_CspTestIsUniversal(pla)) return TvfOne();
    if (pla->eachLeavingOneOut) return AtMostOneFalseTvf(pla, vertex, vtxToTvfTable);
    // The sum starts at 0, the neutral value of the disjunction, and ends up owned by the caller.
    PlaEnumClosure closure{vertex, vtxToTvfTable, TvfZero()};
    Vzz_CsEnumCombinations(pla, CombinationCreateTvf, &closure);
    return closure.accumulated;
}

void VertexProcess(Vzz_Vertex vertex, Vzz_HashTableStruct *vtxToTvfTable, PropagationState *state) {
    Tvf fresh = state->vertexFn(vertex, vtxToTvfTable, state->scNetwork);
    // An unchanged value wakes no reader, and this is what lets the propagation come to rest.
    if (TvfTestEquiv(fresh, TableGet(vtxToTvfTable, vertex))) {
        TvfDelete(fresh);
        return;
    }
    // The new pair is stored before the readers are queued, as they will fetch it from the table.
    Vzz_HashTableAddElt(vtxToTvfTable, vertex, fresh);
    long forward = VertexGetForwLevel(vertex, state->levels);
    for (Vzz_Vertex reader : Vzz_VertexGetFanout(vertex)) {
        // A register's output is a variable of the state, so a new value at its input changes
        // nothing within the instant.
        if (Vzz_VertexTestIsLatch(reader)) continue;
        long readerForward = VertexGetForwLevel(reader, state->levels);
        // A reader at or before the vertex heads a component that holds it: it waits until the
        // whole component is stable.
        Enqueue(state, reader, forward < readerForward ? readerForward : VertexGetBackLevel(reader, state->levels));
    }
}

// Starts from the root list and handles the lowest level first, until no vertex waits. The table
// returned belongs to the caller. The root list must have been filled before, as nothing else
// starts the propagation.
Vzz_HashTableStruct *NetworkGetVtxToTvfTable(ScNetwork *scNetwork, LevelsFn levelsFn, VertexFn vertexFn) {
    PropagationState *state = StateCreate(scNetwork, levelsFn, vertexFn);
    Vzz_HashTableStruct *table = NetworkCreateInitializedTvfTable(scNetwork->network);
    for (Vzz_Vertex root : scNetwork->rootList) Enqueue(state, root, VertexGetForwLevel(root, state->levels));
    Vzz_Ptr element = nullptr;
    long priority = 0;
    while (Vzz_PriorityQueueExtractMin(state->queue, &element, &priority)) {
        auto vertex = static_cast<Vzz_Vertex>(element);
        // The pair leaves the waiting set before the vertex is processed; otherwise a vertex that
        // reads itself could not be queued again at the same priority.
        state->waiting.erase({vertex, priority});
        VertexProcess(vertex, table, state);
    }
    StateDelete(state);
    return table;
}

void ScNetworkBuildRootList(ScNetwork *scNetwork) {
    PropagationState *state = SimpleStateCreate(scNetwork);
    for (Vzz_Vertex vertex : VertexVector(Vzz_NetworkGetConstVertexList(scNetwork->network))) {
        auto found = state->levels.find(vertex);
        // A back level above 0 marks a head: its forward number was given earlier, so a back level
        // is at least 1. The heads are appended to whatever the root list already holds.
        if (found != state->levels.end() && found->second.back > 0) scNetwork->rootList.push_back(vertex);
    }
    StateDelete(state);
}

}  // namespace vetch
