// The verifier's model of one loaded circuit: the kit network read from a flat netlist, the kit state
// machine built on it and what every check derives from them. Four classes form one chain:
// BlifFile (the file), VzzNetwork (signal roles by name), VzzFsm (variables, relations, state sets)
// and OvixFsm (the work interface and the user's name lists). InputCareSet narrows the inputs for
// one check.
#pragma once

#include <string>
#include <unordered_set>
#include <vector>

#include "support/netlist_roles.h"
#include "vuzuz/vuzuz.h"

namespace ovix {

enum { OVIX_PROCESSOR = 0, BREFA_PROCESSOR = 1, PREWL_PROCESSOR = 2 };

// Operation bits of a machine: what it has built once.
enum { RelationsBuilt = 1, ReachableInfoSet = 2, ExitStatesBuilt = 0x400 };

class BlifFile {
public:
    explicit BlifFile(const char *file);
    const char *GetFileName() const { return fileName.empty() && !hasFileName ? nullptr : fileName.c_str(); }
    // The file name less its suffix (".blif" or ".bddf"), unless a base name was given.
    const char *GetBaseName();
    void SetBaseName(const char *name);

private:
    std::string fileName;
    bool hasFileName;
    std::string baseName;
    bool hasBaseName = false;
};

typedef std::vector<Vzz_VertexStruct *> VertexList;

// The roles a file gives its wires where their names alone would mislead: a program may name its
// signals as the circuit names its termination, action and test wires. Comment lines, on top of the
// file as writers put them or anywhere in it, "#%role: return <net>%" and "#%role: halting <net>%",
// name the circuit's termination wires, and "#%role: none <name>%" a signal that takes no role
// whatever its name. Without them, names alone give the roles.
// A line of the file meant as a role line: its number in the file, the role and the names it
// gives, and what is wrong with it as it is read (a line not well formed, a role or a wire given a
// second time), empty when nothing is.
struct RoleLine {
    unsigned long number;
    std::string role;
    std::vector<std::string> names;
    std::string fault;
};
struct NetlistRoles {
    std::string returnWire = netlistroles::ReturnWire;
    std::string haltingWire = netlistroles::HaltingWire;
    std::unordered_set<std::string> plain;
    std::vector<RoleLine> lines;
};
// The role lines of text: every comment (from a line's first "#") that, blanks aside, begins
// "%role" in any case, wherever it stands; one that does not stand alone on its line, or is not
// exactly "#%role: <role> <names>%", carries its fault.
NetlistRoles ReadNetlistRoles(const std::string &text);
// A role line is an error of the file, printed as the netlist reader prints one at its line, when
// it is not well formed (an unknown role, no blank after the colon, no closing "%", another case),
// gives a termination role a second time or a wire a second role, names no wire or more than one,
// a wire the network lacks, a termination wire that is no wire computed by the circuit (an input or
// a latch), or a program name that is neither an input nor an output. True when every line names
// its wire.
bool CheckNetlistRoles(const NetlistRoles &roles, const Vzz_NetworkStruct *network);
// The same lines, for a file written from a machine whose roles they are; none for the default
// roles, a termination wire under its default name included.
std::string NetlistRoleLines(const NetlistRoles &roles);

class VzzNetwork : public BlifFile {
public:
    VzzNetwork(const char *file, Vzz_NetworkStruct *network, const NetlistRoles &roles = NetlistRoles());
    Vzz_NetworkStruct *GetNetwork() const { return network; }
    Vzz_VertexStruct *GetRootReturnVtx() const { return rootReturn; }
    const VertexList &GetCtrlInputVtxList() const { return ctrlInputs; }
    const VertexList &GetCtrlOutputVtxList() const { return ctrlOutputs; }
    const VertexList &GetActionOutputVtxList() const { return actionOutputs; }
    const VertexList &GetTestInputVtxList() const { return testInputs; }
    const VertexList &GetTestOutputVtxList() const { return testOutputs; }
    static bool TestVertexNameIsAction(const char *name);
    static bool TestVertexNameIsTest(const char *name);
    const NetlistRoles &GetRoles() const { return roles; }

protected:
    NetlistRoles roles;
    Vzz_NetworkStruct *network;
    Vzz_VertexStruct *rootReturn = nullptr;
    VertexList ctrlInputs, ctrlOutputs, actionOutputs, testInputs, testOutputs;
};

class VzzFsm : public VzzNetwork {
public:
    VzzFsm(const char *file, Vzz_NetworkStruct *network, const char *relationFile,
           const NetlistRoles &roles = NetlistRoles());
    // The machine of a kit machine built elsewhere on network (its own reference is taken); its
    // reachable states are known when the kit machine's are.
    VzzFsm(const char *file, Vzz_NetworkStruct *network, Vzz_FsmStruct *fsm, const char *relationFile,
           const NetlistRoles &roles = NetlistRoles());
    ~VzzFsm();
    VzzFsm(const VzzFsm &) = delete;
    VzzFsm &operator=(const VzzFsm &) = delete;

