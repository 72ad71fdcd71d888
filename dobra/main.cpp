// dobra: the debug printer. Dumps compiled modules as readable text or LaTeX: the memory
// allocation, the actions, and the automaton (oc) or the sorted equations (ssc).
//
//   dobra [-oc|-ssc|-lc] [-latex] [-names] [-var_names] [-halts] [-emitted] [-tasks] [-tables]
//         [-simul] [-cascade] [-D dir] [-B base] [-s] [-v] [file ...]
//
// The mode options choose the input format (oc by default; the last one given wins). Run as the
// driver's debug producers sscdebug or lcdebug it starts in ssc or lc mode; lc mode reads the
// binder's lc as well as lc5. The dump goes to dir/base.debug (.tex with -latex), by default
// ./dobra_out.debug (sodra_out, lodra_out in the other modes); every file named is dumped into it
// in turn, standard input when none is. The file appears only when the run succeeded.
#include <cstring>

#include "common/frame.h"
#include "common/hooks.h"
#include "dobra/back_end.h"
#include "dobra/lc_input.h"
#include "dobra/messages.h"
#include "dobra/options.h"
#include "tessil/information.h"
#include "tessil/program_messages.h"

int main(int argc, char **argv) {
    tessil::SetFinalMessage(finalMessage);  // an error ends the run at once
    Information::UseLibrary(CommonLibInfo());
    dobra::AnalyseDobraOptions(argc, argv);
    CommonMain(argc, argv, dobra::TheOptions.ProcessorName(), "lc5/ssc5/oc5 --> text/LaTeX");
    dobra::Dump dump;
    int files = 0;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "-D") || !std::strcmp(argv[i], "-B")) {
            ++i;
        } else if (argv[i][0] != '-') {
            ++files;
            if (dobra::TheOptions.mode == dobra::Mode::Lc) dobra::ProcessLcInput(argv[i], dump);
            else ProcessInputChannel(argv[i], dump);
        }
    }
    if (files == 0) {
        if (dobra::TheOptions.mode == dobra::Mode::Lc) dobra::ProcessLcInput(nullptr, dump);
        else ProcessStdIn(dump);
    }
    if (!CloseMainOutputFile()) CannotWriteOutputFile_Syst();
    return 0;
}
