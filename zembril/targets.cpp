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

// The files a producer writes, named from -B and -D as it names them. The producer puts each in
// place only when it ends well, so a file already there is the user's: a failure leaves it alone.
std::vector<String> PushProducerFiles(const String &language, const Arguments &command) {
    String base = FileJoin(WorkingDir, OutputFileBase);
    std::vector<String> names;
    if (language == String("auto") || language == String("mauto")) {
        names = {base | String(".au"), base | String(".ec")};
    } else if (language == String("blif")) {
        names = {base | String(".blif"), base | String(".ctl.blif")};
    } else if (language == String("debug") && AsksLatex(command)) {
        names = {base | String(".tex")};
    } else {
        names = {base | String(".") | language};
    }
    for (const String &name : names) {
        struct stat st;
        if (lstat(name.toCharPtr(), &st) != 0) PushTargetFile(name);
    }
    return names;
}
// A producer that ended well wrote its files, and none of them empty.
void CheckProducerFiles(const String &producer, const std::vector<String> &names) {
    bool wroteOne = false;
    for (const String &name : names) {
        struct stat st;
        if (stat(name.toCharPtr(), &st) != 0) continue;
        if (S_ISREG(st.st_mode) && st.st_size == 0) RefuseEmptyOutput(producer, name);
        wroteOne = true;
    }
    if (!wroteOne && !names.empty()) RefuseEmptyOutput(producer, names[0]);
}
}  // namespace

int RunCodeProducers(const String &producerPrefix, const String &inputs, const Arguments &options) {
    int sum = 0;
    for (int i = 0; i < NStoredTargets; ++i) {
        const StoreTarget &target = Targets[i];
        if (target.language.empty()) continue;
        Command command;
        command.arguments.Word(producerPrefix | target.language).UserWords(target.argument);
        command.arguments += GeneralOptions;
        command.arguments += GeneralCodeProducerOptions;
        command.arguments += options;
        std::vector<String> files;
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
