#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "common/action.h"
#include "common/lexer.h"
#include "common/module.h"
#include "common/net.h"
#include "common/reader.h"
#include "common/tests/test_back_end.h"
#include "tessil/test_hooks.h"

namespace {

// Two inputs (signals 0 and 1, present tests in actions 0 and 1), an output (signal 2, action 2),
// and two halts.
const char Tables[] =
    "signals: 3\n0: input: A 0 pure: bool: 0\n1: input: B 1 pure: bool: 1\n2: output: O 2 pure:\nend:\n"
    "variables: 2\n0: $0\n1: $0\nend:\n"
    "actions: 3\n0: present: 0\n1: present: 1\n2: output: 2\nend:\n"
    "halts: 2\n0:\n1:\nend:\n";

std::string ScModule(const std::string &nets, int count, int registers = 0) {
    return "sc6:\nmodule: M\n" + std::string(Tables) + "nets: " + std::to_string(count) +
           " registers: " + std::to_string(registers) + " signals: 3\n" + nets + "end:\nendmodule:\n";
}

std::vector<int> Numbers(const IndexList &list) {
    std::vector<int> numbers;
    IndexListIterator next(list);
    while (Index *i = next()) numbers.push_back(i->Value());
    return numbers;
}

class Nets : public ::testing::Test {
protected:
    void SetUp() override {
        static bool keywords = (InitializeLexicalAnalyzer(), true);
        (void)keywords;
        test_back_end::Reset();
        test_back_end::accepted = {"sc6:"};
        tessil_test::syntax_errors = 0;
        FalseActionFlag = ChangeDagActionFlag = 0;
        IgnoreUninitializedResetFlag = 0;
    }
    // Parses; look runs at the end of the body, while the module is alive.
    int Parse(const std::string &text, std::function<void(NetTable &)> look = nullptr) {
        test_back_end::onEngine = [look] {
            ASSERT_NE(TheModulePointer->nets, nullptr);
            if (look) look(*TheModulePointer->nets);
        };
        return test_back_end::Parse(text);
    }
};

// Each form of net line builds its kind, with the values the generated table takes from it.
TEST_F(Nets, KindsOfNetLines) {
    struct Case {
        const char *line;
        const char *kind;
        int aux, initial, defaultValue, initialValue, arity, accessArity;
    };
    // Action n is renamed n + 1: the present tests come first, then the output.
    const Case cases[] = {
        {"0: N or: (1 2 3)", "__STANDARD", 0, 0, 1, 1, 3, 0},
        {"0: N and: (1 !2)", "__STANDARD", 0, 0, 0, 0, 2, 0},
        {"0: N !1", "__STANDARD", 0, 0, 1, 1, 1, 0},
        {"0: N or: ()", "__STANDARD", 0, 0, 1, 1, 0, 0},
        {"0: N in: 1 ift: 1", "__TEST", 2, 1, 1, 1, 0, 0},
        {"0: N out: 2 act: 2 access: (1 2) 3", "__ACTION", 3, 0, 1, 1, 1, 2},
        {"0: N halting: 1", "__STANDARD", 0, 0, 1, 1, 1, 0},
        {"0: N return: 4 1", "__RETURN", 4, 0, 1, 1, 1, 0},
        {"0: N ift: 0 and: (1 2)", "__TEST", 1, 0, 0, 0, 2, 0},
        {"0: N act: 2 1", "__ACTION", 3, 0, 1, 1, 1, 0},
        {"0: N single: 2 or: (1 2)", "__SINGLE", 2, 0, 1, 1, 2, 0},
        {"0: N selectinc: 1", "__SELECTINC", 0, 0, 1, 1, 1, 0},
        {"0: N sig: 1 1", "__SIGTRACE", 1, 0, 1, 1, 1, 0},
        {"0: N reg: $1 and: (1 2)", "__REG", 0, 1, 0, 1, 2, 0},
        {"0: N halt: 1 reg: $0 1", "__HALT", 1, 1, 1, 0, 1, 0},
        {"0: N access: ($1) reg: $0 1", "__REG", 0, 1, 1, 0, 1, 1},
    };
    for (const Case &c : cases) {
        // Nets 1 to 3 are plain; net 3 is also the halting net unless the line is.
        std::string rest = "1: P $1\n2: Q $0\n3: H halting: 1\n";
        if (std::string(c.line).find("halting:") != std::string::npos) rest = "1: P $1\n2: Q $0\n3: R $1\n";
        bool looked = false;
        int registers = std::string(c.line).find("reg:") != std::string::npos;
        EXPECT_EQ(Parse(ScModule(std::string(c.line) + "\n" + rest, 4, registers),
                        [&](NetTable &t) {
                            const Net &n = *t.Get(0);
                            EXPECT_STREQ(n.KindName(), c.kind);
                            EXPECT_STREQ(n.Name(), "N");
                            EXPECT_EQ(n.Aux(), c.aux);
                            EXPECT_EQ(n.Initial(), c.initial);
                            EXPECT_EQ(n.DefaultValue(), c.defaultValue);
                            EXPECT_EQ(n.InitialValue(), c.initialValue);
                            EXPECT_EQ(n.Arity(), c.arity);
                            EXPECT_EQ(n.AccessArity(), c.accessArity);
                            looked = true;
                        }),
                  0)
            << c.line;
        EXPECT_TRUE(looked) << c.line;
    }
}

TEST_F(Nets, HaltingAndReturnNetsAreRecorded) {
    Parse(ScModule("0: R return: 0 1\n1: H halting: $1\n", 2), [](NetTable &t) {
        EXPECT_EQ(t.HaltingIndex(), Index(1, 0));
        EXPECT_EQ(t.ReturnIndex(), Index(0, 0));
        EXPECT_EQ(t.NumberOfNets(), 2);
    });
}

// Every net's wake lists: who is decided by it at 0, at 1, and who waits for it to be known.
TEST_F(Nets, WakeLists) {
    struct Case {
        const char *nets;  // nets 0 to 3 are plain and asked nothing; the net under test is 4
        std::vector<int> zero[6], one[6], defined[6];  // of nets 0 to 3, then false and true
    };
    const Case cases[] = {
        {"4: X or: (0 !1)", {{}, {4}}, {{4}}, {}},
        {"4: X and: (0 !1)", {{4}}, {{}, {4}}, {}},
        {"4: X !2", {{}, {}, {4}}, {}, {}},
        {"4: X 2", {}, {{}, {}, {4}}, {}},
        {"4: X or: (3 !3 3)", {{}, {}, {}, {4}}, {{}, {}, {}, {4, 4}}, {}},
        {"4: X and: ($1 !$0)", {{}, {}, {}, {}, {}, {4}}, {{}, {}, {}, {}, {4}}, {}},
        {"4: X access: (2 0) $1", {}, {{}, {}, {}, {}, {}, {4}}, {{4}, {}, {4}}},
        {"4: X in: 0 ift: 0 access: (1)", {}, {}, {}},  // an input asks nothing
    };
    for (const Case &c : cases) {
        std::string text = std::string("0: A $0\n1: B $0\n2: C $0\n3: D $0\n") + c.nets + "\n5: H halting: 0\n";
        Parse(ScModule(text, 6), [&](NetTable &t) {
            t.ScAsk();
            // Nets 0 to 3 use the false net, net 5 uses net 0: leave those out.
            for (int k = 0; k < 4; ++k) {
                std::vector<int> one = Numbers(t.Get(k)->OneList());
                if (k == 0) one.erase(std::remove(one.begin(), one.end(), 5), one.end());
                EXPECT_EQ(Numbers(t.Get(k)->ZeroList()), c.zero[k]) << c.nets << " net " << k;
                EXPECT_EQ(one, c.one[k]) << c.nets << " net " << k;
                EXPECT_EQ(Numbers(t.Get(k)->DefinedList()), c.defined[k]) << c.nets << " net " << k;
            }
            std::vector<int> falseZero = Numbers(t.Get(6)->OneList());
            falseZero.erase(std::remove_if(falseZero.begin(), falseZero.end(), [](int k) { return k < 4; }),
                            falseZero.end());
            EXPECT_EQ(Numbers(t.Get(6)->ZeroList()), c.zero[4]) << c.nets;
            EXPECT_EQ(falseZero, c.one[4]) << c.nets;
            EXPECT_EQ(Numbers(t.Get(7)->ZeroList()), c.zero[5]) << c.nets;
            EXPECT_EQ(Numbers(t.Get(7)->OneList()), c.one[5]) << c.nets;
            EXPECT_EQ(Numbers(t.Get(7)->DefinedList()), c.defined[5]) << c.nets;
        });
    }
}

TEST_F(Nets, ConstantNetsEndTheTable) {
    Parse(ScModule("0: H halting: $1\n", 1), [](NetTable &t) {
        EXPECT_EQ(t.OfIndex(Index(0, 1)), t.Get(1));
        EXPECT_EQ(t.OfIndex(Index(1, 0)), t.Get(1));
        EXPECT_EQ(t.OfIndex(Index(1, 1)), t.Get(2));
        EXPECT_EQ(NetOfIndex(Index(1, 1)), t.Get(2));
        EXPECT_STREQ(t.Get(1)->Name(), "__FALSE__");
        EXPECT_STREQ(t.Get(2)->Name(), "__TRUE__");
        for (int k : {1, 2}) {
            EXPECT_EQ(t.Get(k)->Initial(), 1);
            EXPECT_EQ(t.Get(k)->InitialValue(), k - 1);
            EXPECT_EQ(t.Get(k)->Arity(), 0);
            EXPECT_STREQ(t.Get(k)->KindName(), "__STANDARD");
        }
        EXPECT_EQ(t.Get(3), nullptr);
    });
}

TEST_F(Nets, SignalPragmasJoinTheirSignals) {
    Parse(ScModule("0: H halting: $1 %sies: 2 0 8 4 0%%sips: 0 0 7 6 0%\n%sias: 0 1 10 41 0%%sip: 1 0 3 7 0%\n",
                   1),
          [](NetTable &t) {
              EXPECT_EQ(SignalOfIndex(2)->sies.Length(), 1);
              EXPECT_EQ(SignalOfIndex(0)->sips.Length(), 1);
              EXPECT_EQ(SignalOfIndex(0)->sias.Length(), 1);
              EXPECT_EQ(SignalOfIndex(1)->sips.Length() + SignalOfIndex(1)->sies.Length() +
                            SignalOfIndex(1)->sias.Length(),
                        0);
              EXPECT_EQ(t.Get(0)->GetPragmaList()->Length(), 4);
          });
}

// Numbers that do not fit their tables, and nets missing at the end, are syntax errors.
TEST_F(Nets, BadNets) {
    const char *cases[] = {
        "0: H halting: $1\n2: X $1\n",               // net number beyond the count
        "0: H halting: $1\n0: X $1\n",               // net given twice
        "0: H halting: 3\n",                         // operand beyond the table
        "0: H halting: $2\n",                        // no such constant net
        "0: H halting: $1 access: (5)\n",            // access beyond the table
        "0: H halting: $1\n1: X in: 3 ift: 0\n",     // no such signal
        "0: H halting: $1\n1: X act: 3 $1\n",        // no such action
        "0: H halting: $1\n1: X halt: 2 reg: $0 0\n",  // no such halt
        "0: H halting: $1\n1: X reg: $2 0\n",        // a register is 0 or 1
        "0: H halting: $1\n",                        // net 1 missing
        "0: X $1\n1: Y $0\n",                        // no halting net
        "0: H halting: $1 %sies: 3 0 1 1 0%\n1: Y $0\n",  // signal pragma of no signal
        "$0: H halting: $1\n1: Y $0\n",              // a net numbered with a predefined index
        "0: H halting: $1\n1: X reg: $0 0\n",        // one register, none declared
    };
    for (const char *nets : cases) {
        tessil_test::syntax_errors = 0;
        test_back_end::Reset();
        test_back_end::accepted = {"sc6:"};
        Parse(ScModule(nets, 2));
        EXPECT_EQ(tessil_test::syntax_errors, 1) << nets;
        EXPECT_EQ(std::count(test_back_end::log.begin(), test_back_end::log.end(), "PrintEngine"), 0) << nets;
    }
}

}  // namespace
