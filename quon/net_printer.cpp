#include "quon/net_printer.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "common/action.h"
#include "common/frame.h"
#include "common/hooks.h"
#include "common/net.h"
#include "common/module.h"
#include "common/reader.h"
#include "quon/actions_printer.h"
#include "quon/messages.h"
#include "quon/names.h"
#include "quon/options.h"
#include "tessil/chain_folder.h"
#include "tessil/hooks.h"

namespace {

// Modules whose nets were printed in this run.
int NetModules = 0;

NetTable &Nets() { return *TheModulePointer->nets; }

const char *const FieldDefinitions[] = {
    "#define __KIND 0",          "#define __AUX 1",           "#define __KNOWN 2",
    "#define __DEFAULT_VALUE 3", "#define __VALUE 4",         "#define __ARITY 5",
    "#define __PREDECESSOR_COUNT 6", "#define __ACCESS_ARITY  7", "#define __ACCESS_COUNT 8",
    "#define __LISTS 9",         nullptr,
};

// A wake list: its length, then its elements, each after a comma.
void PrintList(std::ostream &out, const IndexList &list) {
    out << list.Length();
    IndexListIterator next(list);
    while (Index *i = next()) out << "," << i->Value();
}

// An action that copies a signal's value into the variable its pre reads. The interpreter runs it
// once the whole instant is computed: the instant's own readers of pre must see the value of before.
// Its record keeps the action kind; the list after the table names it to the interpreter.
bool IsPreCopy(const Net &net) {
    // A test net is an action net of its own kind: only the action kind runs a copy.
    if (std::strcmp(net.KindName(), "__ACTION") != 0 || net.Aux() == 0) return false;
    const Action &action = *ActionOfNum(static_cast<const ActionNet &>(net).ActionNumber());
    const ActionBody *body = action.First();
    if (action.NumberOfBodies() != 1 || !body->IsCall() || !static_cast<const Call *>(body)->IsAssignment())
        return false;
    std::unique_ptr<IndexList> written(body->WrittenVariables()), read(body->ReadVariables());
    if (written->Length() != 1 || read->Length() != 1) return false;
    const Variable &target = *VariableOfIndex(written->First().Value());
    const Variable &source = *VariableOfIndex(read->First().Value());
    return target.preVal.IsDefined() && source.sigVal.IsDefined() &&
           target.preVal.Value() == source.sigVal.Value();
}

// One record: the name as a comment, then the integers of the net, comma-separated.
void PrintRecord(std::ostream &out, const Net &net) {
    out << "/* " << net.Name() << "*/\n";
    out << net.KindName() << "," << net.Aux() << ",0," << net.DefaultValue() << "," << net.InitialValue() << ","
        << net.Arity() << "," << net.Arity() << "," << net.AccessArity() << "," << net.AccessArity() << ",";
    PrintList(out, net.ZeroList());
    out << ",";
    PrintList(out, net.OneList());
    out << ",";
    PrintList(out, net.DefinedList());
}

int RecordSize(const Net &net) {
    return 12 + net.ZeroList().Length() + net.OneList().Length() + net.DefinedList().Length();
}

void PrintTable(std::ostream &out, const Settings &settings) {
    NetTable &table = Nets();
    const int count = table.NumberOfNets() + 2;
    if (settings.simul) out << "\n#define __SIMUL_NET_TABLE__ " << P("NetTable") << "\n";
    out << "\n#define __NET_TYPE__ int\n";
    out << "enum {__STANDARD, __SELECTINC, __RETURN, __SINGLE, __SIGTRACE, __ACTION, __TEST, __REG, __HALT}"
        << " __NET_KIND__;\n\n";
    if (settings.simul)
        out << "#define __SINGLE_SIGNAL_EMITTED_TWICE_ERROR_CODE 2\n#define __CAUSALITY_ERROR_CODE 3\n";
    out << "#define  __MODULE_NAME__ " << CString(TheModulePointer->name) << "\n\n";

    out << "/* THE TABLE OF NETS */\n\n";
    out << "static __NET_TYPE__ " << P("nets") << " [] = {\n";
    std::vector<long> offsets(size_t(count), 0);
    long offset = 0;
    for (int i = 0; i < count; ++i) {
        const Net &net = *table.Get(i);
        if (i > 0) out << ",\n";
        offsets[size_t(i)] = offset;
        PrintRecord(out, net);
        offset += RecordSize(net);
    }
    out << "};\n";

    out << "\n/* THE NET ARRAY */\n\n";
    out << "static __NET_TYPE__* " << P("net_array") << "[] = {\n";
    for (long o : offsets) out << P("nets") << "+" << o << ",\n";
    out << "\n};\n";
    out << "#define __NET_ARRAY__ " << P("net_array") << "\n";

    out << "\n /* THE QUEUE */\n\n";
    out << "static __NET_TYPE__ " << P("queue") << "[" << count << "] = {\n";
    int initial = 0;
    for (int i = 0; i < count; ++i) {
        if (!table.Get(i)->Initial()) continue;
        out << (initial++ ? ",\n " : "") << i;
    }
    out << "\n};\n";
    out << "#define __QUEUE__ " << P("queue") << "\n";
    out << "#define __NUMBER_OF_NETS__ " << count << "\n";
    out << "#define __NUMBER_OF_INITIAL_NETS__ " << initial << "\n";
    out << "#define __NUMBER_OF_REGISTERS__ " << table.NumberOfRegisters() << "\n";
    out << "#define __NUMBER_OF_HALTS__ " << TableCount(TheModulePointer->halts) << "\n";
    // The pre copies by net number, only when there are some: a table without keeps its text.
    std::vector<int> copies;
    for (int i = 0; i < count; ++i)
        if (IsPreCopy(*table.Get(i))) copies.push_back(i);
    if (!copies.empty()) {
        out << "static __NET_TYPE__ " << P("pre_copies") << "[" << copies.size() << "] = {";
        for (size_t i = 0; i < copies.size(); ++i) out << (i ? ", " : "") << copies[i];
        out << "};\n";
        out << "#define __PRE_COPIES__ " << P("pre_copies") << "\n";
        out << "#define __NUMBER_OF_PRE_COPIES__ " << copies.size() << "\n";
    }
    if (settings.simul) {
        const std::string data = P("ModuleData");
        out << "\n";
        out << "#define __HALT_LIST__ " << P("HaltList") << "\n";
        out << "#define __EMITTED_LIST__ " << P("EmittedList") << "\n";
        out << "#define __SINGLE_SIGNAL_EMITTED_TWICE_ERROR__(i) " << data
            << ".run_time_error_code = __SINGLE_SIGNAL_EMITTED_TWICE_ERROR_CODE; " << data << ".error_info = i;\n";
        out << "#define __CAUSALITY_ERROR__ " << data << ".run_time_error_code = __CAUSALITY_ERROR_CODE;\n";
    }
}

}  // namespace

