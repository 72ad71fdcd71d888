// State exploration: states found, reactions built by splits, shared and dropped branches, and
// the errors that stop it.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "automaton/automaton.h"
#include "automaton/circuit.h"
#include "automaton/options.h"
#include "automaton/tests/circuit_fixture.h"
#include "automaton/undo.h"

using namespace trov;
using namespace trov_test;

namespace {

// A reaction graph as text: actions "a2", tests "?0(...)(...)", new states "<1>".
std::string Graph(const TROVAutomatonNode *node) {
    std::string text;
    // Pre-order walk; the brackets between and after the branches of a test are pushed as
    // entries without a node.
    std::vector<std::pair<const TROVAutomatonNode *, std::string>> stack{{node, ""}};
    while (!stack.empty()) {
        auto [n, mark] = stack.back();
        stack.pop_back();
        if (!n) {
            text += mark;
            continue;
        }
        if (n->IsActionAutomatonNode()) {
            text += "a" + std::to_string(static_cast<const TROVActionAutomatonNode *>(n)->GetActionIndex()) + " ";
            stack.push_back({static_cast<const TROVParentAutomatonNode *>(n)->GetChild(), ""});
        } else if (n->IsInternalSignalAutomatonNode()) {
            text += "s" + std::to_string(static_cast<const TROVInternalSignalAutomatonNode *>(n)->GetSignalIndex()) + " ";
            stack.push_back({static_cast<const TROVParentAutomatonNode *>(n)->GetChild(), ""});
        } else if (n->IsForkingAutomatonNode()) {
            const TROVForkingAutomatonNode *f = static_cast<const TROVForkingAutomatonNode *>(n);
            text += "?" + std::to_string(f->GetActionIndex()) + "(";
            stack.push_back({nullptr, ")"});
            stack.push_back({f->GetFalseChild(), ""});
            stack.push_back({nullptr, ")("});
            stack.push_back({f->GetTrueChild(), ""});
        } else {
            text += "<" + std::to_string(static_cast<const TROVNewStateAutomatonNode *>(n)->GetNewStateIndex()) + ">";
        }
    }
    return text;
}

class ExplorationTest : public ::testing::Test {
protected:
    void SetUp() override { TROVUndoManager::Initialize(); }
    void TearDown() override {
        delete automaton;
        delete circuit;
        TROVOptions::bCaching = 1;
        TROVOptions::bRetainAllTests = 0;
        TROVOptions::bInputSort = 1;
        TROVOptions::bStrongConstructiveness = 0;
    }
    // The same exploration with every state resumed from the resting reaction, then from scratch.
    std::pair<std::string, std::string> ExploreBothWays(const std::vector<std::string> &nets, int registers,
                                                        const char *k0, const char *k1) {
        std::pair<std::string, std::string> both;
        both.first = Explore(nets, registers, k0, k1);
        delete automaton;
        delete circuit;
        fromScratch = true;
        both.second = Explore(nets, registers, k0, k1);
        fromScratch = false;
        return both;
    }
    bool fromScratch = false;
    // The reactions of all states, "1: ..." per line, from the sc8 nets and the K0 and K1 given.
    std::string Explore(const std::vector<std::string> &nets, int registers, const char *k0, const char *k1,
                        const std::vector<std::string> &signals = {}, const std::string &relations = "") {
        std::string text = Sc8(nets, registers, signals, relations);
        text.replace(text.find("K0: $0"), 6, std::string("K0: ") + k0);
        text.replace(text.find("K1: $1"), 6, std::string("K1: ") + k1);
        circuit = new TROVCircuit(*ReadModule(text));
        automaton = circuit->BuildAutomaton(fromScratch);
        std::string out;
        for (TROVAutomatonState *s : automaton->GetStates()) {
            out += std::to_string(s->GetIndex()) + ": " + Graph(s->GetRoot());
            if (s->GetAwaitedInputs())
                for (int i : s->GetAwaitedInputs()->GetBits()) out += " awaits " + std::to_string(i);
            out += "\n";
        }
        return out;
    }
    TROVCircuit *circuit = nullptr;
    TROVAutomaton *automaton = nullptr;
};

TEST_F(ExplorationTest, TerminatesAtOnce) {
    EXPECT_EQ(Explore({}, 0, "$1", "$0"), "0: <0>\n1: <0>\n");
    EXPECT_EQ(automaton->GetStateCount(), 2);
}

TEST_F(ExplorationTest, PausesInItsOwnState) {
    EXPECT_EQ(Explore({"R 0 0/0 reg: $1 4"}, 1, "$0", "$1"), "0: <0>\n1: <1>\n");
}

// A register that starts true and then stays false: two states, the second one loops.
TEST_F(ExplorationTest, BootRegisterGivesASecondState) {
    EXPECT_EQ(Explore({"BOOT_REGISTER 0 0/0 reg: $1 $0", "A 0 0/0 act: 2 0 4"}, 1, "$0", "$1"),
              "0: <0>\n1: a2 <2>\n2: <2>\n");
}

TEST_F(ExplorationTest, OutputWhenInputPresent) {
    EXPECT_EQ(Explore({"O 0 0/0 outp: 2 act: 2 0 0"}, 0, "$0", "$1", {"2: output: O 2 pure: previous: -"}),
              "0: <0>\n1: ?0(a2 <1>)(<1>) awaits 0\n");
}

// The states table of that automaton: the two branches of the test meet at the target.
TEST_F(ExplorationTest, StatesTable) {
    Explore({"O 0 0/0 outp: 2 act: 2 0 0"}, 0, "$0", "$1", {"2: output: O 2 pure: previous: -"});
    automaton->MarkReconvergentBranches();
    testing::internal::CaptureStdout();
    automaton->PrintSharedDAGsTable();
    automaton->PrintStatesTable();
    std::fflush(stdout);
    EXPECT_EQ(testing::internal::GetCapturedStdout(),
              "states: 2\n"
              "startpoint: 1\n"
              "sink: 0\n"
              "calls: 5\n"
              "%computed: awaited:%\n"
              "\n"
              "0: \n"
              "<0>\n"
              "\n"
              "1: \n"
              "0 (2) ()\n"
              "<1>\n"
              "%awaited: 0%\n"
              "\n"
              "end:\n"
              "\n");
}

// X or not X: both branches reach the same continuation, so the split is dropped unless all
// tests are kept.
TEST_F(ExplorationTest, UselessSplitIsDropped) {
    EXPECT_EQ(Explore({"W 0 0/0 or: (0 !0)"}, 0, "$0", "4"), "0: <0>\n1: <1>\n");
    delete automaton;
    delete circuit;
    TROVOptions::bRetainAllTests = 1;
    EXPECT_EQ(Explore({"W 0 0/0 or: (0 !0)"}, 0, "$0", "4"), "0: <0>\n1: ?0(<1>)(<1>) awaits 0\n");
    // The one new-state node is linked twice by the test.
    TROVAutomatonState *start = automaton->GetStates().FirstCell()->next->element;
    const TROVForkingAutomatonNode *test = static_cast<const TROVForkingAutomatonNode *>(start->GetRoot());
    EXPECT_EQ(test->GetTrueChild(), test->GetFalseChild());
    EXPECT_EQ(test->GetTrueChild()->GetReferenceCount(), 2);
}

// The data test of action 4 is split on when its control is reached, here when X is present.
TEST_F(ExplorationTest, DataTestUnderAnInput) {
    EXPECT_EQ(Explore({"T 0 0/0 ift: 4 0 0", "A 0 0/0 act: 3 0 4"}, 0, "$0", "$1"),
              "0: <0>\n1: ?0(?4(a3 <1>)(<1>))(<1>) awaits 0\n");
}

// With X => Y, X present gives Y without a split on Y.
TEST_F(ExplorationTest, ImplicationSavesASplit) {
    std::string graph = Explore({"A 0 0/0 act: 2 0 0", "B 0 0/0 act: 3 0 1"}, 0, "$0", "$1", {},
                                "implications: 1\n0: 0 1\nend:\n");
    // Both inputs reach one required net each; sorting the equal counts puts X last, so X is
    // split first. X present gives Y present; X absent says nothing of Y.
    EXPECT_EQ(graph, "0: <0>\n1: ?0(a2 a3 <1>)(?1(a3 <1>)(<1>)) awaits 0 awaits 1\n");
}

TEST_F(ExplorationTest, ImplicationFromTheFirstSplit) {
    std::string graph = Explore({"A 0 0/0 act: 2 0 0", "B 0 0/0 act: 3 0 1"}, 0, "$0", "$1", {},
                                "implications: 1\n0: 1 0\nend:\n");
    // X absent implies Y absent: that branch has no test of Y.
    EXPECT_EQ(graph, "0: <0>\n1: ?0(a2 ?1(a3 <1>)(<1>))(<1>) awaits 0 awaits 1\n");
}

TEST_F(ExplorationTest, WithoutCachingEverySplitForks) {
    TROVOptions::bCaching = 0;
    EXPECT_EQ(Explore({"W 0 0/0 or: (0 !0)"}, 0, "$0", "4"), "0: <0>\n1: ?0(<1>)(<1>) awaits 0\n");
}

struct FailureCase {
    const char *what;
    std::vector<std::string> nets;
    const char *k0, *k1;
    const char *message;
};

const FailureCase failures[] = {
    {"cycle", {"N 0 0/0 or: (!4 0)"}, "4", "!4",
     "The circuit could not be stabilized, because of non-constructive cycles."},
    {"both true", {}, "$1", "$1", "trov error: K0 and K1 are both true."},
    {"both false", {}, "$0", "$0", "trov error: K0 and K1 are both false."},
    {"action by constant", {"A 0 0/0 act: 3 0 $1"}, "$0", "$1", "trov error: Unexpected action \\(3\\) driven by constant."},
    {"test by constant", {"T 0 0/0 ift: 4 0 $1"}, "$0", "$1", "trov error: Unexpected test \\(4\\) driven by constant."},
};

TEST_F(ExplorationTest, Failures) {
    for (const FailureCase &f : failures) {
        SCOPED_TRACE(f.what);
        EXPECT_EXIT(Explore(f.nets, 0, f.k0, f.k1), testing::ExitedWithCode(69), f.message);
    }
}

// Chains as long as the input makes them: a native stack one frame per net, node or test would
// overflow here (the sanitizer build has large frames). Every pass runs: propagation, splits,
// caching, marking, DAG selection, call counts and printing.
const int Deep = 60000;

// Each action net waits for the one before it: one reaction of Deep actions in a row.
TEST_F(ExplorationTest, LongActionChain) {
    std::vector<std::string> nets{"BOOT_REGISTER 0 0/0 reg: $1 $0", "A0 0 0/0 act: 2 0 4"};
    for (int i = 1; i < Deep; i++) nets.push_back("A" + std::to_string(i) + " 0 0/0 act: 2 0 " + std::to_string(4 + i));
    Explore(nets, 1, "$0", "$1");
    ASSERT_EQ(automaton->GetStateCount(), 3);
    const TROVAutomatonNode *root = automaton->GetStates().FirstCell()->next->element->GetRoot();
    EXPECT_EQ(root->GetCallCount(false), Deep + 1);
    automaton->MarkReconvergentBranches();
    automaton->SelectSharedDAGEntryPoints();
    testing::internal::CaptureStdout();
    automaton->PrintStatesTable();
    std::fflush(stdout);
    std::string out = testing::internal::GetCapturedStdout();
    std::string chain;
    for (int i = 0; i < Deep; i++) chain += "2 ";
    EXPECT_NE(out.find("1: \n" + chain + "<2>\n"), std::string::npos);
}

// Each data test is controlled by the true outcome of the one before it, the first by X: a
// reaction whose tests nest Nested levels. Every false branch decides all the tests below it, so
// the work grows with the square of the depth; the walks over deeper graphs are tested on graphs
// built by hand.
const int Nested = 5000;

TEST_F(ExplorationTest, DeeplyNestedTests) {
    const int Deep = Nested;
    std::vector<std::string> nets{"T0 0 0/0 ift: 4 0 0"};
    for (int i = 1; i < Deep; i++) nets.push_back("T" + std::to_string(i) + " 0 0/0 ift: 4 0 " + std::to_string(3 + i));
    nets.push_back("A 0 0/0 act: 3 0 " + std::to_string(3 + Deep));
    Explore(nets, 0, "$0", "$1");
    ASSERT_EQ(automaton->GetStateCount(), 2);
    const TROVAutomatonNode *root = automaton->GetStates().FirstCell()->next->element->GetRoot();
    // Each test counts its false target and itself; the last one's true branch is a3 <1>.
    EXPECT_EQ(root->GetCallCount(false), 2 * (Deep + 1) + 2);
    automaton->MarkReconvergentBranches();
    automaton->SelectSharedDAGEntryPoints();
    testing::internal::CaptureStdout();
    automaton->PrintSharedDAGsTable();
    automaton->PrintStatesTable();
    std::fflush(stdout);
    std::string out = testing::internal::GetCapturedStdout();
    // The shared target <1> is no DAG: only one-child and test nodes are.
    EXPECT_EQ(out.find("dags:"), std::string::npos);
    // Tail form all the way down, the innermost test in the reconvergent form.
    std::string nested = "0 (";
    for (int i = 0; i < Deep - 1; i++) nested += "4 (";
    EXPECT_EQ(out.find("1: \n" + nested + "4 (3) ()\n<1>) ()\n<1>) ()\n"), out.find("1: \n"));
}

// Circuits whose states interleave the values of true and false registers, read both ways. The
// nets after the registers refer to earlier nets only, the registers to any net, so that every
// reaction is constructive; K1 is the last net and K0 its negation.
struct RandomCircuit {
    std::vector<std::string> nets;
    int registers;
    std::string k0, k1;
};

RandomCircuit MakeRandomCircuit(std::uint32_t seed) {
    std::mt19937 rng(seed);
    auto pick = [&rng](int n) { return static_cast<int>(rng() % static_cast<std::uint32_t>(n)); };
    RandomCircuit c;
    c.registers = 2 + pick(4);
    int gates = 20 + pick(40);
    int first = 4 + 1 + c.registers;  // after the inputs, K0, K1, the boot register and registers
    c.nets.push_back("BOOT_REGISTER 0 0/0 reg: $1 $0");
    for (int r = 0; r < c.registers; r++)
        c.nets.push_back("R" + std::to_string(r) + " 0 0/0 reg: $" + std::to_string(pick(2)) + " " +
                         (pick(2) ? "!" : "") + std::to_string(first + pick(gates)));
    // Earlier nets: the inputs and two hub nets more often than the rest, so that some nets have
    // many successors; the operands of a wide gate are no inputs, so that the inputs it depends on
    // are found through other nets.
    auto earlier = [&](int self, bool inputs) {
        int draw = pick(6);
        if (inputs && draw < 2) return pick(2);
        if (draw < 3 && self > first + 2) return first + pick(2);
        return 4 + pick(self - 4);
    };
    auto reference = [&](int self, bool inputs) {
        return std::string(pick(3) == 0 ? "!" : "") + std::to_string(earlier(self, inputs));
    };
    for (int g = first; g < first + gates; g++) {
        std::string name = "G" + std::to_string(g);
        std::string access;
        if (pick(5) == 0) access = "access: (" + std::to_string(earlier(g, true)) + ") ";
        int operands = pick(8) == 0 ? 16 + pick(6) : 1 + pick(3);
        std::string expr;
        if (operands == 1) {
            expr = reference(g, true);
        } else {
            expr = pick(2) ? "and: (" : "or: (";
            for (int k = 0; k < operands; k++) expr += (k ? " " : "") + reference(g, operands < 16);
            expr += ")";
        }
        int kind = pick(6);
        if (kind == 0)
            c.nets.push_back(name + " 0 0/0 ift: 4 0 " + access + expr);
        else if (kind <= 2)
            c.nets.push_back(name + " 0 0/0 act: " + std::to_string(2 + pick(3)) + " 0 " + access + expr);
        else
            c.nets.push_back(name + " 0 0/0 " + access + expr);
    }
    c.k1 = std::to_string(first + gates - 1);
    c.k0 = "!" + c.k1;
    return c;
}

// Two actions over wide ORs whose one unknown operand, in the state where R is true, depends on Y:
// Y reaches two required nets, X one, so Y is split on first.
RandomCircuit WideOrsOverAReplayedOperand() {
    RandomCircuit c;
    c.registers = 2;
    c.nets = {"BOOT_REGISTER 0 0/0 reg: $1 $0", "R 0 0/0 reg: $0 4", "Z 0 0/0 reg: $0 $0", "P 0 0/0 and: (5 1)"};
    std::string operands = "7";
    for (int k = 0; k < 16; k++) {
        c.nets.push_back("F" + std::to_string(k) + " 0 0/0 and: (6 4)");
        operands += " " + std::to_string(8 + k);
    }
    c.nets.push_back("W1 0 0/0 act: 2 0 or: (" + operands + ")");
    c.nets.push_back("W2 0 0/0 act: 2 0 or: (" + operands + ")");
    c.nets.push_back("A 0 0/0 act: 3 0 and: (5 0)");
    c.k0 = "!4";
    c.k1 = "4";
    return c;
}

// A state resumed from the resting reaction shows its actions, tests and states in the order of
// a reaction run from scratch, under every option that changes the exploration.
TEST_F(ExplorationTest, ResumedStatesMatchReactionsFromScratch) {
    struct Options {
        const char *what;
        int inputSort, retainAllTests, caching, strong;
        std::uint32_t seeds;
    } options[] = {{"default", 1, 0, 1, 0, 50},
                   {"inputs not sorted", 0, 0, 1, 0, 12},
                   {"all tests kept", 1, 1, 1, 0, 12},
                   {"no cache", 1, 0, 0, 0, 12},
                   {"whole circuit", 1, 0, 1, 1, 12}};
    RandomCircuit wide = WideOrsOverAReplayedOperand();
    std::pair<std::string, std::string> wideBoth =
        ExploreBothWays(wide.nets, 1 + wide.registers, wide.k0.c_str(), wide.k1.c_str());
    const char *wideWanted = "0: <0>\n1: <2>\n2: ?1(a2 a2 ?0(a3 <0>)(<0>))(?0(a3 <0>)(<0>)) awaits 0 awaits 1\n";
    EXPECT_EQ(wideBoth.first, wideWanted);
    EXPECT_EQ(wideBoth.second, wideWanted);
    delete automaton;
    delete circuit;
    automaton = nullptr;
    circuit = nullptr;
    int explored = 0, circuits = 0, larger = 0;
    for (const Options &o : options)
        for (std::uint32_t seed = 1; seed <= o.seeds; seed++) {
            SCOPED_TRACE(std::string(o.what) + ", seed " + std::to_string(seed));
            TROVOptions::bInputSort = o.inputSort;
            TROVOptions::bRetainAllTests = o.retainAllTests;
            TROVOptions::bCaching = o.caching;
            TROVOptions::bStrongConstructiveness = o.strong;
            RandomCircuit c = MakeRandomCircuit(seed);
            std::pair<std::string, std::string> both = ExploreBothWays(c.nets, 1 + c.registers, c.k0.c_str(), c.k1.c_str());
            ASSERT_EQ(both.first, both.second);
            explored += automaton->GetStateCount();
            circuits++;
            if (automaton->GetStateCount() > 6) larger++;
            delete automaton;
            delete circuit;
            automaton = nullptr;
            circuit = nullptr;
        }
    // The circuits are not all trivial.
    std::printf("%d circuits, %d states, %d with more than 6\n", circuits, explored, larger);
    EXPECT_GT(larger, circuits / 8);
}

// Modules run one after the other, each awaiting X once, with one action and one wide OR over
// all of them: each state wakes one module, whatever their number.
std::vector<std::string> ModulesInSequence(int modules) {
    // Module i: its register (5 + 4i), its go (6 + 4i), its done (7 + 4i), its action (8 + 4i).
    std::vector<std::string> nets{"BOOT_REGISTER 0 0/0 reg: $1 $0"};
    std::string anyDone = "or: (";
    for (int i = 0; i < modules; i++) {
        int reg = 5 + 4 * i;
        std::string go = i == 0 ? "4" : std::to_string(reg - 1);
        nets.push_back("R" + std::to_string(i) + " 0 0/0 reg: $0 " + std::to_string(reg + 1));
        nets.push_back("W" + std::to_string(i) + " 0 0/0 or: (" + go + " " + std::to_string(reg + 2) + ")");
        nets.push_back("H" + std::to_string(i) + " 0 0/0 and: (" + std::to_string(reg) + " !0)");
        nets.push_back("D" + std::to_string(i) + " 0 0/0 act: 2 0 and: (" + std::to_string(reg) + " 0)");
        anyDone += (i ? " " : "") + std::to_string(reg + 3);
    }
    nets.push_back("O 0 0/0 act: 3 0 " + anyDone + ")");
    return nets;
}

TEST_F(ExplorationTest, StateWorkDoesNotGrowWithTheProgram) {
    struct {
        int modules;
        int replayed;
    } sizes[] = {{20, 0}, {200, 0}};
    for (auto &size : sizes) {
        SCOPED_TRACE(size.modules);
        std::vector<std::string> nets = ModulesInSequence(size.modules);
        std::string last = std::to_string(4 + 4 * size.modules);
        Explore(nets, 1 + size.modules, last.c_str(), ("!" + last).c_str());
        // The boot state, one state per module and the sink.
        EXPECT_EQ(automaton->GetStateCount(), size.modules + 2);
        size.replayed = circuit->GetMostReplayedNets();
        EXPECT_GT(size.replayed, 0);
        delete automaton;
        delete circuit;
        automaton = nullptr;
        circuit = nullptr;
    }
    EXPECT_EQ(sizes[0].replayed, sizes[1].replayed);
    // And what the states do is what reactions from scratch do.
    std::vector<std::string> nets = ModulesInSequence(20);
    std::pair<std::string, std::string> both = ExploreBothWays(nets, 21, "84", "!84");
    EXPECT_EQ(both.first, both.second);
    EXPECT_NE(both.first.find("?0(a2 a3 <"), std::string::npos) << both.first;
}

}  // namespace
