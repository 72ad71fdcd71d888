// The causality analyser: its message packages and reporting functions, the records
// it keeps beside the kit network, and the network object itself.
#pragma once

#include <sys/resource.h>

#include <cstdio>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "causality/settings.h"
#include "kiv/simulation_interface.h"
#include "support/cycle_report.h"
#include "tessil/message.h"
#include "vuzuz/vuzuz.h"

namespace vetch {

// --- Messages ---------------------------------------------------------------------------------------
extern Message syntaxError, systemError, error, warning, trace, verbose;
extern SimpleMessage finalMessage, internalError;

// The temporary header file: its name once created; removed by every exit of the run.
extern std::string TheHeaderFileName;
void RemoveHeaderFile();
// The temporaries of the output files being written: removed when the run ends on an error or a
// signal.
void RemovePartialOutputs();

void CannotOpenOutputFile_Syst(const char *name);
// A write into an output file failed (a full disk, the file-size limit, a closed pipe).
void CannotWriteOutputFile_Syst(const char *name);
void MissingInputFile_Syst();
void BadOptionD_Syst();
void BadOptionB_Syst();
// Where a program that is not constructive fails: the signals and source places of the cycles'
// nets that stay undetermined (FindUnstableCycle); none when the sc lacks its source pragmas.
struct UnstableCycle {
    std::vector<CycleSignal> signals;
    std::vector<CyclePlace> places;
};
// Errors 1, 2 and 4: the run ends with them only when endsRun (-no_kiv). A program that is not
// constructive is refused with the cycle's description when its places are known.
void NotCausal(bool endsRun, const UnstableCycle &cycle = UnstableCycle());
void BreakSingleCondition(bool endsRun);
void StaticCyclesError(bool endsRun);
void OutputOrderCycleError(long count);
void OutputOrderCycleError(const char *word);
void CyclicDependenciesBetweenOutputsMessageAndExit();
void CyclicDependenciesBetweenOutputsNoMessageAndExit();
void CyclicDependenciesBetweenOutputsMessageNoExit();
[[noreturn]] void VuZuZFailure();
void NoSourcePragmaWarning();
// Warning 7: the display was asked for and none can be opened.
void NoDisplayWarning();
// The error the display would have shown ends the run as it does without the display.
[[noreturn]] void EndWithoutDisplay();
void VetchTrace(const std::string &text);
void VetchWarning(const char *text);
void VetchError(const char *text);
// What the shared pragma reader reports while the sc reader has it read a pragma is a syntax error
// of the sc at that pragma (the run ends); false otherwise.
bool PragmaSyntaxError(const char *text);
[[noreturn]] void CInternalError(const char *file, int line, const char *text);
// The end of a run with errors: the final message with the count, status 1.
[[noreturn]] void ExitWithErrors();

// --- Records beside the network ------------------------------------------------------------------------
// Texts are interned kit names; lists of words are vectors of interned names.
typedef std::vector<const char *> WordList;

enum ScKind {
    InputNet = 0, Wire, Selectinc, Halting, ReturnNet, SigNet, SingleNet, ActNet, OutNet, Register,
    IftNet, IftInput, IftOutput
};
struct ScInfo {
    int kind = 0;
    const char *name = nullptr;
    const char *actionWord = nullptr;
    const char *signal = nullptr;
    const char *fourth = nullptr;        // the return word or the halt word
    std::unique_ptr<WordList> access;    // none without "access:"
    WordList pragmas;
    int instance = 0;
    Vzz_Vertex companion = nullptr;
    Vzz_Vertex partner = nullptr;
};

struct Expression {
    enum Kind { ConstantText = 0, ConstantIndex, Variable, SignalValue, FunctionCall };
    int kind = 0;
    const char *text = nullptr;   // constant text, the index's text, variable, signal or function
    std::vector<std::unique_ptr<Expression>> arguments;
};

enum ActionKind {
    PresentAction = 0, OutputAction, ResetAction, DszAction, CallAction, CombineAction, IfAction,
    StartAction, KillAction, ReturnAction, SuspendAction, ActivateAction
};
struct ActionInfo {
    int kind = 0;
    const char *action = nullptr;
    const char *signal = nullptr;
    const char *index = nullptr;
    std::vector<std::unique_ptr<Expression>> expressions;
    std::unique_ptr<WordList> inputsList, outputsList;
    WordList pragmas;
};

// How a signal carries a value: not at all, one emission per reaction, or combined emissions.
enum ChannelKind { PureChannel = 0, SingleChannel = 1, MultipleChannel = 2 };
struct SignalChannel {
    int kind = PureChannel;
    const char *variable = nullptr;
    const char *combine = nullptr;
};
struct SignalBool {
    int present = 0;
    const char *variable = nullptr;
};
enum SignalDirection { InputSignal = 0, OutputSignal, InputOutputSignal, LocalSignal, ExceptionSignal,
                       SensorSignal, ReturnSignal };
struct SignalInfo {
    const char *signal = nullptr;
    int direction = 0;
    std::string userName;
    bool hasUserName = false;
    const char *inputIndex = nullptr, *outputIndex = nullptr;
    SignalChannel channel;
    std::unique_ptr<SignalBool> boolPart;
    WordList pragmas;
};
struct VariableInfo {
    const char *variable = nullptr;
    const char *type = nullptr;
    WordList actions;
};
struct InstanceInfo {
    std::string moduleName;
    int father = 0;
    std::string directory, file;
    WordList pragmas;
};
struct ExecInfo {
    WordList reads, writes;
};

// The instance a pragma list names ("inst: N"), the root instance without one.
int GetInstanceFromPragmaList(const WordList &pragmas, int root);
// The user name of a "name:" pragma; false when there is none.
bool SignalPragmaListGetUserName(const WordList &pragmas, std::string *name);
// The signal code of the simulator's signal entries; -1 when no code exists.
int SignalChannelGetCode(int channelKind, int direction);
// The form of the input: sc5_2 names its constant nets "-1" and "-2", sc6 and scs6 "$0" and "$1".
enum ScFormat { Sc6Format = 0, Sc5_2Format = 1 };
// The names of the constant nets in a format.
inline const char *ZeroNetName(int format) { return format == Sc5_2Format ? "-1" : "$0"; }
inline const char *OneNetName(int format) { return format == Sc5_2Format ? "-2" : "$1"; }

// --- The selectinc tree: how control can rest in the registers --------------------------------------
// A leaf is a register; at most one son of a selection node is active; the sons of a parallel node
// may be active together.
enum SelectincType { SelectincLeaf = 0, SelectincSelection = 1, SelectincParallel = 2 };
struct SelectincNode {
    int type = SelectincSelection;
    Vzz_Vertex latch = nullptr;  // a leaf's register
    std::vector<SelectincNode *> sons;
};
// The nodes of one tree, which it owns; the root is the first.
struct SelectincTree {
    std::vector<std::unique_ptr<SelectincNode>> nodes;
    SelectincNode *root = nullptr;
};

// --- The network object -------------------------------------------------------------------------------
// The timing lines of -v -stat: the time since the last line and since the start, and the peak
// memory.
class Timing {
 public:
    // The clock starts; the lines are printed only when shown.
    void Start(bool shown);
    void Show();