void PrintNetActionMacros(std::ostream &out, const Settings &settings, bool firstModule) {
    const std::string array = P("PActionArray");
    std::string call = "(*" + array + "[i])()";
    if (settings.simul) call = "__CheckVariables(" + P("PCheckArray") + "[i])," + call;
    if (!firstModule) {
        out << "#undef __BASIC_ACT";
        newline(out);
    }
    out << "#define __BASIC_ACT(i) (" << call << ")";
    newline(out);
    // A test is checked as an action is: one that reads a variable never written is false.
    const std::string test = "(*((" + P("TAPF") + ")(void (*)(void))(" + array + "[i])))()";
    out << "#define __BASIC_TEST_ACT(i)"
        << (settings.simul ? "(__CheckVariables(" + P("PCheckArray") + "[i])," + test + ")" : test);
    newline(out);
    PrintTraceAction(out, firstModule, {"__ACT", "__TEST_ACT"}, true);
}

void CountNetModule() {
    if (NetModules > 0) MoreThanOneScModule_Fatal();
    ++NetModules;
}

void PrintNetReactionFunction(std::ostream &out, const Settings &settings, bool firstModule) {
    if (firstModule) out << "static int  __HOBLIN__();\nstatic void __SCRESET__();\n\n";
    PrintText(out, FieldDefinitions);
    if (settings.simul) out << "#define __SIMUL_HOBLIN\n";
    Nets().ScAsk();
    PrintTable(out, settings);
    newline(out);
    out << "int " << TheModulePointer->name << " () {";
    newline(out);
    out << "int __undecided;";
    newline(out);
    if (TableCount(TheModulePointer->execs)) out << P("_reset_exec") << "();\n";
    // The simulator sees the signals awaited in this reaction, and all of them between reactions.
    if (settings.simul) {
        out << P("ModuleData") << ".awaited_list = " << P("AwaitedList") << ";\n";
        out << "__ResetModuleEntryBeforeReaction();\n";
    }
    out << "__undecided = __HOBLIN__();\n";
    if (settings.simul) {
        out << "__ResetModuleEntryAfterReaction();\n";
        out << P("ModuleData") << ".awaited_list = " << P("AllAwaitedList") << ";\n";
    }
    out << P("_reset_input") << "();\n";
    // An instant whose nets are not all computed is refused: -1 in place of the halting value.
    out << "return __undecided ? -1 : " << P("net_array") << "[" << Nets().HaltingIndex().Value()
        << "][__VALUE];\n}\n";
}

void PrintNetRegisterInitialization(std::ostream &out) {
    NetTable &table = Nets();
    for (int i = 0; i < table.NumberOfNets(); ++i) {
        const Net &net = *table.Get(i);
        if (net.IsRegNet())
            out << P("net_array") << "[" << i << "][__VALUE] = " << net.InitialValue() << ";\n";
    }
}

void AppendNetInterpreter(std::ostream &out) {
    // Beside the programs of the chain: ZEMBRIL's, or the one this program was run from.
    const std::string chain = tessil::ChainFolder();
    const std::string bin = chain.empty() ? tessil::ExecutableFolder() : chain + "/bin";
    const std::string path = bin + "/hoblin.c";
    FILE *source = std::fopen(path.c_str(), "r");
    if (!source) UnableToFindHoblinError_Fatal();
    char *line = nullptr;
    size_t capacity = 0;
    ssize_t length = getline(&line, &capacity, source);
    if (length < 0 && std::ferror(source)) {
        std::fclose(source);
        UnableToFindHoblinError_Fatal();
    }
    std::string first = length > 0 ? std::string(line, size_t(length)) : std::string();
    if (!first.empty() && first.back() == '\n') first.pop_back();
    if (first != "/* hoblin.c v3 */") {
        std::free(line);
        std::fclose(source);
        BadHoblinVersionError_Fatal();
    }
    // Each line is copied with a line end; a final line end brings one more empty line.
    bool endsWithLineEnd = length > 0 && line[length - 1] == '\n';
    while ((length = getline(&line, &capacity, source)) >= 0) {
        endsWithLineEnd = length > 0 && line[length - 1] == '\n';
        out.write(line, endsWithLineEnd ? length - 1 : length);
        out << "\n";
    }
    bool failed = std::ferror(source);
    std::free(line);
    std::fclose(source);
    if (failed) UnableToFindHoblinError_Fatal();
    if (endsWithLineEnd) out << "\n";
}
