/*
 * Turns the signals and places of a cycle into the list argument and locator lines of one message,
 * which it fills but does not print.
 */
#include "support/cycle_report.h"

#include <set>
#include <utility>

#include "support/source_path.h"

void DescribeCycle(MessagePackage &message, const std::vector<CycleSignal> &signals,
                   const std::vector<CyclePlace> &places) {
    // A signal on several nets of the cycle is one signal to the user.
    std::set<std::pair<int, int>> named;
    // Number and instance make the key, not the name: signal 12 in instances 0 and 1 is listed
    // twice, as "<signal 12><0>" and "<signal 12><1>" when unnamed.
    for (const CycleSignal &s : signals) {
        if (!named.insert({s.number, s.instance}).second) continue;
        std::string name = s.name.empty() ? "<signal " + std::to_string(s.number) + ">" : s.name;
        message.AddListArg((name + "<" + std::to_string(s.instance) + ">").c_str());
    }
    for (const CyclePlace &p : places) {
        message.FileLineColumnInstance2(SourcePath(p.directory.c_str(), p.file.c_str()).c_str(), p.line, p.column,
                                        p.module.c_str(), p.instance);
    }
}
