// quon: the C code producer. Writes one C file from the modules of oc, sc or ssc input.
//
//   quon  [options] [file.oc ...]     (also run as sucto / scc for sc, sucra / sscc for ssc)
//
// Options: -simul -inline -ansi -noansi -nopack -multinclude -size -tablesonly, the format options
// -oc -sc -ssc, and the common ones -D dir -B base -s -v -w -W -stat -version -info -messages; any
// other word beginning with '-' is named in a warning and ignored. The output is dir/base.c
// (default ./<processor>_out.c); it exists only when the run succeeded.
#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <sys/stat.h>

#include "common/frame.h"
#include "common/hooks.h"
#include "common/reader.h"
#include "quon/code_producer.h"
#include "quon/messages.h"
#include "quon/names.h"
#include "quon/options.h"
#include "support/format_scanner.h"
#include "tessil/information.h"
#include "tessil/input_file.h"

namespace {

// Writes the C of each module of the input as the reader comes to its parts. The modules of a
// cascade have a title of their own and nothing else.
void ProduceModules(ObjectCodeReader &reader, CodeProducer &producer) {
    while (Module *module = reader.NextModule()) {
        if (module->cascade) producer.PrintCascadeHeader();
        else producer.PrintHeader();
        if (!reader.ReadDeclarations()) break;
        if (!module->cascade) producer.PrintTabulatedObjects();
        switch (reader.ReadBody(producer)) {
        case ObjectCodeReader::Body::Engine:
            producer.PrintEngine();
            break;
        case ObjectCodeReader::Body::Statements:
            producer.PrintEngine();
            producer.PrintFooter();
            break;
        case ObjectCodeReader::Body::Cascade:
            producer.PrintCascCode();
            break;
        case ObjectCodeReader::Body::None:
            break;
        }
        if (reader.EndModule()) producer.PrintFooter();
    }
}

// The file (standard input when null) read whole.
void ProduceInput(const char *fileName, const ReaderSettings &settings, CodeProducer &producer) {
    FILE *input = OpenInputChannel(fileName);
    if (!input) return;
    {
        ObjectCodeReader reader(settings, input, fileName ? fileName : "stdin");
        ProduceModules(reader, producer);
    }
    CloseInputChannel(input);
}

// A module that two input files hold, or one file named twice, would be written twice into the one C
// file. The names are read ahead, so that such a run is refused before the output is made. Only
// regular files are read ahead: a pipe read here would be read empty afterwards; its modules, and
// those of a file the scan cannot read to the end, are checked as they are read (CheckModuleName).
// A module under a header the run refuses ends the scan: the reader refuses it first.
void RefuseModulesTwice(int argc, char **argv, const ReaderSettings &reading) {
    std::map<std::string, int> inputOf;  // the argument that holds the module first
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "-D") || !std::strcmp(argv[i], "-B")) {
            ++i;
            continue;
        }
        if (argv[i][0] == '-') continue;
        struct stat st;
        if (stat(argv[i], &st) != 0 || !S_ISREG(st.st_mode)) continue;
        FILE *input = std::fopen(argv[i], "r");
        if (!input) continue;  // refused when the reader comes to it
        formatcheck::Scanner scanner(input);
        using formatcheck::Token;
        // The label before a module's name: its header word, "sequential:" after it, or the end
        // of the module before when a module takes the header of the one before.
        std::string label, header;
        for (Token token = scanner.Next(); token != Token::End; token = scanner.Next()) {
            if (token != Token::Label) continue;
            if (scanner.Text() != "module:") {
                if (scanner.Text() != "sequential:") label = scanner.Text();
                continue;
            }
            if (label != "endmodule:") header = label;
            if (reading.header(header.c_str()) == ReaderSettings::Header::Refused) {
                std::fclose(input);
                return;
            }
            if (scanner.Next() != Token::Word) continue;
            auto [entry, first] = inputOf.emplace(scanner.Text(), i);
            // Twice in one input is a fault of that file, which the format check names at its line.
            if (!first && entry->second != i) {
                std::fclose(input);
                ModuleTwice_Fatal(entry->first.c_str(), UserNameOf(argv[entry->second]).c_str(),
                                  UserNameOf(argv[i]).c_str());
            }
        }
        std::fclose(input);
    }
}

}  // namespace

int main(int argc, char **argv) {
    tessil::SetFinalMessage(finalMessage);  // an error ends the run at once
    Settings settings = AnalyseQuonOptions(argc, argv);
    Information::UseLibrary(CommonLibInfo());
    FrameSettings frame;
    frame.suffix = "c";
    CommonMain(argc, argv, ProcessorName(settings.format), "sc6/ssc5/oc5 --> C/C+simul", frame);
    // The option checks come first, so a refused command line creates no file.
    CheckIncompatibleOptions(settings);
    ApplyOptions(settings);
    ReaderSettings reading = Reading(settings);
    reading.verbose = frame.verbose;
    int files = 0;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "-D") || !std::strcmp(argv[i], "-B")) ++i;
        else if (argv[i][0] != '-') ++files;
    }
    // Standard input is asked before the output file is made: closed, it would be given the output
    // file's descriptor and read as empty.
    if (files == 0 && !ReadableInput(0)) CannotOpenInputFile_Syst("stdin");
    // One input: a module twice in it is the format check's to refuse, at its line.
    if (files > 1) RefuseModulesTwice(argc, argv, reading);
    std::ostream &out = OpenMainOutputFile(frame);
    CodeProducer producer(settings, out, frame.baseName);

    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "-D") || !std::strcmp(argv[i], "-B")) ++i;
        else if (argv[i][0] != '-') ProduceInput(argv[i], reading, producer);
    }
    if (files == 0) ProduceInput(nullptr, reading, producer);

    producer.FinishRun();
    if (!CloseMainOutputFile()) CannotWriteOutputFile_Syst();
    return 0;
}
