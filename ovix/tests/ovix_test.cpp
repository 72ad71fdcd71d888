// The verifier's model and checks on small netlists: signal roles and variables, the interface lines
// as Tcl reads them, name lists, the input care set, and the emission, idling and exit questions with
// their shortest traces.
#include <gtest/gtest.h>
#include <tcl.h>

#include <algorithm>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <sys/time.h>
#include <unistd.h>
#include <vector>

#include "ovix/interface.h"
#include "ovix/loading.h"
#include "ovix/messages.h"
#include "ovix/options.h"
#include "ovix/ovix_fsm.h"
#include "ovix/property.h"

namespace ovix {
namespace {

class OvixTest : public ::testing::Test {
protected:
    void SetUp() override {
        InitializeVzzEnvironment();
        transaction = Vzz_TransactionCreateFromTransaction(Vzz_TransactionGetCurrent(), -1);
        Vzz_TransactionSetCurrent(transaction);
        char pattern[] = "/tmp/ovix-test-XXXXXX";
        folder = mkdtemp(pattern);
        chkVerboseHandler.SetStream(&said);
        chkWarningHandler.SetStream(&said);
        ovixVerboseHandler.SetStream(nullptr);
    }
    void TearDown() override {
        delete TheOvixFsmPtr;
        TheOvixFsmPtr = nullptr;
        SetInterfaceStream(nullptr);
        chkVerboseHandler.SetStream(&std::cerr);
        chkWarningHandler.SetStream(&std::cerr);
        Vzz_TransactionDelete(transaction);
        std::string rm = "rm -rf " + folder;
        EXPECT_EQ(std::system(rm.c_str()), 0);
    }
    // Loads text as the netlist name.blif in the test's folder; the current machine.
    OvixFsm *Load(const std::string &text, int processor = PREWL_PROCESSOR, const char *name = "n") {
        std::string path = folder + "/" + name + ".blif";
        std::ofstream(path) << text;
        EXPECT_EQ(InitialiseOvixFsm(processor, path.c_str(), nullptr), 0);
        return TheOvixFsmPtr;
    }
    static std::vector<std::string> Names(const VertexList &list) {
        std::vector<std::string> names;
        for (Vzz_VertexStruct *v : list) names.push_back(Vzz_VertexGetName(v));
        return names;
    }
    static std::vector<std::string> Texts(const Vzz_ListStruct *list) {
        std::vector<std::string> texts;
        for (Vzz_Cell c = Vzz_ListGetFirstCell(list); c; c = Vzz_CellGetNext(c))
            texts.push_back(static_cast<const char *>(Vzz_CellGetElt(c)));
        return texts;
    }
    std::string Read(const std::string &name) {
        std::ifstream in(folder + "/" + name);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    // The emission check of names on the current machine; what it reported.
    std::string Check(const std::vector<std::string> &names, bool absence = false) {
        OvixFsm *fsm = TheOvixFsmPtr;
        for (const std::string &n : names) NameListAdd(fsm->GetOutputNameList(absence ? AbsentNames : PresentNames), n.c_str());
        InputCareSet care(fsm, fsm->GetInputNameList(AbsentNames), fsm->GetInputNameList(PresentNames));
        fsm->SetReachableInfo();
        said.str("");
        EXPECT_EQ(fsm->CheckEmission(fsm->GetStateSpaceBdd(), &care), 0);
        return said.str();
    }

    Vzz_Transaction transaction = nullptr;
    std::string folder;
    std::ostringstream said;
};

// Two latches count the instants with I present; O when both are 1; N never.
const char counter[] =
    ".model p\n.inputs I\n.outputs O N\n.latch a_next a 0\n.latch b_next b 0\n"
    ".names I a a_next\n10 1\n01 1\n.names I a b b_next\n11- 1\n0-1 1\n-01 1\n.names a b O\n11 1\n.names N\n.end\n";

TEST_F(OvixTest, SignalRolesComeFromNames) {
    OvixFsm *fsm = Load(
        ".model r\n.inputs TEST_t i TEST\n.outputs ACT_a PRE_ACTION ACTION_b TEST_o ROOT_HALTING_ o ACTx q\n"
        ".latch i q 0\n.names ROOT_RETURN_\n1\n"
        ".names i ACT_a\n1 1\n.names i PRE_ACTION\n1 1\n.names i ACTION_b\n1 1\n.names i TEST_o\n1 1\n"
        ".names i ROOT_HALTING_\n1 1\n.names i o\n1 1\n.names i ACTx\n1 1\n.end\n");
    EXPECT_EQ(Names(fsm->GetActionOutputVtxList()), (std::vector<std::string>{"ACT_a", "PRE_ACTION", "ACTION_b"}));
    EXPECT_EQ(Names(fsm->GetTestOutputVtxList()), (std::vector<std::string>{"TEST_o"}));
    EXPECT_EQ(Names(fsm->GetTestInputVtxList()), (std::vector<std::string>{"TEST_t"}));
    EXPECT_EQ(Names(fsm->GetCtrlInputVtxList()), (std::vector<std::string>{"i", "TEST"}));
    // The latch q keeps its place among the control outputs under a fresh name; its name now
    // belongs to a buffer, the last output of the network.
    std::vector<std::string> control = Names(fsm->GetCtrlOutputVtxList());
    ASSERT_EQ(control.size(), 3u);
    EXPECT_EQ(control[0], "o");
    EXPECT_EQ(control[1], "ACTx");
    EXPECT_EQ(control[2].rfind("r_", 0), 0u);
    ASSERT_NE(fsm->GetRootReturnVtx(), nullptr);
    EXPECT_TRUE(Vzz_VertexTestIsOutput(fsm->GetRootReturnVtx()));
    EXPECT_EQ(Names(fsm->GetWorkOutputVtxList()), control);
    fsm->SetWorkInterface(2);
    EXPECT_EQ(Names(fsm->GetWorkInputVtxList()), (std::vector<std::string>{"i", "TEST", "TEST_t"}));
    EXPECT_EQ(Vzz_ListGetSize(fsm->GetWorkOutputVarList()), 7);
    const Vzz_ListStruct *outputs = Vzz_NetworkGetConstOutputList(fsm->GetNetwork());
    EXPECT_STREQ(Vzz_VertexGetName(static_cast<Vzz_VertexStruct *>(Vzz_CellGetElt(Vzz_ListGetLastCell(outputs)))), "q");
}

// A column of the role-line table with its escapes read.
std::string Unescaped(const std::string &text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        char c = text[++i];
        if (c == 'x' && i + 2 < text.size()) {
            out += char(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += c == 'n' ? '\n' : c == 't' ? '\t' : c == 'r' ? '\r' : c == 'v' ? '\v' : c;
        }
    }
    return out;
}

// Each role line as the table writes it: "<line> <role> <names>" or "<line> !<fault>".
std::string TableColumn(const NetlistRoles &roles) {
    std::string read;
    for (const RoleLine &line : roles.lines) {
        read += (read.empty() ? "" : " ; ") + std::to_string(line.number);
        if (!line.fault.empty()) {
            read += " !" + line.fault;
            continue;
        }
        read += " " + line.role;
        for (const std::string &name : line.names) read += " " + name;
    }
    return read.empty() ? "-" : read;
}

// Every case of the table the optimiser's check reads too: the lines meant as role lines, what
// each gives or what is wrong with it; a line refused gives its wire no role.
TEST_F(OvixTest, RoleLinesAsTheTableReadsThem) {
    std::ifstream table(ROLE_LINE_TABLE);
    ASSERT_TRUE(table) << ROLE_LINE_TABLE;
    int cases = 0;
    for (std::string row; std::getline(table, row);) {
        if (row.empty() || row[0] == '#') continue;
        std::size_t tab = row.find('\t');
        ASSERT_NE(tab, std::string::npos) << row;
        std::string text = Unescaped(row.substr(tab + 1));
        NetlistRoles roles = ReadNetlistRoles(text);
        EXPECT_EQ(TableColumn(roles), Unescaped(row.substr(0, tab))) << row;
        std::size_t given = 0;
        for (const RoleLine &line : roles.lines) given += line.fault.empty() && line.names.size() == 1;
        EXPECT_EQ(roles.plain.size() + (roles.returnWire != "ROOT_RETURN_") + (roles.haltingWire != "ROOT_HALTING_"),
                  given)
            << row;
        ++cases;
    }
    EXPECT_GT(cases, 30);
}

// The roles the netlist's comments give: its termination wires named, the program's names that
// look like roles taking none.
TEST_F(OvixTest, RoleCommentsGiveTheirWiresTheRoles) {
    OvixFsm *fsm = Load(
        "#%signature: 12%\n#%role: return RR_1%\n\n  #%role: halting RH_1%\n#%role: none ROOT_RETURN_%\n"
        "#%role: none ROOT_HALTING_%\n#%role: none ACT_a%\n#%role: none TEST_t%\n#%role: none TEST_o%\n"
        ".model r\n#%role: none ACT_b%\n.inputs TEST_t TEST_u i\n"
        ".outputs ROOT_RETURN_ ROOT_HALTING_ ACT_a ACT_b ACT_c TEST_o RH_1 o\n"
        ".names i ROOT_RETURN_\n1 1\n.names i ROOT_HALTING_\n1 1\n.names i ACT_a\n1 1\n.names i ACT_b\n1 1\n"
        ".names i ACT_c\n1 1\n.names i TEST_o\n1 1\n.names i RH_1\n1 1\n.names i o\n1 1\n.names RR_1\n.end\n");
    // A role line after .model counts as one on top.
    EXPECT_EQ(Names(fsm->GetCtrlOutputVtxList()),
              (std::vector<std::string>{"ROOT_RETURN_", "ROOT_HALTING_", "ACT_a", "ACT_b", "TEST_o", "o"}));
    EXPECT_EQ(Names(fsm->GetActionOutputVtxList()), (std::vector<std::string>{"ACT_c"}));
    EXPECT_TRUE(Names(fsm->GetTestOutputVtxList()).empty());
    EXPECT_EQ(Names(fsm->GetCtrlInputVtxList()), (std::vector<std::string>{"TEST_t", "i"}));
    EXPECT_EQ(Names(fsm->GetTestInputVtxList()), (std::vector<std::string>{"TEST_u"}));
    ASSERT_NE(fsm->GetRootReturnVtx(), nullptr);
    EXPECT_STREQ(Vzz_VertexGetName(fsm->GetRootReturnVtx()), "RR_1");
    // A return wire named as a name of the program has none.
    fsm = Load("#%role: none ROOT_RETURN_%\n.model r\n.inputs i\n.outputs ROOT_RETURN_\n.names i ROOT_RETURN_\n1 1\n"
               ".end\n");
    EXPECT_EQ(fsm->GetRootReturnVtx(), nullptr);
    EXPECT_EQ(Names(fsm->GetCtrlOutputVtxList()), (std::vector<std::string>{"ROOT_RETURN_"}));
    // A role line without its wire, or with two, gives no role: the load refuses it at its line.
    NetlistRoles wrong = ReadNetlistRoles("#\n#%role: none %\n#%role: return A B%\n");
    ASSERT_EQ(wrong.lines.size(), 2u);
    EXPECT_EQ(wrong.lines[0].number, 2u);
    EXPECT_TRUE(wrong.lines[0].names.empty());
    EXPECT_EQ(wrong.lines[1].names, (std::vector<std::string>{"A", "B"}));
    EXPECT_TRUE(wrong.plain.empty() && wrong.returnWire == "ROOT_RETURN_");
    // What a saved file gets back: the same lines, none for the default roles (a termination wire
    // under its own name included, which the netlist may lack).
    NetlistRoles roles = ReadNetlistRoles("#%role: none B%\r\n#%role: none A%  \n#%role: return R%\n");
    EXPECT_EQ(NetlistRoleLines(roles), "#%role: return R%\n#%role: none A%\n#%role: none B%\n");
    EXPECT_EQ(NetlistRoleLines(NetlistRoles()), "");
}

TEST_F(OvixTest, NextStateVariables) {
    // l1 and l2 share their data input: the first uses its variable, the second gets a new one; l3
    // reads an input and l4 a latch: new ones too.
    OvixFsm *fsm = Load(".model v\n.inputs i\n.outputs o\n.latch d l1 0\n.latch d l2 0\n.latch i l3 0\n"
                        ".latch l1 l4 0\n.names i l1 d\n11 1\n.names l2 l3 l4 o\n111 1\n.end\n");
    ASSERT_EQ(Vzz_ListGetSize(fsm->VariableSet(2)), 4);
    std::vector<Vzz_Label> y;
    for (Vzz_Cell c = Vzz_ListGetFirstCell(fsm->VariableSet(2)); c; c = Vzz_CellGetNext(c))
        y.push_back(static_cast<Vzz_Label>(Vzz_CellGetElt(c)));
    Vzz_NetworkStruct *n = fsm->GetNetwork();
    EXPECT_EQ(y[0], Vzz_VertexGetBddVar(Vzz_NetworkGetVertexFromName(n, "d")));
    for (int k = 1; k < 4; k++)
        for (const char *name : {"d", "i", "l1", "l2", "l3", "l4", "o"})
            EXPECT_NE(y[k], Vzz_VertexGetBddVar(Vzz_NetworkGetVertexFromName(n, name))) << k << " " << name;
    EXPECT_NE(y[1], y[2]);
    EXPECT_EQ(fsm->GetLatchNumber(), 0);
    fsm->SetReachableInfo();
    fsm->BuildRegisterAndOutputRelations();
    EXPECT_EQ(fsm->GetLatchNumber(), 4);
}

// Where the machine's variables come in the order, next-state (y) and copy (xp) variables included,
// for latches that read themselves, an input, a latch read before or after them, an output, one
// data input shared by two latches, and a latch that is an output; and that it takes no placement:
// the variables that follow vertices other than inputs and latches are made in place too.
TEST_F(OvixTest, MachineVariablesComeInTheirOrder) {
    const char *text =
        ".model edge1\n.inputs a b\n.outputs o q3 never\n.latch q0 q0 0\n.latch c q1 1\n.latch c q2 0\n"
        ".latch o q3 0\n.latch a q4 0\n.latch q5 q6 0\n.latch q6 q5 1\n.latch q1 q7 0\n.names a q1 c\n11 1\n"
        ".names b q2 o\n1- 1\n-1 1\n.names never\n.end\n";
    auto placements = [] { return Vzz_TransactionGetStats(Vzz_TransactionGetCurrent()).placements; };
    long before = placements();
    OvixFsm *fsm = Load(text);
    EXPECT_EQ(placements(), before);
    std::map<Vzz_Label, std::string> name;
    for (Vzz_VertexStruct *v : Vertices(Vzz_NetworkGetConstVertexList(fsm->GetNetwork())))
        name[Vzz_VertexGetBddVar(v)] = Vzz_VertexGetName(v);
    std::vector<Vzz_VertexStruct *> latches = Vertices(Vzz_NetworkGetConstLatchList(fsm->GetNetwork()));
    for (int k = 1; k < 3; k++) {
        std::size_t i = 0;
        for (Vzz_Cell c = Vzz_ListGetFirstCell(fsm->VariableSet(k)); c; c = Vzz_CellGetNext(c), i++)
            name.emplace(static_cast<Vzz_Label>(Vzz_CellGetElt(c)),
                         std::string(k == 1 ? "xp:" : "y:") + Vzz_VertexGetName(latches.at(i)));
    }
    std::vector<Vzz_Label> labels;
    for (auto &entry : name) labels.push_back(entry.first);
    std::sort(labels.begin(), labels.end(), [](Vzz_Label a, Vzz_Label b) { return Vzz_LabelCompareOrder(a, b) < 0; });
    std::string order;
    for (Vzz_Label l : labels) order += (order.empty() ? "" : " ") + name[l];
    EXPECT_EQ(order,
              "o y:edge1_0 xp:edge1_0 never edge1_vzz_created_clock c y:q2 xp:q2 xp:q1 q3 b q2 a y:q4 xp:q4 q1 "
              "y:q7 xp:q7 edge1_0 q0 xp:q0 y:q0 q5 xp:q5 y:q6 xp:q6 q6 y:q5 q4 q7");
    fsm->SetReachableInfo();
    EXPECT_EQ(fsm->GetStateSpaceSizeText(), "15");
    before = placements();
    Load(".model s\n.inputs x\n.outputs o\n.latch x q0 0\n.latch q0 q1 0\n.latch q1 q2 0\n"
         ".names q2 o\n1 1\n.end\n");
    EXPECT_EQ(placements(), before);
}

TEST_F(OvixTest, HiddenOutputsKeepTheirPlaces) {
    OvixFsm *fsm = Load(".model h\n.inputs i\n.outputs a b c\n.names i a\n1 1\n.names i b\n1 1\n"
                        ".names i c\n1 1\n.end\n");
    NameListAdd(fsm->GetOutputNameList(HiddenNames), "b");
    NameListAdd(fsm->GetInputNameList(HiddenNames), "i");
    NameListAdd(fsm->GetInputNameList(HiddenNames), "");
    fsm->HideUserOutputList();
    Vzz_NetworkStruct *n = fsm->GetNetwork();
    EXPECT_EQ(fsm->GetVisibleOutputIndex(Vzz_NetworkGetVertexFromName(n, "a")), 0);
    EXPECT_EQ(fsm->GetVisibleOutputIndex(Vzz_NetworkGetVertexFromName(n, "b")), -1);
    EXPECT_EQ(fsm->GetVisibleOutputIndex(Vzz_NetworkGetVertexFromName(n, "c")), 2);
    EXPECT_FALSE(Vzz_VertexTestIsOutput(Vzz_NetworkGetVertexFromName(n, "b")));
    fsm->SetInputNameBddList();
    fsm->SetOutputNameBddList();
    EXPECT_EQ(Vzz_ListGetSize(fsm->GetHiddenInputVarList()), 1);
    // b is no output now: its variable is still a work output's.
    EXPECT_EQ(Vzz_ListGetSize(fsm->GetHiddenOutputVarList()), 1);
    fsm->ResetUserOutputList();
    EXPECT_TRUE(Vzz_VertexTestIsOutput(Vzz_NetworkGetVertexFromName(n, "b")));
}

TEST_F(OvixTest, InterfaceLinesReadBackAsNames) {
    // Names with the characters Tcl acts on are shown as names and run nothing.
    std::vector<std::string> names = {"a[exit]", "q\"", "x{", "}y", "$v", "plain", "s;exit"};
    std::string text = ".model t\n.inputs i\n.outputs";
    for (const std::string &n : names) text += " " + n;
    text += "\n";
    for (const std::string &n : names) text += ".names i " + n + "\n1 1\n";
    text += ".end\n";
    std::ostringstream lines;
    SetInterfaceStream(&lines);
    Load(text, OVIX_PROCESSOR, "we[ird]");
    Tcl_Interp *interp = Tcl_CreateInterp();
    const char *script =
        "set shown {}; set ran 0\n"
        "proc exit args { set ::ran 1 }\n"
        "proc AddSignalInList {kind name} { lappend ::shown $kind $name }\n"
        "proc LoadBlif {file {relation {}}} { set ::loaded $file }\n"
        "foreach c {Message ClearAndResetAll ClearAndResetSignalLists EnableSignalLists DisableSignalLists "
        "DestroyMessage} { proc $c args {} }\n";
    ASSERT_EQ(Tcl_Eval(interp, script), TCL_OK);
    std::istringstream in(lines.str());
    std::string line;
    while (std::getline(in, line)) EXPECT_EQ(Tcl_Eval(interp, line.c_str()), TCL_OK) << line;
    std::vector<std::string> expected = {"input", "i"};
    for (const std::string &n : names) expected.insert(expected.end(), {"output", n});
    int count = 0;
    const char **shown = nullptr;
    ASSERT_EQ(Tcl_SplitList(interp, Tcl_GetVar(interp, "shown", 0), &count, &shown), TCL_OK);
    EXPECT_EQ(std::vector<std::string>(shown, shown + count), expected);
    Tcl_Free(reinterpret_cast<char *>(shown));
    EXPECT_STREQ(Tcl_GetVar(interp, "ran", 0), "0");
    EXPECT_EQ(std::string(Tcl_GetVar(interp, "loaded", 0)), folder + "/we[ird].blif");
    Tcl_DeleteInterp(interp);
}

TEST_F(OvixTest, InterfaceErrorLinesCarryTheMessage) {
    std::string bad = folder + "/b[a]d $x.blif", missing = folder + "/no [exit].blif";
    std::ofstream(bad) << ".model b\n.subckt x\n.end\n";
    struct Case {
        std::string file, message, commands;
    } cases[] = {{missing, "Can not open " + missing, "Error RefreshFileSelection EnableButtons"},
                 {bad, bad + ": Bad blif file", "Message DestroyMessage Error EnableButtons"}};
    for (const Case &c : cases) {
        std::ostringstream lines;
        SetInterfaceStream(&lines);
        EXPECT_EQ(InitialiseOvixFsm(OVIX_PROCESSOR, c.file.c_str(), nullptr), 1);
        EXPECT_EQ(TheOvixFsmPtr, nullptr);
        Tcl_Interp *interp = Tcl_CreateInterp();
        ASSERT_EQ(Tcl_Eval(interp, "set said {}; set commands {}; proc exit args { set ::said exit }\n"
                                   "proc Error m { lappend ::commands Error; set ::said $m }\n"
                                   "foreach c {Message DestroyMessage RefreshFileSelection EnableButtons} {\n"
                                   "  proc $c args [list lappend ::commands $c] }"),
                  TCL_OK);
        std::istringstream in(lines.str());
        std::string line;
        while (std::getline(in, line)) EXPECT_EQ(Tcl_Eval(interp, line.c_str()), TCL_OK) << line;
        EXPECT_EQ(std::string(Tcl_GetVar(interp, "said", 0)), c.message);
        EXPECT_EQ(std::string(Tcl_GetVar(interp, "commands", 0)), c.commands);
        Tcl_DeleteInterp(interp);
    }
}

TEST_F(OvixTest, TclListElementsSplitBackToTheText) {
    for (std::string text : {"a[exit]", "\"open", "{", "}", "a b", "$x", "back\\", "#c", "", "{a} b}", "tab\there",
                             "line\nend", "plain"}) {
        std::string element = TclListElement(text);
        int count = 0;
        const char **parts = nullptr;
        ASSERT_EQ(Tcl_SplitList(nullptr, element.c_str(), &count, &parts), TCL_OK) << element;
        ASSERT_EQ(count, 1) << element;
        EXPECT_EQ(parts[0], text);
        Tcl_Free(reinterpret_cast<char *>(parts));
    }
}

TEST_F(OvixTest, SignalListsSplitAtEachBlank) {
    struct Case {
        const char *text;
        std::vector<std::string> names;
    } cases[] = {{"a  b", {"a", "", "b"}}, {" a", {"", "a"}}, {"a ", {"a"}}, {"", {}}, {"a\tb c", {"a\tb", "c"}}};
    for (const Case &c : cases) {
        Vzz_ListStruct *list = NameListCreate();
        FillSignalListWithString(c.text, list);
        EXPECT_EQ(Texts(list), c.names) << c.text;
        Vzz_VzzDelete(list);
    }
}

TEST_F(OvixTest, CareSetSkipsNamesWithoutVertex) {
    OvixFsm *fsm = Load(counter);
    Vzz_ListStruct *zero = NameListCreate(), *one = NameListCreate();
    FillSignalListWithString("  nothere", zero);  // two empty names and an unknown one
    {
        InputCareSet care(fsm, zero, one);
        EXPECT_EQ(care.GetInputCareSetBdd(), Vzz_BddOne());
        EXPECT_EQ(care.IsConsitent(), 1);
    }
    NameListAdd(one, "I");
    {
        InputCareSet care(fsm, zero, one);
        Vzz_Bdd i = Vzz_BddCreateAtomic(Vzz_VertexGetBddVar(Vzz_NetworkGetVertexFromName(fsm->GetNetwork(), "I")));
        EXPECT_EQ(care.GetInputCareSetBdd(), i);
        Vzz_VzzDelete(i);
    }
    NameListAdd(zero, "I");
    {
        InputCareSet care(fsm, zero, one);
        EXPECT_EQ(care.IsConsitent(), 0);
    }
    Vzz_VzzDelete(zero);
    Vzz_VzzDelete(one);
}

TEST_F(OvixTest, EmissionAnswersAndShortestScenarios) {
    Load(counter);
    std::string said = Check({"O", "N", "Z", "I"});
    EXPECT_EQ(said,
              "--- kabko: Output O POSSIBLY EMITTED\n"
              "--- kabko: ==> Scenario saved in file " + folder + "/O.zsi (formatted for kiv)\n"
              "--- kabko: Output N NEVER EMITTED\n"
              "--- kabko: \"Z\" is a bad signal name\n"
              "--- kabko: \"I\" is not an output signal name\n");
    // Three instants with I reach the state 11; the last reaction takes the least input, I absent.
    EXPECT_EQ(Read("O.zsi"), "% File " + folder + "/O.zsi generated by prewl\n% Input blif file: " + folder +
                                 "/n.blif\n% Output signal O emitted at depth 4\nI ;\nI ;\nI ;\n;\n");
    EXPECT_EQ(TheOvixFsmPtr->GetStateSpaceSize(), 4);
}

TEST_F(OvixTest, NetlistsOfTheKitWriterLoad) {
    // The kit writes no clock: its latches read back clocked by the clock the reader makes.
    std::string written = folder + "/w.blif";
    {
        OvixFsm *fsm = Load(counter);
        std::FILE *out = std::fopen(written.c_str(), "w");
        ASSERT_NE(out, nullptr);
        Vzz_BlifFileWrite(out, fsm->GetNetwork());
        std::fclose(out);
    }
    ASSERT_EQ(InitialiseOvixFsm(PREWL_PROCESSOR, written.c_str(), nullptr), 0);
    EXPECT_EQ(Check({"O", "N"}),
              "--- kabko: Output O POSSIBLY EMITTED\n"
              "--- kabko: ==> Scenario saved in file " + folder + "/O.zsi (formatted for kiv)\n"
              "--- kabko: Output N NEVER EMITTED\n");
    EXPECT_EQ(TheOvixFsmPtr->GetStateSpaceSize(), 4);
    EXPECT_NE(Read("O.zsi").find("emitted at depth 4\nI ;\nI ;\nI ;\n;\n"), std::string::npos);
}

TEST_F(OvixTest, AbsenceAnswers) {
    Load(".model a\n.inputs I TEST_t\n.outputs O ONE\n.names I TEST_t O\n11 1\n.names ONE\n1\n.end\n");
    EXPECT_EQ(Check({"ONE", "O"}, true),
              "--- kabko: Output ONE ALWAYS EMITTED\n"
              "--- kabko: Output O POSSIBLY NOT EMITTED\n"
              "--- kabko: ==> Scenario saved in file " + folder + "/O.zsi (formatted for kiv)\n");
    // Depth 0 hit: one reaction; the least input leaves both absent, and the test input is noted.
    EXPECT_EQ(Read("O.zsi"), "% File " + folder + "/O.zsi generated by prewl\n% Input blif file: " + folder +
                                 "/n.blif\n% Output signal O emitted at depth 1\n;\n% TEST_t -- false\n");
}

TEST_F(OvixTest, TestInputsAreNotedInScenarios) {
    Load(".model a\n.inputs I TEST_t\n.outputs O\n.names I TEST_t O\n11 1\n.end\n");
    Check({"O"});
    EXPECT_EQ(Read("O.zsi"), "% File " + folder + "/O.zsi generated by prewl\n% Input blif file: " + folder +
                                 "/n.blif\n% Output signal O emitted at depth 1\nI TEST_t ;\n% TEST_t -- true\n");
}

// alive starts at 1 and falls with I; ROOT_RETURN_ is I while alive (an output: it is not idle).
const char stoppable[] =
    ".model s\n.inputs I\n.outputs O ROOT_RETURN_\n.latch next alive 1\n"
    ".names alive I next\n10 1\n.names alive I ROOT_RETURN_\n11 1\n.names O\n.end\n";
// Terminates in its first instant.
const char oneShot[] =
    ".model s\n.inputs I\n.outputs O ROOT_RETURN_\n.latch zero alive 1\n.names zero\n"
    ".names alive ROOT_RETURN_\n1 1\n.names I O\n1 1\n.end\n";
// Never terminates, toggles a latch, emits nothing.
const char silent[] =
    ".model s\n.inputs I\n.outputs O\n.latch next t 0\n.names t next\n0 1\n.names O\n.end\n";

TEST_F(OvixTest, ExitAndIdleQuestions) {
    struct Case {
        const char *text;
        int mayExit, mustExit, mustIdle;
    } cases[] = {{stoppable, 1, 0, 0}, {oneShot, 1, 1, 0}, {silent, 0, 0, 1}, {counter, 0, 0, 0}};
    for (const Case &c : cases) {
        OvixFsm *fsm = Load(c.text);
        InputCareSet care(fsm, fsm->GetInputNameList(AbsentNames), fsm->GetInputNameList(PresentNames));
        fsm->SetReachableInfo();
        EXPECT_EQ(fsm->FsmMayExit(&care), c.mayExit) << c.text;
        EXPECT_EQ(fsm->FsmMustExit(fsm->GetStateSpaceBdd(), &care), c.mustExit) << c.text;
        EXPECT_EQ(fsm->FsmMustIdle(fsm->GetStateSpaceBdd()), c.mustIdle) << c.text;
    }
}

TEST_F(OvixTest, MayIdleLivenessFixpoint) {
    OvixFsm *fsm = Load(oneShot);
    InputCareSet care(fsm, fsm->GetInputNameList(AbsentNames), fsm->GetInputNameList(PresentNames));
    fsm->SetReachableInfo();
    Vzz_Bdd o = 0;
    ASSERT_TRUE(Vzz_FsmGetVertexBdd(fsm->GetFsm(), Vzz_NetworkGetVertexFromName(fsm->GetNetwork(), "O"), &o));
    // O can be avoided forever (I absent): a run avoids the goal. A goal that holds everywhere leaves
    // an empty set to iterate on, whose image is empty.
    EXPECT_EQ(fsm->FsmMayIdle(0, &care, o), 0);
    EXPECT_EQ(fsm->FsmMayIdle(0, &care, Vzz_BddOne()), 1);
}

TEST_F(OvixTest, SafetyPropertyStoresItsRingsOnlyWhenExhausted) {
    OvixFsm *fsm = Load(counter);
    fsm->SetReachableInfo();
    Vzz_Bdd o = 0;
    ASSERT_TRUE(Vzz_FsmGetVertexBdd(fsm->GetFsm(), Vzz_NetworkGetVertexFromName(fsm->GetNetwork(), "O"), &o));
    OvixSafetyProperty early(fsm, fsm->GetInitialStateBdd(), Vzz_BddOne(), o);
    Vzz_ListStruct *rings = Vzz_ListCreate(nullptr, Vzz_ObjectFreeFn);
    EXPECT_EQ(early.TestCanReachStateSet(rings), 1);
    EXPECT_EQ(Vzz_ListGetSize(rings), 4);
    EXPECT_EQ(early.GetStatus(2), 0u);
    Vzz_VzzDelete(rings);
    OvixSafetyProperty never(fsm, fsm->GetInitialStateBdd(), Vzz_BddOne(), Vzz_BddZero());
    EXPECT_EQ(never.TestCanReachStateSet(nullptr), 0);
    EXPECT_EQ(never.GetStatus(2), 2u);
    EXPECT_EQ(Vzz_ListGetSize(never.GetReachableStatesTrace()), 4);
    // A second test replays the stored rings.
    EXPECT_EQ(never.TestCanReachStateSet(nullptr), 0);
}

// An n-bit counter that counts the instants with I present, back to 0 when R is present; O when
// every bit is 1.
std::string DeepCounter(int n) {
    std::string text = ".model deep\n.inputs I R\n.outputs O\n";
    for (int i = 0; i < n; i++) text += ".latch d" + std::to_string(i) + " q" + std::to_string(i) + " 0\n";
    // c_i: I and every bit below i is 1 (the carry into bit i).
    text += ".names I c0\n1 1\n";
    for (int i = 0; i < n; i++) {
        std::string k = std::to_string(i), next = std::to_string(i + 1);
        text += ".names c" + k + " q" + k + " c" + next + "\n11 1\n";
        text += ".names R c" + k + " q" + k + " d" + k + "\n010 1\n001 1\n";
    }
    text += ".names q" + std::to_string(n - 1) + " c" + std::to_string(n - 1) + " O\n11 1\n.end\n";
    return text;
}

std::string Literals(const Vzz_ListStruct *trace) {
    std::string text;
    for (Vzz_Cell c = Vzz_ListGetFirstCell(trace); c; c = Vzz_CellGetNext(c)) {
        for (Vzz_Cell l = Vzz_ListGetFirstCell(static_cast<Vzz_ListStruct *>(Vzz_CellGetElt(c))); l;
             l = Vzz_CellGetNext(l))
            text += Vzz_LabelTestIsPosCspVar(static_cast<Vzz_Label>(Vzz_CellGetElt(l))) ? '1' : '0';
        text += ' ';
    }
    return text;
}

// The trace rebuilt from checkpoints is the one through every ring, at depths on and between the
// checkpoints' spacings, and holds far fewer rings than the depth: about 3 sqrt(depth). A test that
// replayed stored rings leaves no checkpoints; its trace explores for them.
TEST_F(OvixTest, TraceFromCheckpointsIsTheTraceThroughEveryRing) {
    const int bits = 8;
    OvixFsm *fsm = Load(DeepCounter(bits));
    fsm->SetReachableInfo();
    auto value = [&](int v) {
        BddRef goal(Vzz_BddOne());
        for (int i = 0; i < bits; i++) {
            std::string name = "q" + std::to_string(i);
            Vzz_VertexStruct *q = Vzz_NetworkGetVertexFromName(fsm->GetNetwork(), name.c_str());
            BddRef atom(Vzz_BddCreateAtomic(Vzz_VertexGetBddVar(q)));
            BddRef literal(v >> i & 1 ? Vzz_VzzIdentity(atom) : Vzz_BddNot(atom));
            goal.Take(Vzz_BddAnd(goal, literal));
        }
        return goal.Release();
    };
    struct Case {
        int goal;  // the counter's value, first reached at that depth
        bool replayed;
    } cases[] = {{0, false}, {1, false}, {2, false}, {3, false}, {8, false}, {9, false},
                 {31, false}, {32, false}, {33, false}, {255, false}, {255, true}, {100, true}};
    for (const Case &c : cases) {
        BddRef goal(value(c.goal));
        OvixSafetyProperty whole(fsm, fsm->GetInitialStateBdd(), Vzz_BddOne(), goal);
        KitRef<Vzz_ListStruct> rings(Vzz_ListCreate(nullptr, Vzz_ObjectFreeFn));
        ASSERT_EQ(whole.TestCanReachStateSet(rings), 1) << c.goal;
        ASSERT_EQ(Vzz_ListGetSize(rings), c.goal + 1);
        Vzz_ListStruct *states = nullptr, *inputs = nullptr;
        whole.GetErrorTrace(rings, &states, &inputs);
        KitRef<Vzz_ListStruct> wholeStates(states), wholeInputs(inputs);

        OvixSafetyProperty compact(fsm, fsm->GetInitialStateBdd(), Vzz_BddOne(), goal);
        if (c.replayed) {
            compact.BuildReachableStatesInfo();
            ASSERT_EQ(Vzz_ListGetSize(compact.GetReachableStatesTrace()), 1 << bits);
        }
        ASSERT_EQ(compact.TestCanReachStateSet(nullptr), 1) << c.goal;
        compact.GetRebuiltErrorTrace(&states, &inputs);
        KitRef<Vzz_ListStruct> compactStates(states), compactInputs(inputs);
        EXPECT_EQ(Literals(compactStates), Literals(wholeStates)) << c.goal;
        EXPECT_EQ(Literals(compactInputs), Literals(wholeInputs)) << c.goal;
        EXPECT_EQ(Vzz_ListGetSize(compactStates), c.goal + 1);
        EXPECT_GE(compact.GetMostRingsHeld(), 1);
        EXPECT_LE(compact.GetMostRingsHeld(), 3 * int(std::ceil(std::sqrt(c.goal + 1.0))) + 2) << c.goal;
        // A second trace explores for its checkpoints again and finds the same.
        if (c.goal == 33) {
            compact.GetRebuiltErrorTrace(&states, &inputs);
            KitRef<Vzz_ListStruct> again(states), againInputs(inputs);
            EXPECT_EQ(Literals(again), Literals(wholeStates));
        }
    }
    // The deepest trace counts up with I, R absent, and takes the least input at the end; asked for
    // its inputs only, it holds one state at a time.
    BddRef top(value(255));
    OvixSafetyProperty deepest(fsm, fsm->GetInitialStateBdd(), Vzz_BddOne(), top);
    ASSERT_EQ(deepest.TestCanReachStateSet(nullptr), 1);
    Vzz_ListStruct *inputs = nullptr;
    deepest.GetRebuiltErrorInputs(&inputs);
    KitRef<Vzz_ListStruct> deepestInputs(inputs);
    std::string expected;
    for (int k = 0; k < 255; k++) expected += "10 ";
    EXPECT_EQ(Literals(deepestInputs), expected + "00 ");
    EXPECT_LT(deepest.GetMostRingsHeld(), 256 / 4);
}

// A trace needs a test that met the goal.
TEST_F(OvixTest, TraceWithoutAGoalMetIsRefused) {
    OvixFsm *fsm = Load(counter);
    fsm->SetReachableInfo();
    OvixSafetyProperty never(fsm, fsm->GetInitialStateBdd(), Vzz_BddOne(), Vzz_BddZero());
    EXPECT_EQ(never.TestCanReachStateSet(nullptr), 0);
    Vzz_ListStruct *states = nullptr, *inputs = nullptr;
    testing::internal::CaptureStderr();
    EXPECT_THROW(never.GetRebuiltErrorTrace(&states, &inputs), Vzz_Failure);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Assertion failed"), std::string::npos);
}

// The idling goal of the output lists: a conjunction of present (list 2) and absent (list 3) outputs.
// Building and dropping it leaves the transaction holding what it held before.
TEST_F(OvixTest, OutputListGoalsAndTheirReferences) {
    OvixFsm *fsm = Load(".model g\n.inputs I J\n.outputs O P\n.names I O\n1 1\n.names J P\n1 1\n.end\n");
    Vzz_NetworkStruct *network = fsm->GetNetwork();
    auto atom = [&](const char *name) {
        return Vzz_BddCreateAtomic(Vzz_VertexGetBddVar(Vzz_NetworkGetVertexFromName(network, name)));
    };
    struct Case {
        std::vector<std::string> present, absent;
        int o, p;  // 1 present, 0 absent, -1 free
    } cases[] = {{{}, {}, -1, -1},        {{"O"}, {}, 1, -1},      {{}, {"P"}, -1, 0},
                 {{"O", "P"}, {}, 1, 1},  {{"O"}, {"P"}, 1, 0},    {{"Z", "O"}, {"Y"}, 1, -1},
                 {{"O"}, {"O"}, 2, 2}};
    for (const Case &c : cases) {
        for (int k : {PresentNames, AbsentNames}) Vzz_ListReset(fsm->GetOutputNameList(k));
        for (const std::string &n : c.present) NameListAdd(fsm->GetOutputNameList(PresentNames), n.c_str());
        for (const std::string &n : c.absent) NameListAdd(fsm->GetOutputNameList(AbsentNames), n.c_str());
        Vzz_TransactionStats before = Vzz_TransactionGetStats(transaction);
        Vzz_Bdd goal = fsm->OutputListGoalBdd();
        Vzz_Bdd expected = Vzz_BddOne();
        if (c.o == 2) {
            expected = Vzz_BddZero();
        } else {
            for (auto [name, want] : {std::pair<const char *, int>{"O", c.o}, {"P", c.p}}) {
                if (want < 0) continue;
                Vzz_Bdd a = atom(name);
                Vzz_Bdd literal = want ? Vzz_VzzIdentity(a) : Vzz_BddNot(a);
                Vzz_Bdd next = Vzz_BddAnd(expected, literal);
                for (Vzz_Bdd b : {a, literal, expected}) Vzz_VzzDelete(b);
                expected = next;
            }
        }
        EXPECT_EQ(goal, expected) << c.present.size() << " present, " << c.absent.size() << " absent";
        Vzz_VzzDelete(expected);
        Vzz_VzzDelete(goal);
        Vzz_TransactionStats after = Vzz_TransactionGetStats(transaction);
        EXPECT_EQ(after.bddReferences, before.bddReferences);
        EXPECT_EQ(after.objects, before.objects);
    }
}

// A name set answers as a scan of its list does: whole names only, the empty name included.
TEST_F(OvixTest, NameSetsAnswerAsTheirLists) {
    Vzz_ListStruct *list = NameListCreate();
    for (const char *n : {"O", "Out", "", "a b", "O"}) NameListAdd(list, n);
    NameSet set(list);
    for (const char *n : {"O", "Out", "", "a b", "Ou", "OutX", "a", "b", " ", "o"})
        EXPECT_EQ(set.Has(n), NameListHas(list, n)) << '"' << n << '"';
    EXPECT_TRUE(set.Has("a b"));
    EXPECT_FALSE(set.Has("Ou"));
    Vzz_VzzDelete(list);
}

// A user abort may land anywhere inside a question: whatever the question had built is released,
// and the transaction holds what it held before. The aborts come from a timer at random moments;
// the first run of each question finds one already pending, so that every question is aborted at
// least once whatever the timer does.
void RequestAbort(int) { Vzz_VzzStateRequestAbort(); }

TEST_F(OvixTest, AbortedQuestionsReleaseWhatTheyBuilt) {
    struct Case {
        const char *text;
        int question;  // 0 emission, 1 may exit, 2 must exit, 3 must idle, 4 may idle
    } cases[] = {{counter, 0}, {counter, 1}, {stoppable, 2}, {silent, 3}, {counter, 3}, {oneShot, 4}};
    struct sigaction action = {}, before = {};
    action.sa_handler = RequestAbort;
    sigemptyset(&action.sa_mask);
    ASSERT_EQ(sigaction(SIGALRM, &action, &before), 0);
    std::srand(7);
    for (const Case &c : cases) {
        int aborted = 0;
        OvixFsm *fsm = Load(c.text);
        NameListAdd(fsm->GetOutputNameList(PresentNames), "O");
        InputCareSet care(fsm, fsm->GetInputNameList(AbsentNames), fsm->GetInputNameList(PresentNames));
        fsm->SetReachableInfo();
        Vzz_Bdd o = 0;
        Vzz_FsmGetVertexBdd(fsm->GetFsm(), Vzz_NetworkGetVertexFromName(fsm->GetNetwork(), "O"), &o);
        auto ask = [&] {
            switch (c.question) {
            case 0: return fsm->CheckEmission(fsm->GetStateSpaceBdd(), &care);
            case 1: return fsm->FsmMayExit(&care);
            case 2: return fsm->FsmMustExit(fsm->GetStateSpaceBdd(), &care);
            case 3: return fsm->FsmMustIdle(fsm->GetStateSpaceBdd());
            default: return fsm->FsmMayIdle(0, &care, o);
            }
        };
        ask();  // what a first question builds for good (the exit states, the care set) is built here
        for (int run = 0; run < 60; run++) {
            Vzz_TransactionStats start = Vzz_TransactionGetStats(transaction);
            itimerval timer = {};
            timer.it_value.tv_usec = 1 + std::rand() % 3000;
            if (run == 0)
                Vzz_VzzStateRequestAbort();
            else
                setitimer(ITIMER_REAL, &timer, nullptr);
            try {
                ask();
            } catch (const Vzz_Failure &) {
                aborted++;
            }
            timer.it_value.tv_usec = 0;
            setitimer(ITIMER_REAL, &timer, nullptr);
            Vzz_VzzStateCancelAbort();
            Vzz_TransactionStats end = Vzz_TransactionGetStats(transaction);
            EXPECT_EQ(end.objects, start.objects) << "question " << c.question << " on " << c.text;
            EXPECT_EQ(end.bddReferences, start.bddReferences) << "question " << c.question << " on " << c.text;
        }
        EXPECT_GT(aborted, 0) << "question " << c.question << " on " << c.text;
    }
    sigaction(SIGALRM, &before, nullptr);
}

TEST_F(OvixTest, NetlistNamesGetTheirSuffix) {
    EXPECT_EQ(NetlistName("m"), "m.blif");
    EXPECT_EQ(NetlistName("m.blif"), "m.blif");
    EXPECT_EQ(NetlistName("blif"), "blif.blif");
    EXPECT_EQ(NetlistName("m.bddf"), "m.bddf");
    EXPECT_EQ(TestProcessorName("/x/y/brefa", "brefa"), 0);
    EXPECT_NE(TestProcessorName("brefa2", "brefa"), 0);
}

}  // namespace
}  // namespace ovix
