#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/action.h"
#include "common/equation.h"
#include "common/module.h"
#include "common/reader.h"
#include "common/tests/test_back_end.h"
#include "tessil/test_hooks.h"

namespace {

// What the allocation decided for each equation: "i" inlined, "vN" variable N, "rK" stored in
// register K, "-" an action equation or a register; then the registers' synonym flags.
struct Allocation {
    std::vector<std::string> storage;
    // One entry per register equation, not per equation, so an index here is not an equation
    // number.
    std::vector<int> synonyms;
    // Stays -1 when the callback never ran, which no expected count equals.
    int variables = -1;
};

// Wraps the equation lines in a module and records the result from inside the parse. n counts
// every equation line, actions and registers included, and r only the registers; halting names the
// wire used for both the return and the halting number.
Allocation Allocate(const std::string &equations, int n, int r, int halting, bool sequential = false) {
    test_back_end::Reset();
    tessil_test::syntax_errors = tessil_test::internal_errors = 0;
    Allocation result;
    // Holds result by reference, so it is valid only until this function returns; Parse below runs
    // within that time.
    test_back_end::onEngine = [&] {
        EquationTable &table = *TheModulePointer->equations;
        result.variables = table.NumberOfVariables();
        for (int i = 0; i < table.NumberOfEquations(); ++i) {
            Equation *e = table.Get(i);
            if (e->IsWireEquation()) {
                auto *w = static_cast<WireEquation *>(e);
                // The order of the questions matters: an inlined wire is settled first, then a
                // register rank, where a negative rank means none. Only a wire that is neither is
                // described by its variable number.
                result.storage.push_back(w->IsInlined()                  ? "i"
                                         : w->SynonymRegisterRank() >= 0 ? "r" + std::to_string(w->SynonymRegisterRank())
                                                                         : "v" + std::to_string(w->VariableNum()));
            } else {
                result.storage.push_back("-");
                if (e->IsRegisterEquation()) result.synonyms.push_back(static_cast<RegisterEquation *>(e)->IsSynonym());
            }
        }
    };
    // The module declares one signal and one action, so @0 is the one test the equations can name
    // and act:0 the one action. The sequential form differs from the plain one only by its extra
    // header word.
    test_back_end::Parse(std::string(sequential ? "ssc5: sequential:" : "ssc5:") + "\nmodule: M\nsignals: 1\n0: input: I 0 pure:\nend:\nactions: 1\n0: present: 0\nend:\n"
                         "equations: " + std::to_string(n) + " registers: " + std::to_string(r) + " return: " +
                         std::to_string(halting) + " 0 halting: " + std::to_string(halting) + "\n" + equations +
                         "end:\nendmodule:\n");
    EXPECT_EQ(tessil_test::syntax_errors, 0);
    EXPECT_EQ(tessil_test::internal_errors, 0);
    return result;
}

struct Case {
    const char *what;
    const char *equations;
    // The three numbers of the equations header, passed to Allocate; they have to agree with the
    // lines in equations.
    int n, r, halting;
    std::vector<std::string> storage;
    std::vector<int> synonyms;
    int variables;
};

// Variables are reused last released first. In the case of four wires, wires 0 and 1 hold v0 and
// v1; wire 2 reads both, releases them in that order and takes v1 again. A wire that an action
// equation reads is not released, so in the third case wire 2 has to open v1 although wire 0 is
// read there.
TEST(EquationModel, AllocateVariables) {
    // Second case, traced: wire 1 has one user and no test, so it is inlined and wire 3 reads wire
    // 0 through it. Wire 3 is then the last reader of v0 and v1, and takes v1. As the halting wire
    // it keeps v1, so wire 4, which feeds the register, gets v0. That makes two variables for five
    // wires.
    const Case cases[] = {
        {"a wire of one user and no test is inlined; the halting wire keeps a variable",
         "0: wire: $1\n1: wire: !0\n", 2, 0, 1, {"i", "v0"}, {}, 1},
        {"two users, a test, or feeding a register: a variable; operands are released first",
         "0: wire: $1\n1: wire: and:(0,0)\n2: wire: @0\n3: wire: or:(1,2)\n4: wire: 3\n5: reg0: 4\n", 6, 1, 3,
         {"v0", "i", "v1", "v1", "v0", "-"}, {0}, 2},
        {"a wire read by an action equation keeps its variable for good",
         "0: wire: @0\n1: act:0 cond:0\n2: wire: and:(0,$1)\n3: wire: !2\n4: wire: or:(2,3)\n", 5, 0, 4,
         {"v0", "-", "v1", "i", "v1"}, {}, 2},
        {"the last released variable is taken first",
         "0: wire: @0\n1: wire: @0\n2: wire: and:(0,1)\n3: wire: and:(2,2)\n", 4, 0, 3,
         {"v0", "v1", "v1", "v1"}, {}, 2},
        {"a register whose readers all come first is computed in place",
         "0: wire: !1\n1: reg0: 0\n", 2, 1, 0, {"r0", "-"}, {1}, 0},
        {"a reader after the input wire keeps the register apart",
         "0: wire: !2\n1: wire: or:(2,0)\n2: reg0: 0\n", 3, 1, 1, {"v0", "v1", "-"}, {0}, 2},
        {"a register read by an action equation is never a synonym",
         "0: act:0 cond:3\n1: wire: !3\n2: wire: $1\n3: reg1: 1\n", 4, 1, 2, {"-", "v0", "v1", "-"}, {0}, 2},
        {"a compound register input has no input wire",
         "0: wire: @0\n1: reg0: !0\n", 2, 1, 0, {"v0", "-"}, {0}, 1},
    };
    for (const Case &c : cases) {
        Allocation a = Allocate(c.equations, c.n, c.r, c.halting);
        EXPECT_EQ(a.storage, c.storage) << c.what;
        EXPECT_EQ(a.synonyms, c.synonyms) << c.what;
        EXPECT_EQ(a.variables, c.variables) << c.what;
    }
}

// Sequential code may name an act line, meaning its condition: the wires, registers and tests the
// condition reads are stored as when the equation names the condition itself.
TEST(EquationModel, NamingAnActLineAllocatesAsNamingItsCondition) {
    // Two spellings of one module with the same header numbers: sequential names an act line where
    // plain repeats that line's condition.
    struct Pair {
        const char *what;
        const char *sequential, *plain;
        int n, r, halting;
    };
    // In the first pair, equation 1 is an act line with condition 0, so and:(1,4) stands for
    // and:(0,4). In the last, the condition is !4, so naming equation 0 stands for !4, and the
    // register is read through the act line.
    const Pair cases[] = {
        {"a wire whose only direct reader is an act line, which two wires name, keeps a variable",
         "0: wire: or:(4,$0)\n1: act:0 cond:0\n2: wire: and:(1,4)\n3: wire: or:(2,1)\n4: reg0: 3\n",
         "0: wire: or:(4,$0)\n1: act:0 cond:0\n2: wire: and:(0,4)\n3: wire: or:(2,0)\n4: reg0: 3\n", 5, 1, 3},
        {"a test read through an act line keeps the reader a variable of its own",
         "0: act:0 cond:@0\n1: wire: !0\n2: wire: or:(1,$0)\n", "0: act:0 cond:@0\n1: wire: !@0\n2: wire: or:(1,$0)\n",
         3, 0, 2},
        {"a register read through an act line",
         "0: act:0 cond:3\n1: wire: !0\n2: wire: $1\n3: reg1: 1\n", "0: act:0 cond:3\n1: wire: !3\n2: wire: $1\n3: reg1: 1\n",
         4, 1, 2},
        {"a register whose readers come first, one of them through an act line",
         "0: act:0 cond:!4\n1: wire: and:(0,@0)\n2: wire: !1\n3: wire: or:(0,2)\n4: reg0: 3\n",
         "0: act:0 cond:!4\n1: wire: and:(!4,@0)\n2: wire: !1\n3: wire: or:(!4,2)\n4: reg0: 3\n", 5, 1, 2},
    };
    for (const Pair &c : cases) {
        Allocation plain = Allocate(c.plain, c.n, c.r, c.halting);
        Allocation sequential = Allocate(c.sequential, c.n, c.r, c.halting, true);
        // Without this check two runs whose callback never ran would both give empty storage and
        // compare as equal.
        ASSERT_EQ(plain.storage.size(), size_t(c.n)) << c.what;
        EXPECT_EQ(sequential.storage, plain.storage) << c.what;
        EXPECT_EQ(sequential.synonyms, plain.synonyms) << c.what;
        EXPECT_EQ(sequential.variables, plain.variables) << c.what;
    }
}

// The flag is 1 only for an input that is a bare wire: !0 and the constant $1 both give 0. An
// expected value of -1 marks an input that the reader must refuse.
TEST(EquationModel, SingleWireFlagOfRegisters) {
    const std::pair<const char *, int> cases[] = {
        {"0: wire: @0\n1: reg0: 0\n", 1}, {"0: wire: @0\n1: reg0: !0\n", 0},
        {"0: wire: @0\n1: reg1: and:(0,0)\n", -1}, {"0: wire: @0\n1: reg0: $1\n", 0}};
    for (auto &c : cases) {
        // A start value that no case expects, so a callback that never ran shows up as a mismatch.
        int flag = -2;
        test_back_end::Reset();
        // The cast relies on equation 1 being the register in every case.
        test_back_end::onEngine = [&] { flag = static_cast<RegisterEquation *>(EquationOfNum(1))->HasSingleWireAsInput(); };
        tessil_test::syntax_errors = 0;
        test_back_end::Parse(std::string("ssc5:\nmodule: M\nsignals: 1\n0: input: I 0 pure:\nend:\nactions: 1\n"
                                         "0: present: 0\nend:\nequations: 2 registers: 1 return: 0 0 halting: 0\n") +
                             c.first + "end:\nendmodule:\n");
        // For a refused module only the error count is compared; the flag is left unchecked.
        if (c.second < 0) {  // two references in a register's input are refused
            EXPECT_EQ(tessil_test::syntax_errors, 1) << c.first;
        } else {
            EXPECT_EQ(flag, c.second) << c.first;
        }
    }
}

// The pragmas each equation keeps, as "kind kind ..." per equation, under a mask of kinds.
std::vector<std::string> KeptPragmaKinds(unsigned kinds) {
    test_back_end::Reset();
    tessil_test::syntax_errors = 0;
    std::vector<std::string> kept;
    test_back_end::onEngine = [&] {
        EquationTable &table = *TheModulePointer->equations;
        for (int i = 0; i < table.NumberOfEquations(); ++i) {
            std::string line;
            PragmaListIterator next(table.Get(i)->Pragmas());
            while (Pragma *p = next()) line += (line.empty() ? "" : " ") + std::to_string(p->Kind());
            kept.push_back(line);
        }
    };
    // The mask is shared by all tests of this program, so it is put back after the parse;
    // otherwise later tests would read modules under this case's mask.
    unsigned before = test_back_end::EquationPragmaKinds;
    test_back_end::EquationPragmaKinds = kinds;
    test_back_end::Parse("ssc5:\nmodule: M\nsignals: 1\n0: input: I 0 pure:\nend:\nactions: 1\n0: present: 0\nend:\n"
                         "equations: 4 registers: 1 return: 1 0 halting: 1\n"
                         "0: wire: @0\n %name: A%%emitted: 0%%inst: 0%%lc: 1 2 0%%emitted: 0%\n"
                         "1: wire: !0 %lc: 3 4 0%\n"
                         "2: act:0 cond:0\n %name: B%%emitted: 0%\n"
                         "3: reg0: 0\n %name: R%%lc: 5 6 0%%emitted: 0%%sips: 0 0 1 1 0%\n"
                         "end:\nendmodule:\n");
    test_back_end::EquationPragmaKinds = before;
    EXPECT_EQ(tessil_test::syntax_errors, 0);
    return kept;
}

TEST(EquationModel, EquationsKeepThePragmaKindsAskedFor) {
    // The expected texts are built from the kind constants, so renumbering the kinds does not
    // break the table.
    const std::string name = std::to_string(Pragma::NamePragmaKind), inst = std::to_string(Pragma::InstanceNumPragmaKind),
                      lc = std::to_string(Pragma::LcPragmaKind), emitted = std::to_string(Pragma::EmittedPragmaKind),
                      sips = std::to_string(Pragma::SipsPragmaKind);
    // Bit k of a mask keeps kind k. With the bits of lc and name set, equation 0 goes from name,
    // emitted, inst, lc, emitted to name, lc.
    const struct {
        unsigned kinds;
        std::vector<std::string> kept;
    } cases[] = {
        // By default every pragma stays, in the order read, on every kind of equation.
        {~0u,
         {name + " " + emitted + " " + inst + " " + lc + " " + emitted, lc, name + " " + emitted,
          name + " " + lc + " " + emitted + " " + sips}},
        {1u << Pragma::EmittedPragmaKind, {emitted + " " + emitted, "", emitted, emitted}},
        {(1u << Pragma::LcPragmaKind) | (1u << Pragma::NamePragmaKind), {name + " " + lc, lc, name, name + " " + lc}},
        {0u, {"", "", "", ""}},
    };
    for (auto &c : cases) EXPECT_EQ(KeptPragmaKinds(c.kinds), c.kept) << std::hex << c.kinds;
}

}  // namespace

