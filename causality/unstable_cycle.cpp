// Where a program that is not constructive fails, in text: the nets of the circuit's cycles that
// the erroneous state leaves undetermined, with the signals on them and their source places, named
// as the equation sorter names a static cycle. A user without a display (a terminal, CI) reads
// there what the causality display would show.
#include <algorithm>
#include <set>
#include <cstdlib>
#include <string>
#include <tuple>
#include <unordered_set>
#include <vector>

#include "causality/vetch.h"

namespace vetch {

namespace {

// The net a vertex stands for in the module record's net table, or -1 for a vertex that is no net
// (a cut the analysis added).
int NetNumber(Vzz_Vertex vertex, int nets) {
    const char *name = Vzz_VertexGetName(vertex);
    char *end = nullptr;
    long number = std::strtol(name, &end, 10);
    return end != name && !*end && number >= 0 && number < nets ? int(number) : -1;
}

CycleSignal SignalOf(ScNetwork *scNetwork, int number, int instance) {
    CycleSignal signal{"", number, instance};
    auto found = scNetwork->signalInfoTable.find(Vzz_StringGetName(std::to_string(number).c_str()));
    if (found != scNetwork->signalInfoTable.end() && found->second->hasUserName) signal.name = found->second->userName;
    return signal;
}

}  // namespace

bool IsCycle(const std::vector<Vzz_Vertex> &members) {
    if (members.size() > 1) return true;
    if (members.empty()) return false;
    for (Vzz_Vertex fanin : Vzz_VertexGetFanin(members[0]))
        if (fanin == members[0]) return true;
    return false;
}

UnstableCycle FindUnstableCycle(ScNetwork *scNetwork) {
    UnstableCycle cycle;
    const __ModuleEntry *record = scNetwork->moduleEntry;
    if (!record || !record->net_table) return cycle;
    // The components were found before the analysis; a vertex it has removed since is passed over.
    std::unordered_set<Vzz_Vertex> live;
    for (Vzz_Vertex vertex : VertexVector(Vzz_NetworkGetConstVertexList(scNetwork->network))) live.insert(vertex);
    std::vector<std::pair<int, Vzz_Vertex>> nets;
    for (const std::vector<Vzz_Vertex> &members : scNetwork->sccComponents) {
        if (!IsCycle(members)) continue;
        for (Vzz_Vertex vertex : members) {
            if (!live.count(vertex)) continue;
            int net = NetNumber(vertex, record->number_of_nets);
            if (net >= 0 && !record->net_table[net].known) nets.push_back({net, vertex});
        }
    }
    std::sort(nets.begin(), nets.end());

    std::set<std::tuple<std::string, int, int, int>> placesSeen;
    for (const auto &net : nets) {
        ScInfo *info = ScNetworkGetScInfoOfVertex(net.second, scNetwork);
        if (!info) continue;
        for (const char *pragma : info->pragmas) {
            int line, column, signal, instance;
            if (!GetLineColumnSignalInstanceFromPragma(pragma, &line, &column, &signal, &instance)) continue;
            InstanceInfo *where = ScNetworkGetInstanceInfoOfInstance(instance, scNetwork);
            if (!where) continue;
            if (placesSeen.insert({where->directory + "/" + where->file, line, column, instance}).second)
                cycle.places.push_back({where->directory, where->file, line, column, where->moduleName, instance});
            if (signal >= 0) cycle.signals.push_back(SignalOf(scNetwork, signal, instance));
        }
    }
    // The places in the order of the source, as a user walks it.
    std::stable_sort(cycle.places.begin(), cycle.places.end(), [](const CyclePlace &a, const CyclePlace &b) {
        return std::tie(a.directory, a.file, a.line, a.column, a.instance) <
               std::tie(b.directory, b.file, b.line, b.column, b.instance);
    });
    return cycle;
}

}  // namespace vetch
