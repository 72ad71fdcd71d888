#include "zembril/targets.h"

#include <algorithm>
#include <iostream>
#include <sys/stat.h>
#include <vector>

#include "zembril/cleanup.h"
#include "zembril/exec.h"
#include "zembril/file_names.h"
#include "zembril/messages.h"
#include "zembril/settings.h"
#include "zembril/shell_quote.h"

namespace zembril {

StoreTarget Targets[MaxTargets];
int NStoredTargets = 0;

int SetTarget(const String &target) {
    String text = target.empty() ? DefaultTarget : target;
    int colon = text.index(':');
    String language = colon < 0 ? text : text(0, colon);
    String argument = colon < 0 ? String() : text(colon + 1, -1);

    for (const char *format : {"ic", "lc", "sc", "oc", "ssc"})
        if (language == String(format)) error.Arg(language.toCharPtr()).Print(7);
    if (language == String("causal")) error.Arg("ssc").Print(7);

    for (int i = 0; i < NStoredTargets; ++i) {
        if (Targets[i].language == language) {
            warning.Arg(language.toCharPtr()).Print(13);
            return 0;
        }
    }
    if (NStoredTargets == MaxTargets) error.Print(5);
    Targets[NStoredTargets].language = language;
    Targets[NStoredTargets].argument = argument;
    ++NStoredTargets;
    return 1;
}

void CheckTargetLanguages(FileType format) {
    const String &prefix = format == ScFile ? ScLPath : format == OcFile ? OcLPath : SscLPath;
    int valid = 0;
    for (int i = 0; i < NStoredTargets; ++i) {
        String producer = prefix | Targets[i].language;
        if (IsExecutable(producer)) {
            ++valid;
        } else {
            warning.Arg(Targets[i].language.toCharPtr()).Print(14);
            warning.Arg(BaseName(producer).toCharPtr()).Arg(producer.toCharPtr()).Print(17);
            Targets[i].language = "";
        }
    }
    if (valid == 0) error.Print(6);
}

namespace {
// Whether the producer's command asks the debug dump as a LaTeX document, which changes its suffix.
bool AsksLatex(const Arguments &command) {
    const std::vector<std::string> &words = command.Words();
    return std::find(words.begin(), words.end(), "-latex") != words.end();
}

// A file as it was before a producer ran, to tell whether the producer wrote it.
struct ProducerFile {
    String name;
    bool existed;
    struct stat before;
};

bool WrittenSince(const ProducerFile &file, const struct stat &now) {
    // A device or pipe is written in place: nothing tells whether it was.
    if (!file.existed || !S_ISREG(now.st_mode)) return true;
    // The producer puts a file in place by renaming a new one over it. Only what a write changes
    // counts: a chmod or a new link meanwhile moves the change time of a file nobody wrote.
    const struct stat &then = file.before;
    return now.st_dev != then.st_dev || now.st_ino != then.st_ino || now.st_size != then.st_size ||
           now.st_mtim.tv_sec != then.st_mtim.tv_sec || now.st_mtim.tv_nsec != then.st_mtim.tv_nsec;
}

// The files a producer may write, named from -B and -D as it names them: the first always, the
// others (blif's .ctl.blif) only for some programs.
std::vector<String> ProducerFileNames(const String &language, const Arguments &command) {
    String base = FileJoin(WorkingDir, OutputFileBase);
    if (language == String("auto") || language == String("mauto"))
        return {base | String(".au"), base | String(".ec")};
    if (language == String("blif")) return {base | String(".blif"), base | String(".ctl.blif")};
    if (language == String("debug") && AsksLatex(command)) return {base | String(".tex")};
    return {base | String(".") | language};
}

// The producer puts each of its files in place only when it ends well, so a file already there is
// the user's: a failure leaves it alone.
std::vector<ProducerFile> PushProducerFiles(const String &language, const Arguments &command) {
    std::vector<ProducerFile> files;
    for (const String &name : ProducerFileNames(language, command)) {
        ProducerFile file{name, false, {}};
        struct stat st;
        if (lstat(name.toCharPtr(), &st) != 0) PushTargetFile(name);
        file.existed = stat(name.toCharPtr(), &file.before) == 0;
        files.push_back(file);
    }
    return files;
}
// A producer that ended well wrote at least one of its files, and none of those it wrote empty; a
// file it did not write this time (an old .ctl.blif) is no concern of the run.
void CheckProducerFiles(const String &producer, const std::vector<ProducerFile> &files) {
    bool wroteOne = false;
    for (const ProducerFile &file : files) {
        struct stat now;
        if (stat(file.name.toCharPtr(), &now) != 0 || !WrittenSince(file, now)) continue;
        if (S_ISREG(now.st_mode) && now.st_size == 0) RefuseEmptyOutput(producer, file.name);
        wroteOne = true;
    }
    if (!wroteOne && !files.empty()) RefuseEmptyOutput(producer, files[0].name);
}
}  // namespace

namespace {
// A producer's command before its -s and its inputs.
Command ProducerCommand(const String &producerPrefix, const StoreTarget &target, const Arguments &options) {
    Command command;
    command.arguments.Word(producerPrefix | target.language).UserWords(target.argument);
    command.arguments += GeneralOptions;
    command.arguments += GeneralCodeProducerOptions;
    command.arguments += options;
    return command;
}
}  // namespace

std::vector<String> ProducerFilesOf(FileType format) {
    std::vector<String> names;
    if (SilentOption) return names;
    const String &prefix = format == ScFile ? ScLPath : format == OcFile ? OcLPath : SscLPath;
    const Arguments &options = format == ScFile ? ScLOptions : format == OcFile ? OcLOptions : SscLOptions;
    for (int i = 0; i < NStoredTargets; ++i) {
        if (Targets[i].language.empty()) continue;
        for (const String &name :
             ProducerFileNames(Targets[i].language, ProducerCommand(prefix, Targets[i], options).arguments))
            names.push_back(name);
    }
    return names;
}

int RunCodeProducers(const String &producerPrefix, const String &inputs, const Arguments &options) {
    int sum = 0;
    for (int i = 0; i < NStoredTargets; ++i) {
        const StoreTarget &target = Targets[i];
        if (target.language.empty()) continue;
        Command command = ProducerCommand(producerPrefix, target, options);
        std::vector<ProducerFile> files;
        if (SilentOption)
            command.arguments.Word("-s");
        else
            files = PushProducerFiles(target.language, command.arguments);
        command.arguments.Names(inputs);
        int status = System(command);
        if (status == 0 && !SilentOption && !DontCount)
            CheckProducerFiles(producerPrefix | target.language, files);
        if (status != 0) RemoveTargetFiles();
        FreeTargetFiles();
        sum += status;
    }
    return sum;
}

int SclExec() { return RunCodeProducers(ScLPath, ScFiles + NewScFile, ScLOptions); }
int SsclExec() { return RunCodeProducers(SscLPath, SscFiles + NewSscFile, SscLOptions); }
int OclExec() { return RunCodeProducers(OcLPath, OcFiles + NewOcFile, OcLOptions); }

void DebugTargets() {
    std::cerr << "Target languages\n================\n\tnumber of targets: " << NTargets << "\n";
    for (int i = 0; i < NStoredTargets; ++i)
        std::cerr << "\tlanguage: " << Targets[i].language << "\n\targument: " << Targets[i].argument
                  << "\n";
}

}  // namespace zembril
