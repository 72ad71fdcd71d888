#include "zembril/exec.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <iostream>
#include <set>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "support/output_files.h"
#include "support/run_context.h"
#include "zembril/cleanup.h"
#include "zembril/file_names.h"
#include "zembril/messages.h"
#include "zembril/settings.h"
#include "zembril/shell_quote.h"
#include "zembril/targets.h"

namespace zembril {

String NewIcFiles, NewLcFile, NewScFile, NewSscFile, NewOcFile;

namespace {
// The child's side of a stage: its own process group (the driver passes its signals on to the
// group), standard output into the stage's file, then the program itself, with no shell between.
[[noreturn]] void RunInChild(const Command &command, const std::vector<char *> &argv,
                             const String &shown) {
    RestoreSignalsInChild();
    setpgid(0, 0);
    if (command.redirected) {
        const String &file = command.writtenTo.empty() ? command.output : command.writtenTo;
        int fd = open(file.toCharPtr(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
        if (fd < 0 || dup2(fd, STDOUT_FILENO) < 0) {
            systemError.Arg(command.output.toCharPtr()).Print(3);
            _exit(126);
        }
        close(fd);
    }
    execv(argv[0], argv.data());
    systemError.Arg(shown.toCharPtr()).Print(4);
    _exit(127);
}
}  // namespace

int System(const Command &command) {
    String shown = command.Shown();
    verbose.Arg(shown.toCharPtr()).Print(1);
    if (DontCount) return 0;

    const std::vector<std::string> &words = command.arguments.Words();
    if (words.empty()) return 0;
    // Made before the fork: the child only calls what is safe between fork and exec.
    std::vector<char *> argv;
    for (const std::string &word : words) argv.push_back(const_cast<char *>(word.c_str()));
    argv.push_back(nullptr);
    std::cout.flush();
    std::cerr.flush();
    // Held back until the child has its own dispositions and the handler knows the child; ours
    // stay in place meanwhile, so a signal during the stage still reaches the stage and cleans up.
    BlockSignals();
    pid_t child = fork();
    if (child == 0) RunInChild(command, argv, shown);
    if (child > 0) {
        setpgid(child, child);
        SetRunningStage(child);
    }
    UnblockSignals();
    if (child < 0) {
        systemError.Arg(shown.toCharPtr()).Print(4);
        return 255;
    }
    int status;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            SetRunningStage(0);
            systemError.Arg(shown.toCharPtr()).Print(4);
            return 255;
        }
    }
    SetRunningStage(0);
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return 255;
}

String MakeTempFile(const String &kind, const String &extension) {
    // The process id says whose file it is; the six characters after it make the name unique,
    // so a stale or planted file of the same kind never stops a run.
    String name = FileJoin(TmpDir, kind | String(std::to_string(getpid()).c_str()) |
                                       String("_XXXXXX") | extension);
    if (!DontCount) {
        std::string path = name.toCharPtr();
        BlockSignals();
        int fd = mkstemps(&path[0], static_cast<int>(extension.length()));
        if (fd >= 0) {
            close(fd);
            name = path.c_str();
            PushTempFile(name);
        }
        UnblockSignals();
        if (fd < 0) {
            systemError.Arg(name.toCharPtr()).Print(3);
            ErrorExit(1);
        }
    }
    return QuoteForShell(name);
}

namespace {

bool IsEmptyFile(const String &name) {
    struct stat st;
    return stat(name.toCharPtr(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size == 0;
}

}  // namespace

void CheckProgram(const String &path) {
    if (DontCount || IsExecutable(path)) return;
    error.Arg(BaseName(path).toCharPtr()).Arg(path.toCharPtr()).Print(10);
}

void RefuseEmptyOutput(const String &program, const String &file) {
    RemoveTargetFiles();
    error.Arg(BaseName(program).toCharPtr()).Arg(file.toCharPtr()).Print(12);
    ErrorExit(1);  // in case the package was given no hook
}

namespace {
// The name, quoted, of a kept or stopping output of the kind made from inputs (quoted names). A
// kept ic file takes the -B name when a single source is compiled; of several sources, each
// writes its own name's ic.
String KeptOutputName(FileType kind, const String &inputs) {
    bool icTakesBaseName = BaseNameGiven && NZmblFiles == 1;
    String base = kind == IcFile && !icTakesBaseName ? BaseName(RemoveSuffix(Unquote(inputs))) : OutputFileBase;
    return QuoteForShell(NotAnOption(FileJoin(WorkingDir, base | ExtensionOfFileType(kind))));
}

// The static cycle analysis ends the run and writes no ssc: nothing of that kind is kept.
bool CyclesOnly(FileType kind) { return kind == SscFile && UseVetch && StopAfterCycles; }

bool WritesUserFile(FileType kind) {
    return (Keep(kind) || Stop(kind)) && !(SilentOption && Stop(kind)) && !CyclesOnly(kind);
}

// The files the stages of the plan write under names the user sees, quoted: their kept and
// stopping outputs. What the code producers and the stages write beside them is their own to name;
// the shared output functions keep those off the run's inputs.
std::vector<String> UserFilesToWrite() {
    std::vector<String> files;
    for (const Step &step : RunPlan()) {
        if (step.stage == StageCount || step.passThrough) continue;
        FileType kind = Stages[step.stage].output;
        if (!WritesUserFile(kind)) continue;
        if (step.stage == ZmblIcStage)
            for (const String &source : QuotedFileNames(ZmblFiles)) files.push_back(KeptOutputName(IcFile, source));
        else
            files.push_back(KeptOutputName(kind, ""));
    }
    return files;
}

// A name as a program wrote it in the note, shown as the driver names its own files.
String NotedName(const std::string &record) {
    const char *name = record.c_str() + 1;
    return String(std::strncmp(name, "./", 2) == 0 && name[2] ? name + 2 : name);
}
}  // namespace

std::vector<Step> RunPlan() {
    std::vector<Step> plan;
    // What each kind's list will hold when its reader runs: the inputs the run compiles and what
    // earlier steps made. A stop at or before every input's kind leaves the plan empty.
    auto compiled = [](FileType kind) { return Compiled(kind) ? CountOf(kind) : 0; };
    int ic = compiled(IcFile), lc = compiled(LcFile), sc = compiled(ScFile), ssc = compiled(SscFile),
        oc = compiled(OcFile);
    if (NZmblFiles > 0) {
        plan.push_back({ZmblIcStage, false});
        ++ic;
        if (Stop(IcFile)) return plan;
    }
    if (ic + lc > 0) {
        plan.push_back({TolkStage, NFiles == 1 && NLcFiles == 1});
        ++lc;
        if (Stop(LcFile)) return plan;
    }
    if (TargetFormat > LcFile && lc > 0) {
        plan.push_back({BrameStage, false});
        ++sc;
        if (Stop(ScFile)) return plan;
    }
    if (TargetFormat > ScFile && sc > 0) {
        StageId stage = UseVetch ? VetchStage : AutomatonMode ? TrovStage : SorvexStage;
        plan.push_back({stage, false});
        ++(Stages[stage].output == OcFile ? oc : ssc);
        if (Stop(Stages[stage].output) || (UseVetch && StopAfterCycles)) return plan;
    }
    if ((TargetFormat == OcFile && oc > 0) || (TargetFormat == ScFile && sc > 0) ||
        (TargetFormat == SscFile && ssc > 0))
        plan.push_back({StageCount, false});
    return plan;
}

void ShareInputs() {
    std::vector<std::string> inputs;
    for (int kind = ZmblFile; kind <= SscFile; ++kind)
        for (const String &input : QuotedFileNames(FilesOf(FileType(kind))))
            inputs.push_back(Unquote(input).toCharPtr());
    if (!DontCount && !runcontext::MakeRunContext(TmpDir.toCharPtr(), inputs)) {
        systemError.Arg(TmpDir.toCharPtr()).Print(3);
        ErrorExit(1);
    }
}

void ClearOutputNote() { runcontext::StartNotes(); }

void RefuseReplacedInput() {
    for (const std::string &record : runcontext::Notes()) {
        if (record[0] != 'R' && record[0] != 'O') continue;
        RemoveTargetFiles();
        error.Arg(QuoteForShell(NotedName(record)).toCharPtr()).Print(record[0] == 'R' ? 4 : 19);
    }
}

std::vector<String> NotedOutputs() {
    std::vector<String> written;
    for (const std::string &record : runcontext::Notes())
        if (record[0] == 'W') written.push_back(NotedName(record));
    return written;
}

void CheckClobbering() {
    // Inputs by name and, whatever names they go by (a link, ./x, an absolute path), by identity.
    std::unordered_set<std::string> names;
    for (int kind = ZmblFile; kind <= SscFile; ++kind)
        for (const String &input : QuotedFileNames(FilesOf(FileType(kind)))) names.insert(input.toCharPtr());
    // Two outputs of one name, or one file under two names (a link, a dangling one included), would
    // leave one of them lost.
    std::unordered_set<std::string> outputs, places;
    for (const String &output : UserFilesToWrite()) {
        std::string name = Unquote(output).toCharPtr();
        if (names.count(output.toCharPtr()) ||
            runcontext::WhatWritingReplaces(name.c_str()).kept == runcontext::Kept::Input)
            error.Arg(output.toCharPtr()).Print(4);
        std::string place = brame::WrittenPlace(name.c_str());
        if (!outputs.insert(output.toCharPtr()).second || (!place.empty() && !places.insert(place).second))
            error.Arg(output.toCharPtr()).Print(19);
    }
}

namespace {

// The user's files each temporary of the run was made of, by its name.
std::unordered_map<std::string, std::string> sourcesOf;

// Notes in the run's context what the temporary made from inputs holds: a message of a later stage
// names the user's files rather than a file of the driver's.
void NoteSources(const String &temporary, const String &inputs) {
    std::string sources;
    std::unordered_set<std::string> named;
    for (const String &input : QuotedFileNames(inputs)) {
        std::string name = Unquote(input).toCharPtr();
        auto made = sourcesOf.find(name);
        const std::string &of = made != sourcesOf.end() ? made->second : name;
        if (named.insert(of).second) sources += (sources.empty() ? "" : ", ") + of;
    }
    std::string name = temporary.toCharPtr();
    runcontext::NoteSources(name.c_str(), sources);
    sourcesOf[name] = std::move(sources);
}

}  // namespace

int RunProcessor(const String &path, const Arguments &options, const String &inputs, String &output,
                 FileType kind) {
    CheckProgram(path);
    Command command;
    command.arguments.Word(path);
    command.arguments += GeneralOptions;
    command.arguments += options;
    command.arguments.Names(inputs);
    bool silent = SilentOption && Stop(kind);
    String outputName;  // output without its quotes
    String writtenTo;   // where the stage writes: a kept output's temporary until the stage ends well
    bool removable = false;  // whether writtenTo goes when the stage fails
    if (silent) {
        command.arguments.Word("-s");
        output = "";
    } else {
        bool kept = (Keep(kind) || Stop(kind)) && !CyclesOnly(kind);
        if (kept) {
            output = KeptOutputName(kind, inputs);  // no input, as CheckClobbering made sure
        } else {
            output = MakeTempFile(NameOfFileType(kind), ExtensionOfFileType(kind));
        }
        outputName = Unquote(output);
        writtenTo = outputName;
        if (kept && !DontCount) {
            // The file of that name, the user's perhaps, stays as it is unless the stage ends well.
            BlockSignals();
            const char *made = brame::MakeOutputFile(outputName.toCharPtr(), 0666);
            if (made && String(made) != outputName) {
                writtenTo = made;
                command.writtenTo = writtenTo;
                PushTargetFile(writtenTo);
                removable = true;
            }
            UnblockSignals();
            if (!made && errno == EEXIST) {
                // Another name of an input, or of a file an earlier stage put in place.
                RemoveTargetFiles();
                error.Arg(output.toCharPtr()).Print(brame::RefusedInput() ? 4 : 19);
            }
            if (!made) {
                systemError.Arg(outputName.toCharPtr()).Print(3);
                ErrorExit(1);
            }
        } else if (!kept) {
            PushTargetFile(outputName);
            removable = true;
            if (!DontCount) NoteSources(outputName, inputs);
        }
        command.OutputTo(outputName);
        CountOf(kind) += 1;
    }

    ClearOutputNote();
    int status = System(command);

    if (!silent && !DontCount) {
        if (status != 0 && removable) {
            RemoveFile(writtenTo);
            brame::RemoveOutputFiles();
        }
        bool empty = status == 0 && IsEmptyFile(writtenTo);
        if (empty && kind == SscFile && StopAfterCycles) {
            // The static cycle analysis writes no ssc and the run ends with it: its status is the
            // run's, and no file of the output's name is made or replaced.
            if (removable) RemoveFile(writtenTo);
            brame::RemoveOutputFiles();
        } else if (empty) {
            // A stage that ends well but writes nothing leaves the next one nothing to read.
            RefuseEmptyOutput(path, outputName);
        } else if (status == 0 && writtenTo != outputName) {
            BlockSignals();
            const char *notGiven = brame::CommitOutputFiles();
            UnblockSignals();
            if (notGiven && errno == EEXIST) {
                RemoveTargetFiles();
                brame::RemoveOutputFiles();
                error.Arg(output.toCharPtr()).Print(brame::RefusedInput() ? 4 : 19);
            }
            if (notGiven) {
                systemError.Arg(notGiven).Print(3);
                RemoveTargetFiles();
                brame::RemoveOutputFiles();
                ErrorExit(1);
            }
        }
    }
    // A stage that refused to replace an input (an extra file of its own, vetch's blif) is
    // reported so, its files gone.
    if (status != 0) RefuseReplacedInput();
    if (removable) PopTargetFile();
    return status;
}

namespace {
// Runs a stage of the chain on its inputs; its output's name is set in output.
int RunStage(StageId id, const String &inputs, String &output) {
    const Stage &stage = Stages[id];
    return RunProcessor(stage.path, stage.options, inputs, output, stage.output);
}
}  // namespace

int ZmblIcExec() {
    if (!Keep(IcFile) && !Stop(IcFile)) {
        String output;
        int status = RunStage(ZmblIcStage, ZmblFiles, output);
        NewIcFiles += output;
        return status;
    }
    int sum = 0;
    std::vector<String> sources = QuotedFileNames(ZmblFiles);
    for (const String &source : sources) {
        String output;
        sum += RunStage(ZmblIcStage, source, output);
        NewIcFiles += output;
    }
    ZmblFiles = "";  // the sources are consumed
    return sum;
}

int TolkExec() {
    if (NFiles == 1 && NLcFiles == 1) {
        NewLcFile = LcFiles;
        return 0;
    }
    return RunStage(TolkStage, CompiledFiles(IcFile) + NewIcFiles + CompiledFiles(LcFile), NewLcFile);
}

int BrameExec() { return RunStage(BrameStage, NewLcFile, NewScFile); }
int SorvexExec() { return RunStage(SorvexStage, ScFiles + NewScFile, NewSscFile); }
int VetchExec() { return RunStage(VetchStage, ScFiles + NewScFile, NewSscFile); }
int TrovExec() { return RunStage(TrovStage, ScFiles + NewScFile, NewOcFile); }

namespace {
// The name the final message gives a step, and its run.
const char *ShownName(const Step &step) {
    switch (step.stage) {
    case ZmblIcStage: return "zmblic";
    case TolkStage: return "tolk";
    case BrameStage: return "brame";
    case SorvexStage: return "\"sorvex\"";
    case VetchStage: return "\"vetch\"";
    case TrovStage: return "\"trov\"";
    default: break;
    }
    return TargetFormat == OcFile ? "ocl" : TargetFormat == ScFile ? "\"scl\"" : "\"sscl\"";
}

int RunStep(const Step &step) {
    switch (step.stage) {
    case ZmblIcStage: return ZmblIcExec();
    case TolkStage: return TolkExec();
    case BrameStage:
        if (AutomatonMode) Stages[BrameStage].options.Word("-sc8");
        return BrameExec();
    case SorvexStage: return SorvexExec();
    case VetchStage:
        // Its ssc comes on standard output; what it writes besides (-blif, -bddf) goes with -D.
        if (!WorkingDir.empty()) Stages[VetchStage].options.Word("-D").Name(WorkingDir);
        return VetchExec();
    case TrovStage:
        if (SimulationMode) Stages[TrovStage].options.Word("-simul");
        return TrovExec();
    default: break;
    }
    return TargetFormat == OcFile ? OclExec() : TargetFormat == ScFile ? SclExec() : SsclExec();
}
}  // namespace

void RunChain() {
    for (const Step &step : RunPlan()) {
        int status = RunStep(step);
        if (status != 0) ExitAfterStage(ShownName(step), status);
    }
    ExitAfterStage("", 0);
}

namespace {
struct BackupTarget {
    const char *name;
    String *setting;
    const char *fileName;  // the name looked up in a directory
    bool prefix;           // a code-producer prefix: the path need not be a program
};

const BackupTarget producerTargets[] = {
    {"scl", &ScLPath, "sc", true},
    {"sscl", &SscLPath, "ssc", true},
    {"ocl", &OcLPath, "oc", true},
};

// The stages first, then the code producers.
std::vector<BackupTarget> BackupTargets() {
    std::vector<BackupTarget> targets;
    for (Stage &stage : Stages) targets.push_back({stage.name, &stage.path, stage.name, false});
    targets.insert(targets.end(), std::begin(producerTargets), std::end(producerTargets));
    return targets;
}
}  // namespace

bool GoodBackupPath(const String &value) {
    int colon = value.index(':');
    if (colon < 0) {
        String dir = StripTrailingSlash(value);
        if (!IsDirectory(dir)) return false;
        InstallDir = dir;
        return true;
    }
    String name = value(0, colon);
    String path = StripTrailingSlash(value(colon + 1, -1));
    if (path.empty()) return false;
    for (const BackupTarget &target : BackupTargets()) {
        if (name != String(target.name)) continue;
        if (IsDirectory(path)) {
            *target.setting = FileJoin(path, target.fileName);
        } else {
            if (!target.prefix && !IsExecutable(path)) return false;
            *target.setting = path;
        }
        return true;
    }
    return false;
}

void BackupOption(const String &value) {
    if (!GoodBackupPath(value)) error.Arg(value.toCharPtr()).Print(3);
}

namespace {
// A program asked one request; a code producer's path was always shown quoted.
Command ProgramWithOption(const String &path, const String &option, bool quoted) {
    Command command;
    if (quoted)
        command.arguments.Name(path);
    else
        command.arguments.Word(path);
    command.arguments.Word(option);
    return command;
}
}  // namespace

void FanOut(const String &option) {
    // A stage not built yet has nothing to say.
    for (const Stage &stage : Stages)
        if (IsExecutable(stage.path)) System(ProgramWithOption(stage.path, option, false));

    // Entries in name order, so that the listing is the same on every file system.
    std::vector<std::string> names;
    if (DIR *dir = opendir(InstallDir.toCharPtr())) {
        while (struct dirent *entry = readdir(dir)) names.push_back(entry->d_name);
        closedir(dir);
    }
    std::sort(names.begin(), names.end());
    String blif = BaseName(SscLPath) | String("blif");
    for (const std::string &entry : names) {
        String name(entry.c_str());
        auto startsWith = [&name](const char *prefix) { return name / String(prefix) != name; };
        if (!startsWith("sc") && !startsWith("ssc") && !startsWith("oc")) continue;
        if (name == String("sorvex") || name == String("vetch") || name == String("vorsk") ||
            name == String("trov") || name == blif)
            continue;
        String path = FileJoin(InstallDir, name);
        if (IsExecutable(path)) System(ProgramWithOption(path, option, true));
    }
}

}  // namespace zembril
