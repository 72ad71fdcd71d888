// The network object, the info-record queries, the module-entry builders and the exclusion listing.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <set>
#include <string>
#include <unordered_set>

#include "causality/causal.h"
#include "tessil/format_blank.h"

namespace vetch {


std::vector<Vzz_Vertex> VertexVector(const Vzz_ListStruct *list) {
    std::vector<Vzz_Vertex> vertices;
    for (Vzz_Cell cell = Vzz_ListGetFirstCell(list); cell; cell = Vzz_CellGetNext(cell))
        vertices.push_back(static_cast<Vzz_Vertex>(Vzz_CellGetElt(cell)));
    return vertices;
}

Vzz_CspVar LiteralOf(Vzz_Vertex vertex, bool negative) {
    Vzz_Label var = Vzz_VertexGetBddVar(vertex);
    return negative ? Vzz_BddVarGetNegCspVar(var) : Vzz_BddVarGetPosCspVar(var);
}

// Runs through the functions with two sums: any holds where at least one was true so far, two
// where at least two were. For a and b the sums end as a+b and ab, and the result is not(ab). An
// empty list gives One. The functions passed in stay the caller's; the result is new.
Vzz_Bdd AtMostOne(const std::vector<Vzz_Bdd> &functions) {
    Vzz_Bdd any = Vzz_BddZero(), two = Vzz_BddZero();
    for (Vzz_Bdd x : functions) {
        // Uses the sum before x joins it. With the new sum, x would meet itself and count as a
        // second function.
        Vzz_Bdd both = Vzz_BddAnd(any, x);
        Vzz_Bdd newTwo = Vzz_BddOr(two, both);
        Vzz_Bdd newAny = Vzz_BddOr(any, x);
        Vzz_VzzDelete(both);
        Vzz_VzzDelete(two);
        Vzz_VzzDelete(any);
        two = newTwo;
        any = newAny;
    }
    Vzz_Bdd result = Vzz_BddNot(two);
    Vzz_VzzDelete(two);
    Vzz_VzzDelete(any);
    return result;
}

// For three vertices a, b, c the prime implicants are the pairs of negated variables: not a not b,
// not a not c, not b not c. The atoms and the function are freed here; the cover goes to the
// caller.
Vzz_CsStruct *AtMostOnePrimeCover(const std::vector<Vzz_Vertex> &vertices) {
    std::vector<Vzz_Bdd> atoms;
    for (Vzz_Vertex vertex : vertices) atoms.push_back(Vzz_BddCreateAtomic(Vzz_VertexGetBddVar(vertex)));
    Vzz_Bdd atMostOne = AtMostOne(atoms);
    for (Vzz_Bdd atom : atoms) Vzz_VzzDelete(atom);
    Vzz_CsStruct *cover = Vzz_BddGetAllPrimeImplicantCsp(atMostOne, 3);
    Vzz_VzzDelete(atMostOne);
    return cover;
}

// The zero vertex gets the empty cover and the one vertex the universal cover, under names that
// depend on the format. IsConstant in the ordering recognises them by those same names.
ScNetwork *ScNetworkCreate(const char *moduleName, const Settings &settings, int format) {
    auto *scNetwork = new ScNetwork(settings);
    scNetwork->format = format;
    scNetwork->network = Vzz_NetworkCreate(moduleName);
    Vzz_Vertex zero = Vzz_VertexCreateInNetwork(scNetwork->network, ZeroNetName(format));
    Vzz_CsStruct *empty = Vzz_CspEmpty();
    Vzz_VertexDeclareAsCombinational(zero, empty);
    Vzz_VzzDelete(empty);
    Vzz_Vertex one = Vzz_VertexCreateInNetwork(scNetwork->network, OneNetName(format));
    Vzz_CsStruct *universal = Vzz_CspUniversal();
    Vzz_VertexDeclareAsCombinational(one, universal);
    Vzz_VzzDelete(universal);
    // ScNetworkGetClock asserts that there is exactly one clock, so a second one must not be
    // declared elsewhere.
    Vzz_VertexDeclareAsClock(Vzz_VertexCreateInNetwork(scNetwork->network, "scClock"));
    return scNetwork;
}

// Accepts null. The restrict function is released through the object, so that happens while the
// network is still there; the object itself goes last.
void ScNetworkDelete(ScNetwork *scNetwork) {
    if (!scNetwork) return;
    if (scNetwork->wto) Vzz_VzzDelete(scNetwork->wto);
    ReleaseRestrictFunction(scNetwork);
    Vzz_VzzDelete(scNetwork->actualStates);
    Vzz_VzzDelete(scNetwork->network);
    delete scNetwork;
}

void ScNetworkSweep(ScNetwork *scNetwork) {
    Vzz_FsmSweep(scNetwork->fsm);
    ScNetworkForgetFreedVertices(scNetwork);
}

void ScNetworkRemoveRedundantLatches(ScNetwork *scNetwork) {
    Vzz_FsmRemoveRedundantLatches(scNetwork->fsm);
    ScNetworkForgetFreedVertices(scNetwork);
}

// Compares addresses with those of the vertices still in the network and never follows a pointer
// that may be dead. It has to run right after the freeing: a vertex created in between could get
// an old address and make a stale entry look alive.
void ScNetworkForgetFreedVertices(ScNetwork *scNetwork) {
    const Vzz_ListStruct *vertices = Vzz_NetworkGetConstVertexList(scNetwork->network);
    std::unordered_set<Vzz_Vertex> live;
    live.reserve(std::size_t(Vzz_ListGetSize(vertices)));
    for (Vzz_Cell cell = Vzz_ListGetFirstCell(vertices); cell; cell = Vzz_CellGetNext(cell))
        live.insert(static_cast<Vzz_Vertex>(Vzz_CellGetElt(cell)));
    // Null does not count as gone, so a companion or partner that was never set stays as it is.
    auto gone = [&live](Vzz_Vertex vertex) { return vertex && !live.count(vertex); };
    scNetwork->vtxToScInfoTable.EraseIf(gone);
    // An entry that survives may still point to a freed companion or partner. The entries of freed
    // vertices were dropped just before, so this visits live ones only.
    scNetwork->vtxToScInfoTable.ForEach([&gone](ScInfo *info) {
        if (gone(info->companion)) info->companion = nullptr;
        if (gone(info->partner)) info->partner = nullptr;
    });
    // The erase hands back the next position; stepping on from an erased entry would use an
    // invalid iterator.
    for (auto entry = scNetwork->vtxToActionsTable.begin(); entry != scNetwork->vtxToActionsTable.end();)
        entry = gone(entry->first) ? scNetwork->vtxToActionsTable.erase(entry) : std::next(entry);
    for (auto entry = scNetwork->signalToInputTable.begin(); entry != scNetwork->signalToInputTable.end();)
        entry = gone(entry->second) ? scNetwork->signalToInputTable.erase(entry) : std::next(entry);
    for (auto entry = scNetwork->orderBoundarySet.begin(); entry != scNetwork->orderBoundarySet.end();)
        entry = gone(*entry) ? scNetwork->orderBoundarySet.erase(entry) : std::next(entry);
    // Removing in place keeps the survivors in sequence, which outputOrder depends on.
    for (std::vector<Vzz_Vertex> *list : {&scNetwork->selectincList, &scNetwork->rootList, &scNetwork->outputOrder,
                                          &scNetwork->orderBoundaryList, &scNetwork->cutActionList})
        list->erase(std::remove_if(list->begin(), list->end(), gone), list->end());
}

Vzz_Vertex ScNetworkGetClock(ScNetwork *scNetwork) {
    const Vzz_ListStruct *clocks = Vzz_NetworkGetConstClockList(scNetwork->network);
    Vzz_Assert(Vzz_ListGetSize(clocks) == 1L);
    return static_cast<Vzz_Vertex>(Vzz_ListGetFirstElt(clocks));
}

ScInfo *ScNetworkGetScInfoOfVertex(Vzz_Vertex vertex, ScNetwork *scNetwork) {
    return scNetwork->vtxToScInfoTable.Find(vertex);
}

void ScNetworkSetScInfoOfVertex(Vzz_Vertex vertex, std::unique_ptr<ScInfo> info, ScNetwork *scNetwork) {
    scNetwork->vtxToScInfoTable.Set(vertex, std::move(info));
}

ActionInfo *ScNetworkGetActionInfoOfAction(const char *action, ScNetwork *scNetwork) {
    auto found = scNetwork->actionInfoTable.find(action);
    return found == scNetwork->actionInfoTable.end() ? nullptr : found->second.get();
}

InstanceInfo *ScNetworkGetInstanceInfoOfInstance(int number, ScNetwork *scNetwork) {
    auto found = scNetwork->instanceInfoTable.find(number);
    return found == scNetwork->instanceInfoTable.end() ? nullptr : found->second.get();
}

// Null means a known signal without a user name. A signal that is not in the table is an internal
// error and ends the run, so the entry is there when the return is reached.
const char *SignalDefGetUserName(const char *signal, ScNetwork *scNetwork) {
    auto found = scNetwork->signalInfoTable.find(signal);
    if (found == scNetwork->signalInfoTable.end()) {
        std::string text = std::string("No signalInfo associated to signal ") + signal;
        CInternalError("scinfo", __LINE__, text.c_str());
    }
    return found->second->hasUserName ? found->second->userName.c_str() : nullptr;
}

int GetInstanceFromPragmaList(const WordList &pragmas, int root) {
    for (const char *pragma : pragmas) {
        const char *at = std::strstr(pragma, "inst:");
        if (!at) continue;
        at += 5;
        while (tessil::IsFormatBlank(*at)) at++;  // "inst: N" names instance N
        return std::atoi(at);
    }
    return root;
}

// "%name: S%" gives S, and without a closing percent sign the rest of the word is taken. The
// string is written only when the result is true.
bool SignalPragmaListGetUserName(const WordList &pragmas, std::string *name) {
    for (const char *pragma : pragmas) {
        const char *at = std::strstr(pragma, "name:");
        if (!at) continue;
        at += 5;
        while (tessil::IsFormatBlank(*at)) at++;
        const char *end = std::strchr(at, '%');
        if (end == at) return false;
        *name = end ? std::string(at, end) : std::string(at);
        return true;
    }
    return false;
}

// Gives -1 for an unknown kind or a direction outside 0 to 6. Direction 6 has a code for a single
// channel only. Up to direction 5 the pure code is the single one plus 32 and the multiple code
// plus 64: direction 3 gives 128, 160 and 192.
int SignalChannelGetCode(int channelKind, int direction) {
    static const int single[] = {1, 3, 2, 128, 16, 8, 4};
    static const int pure[] = {33, 35, 34, 160, 48, 40, -1};
    static const int multiple[] = {65, 67, 66, 192, 80, 72, -1};
    if (direction < 0 || direction > 6) return -1;
    switch (channelKind) {
    case PureChannel: return pure[direction];
    case SingleChannel: return single[direction];
    case MultipleChannel: return multiple[direction];
    default: return -1;
    }
}

// --- Module-entry records -------------------------------------------------------------------------------

static int no_op() { return 1; }

// The name is duplicated because MEDelete frees it with the record.
void MESetName(__ModuleEntry *record, const char *name) {
    record->name = strdup(name);
    record->reset = no_op;
}

// The buffer holds 50 bytes, so the version text may have at most 49 characters besides its
// terminator.
void MESetVersion(__ModuleEntry *record) {
    record->version_id = static_cast<char *>(std::calloc(50, 1));
    std::strcpy(record->version_id, SIMULATION_INTERFACE_VERSION);
}

void MEInitLists(__ModuleEntry *record) {
    record->halt_list = record->awaited_list = record->emitted_list = record->started_list = nullptr;
    record->killed_list = record->suspended_list = record->active_list = nullptr;
}

// Frees the strings held inside the tables before the tables themselves. A table that was not made
// may be null, but every entry up to its count must hold null or memory from malloc. The record
// itself must come from malloc too.
void MEDelete(__ModuleEntry *record) {
    if (!record) return;
    for (int i = 0; record->instance_table && i < record->number_of_instances; i++) {
        std::free(record->instance_table[i].module_name);
        std::free(record->instance_table[i].dir_name);
        std::free(record->instance_table[i].file_name);
    }
    for (int i = 0; record->signal_table && i < record->number_of_signals; i++) std::free(record->signal_table[i].name);
    for (int i = 0; record->input_table && i < record->number_of_inputs; i++) std::free(record->input_table[i].name);
    for (int i = 0; record->exclusion_table && i < record->number_of_exclusions; i++)
        std::free(record->exclusion_table[i].exclusion_list);
    for (int i = 0; record->net_table && i < record->number_of_nets; i++)
        std::free(record->net_table[i].source_point_array);
    std::free(record->instance_table);
    std::free(record->signal_table);
    std::free(record->input_table);
    std::free(record->implication_table);
    std::free(record->exclusion_table);
    std::free(record->halt_table);
    std::free(record->halt_list);
    std::free(record->net_table);
    std::free(record->name);
    std::free(record->version_id);
    std::free(record);
}

// Adds the characters as signed values, so a byte above 127 counts as negative and the result lies
// between -100 and 100. "ab" gives 97 + 98 = 195, and 195 % 101 = 94. Null and the empty text give
// 0.
int HashString(const char *text) {
    int sum = 0;
    for (const char *c = text; c && *c; c++) sum += static_cast<signed char>(*c);
    return sum % 101;
}

// "%lc: line column instance%" (or the "lc_end:" of an instance's end) as a source point.
bool ReadSourcePoint(const char *pragma, __SourcePoint *point) {
    // "lc_end:" does not contain "lc:", so both have to be looked for.
    if (!std::strstr(pragma, "lc:") && !std::strstr(pragma, "lc_end:")) return false;
    std::string copy(pragma);
    copy[0] = ' ';
    std::size_t percent = copy.find('%');
    if (percent != std::string::npos) copy[percent] = ' ';
    char keyword[64];
    int line = 0, column = 0, instance = 0;
    // The keyword alone is enough here; numbers that are absent stay 0.
    if (std::sscanf(copy.c_str(), "%63s%d%d%d", keyword, &line, &column, &instance) < 1) return false;
    *point = {1, line, column, instance};
    return true;
}

bool LastLocator(const WordList &pragmas, __SourcePoint *point) {
    bool found = false;
    for (const char *pragma : pragmas)
        if (std::strstr(pragma, "lc:") && ReadSourcePoint(pragma, point)) found = true;
    return found;
}

int GetLineColumnSignalInstanceFromPragma(const char *pragma, int *line, int *column, int *signal,
                                          int *instance) {
    std::string copy(pragma);
    if (!copy.empty()) copy[0] = ' ';
    std::size_t percent = copy.find('%');
    if (percent != std::string::npos) copy[percent] = ' ';
    char keyword[64];
    int skipped = 0;
    // The colon keeps the keywords apart: "sip:" does not occur inside "sips:", so the order of
    // the list does not matter.
    for (const char *usage : {"sips:", "sias:", "sies:", "sius:", "sip:", "siu:"}) {
        if (std::strstr(pragma, usage)) {
            return std::sscanf(copy.c_str(), "%63s%d%d%d%d%d", keyword, signal, &skipped, line, column,
                               instance) == 6;
        }
    }
    if (std::strstr(pragma, "lc:")) {
        *signal = -1;
        return std::sscanf(copy.c_str(), "%63s%d%d%d", keyword, line, column, instance) == 4;
    }
    return 0;
}

// --- The exclusion listing --------------------------------------------------------------------------------

// The register names a fan-in depends on, walking back through combinational vertices (an explicit
// stack, fan-ins in order, depth first); each latch counts once, and each combinational vertex is
// walked once: a vertex's first walk ends before anything older on the stack, so walking it again
// would find nothing new, and on shared fan-ins it would double at every level.
static void RegistersOf(Vzz_Vertex start, ScNetwork *scNetwork, std::vector<const char *> *names) {
    std::set<const char *> seen;
    std::set<Vzz_Vertex> walked;
    std::vector<Vzz_Vertex> stack{start};
    while (!stack.empty()) {
        Vzz_Vertex vertex = stack.back();
        stack.pop_back();
        if (!walked.insert(vertex).second) continue;
        // A latch ends its branch: its name is taken and its own fan-ins are not followed. A
        // vertex that is neither latch nor combinational adds nothing.
        if (Vzz_VertexTestIsLatch(vertex)) {
            ScInfo *info = ScNetworkGetScInfoOfVertex(vertex, scNetwork);
            const char *name = info ? info->name : Vzz_VertexGetName(vertex);
            if (seen.insert(name).second) names->push_back(name);
        } else if (Vzz_VertexTestIsCombinational(vertex)) {
            const auto &fanin = Vzz_VertexGetFanin(vertex);
            // Pushed in reverse so that the first fan-in is popped first.
            for (auto it = fanin.rbegin(); it != fanin.rend(); ++it) stack.push_back(*it);
        }
    }
}

// Each Selectinc vertex becomes one "excl:" block with a "list:" for each fan-in, naming the
// registers it depends on. The text is gathered whole and written to standard error in one go.
void ScNetworkSelPrint(ScNetwork *scNetwork) {
    std::string out = "begin\n";
    const Vzz_ListStruct *vertices = Vzz_NetworkGetConstVertexList(scNetwork->network);
    for (Vzz_Cell cell = Vzz_ListGetFirstCell(vertices); cell; cell = Vzz_CellGetNext(cell)) {
        auto vertex = static_cast<Vzz_Vertex>(Vzz_CellGetElt(cell));
        ScInfo *info = ScNetworkGetScInfoOfVertex(vertex, scNetwork);
        if (!info || info->kind != Selectinc) continue;
        out += "excl:\n";
        for (Vzz_Vertex fanin : Vzz_VertexGetFanin(vertex)) {
            std::vector<const char *> names;
            RegistersOf(fanin, scNetwork, &names);
            // A fan-in that reaches no register gets no list, rather than an empty one.
            if (names.empty()) continue;
            out += "list:\n";
            for (const char *name : names) out += std::string(name) + " ";
            out += ";\n";
        }
        out += "end_excl\n\n";
    }
    out += "\nend\n";
    std::cerr << out;
}

}  // namespace vetch
