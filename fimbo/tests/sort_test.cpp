// The sort and the simplification of the nets, on modules built here.
#include <string>

#include <gtest/gtest.h>

#include "fimbo/messages.h"
#include "fimbo/net.h"
#include "fimbo/settings.h"

using namespace fimbo;

namespace {

Module &NewModule() {
    RegisterMessages();
    static char name[] = "m";
    return *new Module(name);
}

// A name not met before is entered without a net, so a test can refer to a wire first and define
// it later.
WireExpression *Ref(Module &m, const char *name, bool negated = false) {
    auto *e = new WireExpression(&m.AddIdent(name, 0));
    if (negated) e->Negate();
    return e;
}

// A wire of the netlist: name := logic, recorded as read.
void Define(Module &m, const char *name, Expression *logic) {
    auto *net = new LogicalNet(0);
    m.AddNet(m.AddIdent(name, 0), *net);
    net->ConnectLogic(*logic);
    // Enters the name among the read nets, from which the sort starts; without it the wire would
    // be sorted only if another one reads it.
    m.AddNet(m.GetNet(name));
}

std::string Show(const Expression *e) {
    if (auto *c = dynamic_cast<const PredefinedWireExpression *>(e)) return c->Value() ? "$1" : "$0";
    if (auto *w = dynamic_cast<const WireExpression *>(e))
        return std::string(w->IsNegative() ? "!" : "") + w->Ident()->Name();
    auto *n = dynamic_cast<const NaryExpression *>(e);
    // The sign of the and/or itself matters here, since simplification may move negations onto it.
    std::string s = std::string(n->IsNegative() ? "!" : "") + (dynamic_cast<const AndExpression *>(e) ? "and(" : "or(");
    WireExpressionListIterator next(n->Operands());
    const char *sep = "";
    while (WireExpression *w = next()) {
        s += sep + Show(w);
        sep = ", ";
    }
    return s + ")";
}

std::string Order(const Module &m) {
    std::string s;
    NetIdentListIterator next(m.Sorted());
    while (NetIdent *i = next()) s += std::string(s.empty() ? "" : " ") + i->Name();
    return s;
}

}  // namespace

TEST(Simplify, AndOrExpressions) {
    struct Case {
        const char *what;
        bool isOr;
        std::initializer_list<std::pair<const char *, bool>> operands;  // name, negated; "$1"/"$0" constants
        const char *result;
    };
    // With two of three operands negated, or(!a, !b, c) is turned by De Morgan into !and(a, b,
    // !c), which leaves one negation inside; one of two is not more than half and stays. An and
    // whose operands are all dropped is the constant 1, and an operator left with one operand
    // gives way to that operand.
    const Case cases[] = {
        {"x or not x", true, {{"x", false}, {"x", true}}, "$1"},
        {"x and not x", false, {{"x", false}, {"x", true}}, "$0"},
        {"a duplicate is kept once", true, {{"x", false}, {"x", false}, {"y", false}}, "or(x, y)"},
        {"more than half negated", true, {{"a", true}, {"b", true}, {"c", false}}, "!and(a, b, !c)"},
        {"half negated stays", false, {{"a", true}, {"b", false}}, "and(!a, b)"},
        {"true in an or", true, {{"x", false}, {"$1", false}}, "$1"},
        {"false in an or is dropped", true, {{"x", false}, {"$0", false}}, "x"},
        {"true in an and is dropped", false, {{"$1", false}, {"x", true}}, "!x"},
        {"only constants dropped", false, {{"$1", false}, {"$1", false}}, "$1"},
    };
    for (const Case &c : cases) {
        Module &m = NewModule();
        auto *operands = new WireExpressionList;
        for (auto &o : c.operands) {
            std::string name = o.first;
            WireExpression *e = name == "$1" ? new PredefinedWireExpression(1)
                              : name == "$0" ? new PredefinedWireExpression(0)
                                             : Ref(m, o.first, o.second);
            operands->Append(*e);
        }
        // The cast gives both branches of the conditional one type, as OrExpression and
        // AndExpression pointers do not convert to each other.
        Expression *e = c.isOr ? static_cast<Expression *>(new OrExpression(*operands)) : new AndExpression(*operands);
        EXPECT_EQ(Show(e->Optimise()), c.result) << c.what;
    }
}

TEST(Simplify, AliasesAreBypassedWithTheirNegations) {
    Module &m = NewModule();
    m.AddIdent("a", 0).SetNet(*new RegNet(m));
    Define(m, "b", Ref(m, "a", true));
    Define(m, "c", Ref(m, "b", true));
    auto *operands = new WireExpressionList;
    operands->Append(*Ref(m, "c"));
    operands->Append(*Ref(m, "d"));
    m.AddIdent("d", 0).SetNet(*new RegNet(m));
    Define(m, "e", new OrExpression(*operands));
    // b is !a and c is !b, so c comes out as a, and the or reads a in place of c. Each net is
    // optimised after the one it reads, so the substitution of the earlier one is already known.
    m.GetNet("b").Optimise(m);
    m.GetNet("c").Optimise(m);
    m.GetNet("e").Optimise(m);
    EXPECT_TRUE(m.GetNet("b").IsOptimised());
    EXPECT_EQ(Show(&m.GetNet("c").OptimisedRef()), "a") << "not not a";
    EXPECT_EQ(Show(static_cast<LogicalNet *>(m.GetNet("e").GetNet())->Logic()), "or(a, d)");
}

