// dobra: the debug printer. Dumps compiled modules as readable text or LaTeX: the memory
// allocation, the actions, and the automaton (oc) or the sorted equations (ssc).
//
//   dobra [-oc|-ssc|-lc] [-latex] [-names] [-var_names] [-halts] [-emitted] [-tasks] [-tables]
//         [-simul] [-cascade] [-D dir] [-B base] [-s] [-v] [-w] [file ...]
//
// Any other word beginning with '-' is named in a warning and ignored (-size, which the driver
// passes to every producer, silently).
// The mode options choose the input format (oc by default; the last one given wins). Run as the
// driver's debug producers sscdebug or lcdebug it starts in ssc or lc mode; lc mode reads the
// binder's lc as well as lc5. The dump goes to dir/base.debug (.tex with -latex), by default
// ./dobra_out.debug (sodra_out, lodra_out in the other modes); every file named is dumped into it
// in turn, standard input when none is. The file appears only when the run succeeded.
#include <cstring>
#include <string>

#include "common/frame.h"
#include "common/reader.h"
#include "dobra/dump.h"
#include "dobra/lc_input.h"
#include "dobra/messages.h"
#include "dobra/options.h"
#include "tessil/information.h"
#include "tessil/program_messages.h"

namespace {

// Dumps each module of the input as the reader comes to its parts. The modules of a cascade have
// no title, tables nor footer of their own.
void DumpModules(ObjectCodeReader &reader, dobra::Dump &dump) {
    while (Module *module = reader.NextModule()) {
        if (!module->cascade) dump.PrintHeader();
        if (!reader.ReadDeclarations()) break;
        if (!module->cascade) dump.PrintTables();
        switch (reader.ReadBody(dump)) {
        case ObjectCodeReader::Body::Engine:
            dump.PrintEngine();
            break;
        case ObjectCodeReader::Body::Statements:
            dump.PrintEngine();
            dump.PrintFooter();
            break;
        case ObjectCodeReader::Body::Cascade:
        case ObjectCodeReader::Body::None:
            break;
        }
        if (reader.EndModule()) dump.PrintFooter();
    }
}

// The file (standard input when null) dumped, in lc mode as the binder's lc or lc5.
void DumpInput(const char *fileName, bool lc, const ReaderSettings &settings, dobra::Dump &dump) {
    std::string text;  // lc mode: the text read
    FILE *input = lc ? dobra::OpenLcInput(fileName, text) : OpenInputChannel(fileName);
    if (!input) return;
    {
        ObjectCodeReader reader(settings, input, fileName ? fileName : "stdin");
        DumpModules(reader, dump);
    }
    CloseInputChannel(input);
}

}  // namespace

int main(int argc, char **argv) {
    tessil::SetFinalMessage(finalMessage);  // an error ends the run at once
    Information::UseLibrary(CommonLibInfo());
    const dobra::Options options = dobra::AnalyseDobraOptions(argc, argv);
    FrameSettings frame;
    frame.suffix = options.latex ? "tex" : "debug";
    CommonMain(argc, argv, options.ProcessorName(), "lc5/ssc5/oc5 --> text/LaTeX", frame);
    std::ostream &out = OpenMainOutputFile(frame);
    ReaderSettings settings = options.Reading();
    settings.verbose = frame.verbose;
    const bool lc = options.mode == dobra::Mode::Lc;
    dobra::Dump dump(options, out);
    int files = 0;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "-D") || !std::strcmp(argv[i], "-B")) {
            ++i;
        } else if (argv[i][0] != '-') {
            ++files;
            DumpInput(argv[i], lc, settings, dump);
        }
    }
    if (files == 0) DumpInput(nullptr, lc, settings, dump);
    if (!CloseMainOutputFile()) CannotWriteOutputFile_Syst();
    return 0;
}
