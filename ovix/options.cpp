/*
 * Turns the command line into a Settings, in one of three ways chosen by the program's own name.
 * OptionAnalysis silences the verbose handler, picks the personality and, for brefa and prewl,
 * starts the kit before their analysis creates its name lists. Those two offer each word to
 * BatchOption first and handle only what it declines. The helpers that read a value move the
 * shared index i past it, so the loops continue with the next option. Bad input is reported
 * through handlers whose Print ends the run, which is why no error value comes back.
 */
#include "ovix/options.h"

#include <cstring>
#include <iostream>

#include "ovix/messages.h"
#include "ovix/ovix_fsm.h"
#include "support/base_name.h"
#include "tessil/information.h"
#include "tessil/program.h"

namespace ovix {

namespace {

const char Formats[] = "blif --> zsi, fc2";

bool Is(const char *word, const char *option) { return std::strcmp(word, option) == 0; }

// -messages lists the packages the personality reports through.
void StartAs(const char *name) {
    // prewl reports through the chk handlers; both other personalities use the ovix ones.
    if (std::strcmp(name, "prewl") == 0)
        tessil::StartProgram({name, Formats, {&chkErrorHandler, &chkVerboseHandler, &chkWarningHandler}, nullptr});
    else
        tessil::StartProgram({name, Formats, {&ovixErrorHandler, &ovixVerboseHandler, &ovixWarningHandler}, nullptr});
}

bool EndsWith(const std::string &text, const char *suffix) {
    std::size_t m = std::strlen(suffix);
    // The length test comes first: for a text shorter than the suffix, the unsigned subtraction
    // would wrap around.
    return text.size() >= m && text.compare(text.size() - m, m, suffix) == 0;
}

// The names after a list option: "{" names... "}", "{}", or one name; nothing when the option is last.
void ReadNameList(int argc, char **argv, int &i, Vzz_ListStruct *list, Message &errors) {
    // A list option in last place leaves the list as it was and is no error.
    if (i + 1 >= argc) return;
    const char *first = argv[++i];
    std::vector<const char *> names;
    // Braces count only as words of their own: "{ a b }" gives a and b, while "{a" is taken as a
    // single name.
    if (Is(first, "{")) {
        for (;;) {
            // Print ends the run here, so the next line does not read past the last argument.
            if (++i >= argc) errors.Print(BadNameList);
            if (Is(argv[i], "}")) break;
            names.push_back(argv[i]);
        }
    } else if (!Is(first, "{}")) {
        names.push_back(first);
    }
    // The list outlives one option, so a name given again, even by a later option, is added once.
    for (const char *name : names)
        if (!NameListHas(list, name)) NameListAdd(list, name);
}

std::string BaseNameLessFc2(const char *word) {
    std::string name = word;
    // One suffix is taken off: "out/net.fc2" gives "out/net", and "a.fc2.fc2" gives "a.fc2".
    if (EndsWith(name, ".fc2")) name.resize(name.size() - 4);
    return name;
}

void OvixOptionAnalysis(int argc, char **argv, Settings &s) {
    StartAs("ovix");
    // The shell gets the program name, the -file pairs and the options not known here. The netlist
    // and relation names stay in Settings and are not passed on.
    s.shellArguments.push_back(argv[0]);
    for (int i = 1; i < argc; i++) {
        const char *word = argv[i];
        if (Is(word, "-info") || Is(word, "-version") || Is(word, "-messages")) {
            tessil::StandardRequest(word);
        } else if (Is(word, "-rel")) {
            if (++i >= argc) ovixHelpSyntaxError.Print(1);
            s.relationFileName = NetlistName(argv[i]);
            s.hasRelation = true;
        } else if (Is(word, "-nographic")) {
            s.noGraphic = true;
        } else if (Is(word, "-help")) {
            ovixHelpSyntaxError.Print(1);
        } else if (Is(word, "-file")) {
            if (i + 1 >= argc) ovixHelpSyntaxError.Print(1);
            s.shellArguments.push_back(word);
            s.shellArguments.push_back(argv[++i]);
        } else if (Is(word, "-naive_test")) {
            s.naiveTestCaseFlag = true;
        } else if (word[0] == '-') {
            ovixWarningHandler.Arg(word).Print(UnknownOption);
            // Warned about, yet still handed on, since it may be an option of the shell.
            s.shellArguments.push_back(word);
        } else {
            if (s.hasBlif) ovixHelpSyntaxError.Print(1);
            s.blifFileName = NetlistName(word);
            s.hasBlif = true;
        }
    }
}

// The options brefa and prewl share: -B, -v, the other two-character options, -info, -version, -rel
// and -help. false for any other word.
bool BatchOption(int argc, char **argv, int &i, Settings &s, Message &warnings, MessagePackage &usage) {
    const char *word = argv[i];
    // Every two-character option ends in this branch, known or not, so a new one must be added
    // here: the callers would not get to see it. A lone "-" is one character and goes on to them.
    if (word[0] == '-' && std::strlen(word) == 2) {
        if (Is(word, "-B")) {
            // A name that leaves no file name once ".fc2" is taken off (out/, .fc2, '') would write
            // a hidden ".fc2": answered as a missing one.
            if (++i >= argc || !brame::NamesAFile(BaseNameLessFc2(argv[i]))) ovixErrorHandler.Print(BaseNameMissing);
            s.baseName = BaseNameLessFc2(argv[i]);
            s.hasBaseName = true;
        } else if (Is(word, "-v")) {
            ovixVerboseHandler.SetStream(&std::cerr);
        } else {
            warnings.Arg(word).Print(UnknownOption);
        }
    } else if (Is(word, "-info") || Is(word, "-version") || Is(word, "-messages")) {
        tessil::StandardRequest(word);
    } else if (Is(word, "-rel")) {
        if (++i >= argc) usage.Print(1);
        s.relationFileName = NetlistName(argv[i]);
        s.hasRelation = true;
    } else if (Is(word, "-help")) {
        usage.Print(1);
    } else {
        return false;
    }
    return true;
}

void BrefaOptionAnalysis(int argc, char **argv, Settings &s) {
    StartAs("brefa");
    s.inputSignalList = NameListCreate();
    s.outputSignalList = NameListCreate();
    if (argc < 2) ovixErrorHandler.Print(FileMissing);
    for (int i = 1; i < argc; i++) {
        const char *word = argv[i];
        // Nothing is left to do: BatchOption has dealt with the word and moved i past any value.
        if (BatchOption(argc, argv, i, s, ovixWarningHandler, fsmHelpSyntaxError)) {
        } else if (Is(word, "-reach")) {
            s.optionBitset |= ReachRequest;
        } else if (Is(word, "-reduce")) {
            s.optionBitset |= ReduceRequest;
        } else if (Is(word, "-ihide") || Is(word, "-isee") || Is(word, "-ohide") || Is(word, "-osee")) {
            // The letters of the option give both choices: "-isee" has 'i' and 's', so input side
            // and mode 1; "-ohide" has 'o' and 'h', so output side and mode 0.
            bool input = word[1] == 'i';
            int mode = word[2] == 'h' ? 0 : 1;
            int &side = input ? s.inputVisibilityType : s.outputVisibilityType;
            // Hide and see exclude each other on one side only: -ihide with -osee is accepted, and
            // repeating -ihide adds to the same list.
            if (side != -1 && side != mode) ovixErrorHandler.Print(SeeAndHide);
            side = mode;
            ReadNameList(argc, argv, i, input ? s.inputSignalList : s.outputSignalList, ovixErrorHandler);
        } else if (word[0] == '-') {
            ovixWarningHandler.Arg(word).Print(UnknownOption);
        } else if (s.hasBlif) {
            ovixWarningHandler.Print(FirstFileOnly);
        } else {
            s.blifFileName = NetlistName(word);
            s.hasBlif = true;
        }
    }
    // Catches a command line of options alone, which the argc test above lets through.
    if (!s.hasBlif) ovixErrorHandler.Print(FileMissing);
}

void PrewlOptionAnalysis(int argc, char **argv, Settings &s) {
    StartAs("prewl");
    s.inputSignalList = NameListCreate();
    s.outputSignalList = NameListCreate();
    if (argc < 2) chkErrorHandler.Print(FileMissing);
    for (int i = 1; i < argc; i++) {
        const char *word = argv[i];
        if (BatchOption(argc, argv, i, s, chkWarningHandler, prewlHelpSyntaxError)) {
        } else if (Is(word, "-output")) {
            ReadNameList(argc, argv, i, s.outputSignalList, chkErrorHandler);
        } else if (Is(word, "-input")) {
            ReadNameList(argc, argv, i, s.inputSignalList, chkErrorHandler);
        } else if (word[0] == '-') {
            chkWarningHandler.Arg(word).Print(UnknownOption);
        } else {
            // A second netlist ends the run here, whereas brefa warns and keeps the first.
            if (s.hasBlif) prewlHelpSyntaxError.Print(1);
            s.blifFileName = NetlistName(word);
            s.hasBlif = true;
        }
    }
    if (!s.hasBlif) chkErrorHandler.Print(FileMissing);
}

}  // namespace

int TestProcessorName(const char *path, const char *name) {
    const char *slash = std::strrchr(path, '/');
    // The result is that of strcmp, so 0 means a match: "/usr/bin/brefa" matches "brefa".
    return std::strcmp(slash ? slash + 1 : path, name);
}

std::string NetlistName(const char *word) {
    std::string name = word;
    // The test is case-sensitive: "adder" becomes "adder.blif" and "adder.bddf" stays, but
    // "adder.BLIF" becomes "adder.BLIF.blif".
    if (!EndsWith(name, ".blif") && !EndsWith(name, ".bddf")) name += ".blif";
    return name;
}

void InitializeVzzEnvironment() {
    static Vzz_Transaction transaction = nullptr;
    // The static pointer records that the kit was started. If creating the transaction fails it
    // stays null, and a later call goes through the whole start again.
    if (transaction) return;
    Vzz_UtilLibInit();
    Vzz_VzzLibInit();
    transaction = Vzz_TransactionCreateFromTransaction(nullptr, -1);
    if (transaction) Vzz_TransactionSetCurrent(transaction);
}

void OptionAnalysis(int argc, char **argv, Settings &settings) {
    // Must precede the reading of the options, or it would undo a -v.
    ovixVerboseHandler.SetStream(nullptr);
    const char *self = argc > 0 ? argv[0] : "ovix";
    if (TestProcessorName(self, "brefa") == 0) {
        settings.personality = BREFA_PROCESSOR;
        // The kit has to be running before the analysis, which begins by creating kit lists.
        InitializeVzzEnvironment();
        BrefaOptionAnalysis(argc, argv, settings);
    } else if (TestProcessorName(self, "prewl") == 0) {
        settings.personality = PREWL_PROCESSOR;
        InitializeVzzEnvironment();
        PrewlOptionAnalysis(argc, argv, settings);
    } else {
        // Any other name lands here, and the kit is not started on this path.
        settings.personality = OVIX_PROCESSOR;
        OvixOptionAnalysis(argc, argv, settings);
    }
}

}  // namespace ovix