 private:
    bool shown_ = false;
    struct rusage initial_ {}, last_ {};
};

struct ScNetwork;
// What the ordering asks of the causality analysis that proved the network constructive. Left
// unset, every vertex may hold in every reachable state (a condition of One: more dependencies,
// never a wrong order), and a cycle is printed without an input sequence or error values.
struct OrderingServices {
    Vzz_Bdd (*conditionOfVertex)(Vzz_Vertex vertex, ScNetwork *scNetwork) = nullptr;  // a new BDD
    void (*buildReachableStateSet)(ScNetwork *scNetwork) = nullptr;
    void (*reportCausalityError)(FILE *stream, ScNetwork *scNetwork, Vzz_ListStruct *stateRings, Vzz_Bdd target,
                                 const char *message) = nullptr;
    void (*computeErrorValues)(ScNetwork *scNetwork, Vzz_ListStruct *stateRings, Vzz_Bdd target) = nullptr;
    void (*display)(__ModuleEntry **table, int count) = nullptr;  // none: ShowCausalityDisplay
};
// Each vertex's sc record, found by the vertex's index in the network: the analysis looks them up
// at every step, and large networks make a hashed look-up the larger part of the time.
class ScInfoTable {
 public:
    ScInfo *Find(Vzz_Vertex vertex) const {
        return vertex->index < slots_.size() && slots_[vertex->index].vertex == vertex
                   ? slots_[vertex->index].info.get()
                   : nullptr;
    }
    void Set(Vzz_Vertex vertex, std::unique_ptr<ScInfo> info) {
        if (vertex->index >= slots_.size()) slots_.resize(vertex->index + 1);
        slots_[vertex->index] = {vertex, std::move(info)};
    }
    void Erase(Vzz_Vertex vertex) {
        if (Find(vertex)) slots_[vertex->index] = {};
    }
    void Reserve(std::size_t count) { slots_.reserve(count); }
    // Calls f(info) for each record, in the order the vertices were made.
    template <typename F>
    void ForEach(F f) {
        for (Slot &slot : slots_)
            if (slot.info) f(slot.info.get());
    }
    // Drops the records whose vertex gone(vertex) says is gone, without reading the vertex.
    template <typename F>
    void EraseIf(F gone) {
        for (Slot &slot : slots_)
            if (slot.info && gone(slot.vertex)) slot = {};
    }

