// What the analyser shows of an erroneous reaction: the input sequence that leads to it, printed
// like a simulator tape, and the values of the nets and the active halts of its last instant, kept
// in the module record that the display reads.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "causality/vetch.h"

namespace vetch {

// The network whose vertices receive the error values. Net i is looked up in it under the decimal
// name of i, and while the pointer is null ScNetworkComputeErrorValues leaves the record as it is.
Vzz_Network TheKivNetwork = nullptr;

namespace {

// The tables made for the display, and the record's own, given back at the end of the run.
__NetEntry *OriginalNetTable = nullptr;
unsigned short *OriginalHaltList = nullptr;
// Set by the first computation, so that a later one does not mistake tables made here for the
// record's own.
bool OriginalsKept = false;
// The record points into the newest of these blocks, so they stay allocated until
// ErrorValuesRelease has put the original pointers back.
std::vector<void *> MadeBlocks;

// The literal's sign is lost here, so callers read it separately. They also skip a literal for
// which no vertex is found.
Vzz_Vertex VertexOfLiteral(Vzz_Network network, Vzz_CspVar literal) {
    return Vzz_NetworkGetVertexFromBddVar(network, Vzz_CspVarGetBddVar(literal));
}

// The action's first pragma, the test's locator, as line, column and instance.
void PrintTestPlace(FILE *stream, ScNetwork *scNetwork, ScInfo *outputInfo) {
    int line = 0, column = 0, instance = 0;
    ActionInfo *action = outputInfo && outputInfo->actionWord
                             ? ScNetworkGetActionInfoOfAction(outputInfo->actionWord, scNetwork)
                             : nullptr;
    if (action && !action->pragmas.empty()) {
        std::string copy = action->pragmas[0];
        if (!copy.empty()) copy[0] = ' ';
        std::size_t percent = copy.find('%');
        if (percent != std::string::npos) copy[percent] = ' ';
        char keyword[64];
        std::sscanf(copy.c_str(), "%63s%d%d%d", keyword, &line, &column, &instance);
    }
    InstanceInfo *info = ScNetworkGetInstanceInfoOfInstance(instance, scNetwork);
    std::fprintf(stream, "(line %d, column %d, instance %d of file %s)\n", line, column, instance,
                 info ? info->file.c_str() : "");
}

// The entry's value as a constant: 1 for One, 0 for Zero, -1 otherwise.
int ConstantOf(const std::unordered_map<Vzz_Vertex, Vzz_Bdd> &table, Vzz_Vertex vertex) {
    auto found = table.find(vertex);
    // A vertex without an entry and one whose function is not constant both give -1; a caller that
    // must tell them apart has to ask the table as well.
    if (found == table.end()) return -1;
    if (found->second == Vzz_BddOne()) return 1;
    if (found->second == Vzz_BddZero()) return 0;
    return -1;
}

// Gives the vertex the constant and carries it into its fan-outs: a fan-out whose function becomes constant
// by the substitution passes its own value on in turn. A worklist, so that long chains of nets
// cost no stack.
void Propagate(std::unordered_map<Vzz_Vertex, Vzz_Bdd> &table, Vzz_Vertex start, bool value) {
    Vzz_Bdd constant = value ? Vzz_BddOne() : Vzz_BddZero();
    // Registers have no entry at first, since the table is filled from combinational vertices, so
    // their value is inserted; an existing function is released before it is replaced.
    auto found = table.find(start);
    if (found != table.end()) {
        Vzz_VzzDelete(found->second);
        found->second = constant;
    } else {
        table[start] = constant;
    }
    std::vector<Vzz_Vertex> work{start};
    while (!work.empty()) {
        Vzz_Vertex vertex = work.back();
        work.pop_back();
        Vzz_Bdd own = table[vertex];
        Vzz_ListStruct *pairs = Vzz_SubstListCreate();
        // One pair list serves all fan-outs of this vertex: its variable is replaced by its
        // constant. With a = 0 the function "a and b" becomes 0 and travels on; with a = 1 it
        // becomes b and waits for b.
        Vzz_ListAddEltLast(pairs, Vzz_SubstPairCreate(Vzz_VertexGetBddVar(vertex), own));
        for (Vzz_Vertex fanout : Vzz_VertexGetFanout(vertex)) {
            // Registers take their values from the state, not from this instant's nets.
            if (!Vzz_VertexTestIsCombinational(fanout)) continue;
            auto entry = table.find(fanout);
            if (entry == table.end()) {
                std::string text = std::string("The vertex ") + Vzz_VertexGetName(fanout) + " has no BDD !";
                CInternalError("simul", __LINE__, text.c_str());
            }
            // A constant function is never substituted again. A fan-out therefore enters the
            // worklist at most once, when it turns constant, and the loop ends even on a cyclic
            // network.
            if (entry->second == Vzz_BddOne() || entry->second == Vzz_BddZero()) continue;
            Vzz_Bdd next = Vzz_BddSubst(entry->second, pairs);
            Vzz_VzzDelete(entry->second);
            entry->second = next;
            if (next == Vzz_BddOne() || next == Vzz_BddZero()) work.push_back(fanout);
        }
        Vzz_VzzDelete(pairs);
    }
}

// The literals use the variables of the machine's network, while the table is keyed by vertices of
// TheKivNetwork, so the two are matched by vertex name. A literal with no counterpart there is
// dropped.
void AssignLiterals(std::unordered_map<Vzz_Vertex, Vzz_Bdd> &table, Vzz_Network fsmNetwork,
                    const Vzz_ListStruct *literals) {
    for (Vzz_Cell cell = Vzz_ListGetFirstCell(literals); cell; cell = Vzz_CellGetNext(cell)) {
        auto literal = static_cast<Vzz_CspVar>(Vzz_CellGetElt(cell));
        Vzz_Vertex vertex = VertexOfLiteral(fsmNetwork, literal);
        if (!vertex) continue;
        Vzz_Vertex shown = Vzz_NetworkGetVertexFromName(TheKivNetwork, Vzz_VertexGetName(vertex));
        if (shown) Propagate(table, shown, Vzz_LabelTestIsPosCspVar(literal));
    }
}

// The last element of a trace list belongs to the erroneous instant; an empty list gives null and
// nothing is assigned from it.
const Vzz_ListStruct *LastList(const Vzz_ListStruct *lists) {
    Vzz_Cell last = Vzz_ListGetLastCell(lists);
    return last ? static_cast<const Vzz_ListStruct *>(Vzz_CellGetElt(last)) : nullptr;
}

}  // namespace

void IftInputPrintTraceError(FILE *stream, ScNetwork *scNetwork, Vzz_Vertex testInput, bool value) {
    ScInfo *info = ScNetworkGetScInfoOfVertex(testInput, scNetwork);
    // The printed name and the source place come from the partner of the test input. Without a
    // named partner the vertex's own name is printed.
    Vzz_Vertex output = info ? info->partner : nullptr;
    ScInfo *outputInfo = output ? ScNetworkGetScInfoOfVertex(output, scNetwork) : nullptr;
    const char *name = outputInfo && outputInfo->name ? outputInfo->name : Vzz_VertexGetName(testInput);
    std::fprintf(stream, "%% %s - %s ", name, value ? "true" : "false");
    PrintTestPlace(stream, scNetwork, outputInfo);
}

// Prints, for each reaction, the names of the present inputs closed by a semicolon, then a heading
// and one line per test, all starting with a percent sign. The heading appears even when the
// reaction has no tests.
void CspVarSequencePrintScNets(FILE *stream, const Vzz_ListStruct *inputs, ScNetwork *scNetwork) {
    Vzz_Network network = Vzz_FsmGetConstNetwork(scNetwork->fsm);
    Vzz_Vertex clock = ScNetworkGetClock(scNetwork);
    for (Vzz_Cell reaction = Vzz_ListGetFirstCell(inputs); reaction; reaction = Vzz_CellGetNext(reaction)) {
        auto *vector = static_cast<const Vzz_ListStruct *>(Vzz_CellGetElt(reaction));
        // Tests are held back until the names are printed, because their lines must follow the
        // semicolon.
        std::vector<std::pair<Vzz_Vertex, bool>> tests;
        for (Vzz_Cell cell = Vzz_ListGetFirstCell(vector); cell; cell = Vzz_CellGetNext(cell)) {
            auto literal = static_cast<Vzz_CspVar>(Vzz_CellGetElt(cell));
            Vzz_Vertex vertex = VertexOfLiteral(network, literal);
            if (!vertex || vertex == clock || Vzz_VertexTestIsClock(vertex)) continue;
            ScInfo *info = ScNetworkGetScInfoOfVertex(vertex, scNetwork);
            bool positive = Vzz_LabelTestIsPosCspVar(literal);
            if (info && info->kind == IftInput) {
                tests.push_back({vertex, positive});
                continue;
            }
            // An absent signal is shown by leaving its name out, whereas a test was kept above
            // with either value.
            if (!positive) continue;
            std::string name = info && info->name ? info->name : Vzz_VertexGetName(vertex);
            if (info && Vzz_VertexTestIsInput(vertex)) {
                // The suffix from "__I_" on is cut off, so "A__I_3" is printed as "A".
                std::size_t cut = name.find("__I_");
                if (cut != std::string::npos) name.resize(cut);
            }
            std::fprintf(stream, "%s ", name.c_str());
        }
        std::fprintf(stream, ";\n%% Tests values:\n");
        for (auto &test : tests) IftInputPrintTraceError(stream, scNetwork, test.first, test.second);
    }
}

// Assigns the last state and inputs of the error trace to the local functions, lets the constants
// spread, then builds a new net table and halt list from the result. The record is switched to
// them at the end, once both are complete.
void ScNetworkComputeErrorValues(ScNetwork *scNetwork, const Vzz_ListStruct *rings, const Vzz_CbfStruct *target) {
    __ModuleEntry *record = scNetwork->moduleEntry;
    if (!record || !TheKivNetwork || !scNetwork->fsm) return;
    if (!OriginalsKept) {
        OriginalNetTable = record->net_table;
        OriginalHaltList = record->halt_list;
        OriginalsKept = true;
    }
    // Every combinational vertex starts with the function of its own cover.
    std::unordered_map<Vzz_Vertex, Vzz_Bdd> table;
    for (Vzz_Vertex vertex : VertexVector(Vzz_NetworkGetConstVertexList(TheKivNetwork)))
        if (Vzz_VertexTestIsCombinational(vertex))
            table[vertex] = Vzz_CspGetBdd(Vzz_CombinationalVertexGetConstCsp(vertex));

    Vzz_ListStruct *states = nullptr, *inputs = nullptr;
    // The call fills both lists, and they are released here after their last elements have been
    // used.
    Vzz_FsmGetErrorTrace(scNetwork->fsm, rings, target, &states, &inputs);
    Vzz_Network fsmNetwork = Vzz_FsmGetConstNetwork(scNetwork->fsm);
    if (const Vzz_ListStruct *state = LastList(states)) AssignLiterals(table, fsmNetwork, state);
    if (const Vzz_ListStruct *vector = LastList(inputs)) AssignLiterals(table, fsmNetwork, vector);
    Vzz_VzzDelete(states);
    Vzz_VzzDelete(inputs);
    // The constant vertices: "$0" and "$1" ("-1" and "-2" in sc5_2).
    const char *constants[2] = {TheFormat ? "-1" : "$0", TheFormat ? "-2" : "$1"};
    for (int value = 0; value < 2; value++) {
        Vzz_Vertex constant = Vzz_NetworkGetVertexFromName(TheKivNetwork, constants[value]);
        if (constant) Propagate(table, constant, value == 1);
    }

    // A negative number of nets counts as zero, and the extra element keeps the allocation from
    // having size zero.
    std::size_t count = std::size_t(std::max(record->number_of_nets, 0));
    auto *nets = static_cast<__NetEntry *>(std::calloc(count + 1, sizeof(__NetEntry)));
    for (std::size_t i = 0; i < count; i++) {
        // The whole entry is copied first, so the fields other than known and value keep their
        // contents.
        nets[i] = record->net_table[i];
        Vzz_Vertex vertex = Vzz_NetworkGetVertexFromName(TheKivNetwork, std::to_string(i).c_str());
        int value = vertex ? ConstantOf(table, vertex) : -1;
        // An undetermined net is accepted if it has a function. A net with no vertex, or with
        // neither a function nor an assigned value, is an internal error.
        if (!vertex || (value < 0 && !table.count(vertex))) {
            std::free(nets);
            std::string text = "Error on net " + std::to_string(i) + " \n";
            CInternalError("simul", __LINE__, text.c_str());
        }
        // A constant 1 gives known 1 and value 1, a constant 0 gives 1 and 0, and an undetermined
        // net gives 0 and 0.
        nets[i].known = value >= 0;
        nets[i].value = value > 0;
    }

    std::vector<Vzz_Vertex> latches = VertexVector(Vzz_NetworkGetConstLatchList(TheKivNetwork));
    // Slot 0 counts the active halts and their numbers follow, so there is one slot more than
    // there are registers. Halts 4 and 7 give 2, 4, 7.
    auto *halts = static_cast<unsigned short *>(std::calloc(latches.size() + 1, sizeof(unsigned short)));
    for (Vzz_Vertex latch : latches) {
        if (ConstantOf(table, latch) != 1) continue;
        // The halt number is kept in the information on the machine's own vertex, so the register
        // is looked up there by name. One that the machine does not have adds no halt.
        Vzz_Vertex original = Vzz_NetworkGetVertexFromName(fsmNetwork, Vzz_VertexGetName(latch));
        ScInfo *info = original ? ScNetworkGetScInfoOfVertex(original, scNetwork) : nullptr;
        if (info && info->kind == Register && info->fourth) halts[++halts[0]] = (unsigned short)std::atoi(info->fourth);
    }
    for (auto &entry : table) Vzz_VzzDelete(entry.second);

    record->net_table = nets;
    record->halt_list = halts;
    MadeBlocks.push_back(nets);
    MadeBlocks.push_back(halts);
}

void ErrorValuesRelease(__ModuleEntry *record) {
    // The original pointers go back before the blocks are freed, so the record is not left
    // pointing at freed memory.
    if (OriginalsKept && record) {
        record->net_table = OriginalNetTable;
        record->halt_list = OriginalHaltList;
    }
    OriginalsKept = false;
    for (void *block : MadeBlocks) std::free(block);
    MadeBlocks.clear();
}

}  // namespace vetch
