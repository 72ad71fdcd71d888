// The static cycle report (mode -cycles): every strongly connected component of the combinational
// circuit, with the source places of its nets and of the signals on it.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "causality/vetch.h"

namespace vetch {

namespace {

void ReportComponent(ScNetwork *scNetwork, const std::vector<Vzz_Vertex> &members, int number) {
    std::string out = "Strongly Connected Component " + std::to_string(number) + " :\n";
    std::set<const char *> printed;
    std::vector<int> signals;
    char line[1024];
    for (Vzz_Vertex vertex : members) {
        if (scNetwork->settings.trace) out += std::string("\t-  net ") + Vzz_VertexGetName(vertex) + ":\n";
        ScInfo *info = ScNetworkGetScInfoOfVertex(vertex, scNetwork);
        if (!info) continue;
        for (const char *pragma : info->pragmas) {
            int lineNumber, column, signal, instance;
            if (printed.count(pragma) ||
                !GetLineColumnSignalInstanceFromPragma(pragma, &lineNumber, &column, &signal, &instance))
                continue;
            printed.insert(pragma);
            std::string file, module;
            InstanceNumberGetFileAndModuleNames(scNetwork, instance, &file, &module);
            std::snprintf(line, sizeof line, "\t- %s, line %d, col %d, %s#%d;\n", file.c_str(), lineNumber, column,
                          module.c_str(), instance);
            out += line;
            // A negative number stands for no signal; the others are kept once each, in the order
            // first met.
            if (signal >= 0 && std::find(signals.begin(), signals.end(), signal) == signals.end())
                signals.push_back(signal);
        }
    }
    out += "Signals on the cycle:\n";
    for (int signal : signals) {
        // The key is the name made from the decimal text, so signal 12 is looked up through "12".
        auto found = scNetwork->signalInfoTable.find(Vzz_StringGetName(std::to_string(signal).c_str()));
        if (found == scNetwork->signalInfoTable.end()) {
            // The report is otherwise written only at the end, so what has been gathered goes out
            // before the error.
            std::cerr << out;
            std::string text = "ERROR: There is no signalInfo for signal " + std::to_string(signal) + "\n";
            CInternalError("simul", __LINE__, text.c_str());
        }
        SignalInfo *info = found->second.get();
        if (info->direction == ExceptionSignal) continue;
        for (const char *pragma : info->pragmas) {
            int lineNumber, column, usage, instance;
            if (!GetLineColumnSignalInstanceFromPragma(pragma, &lineNumber, &column, &usage, &instance)) continue;
            std::string file, module;
            InstanceNumberGetFileAndModuleNames(scNetwork, instance, &file, &module);
            std::snprintf(line, sizeof line, " - %s, %s, line %d, col %d, %s#%d;\n", info->userName.c_str(),
                          file.c_str(), lineNumber, column, module.c_str(), instance);
            out += line;
        }
    }
    out += "\n";
    std::cerr << out;
}

// A copy of the record whose net table shows the component: its nets unknown, the others at 0.
__ModuleEntry *MarkedCopy(__ModuleEntry *record, const std::vector<Vzz_Vertex> &members) {
    // The structure copy is shallow: apart from the two tables allocated here, its pointers still
    // lead to the record's own data, which must outlive the copy.
    auto *copy = static_cast<__ModuleEntry *>(std::malloc(sizeof(__ModuleEntry)));
    *copy = *record;
    // A negative net count is taken as 0, and the extra entry below keeps the allocation from
    // having size zero.
    std::size_t count = std::size_t(std::max(record->number_of_nets, 0));
    copy->net_table = static_cast<__NetEntry *>(std::calloc(count + 1, sizeof(__NetEntry)));
    for (std::size_t i = 0; i < count; i++) {
        copy->net_table[i] = record->net_table[i];
        copy->net_table[i].known = 1;
        copy->net_table[i].value = 0;
    }
    for (Vzz_Vertex vertex : members) {
        const char *name = Vzz_VertexGetName(vertex);
        char *end = nullptr;
        long number = std::strtol(name, &end, 10);
        // Only a name that is wholly a number within the table marks a net: with 20 nets, "12"
        // marks entry 12, while "12a", "-1" and "20" are passed over.
        if (end == name || *end || number < 0 || std::size_t(number) >= count) continue;
        copy->net_table[number].known = 0;
        copy->net_table[number].value = 1;
    }
    copy->halt_list = static_cast<unsigned short *>(std::calloc(1, sizeof(unsigned short)));
    copy->run_time_error_code = ShownStaticCycle;
    copy->error_info = 1;
    return copy;
}

}  // namespace

// Fills both strings from the instance's record; the assignments need that record, so they rely on
// CInternalError not returning.
void InstanceNumberGetFileAndModuleNames(ScNetwork *scNetwork, int instance, std::string *file,
                                         std::string *module) {
    InstanceInfo *info = ScNetworkGetInstanceInfoOfInstance(instance, scNetwork);
    if (!info) {
        std::string text = "ERROR: The is no instanceInfo for instance " + std::to_string(instance) + "\n";
        CInternalError("simul", __LINE__, text.c_str());
    }
    *file = info->file;
    *module = info->moduleName;
}

void PrintStaticCycles(ScNetwork *scNetwork) {
    std::vector<std::vector<Vzz_Vertex>> cycles;
    for (const std::vector<Vzz_Vertex> &vertices : scNetwork->sccComponents)
        if (IsCycle(vertices)) cycles.push_back(vertices);
    if (cycles.empty()) {
        std::cerr << "The program is acyclic.\n";
        RemoveHeaderFile();
        std::cout.flush();
        std::exit(0);
    }
    std::vector<__ModuleEntry *> shown;
    // Numbers count down while copies go in at the front: three cycles are reported as 3, 2, 1 and
    // displayed as 1, 2, 3.
    int number = int(cycles.size());
    for (auto &members : cycles) {
        ReportComponent(scNetwork, members, number--);
        if (scNetwork->settings.display && scNetwork->moduleEntry) shown.insert(shown.begin(), MarkedCopy(scNetwork->moduleEntry, members));
    }
    RemoveHeaderFile();
    StaticCyclesError(scNetwork->settings.exitOnError);
    if (!shown.empty()) ShowCausalityDisplay(scNetwork, shown.data(), int(shown.size()));
    // The copies must last until the display call returns. Only what MarkedCopy allocated is
    // freed, as the other pointers are shared with the network's record.
    for (__ModuleEntry *copy : shown) {
        std::free(copy->net_table);
        std::free(copy->halt_list);
        std::free(copy);
    }
}

}  // namespace vetch
