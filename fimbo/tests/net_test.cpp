// The net model: binding recorded covers and latches to the control table's nets, and the
// logic a cover becomes.
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "fimbo/messages.h"
#include "fimbo/net.h"
#include "fimbo/settings.h"
#include "support/errors.h"

using namespace fimbo;

namespace {

// Gives a writable copy of the text from a ring of 64 static strings. A pointer stays good until
// 64 more calls come round to its slot; TableModule passes the same "m" each time.
char *Text(const char *text) {
    static std::string keep[64];
    static int next = 0;
    std::string &slot = keep[next++ % 64];
    slot = text;
    return slot.data();
}

// A module as the control table leaves it: action call "act", action input "in", a register
// "reg" with halt index 2, the return wire "ret" and the halting wire "hlt".
Module &TableModule() {
    RegisterMessages();
    // The module and its parts are not deleted here, so references taken from them hold to the end
    // of the test. Names of the control table are entered with 1 as second argument, those of a
    // netlist with 0.
    Module &m = *new Module(Text("m"));
    m.AddDependencie(m.AddIdent("in", 1), *new InputActNet(Index(0, 0)), *new CallList, *new PragmaList);
    m.AddDependencie(m.AddIdent("act", 1), *new OutputActNet(Index(1, 0)), *new CallList, *new PragmaList);
    m.AddReturnWire("ret", 0);
    m.AddHaltingWire("hlt");
    m.AddIdent("reg", 1).SetNet(*new RegNet(m, Index(2, 0)));
    return m;
}

// One entry is appended per name given, repeats included: {"a", "a"} makes a list of two, which
// the usage counts below depend on.
NetIdentList &Names(Module &m, std::initializer_list<const char *> names) {
    NetIdentList *list = new NetIdentList;
    for (const char *n : names) list->Append(m.AddIdent(n, 0));
    return *list;
}

// Rows written as in a netlist: "11 1", "0- 1", "1".
SingleOutputList &Cover(std::initializer_list<const char *> rows) {
    SingleOutputList *cover = new SingleOutputList;
    for (std::string row : rows) {
        SingleOutput r;
        // "0- 1" splits at its blank into inputs "0-" and output "1"; a row without a blank, such
        // as "1", has no inputs and is all output.
        std::size_t blank = row.find(' ');
        std::string ins = blank == std::string::npos ? "" : row.substr(0, blank);
        std::string out = blank == std::string::npos ? row : row.substr(blank + 1);
        auto phase = [](char c) { return c == '1' ? PhaseOne : c == '0' ? PhaseZero : DontCare; };
        for (char c : ins) r.inputs.push_back(phase(c));
        r.output = phase(out[0]);
        cover->push_back(r);
    }
    return *cover;
}

bool InList(const NetIdentList &list, const NetIdent *ident) {
    NetIdentListIterator next(list);
    while (NetIdent *i = next())
        if (i == ident) return true;
    return false;
}

// The logic written with names instead of equation numbers.
std::string Show(const Expression *e) {
    if (!e) return "none";
    // A constant is also a WireExpression, so it has to be tested first; otherwise it would be
    // shown through its identifier.
    if (auto *c = dynamic_cast<const PredefinedWireExpression *>(e)) return c->Value() ? "$1" : "$0";
    if (auto *w = dynamic_cast<const WireExpression *>(e))
        return std::string(w->IsNegative() ? "!" : "") + w->Ident()->Name();
    // What is neither a constant nor a wire must be an and/or here, since the cast is used without
    // a check. Only the operands' negations are shown, not one on the and/or itself.
    auto *n = dynamic_cast<const NaryExpression *>(e);
    std::string s = dynamic_cast<const AndExpression *>(e) ? "and(" : "or(";
    WireExpressionListIterator next(n->Operands());
    const char *sep = "";
    while (WireExpression *w = next()) {
        s += sep + Show(w);
        sep = ", ";
    }
    return s + ")";
}

// Reads the logic through the LogicalNet base, so it also serves the nets of action calls and the
// return wire; a name bound to a register gives "no logical net".
std::string LogicOf(Module &m, const char *name) {
    auto *net = dynamic_cast<LogicalNet *>(m.GetNet(name).GetNet());
    return net ? Show(net->Logic()) : "no logical net";
}

}  // namespace

