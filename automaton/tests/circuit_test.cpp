// Circuit construction: classification of the sc nets, counts, errors, reset-action stripping
// and the net table dump.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "automaton/circuit.h"
#include "automaton/net_kinds.h"
#include "automaton/tests/circuit_fixture.h"
#include "automaton/undo.h"

using namespace trov;
using namespace trov_test;

namespace {

// Gives each test a fresh action thread and at most one live circuit, both freed at the end.
class CircuitTest : public ::testing::Test {
protected:
    // Runs before any circuit is built. The global pointer is directed at the fixture's own
    // thread, so that a test can read with ThreadText what the engine adds to it.
    void SetUp() override {
        TROVUndoManager::Initialize();
        atTheCurrentAutomatonThread = &thread;
    }
    void TearDown() override {
        FreeThread(thread);
        delete circuit;
    }
    // Overwrites the circuit pointer without deleting the old circuit. A test that builds several
    // must delete each one itself and reset the pointer to null, so that TearDown does not delete
    // it again.
    TROVCircuit &Build(const std::vector<std::string> &nets, int registers = 0,
                       const std::vector<std::string> &signals = {}) {
        circuit = new TROVCircuit(*ReadModule(Sc8(nets, registers, signals)));
        return *circuit;
    }
    TROVCircuit *circuit = nullptr;
    TROVAutomatonThread thread;
};

TEST_F(CircuitTest, GroupsAndCounts) {
    TROVCircuit &c = Build({"O 0 0/0 outp: 2 act: 2 0 0",          // 4
                            "A 0 0/0 act: 3 0 1",                   // 5
                            "TA 0 trace: act: 4 0 1",               // 6: trace, so standard
                            "P 0 0/0 pause: 0 reg: $0 5",           // 7
                            "R 0 0/0 reg: $1 4",                    // 8
                            "T 0 0/0 ift: 4 0 0",                   // 9
                            "S 0 0/0 sel: or: (7 8)"},              // 10
                           2, {"2: output: O 2 pure: previous: -"});
    EXPECT_EQ(c.GetSignalCount(), 3);
    EXPECT_EQ(c.GetInputSignalCount(), 2);
    EXPECT_EQ(c.GetOutputSignalCount(), 1);
    // registers + outputs + action nets + K0 and K1
    EXPECT_EQ(c.GetRequiredNetCount(), 2 + 1 + 1 + 2);
    EXPECT_EQ(c.RemainingRequiredNetCount().Get(), 6);
    // The 11 nets are the four that Sc8 always writes and the seven given here. The two input nets
    // are left out of this count.
    EXPECT_EQ(c.RemainingNetCount().Get(), 11 - 2);

    std::vector<int> required;
    for (TROVNet *n : c.GetRequiredNets()) required.push_back(n->GetIndex());
    // The required nets come in index order, not grouped by kind. Inputs 0 and 1, the trace net 6,
    // the test net 9 and the plain net 10 are absent.
    EXPECT_EQ(required, (std::vector<int>{2, 3, 4, 5, 7, 8}));
    ASSERT_EQ(c.GetRegisterNets().size(), 2u);
    EXPECT_EQ(c.GetRegisterNets()[0]->GetIndex(), 7);
    ASSERT_EQ(c.GetPauseNets().size(), 1u);
    EXPECT_EQ(c.GetPauseNets()[0]->GetPauseIndex(), 0);
    // The first operand of "reg: $0 5" is the initial value, here constant false; net 5 drives the
    // register afterwards.
    EXPECT_FALSE(c.GetPauseNets()[0]->GetInitialValue());
    ASSERT_EQ(c.GetInputNets().size(), 2u);
    EXPECT_EQ(c.GetInputNets()[1]->GetTROVSignalIndex(), 1);
    EXPECT_EQ(c.GetInputNets()[1]->GetActionIndex(), 1);
    EXPECT_EQ(c.GetInputNets()[1]->GetSignalName(), std::string("Y"));
    ASSERT_EQ(c.GetOutputNets().size(), 1u);
    EXPECT_EQ(c.GetOutputNets()[0]->GetActionIndex(), 2);
    EXPECT_EQ(c.GetK0Net()->GetIndex(), 2);
    EXPECT_EQ(c.GetK1Net()->GetIndex(), 3);

    EXPECT_TRUE(c.GetNet(6)->IsStandard());
    EXPECT_FALSE(c.GetNet(6)->IsRequired());
    EXPECT_TRUE(c.GetNet(10)->IsStandard());
    EXPECT_EQ(static_cast<TROVTestNet *>(c.GetNet(9))->GetActionIndex(), 4);
    EXPECT_EQ(c.GetGoAfterResetNet(), nullptr);
}

TEST_F(CircuitTest, NoInputs) {
    std::string text = Sc8({});
    // Both input nets become plain nets and the signals locals.
    text.replace(text.find("0: input: X 0"), 13, "0: local: X  ");
    text.replace(text.find("1: input: Y 1"), 13, "1: local: Y  ");
    text.replace(text.find("inp: 0 ift: 0 0"), 15, "$0");
    text.replace(text.find("inp: 1 ift: 1 0"), 15, "$0");
    circuit = new TROVCircuit(*ReadModule(text));
    EXPECT_TRUE(circuit->GetInputNets().empty());
    // All four nets count now, since none of them is an input net any more.
    EXPECT_EQ(circuit->RemainingNetCount().Get(), 4);
}

TEST_F(CircuitTest, GoAfterResetNetOnlyFromPlainNets) {
    struct {
        const char *net;
        bool remembered;
    } cases[] = {
        {"GO_AFTER_INTF_ACT 0 0/0 0", true},
        {"GO_AFTER_INTF_ACT 0 trace: act: 2 0 0", true},  // trace incarnation: a plain net
        {"GO_AFTER_INTF_ACT 0 0/0 act: 2 0 0", false},
    };
    for (auto &c : cases) {
        Build({c.net});
        // Net 4 is the first net after the four fixed ones. In the last case it is an action net,
        // so the name alone is not enough for the circuit to remember it.
        EXPECT_EQ(circuit->GetGoAfterResetNet() == circuit->GetNet(4), c.remembered) << c.net;
        delete circuit;
        circuit = nullptr;
    }
}

// One faulty module and the error it must cause. The module comes from Sc8 with these nets and
// this announced register count, and its text is then altered by the changes. The message is a
// regular expression, hence the escaped parentheses.
struct ErrorCase {
    const char *what;
    std::vector<std::string> nets;
    int registers;
    std::vector<std::pair<std::string, std::string>> changes;  // of the text, in order
    const char *message;
};

// Turns the K0 net into a plain net with the same constant operand, so the net count stays right
// and only the K0 mark is gone. noK1 does the same for K1.
const std::pair<std::string, std::string> noK0{"K0: $0", "$0"};
const std::pair<std::string, std::string> noK1{"K1: $1", "$1"};
// Removes the input net of Y while the signal table still declares Y as an input, so the two
// counts disagree.
const std::pair<std::string, std::string> yPlain{"inp: 1 ift: 1 0", "$0"};
// Declares Y as an output for which no output net exists. It is used together with yPlain, so that
// the input count agrees again and the check of the outputs is reached.
const std::pair<std::string, std::string> yOutput{"1: input: Y 1 pure: bool: 0 0", "1: output: Y 1 pure:"};

const ErrorCase errorCases[] = {
    {"no K0", {}, 0, {noK0}, "trov error: Didn't find the K0 net \\(circuit termination\\)."},
    {"no K1", {}, 0, {noK1}, "trov error: Didn't find the K1 net \\(circuit pause\\)."},
    {"two K0", {"K0b 0 0/0 K0: $0"}, 0, {}, "trov error: Too many K0 nets \\(K0b\\)."},
    {"two K1", {"K1b 0 0/0 K1: $0"}, 0, {}, "trov error: Too many K1 nets \\(K1b\\)."},
    {"missing register", {"R 0 0/0 reg: $0 0"}, 2, {}, "trov error: Didn't find as many register nets as expected."},
    {"extra register", {"R 0 0/0 reg: $0 0"}, 0, {}, "trov error: Didn't find as many register nets as expected."},
    {"missing input", {}, 0, {yPlain}, "trov error: Didn't find as many input nets as expected."},
    {"extra input", {"Z 0 0/0 inp: 1 ift: 1 0"}, 0, {}, "trov error: Didn't find as many input nets as expected."},
    {"missing output", {}, 0, {yOutput, yPlain}, "trov error: Didn't find as many output nets as expected."},
    // Count checks come in their order after every net exists, before the K0 check.
    {"no K0 and missing input", {}, 0, {noK0, yPlain}, "trov error: Didn't find as many input nets as expected."},
    {"no K0 and no K1", {}, 0, {noK0, noK1}, "trov error: Didn't find the K0 net"},
};

TEST_F(CircuitTest, ConstructionErrors) {
    for (const ErrorCase &c : errorCases) {
        SCOPED_TRACE(c.what);
        std::string text = Sc8(c.nets, c.registers);
        // Each change applies to the first match in the text as the earlier changes left it. A
        // pattern that is not found makes replace throw std::out_of_range, so the patterns must
        // follow the wording of Sc8.
        for (auto &change : c.changes) text.replace(text.find(change.first), change.first.size(), change.second);
        // Construction errors end the process with status 69. The whole statement, reading
        // included, runs in a child process, so the loop goes on to the next case.
        EXPECT_EXIT(TROVCircuit(*ReadModule(text)), testing::ExitedWithCode(69), c.message);
    }
}

TEST_F(CircuitTest, TwoGoAfterResetNetsAreFatal) {
    std::string text = Sc8({"GO_AFTER_INTF_ACT 0 0/0 0", "GO_AFTER_INTF_ACT 0 0/0 1"});
    EXPECT_EXIT(TROVCircuit(*ReadModule(text)), testing::ExitedWithCode(69),
                "\\*\\*\\* trov error: Too many \"go after resets\" nets.\n");
}

// Boot register B, the guard E = AND(not X, B) of the reset action R, and the net G that goes on
// after the boot actions.
std::vector<std::string> ResetNets(const char *guard, const char *extraAccess = "") {
    // The tests refer to these nets by number, which follows from their order here: the first one
    // given is net 4. The guard is a parameter so that its shape can vary, and extraAccess adds
    // further nets that the net G has to wait for.
    return {"BOOT_REGISTER 0 0/0 reg: $1 $0",                            // 4
            std::string("E 0 0/0 ") + guard,                              // 5
            "R 0 0/0 act: 5 0 5",                                         // 6
            std::string("GO_AFTER_INTF_ACT 0 0/0 access: (6") + extraAccess + ") 4",  // 7
            "A 0 0/0 act: 2 0 0"};                                         // 8
}

TEST_F(CircuitTest, ResetActionIsTakenOutOfTheCircuit) {
    TROVCircuit &c = Build(ResetNets("and: (!0 4)"), 1);
    TROVStandardNet &g = *c.GetGoAfterResetNet();
    TROVChainedList<TROVActionIndexPair> pairs;
    // G waited only for R, so removing R from its blockers leaves none, and the call returns true.
    // The pair links action 0, which tests X, with the reset action 5 that R carries.
    EXPECT_TRUE(g.RemoveResetActions_GoAfterResetNet(pairs));
    ASSERT_EQ(pairs.Length(), 1);
    EXPECT_EQ(pairs.Head()->iInputActionIndex, 0);
    EXPECT_EQ(pairs.Head()->iResetActionIndex, 5);
    EXPECT_EQ(g.GetRemainingBlockingPredecessors(), 0);
    TROVNet &r = *c.GetNet(6), &e = *c.GetNet(5);
    // R now waits for constant false only; E waits for nothing and is never computed.
    EXPECT_EQ(r.GetRemainingPredecessors(), 1);
    // The list of predecessors still starts with E, although R no longer waits for it: the count
    // of remaining predecessors is kept apart from the list.
    EXPECT_EQ(r.GetPredecessors().Head(), &e);
    EXPECT_EQ(e.GetRemainingPredecessors(), 0);

    // The constants pass on their values only once released. The false one settles R, which has
    // nothing else left to wait for.
    c.GetPredefinedNet(0)->ReleaseValue();
    c.GetPredefinedNet(1)->ReleaseValue();
    EXPECT_EQ(ValueOf(r), "F");
    static_cast<TROVDelayedNet *>(c.GetNet(4))->SetOutputValue(true);
    c.GetNet(4)->ReleaseValue();
    // With X false and the boot register true, the guard "not X and B" would hold and the reset
    // action would run. E stays unknown instead and R stays false, while G becomes true from the
    // boot register alone.
    Decide(*c.GetNet(0), false);
    EXPECT_EQ(ValueOf(g), "T");
    EXPECT_EQ(ValueOf(e), "U");
    // The reset action is not emitted (and A, a copy of X, is false).
    EXPECT_EQ(ThreadText(thread), "");
    while (TROVActionIndexPair *p = pairs.RemoveHead()) delete p;
}

// G also waits for net 8, whose action 2 is not a reset. The reset action is still taken out and
// reported as a pair, but one blocker remains, so the result is false.
TEST_F(CircuitTest, OtherActionsKeepBlockingTheGoNet) {
    TROVCircuit &c = Build(ResetNets("and: (!0 4)", " 8"), 1);
    TROVChainedList<TROVActionIndexPair> pairs;
    EXPECT_FALSE(c.GetGoAfterResetNet()->RemoveResetActions_GoAfterResetNet(pairs));
    EXPECT_EQ(pairs.Length(), 1);
    EXPECT_EQ(c.GetGoAfterResetNet()->GetRemainingBlockingPredecessors(), 1);
    while (TROVActionIndexPair *p = pairs.RemoveHead()) delete p;
}

TEST_F(CircuitTest, GoNetMustFollowTheBootRegister) {
    std::vector<std::string> nets = ResetNets("and: (!0 4)");
    // Net 7 now copies X (net 0) instead of the boot register (net 4). Nothing may be taken out
    // then: no pair is reported and R goes on blocking.
    nets[3] = "GO_AFTER_INTF_ACT 0 0/0 access: (6) 0";
    TROVCircuit &c = Build(nets, 1);
    TROVChainedList<TROVActionIndexPair> pairs;
    EXPECT_FALSE(c.GetGoAfterResetNet()->RemoveResetActions_GoAfterResetNet(pairs));
    EXPECT_TRUE(pairs.IsEmpty());
    EXPECT_EQ(c.GetGoAfterResetNet()->GetRemainingBlockingPredecessors(), 1);
}

// Only an AND of exactly two operands, a negated input and the boot register, in either order,
// counts as a reset guard. The result is the action index of that input, or -1 for every other
// shape.
TEST_F(CircuitTest, ShapesOfTheResetGuard) {
    struct {
        const char *guard;
        int inputAction;
    } cases[] = {
        {"and: (!0 4)", 0},
        {"and: (4 !1)", 1},
        {"and: (0 4)", -1},            // input not negated
        {"and: (!0 4 4)", -1},         // three operands
        {"and: (!0 !1)", -1},          // two inputs
        {"and: (!0 9)", -1},           // a register that is not the boot register
        {"and: (!8 4)", -1},           // negated operand not an input
        {"or: (!0 4)", -1},
        {"access: (1) and: (!0 4)", -1},
    };
    for (auto &c : cases) {
        std::vector<std::string> nets = ResetNets(c.guard);
        // Has the same operands as the boot register and differs from it only in name and number,
        // so the case that uses net 9 shows that not just any register will do.
        nets.push_back("OTHER 0 0/0 reg: $1 $0");  // 9
        Build(nets, 2);
        TROVStandardNet &e = static_cast<TROVStandardNet &>(*circuit->GetNet(5));
        int before = e.GetRemainingPredecessors();
        EXPECT_EQ(e.RemoveResetActions_ElseNet(), c.inputAction) << c.guard;
        // A rejected guard must be left untouched, with as many remaining predecessors as before;
        // an accepted one waits for nothing afterwards.
        EXPECT_EQ(e.GetRemainingPredecessors(), c.inputAction < 0 ? before : 0) << c.guard;
        delete circuit;
        circuit = nullptr;
    }
}

TEST_F(CircuitTest, DumpShowsRegistersInputsUndefinedAndAllNets) {
    TROVCircuit &c = Build({"P 0 0/0 pause: 3 reg: $1 1", "N 0 0/0 access: (1) 0", "M 0 0/0 !4"}, 1);
    // A register has an output, which other nets read, apart from its newly computed value.
    // Setting the output true makes M, its negation, false, while P itself stays uncomputed
    // because it is driven by Y, which is never decided. K0 and K1 stay uncomputed too, as the
    // constants are not released here.
    static_cast<TROVDelayedNet *>(c.GetNet(4))->SetOutputValue(true);
    c.GetNet(4)->ReleaseValue();
    Decide(*c.GetNet(0), true);
    // The dump goes to stderr, so it is captured there. One capture must be ended before the next
    // begins.
    testing::internal::CaptureStderr();
    c.DumpNetTable(true);
    std::string withUndefined = testing::internal::GetCapturedStderr();
    // Both fours in the undefined section are right for different reasons: the count covers K0,
    // K1, P and N, while the list names Y, K0, K1 and P.
    EXPECT_EQ(withUndefined,
              "\n\n====================  Net table dump ===================="
              "\n---------- Registers ----------\n"
              "4 - P (pause: 3) - true\n"
              "\n---------- Input nets ----------\n"
              "0 - X (X) - true\n"
              "1 - Y (Y) - value not computed\n"
              // N is known but waits for Y: counted, not listed. Y is listed, not counted.
              "\n---------- Undefined nets (4) ----------\n"
              "1-Y, 2-K0, 3-K1, 4-P\n"
              "\n---------- All nets ----------\n"
              "0 - X - true\n"
              "1 - Y - value not computed\n"
              "2 - K0 - value not computed\n"
              "3 - K1 - value not computed\n"
              "4 - P (register) - output : true - value not computed\n"
              "5 - N - true\n"
              "6 - M - false\n");
    testing::internal::CaptureStderr();
    c.DumpNetTable(false);
    std::string without = testing::internal::GetCapturedStderr();
    // With false as its argument the dump leaves out the section of undefined nets but keeps the
    // table of all nets.
    EXPECT_EQ(without.find("Undefined"), std::string::npos);
    EXPECT_NE(without.find("---------- All nets ----------"), std::string::npos);
}

}  // namespace
