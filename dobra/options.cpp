/*
 * Turns the command line into one Options value and answers what depends on its mode.
 * AnalyseDobraOptions starts from the mode that argv[0] implies, applies the words after it in
 * order, and settles what hangs on the final mode once the loop is over. ProcessorName,
 * ProcessorRow and Reading work from mode at each call and store nothing.
 */
#include "dobra/options.h"

#include <cstring>
#include <vector>

#include "common/action.h"
#include "common/frame.h"
#include "common/reader.h"
#include "dobra/messages.h"

namespace dobra {

const char *Options::ProcessorName() const {
    return mode == Mode::Oc ? "dobra" : mode == Mode::Ssc ? "sodra" : "lodra";
}

Processor Options::ProcessorRow() const { return mode == Mode::Oc ? DOBRA : mode == Mode::Ssc ? SODRA : LODRA; }

ReaderSettings Options::Reading() const {
    ReaderSettings settings;
    // The lambda takes a copy of the mode, not this, so the settings stay usable after the Options
    // object is gone.
    const Mode read = mode;
    settings.header = [read](const char *word) {
        using Header = ReaderSettings::Header;
        switch (read) {
        case Mode::Oc:
            if (!std::strcmp(word, "casc5:")) return Header::Cascade;
            return std::strcmp(word, "oc5:") ? Header::Refused : Header::Module;
        case Mode::Ssc: return std::strcmp(word, "ssc5:") ? Header::Refused : Header::Module;
        case Mode::Lc: return std::strcmp(word, "lc5:") ? Header::Refused : Header::Module;
        }
        return Header::Refused;
    };
    settings.acceptSubDags = mode == Mode::Oc;
    if (mode == Mode::Oc) settings.format = formatcheck::Format::Oc;
    if (mode == Mode::Ssc) settings.format = formatcheck::Format::Ssc;
    return settings;
}

// The match is exact on what follows the last slash: /x/bin/sscdebug is compared as sscdebug, a
// path without a slash as a whole.
Mode ModeOfProgramName(const char *path) {
    const char *base = std::strrchr(path, '/');
    base = base ? base + 1 : path;
    if (!std::strcmp(base, "sscdebug")) return Mode::Ssc;
    if (!std::strcmp(base, "lcdebug")) return Mode::Lc;
    return Mode::Oc;
}

Options AnalyseDobraOptions(int argc, char **argv) {
    Options o;
    o.mode = ModeOfProgramName(argv[0]);
    std::vector<const char *> unknown;
    for (int i = 1; i < argc; ++i) {
        const char *a = argv[i];
        // A length of 2, an option with its value, moves i on by 1 and the loop's ++i does the
        // rest; 0 sends the word down the chain.
        if (int length = CommonOptionLength(argc, argv, i)) i += length - 1;  // the value of -D or -B is no option
        else if (!std::strcmp(a, "-names")) o.names = true;
        else if (!std::strcmp(a, "-var_names")) o.variableNames = true;
        else if (!std::strcmp(a, "-halts")) o.halts = true;
        else if (!std::strcmp(a, "-emitted")) o.emitted = true;
        else if (!std::strcmp(a, "-tasks")) o.started = o.killed = o.suspended = o.activated = true;
        else if (!std::strcmp(a, "-tables")) o.onlyTables = true;
        else if (!std::strcmp(a, "-cascade")) o.cascade = true;
        else if (!std::strcmp(a, "-latex")) o.latex = true;
        else if (!std::strcmp(a, "-simul")) o.simul = true;
        else if (!std::strcmp(a, "-oc")) o.mode = Mode::Oc;
        else if (!std::strcmp(a, "-ssc")) o.mode = Mode::Ssc;
        else if (!std::strcmp(a, "-lc")) o.mode = Mode::Lc;
        else if (!std::strcmp(a, "-size")) continue;  // the driver passes it to every producer; no size to show here
        else if (a[0] == '-') unknown.push_back(a);    // ignored, with a warning; the other words are input files
    }
    // This waits for the end of the loop because a later word can still change the mode: -oc -lc
    // must leave both flags alone. They are set here and not cleared, so they outlast the call.
    if (o.mode == Mode::Oc) FalseActionFlag = ChangeDagActionFlag = 1;
    if (o.mode == Mode::Lc) o.onlyTables = true;
    // Every reset is listed, whatever its variable: the dump shows the table as read.
    IgnoreUninitializedResetFlag = 0;
    ChangeProcessorNameInErrorMessages(o);
    WarnUnknownOptions(argc, argv, unknown);
    return o;
}

}  // namespace dobra