TEST(Bind, CoversBecomeLogicOfTheirOutputs) {
    struct Case {
        const char *what;
        std::initializer_list<const char *> inputs;
        std::initializer_list<const char *> rows;
        const char *logic;
    };
    // Rows with output 1 are or-ed together. Rows with output 0 say where the output is 0, so
    // their or is negated: "1- 0" and "-1 0" give not (a or b), which is and(!a, !b). A row of
    // don't-cares holds for every input, so "- 1" settles the result as $1 whatever follows.
    const Case cases[] = {
        {"one literal", {"a"}, {"1 1"}, "a"},
        {"a negated literal", {"a"}, {"0 1"}, "!a"},
        {"two rows of one literal", {"a", "b"}, {"1- 1", "-0 1"}, "or(a, !b)"},
        {"a row of two literals makes an and-net", {"a", "b", "c"}, {"11 1", "0- 1"}, "or(_m_Wire_0, !a)"},
        {"an off-set of one literal", {"a"}, {"1 0"}, "!a"},
        {"an off-set of two rows", {"a", "b"}, {"1- 0", "-1 0"}, "and(!a, !b)"},
        {"a constant row", {}, {"1"}, "$1"},
        {"a constant zero row", {}, {"0"}, "$0"},
        {"no row", {"a"}, {}, "$0"},
        {"a row of don't-cares stops the cover", {"a"}, {"- 1", "1 1"}, "$1"},
    };
    for (const Case &c : cases) {
        // A fresh module for each case restarts the generated names, so the and-net is _m_Wire_0
        // whichever cases ran before.
        Module &m = TableModule();
        m.AddNetToList(m.AddIdent("out", 0), Names(m, c.inputs), Cover(c.rows), 7);
        m.Bind();
        EXPECT_EQ(LogicOf(m, "out"), c.logic) << c.what;
        // The read nets are the roots of the sort; an output that no other wire reads would not be
        // reached without being among them.
        EXPECT_TRUE(InList(m.ReadNets(), &m.GetNet("out"))) << c.what;
    }
}

TEST(Bind, AndNetOfARowOfSeveralLiterals) {
    Module &m = TableModule();
    NetIdent &out = m.AddIdent("out", 0);
    out.SetLine(10);
    m.AddNetToList(out, Names(m, {"a", "b", "c"}), Cover({"1-0 1", "011 1"}), 10);
    m.Bind();
    EXPECT_EQ(LogicOf(m, "out"), "or(_m_Wire_0, _m_Wire_1)");
    EXPECT_EQ(LogicOf(m, "_m_Wire_0"), "and(a, !c)");
    EXPECT_EQ(LogicOf(m, "_m_Wire_1"), "and(!a, b, c)");
    EXPECT_EQ(m.GetNet("_m_Wire_0").LineNum(), 11);
    EXPECT_EQ(m.GetNet("_m_Wire_1").LineNum(), 12);
    EXPECT_FALSE(InList(m.ReadNets(), &m.GetNet("_m_Wire_0"))) << "the sort reaches it through its reader";
    // Both rows use a, yet it counts once: usage follows the cover's list of inputs, not the
    // literals in its rows.
    EXPECT_EQ(m.GetNet("a").Usage(), 1);
}

