// The nets blesk names itself: every kind gives way to the program's names and to every other kind.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "blesk/module.h"
#include "blesk/names.h"
#include "blesk/signal.h"
#include "blesk/tests/test_reader.h"

namespace blesk {

using blesk_test::Read;

namespace {

// Module t of no variable (its first fresh net is __t_1): an input I, an inputoutput S beside
// outputs named as its two nets, and a second inputoutput whose nets are free.
const char *const module =
    "ssc5:\nmodule: t\ninstances: 1\nroot: 0\n0: t 0 \".\" \"t.zmbl\"\nend:\n"
    "signals: 5\n"
    "0: input: I 0 pure:\n"
    "1: inputoutput: S 1 2 pure:\n"
    "2: output: S_IO_I 3 pure:\n"
    "3: output: S_IO_O 4 pure:\n"
    "4: inputoutput: U 5 6 pure:\n"
    "end:\n"
    "endmodule:\n";

// A kind of name the writer makes, asked for a wanted text; the fresh nets take no wanted text
// (the text wanted of the others is then the fresh net due next).
struct Kind {
    const char *name;
    Made family;
    bool fresh;
};
const Kind kinds[] = {
    {"constant", Made::Constant, false},   {"action wire", Made::ActionWire, false},
    {"test in", Made::TestIn, false},      {"test out", Made::TestOut, false},
    {"counter reset", Made::DszReset, false}, {"relation", Made::Relation, false},
    {"boot environment", Made::BootEnvironment, false}, {"fresh net", Made::Constant, true},
};

const char *Make(const Module &m, const Kind &kind, const char *wanted) {
    return kind.fresh ? NewVariableName(m) : MadeNetName(m, kind.family, wanted);
}

}  // namespace

TEST(BleskNames, EveryKindOfMadeNameGivesWayToEveryOther) {
    for (const Kind &first : kinds)
        for (const Kind &second : kinds) {
            std::string a, b;
            ASSERT_TRUE(Read(module, [&](Module &m) {
                a = Make(m, first, "__t_1");
                b = Make(m, second, "__t_1");
            }));
            EXPECT_EQ(a, "__t_1") << first.name;
            // The same wanted text of one family is one net; a fresh net is new each time.
            if (&first == &second && !first.fresh)
                EXPECT_EQ(b, a) << first.name;
            else
                EXPECT_EQ(b, second.fresh ? "__t_2" : "__t_1_1") << first.name << " then " << second.name;
        }
}

TEST(BleskNames, TheProgramsNamesStayAndMadeNamesGiveWay) {
    std::vector<std::string> made;
    ASSERT_TRUE(Read(module, [&](Module &m) {
        const Signal &s = *m.inputoutputs[0], &u = *m.inputoutputs[1];
        // The outputs keep their names; the inputoutput's own nets, made from its name, take others.
        made = {s.InName(), s.OutName(), u.InName(), u.OutName()};
        EXPECT_TRUE(IsSignalNetName(m, "S_IO_I") && IsSignalNetName(m, "S_IO_I_1") && IsSignalNetName(m, "U_IO_O"));
        for (const Kind &kind : kinds) {
            if (kind.fresh) continue;
            for (const char *program : {"I", "S_IO_I", "S_IO_I_1", "S_IO_O_1", "U_IO_I"}) {
                std::string name = MadeNetName(m, kind.family, program);
                EXPECT_FALSE(IsSignalNetName(m, name.c_str())) << kind.name << " took " << name;
                EXPECT_EQ(name.rfind(program, 0), 0u) << kind.name << ": " << name;
            }
        }
    }));
    EXPECT_EQ(made, (std::vector<std::string>{"S_IO_I_1", "S_IO_O_1", "U_IO_I", "U_IO_O"}));
}

}  // namespace blesk
