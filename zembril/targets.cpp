/*
 * Keeps the table of requested target languages and runs one code producer for each. SetTarget
 * fills the table from the user's text, CheckTargetLanguages then blanks the languages whose
 * producer cannot be executed, and RunCodeProducers runs what is left. A producer's program is a
 * format prefix glued to the language name, so the same table serves the sc, ssc and oc formats.
 */
#include "zembril/targets.h"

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

// Splits the text at its first colon: c:one two gives the language c and the argument "one two",
// which is cut into separate words when the command is built. Returns 1 when the target is stored
// and 0 when its language is already there.
int SetTarget(const String &target) {
    String text = target.empty() ? DefaultTarget : target;
    int colon = text.index(':');
    String language = colon < 0 ? text : text(0, colon);
    String argument = colon < 0 ? String() : text(colon + 1, -1);

    // Names of the chain's own formats are refused as target languages.
    for (const char *format : {"ic", "lc", "sc", "oc", "ssc"})
        if (language == String(format)) error.Arg(language.toCharPtr()).Print(7);
    if (language == String("causal")) error.Arg("ssc").Print(7);

    // The first request for a language wins, and its argument is kept. Looking for duplicates
    // before testing for a full table means that a repeated language only warns even when no slot
    // is free.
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
    // Any format other than ScFile and OcFile falls to the ssc producers.
    const String &prefix = format == ScFile ? ScLPath : format == OcFile ? OcLPath : SscLPath;
    int valid = 0;
    for (int i = 0; i < NStoredTargets; ++i) {
        String producer = prefix | Targets[i].language;
        if (IsExecutable(producer)) {
            ++valid;
        } else {
            warning.Arg(Targets[i].language.toCharPtr()).Print(14);
            warning.Arg(BaseName(producer).toCharPtr()).Arg(producer.toCharPtr()).Print(17);
            // An empty language marks the slot as dropped. The slot stays in place, so
            // NStoredTargets does not change and loops over the table must skip empty languages.
            Targets[i].language = "";
        }
    }
    if (valid == 0) error.Print(6);
}

namespace {
// A producer that ended well wrote at least one file, and none of them empty; which files it
// writes (the netlist's companions, a file per instance, a Makefile) is its own to decide, and it
// tells them through the shared output functions. An empty file it put in place goes: the run
// failed.
void CheckProducerFiles(const String &producer) {
    std::vector<String> written = NotedOutputs();
    for (const String &name : written) {
        struct stat st;
        // stat follows links, so the size tested is that of the file behind a link. Files that are
        // gone, not regular or not empty pass.
        if (stat(name.toCharPtr(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size != 0) continue;
        // A link written through stays a link.
        if (lstat(name.toCharPtr(), &st) == 0 && S_ISREG(st.st_mode)) RemoveFile(name);
        RefuseEmptyOutput(producer, name);
    }
    // With no output noted there is no file to name, so the message gets the pattern of the
    // expected base name.
    if (written.empty()) RefuseEmptyOutput(producer, FileJoin(WorkingDir, OutputFileBase) | String(".*"));
}

}  // namespace

namespace {
// A producer's command before its -s and its inputs.
Command ProducerCommand(const String &producerPrefix, const StoreTarget &target, const Arguments &options) {
    Command command;
    // The target's own argument comes first, then the options from the most general to those of
    // the format.
    command.arguments.Word(producerPrefix | target.language).UserWords(target.argument);
    command.arguments += GeneralOptions;
    command.arguments += GeneralCodeProducerOptions;
    command.arguments += options;
    return command;
}
}  // namespace

int RunCodeProducers(const String &producerPrefix, const String &inputs, const Arguments &options) {
    int sum = 0;
    for (int i = 0; i < NStoredTargets; ++i) {
        const StoreTarget &target = Targets[i];
        if (target.language.empty()) continue;
        Command command = ProducerCommand(producerPrefix, target, options);
        if (SilentOption) command.arguments.Word("-s");
        command.arguments.Names(inputs);
        // The notes are cleared before each run, so that CheckProducerFiles sees the outputs of
        // this producer and not those of the one before.
        ClearOutputNote();
        int status = System(command);
        if (status != 0) RefuseReplacedInput();
        if (status == 0 && !SilentOption && !DontCount) CheckProducerFiles(producerPrefix | target.language);
        // A failed producer does not stop the others; its status is added to the result.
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