    Vzz_FsmStruct *GetFsm() const { return fsm; }
    const char *GetRelationFileName() const { return hasRelation ? relationFileName.c_str() : nullptr; }
    // 0 present-state variables x, 1 auxiliary variables x', 2 next-state variables y.
    Vzz_ListStruct *VariableSet(int i) const { return variableSets[i]; }
    Vzz_DynArrayStruct *BddVariableSet(int i) const { return bddVariableSets[i]; }
    Vzz_ListStruct *GetInputVarList() const { return inputVars; }
    Vzz_ListStruct *GetCtrlInputVarList() const { return ctrlInputVars; }
    Vzz_ListStruct *GetTestInputVarList() const { return testInputVars; }
    Vzz_ListStruct *GetOutputVarList() const { return outputVars; }
    Vzz_ListStruct *GetCtrlOutputVarList() const { return ctrlOutputVars; }
    Vzz_ListStruct *GetTestOutputVarList() const { return testOutputVars; }
    Vzz_ListStruct *GetActionOutputVarList() const { return actionOutputVars; }
    Vzz_Bdd GetLatchRelation(int k) const;
    Vzz_Bdd GetOutputRelation(int k) const;
    long GetLatchNumber() const { return Vzz_DynArrayGetSize(latchRelations); }
    long GetOutputNumber() const { return Vzz_ListGetSize(Vzz_NetworkGetConstOutputList(network)); }
    Vzz_Bdd GetInitialStateBdd() const { return initialStates; }
    Vzz_Bdd GetStateSpaceBdd() const { return reachableStates; }
    Vzz_Bdd GetExitStateBdd() const { return exitStates; }
    bool TestOperationBitSet(int bits) const { return (operationBits & bits) != 0; }
    void SetOperationBitSet(int bits) { operationBits |= bits; }

    void BuildRegisterAndOutputRelations();
    // Reachable and initial states, with the trace banner on standard output.
    void SetReachableInfo();
    void BuildExitStateBdd();

protected:
    void CreateVariableSets();
    void FillVariableSetAndTransitionRelationBddArrays();

    Vzz_FsmStruct *fsm = nullptr;
    std::string relationFileName;
    bool hasRelation = false;
    Vzz_ListStruct *variableSets[3];
    Vzz_DynArrayStruct *bddVariableSets[3];
    Vzz_ListStruct *inputVars, *ctrlInputVars, *testInputVars;
    Vzz_ListStruct *outputVars, *ctrlOutputVars, *testOutputVars, *actionOutputVars;
    Vzz_DynArrayStruct *outputRelations, *latchRelations;
    Vzz_Bdd initialStates = 0, reachableStates = 0, exitStates = 0;
    int operationBits = 0;
};

class InputCareSet;

// A machine's name lists by index: the names hidden, the names seen, the inputs forced present or the
// outputs whose emission is checked, the inputs forced absent or the outputs whose absence is checked.
enum NameListKind : int { HiddenNames = 0, SeenNames = 1, PresentNames = 2, AbsentNames = 3 };

class OvixFsm : public VzzFsm {
public:
    OvixFsm(const char *file, Vzz_NetworkStruct *network, const char *relationFile,
            const NetlistRoles &roles = NetlistRoles());
    OvixFsm(const char *file, Vzz_NetworkStruct *network, Vzz_FsmStruct *fsm,
            const NetlistRoles &roles = NetlistRoles());
    ~OvixFsm();

    void SetProcessor(int kind) { processor = kind; }
    int GetProcessor() const { return processor; }
    void SetOptions(int bits) { options = bits; }
    bool TestOptionIsSet(int bits) const { return (options & bits) != 0; }
    // Lists 0 hide, 1 see, 2 forced present (inputs) or emission check (outputs), 3 forced absent
    // or absence check. They hold heap copies of names and compare them as texts.
    Vzz_ListStruct *GetInputNameList(int i) const { return inputNames[i]; }
    Vzz_ListStruct *GetOutputNameList(int i) const { return outputNames[i]; }
    void ClearSignalLists();

    void SetWorkInterface(int kind);
    const VertexList &GetWorkInputVtxList() const { return workInputs; }
    const VertexList &GetWorkOutputVtxList() const { return workOutputs; }
    Vzz_ListStruct *GetWorkInputVarList() const { return workInputVars; }
    Vzz_ListStruct *GetWorkOutputVarList() const { return workOutputVars; }
    long GetWorkInputNumber() const { return long(workInputs.size()); }
    long GetWorkOutputNumber() const { return long(workOutputs.size()); }

    void HideUserOutputList();
    void ResetUserOutputList();
    void SetInputNameBddList();
    void SetOutputNameBddList();
    int GetVisibleOutputIndex(Vzz_VertexStruct *vertex) const;
    void SetVisibleOutputIndex(Vzz_VertexStruct *vertex, int index);
    void FreeVisibleOutputIndex();
    Vzz_ListStruct *GetHiddenInputVarList() const { return hiddenInputVars; }
    Vzz_ListStruct *GetHiddenOutputVarList() const { return hiddenOutputVars; }

