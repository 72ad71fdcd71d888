#include "quon/options.h"

#include <cstring>
#include <vector>

#include "common/action.h"
#include "common/frame.h"
#include "common/reader.h"
#include "quon/messages.h"
#include "tessil/message.h"

const char *ProcessorName(InputFormat format) {
    return format == InputFormat::Oc ? "quon" : format == InputFormat::Sc ? "sucto" : "sucra";
}

Processor ProcessorRow(InputFormat format) {
    return format == InputFormat::Oc ? QUON : format == InputFormat::Sc ? SUCTO : SUCRA;
}

InputFormat FormatOfProgramName(const char *path) {
    const char *base = path;
    for (const char *p = path; *p; ++p)
        if (*p == '/' || *p == '\\') base = p + 1;
    if (!std::strcmp(base, "sucto") || !std::strcmp(base, "scc")) return InputFormat::Sc;
    if (!std::strcmp(base, "sucra") || !std::strcmp(base, "sscc")) return InputFormat::Ssc;
    return InputFormat::Oc;
}

Settings AnalyseQuonOptions(int argc, char **argv) {
    Settings s;
    s.format = FormatOfProgramName(argv[0]);
    std::vector<const char *> unknown;
    for (int i = 1; i < argc; ++i) {
        const char *a = argv[i];
        if (int length = CommonOptionLength(argc, argv, i)) {
            i += length - 1;  // the value of -D or -B is no option
        } else if (!std::strcmp(a, "-simul")) {
            s.simul = true;
        } else if (!std::strcmp(a, "-multinclude")) {
            s.multInclude = true;
        } else if (!std::strcmp(a, "-oc") || !std::strcmp(a, "-quon")) {
            s.format = InputFormat::Oc;
            s.tablesOnly = false;
        } else if (!std::strcmp(a, "-sc") || !std::strcmp(a, "-sucto")) {
            s.format = InputFormat::Sc;
            s.tablesOnly = false;
        } else if (!std::strcmp(a, "-ssc") || !std::strcmp(a, "-sucra")) {
            s.format = InputFormat::Ssc;
            s.tablesOnly = false;
        } else if (!std::strcmp(a, "-tablesonly")) {
            s.format = InputFormat::Ssc;
            s.tablesOnly = s.originalActionNumbers = s.inlineCode = true;
        } else if (!std::strcmp(a, "-noansi")) {
            s.ansiC = false;
        } else if (!std::strcmp(a, "-ansi")) {
            s.ansiC = true;
        } else if (!std::strcmp(a, "-nopack")) {
            s.noPack = true;
        } else if (!std::strcmp(a, "-size")) {
            s.size = true;
        } else if (!std::strcmp(a, "-inline")) {
            s.inlineCode = true;
        } else if (!std::strcmp(a, "-array") || !std::strcmp(a, "-cascade")) {
            // Options of an array mode and a cascade mode this producer does not have: taken, and
            // of no effect.
        } else if (a[0] == '-') {
            unknown.push_back(a);  // ignored, with a warning; the other words are input files
        }
    }
    ChangeProcessorNameInErrorMessages(s.format);
    WarnUnknownOptions(argc, argv, unknown);
    return s;
}

void CheckIncompatibleOptions(const Settings &s) {
    if (s.inlineCode && s.Sc()) IncompatibleOption_Syst("-inline", "-sc");
    if (s.inlineCode && s.simul) IncompatibleOption_Syst("-inline", "-simul");
}

void ApplyOptions(Settings &s) {
    if (s.Oc()) FalseActionFlag = ChangeDagActionFlag = 1;
    // Resets of variables without initial value do nothing in automaton code outside simulation.
    IgnoreUninitializedResetFlag = s.Oc() && !s.simul;
    if (s.Ssc() && !s.simul) s.inlineCode = true;
}

ReaderSettings Reading(const Settings &s) {
    ReaderSettings settings;
    const InputFormat format = s.format;
    settings.header = [format](const char *word) {
        using Header = ReaderSettings::Header;
        switch (format) {
        case InputFormat::Oc:
            if (!std::strcmp(word, "oc5:")) return Header::Module;
            return std::strcmp(word, "casc5:") ? Header::Refused : Header::Cascade;
        case InputFormat::Sc:
            return !std::strcmp(word, "sc6:") || !std::strcmp(word, "scs6:") ? Header::Module : Header::Refused;
        case InputFormat::Ssc:
            break;
        }
        return std::strcmp(word, "ssc5:") ? Header::Refused : Header::Module;
    };
    settings.acceptSubDags = s.Oc();
    settings.format = format == InputFormat::Oc   ? formatcheck::Format::Oc
                      : format == InputFormat::Sc ? formatcheck::Format::Sc
                                                  : formatcheck::Format::Ssc;
    // The emitted signals of the simulation are all the producer reads of an equation's pragmas;
    // without simulation it reads none.
    settings.equationPragmaKinds = s.simul ? 1u << Pragma::EmittedPragmaKind : 0u;
    // Each state leaf of simulation code also carries a count and its locally emitted signals.
    settings.countLocalEmitted = s.simul;
    return settings;
}
