/*
 * Runs a Tcl shell whose commands load one machine, ask questions of it and write it out, the
 * answers going back as lines to a graphical interface. RunEngineShell keeps the settings and
 * enters Tcl_Main, which calls ChildAppInit to register the command table and load the first file,
 * if one is given. Each command passes through RunCommand, which checks the number of words,
 * clears old abort requests and turns a failure of the BDD kit into an orderly end. The commands
 * share TheOvixFsmPtr, so read_blif has to come before those that need a machine. Commands that
 * take six signal lists fill the machine's lists first and empty them before they end, so that one
 * question does not leak into the next.
 */
#include "ovix/engine.h"

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "ovix/fc2.h"
#include "ovix/fc2_support.h"
#include "ovix/interface.h"
#include "ovix/loading.h"
#include "ovix/messages.h"
#include "ovix/ovix_fsm.h"
#include "ovix/seqdc.h"
#include "support/output_files.h"
#include "tessil/chain_folder.h"

namespace ovix {

namespace {

// Kept in a variable because Tcl_Main hands ChildAppInit nothing but the interpreter. It points at
// the caller's object, which stays alive because RunEngineShell does not return.
const Settings *shellSettings = nullptr;
// Set by RequestAbandon and read by RunCommand to tell an abort the user asked for from a real
// failure of the kit. The type is one that may be written from a signal handler.
volatile std::sig_atomic_t abandonRequested = 0;
// Test sequences ignore which predecessors are missing: set by -naive_test or get_fsm_tests -naive,
// and kept for the rest of the session.
bool naiveTestCaseFlag = false;

// Counts in interface lines are 32-bit integers, the largest for anything above.

void ErrorLine(const std::string &text) { SendInterfaceLine("Error " + TclQuoted(text)); }

// True when there is no machine, the error having already gone to the interface. Callers then
// return TCL_OK, since a Tcl error would report the same thing a second time.
bool NoMachine() {
    if (TheOvixFsmPtr) return false;
    ErrorLine("No FSM in current context");
    return true;
}

// The test is needed because ReportAbandon calls this after any abandoned command, even one that
// ran before a machine was loaded.
void ClearLists() {
    if (TheOvixFsmPtr) TheOvixFsmPtr->ClearSignalLists();
}

// Hands the code back so that a command can set its message and return in one statement; the
// length -1 makes Tcl read up to the terminating null.
int SetResult(Tcl_Interp *interp, const std::string &text, int code) {
    Tcl_SetObjResult(interp, Tcl_NewStringObj(text.c_str(), -1));
    return code;
}

// ---- help -------------------------------------------------------------------------------------

struct TclNewCommand {
    const char *name, *description, *syntax;
    const char *GetName() const { return name; }
    const char *GetDescription() const { return description; }
    const char *GetSyntax() const { return syntax ? syntax : name; }
};

// The list is filled and sorted on the first call and returned as it is afterwards, so entries may
// be written in any order above. It is separate from childNewCommands: a new command needs a row
// in both to be callable and to appear in help.
const std::vector<TclNewCommand> &NewTclCommandList() {
    static std::vector<TclNewCommand> list;
    if (!list.empty()) return list;
    list = {
        {"help", "Prints an help on commands",
         "help [<command>]\n\twhere:\n\t- <command>is the name of the command on which to get help"},
        {"read_blif", "Reads in a blif file", "read_blif file.blif [relfile.blif]"},
        {"read_seqdc", "Reads in a sequential care set", "read_seqdc file.blif"},
        {"signals", "Modifys Signal Lists",
         "signals [-action | -test_inputs | -test_outputs] bool\n\twhere\n\t- action: adds/removes action "
         "output signals\n\t- test_inputs: adds/removes test inputs signals\n\t- output: adds/removes test "
         "outputs signals"},
        {"reachable_states", "Computes the set of reachable states of the FSM", nullptr},
        {"check_outputs", "Checks the emission of the selected outputs", nullptr},
        {"fsm_minimize", "Minimize the FSM", nullptr},
        {"save_fsm", "Save the FSM in an available format", nullptr},
        {"fsm_prop", "Checks predicate properties",
         "fsm_prop <predicate-type> <action-type>\n\twhere:\n\t- <predicate-type> is must or can\n\t- "
         "<action-type> is exit or idle"},
        {"get_fsm_stats", "get FSM statistics", nullptr},
        {"get_fsm_tests", "get test cases", "get_fsm_tests reached.blif [seqdc.blif]"},
        {"latch_to_bdd_order", "State configurations in BDD order",
         "latch_to_bdd_order state_file. Generates state_file.ord"},
    };
    std::sort(list.begin(), list.end(), [](const TclNewCommand &a, const TclNewCommand &b) {
        return std::strcmp(a.name, b.name) < 0;
    });
    return list;
}

// With no argument prints one line per entry, otherwise the entry of that exact name with its
// syntax. A command that is registered but not in the help list, such as print_state_bdd, gets the
// "Bad command name" error.
int TclHelp(Tcl_Interp *interp, int argc, const char **argv) {
    const std::vector<TclNewCommand> &list = NewTclCommandList();
    std::size_t width = 0;
    for (const TclNewCommand &c : list) width = std::max(width, std::strlen(c.GetName()));
    // One more than the longest name keeps a blank before each arrow. The longest is
    // latch_to_bdd_order with 18 characters, so the width is 19 and "help" is followed by 15
    // blanks.
    width++;
    auto line = [width](const TclNewCommand &c) {
        std::string name = c.GetName();
        std::cout << name << std::string(width - name.size(), ' ') << "-> " << c.GetDescription() << "\n";
    };
    if (argc == 1) {
        for (const TclNewCommand &c : list) line(c);
        std::cout.flush();
        return TCL_OK;
    }
    for (const TclNewCommand &c : list) {
        if (std::strcmp(c.GetName(), argv[1]) != 0) continue;
        line(c);
        std::cout << "Syntax: " << c.GetSyntax() << "\n";
        std::cout.flush();
        return TCL_OK;
    }
    return SetResult(interp, std::string("Bad command name \"") + argv[1] + "\"", TCL_ERROR);
}

// ---- lists and care sets ----------------------------------------------------------------------

// Fills the six name lists of the current machine from argv[0..5].
void FillSixLists(const char **argv) {
    OvixFsm *fsm = TheOvixFsmPtr;
    // The order is part of the command syntax: hidden, absent and present inputs, then the same
    // three for outputs. A change here must be made in the interface and in each command that
    // reads argv by position, such as check_outputs.
    Vzz_ListStruct *lists[6] = {fsm->GetInputNameList(HiddenNames),  fsm->GetInputNameList(AbsentNames),  fsm->GetInputNameList(PresentNames),
                                fsm->GetOutputNameList(HiddenNames), fsm->GetOutputNameList(AbsentNames), fsm->GetOutputNameList(PresentNames)};
    for (int i = 0; i < 6; i++) FillSignalListWithString(argv[i], lists[i]);
}

// A name list as the engine reads it (names cut at each blank) made into the Tcl command "list" of
// those names, each one word that the interface reads back as the name.
std::string TclListCommand(const char *text) {
    std::string command = "[list ";
    std::size_t start = 0, length = std::strlen(text);
    // For "A B" the first word ends at 1 and the next starts at 2, where the nonzero start adds
    // the separating blank; the second ends at 3 and start becomes 4, past the length. An empty
    // text gives a list command without words, a blank at the end adds nothing, and two blanks in
    // a row give an empty word.
    while (start < length) {
        std::size_t blank = start + std::strcspn(text + start, " ");
        if (start) command += ' ';
        command += TclListElement(std::string(text + start, blank - start));
        start = blank + 1;
    }
    return command + "]";
}

// Reports an input condition that leaves no input allowed; true when it did.
bool Inconsistent(const InputCareSet &care) {
    if (care.IsConsitent()) return false;
    ErrorLine("The input condition is incompatible with the relations. Please change the input condition");
    // The callers return at once when this function says true, so the lists they filled have to be
    // emptied here.
    ClearLists();
    SendInterfaceLine("EndOfCheckOutput");
    return true;
}

void ComputeReachable() {
    DisplayWhat("Computing Reachable States...");
    TheOvixFsmPtr->SetReachableInfo();
    SendInterfaceLine("DisplayStateSizes " + TheOvixFsmPtr->GetStateSpaceSizeText());
}

// ---- state words ------------------------------------------------------------------------------

struct StateWords {
    // The character at index i of a word stands for vars[i], so the order of this vector decides
    // how the printed states read.
    std::vector<Vzz_Label> vars;
    std::ostream *out;
};

// Writes one line for each way of filling the '?' places from index from onwards, '-' before '*',
// so n open places give 2^n lines. For example "*?-?" gives "*---", "*--*", "**--" and "**-*".
void WriteExpanded(std::string &word, std::size_t from, std::ostream &out) {
    std::size_t k = word.find('?', from);
    if (k == std::string::npos) {
        out << word << "\n";
        return;
    }
    word[k] = '-';
    WriteExpanded(word, k + 1, out);
    word[k] = '*';
    WriteExpanded(word, k + 1, out);
    word[k] = '?';
}

// Receives one path of the state BDD as a list of literals and prints the states it covers. A
// variable missing from the path may take either value, so its place stays '?' until WriteExpanded
// fills it. Two paths of a BDD share no state, so no state is printed twice.
int WritePath(Vzz_ListStruct *cube, Vzz_Ptr closure) {
    StateWords *words = static_cast<StateWords *>(closure);
    std::string word(words->vars.size(), '?');
    for (Vzz_Cell c = Vzz_ListGetFirstCell(cube); c; c = Vzz_CellGetNext(c)) {
        Vzz_Label literal = static_cast<Vzz_Label>(Vzz_CellGetElt(c));
        // A literal carries both a variable and a sign, hence one call to find the place in the
        // word and another to choose between '*' for true and '-' for false.
        Vzz_Label var = Vzz_CspVarGetBddVar(literal);
        for (std::size_t i = 0; i < words->vars.size(); i++)
            if (words->vars[i] == var) word[i] = Vzz_LabelTestIsPosCspVar(literal) ? '*' : '-';
    }
    WriteExpanded(word, 0, *words->out);
    return 1;
}

// ---- the commands -----------------------------------------------------------------------------

int TclToGUI(Tcl_Interp *, int, const char **argv) {
    SendInterfaceLine(argv[1]);
    return TCL_OK;
}

int TclReadBlif(Tcl_Interp *interp, int argc, const char **argv) {
    // A nonzero result ends the command before the processor is set, still with TCL_OK, so the
    // session goes on. The relation file is passed on when a second word was given, null
    // otherwise.
    if (InitialiseOvixFsm(OVIX_PROCESSOR, argv[1], argc == 3 ? argv[2] : nullptr)) return TCL_OK;
    TheOvixFsmPtr->SetProcessor(OVIX_PROCESSOR);
    Tcl_ResetResult(interp);
    return TCL_OK;
}

// What a command builds under a sequential care set, released however the command ends.
struct CareSetProduct {
    // Created with the object, so that the destructor can delete it without a test even when Build
    // was not called or failed.
    Vzz_ListStruct *names = NameListCreate();
    Vzz_NetworkStruct *careSet = nullptr;
    OvixFsm *product = nullptr;
    CareSetProduct() = default;
    // A copy would release the same three objects a second time.
    CareSetProduct(const CareSetProduct &) = delete;
    CareSetProduct &operator=(const CareSetProduct &) = delete;
    ~CareSetProduct() {
        // The product was made from the care set, so it is released first. It may still be null
        // here, which delete accepts; careSet is tested before the kit is called.
        delete product;
        if (careSet) Vzz_VzzDelete(careSet);
        Vzz_VzzDelete(names);
    }
    // Builds the product of the current machine with the observer of file; false when none was built
    // (already reported).
    bool Build(const char *file) {
        product = CreateProductOvixFsmFromSeqdcFile(file, careSet, names);
        return product != nullptr;
    }
    // The reachable states of the product; each latch of the observer has its vertex there.
    void Explore() {
        // Call this after Build has returned true, since both the product and the care set network
        // are used without a test.
        product->SetReachableInfo();
        const Vzz_ListStruct *latches = Vzz_NetworkGetConstLatchList(careSet);
        for (Vzz_Cell c = Vzz_ListGetFirstCell(latches); c; c = Vzz_CellGetNext(c)) {
            const char *name = Vzz_VertexGetName(static_cast<Vzz_VertexStruct *>(Vzz_CellGetElt(c)));
            if (!Vzz_NetworkGetVertexFromName(product->GetNetwork(), name))
                Vzz_AssertionFailed("prodLatchVertex != (Vzz_Vertex) NULL", "ovixcmd", 1);
        }
    }
};

int TclReadSequentialCareSetBlif(Tcl_Interp *interp, int argc, const char **argv) {
    if (argc == 4 && std::strcmp(argv[3], "-print") != 0)
        return SetResult(interp,
                         std::string("wrong # args: must be \"") + argv[0] +
                             " seq_file_name \"signal_name_list\" [-print]\"",
                         TCL_ERROR);
    if (NoMachine()) return TCL_OK;
    OvixFsm *fsm = TheOvixFsmPtr;
    CareSetProduct made;
    // Build passes these names on to the creation of the product, so they must be filled in before
    // it is called.
    FillSignalListWithString(argv[2], made.names);
    // The reason has been reported by the time Build returns false, so no message is added to the
    // Tcl result.
    if (!made.Build(argv[1])) return TCL_ERROR;
    made.Explore();
    // The states of the circuit that the product reaches: the observer's latches quantified away.
    BddRef states(GetCircuitStatesOfProduct(made.product, fsm->GetNetwork()));
    std::cerr << "Main FSM states: " << Vzz_BddGetOnsetSize(states, fsm->VariableSet(0)) << " states.\n";
    if (argc == 4) {
        // Characters follow the BDD order of the state variables, which need not be the order of
        // the latches in the network; latch_to_bdd_order converts a file of states to the same
        // order.
        StateWords words{VarsInBddOrder(fsm->VariableSet(0)), &std::cerr};
        Vzz_BddEnumOnsetPaths(states, WritePath, &words);
    }
    std::cerr.flush();
    Tcl_ResetResult(interp);
    return TCL_OK;
}

int TclModifySignalList(Tcl_Interp *interp, int, const char **argv) {
    int value = 0;
    // Takes the boolean words of Tcl, such as 1, yes, true and on or their opposites.
    if (Tcl_GetBoolean(interp, argv[2], &value) != TCL_OK) {
        std::cerr << "Bad boolean passed to \"signals\"\n";
        return TCL_ERROR;
    }
    const char *what = std::strcmp(argv[1], "-action") == 0         ? "Action outputs"
                       : std::strcmp(argv[1], "-test_inputs") == 0  ? "Test inputs"
                       : std::strcmp(argv[1], "-test_outputs") == 0 ? "Test outputs"
                                                                     : nullptr;
    if (!what)
        return SetResult(interp,
                         std::string("bad option \"") + argv[1] +
                             "\": must be -action or -test_inputs or -test_outputs",
                         TCL_ERROR);
    std::cerr << what;
    if (TheOvixFsmPtr) TheOvixFsmPtr->SetReachableInfo();
    std::cerr << (value ? " to add" : " to remove") << "\n";
    return TCL_OK;
}

int TclReachableStates(Tcl_Interp *, int, const char **) {
    if (NoMachine()) return TCL_OK;
    SendInterfaceLine("DisplayReachableStates");
    SendInterfaceLine("DisableResultButtons .reachable_states");
    ComputeReachable();
    // If the computation is abandoned, the exception skips this closing line and RunCommand sends
    // the lines of ReportAbandon in its place.
    SendInterfaceLine("EndOfReachableStates");
    return TCL_OK;
}

int TclCheckOutputs(Tcl_Interp *, int, const char **argv) {
    if (NoMachine()) return TCL_OK;
    OvixFsm *fsm = TheOvixFsmPtr;
    FillSixLists(argv + 1);
    // The care set is made from the absent and present inputs, so FillSixLists has to run first.
    InputCareSet care(fsm, fsm->GetInputNameList(AbsentNames), fsm->GetInputNameList(PresentNames));
    if (Inconsistent(care)) return TCL_OK;
    SendInterfaceLine("DisplayCheckOutput");
    SendInterfaceLine("DisableResultButtons .checkoutput");
    SendInterfaceLine("ResetCheckOutputList");
    // Words 5 and 6 are the fifth and sixth lists, the absent and the present outputs, passed on
    // as they were received.
    SendInterfaceLine(std::string("SetCheckOutputList ") + TclQuoted(argv[5]) + " " + TclQuoted(argv[6]));
    ComputeReachable();
    // The reachable states must be known by now: the emission check confines the care set to them.
    // If it stops early on a sequence it could not save, the closing lines below are still sent
    // and the panel is finished.
    fsm->CheckEmission(fsm->GetStateSpaceBdd(), &care);
    SendInterfaceLine("global symbolicName");
    SendInterfaceLine(".checkoutput$symbolicName(Dismiss) configure -state normal");
    SendInterfaceLine("update");
    SendInterfaceLine("EndOfCheckOutput");
    ClearLists();
    return TCL_OK;
}

int TclFsmMinimize(Tcl_Interp *, int, const char **argv) {
    if (NoMachine()) return TCL_OK;
    FillSixLists(argv + 1);
    SendInterfaceLine("DisplayReduce");
    SendInterfaceLine("DisableResultButtons .reduce");
    // Zero means that the file was written. The six lists are then sent back with the closing
    // line, so that the interface knows which signals the reduced machine was made for; on failure
    // the buttons are merely enabled again.
    if (MinimiseIntoFc2(argv[7]) == 0) {
        std::string line = "EndOfReduction";
        for (int i = 1; i <= 6; i++) line += " " + TclListCommand(argv[i]);
        SendInterfaceLine(line);
    } else {
        SendInterfaceLine("EnableButtons");
    }
    ClearLists();
    return TCL_OK;
}

bool EndsWith(const std::string &text, const std::string &suffix) {
    // The sizes are compared first because the subtraction is unsigned and would wrap round for a
    // text shorter than the suffix. For "a.bddf" and ".bddf" the comparison starts at 6 - 5 = 1.
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

int TclSaveFsm(Tcl_Interp *, int, const char **argv) {
    if (NoMachine()) return TCL_OK;
    std::string file = argv[1], format = argv[2];
    if (format != "bddf") {
        ErrorLine(format + ": Wrong file format, must be bddf");
        return TCL_OK;
    }
    if (!EndsWith(file, ".bddf")) {
        ErrorLine(file + ": Wrong file name extension, must be `.bddf'");
        return TCL_OK;
    }
    TheOvixFsmPtr->SetReachableInfo();
    Vzz_FsmBuildVertexToBddTable(TheOvixFsmPtr->GetFsm());
    // Written under a temporary name beside the file, which it takes once whole: a failure leaves an
    // earlier file of that name as it was.
    const char *temporary = brame::MakeOutputFile(file.c_str(), 0666);
    // A failure to make the temporary name and a failure to open it both leave out null, and so
    // share one error path.
    std::FILE *out = temporary ? std::fopen(temporary, "w") : nullptr;
    if (!out) {
        brame::RemoveOutputFiles();
        ErrorLine(file + ": can not open for writing");
        return TCL_OK;
    }
    // A name the format cannot hold is refused before anything is written: an error of this
    // command, the new file removed and the session going on.
    try {
        // The roles the machine's netlist gave its wires go with it.
        std::fputs(NetlistRoleLines(TheOvixFsmPtr->GetRoles()).c_str(), out);
        Vzz_BddfFileWrite(out, TheOvixFsmPtr->GetFsm());
    } catch (const Vzz_Failure &failure) {
        // The file is closed and removed before the kind of failure is looked at, so that an
        // abort, which is thrown on to RunCommand, leaves no temporary file either.
        std::fclose(out);
        brame::RemoveOutputFiles();
        if (IsUserAbort(failure)) throw;
        ErrorLine(file + ": " + failure.what());
        return TCL_OK;
    }
    // The error mark must be read before fclose, after which the stream is gone. fclose can fail
    // too, when the last buffered bytes are written, and the short-circuit tests keep the commit
    // from running after either failure.
    bool failed = std::ferror(out) != 0;
    if (std::fclose(out) != 0 || failed || brame::CommitOutputFiles()) {
        brame::RemoveOutputFiles();
        ErrorLine(file + ": can not open for writing");
    }
    return TCL_OK;
}

// Pass true when DisableButtons has already been sent, as for a wrong word in fsm_prop, and false
// when the command stopped before that.
void ReenableAdvancedCheck(bool enable) {
    SendInterfaceLine("global symbolicName");
    SendInterfaceLine("$symbolicName(AdvancedCheckButton) configure -state normal");
    if (enable) SendInterfaceLine("EnableButtons");
    SendInterfaceLine("update");
}

int TclFsmProp(Tcl_Interp *interp, int, const char **argv) {
    if (!TheOvixFsmPtr) {
        ErrorLine("No FSM in current context");
        ReenableAdvancedCheck(false);
        return TCL_OK;
    }
    OvixFsm *fsm = TheOvixFsmPtr;
    std::string predicate = argv[1], action = argv[2];
    bool can = predicate == "can", must = predicate == "must";
    bool idle = action == "idle", exit = action == "exit";
    SendInterfaceLine("DisableButtons");
    FillSixLists(argv + 3);
    InputCareSet care(fsm, fsm->GetInputNameList(AbsentNames), fsm->GetInputNameList(PresentNames));
    if (Inconsistent(care)) return TCL_OK;
    ComputeReachable();
    // Built whatever the question, though FsmMayIdle alone uses it. BddRef releases it on each way
    // out, the early returns included.
    BddRef goal(fsm->OutputListGoalBdd());
    // The words are told apart only once the goal is built: a wrong word still had the buttons
    // disabled, and gets them back.
    if (!can && !must) {
        ClearLists();
        ReenableAdvancedCheck(true);
        return SetResult(interp, "bad option \"" + predicate + "\": must be \"can\" or \"must\"", TCL_ERROR);
    }
    if (!idle && !exit) {
        ClearLists();
        ReenableAdvancedCheck(true);
        return SetResult(interp, "bad option \"" + action + "\": must be \"idle\" or \"exit\"", TCL_ERROR);
    }
    Vzz_Bdd reachable = fsm->GetStateSpaceBdd();
    const char *progress, *question;
    int answer;
    // A netlist without a termination wire does not say when the program ends: a termination
    // question would be answered No whatever the program does.
    const bool wire = fsm->GetRootReturnVtx() != nullptr;
    // Idling is asked of the outputs and needs no termination wire at this point; termination
    // cannot be decided without one.
    bool known = idle || wire;
    if (!known) {
        // The question is still worded, because the result line sent at the end names it next to
        // the answer Unknown.
        question = can ? "May Terminate" : "Must Terminate";
        answer = 0;
    } else if (can && idle) {
        progress = "Check if FSM can idle forever...", question = "May Idle Forever";
        DisplayWhat(progress);
        answer = fsm->FsmMayIdle(reachable, &care, goal);
    } else if (can) {
        progress = "Check if FSM can terminate...", question = "May Terminate";
        DisplayWhat(progress);
        answer = fsm->FsmMayExit(&care);
    } else if (idle) {
        progress = "Check if FSM must idle forever...", question = "Must Idle Forever";
        DisplayWhat(progress);
        answer = fsm->FsmMustIdle(reachable);
        // The program's end counts as an emission: without its wire, a program that ends emitting
        // nothing would be said to idle forever. A No stands, since the wire could only add one.
        known = wire || answer != 1;
    } else {
        progress = "Check if FSM must terminate...", question = "Must Terminate";
        DisplayWhat(progress);
        answer = fsm->FsmMustExit(reachable, &care);
    }
    if (!known)
        ovixWarningHandler.Arg(fsm->GetFileName() ? fsm->GetFileName() : "")
            .Arg(fsm->GetRoles().returnWire.c_str())
            .Print(NoTerminationWire);
    // Unknown takes precedence over whatever is in answer, and a value other than 1 reads as No.
    // The six lists follow, from argv[3] to argv[8], so that the interface can show the conditions
    // under which the question was asked.
    std::string line = std::string("SetAdvancedCheckResult ") + TclQuoted(question) + (!known ? " Unknown" : answer == 1 ? " Yes" : " No");
    for (int i = 3; i <= 8; i++) line += " " + TclQuoted(argv[i]);
    SendInterfaceLine(line);
    SendInterfaceLine("EndOfAdvancedCheck");
    ClearLists();
    return TCL_OK;
}

// The automaton viewer beside the chain's programs, as the chain finds its companions: ZEMBRIL's,
// or the folder this program runs from.
std::string KelpaPath() {
    // With a chain folder /opt/c the path is /opt/c/bin/kelpa; without one, an engine run from
    // /home/tools gives /home/tools/kelpa.
    const std::string chain = tessil::ChainFolder();
    return (chain.empty() ? tessil::ExecutableFolder() : chain + "/bin") + "/kelpa";
}

// A viewer that has ended is collected before the engine ends, so that none is left behind it
// unreaped (a viewer still running goes on beside the engine).
void ReapEndedViewers(ClientData) { Tcl_ReapDetachedProcs(); }

int TclCallKelpa(Tcl_Interp *interp, int argc, const char **argv) {
    // The exit handler is registered on the first call and not again, since Tcl would otherwise
    // run one copy per viewer started.
    static bool reaping = false;
    if (!reaping) {
        Tcl_CreateExitHandler(ReapEndedViewers, nullptr);
        reaping = true;
    }
    // The file name goes to exec as one word of its own: nothing in it is read as Tcl.
    std::vector<Tcl_Obj *> words = {Tcl_NewStringObj("exec", -1), Tcl_NewStringObj(KelpaPath().c_str(), -1)};
    // With a file, "&" makes exec return at once and leave the viewer running in the background.
    // Without one there is no "&", and the engine waits until the viewer ends.
    if (argc == 2) {
        words.push_back(Tcl_NewStringObj(argv[1], -1));
        words.push_back(Tcl_NewStringObj("&", -1));
    }
    // New Tcl objects start with a count of zero. Holding a reference keeps them alive during the
    // evaluation, and dropping it afterwards frees them.
    for (Tcl_Obj *w : words) Tcl_IncrRefCount(w);
    int code = Tcl_EvalObjv(interp, int(words.size()), words.data(), TCL_EVAL_GLOBAL);
    for (Tcl_Obj *w : words) Tcl_DecrRefCount(w);
    if (code != TCL_OK) ErrorLine("Couldn't find Kelpa to execute");
    // Clears the process number that a background exec leaves as its result, or Tcl's own message
    // after a failure, which the Error line has already replaced.
    Tcl_ResetResult(interp);
    return TCL_OK;
}

int TclSetVzzTraceFlags(Tcl_Interp *interp, int, const char **argv) {
    int flags = 0;
    if (Tcl_GetInt(interp, argv[1], &flags) != TCL_OK) {
        // Copied into a string because the pointer refers to the interpreter's result, which
        // SetResult is about to replace.
        std::string own = Tcl_GetStringResult(interp);
        return SetResult(interp, own + argv[1] + ": wrong type of arg: must be interger\"", TCL_ERROR);
    }
    Vzz_VzzStateSetTraceFlags(flags);
    return TCL_OK;
}

int TclGetFsmStats(Tcl_Interp *, int, const char **) {
    if (NoMachine()) return TCL_OK;
    OvixFsm *fsm = TheOvixFsmPtr;
    Vzz_NetworkStruct *network = fsm->GetNetwork();
    SendInterfaceLine("SetStats inputs " + std::to_string(Vzz_ListGetSize(Vzz_NetworkGetConstInputList(network))));
    SendInterfaceLine("SetStats outputs " + std::to_string(Vzz_ListGetSize(Vzz_NetworkGetConstOutputList(network))));
    SendInterfaceLine("SetStats latches " + std::to_string(Vzz_ListGetSize(Vzz_NetworkGetConstLatchList(network))));
    SendInterfaceLine("SetStats literals " + std::to_string(Vzz_NetworkGetLiteralCount(network)));
    // The number of states is sent if it is already known; asking for statistics does not start
    // the computation, which may be long.
    if (fsm->TestOperationBitSet(ReachableInfoSet)) {
        std::ostringstream states;
        states << fsm->GetStateSpaceSize();
        SendInterfaceLine("SetStats states " + states.str());
    }
    SendInterfaceLine("RefreshFsmStats");
    return TCL_OK;
}

int TclGetFsmTestCases(Tcl_Interp *interp, int argc, const char **argv) {
    std::string name = argv[0];
    // Four words are a command with three arguments, which must be reached file, care set file and
    // name list. An option in first place means that the name list was left out, hence a message
    // of its own.
    if (argc == 4 && argv[1][0] == '-')
        return SetResult(interp, "Bad args: must be \"" + name + " [-naive] reached_file [seqdc_file]\"",
                         TCL_ERROR);
    // The option makes the count odd: 2 or 4 words without it, 3 or 5 with it. Any other
    // combination is refused just below.
    bool naive = (argc == 3 || argc == 5) && std::strcmp(argv[1], "-naive") == 0;
    if (argc < 2 || argc > 5 || ((argc == 3 || argc == 5) && !naive))
        return SetResult(interp,
                         "Wrong # args: must be \"" + name +
                             " [-naive] reached_file [seqdc_file \"signal_name_list\"]\"",
                         TCL_ERROR);
    if (naive) naiveTestCaseFlag = true;
    if (NoMachine()) return TCL_OK;
    OvixFsm *fsm = TheOvixFsmPtr;
    // With "-naive r s names" argc is 5, args starts at argv[2] and count is 5 - 2 = 3, so that
    // args[0], args[1] and args[2] are the reached file, the care set file and the names, just as
    // without the option.
    const char **args = argv + (naive ? 2 : 1);
    int count = argc - (naive ? 2 : 1);
    const char *reached = args[0];
    std::cerr << "--- ovix: Test generation from reached states in " << reached << "\n";
    CareSetProduct made;
    if (count == 3) FillSignalListWithString(args[2], made.names);
    // An empty name list leads here as well, and a care set file given with it is then not read.
    // Past this point count is 3, so args[1] exists.
    if (Vzz_ListGetSize(made.names) == 0) {
        fsm->SetReachableInfo();
        fsm->GetTestCasesFromReachedStates(reached, "result-traces", naiveTestCaseFlag);
        return TCL_OK;
    }
    std::cerr << "--- ovix: taking into account sequential DC in " << args[1] << "\n";
    if (!made.Build(args[1])) return TCL_ERROR;
    std::cerr << "--- ovix: computing reachable states with seqdc\n";
    made.Explore();
    fsm->GetTestCasesFromReachedStatesAndSeqdc(made.product, reached, "result-traces", naiveTestCaseFlag);
    return TCL_OK;
}

int TclLatchOrderToBddOrderStates(Tcl_Interp *interp, int, const char **argv) {
    if (!TheOvixFsmPtr) {
        ErrorLine("No FSM in current context");
        ReenableAdvancedCheck(false);
        return TCL_OK;
    }
    OvixFsm *fsm = TheOvixFsmPtr;
    fsm->SetReachableInfo();
    std::ifstream in(argv[1]);
    if (!in) return SetResult(interp, std::string("Can not open file ") + argv[1], TCL_ERROR);
    const Vzz_ListStruct *latches = Vzz_NetworkGetConstLatchList(fsm->GetNetwork());
    std::vector<Vzz_Label> vars;
    for (Vzz_Cell c = Vzz_ListGetFirstCell(latches); c; c = Vzz_CellGetNext(c))
        vars.push_back(Vzz_VertexGetBddVar(static_cast<Vzz_VertexStruct *>(Vzz_CellGetElt(c))));
    // The place of each latch, in latch order, among the latches sorted in BDD order.
    std::vector<std::size_t> byOrder(vars.size());
    for (std::size_t i = 0; i < vars.size(); i++) byOrder[i] = i;
    std::sort(byOrder.begin(), byOrder.end(),
              [&](std::size_t a, std::size_t b) { return Vzz_LabelCompareOrder(vars[a], vars[b]) < 0; });
    std::vector<std::size_t> position(vars.size());
    // Turns the sorted order inside out. If latches 0, 1, 2 stand in BDD order as 2, 0, 1, byOrder
    // is {2, 0, 1} and position becomes {1, 2, 0}: latch 0 goes to place 1, latch 1 to place 2 and
    // latch 2 to place 0.
    for (std::size_t rank = 0; rank < byOrder.size(); rank++) position[byOrder[rank]] = rank;
    // Every line must hold one character per latch, as for get_fsm_tests: a wrong one is named in
    // an Error line, and nothing is written.
    std::vector<std::string> lines;
    bool good = true;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
        // This equality also keeps the index used when the words are written within the line. The
        // loop goes on after a bad line, so that one run names them all.
        if (line.size() == vars.size()) continue;
        ErrorLine(std::string(argv[1]) + ": line " + std::to_string(lines.size()) + " holds " +
                  std::to_string(line.size()) + " characters for " + std::to_string(vars.size()) + " latches");
        good = false;
    }
    if (!good) return TCL_OK;
    std::string outName = std::string(argv[1]) + ".ord";
    std::ofstream out;
    if (!brame::OpenOutputFile(out, outName.c_str(), 0666)) {
        brame::RemoveOutputFiles();
        ErrorLine("Open in write mode failed on file " + outName);
        return TCL_OK;
    }
    for (const std::string &line : lines) {
        std::string word(vars.size(), '-');
        // A line holds the last latch first, so latch i is read from the end. With position {1, 2,
        // 0} the line "xyz" has z for latch 0, y for latch 1 and x for latch 2, and becomes "xzy".
        // The places are a permutation, so every '-' of the initial word is overwritten.
        for (std::size_t i = 0; i < vars.size(); i++) word[position[i]] = line[line.size() - 1 - i];
        out << word << "\n";
    }
    // A file cut short (a full disk) never takes the name.
    if (!brame::CloseOutputFile(out) || brame::CommitOutputFiles()) {
        brame::RemoveOutputFiles();
        ErrorLine("Open in write mode failed on file " + outName);
    }
    return TCL_OK;
}

int TclPrintStateBdd(Tcl_Interp *, int, const char **) {
    if (NoMachine()) return TCL_OK;
    OvixFsm *fsm = TheOvixFsmPtr;
    // The state set is read directly below, so it has to be computed first.
    fsm->SetReachableInfo();
    StateWords words{VarsInBddOrder(fsm->VariableSet(0)), &std::cerr};
    Vzz_BddEnumOnsetPaths(fsm->GetStateSpaceBdd(), WritePath, &words);
    std::cerr.flush();
    return TCL_OK;
}

// ---- registration -----------------------------------------------------------------------------

typedef int (*CommandBody)(Tcl_Interp *, int, const char **);

struct EngineCommand {
    const char *name;
    CommandBody body;
    int least, most;       // words after the name; most -1: no limit
    const char *syntax;    // none: the name alone
    bool usage;            // "usage:" rather than "must be" in the argument error
};

// RunCommand holds the word count of a call to the limits of its row, and most bodies index argv
// relying on them: fsm_prop reads up to argv[8] because its row asks for at least 8 words.
// Lowering a minimum therefore needs a change in the body. The rows must outlive the interpreter,
// which keeps a pointer to each.
const EngineCommand childNewCommands[] = {
    {"to_gui", TclToGUI, 1, 1, "<message>", true},
    {"help", TclHelp, 0, 1, "[<command>]", true},
    {"read_blif", TclReadBlif, 1, 2, "file_name [relation_file_name]", false},
    {"read_seqdc", TclReadSequentialCareSetBlif, 2, 3, "seq_file_name \"signal_name_list\" [-print]", false},
    {"signals", TclModifySignalList, 2, 2, "[-action | -test_inputs | -test_outputs] bool", false},
    {"reachable_states", TclReachableStates, 0, 0, nullptr, false},
    {"check_outputs", TclCheckOutputs, 6, -1, "<list1> ... <list6>", false},
    {"fsm_minimize", TclFsmMinimize, 7, -1, "<list1> ... <list6> <fc2-file>", false},
    {"save_fsm", TclSaveFsm, 2, 2, "<file-name> <format>", false},
    {"fsm_prop", TclFsmProp, 8, -1, "<predicate-type> <action> <list1> ... <list6>", false},
    {"call_kelpa", TclCallKelpa, 0, 1, "<fc2-file>", false},
    {"set_vzz_flags", TclSetVzzTraceFlags, 1, 1, "<int-flag>", false},
    {"get_fsm_stats", TclGetFsmStats, 0, 0, nullptr, false},
    {"get_fsm_tests", TclGetFsmTestCases, 1, 4, nullptr, false},
    {"latch_to_bdd_order", TclLatchOrderToBddOrderStates, 1, 1, "state_file", false},
    {"print_state_bdd", TclPrintStateBdd, 0, 0, nullptr, false},
};

// The lines of an abandoned command, written from the command loop once the kit has given up.
void ReportAbandon() {
    SendInterfaceLine("DestroyScale");
    SendInterfaceLine("EnableButtons");
    SendInterfaceLine("EnableSignalSelection");
    // The variable is looked up on the interface's side, where it or the panel may not exist;
    // catch keeps that from becoming an error there.
    SendInterfaceLine("catch \"DismissResultPanel $blifName(CurrentResultPanel)\"");
    // The exception skipped the command's own clearing, so lists it had filled would otherwise
    // remain for the next one.
    ClearLists();
}

int RunCommand(ClientData data, Tcl_Interp *interp, int argc, const char **argv) {
    const EngineCommand &command = *static_cast<const EngineCommand *>(data);
    // Leaves out the command name. For read_blif with three words, 3 exceeds the maximum of 2 and
    // the error quotes the name followed by the syntax of its row.
    int words = argc - 1;
    // get_fsm_tests tells its own argument errors apart.
    if (command.body != TclGetFsmTestCases &&
        (words < command.least || (command.most >= 0 && words > command.most))) {
        std::string text = command.usage ? "wrong # args: usage: \"" : "wrong # args: must be \"";
        text += command.name;
        if (command.syntax) text += std::string(" ") + command.syntax;
        return SetResult(interp, text + "\"", TCL_ERROR);
    }
    // An abort asked while no command ran is forgotten.
    abandonRequested = 0;
    // RequestAbandon leaves its mark in two places, the flag and the kit, so both are cleared; a
    // request left in the kit could stop this new command.
    Vzz_VzzStateCancelAbort();
    try {
        return command.body(interp, argc, argv);
    } catch (const Vzz_Failure &) {
        // Any command the kit gives up on for an abort is abandoned: the machine stays as it was.
        if (!abandonRequested) KitFailed();
        abandonRequested = 0;
        ReportAbandon();
        Tcl_ResetResult(interp);
        return TCL_OK;
    }
}

}  // namespace

void DisplayWhat(const char *text) { SendInterfaceLine(std::string("DisplayWhatMessage ") + TclQuoted(text)); }

// The flag is set before the kit is told, so that it is already there when the kit throws and
// RunCommand looks at it.
void RequestAbandon() {
    abandonRequested = 1;
    Vzz_VzzStateRequestAbort();
}

// Dereferences the machine without a test, so the caller must have made sure that one is loaded,
// as fsm_minimize does. Zero means success.
int MinimiseIntoFc2(const char *path) { return SymbolicBisimulation(*TheOvixFsmPtr, path); }

// Called by Tcl_Main once the interpreter exists. The kit is set up and the commands registered
// before the first file is loaded, because the loading is itself a read_blif command.
int ChildAppInit(Tcl_Interp *interp) {
    if (Tcl_Init(interp) != TCL_OK) return TCL_ERROR;
    InitializeVzzEnvironment();
    for (const EngineCommand &command : childNewCommands)
        Tcl_CreateCommand(interp, command.name, RunCommand, const_cast<EngineCommand *>(&command), nullptr);
    if (shellSettings && shellSettings->hasBlif) {
        // Built as separate words, so a file name with blanks or Tcl characters stays one
        // argument. Going through the registered command gives this first load the same failure
        // handling as one typed later.
        std::vector<Tcl_Obj *> words = {Tcl_NewStringObj("read_blif", -1),
                                        Tcl_NewStringObj(shellSettings->blifFileName.c_str(), -1)};
        if (shellSettings->hasRelation)
            words.push_back(Tcl_NewStringObj(shellSettings->relationFileName.c_str(), -1));
        for (Tcl_Obj *w : words) Tcl_IncrRefCount(w);
        // The return code is not used: the shell starts even when the file could not be loaded,
        // and read_blif can then be given again.
        Tcl_EvalObjv(interp, int(words.size()), words.data(), TCL_EVAL_GLOBAL);
        for (Tcl_Obj *w : words) Tcl_DecrRefCount(w);
        Tcl_ResetResult(interp);
    }
    return TCL_OK;
}

// Does not return to its caller: Tcl_Main runs the command loop, and the exit below ends the
// process should it come back.
void RunEngineShell(const Settings &settings) {
    shellSettings = &settings;
    naiveTestCaseFlag = settings.naiveTestCaseFlag;
    static std::vector<std::string> texts;
    texts = settings.shellArguments;
    static std::vector<char *> vector;
    // The pointers refer to the characters inside texts, so texts must be complete by now and stay
    // unchanged from here on. Both vectors are static, so they live as long as the process.
    for (std::string &t : texts) vector.push_back(&t[0]);
    // Ends the array as an argv must end; the count given to Tcl_Main comes from texts and so
    // leaves this null out.
    vector.push_back(nullptr);
    Tcl_Main(int(texts.size()), vector.data(), ChildAppInit);
    std::exit(0);
}

}  // namespace ovix
