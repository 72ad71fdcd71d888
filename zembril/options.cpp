#include "zembril/options.h"

#include <cstring>
#include <initializer_list>
#include <iomanip>
#include <iostream>
#include <vector>

#include "support/producer_files.h"
#include "zembril/cleanup.h"
#include "zembril/exec.h"
#include "zembril/file_names.h"
#include "zembril/file_type.h"
#include "zembril/messages.h"
#include "zembril/settings.h"
#include "zembril/shell_quote.h"
#include "zembril/targets.h"

namespace zembril {

const OptionRow OptionTable[OptionCount] = {
    {"-help", NoArgument, "print this help message"},
    {"-install_dir", NoArgument, "print compiler installation directory"},
    {"-L", Glued, "generate boolean equation code in optional target language"},
    {"-A", Glued, "generate fully expanded automata in optional target language"},
    {"-I", Glued, "generate interpretation code"},
    {"-simul", NoArgument, "generate code for simulators and symbolic debuggers"},
    {"-causal", NoArgument, "causality analysis using VuZuZ"},
    {"-single", NoArgument, "single signal analysis using VuZuZ (implies causality analysis)"},
    {"-cycles", NoArgument, "static cycle analysis"},
    {"-main", GluedOrNext, "set main module"},
    {"-B", GluedOrNext, "define base name for intermediate and target files (-B name)"},
    {"-D", GluedOrNext, "define working directory (-D dir)"},
    {"-w", NoArgument, "print no warning"},
    {"-W", NoArgument, "print all warnings"},
    {"-allcycles", NoArgument, "display all causality cycles, if any"},
    {"-v", NoArgument, "verbose mode"},
    {"-n", NoArgument, "tell what would be done, don't do it"},
    {"-stat", NoArgument, "print time and memory statistics"},
    {"-size", NoArgument, "display object code sizes"},
    {"-show", NoArgument, "dynamic display of generated and explored states"},
    {"-s", NoArgument, "silent mode: no object file generation"},
    {"-ic", NoArgument, "stop after ic code generation (zmblic)"},
    {"-lc", NoArgument, "stop after ic code binding (tolk)"},
    {"-sc", NoArgument, "stop after boolean equations generation (brame)"},
    {"-ssc", NoArgument, "stop after boolean equation sorting (sorvex)"},
    {"-oc", NoArgument, "stop after oc code generation (trov)"},
    {"-K", Glued, "keep intermediate files (all or specified by suffix, e.g. -Kic)"},
    {"-version", NoArgument, "display processor version numbers"},
    {"-info", NoArgument, "display Zembril compiler caracteristics"},
    {"-backup", GluedOrNext, "specify alternative location for processors"},
    {"-zmblic:", Glued, "pass options to zmblic"},
    {"-tolk:", Glued, "pass options to tolk"},
    {"-brame:", Glued, "pass options to brame"},
    {"-sorvex:", Glued, "pass options to sorvex"},
    {"-vetch:", Glued, "pass options to vetch"},
    {"-trov:", Glued, "pass options to trov"},
    {"-d", NoArgument, nullptr},
    {"-messages", NoArgument, "print the messages of every processor"},
};

namespace {
char **Args = nullptr;
int MaxArg = 0;
int CurrArg = 0;
}  // namespace

void InitArg(int argc, char **argv) {
    Args = argv;
    MaxArg = argc;
    CurrArg = 0;
}

int GetNextArg(String &word, String &argument) {
    if (++CurrArg >= MaxArg) return EndOfArguments;
    word = Args[CurrArg];
    if (word.empty() || word[0] != '-') return FileName;
    for (int code = 0; code < OptionCount; ++code) {
        const OptionRow &row = OptionTable[code];
        size_t n = std::strlen(row.name);
        if (row.kind == NoArgument) {
            if (word == String(row.name)) {
                argument = "";
                return code;
            }
        } else if (std::strncmp(word.toCharPtr(), row.name, n) == 0) {
            argument = word.toCharPtr() + n;
            if (row.kind == GluedOrNext && argument.empty()) {
                if (++CurrArg >= MaxArg) error.Arg(row.name).Print(8);
                argument = Args[CurrArg];
            }
            return code;
        }
    }
    return UnknownOption;
}

void OptionsHelp(std::ostream &out, const String &prefix) {
    for (const OptionRow &row : OptionTable) {
        if (!row.help) continue;
        out << prefix << std::left << std::setw(15) << row.name << row.help << "\n";
    }
}

namespace {

void Help() {
    std::cerr << "zembril [options] [file ...]\n"
                 "where options are a combination of the following:\n";
    OptionsHelp(std::cerr, "   ");
    std::cerr << "where -L, -A and -I take a target language and its code producer's options, glued:\n"
                 "   -L<lang>:<options>   e.g. -Lblif, -Ldebug, -Lc:-nopack, '-Lc:-simul -size' (c by default)\n"
                 "and where -B name may hold a folder: -B dir/name is -D dir -B name\n"
                 "and where file can have one of the following extensions:\n"
                 "   .zmbl          zembril source\n"
                 "   .ic            intermediate code after type-checking\n"
                 "   .lc            intermediate code after submodule instantiation\n"
                 "   .sc            intermediate boolean equation code\n"
                 "   .ssc           intermediate sorted boolean equation code\n"
                 "   .oc            intermediate automaton code\n";
}

[[noreturn]] void InstallDirRequest() {
    std::cout << InstallDir << "\n";
    CheckStandardOutput();
    CleanExit(0);
}

// The option whose target asked its producer for inline code (-inline, or -tablesonly, which
// implies it), and the -simul option: no producer writes inline code for the simulator.
String inlineWord, simulWord;
// The first of the words among the blank-separated options of a text; empty when none is.
String FirstOf(const String &options, std::initializer_list<const char *> words) {
    Arguments given;
    given.UserWords(options);
    for (const std::string &option : given.Words())
        for (const char *word : words)
            if (option == word) return String(word);
    return String();
}
String ProducerOptions(const String &target) {
    int colon = target.index(':');
    return colon < 0 ? String() : target(colon + 1, -1);
}
bool AsksInline(const String &target) {
    return !FirstOf(ProducerOptions(target), {"-inline", "-tablesonly"}).empty();
}

// A producer or a stage given its own output name (-B, -D, trov's -o) writes where the driver
// neither checks for the inputs nor removes the file on failure; zmblic takes -B and -D too, and
// trov, which knows no -B or -D, would read their value as one more input. The option word, the
// option it passes on, and the stage it goes to (StageCount for a producer).
struct OutputNaming {
    String word, option;
    int stage;
};
std::vector<OutputNaming> passedOutputNames;
void NotePassedOutputName(int stage, const String &word, const String &options) {
    String option = stage == TrovStage ? FirstOf(options, {"-o", "-B", "-D"}) : FirstOf(options, {"-B", "-D"});
    if (!option.empty()) passedOutputNames.push_back({word, option, stage});
}
// The -<stage>: options.
void PassToStage(StageId stage, const String &word, const String &options) {
    Stages[stage].options.UserWords(options);
    NotePassedOutputName(stage, word, options);
}

void AddTarget(const String &word, const String &target) {
    int stored = SetTarget(target);
    NTargets += stored;
    if (stored && AsksInline(target)) inlineWord = word;
    if (stored) NotePassedOutputName(StageCount, word, ProducerOptions(target));
}

// The options that chose a road, as written, with the road and the target language each names.
struct RoadChoice {
    String word;
    FileType format;
    String language;
};
std::vector<RoadChoice> roadChoices;
void ChooseRoad(const String &word, FileType format, const String &target) {
    String text = target.empty() ? DefaultTarget : target;
    int colon = text.index(':');
    roadChoices.push_back({word, format, colon < 0 ? text : text(0, colon)});
}
// The last option that asked for the causality analyser, and the last that chose the automaton
// road (-A..., -oc) or the net road (-I...).
String causalWord, automatonWord, netWord;

// Whether an option chose the road: -L, -A, -I, or a stop on one road only (-oc, -ssc).
bool roadChosen = false;

// The folder part of the last -B, when it names one.
String baseFolder;

}  // namespace

void AnalyseOptions(int argc, char **argv) {
    InitArg(argc, argv);
    verbose.SetStream(nullptr);

    String word, argument;
    for (int code; (code = GetNextArg(word, argument)) != EndOfArguments;) {
        switch (code) {
        case FileName: {
            ++NFileArguments;
            int added = AddFile(word);
            NFiles += added;
            if (added && NFiles == 1) FirstFile = word;
            break;
        }
        case UnknownOption: warning.Arg(word.toCharPtr()).Print(3); break;
        case OptHelp:
            Help();
            CleanExit(0);
        case OptInstallDir: InstallDirRequest();
        case OptL:
            AutomatonMode = 0;
            InterpretationMode = 0;
            roadChosen = true;
            AddTarget(word, argument);
            SetTargetFormat(SscFile);
            ChooseRoad(word, SscFile, argument);
            break;
        case OptA:
            AutomatonMode = 1;
            InterpretationMode = 0;
            roadChosen = true;
            automatonWord = word;
            AddTarget(word, argument);
            SetTargetFormat(OcFile);
            ChooseRoad(word, OcFile, argument);
            break;
        case OptI:
            InterpretationMode = 1;
            AutomatonMode = 0;
            roadChosen = true;
            netWord = word;
            AddTarget(word, argument);
            SetTargetFormat(ScFile);
            ChooseRoad(word, ScFile, argument);
            break;
        case OptSimul:
            GeneralCodeProducerOptions.Word("-simul");
            simulWord = word;
            SimulationMode = 1;
            break;
        case OptCausal:
            UseVetch = 1;
            causalWord = word;
            break;
        case OptSingle:
            UseVetch = 1;
            causalWord = word;
            Stages[VetchStage].options.Word("-single");
            break;
        case OptCycles:
            UseVetch = 1;
            causalWord = word;
            Stages[VetchStage].options.Word("-cycles");
            Stages[BrameStage].options.Word("-cbuf");
            StopAfterCycles = 1;
            break;
        case OptMain: Stages[TolkStage].options.Word("-main").Name(argument); break;
        case OptB: {
            if (!OutputFileBase.empty()) warning.Arg(word.toCharPtr()).Print(2);
            RefuseLineEnd(argument);
            if (argument.empty()) error.Arg(word.toCharPtr()).Print(21);
            if (!brame::NamesAFile(argument.toCharPtr())) error.Arg(argument.toCharPtr()).Print(18);
            OutputFileBase = BaseName(argument);
            BaseNameGiven = 1;
            // "-B sub/x" writes x.* into sub, as "-D sub -B x" would.
            int slash = argument.rindex('/');
            baseFolder = slash < 0 ? String() : slash == 0 ? String("/") : argument(0, slash);
            break;
        }
        case OptD:
            if (!WorkingDir.empty()) warning.Arg(word.toCharPtr()).Print(2);
            RefuseLineEnd(argument);
            WorkingDir = argument == String(".") ? String() : StripTrailingSlash(argument);
            break;
        case OptNoWarning:
            ++NoWarningCount;
            warning.SetStream(nullptr);
            break;
        case OptAllWarnings: ++AllWarningsCount; break;
        case OptAllCycles: Stages[SorvexStage].options.Word("-allcycles"); break;
        case OptVerbose:
            ++VerboseCount;
            verbose.SetStream(&std::cerr);
            GeneralOptions.Word("-v");
            break;
        case OptDont:
            ++DontCount;
            verbose.SetStream(&std::cerr);
            break;
        case OptStat: GeneralOptions.Word("-stat"); break;
        case OptSize:
            GeneralCodeProducerOptions.Word("-size");
            Stages[TrovStage].options.Word("-size");
            break;
        case OptShow: Stages[TrovStage].options.Word("-show"); break;
        case OptSilent: ++SilentOption; break;
        case OptIc:
            AutomatonMode = 0;
            StopFormat = StopOption("ic");
            break;
        case OptLc:
            AutomatonMode = 0;
            StopFormat = StopOption("lc");
            break;
        case OptSc:
            AutomatonMode = 0;
            StopFormat = StopOption("sc");
            break;
        case OptSsc:
            // The sorted equations are on the equations road only.
            AutomatonMode = 0;
            roadChosen = true;
            StopFormat = StopOption("ssc");
            break;
        case OptOc:
            AutomatonMode = 1;
            InterpretationMode = 0;
            roadChosen = true;
            automatonWord = word;
            StopFormat = StopOption("oc");
            break;
        case OptKeep: KeepMask = KeepOption(argument); break;
        case OptVersion: ++VersionRequest; break;
        case OptInfo: ++InfoRequest; break;
        case OptBackup: BackupOption(argument); break;
        case OptZmblIc: PassToStage(ZmblIcStage, word, argument); break;
        case OptTolk: PassToStage(TolkStage, word, argument); break;
        case OptBrame: PassToStage(BrameStage, word, argument); break;
        case OptSorvex: PassToStage(SorvexStage, word, argument); break;
        case OptVetch: PassToStage(VetchStage, word, argument); break;
        case OptTrov: PassToStage(TrovStage, word, argument); break;
        case OptDebug: ++DebugCount; break;
        case OptMessages: ++MessagesRequest; break;
        }
    }

    // The last option that chose a road chose it whole: its stages and its target format. With no
    // such option, a single automaton is made into code on its own road.
    if (!roadChosen && !UseVetch && NFiles == 1 && NOcFiles == 1) AutomatonMode = 1;
    TargetFormat = InterpretationMode ? ScFile : AutomatonMode ? OcFile : SscFile;
    // A stop that is no format of that road stops nothing.
    if (StopFormat != TargetLanguages && StopFormat > ScFile && StopFormat != TargetFormat) {
        StopUnused = 1;
        StopFormat = TargetLanguages;
    }

    if (!baseFolder.empty())
        WorkingDir = baseFolder[0] == '/' || WorkingDir.empty() ? baseFolder
                                                               : FileJoin(WorkingDir, baseFolder);
    if (NoWarningCount) GeneralOptions.Word("-w");
    if (AllWarningsCount) GeneralOptions.Word("-W");
    if (!WorkingDir.empty()) GeneralCodeProducerOptions.Word("-D").Name(WorkingDir);
}

void CheckRoads() {
    // The analyser reads the equations' sc and writes ssc: neither the automaton road's sc8 nor
    // the net road, which stops at sc, can have it.
    if (UseVetch && (AutomatonMode || InterpretationMode)) {
        const String &road = InterpretationMode ? netWord : automatonWord;
        error.Arg(causalWord.toCharPtr()).Arg(road.toCharPtr()).Print(14);
    }
    // Targets of different languages asked on different roads: whichever road ran, a target
    // would be written from another road than its option chose, or by no producer at all.
    for (size_t i = 0; i < roadChoices.size(); ++i)
        for (size_t j = i + 1; j < roadChoices.size(); ++j)
            if (roadChoices[i].format != roadChoices[j].format &&
                roadChoices[i].language != roadChoices[j].language)
                error.Arg(roadChoices[i].word.toCharPtr()).Arg(roadChoices[j].word.toCharPtr()).Print(15);
    // Refused for the producers and the stages this run reaches, as it runs them: an option for a
    // stage off the road, or past the run's stop, is never given.
    bool reached[StageCount + 1] = {};
    for (const Step &step : RunPlan()) reached[step.stage] = !step.passThrough;
    for (const OutputNaming &passed : passedOutputNames)
        if (reached[passed.stage]) error.Arg(passed.option.toCharPtr()).Arg(passed.word.toCharPtr()).Print(17);
    // A producer asked for inline code and simulation code refuses, once the stages before it ran.
    if (SimulationMode && !inlineWord.empty() && StopFormat == TargetLanguages)
        error.Arg(inlineWord.toCharPtr()).Arg(simulWord.toCharPtr()).Print(16);
}

void DebugOptions() {
    std::ostream &out = std::cerr;
    out << "General Options\n===============\n";
    out << "\tdebug: " << DebugCount << "\tverbose: " << VerboseCount << "\tdon't: " << DontCount
        << "\n";
    out << "\tgeneral options: " << GeneralOptions.Shown() << "\n";
    out << "\tcode producer general options: " << GeneralCodeProducerOptions.Shown() << "\n";
    out << "Files\n=====\n";
    out << "\tlib: " << InstallDir << "\n";
    String XXXX("XXXX");
    String paths;
    for (const Stage &stage : Stages) paths += stage.path;
    out << "\tpaths: " << (paths + (ScLPath | XXXX) + (SscLPath | XXXX) + (OcLPath | XXXX)) << "\n";
    const struct { const char *label; FileType kind; } lists[] = {
        {"\tzmbl: ", ZmblFile}, {"\tic:  ", IcFile},  {"\tlc:  ", LcFile},
        {"\tsc:  ", ScFile},    {"\tssc: ", SscFile}, {"\toc:  ", OcFile},
    };
    for (auto &list : lists)
        out << list.label << FilesOf(list.kind) << " (" << CountOf(list.kind) << ")\n";
    out << "\toutput: " << OutputFileBase << "\n";
    out << "Specific Options\n================\n";
    for (const Stage &stage : Stages)
        out << "\t" << std::left << std::setw(9) << stage.name << "options: " << stage.options.Shown() << "\n";
    const struct { const char *name; const Arguments *options; } specific[] = {
        {"scl", &ScLOptions}, {"sscl", &SscLOptions}, {"ocl", &OcLOptions},
    };
    for (auto &s : specific)
        out << "\t" << std::left << std::setw(9) << s.name << "options: " << s.options->Shown() << "\n";
    DebugTargets();
    out << "Stop option: " << FileTypeDisplayName[StopFormat] << "\n";
    out << "Keep options: " << DisplayFileType(KeepMask) << "\n";
}

}  // namespace zembril