// A chain far longer than the program's stack could follow by recursion is sorted in order.
TEST(TopSort, LongChainInOrder) {
    Module &m = NewModule();
    m.AddIdent("w0", 0).SetNet(*new RegNet(m));
    const int n = 200000;
    // Defined from the far end, the first root w200000 leads the walk down the whole chain;
    // defined upwards, each wire would find its input already sorted and the depth would stay
    // small.
    for (int k = n; k >= 1; --k) {
        std::string name = "w" + std::to_string(k), previous = "w" + std::to_string(k - 1);
        Define(m, name.c_str(), Ref(m, previous.c_str()));
    }
    m.TopSort();
    // w0 is not counted: it is a register that was never entered with AddRegNet.
    ASSERT_EQ(m.Sorted().Length(), n);
    NetIdentListIterator next(m.Sorted());
    for (int k = 1; k <= n; ++k) {
        NetIdent *i = next();
        ASSERT_EQ(std::string(i->Name()), "w" + std::to_string(k));
    }
}

TEST(TopSort, WiresAfterWhatTheyReadRegistersLast) {
    Module &m = NewModule();
    m.AddIdent("r", 0).SetNet(*new RegNet(m));
    // r reads z and z reads r, but a register ends the walk, so this is no cycle. The visit of z
    // goes to x and from there to y, giving y x z, and r is appended from the list of registers.
    static_cast<RegNet *>(m.GetNet("r").GetNet())->SetLogic(m.AddIdent("z", 0), PhaseOne);
    m.AddRegNet(m.GetNet("r"));
    auto *operands = new WireExpressionList;
    operands->Append(*Ref(m, "x"));
    operands->Append(*Ref(m, "r"));
    Define(m, "z", new AndExpression(*operands));
    Define(m, "x", Ref(m, "y", true));
    Define(m, "y", Ref(m, "r"));
    m.TopSort();
    EXPECT_EQ(Order(m), "y x z r");
}

TEST(TopSort, Errors) {
    struct Case {
        const char *what;
        void (*build)(Module &);
        const char *message;
    };
    const Case cases[] = {
        {"a one-net loop names the net twice",
         [](Module &m) { Define(m, "a", Ref(m, "a")); },
         "logical cycle \n.*nets: a, a"},
        {"a loop through three nets",
         [](Module &m) {
             // The walk goes a, b, c and back to a; the report reads the stack from the top down,
             // hence a, c, b, a.
             Define(m, "a", Ref(m, "b"));
             Define(m, "b", Ref(m, "c", true));
             Define(m, "c", Ref(m, "a"));
         },
         "nets: a, c, b, a"},
        {"a name without a net", [](Module &m) { Define(m, "a", Ref(m, "ghost")); }, "null net in wire : ghost"},
        {"previous actions that lead back to themselves",
         [](Module &m) {
             auto *c1 = new OutputActNet(Index(1, 0));
             auto *c2 = new OutputActNet(Index(2, 0));
             auto *l1 = new CallList;
             auto *l2 = new CallList;
             m.AddDependencie(m.AddIdent("c1", 1), *c1, *l1, *new PragmaList);
             m.AddDependencie(m.AddIdent("c2", 1), *c2, *l2, *new PragmaList);
             // Filled only now because each list names the other call, whose identifier must exist
             // first.
             l1->Append(m.GetNet("c2"));
             l2->Append(m.GetNet("c1"));
             // Constant logic leaves no loop of wires, so only the previous actions can be
             // reported.
             c1->ConnectLogic(*new PredefinedWireExpression(1));
             c2->ConnectLogic(*new PredefinedWireExpression(1));
             m.AddNet(m.GetNet("c1"));
             m.AddNet(m.GetNet("c2"));
         },
         "dependencies cycle in action: c[12]"},
    };
    for (const Case &c : cases) {
        EXPECT_EXIT(
            {
                Module &m = NewModule();
                c.build(m);
                m.TopSort();
            },
            testing::ExitedWithCode(1), c.message)
            << c.what;
    }
}

TEST(TopSort, CallsAfterTheirPreviousActions) {
    Module &m = NewModule();
    auto *first = new OutputActNet(Index(1, 0));
    auto *second = new OutputActNet(Index(2, 0));
    m.AddDependencie(m.AddIdent("first", 1), *first, *new CallList, *new PragmaList);
    auto *prev = new CallList;
    prev->Append(m.GetNet("first"));
    m.AddDependencie(m.AddIdent("second", 1), *second, *prev, *new PragmaList);
    m.AddIdent("r", 0).SetNet(*new RegNet(m));
    second->ConnectLogic(*Ref(m, "r"));
    first->ConnectLogic(*Ref(m, "r", true));
    // The netlist defines the second call before the first.
    m.AddNet(m.GetNet("second"));
    m.AddNet(m.GetNet("first"));
    m.TopSort();
    // The wires keep the netlist's order, while the calls follow the previous actions: before the
    // call of second is placed, that of first is, so it gets _m_Wire_0. r is absent because it was
    // not entered with AddRegNet.
    EXPECT_EQ(Order(m), "second first _m_Wire_0 _m_Wire_1");
    // Steps over the two wires to the first generated call, whose name alone does not tell its
    // action.
    auto *call0 = dynamic_cast<CallNet *>(m.Sorted().First()->next->next->item->GetNet());
    ASSERT_NE(call0, nullptr);
    EXPECT_EQ(call0->Action(), first) << "the first action is called first";
}