namespace {

// The equations of a module name the same wires and tests again and again: one expression each.
TEST(EquationModel, TermsNamingTheSameEquationOrTestAreShared) {
    test_back_end::Reset();
    tessil_test::syntax_errors = 0;
    // Read while the module lives: its expressions go with it.
    bool engine = false;
    test_back_end::onEngine = [&] {
        engine = true;
        // Valid only for an equation whose argument is a call, here 1, 2 and 3; the argument of
        // equation 0 is the test itself.
        auto arguments = [](int n) -> const ExpressionList & {
            return static_cast<const FunctionCallExpression *>(EquationOfNum(n)->ArgumentExpression())->Arguments();
        };
        const Expression *firstZero = arguments(1).Nth(0);
        // Equation 1 is and:(0,!0): its second argument is the negation call, and that call's own
        // argument is the term for wire 0.
        const Expression *negatedZero = static_cast<const FunctionCallExpression *>(arguments(1).Nth(1))->Arguments().Nth(0);
        const Expression *secondZero = arguments(2).Nth(0), *one = arguments(2).Nth(1);
        const Expression *firstTest = EquationOfNum(0)->ArgumentExpression(), *secondTest = arguments(3).Nth(1);
        EXPECT_TRUE(firstZero->IsEquationExpression());
        // These compare addresses, not contents: two equal but separate expressions would fail.
        EXPECT_EQ(firstZero, secondZero);
        EXPECT_EQ(firstZero, negatedZero);
        EXPECT_NE(firstZero, one);
        EXPECT_EQ(static_cast<const EquationExpression *>(one)->Number(), 1);
        EXPECT_TRUE(firstTest->IsTestExpression());
        EXPECT_EQ(firstTest, secondTest);
    };
    test_back_end::Parse("ssc5:\nmodule: M\nsignals: 1\n0: input: I 0 pure:\nend:\nactions: 1\n0: present: 0\nend:\n"
                         "equations: 4 registers: 0 return: 3 0 halting: 3\n"
                         "0: wire: @0\n1: wire: and:(0,!0)\n2: wire: or:(0,1)\n3: wire: and:(2,@0)\nend:\nendmodule:\n");
    EXPECT_EQ(tessil_test::syntax_errors, 0);
    // The expectations above sit in the callback, so without this flag the test would pass if the
    // callback never ran.
    EXPECT_TRUE(engine);
}

}  // namespace