    double GetStateSpaceSize();
    // The same number, exact, in decimal.
    const std::string &GetStateSpaceSizeText();
    // A dump of the name lists, the hidden variables and the visible-output indexes on standard error.
    void PrintContents() const;

    // The checks of the emission, idling and termination questions.
    int CheckEmission(Vzz_Bdd reachable, InputCareSet *care);
    int FsmMayIdle(Vzz_Bdd reachable, InputCareSet *care, Vzz_Bdd goal);
    // The idling goal of the output name lists: every output of list 2 present and every output of
    // list 3 absent (names without a variable are skipped). The caller owns the reference.
    Vzz_Bdd OutputListGoalBdd() const;
    int FsmMustIdle(Vzz_Bdd reachable);
    int FsmMayExit(InputCareSet *care);
    int FsmMustExit(Vzz_Bdd reachable, InputCareSet *care);
    // The fixpoint of silent runs: the states at the end of arbitrarily long runs from start whose
    // state/input pairs stay outside excluded; zero when every such run stops.
    Vzz_Bdd GetCycleSetBdd(Vzz_Bdd start, Vzz_Bdd excluded);
    // Writes the scenario of signal; 1 when written.
    int SaveInputSequence(const char *signal, const char *result, Vzz_ListStruct *inputs);

    // Test sequences into every reachable state that the reached-states file does not list, written
    // to resultFile; progress on standard error. A sequence passes through further missing states
    // when it can, unless naive. 1 when the reached-states file cannot be opened.
    int GetTestCasesFromReachedStates(const char *reachedFile, const char *resultFile, bool naive);
    // The same under the product with a sequential care set, whose reachable states are known.
    int GetTestCasesFromReachedStatesAndSeqdc(OvixFsm *product, const char *reachedFile, const char *resultFile,
                                              bool naive);

private:
    void CreateNameLists();
    // The function of output vertex name, or a report of why there is none.
    bool OutputFunction(const char *name, Vzz_Bdd *function);
    void ReportResult(const char *name, const char *result);

    int processor = -1;
    int options = 0;
    int workKind = 0;
    VertexList workInputs, workOutputs;
    Vzz_ListStruct *workInputVars, *workOutputVars;
    Vzz_ListStruct *inputNames[4], *outputNames[4];
    Vzz_HashTableStruct *visibleOutputIndex = nullptr;
    Vzz_ListStruct *hiddenInputVars, *hiddenOutputVars;
    double stateCount = -1;
    std::string stateCountText;
};

class InputCareSet {
public:
    InputCareSet(OvixFsm *machine, Vzz_ListStruct *zeroList, Vzz_ListStruct *oneList);
    ~InputCareSet();
    InputCareSet(const InputCareSet &) = delete;
    InputCareSet &operator=(const InputCareSet &) = delete;
    int IsConsitent() const;
    void PutInStateSpace();
    Vzz_FsmStruct *GetFsm() const { return machine->GetFsm(); }
    Vzz_Bdd GetInputCareSetBdd() const { return care; }

private:
    OvixFsm *machine;
    Vzz_Bdd care;
    bool inStateSpace = false;
};

// A new name list: texts compared with strcmp, owned (freed with the list).
Vzz_ListStruct *NameListCreate();
// Appends a heap copy of name to list.
void NameListAdd(Vzz_ListStruct *list, const char *name);
bool NameListHas(const Vzz_ListStruct *list, const char *name);

// The names of a name list, for many lookups: each costs the same however long the list.
class NameSet {
public:
    explicit NameSet(const Vzz_ListStruct *list);
    bool Has(const char *name) const { return names.count(name) != 0; }

private:
    std::unordered_set<std::string> names;
};

// Cuts text at each blank and appends a copy of each name between blanks to list.
void FillSignalListWithString(const char *text, Vzz_ListStruct *list);

// For each latch of a with a vertex of the same name in b: (a's latch variable, b's variable).
Vzz_ListStruct *GetLatchSubstVarListFromNetworks(Vzz_NetworkStruct *a, Vzz_NetworkStruct *b);
// The least onset minterm of set over the combinational inputs of fsm's network, as its latch
// literals (*state) and its input literals (*input), two new lists.
void CbfGetStateAndInputMinterms(Vzz_FsmStruct *fsm, const Vzz_CbfStruct *set, Vzz_ListStruct **state,
                                 Vzz_ListStruct **input);

// A variable (or literal) label as an element of a kit list.
inline Vzz_Ptr AsPtr(Vzz_Label label) { return const_cast<Vzz_LabelStruct *>(label); }
// The vertices of a kit list of vertices, in list order.
VertexList Vertices(const Vzz_ListStruct *list);

// The variables of a list of variables, sorted by the kit's variable order.
std::vector<Vzz_Label> VarsInBddOrder(const Vzz_ListStruct *vars);

// Prints 70 "*" and a newline on standard output.
void PrintSeparatorLine();

}  // namespace ovix
