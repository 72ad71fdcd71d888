#include "quon/options.h"

#include <cstring>

#include "common/action.h"
#include "common/frame.h"
#include "common/reader.h"
#include "quon/messages.h"
#include "tessil/message.h"

int QuonFlag = 1;
int SuctoFlag = 0;
int SucraFlag = 0;
int SimulFlag = 0;
int InlineFlag = 0;
int MultIncludeFlag = 0;
int NoPackFlag = 0;
int SizeFlag = 0;
int AnsiCFlag = 1;
int TablesOnlyFlag = 0;
int OrgActionNumFlag = 0;
const char *ProcessorName = "quon";

namespace {

void SetFormat(int oc, int sc, int ssc) {
    QuonFlag = oc;
    SuctoFlag = sc;
    SucraFlag = ssc;
}

}  // namespace

void AnalyseProcessorName(const char *path) {
    const char *base = path;
    for (const char *p = path; *p; ++p)
        if (*p == '/' || *p == '\\') base = p + 1;
    if (!std::strcmp(base, "sucto") || !std::strcmp(base, "scc")) SetFormat(0, 1, 0);
    else if (!std::strcmp(base, "sucra") || !std::strcmp(base, "sscc")) SetFormat(0, 0, 1);
    else SetFormat(1, 0, 0);
}

int AnalyseQuonOptions(int argc, char **argv) {
    for (int i = 1; i < argc; ++i) {
        const char *a = argv[i];
        if (int length = CommonOptionLength(argc, argv, i)) {
            i += length - 1;  // the value of -D or -B is no option
        } else if (!std::strcmp(a, "-simul")) {
            SimulFlag = 1;
            CountLocalEmittedLengthFlag = 1;
        } else if (!std::strcmp(a, "-multinclude")) {
            MultIncludeFlag = 1;
        } else if (!std::strcmp(a, "-oc") || !std::strcmp(a, "-quon")) {
            SetFormat(1, 0, 0);
            TablesOnlyFlag = 0;
        } else if (!std::strcmp(a, "-sc") || !std::strcmp(a, "-sucto")) {
            SetFormat(0, 1, 0);
            TablesOnlyFlag = 0;
        } else if (!std::strcmp(a, "-ssc") || !std::strcmp(a, "-sucra")) {
            SetFormat(0, 0, 1);
            TablesOnlyFlag = 0;
        } else if (!std::strcmp(a, "-tablesonly")) {
            SetFormat(0, 0, 1);
            TablesOnlyFlag = OrgActionNumFlag = InlineFlag = 1;
        } else if (!std::strcmp(a, "-noansi")) {
            AnsiCFlag = 0;
        } else if (!std::strcmp(a, "-ansi")) {
            AnsiCFlag = 1;
        } else if (!std::strcmp(a, "-nopack")) {
            NoPackFlag = 1;
        } else if (!std::strcmp(a, "-size")) {
            SizeFlag = 1;
        } else if (!std::strcmp(a, "-inline")) {
            InlineFlag = 1;
        }
        // Any other argument beginning with '-' is ignored; the others are input files.
    }
    ProcessorName = QuonFlag ? "quon" : SuctoFlag ? "sucto" : "sucra";
    ChangeProcessorNameInErrorMessages(QuonFlag ? QUON : SuctoFlag ? SUCTO : SUCRA);
    return argc;
}

void CheckIncompatibleOptions() {
    if (InlineFlag && SuctoFlag) IncompatibleOption_Syst("-inline", "-sc");
    if (InlineFlag && SimulFlag) IncompatibleOption_Syst("-inline", "-simul");
}

void ApplyOptions() {
    if (QuonFlag) FalseActionFlag = ChangeDagActionFlag = 1;
    // Resets of variables without initial value do nothing in automaton code outside simulation.
    IgnoreUninitializedResetFlag = QuonFlag && !SimulFlag;
    if (SucraFlag && !SimulFlag) InlineFlag = 1;
}

ReaderSettings Reading() {
    ReaderSettings settings;
    settings.header = [](const char *word) {
        using Header = ReaderSettings::Header;
        if (QuonFlag) {
            if (!std::strcmp(word, "oc5:")) return Header::Module;
            return std::strcmp(word, "casc5:") ? Header::Refused : Header::Cascade;
        }
        if (SuctoFlag) return !std::strcmp(word, "sc6:") || !std::strcmp(word, "scs6:") ? Header::Module : Header::Refused;
        return std::strcmp(word, "ssc5:") ? Header::Refused : Header::Module;
    };
    settings.acceptSubDags = QuonFlag;
    // The emitted signals of the simulation are all the producer reads of an equation's pragmas;
    // without simulation it reads none.
    settings.equationPragmaKinds = SimulFlag ? 1u << Pragma::EmittedPragmaKind : 0u;
    return settings;
}
