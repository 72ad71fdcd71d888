// The order of the action calls in soft mode: each call's final set of earlier calls to follow.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "blesk/control_table.h"
#include "blesk/dependencies.h"
#include "blesk/int_set.h"
#include "blesk/tests/test_reader.h"

namespace blesk {

namespace {

// Variables 0 and 1; the input I has the status variable 1, the input J none. Sequential, so that a
// wire may read an action's equation.
std::string Module(const std::string &actions, const std::string &equations) {
    return "ssc5:\nsequential:\nmodule: d\ninstances: 1\nroot: 0\n0: d 0 \".\" \"d.zmbl\"\nend:\n"
           "signals: 3\n0: input: I 0 pure: bool: 1\n1: input: J 0 pure:\n2: output: O 0 pure:\nend:\n"
           "variables: 2\n0: $1\n1: $1\nend:\n" +
           actions + equations + "endmodule:\n";
}

// Each call as "a<action>:<its final dependencies>", in call order.
std::vector<std::string> Dependencies(const std::string &actions, const std::string &equations) {
    std::vector<std::string> result;
    bool read = blesk_test::Read(
        Module(actions, equations),
        [&](blesk::Module &m) {
            ComputeDependencies(int(m.actionExpressions.size()), m.variables->Count(), m.actionExpressions, m);
            for (ActionExpression *call : m.actionExpressions) {
                std::ostringstream text;
                text << 'a' << call->GetAction()->GetIndex().Value() << ':' << *call->ActionCallsSet();
                result.push_back(text.str());
            }
        },
        true);
    EXPECT_TRUE(read);
    return result;
}

// The trailer of the control table: the signature, the calls with their dependencies, the registers.
std::string ControlTableTrailer(const std::string &actions, const std::string &equations) {
    std::ostringstream os;
    std::string reports;
    bool read = blesk_test::Read(
        Module(actions, equations), [&](blesk::Module &m) { PrintControlTableTrailer(os, m); }, true, false,
        nullptr, &reports);
    EXPECT_TRUE(read) << reports;
    return os.str();
}

// Wires 0 .. tests-1, each the test of its own "if:" action, then the wire `tests` that is the "and:"
// of them all, appended to equations; list gets the tests as a call's dependencies show them.
void AddTestWires(int tests, std::string &equations, std::string &list) {
    std::string all;
    for (int k = 0; k < tests; ++k) {
        equations += std::to_string(k) + ": wire: @" + std::to_string(k) + "\n";
        all += (k ? ", " : "") + std::to_string(k);
        list += " " + std::to_string(k);
    }
    equations += std::to_string(tests) + ": wire: and:(" + all + ")\n";
}

struct Case {
    const char *what;
    const char *actions;
    const char *equations;
    std::vector<std::string> expected;
};

}  // namespace

TEST(BleskDependencies, FinalSets) {
    const Case cases[] = {
        {"three calls of one action: each follows the one before, not the one before that",
         "actions: 1\n0: call: $0 (0) (#1)\nend:\n",
         "equations: 3\nregisters: 0\nreturn: 0 0\nhalting: 0\n"
         "0: act:0 cond:$1\n1: act:0 cond:$1\n2: act:0 cond:$1\nend:\n",
         {"a0:", "a0: 0", "a0: 1"}},
        {"two tests that only read one variable are not ordered",
         "actions: 2\n0: if: 0\n1: if: 0\nend:\n",
         "equations: 2\nregisters: 0\nreturn: 0 0\nhalting: 0\n0: act:0 cond:$1\n1: act:1 cond:$1\nend:\n",
         {"a0:", "a1:"}},
        {"a call that writes what a test reads follows it",
         "actions: 2\n0: if: 0\n1: call: $0 (0) (#1)\nend:\n",
         "equations: 2\nregisters: 0\nreturn: 0 0\nhalting: 0\n0: act:0 cond:$1\n1: act:1 cond:$1\nend:\n",
         {"a0:", "a1: 0"}},
        {"a presence test follows a call that writes the signal's status",
         "actions: 2\n0: call: $0 (1) (#1)\n1: present: 0\nend:\n",
         "equations: 2\nregisters: 0\nreturn: 0 0\nhalting: 0\n0: act:0 cond:$1\n1: act:1 cond:$1\nend:\n",
         {"a0:", "a1: 0"}},
        {"in a conjunction the right test follows the left one",
         "actions: 2\n0: if: 0\n1: if: 1\nend:\n",
         "equations: 1\nregisters: 0\nreturn: 0 0\nhalting: 0\n0: wire: and:(@0, @1)\nend:\n",
         {"a0:", "a1: 0"}},
        {"swapped, the other test follows",
         "actions: 2\n0: if: 0\n1: if: 1\nend:\n",
         "equations: 1\nregisters: 0\nreturn: 0 0\nhalting: 0\n0: wire: or:(@1, @0)\nend:\n",
         {"a1:", "a0: 0"}},
        {"a call under a condition that holds a test follows the test",
         "actions: 2\n0: if: 0\n1: output: 2\nend:\n",
         "equations: 2\nregisters: 0\nreturn: 0 0\nhalting: 0\n0: wire: @0\n1: act:1 cond:0\nend:\n",
         {"a0:", "a1: 0"}},
        {"through a register the call follows nothing",
         "actions: 2\n0: if: 0\n1: output: 2\nend:\n",
         "equations: 3\nregisters: 1\nreturn: 0 0\nhalting: 0\n"
         "0: wire: @0\n1: act:1 cond:2\n2: reg0: 0\nend:\n",
         {"a0:", "a1:"}},
        {"a presence test takes nothing from its condition (J has no status variable)",
         "actions: 2\n0: if: 0\n1: present: 1\nend:\n",
         "equations: 2\nregisters: 0\nreturn: 0 0\nhalting: 0\n0: wire: @0\n1: wire: and:(0, @1)\nend:\n",
         {"a0:", "a1:"}},
        {"presence tests of distinct signals, not chained: no order",
         "actions: 2\n0: present: 0\n1: present: 1\nend:\n",
         "equations: 3\nregisters: 0\nreturn: 0 0\nhalting: 0\n0: wire: @0\n1: wire: @1\n2: wire: and:(0, 1, @0)\nend:\n",
         {"a0:", "a1:"}},
        {"an emission under a call's wire follows that call, not the test before it",
         "actions: 3\n0: if: 0\n1: call: $0 (0) (#1)\n2: output: 2\nend:\n",
         "equations: 3\nregisters: 0\nreturn: 0 0\nhalting: 0\n"
         "0: wire: @0\n1: act:1 cond:0\n2: act:2 cond:1\nend:\n",
         {"a0:", "a1: 0", "a2: 1"}},
        {"a test read before two writers of its variable: the last writer follows the first only",
         "actions: 3\n0: if: 0\n1: call: $0 (0) (#1)\n2: call: $0 (0) (#1)\nend:\n",
         "equations: 3\nregisters: 0\nreturn: 0 0\nhalting: 0\n0: act:0 cond:$1\n1: act:1 cond:$1\n2: act:2 cond:$1\nend:\n",
         {"a0:", "a1: 0", "a2: 1"}},
        {"a test held by the condition of an earlier call of the same action is dropped with it",
         "actions: 3\n0: if: 0\n1: call: $0 (1) (#1)\n2: call: $0 (1) (#1)\nend:\n",
         "equations: 4\nregisters: 0\nreturn: 0 0\nhalting: 0\n"
         "0: wire: @0\n1: act:1 cond:0\n2: act:1 cond:$1\n3: act:2 cond:0\nend:\n",
         {"a0:", "a1: 0", "a1: 1", "a2: 2"}},
        {"a wire read again further down still brings its test to the later reader",
         "actions: 3\n0: if: 0\n1: output: 2\n2: reset: 1\nend:\n",
         "equations: 4\nregisters: 0\nreturn: 0 0\nhalting: 0\n"
         "0: wire: @0\n1: act:1 cond:0\n2: wire: and:(0, $1)\n3: act:2 cond:0\nend:\n",
         {"a0:", "a1: 0", "a2: 0"}},
        {"a test of a variable follows the reset of that variable",
         "actions: 2\n0: reset: 0\n1: if: 0\nend:\n",
         "equations: 2\nregisters: 0\nreturn: 0 0\nhalting: 0\n0: act:0 cond:$1\n1: act:1 cond:$1\nend:\n",
         {"a0:", "a1: 0"}},
    };
    for (const Case &c : cases) EXPECT_EQ(Dependencies(c.actions, c.equations), c.expected) << c.what;
}

// The control table's line of a call that follows many tests, none of which follows another:
// the whole list, longer than any block it is written in, and each test's own line before it.
TEST(BleskDependencies, LongListInTheControlTable) {
    const int tests = 1500;
    std::string actions = "actions: " + std::to_string(tests + 1) + "\n";
    for (int k = 0; k < tests; ++k) actions += std::to_string(k) + ": if: 0\n";
    actions += std::to_string(tests) + ": output: 2\nend:\n";
    std::string equations = "equations: " + std::to_string(tests + 2) + "\nregisters: 0\nreturn: 0 0\nhalting: 0\n";
    std::string list;
    AddTestWires(tests, equations, list);
    equations += std::to_string(tests + 1) + ": act:" + std::to_string(tests) + " cond:" + std::to_string(tests) +
                 "\nend:\n";
    std::string table = ControlTableTrailer(actions, equations);
    // A call's line ends with its dependencies, " : ", its action and a blank (no pragmas here).
    auto line = [&](int call) {
        std::string head = "\n" + std::to_string(call) + ": ";
        std::size_t from = table.find(head);
        if (from == std::string::npos) return std::string();
        return table.substr(from + 1, table.find('\n', from + 1) - from - 1);
    };
    auto ends = [](const std::string &text, const std::string &end) {
        return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
    };
    EXPECT_TRUE(ends(line(0), "_OUT  : 0 ")) << line(0);
    EXPECT_TRUE(ends(line(tests), " OutNet " + list + " : " + std::to_string(tests) + " "))
        << line(tests).substr(0, 100) << " ... " << line(tests).substr(line(tests).size() - 100);
}

// A call X under a wire of many tests, and a call Y under one of those tests and X: X's condition
// holds the test, so Y follows X only; X's list is long beside Y's few other calls, so it is
// searched for them rather than walked.
TEST(BleskDependencies, LongConditionOfAMemberCoversAShortSet) {
    const int tests = 100;
    std::string actions = "actions: " + std::to_string(tests + 2) + "\n";
    for (int k = 0; k < tests; ++k) actions += std::to_string(k) + ": if: 0\n";
    actions += std::to_string(tests) + ": output: 2\n" + std::to_string(tests + 1) + ": output: 2\nend:\n";
    int x = tests + 1, y = tests + 2;
    std::string equations = "equations: " + std::to_string(tests + 4) + "\nregisters: 0\nreturn: 0 0\nhalting: 0\n";
    std::string list;
    AddTestWires(tests, equations, list);
    equations += std::to_string(x) + ": act:" +
                 std::to_string(tests) + " cond:" + std::to_string(tests) + "\n" + std::to_string(y) + ": wire: and:(5, " +
                 std::to_string(x) + ")\n" + std::to_string(y + 1) + ": act:" + std::to_string(tests + 1) + " cond:" +
                 std::to_string(y) + "\nend:\n";
    std::vector<std::string> sets = Dependencies(actions, equations);
    ASSERT_EQ(sets.size(), std::size_t(tests + 2));
    EXPECT_EQ(sets[std::size_t(tests)], "a" + std::to_string(tests) + ":" + list);
    EXPECT_EQ(sets[std::size_t(tests + 1)], "a" + std::to_string(tests + 1) + ": " + std::to_string(tests));
}

// Random modules of tests, procedure calls, resets, emissions and presence tests over four
// variables, whose calls sit under conditions, wires, ands and ors of one another: each call's
// final set is checked against its definition, taken from the sets its condition left: the calls
// below it of its condition, of its own action and of the actions it conflicts with, less those
// that are in such a set of one of them.
TEST(BleskDependencies, FinalSetsFollowTheirDefinition) {
    std::mt19937 random(20261216);
    auto pick = [&](int n) { return int(random() % unsigned(n)); };
    const char *signals = "signals: 3\n0: input: I 0 pure: bool: 3\n1: input: J 0 pure:\n2: output: O 0 pure:\nend:\n";
    int checkedSets = 0;
    for (int round = 0; round < 300; ++round) {
        int nActions = 2 + pick(8);
        std::string actions = "actions: " + std::to_string(nActions) + "\n";
        for (int k = 0; k < nActions; ++k) {
            std::string v = std::to_string(pick(4));
            const std::string bodies[] = {"if: " + v, "call: $0 (" + v + ") (#1)", "call: $0 (" + v + ") (" +
                                          std::to_string(pick(4)) + ")", "reset: " + v, "output: 2", "present: 0"};
            actions += std::to_string(k) + ": " + bodies[pick(6)] + "\n";
        }
        actions += "end:\n";
        int nEquations = 4 + pick(40);
        std::string equations = "equations: " + std::to_string(nEquations) + "\nregisters: 0\nreturn: 0 0\nhalting: 0\n";
        std::vector<int> wires;  // the equations that are wires
        for (int e = 0; e < nEquations; ++e) {
            std::string call = "@" + std::to_string(pick(nActions));
            std::string wire = wires.empty() ? "$1" : std::to_string(wires[std::size_t(pick(int(wires.size())))]);
            std::string line;
            switch (pick(5)) {
            case 0: line = "wire: " + call; break;
            case 1: line = "wire: and:(" + wire + ", " + call + ")"; break;
            case 2: line = "wire: or:(" + call + ", " + wire + ", @" + std::to_string(pick(nActions)) + ")"; break;
            case 3: line = "act:" + std::to_string(pick(nActions)) + " cond:$1"; break;
            default: line = "act:" + std::to_string(pick(nActions)) + " cond:" + wire; break;
            }
            if (line.compare(0, 5, "wire:") == 0) wires.push_back(e);
            equations += std::to_string(e) + ": " + line + "\n";
        }
        equations += "end:\n";
        std::string text = "ssc5:\nmodule: d\ninstances: 1\nroot: 0\n0: d 0 \".\" \"d.zmbl\"\nend:\n" +
                           std::string(signals) + "variables: 4\n0: $1\n1: $1\n2: $1\n3: $1\nend:\n" + actions +
                           equations + "endmodule:\n";
        bool read = blesk_test::Read(
            text,
            [&](blesk::Module &m) {
                int n = int(m.actionExpressions.size());
                std::vector<std::vector<int>> finals;
                ComputeDependencies(n, m.variables->Count(), m.actionExpressions, m,
                                    [&](ActionExpression &, const std::vector<int> &set) { finals.push_back(set); });
                ASSERT_EQ(finals.size(), std::size_t(n));
                auto conflict = [](const Action &x, const Action &y) {
                    auto meets = [](const IntSet *p, const IntSet *q) {
                        for (int v : p->Elements())
                            if ((*q)[v]) return true;
                        return false;
                    };
                    return &x == &y || meets(x.writtenVariables, y.readVariables) ||
                           meets(x.writtenVariables, y.writtenVariables) || meets(y.writtenVariables, x.readVariables);
                };
                std::vector<std::set<int>> sets(static_cast<std::size_t>(n));
                for (int c = 0; c < n; ++c) {
                    const ActionExpression &call = *m.actionExpressions[std::size_t(c)];
                    for (int x : call.ActionCallsSet()->Elements())
                        if (x < c) sets[std::size_t(c)].insert(x);
                    for (int x = 0; x < c; ++x)
                        if (conflict(*call.GetAction(), *m.actionExpressions[std::size_t(x)]->GetAction()))
                            sets[std::size_t(c)].insert(x);
                }
                for (int c = 0; c < n; ++c) {
                    std::set<int> final = sets[std::size_t(c)];
                    for (int i : sets[std::size_t(c)])
                        for (int x : sets[std::size_t(i)]) final.erase(x);
                    EXPECT_EQ(finals[std::size_t(c)], std::vector<int>(final.begin(), final.end()))
                        << "call " << c << " of\n" << actions << equations;
                    checkedSets += !final.empty();
                }
            },
            true);
        ASSERT_TRUE(read) << actions << equations;
    }
    // The modules are not all trivial.
    EXPECT_GT(checkedSets, 1000);
}

}  // namespace blesk
