// blesk: the blif writer. Reads one ssc module and translates it into blif netlists.
//
//   blesk [-soft] [-hierarchy] [-makefile] [-area|-speed|-h_speed|-script file] [-K]
//         [-s] [-v] [-w|-W] [-stat] [-D dir] [-B base] file.ssc
//
// Also run as sscblif by the driver. Standard input is not read: with no file nothing is done.
// With -soft the declarations are echoed into dir/base.ctbl, which the trailer completes; with
// -makefile dir/base.make runs the outside optimiser. Only a complete run puts its files in place;
// a run that fails or is interrupted leaves the earlier files as they were.
#include <cstdio>
#include <new>
#include <optional>

#include "blesk/control_table.h"
#include "blesk/distribute.h"
#include "blesk/instance.h"
#include "blesk/makefile_writer.h"
#include "blesk/messages.h"
#include "blesk/names.h"
#include "blesk/netlist_writer.h"
#include "blesk/reader.h"
#include "blesk/settings.h"
#include "blesk/targets.h"
#include "support/errors.h"
#include "support/format_check.h"
#include "support/run_context.h"
#include "tessil/input_file.h"
#include "tessil/pragma.h"
#include "tessil/program.h"
#include "tessil/program_messages.h"

using namespace blesk;

namespace {

void OutOfMemory() {
    // Nothing may be allocated any more: report with what is there.
    std::set_new_handler(nullptr);
    systemError.Print(SystemErrorNo::OutOfMemory);
}

// The file, open and held to the ssc format whole before it is read: a refused file ends the run,
// which removes what it had made.
FILE *OpenChecked(const char *file) {
    CodeFileName = file;
    FILE *input = std::fopen(file, "r");
    if (!input || !ReadableInput(fileno(input))) CannotOpenInputFile_Syst(file);
    FILE *checked = input;
    if (auto fault = formatcheck::CheckInput(formatcheck::Format::Ssc, checked))
        SyntaxError_Syntax(file, fault->line, fault->token.c_str());
    // A file that could not be read twice was copied while it was checked: the copy is read.
    if (checked != input) std::fclose(input);
    return checked;
}

// Reads the module of the checked input, echoing its declarations into `echo` in soft mode; the
// run ends inside on any error.
blesk::Module *Read(FILE *input, const char *file, const Settings &settings, std::ostream *echo) {
    blesk::Module *module;
    {
        // Read once: the signature is the sum of the bytes the reader took and of what follows.
        SummedInput summed(input);
        module = ReadModule(summed.Stream(), file, settings, echo);
        module->signature = summed.Sum();
    }
    std::fclose(input);
    return module;
}

}  // namespace

int main(int argc, char **argv) {
    InstallSignalHandlers();
    std::set_new_handler(OutOfMemory);
    tessil::StartProgram({"blesk", "ssc4_2/ssc5 --> blif",
                          {&warning, &error, &syntaxError, &systemError, &trace, &verbose, &blifWarning, &blifError,
                           &blifSystemError, &blifTrace, &blifVerbose},
                          nullptr});
    CommonMessages common;
    common.syntaxError = &syntaxError;
    common.systemError = &systemError;
    common.finalMessage = &finalMessage;
    common.outOfMemory = int(SystemErrorNo::OutOfMemory);
    common.cannotOpenInputFile = int(SystemErrorNo::CannotOpenInputFile);
    common.cannotOpenOutputFile = int(SystemErrorNo::CannotOpenOutputFile);
    SetCommonMessages(common);
    tessil::SetFinalMessage(finalMessage);  // an error ends the run at once: no count

    Settings settings;
    OptionAnalysis(argc, argv, settings);
    InitializeLexicalAnalyzer();
    UnknownPragma::PrintPragma(1);

    for (int i = 1; i < argc; ++i) {
        if (!argv[i]) continue;
        if (argv[i][0] == '-') UnknownOption_Syst(argv[i]);
        CheckMakefileNames(settings, argv[i]);
        runcontext::KeepInput(argv[i]);
        // Soft mode's control table begins with the declarations as read. Its temporary is made
        // before the input is opened: a signal while the input is still coming removes it.
        std::optional<ControlTableWriter> table;
        if (settings.soft) table.emplace(settings);
        FILE *input = OpenChecked(argv[i]);
        blesk::Module *module = Read(input, argv[i], settings, table ? &table->Stream() : nullptr);
        // The instance tree, the distribution of the equations over it, then the netlists and, in
        // soft mode, the control table's trailer.
        LinkInstances(*module);
        DistributeCode(settings, *module);
        CheckEmptyness(*module);
        PrintTabulatedObjects(settings, *module);
        if (table) table->Close(*module);
        delete module;
        break;
    }
    CommitFiles();
    tessil::ExitProgram(0);
}