namespace {

// The wires each equation reads, in order, whether held in the equation (up to two) or apart.
TEST(EquationModel, UsedWiresInOrder) {
    test_back_end::Reset();
    tessil_test::syntax_errors = 0;
    std::vector<std::vector<int>> used;
    test_back_end::onEngine = [&] {
        for (int i = 0; i < TheModulePointer->equations->NumberOfEquations(); ++i) {
            WireNumbers wires = EquationOfNum(i)->UsedWireNumList();
            EXPECT_EQ(wires.size(), size_t(wires.end() - wires.begin()));
            EXPECT_EQ(wires.empty(), wires.size() == 0);
            // Copies the numbers out, since used is compared after the parse, when the module may
            // no longer be there.
            used.emplace_back(wires.begin(), wires.end());
        }
    };
    test_back_end::Parse("ssc5:\nmodule: M\nsignals: 1\n0: input: I 0 pure:\nend:\nactions: 1\n0: present: 0\nend:\n"
                         "equations: 7 registers: 1 return: 5 0 halting: 5\n"
                         "0: wire: @0\n1: wire: !0\n2: wire: and:(1,!0)\n3: wire: or:(2,0,1)\n"
                         "4: wire: and:(3,2,!1,0,@0,6)\n5: wire: or:(4,$1)\n6: reg0: 5\nend:\nendmodule:\n");
    EXPECT_EQ(tessil_test::syntax_errors, 0);
    // Negations are looked through, while tests and constants add nothing. Equation 4,
    // and:(3,2,!1,0,@0,6), gives 3, 2, 1, 0, 6: the register equation 6 counts like a wire and @0
    // is skipped. Equation 5 drops $1, and the register lists its input wire.
    const std::vector<std::vector<int>> expected = {{}, {0}, {1, 0}, {2, 0, 1}, {3, 2, 1, 0, 6}, {4}, {5}};
    EXPECT_EQ(used, expected);
}

}  // namespace