TEST(Bind, ControlTableNetsReceiveTheNetlistLogic) {
    Module &m = TableModule();
    Net *act = m.GetNet("act").GetNet();
    Net *ret = m.GetNet("ret").GetNet();
    m.AddNetToList(m.AddIdent("act", 0), Names(m, {"a"}), Cover({"1 1"}), 3);
    // The second column is a don't-care, so one literal is left and ret reads a directly, although
    // a is listed twice.
    m.AddNetToList(m.AddIdent("ret", 0), Names(m, {"a", "a"}), Cover({"1- 1"}), 5);
    m.AddNetToList(m.AddIdent("in", 0), Names(m, {}), Cover({"1"}), 7);
    m.Bind();
    EXPECT_EQ(m.GetNet("act").GetNet(), act) << "no new net for an action call";
    EXPECT_EQ(m.GetNet("ret").GetNet(), ret);
    EXPECT_EQ(LogicOf(m, "act"), "a");
    EXPECT_EQ(LogicOf(m, "ret"), "a");
    EXPECT_TRUE(InList(m.ReadNets(), &m.GetNet("act")));
    // One use comes from the cover of act and two from that of ret.
    EXPECT_EQ(m.GetNet("a").Usage(), 3) << "a name used twice in one cover counts twice";
    // An action input given a value of its own reads as that constant.
    NetIdent &in = m.GetNet("in");
    EXPECT_TRUE(in.IsOptimised());
    EXPECT_EQ(Show(in.OptimisedRefOrNull()), "$1");
}

// A latch is bound in one of three ways, by what its output name already is: the return wire is
// kept and reads a new register, a register of the table is filled in, and an unknown name becomes
// a register itself.
TEST(Bind, Latches) {
    Module &m = TableModule();
    m.AddRegNet(m.AddIdent("ret", 0), m.AddIdent("x", 0), PhaseOne, 3);
    m.AddRegNet(m.AddIdent("reg", 0), m.AddIdent("y", 0), PhaseZero, 4);
    m.AddRegNet(m.AddIdent("fresh", 0), m.AddIdent("x", 0), PhaseOne, 5);
    m.Bind();

    // The return wire reads a new register named after the module.
    NetIdent *made = m.FindIdent("_m_Wire_0");
    ASSERT_NE(made, nullptr);
    auto *reg0 = dynamic_cast<RegNet *>(made->GetNet());
    ASSERT_NE(reg0, nullptr);
    EXPECT_TRUE(reg0->HaltIndex().IsUndefined());
    EXPECT_EQ(reg0->InitialValue(), PhaseOne);
    EXPECT_EQ(LogicOf(m, "ret"), "_m_Wire_0");
    EXPECT_TRUE(InList(m.ReadNets(), &m.GetNet("ret")));

    auto *declared = dynamic_cast<RegNet *>(m.GetNet("reg").GetNet());
    ASSERT_NE(declared, nullptr);
    EXPECT_EQ(int(declared->HaltIndex()), 2) << "the table's register keeps its halt index";
    EXPECT_EQ(declared->InitialValue(), PhaseZero);
    EXPECT_EQ(Show(declared->Input()), "y");

    auto *fresh = dynamic_cast<RegNet *>(m.GetNet("fresh").GetNet());
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->HaltIndex().IsUndefined());
    // The table's reg, the new fresh and the generated _m_Wire_0.
    EXPECT_EQ(m.Registers().Length(), 3);
    EXPECT_EQ(m.GetNet("x").Usage(), 2);
}

TEST(Bind, NewNamesSkipTakenOnes) {
    Module &m = TableModule();
    m.AddIdent("_m_Wire_0", 0);
    m.AddIdent("_m_Wire_1", 0);
    char *name = m.NewWireName();
    EXPECT_STREQ(name, "_m_Wire_2");
    EXPECT_EQ(m.FindIdent(name), nullptr) << "a new name is not entered";
    // Wire and register names draw on one counter, which moves on even though _m_Wire_2 was handed
    // out but never entered.
    EXPECT_STREQ(m.NewRegisterName(), "_m_Wire_3");
}

