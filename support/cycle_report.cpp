#include "support/cycle_report.h"

void DescribeCycle(MessagePackage &message, const std::vector<CycleSignal> &signals,
                   const std::vector<CyclePlace> &places) {
    for (const CycleSignal &s : signals) {
        std::string name = s.name.empty() ? "<signal " + std::to_string(s.number) + ">" : s.name;
        message.AddListArg((name + "<" + std::to_string(s.instance) + ">").c_str());
    }
    for (const CyclePlace &p : places) {
        std::string file = p.directory.empty() ? p.file : p.directory + "/" + p.file;
        message.FileLineColumnInstance2(file.c_str(), p.line, p.column, p.module.c_str(), p.instance);
    }
}