namespace {

// An expression as text: w<n> an equation's value, t<n> an action's test, $<n> a constant, calls
// as and(...), or(...) and !(...).
std::string Describe(const Expression *e) {
    if (e->IsEquationExpression()) return "w" + std::to_string(static_cast<const EquationExpression *>(e)->Number());
    if (e->IsTestExpression())
        return "t" + std::to_string(static_cast<const TestExpression *>(e)->GetAction().GetOriginalIndex().Value());
    if (e->IsConstantExpression()) return "$" + std::to_string(static_cast<const ConstantExpression *>(e)->GetIndex().Value());
    // Whatever is not an equation, test or constant is taken for a call, so other kinds of
    // expression must not be passed in.
    auto call = static_cast<const FunctionCallExpression *>(e);
    const Index &f = call->GetFunctionIndex();
    // A function other than and and or is written as a negation, so the text is exact only for
    // these three.
    std::string text = f == BooleanAndFunctionIndex ? "and(" : f == BooleanOrFunctionIndex ? "or(" : "!(";
    bool first = true;
    for (const Expression *a : call->Arguments()) {
        text += (first ? "" : ",") + Describe(a);
        first = false;
    }
    return text + ")";
}

// Operands are kept packed in their equation unless one is negated more than three times or names
// a number beyond what packs; either way the equation reads the same wires and stands for the same
// expression.
TEST(EquationModel, OperandsPackUnlessTooDeepOrTooLarge) {
    // The limits shown by the table: three negations still pack and a fourth does not, and action
    // 200000000 is too large to pack. One such operand is enough to leave the whole equation
    // unpacked, as in or:(0,! ! ! ! 1,$0).
    struct Case {
        const char *argument;  // of equation 2
        bool packed;
        std::vector<int> wires;
        const char *expression;
    } cases[] = {
        {"1", true, {1}, "w1"},
        {"! ! ! 1", true, {1}, "!(!(!(w1)))"},
        {"! ! ! ! 1", false, {1}, "!(!(!(!(w1))))"},
        {"@0", true, {}, "t0"},
        {"! @200000000", false, {}, "!(t200000000)"},
        {"and:(1,! 0,$1,@0)", true, {1, 0}, "and(w1,!(w0),$1,t0)"},
        {"or:(0,! ! ! ! 1,$0)", false, {0, 1}, "or(w0,!(!(!(!(w1)))),$0)"},
        {"or:(@200000000,1,0)", false, {1, 0}, "or(t200000000,w1,w0)"},
        {"and:(0,1,! 0,! 1,0)", true, {0, 1, 0, 1, 0}, "and(w0,w1,!(w0),!(w1),w0)"},
    };
    for (const Case &c : cases) {
        test_back_end::Reset();
        tessil_test::syntax_errors = 0;
        bool engine = false;
        test_back_end::onEngine = [&] {
            engine = true;
            const Equation *e = EquationOfNum(2);
            EXPECT_EQ(e->IsPacked() != 0, c.packed) << c.argument;
            WireNumbers wires = e->UsedWireNumList();
            // A wire named more than once is listed each time: and:(0,1,! 0,! 1,0) gives 0, 1, 0,
            // 1, 0.
            EXPECT_EQ(std::vector<int>(wires.begin(), wires.end()), c.wires) << c.argument;
            EXPECT_EQ(Describe(e->ArgumentExpression()), c.expression) << c.argument;
            // Made once: the printers and the tests see one expression.
            EXPECT_EQ(e->ArgumentExpression(), e->ArgumentExpression()) << c.argument;
        };
        // The declared count of actions is one more than the largest index, although only two are
        // listed; this lets an equation name a test whose number is too large to pack. The
        // argument under test becomes equation 2, which is also the return and halting wire.
        test_back_end::Parse(std::string("ssc5:\nmodule: M\nsignals: 1\n0: input: I 0 pure:\nend:\n"
                                         "actions: 200000001\n0: present: 0\n200000000: present: 0\nend:\n"
                                         "equations: 3 registers: 0 return: 2 0 halting: 2\n"
                                         "0: wire: @0\n1: wire: @200000000\n2: wire: ") +
                             c.argument + "\nend:\nendmodule:\n");
        EXPECT_EQ(tessil_test::syntax_errors, 0) << c.argument;
        EXPECT_TRUE(engine) << c.argument;
    }
}

}  // namespace