// A name the netlist defines twice is reported with the line of its second definition.
TEST(Bind, NameDefinedTwice) {
    struct Case {
        const char *what;
        void (*record)(Module &);
    };
    const Case cases[] = {
        {"two covers",
         [](Module &m) {
             m.AddNetToList(m.AddIdent("w", 0), Names(m, {"a"}), Cover({"1 1"}), 3);
             m.AddNetToList(m.AddIdent("w", 0), Names(m, {"b"}), Cover({"1 1"}), 9);
         }},
        {"two covers of an action call",
         [](Module &m) {
             m.AddNetToList(m.AddIdent("w", 0), Names(m, {"act"}), Cover({"1 1"}), 3);
             m.AddNetToList(m.AddIdent("act", 0), Names(m, {"a"}), Cover({"1 1"}), 4);
             m.AddNetToList(m.AddIdent("act", 0), Names(m, {"b"}), Cover({"1 1"}), 9);
         }},
        {"a cover and a latch",
         [](Module &m) {
             m.AddNetToList(m.AddIdent("w", 0), Names(m, {"a"}), Cover({"1 1"}), 3);
             m.AddRegNet(m.AddIdent("w", 0), m.AddIdent("b", 0), PhaseZero, 9);
         }},
        {"two latches",
         [](Module &m) {
             m.AddRegNet(m.AddIdent("reg", 0), m.AddIdent("a", 0), PhaseZero, 3);
             m.AddRegNet(m.AddIdent("reg", 0), m.AddIdent("b", 0), PhaseZero, 9);
         }},
    };
    for (const Case &c : cases) {
        // The statement runs in a child process, so neither its exit nor its change to
        // CodeFileName touches the other cases.
        EXPECT_EXIT(
            {
                Module &m = TableModule();
                CodeFileName = "n.blif";
                c.record(m);
                m.Bind();
            },
            testing::ExitedWithCode(1), "\"n.blif\", line 9\n.*node [a-z]+ is duplicated")
            << c.what;
    }
}

TEST(Bind, NullNetIsReported) {
    // An identifier entered by name alone has no net until one is set or bound, and asking for its
    // equation number then ends the program.
    EXPECT_EXIT(
        {
            Module &m = TableModule();
            m.AddIdent("bare", 0).NumEquation();
        },
        testing::ExitedWithCode(1), "null net in wire : bare");
}

// What the netlist may not give: a function of other wires for an action input, a latch without
// an initial value 0 or 1.
TEST(Bind, RefusedLogic) {
    struct Case {
        const char *what;
        void (*record)(Module &);
        const char *message;
    };
    const Case cases[] = {
        {"an action input read from a wire",
         [](Module &m) {
             NetIdent &in = m.AddIdent("in", 0);
             in.SetLine(6);
             m.AddNetToList(in, Names(m, {"a"}), Cover({"1 1"}), 6);
         },
         "\"n.blif\", line 6\n.*action input in is driven by logic"},
        {"an action input fed by a latch",
         [](Module &m) { m.AddRegNet(m.AddIdent("in", 0), m.AddIdent("a", 0), PhaseOne, 4); },
         "\"n.blif\", line 4\n.*action input in is driven by logic"},
        {"a latch without initial value",
         [](Module &m) { m.AddRegNet(m.AddIdent("w", 0), m.AddIdent("a", 0), NoPhase, 8); },
         "\"n.blif\", line 8\n.*register w has no initial value 0 or 1"},
    };
    for (const Case &c : cases) {
        EXPECT_EXIT(
            {
                Module &m = TableModule();
                CodeFileName = "n.blif";
                c.record(m);
                m.Bind();
            },
            testing::ExitedWithCode(1), c.message)
            << c.what;
    }
    // A constant, even under don't-cares, is an action input's own value.
    Module &m = TableModule();
    // The column of a is a don't-care, so the cover is the constant 0 and in does not depend on a.
    m.AddNetToList(m.AddIdent("in", 0), Names(m, {"a"}), Cover({"- 0"}), 6);
    m.Bind();
    EXPECT_EQ(Show(m.GetNet("in").OptimisedRefOrNull()), "$0");
}