 private:
    struct Slot {
        Vzz_Vertex vertex = nullptr;
        std::unique_ptr<ScInfo> info;
    };
    std::vector<Slot> slots_;
};

struct ScNetwork {
    explicit ScNetwork(const Settings &runSettings) : settings(runSettings) {}
    ScNetwork(const ScNetwork &) = delete;
    ScNetwork &operator=(const ScNetwork &) = delete;

    // The run's settings, which main owns: what the passes read of them.
    const Settings &settings;
    // The timing lines of the run; none: no lines.
    Timing *timing = nullptr;
    // The passes done once, whatever asks for them again.
    bool inputsOrdered = false;          // the combinational inputs' order and the care set's substitution
    bool reachableStatesBuilt = false;   // reachableStates holds every reachable state
    bool outputOrderBuilt = false;       // outputOrder made, or its cycle reported
    bool fsmBuilt = false;               // fsm made
    int format = Sc6Format;              // the form the module was read in
    bool noSourcePragma = false;         // a record lacks its source point: no display
    Vzz_Network kivNetwork = nullptr;    // the copy of the network as read that the display shows
    __ModuleEntry *moduleEntry = nullptr;
    Vzz_Network network = nullptr;
    Vzz_Bdd inputCareSet = 1;
    ScInfoTable vtxToScInfoTable;
    std::unordered_map<const char *, std::unique_ptr<ActionInfo>> actionInfoTable;
    std::map<int, std::unique_ptr<InstanceInfo>> instanceInfoTable;
    std::unordered_map<const char *, std::unique_ptr<VariableInfo>> variableInfoTable;
    std::unordered_map<const char *, std::unique_ptr<SignalInfo>> signalInfoTable;
    std::unordered_map<const char *, WordList> signalVarsTable;
    std::unordered_map<Vzz_Vertex, ActionInfo *> vtxToActionsTable;
    WordList singleList;
    std::vector<Vzz_Vertex> selectincList;
    std::unordered_map<const char *, Vzz_Vertex> signalToInputTable;
    std::vector<WordList> exclusionList, implicationList;
    std::vector<Vzz_Vertex> rootList;
    Vzz_Fsm fsm = nullptr;
    // The causality analysis: the vertices' three-valued functions, the reachable states and the
    // rings of states that led to an unstable one.
    Vzz_HashTableStruct *vtxToTvfTable = nullptr;
    Vzz_CbfStruct *reachableStates = nullptr;
    Vzz_ListStruct *stateRings = nullptr;
    std::vector<Vzz_Vertex> outputOrder;
    // The strongly connected components of the combinational graph, each a list of vertices in
    // name order, in the topological order of the graph of components.
    std::vector<std::vector<Vzz_Vertex>> sccComponents;
    // Where thread searches stop: combinational inputs, clocks and signal-usage vertices.
    std::vector<Vzz_Vertex> orderBoundaryList;
    std::unordered_set<Vzz_Vertex> orderBoundarySet;
    // One entry per component holding actions, in topological order; an entry is its threads, a
    // thread its actions, first to execute first.
    std::vector<std::vector<std::vector<Vzz_Vertex>>> sccThreadList;
    // The test actions of components with several vertices, each once.
    std::vector<Vzz_Vertex> cutActionList;
    // The weak topological order from the root list (a component record); owned.
    Vzz_WtoStruct *wto = nullptr;
    // Set by the analysis that proves a cyclic network constructive.
    OrderingServices orderingServices;
    std::unique_ptr<SelectincTree> selectincTree;
    // The constraints of the analysis: the states reached so far within the input care set, during
    // an incremental test; the exclusion and restrict functions and the restrict set (-cofactor).
    Vzz_Bdd actualStates = 0, exclusionFunction = 0, restrictFunction = 0;
    Vzz_CbfStruct *restrictCbf = nullptr;
    // Texts made for the records (pragmas the writer adds), at addresses that stay.
    std::deque<std::string> madeTexts;
    // The functions of the component test while it runs: the machine and the order of the actions
    // read them.
    Vzz_HashTableStruct *sccBddTable = nullptr;
    // The covers of the single check's vertices while the machine is made from the functions on a
    // network without covers: the literals of each, held as the one list each leaving one out, or
    // as one cube. The covers remade from the machine's functions take them back.
    struct CheckCover {
        std::vector<Vzz_Label> literals;
        bool eachLeavingOneOut = false;
    };
    std::unordered_map<Vzz_Vertex, CheckCover> skeletonCheckCovers;
};

// The vertices of a kit list, in its order.
std::vector<Vzz_Vertex> VertexVector(const Vzz_ListStruct *list);
// The literal of a vertex's variable.
Vzz_CspVar LiteralOf(Vzz_Vertex vertex, bool negative);
// True when at most one of the functions is (a new BDD; the functions stay the caller's).
Vzz_Bdd AtMostOne(const std::vector<Vzz_Bdd> &functions);
// The kit's prime implicants of "at most one of the vertices' variables" (a new cover).
Vzz_CsStruct *AtMostOnePrimeCover(const std::vector<Vzz_Vertex> &vertices);

// A module read with settings, which the network keeps by reference.
ScNetwork *ScNetworkCreate(const char *moduleName, const Settings &settings, int format = Sc6Format);
void ScNetworkDelete(ScNetwork *scNetwork);
Vzz_Vertex ScNetworkGetClock(ScNetwork *scNetwork);
// The kit frees the vertices a sweep removes, and a vertex made later may take a freed address:
// every record of a freed vertex goes with it. The sweep and the latch reduction of the state
// machine, each followed by that clean-up.
void ScNetworkForgetFreedVertices(ScNetwork *scNetwork);
void ScNetworkSweep(ScNetwork *scNetwork);
void ScNetworkRemoveRedundantLatches(ScNetwork *scNetwork);
ScInfo *ScNetworkGetScInfoOfVertex(Vzz_Vertex vertex, ScNetwork *scNetwork);
void ScNetworkSetScInfoOfVertex(Vzz_Vertex vertex, std::unique_ptr<ScInfo> info, ScNetwork *scNetwork);
ActionInfo *ScNetworkGetActionInfoOfAction(const char *action, ScNetwork *scNetwork);
InstanceInfo *ScNetworkGetInstanceInfoOfInstance(int number, ScNetwork *scNetwork);
const char *SignalDefGetUserName(const char *signal, ScNetwork *scNetwork);

// The rewritings before the analysis, then the graph of strongly connected components.
void ScNetworkTransformIftVertices(ScNetwork *scNetwork);
void ScNetworkModifyByAccessLists(ScNetwork *scNetwork);
// The components in topological order, and the first vertex of every source component appended to
// the root list.
void ScNetworkBuildSccComponents(ScNetwork *scNetwork);
void ScNetworkPreProcessing(ScNetwork *scNetwork);
// The boundary vertices of the thread searches (the order boundary list and set), in network order.
void ScNetworkSetOutputOrder(ScNetwork *scNetwork);
// The actions of each component grouped into threads, and the list of cut actions.
void ScNetworkBuildSccThreadList(ScNetwork *scNetwork);
// The weak topological order of the vertices reachable from the root list (edges into registers
// cut); each combinational cycle is a nested component whose first record is its head.
void ScNetworkBuildWto(ScNetwork *scNetwork);
// The passes before writing an acyclic network: the input order, the care set and the emitted
// pragmas; the state machine over the defined network.
void ScNetworkCommonBddPreProcessing(ScNetwork *scNetwork);
void ScNetworkBuildFsm(ScNetwork *scNetwork);
// The order of the actions: each component's threads merged by the dependencies between its
// actions. A cycle of dependencies is reported and ends the run, so the answer is true.
bool ScNetworkBuildOutputOrderUsingThreads(ScNetwork *scNetwork);
// The nets of the actions of a cycle shown as undetermined in the module entry's net table.
void SetNetValuesOnOutNodeCycle(ScNetwork *scNetwork, const std::vector<Vzz_Vertex> &cycle);
// The file and module names of an instance; an unknown instance is an internal error.
void InstanceNumberGetFileAndModuleNames(ScNetwork *scNetwork, int instance, std::string *file,
                                         std::string *module);
// The equations after the declarations, up to "endmodule:".
void SscFileWrite(FILE *stream, ScNetwork *scNetwork);
// The names of the machine's network made the sc ones, only "out:" nets left as outputs.
void NetworkModifyNamesWithScInfo(ScNetwork *scNetwork);
// The same for the cyclic network, whose cut wires keep their kit names.
void ScNetworkCyclicModifyNamesWithScInfo(ScNetwork *scNetwork);
// The verifier's role lines of the blif, once its names are the program's: none when no input or
// output has the name of a wire the verifier gives a role; otherwise a line "none" for each such
// name and the lines naming the termination wires, as blesk writes them.
std::string NetworkRoleLines(ScNetwork *scNetwork);
// The static cycle report (mode -cycles); ends the run with status 0 on an acyclic network.
void PrintStaticCycles(ScNetwork *scNetwork);
// Whether a strongly connected component is a cycle: several vertices, or one that feeds itself.
bool IsCycle(const std::vector<Vzz_Vertex> &members);
// The undetermined nets of the cycles in the error's state, read from the module record's net
// table as ScNetworkComputeErrorValues left it.
UnstableCycle FindUnstableCycle(ScNetwork *scNetwork);

// The exclusion listing of the selectinc nets, on the error stream.
void ScNetworkSelPrint(ScNetwork *scNetwork);

// The selectinc tree from the selectroot (or first selectinc) net down to the registers, under a
// root selection whose first son is the boot register; a module without one of them gets a tree
// without it.
void BuildSelectincTree(ScNetwork *scNetwork);
// The states the tree allows, over the registers' variables (a new BDD): in every selection node at
// most one son is active.
Vzz_Bdd ComputeSelectincBdd(ScNetwork *scNetwork);
// "Selectinc tree", the tree as " (# ...)" and " (|| ...)" around the registers' names, and "\n".
void PrintSelectincTree(FILE *stream, ScNetwork *scNetwork);
// "Name: %s, Type: %d" of every selectinc net.
void PrintSelectincList(FILE *stream, ScNetwork *scNetwork);

// --- The sc reader ---------------------------------------------------------------------------------------
// Reads one module; the declarations go to header (none: not copied). Ends the run on an error.
// The settings name the input in messages, and say whether the echo is wanted.
ScNetwork *ScFileRead(const Settings &settings, FILE *input, FILE *header);

// --- Module-entry records ------------------------------------------------------------------------------------
// The run-time error a record shows the simulator's display, in its code.
enum DisplayedError { ShownSingleEmittedTwice = 2, ShownCausalityError = 3, ShownStaticCycle = 4,
                      ShownActionOrderCycle = 6 };
void MESetName(__ModuleEntry *record, const char *name);
void MESetVersion(__ModuleEntry *record);
void MEInitLists(__ModuleEntry *record);
void MEDelete(__ModuleEntry *record);
int HashString(const char *text);
bool ReadSourcePoint(const char *pragma, __SourcePoint *point);
bool LastLocator(const WordList &pragmas, __SourcePoint *point);
int GetLineColumnSignalInstanceFromPragma(const char *pragma, int *line, int *column, int *signal,
                                          int *instance);

// --- The single-signal check -----------------------------------------------------------------------
// "singleGlobal", the AND of the check vertices, made an output and put first in singleList.
void SingleGlobalVtxCreate(ScNetwork *scNetwork);
// The check on the state machine, with its report (error 2) on failure; nonzero when it holds.
int TestSingleProperty(ScNetwork *scNetwork);
int ScNetworkTestSinglePropertyKIV(ScNetwork *scNetwork);

// --- The driver -------------------------------------------------------------------------------------------------
// What a run holds besides its settings and its module: the root transaction, the timing, and
// standard output while the kit's traces borrow it (-V).
struct RunState {
    Vzz_Transaction root = nullptr;
    Timing timing;
    int savedStdout = -1;
};
// A run, in the order main calls its parts, all within one catch of the kit's failures. The root
// transaction made current, the kit's options and traces, the timing, the signals that remove the
// temporary files; the transaction is EndRun's.
void StartRun(const Settings &settings, RunState &run);
// The module of the input (standard input for none), its declarations copied to the temporary
// header that the ssc writer begins with.
ScNetwork *ReadModule(const Settings &settings, RunState &run);
// The mode's passes and reports; true when there is something for WriteOutputs to write (the
// network is constructive, or the mode writes the network as read).
bool RunPasses(ScNetwork *scNetwork, Settings &settings);
// Writes what the mode asks for; every output file opens before anything is written, so none is
// left half made.
void WriteOutputs(ScNetwork *scNetwork, const Settings &settings, RunState &run);
// Standard output back from the kit's traces, the module deleted, the last timing line.
void EndRun(ScNetwork *scNetwork, RunState &run);
// Whether the end of a run frees what it made: only where a leak check watches (the sanitizer
// builds); elsewhere the memory goes with the process, which ends without the kit's clean-up.
bool FreeAtExit();
void PrintSeparator();
// A timing line of the network's run, when it has one.
void ShowTimes(const ScNetwork *scNetwork);
// Opens the causality display on the records when the simulation display is on (not -no_kiv);
// without source pragmas in the module it prints warning 6 instead.
void ShowCausalityDisplay(const ScNetwork *scNetwork, __ModuleEntry **table, int count);

}  // namespace vetch
