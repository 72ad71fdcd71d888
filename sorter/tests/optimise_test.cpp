// The expression optimiser and the numbering, on modules built directly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <sstream>
#include <vector>

#include "sorter/net.h"
#include "sorter/program.h"
#include "tessil/test_hooks.h"

// Leaks kept: modules and expressions live for the whole run in the sorter, and the tests build
// them the same way.

using namespace sorter;

namespace {

// An operand written as in sc: "3", "!3", "$0", "$1", "!$0" ...
SignedNetNum Operand(const std::string &text) {
    int sign = PlusSign;
    size_t i = 0;
    if (text[i] == '!') {
        sign = MinusSign;
        i++;
    }
    int net = text[i] == '$' ? (text[i + 1] == '0' ? FalseNetNumber : TrueNetNumber) : std::stoi(text.substr(i));
    return SignedNetNum(net, sign);
}

// A text of our own, as the reader gives one.
char *Copy(const char *text) {
    char *copy = new char[std::strlen(text) + 1];
    std::strcpy(copy, text);
    return copy;
}

Expr *Nary(bool isOr, const std::vector<std::string> &operands) {
    SignedNetNumList list;
    for (const std::string &o : operands) list.push_back(Operand(o));
    if (isOr) return OrExpr::Make(list);
    return AndExpr::Make(list);
}

// A module of fixed nets and one net under test:
//   0: input, test 3     1: wire or:(0 2), stays     2: register reading 1
//   3: wire copying !1   4: the expression under test
Module *MakeModule(Expr *tested) {
    Module *m = new Module(Copy("T"));
    TheModulePointer = m;
    m->netCount = 5;
    m->registerCount = 1;
    m->netTable = new NetTable(5, 1);
    AccessList none;
    StoreNet(0, new InputNet(0, "I", 0, 3, none));
    StoreNet(1, new StandardNet(1, "W", none, Nary(true, {"0", "2"})));
    StoreNet(2, new RegNet(2, "R", 0, none, Nary(true, {"1"})));
    StoreRegNetNum(2);
    StoreNet(3, new StandardNet(3, "C", none, Nary(true, {"!1"})));
    StoreNet(4, new StandardNet(4, "X", none, tested));
    return m;
}

std::string Optimised(Expr *tested) {
    Module *m = MakeModule(tested);
    m->netTable->TopSort();
    m->netTable->Optimise();
    std::ostringstream out;
    NetOfNum(4)->OptExpr()->PrintSortedSc(out);
    return out.str();
}

struct Case {
    bool isOr;
    std::vector<std::string> operands;
    const char *expected;
};

// Numbers in the results: W is 0, X 1 when it stays, R 2 (or 1 when X drops out); @3 is the input.
const Case cases[] = {
    {true, {"0", "!0"}, "$1"},              // x or not x
    {false, {"0", "!0"}, "!$1"},            // x and not x
    {true, {"1", "$0"}, "0"},               // false is neutral for or
    {false, {"1", "$0"}, "!$1"},            // and absorbing false
    {false, {"1", "$1"}, "0"},              // true is neutral for and
    {true, {"1", "$1"}, "$1"},              // or absorbing true
    {true, {"1", "!$1"}, "0"},              // !$1 is false
    {false, {"1", "!$0"}, "0"},             // !$0 is true
    {true, {}, "!$1"},                      // empty or
    {false, {}, "$1"},                      // empty and
    {true, {"1", "1", "1"}, "0"},           // repetitions
    {true, {"3"}, "!0"},                    // through a negated copy
    {true, {"!3"}, "0"},                    // double negation
    {true, {"1", "3"}, "$1"},               // w or (copy of not w)
    {false, {"!1", "3"}, "!0"},             // (not w) and (copy of not w)
    {true, {"0", "2", "!3"}, "or:(@3,2,0)"},  // kept operands print resolved, in written order
    {false, {"!0", "3"}, "and:(! @3,! 0)"},
};

TEST(Optimise, ExpressionTable) {
    for (const Case &c : cases) {
        std::string written = c.isOr ? "or:" : "and:";
        for (const std::string &o : c.operands) written += " " + o;
        EXPECT_EQ(Optimised(Nary(c.isOr, c.operands)), c.expected) << written;
    }
}

TEST(Optimise, CopiesBecomeAliasesOfTheNetTheyCopy) {
    Module *m = MakeModule(Nary(true, {"3"}));
    m->netTable->TopSort();
    m->netTable->Optimise();
    EXPECT_TRUE(NetOfNum(3)->IsOptimised());
    EXPECT_TRUE(NetOfNum(4)->IsOptimised());
    // W carries both copies, the negated one first (it is sorted first).
    EXPECT_EQ(NetOfNum(1)->GetSynonymNetNumList(), (std::vector<int>{3, 4}));
    EXPECT_EQ(NetOfNum(3)->SignedNetName(), "!C");
    EXPECT_EQ(NetOfNum(4)->SignedNetName(), "!X");
}

TEST(Numbering, WiresFirstThenRegisters) {
    // Three wires that stay and two registers: wires 0, 1, 2, registers 3, 4.
    Module *m = new Module(Copy("N"));
    TheModulePointer = m;
    m->netTable = new NetTable(6, 2);
    AccessList none;
    StoreNet(0, new InputNet(0, "I", 0, 0, none));
    StoreNet(1, new StandardNet(1, "A", none, Nary(true, {"0", "4"})));
    StoreNet(2, new StandardNet(2, "B", none, Nary(false, {"1", "5"})));
    StoreNet(3, new StandardNet(3, "C", none, Nary(true, {"2", "!1"})));
    StoreNet(4, new RegNet(4, "R1", 0, none, Nary(true, {"3"})));
    StoreRegNetNum(4);
    StoreNet(5, new RegNet(5, "R2", 1, none, Nary(true, {"2"})));
    StoreRegNetNum(5);
    m->netTable->TopSort();
    m->netTable->Optimise();
    EXPECT_EQ(NetOfNum(1)->NewNumber(), "0");
    EXPECT_EQ(NetOfNum(2)->NewNumber(), "1");
    EXPECT_EQ(NetOfNum(3)->NewNumber(), "2");
    EXPECT_EQ(NetOfNum(4)->NewNumber(), "3");
    EXPECT_EQ(NetOfNum(5)->NewNumber(), "4");
    EXPECT_EQ(NetOfNum(0)->NewNumber(), "@0");
    EXPECT_EQ(NumberOfRemainingNets, 5);
}

TEST(Numbering, ActionNetsTakeTwoNumbersUnlessAliased) {
    for (int sequential : {0, 1}) {
        SequentialFlag = sequential;
        Module *m = new Module(Copy("A"));
        TheModulePointer = m;
        m->netTable = new NetTable(5, 0);
        AccessList none;
        StoreNet(0, new InputNet(0, "I", 0, 0, none));
        StoreNet(1, new ActionNet(1, "KEPT", 7, none, Nary(false, {"0", "$1", "!0"})));
        StoreNet(2, new ActionNet(2, "ALIAS", 8, none, Nary(true, {"!0"})));
        StoreNet(3, new ActionNet(3, "BOTH", 9, none, Nary(true, {"0", "!$1"})));
        // A copy of a copy: with -seq it resolves to ALIAS itself, whose act line it names.
        StoreNet(4, new ActionNet(4, "COPY", 10, none, Nary(false, {"!2"})));
        m->netTable->TopSort();
        m->netTable->Optimise();
        auto *kept = static_cast<ActionNet *>(NetOfNum(1));
        auto *alias = static_cast<ActionNet *>(NetOfNum(2));
        // KEPT folds to false: an alias too. Every act line still takes a number of its own.
        EXPECT_TRUE(kept->IsOptimised());
        EXPECT_EQ(kept->ActLineNumber(), 0) << sequential;
        EXPECT_EQ(alias->ActLineNumber(), 1) << sequential;
        EXPECT_EQ(NumberOfRemainingNets, 4) << sequential;
        // The act lines' conditions are those written without -seq: never the act line itself,
        // nor another act line.
        auto actLine = [](int net) {
            std::ostringstream out;
            NetOfNum(net)->PrintSortedSc(out);
            return out.str().substr(0, out.str().find('\n'));
        };
        EXPECT_EQ(actLine(1), "0: act:7 cond:!$1") << sequential;
        EXPECT_EQ(actLine(2), "1: act:8 cond:!@0") << sequential;
        EXPECT_EQ(actLine(3), "2: act:9 cond:@0") << sequential;
        EXPECT_EQ(actLine(4), "3: act:10 cond:@0") << sequential;
        // What the other nets name: with -seq the act line, else the net it copies.
        const SignedNetNum input(0, PlusSign);
        EXPECT_EQ(SignedNetNum(4, PlusSign).IsSame(&input) != 0, !sequential) << sequential;
    }
    SequentialFlag = 0;
}

// A module frees what it holds once written: simplified copies share the operands read, aliases
// share other nets' references, merged locators stay with the nets they came from, and an inst:
// pragma read twice is kept once. Under the sanitizers a second or a wrong free fails here.
TEST(Module, FreesEverythingItHoldsOnce) {
    for (int sequential : {0, 1}) {
        SequentialFlag = sequential;
        Module *m = new Module(Copy("F"));
        TheModulePointer = m;
        m->netTable = new NetTable(6, 1);
        AccessList none;
        StoreNet(0, new InputNet(0, Copy("I"), 0, 0, none));
        StoreNet(1, new StandardNet(1, Copy("W"), none, Nary(true, {"0", "5"})));
        StoreNet(2, new StandardNet(2, Copy("C"), none, Nary(true, {"!1"})));
        StoreNet(3, new ActionNet(3, Copy("A"), 7, none, Nary(false, {"2", "$1"})));
        StoreNet(4, new StandardNet(4, Copy("S"), none, Nary(false, {"1", "!0", "5"})));
        StoreNet(5, new RegNet(5, Copy("R"), 0, none, Nary(true, {"4"})));
        StoreRegNetNum(5);
        for (int n = 1; n <= 4; n++) {
            PragmaList *pragmas = new PragmaList;
            // A small locator is kept in its entry, a far one as its object: both merge alike.
            for (const char *text : {"%inst: 0%", "%lc: 1 2 0%", "%lc: 3000000 4 0%", "%name: x%", "%inst: 0%"}) {
                char buffer[32];
                std::strcpy(buffer, text);
                char *cursor = buffer;
                pragmas->Append(Pragma::Parse(cursor));
            }
            StorePragmaListOfNet(n, *pragmas);
            delete pragmas;
        }
        m->netTable->TopSort();
        m->netTable->Optimise();
        // C and A became aliases of W, with its locators merged into W's (equal ones are not repeated).
        EXPECT_TRUE(static_cast<TemporaryNet *>(NetOfNum(2))->IsOptimised()) << sequential;
        ASSERT_EQ(NetOfNum(1)->GetLcPragmaList().size(), 2u) << sequential;
        EXPECT_EQ(NetOfNum(1)->GetLcPragmaList()[1].LineNum(), 3000000) << sequential;
        std::ostringstream out;
        m->PrintSortedSc(out);
        // W, A and S each read "%inst: 0%" twice and write it once.
        const std::string text = out.str();
        size_t written = 0;
        for (size_t at = text.find("%inst: 0%"); at != std::string::npos; at = text.find("%inst: 0%", at + 1)) written++;
        EXPECT_EQ(written, 3u) << text;
        delete m;
        TheModulePointer = nullptr;
    }
    SequentialFlag = 0;
}

TEST(Numbering, RegisterReadingARegisterGetsAnAuxiliaryWire) {
    Module *m = new Module(Copy("R"));
    TheModulePointer = m;
    m->netTable = new NetTable(3, 2);
    AccessList none;
    StoreNet(0, new InputNet(0, "I", 0, 0, none));
    StoreNet(1, new RegNet(1, "R1", 0, none, Nary(true, {"0"})));
    StoreRegNetNum(1);
    StoreNet(2, new RegNet(2, "R2", 0, none, Nary(true, {"1"})));
    StoreRegNetNum(2);
    m->netTable->TopSort();
    m->netTable->Optimise();
    auto *r1 = static_cast<RegNet *>(NetOfNum(1));
    auto *r2 = static_cast<RegNet *>(NetOfNum(2));
    EXPECT_FALSE(r1->AuxVariableNeeded());
    EXPECT_TRUE(r2->AuxVariableNeeded());
    EXPECT_EQ(r2->AuxiliaryNumber(), 0);
    EXPECT_EQ(r1->NewNumber(), "1");
    EXPECT_EQ(r2->NewNumber(), "2");
}

// What a module tells of a register and a wire that both read one expression: one operand, or an
// and/or of two, given as an object or written in the net as the reader gives them.
struct ReadExpressionFacts {
    AccessList wireReads;  // before optimising
    std::vector<int> order;
    int referenced, sign;
    std::string wire, reg;
    bool auxiliary;
};

ReadExpressionFacts FactsOfReadExpression(bool isAnd, const std::vector<std::string> &operands, bool written) {
    auto make = [&]() -> Expr * {
        if (!written) return Nary(!isAnd, operands);
        if (operands.size() == 1) return WrittenOperand(Operand(operands[0]));
        return WrittenPair(isAnd, Operand(operands[0]), Operand(operands[1]));
    };
    // 0: input   1: register reading the expression   2: wire copying !0   3: wire reading it
    Module *m = new Module(Copy("S"));
    TheModulePointer = m;
    m->netTable = new NetTable(4, 1);
    AccessList none;
    StoreNet(0, new InputNet(0, Copy("I"), 0, 5, none));
    StoreNet(1, new RegNet(1, Copy("R"), 0, none, make()));
    StoreRegNetNum(1);
    StoreNet(2, new StandardNet(2, Copy("C"), none, Nary(true, {"!0"})));
    StoreNet(3, new StandardNet(3, Copy("X"), none, make()));
    ReadExpressionFacts facts;
    facts.wireReads = NetOfNum(3)->GetAccessList();
    m->netTable->TopSort();
    for (int i = 0; i < m->netTable->SortedLength(); i++) facts.order.push_back(NetOfSortedNum(i)->Number());
    m->netTable->Optimise();
    SignedNetNum r = NetOfNum(3)->Reference();
    facts.referenced = r.NumOfNet();
    facts.sign = r.SignOfNet();
    std::ostringstream wire, reg;
    NetOfNum(3)->OptExpr()->PrintSortedSc(wire);
    NetOfNum(1)->OptExpr()->PrintSortedSc(reg);
    facts.wire = wire.str();
    facts.reg = reg.str();
    facts.auxiliary = static_cast<RegNet *>(NetOfNum(1))->AuxVariableNeeded() != 0;
    delete m;
    TheModulePointer = nullptr;
    return facts;
}

// A single operand or a pair written in the net is sorted, simplified and printed as the object
// it stands for is; a register reading one waits for its nets in the sort like any other.
TEST(Optimise, WrittenExpressionsActAsTheirObjects) {
    struct Case {
        bool isAnd;
        std::vector<std::string> operands;
        int referenced, sign;  // what the wire then stands for (3: itself, kept)
    };
    const Case cases[] = {
        {false, {"0"}, 0, PlusSign},
        {false, {"!0"}, 0, MinusSign},
        {false, {"2"}, 0, MinusSign},  // a copy of a copy
        {false, {"!2"}, 0, PlusSign},
        {false, {"$1"}, TrueNetNumber, PlusSign},
        {false, {"$0"}, TrueNetNumber, MinusSign},
        {false, {"1"}, 1, PlusSign},  // a register stands for itself
        {false, {"0", "!0"}, TrueNetNumber, PlusSign},
        {false, {"0", "0"}, 0, PlusSign},
        {false, {"$0", "2"}, 0, MinusSign},
        {false, {"$1", "0"}, TrueNetNumber, PlusSign},
        {false, {"0", "1"}, 3, PlusSign},
        {false, {"2", "!0"}, 0, MinusSign},  // the same net through a copy
        {false, {"2", "0"}, TrueNetNumber, PlusSign},
        {true, {"0", "!0"}, TrueNetNumber, MinusSign},
        {true, {"$1", "!2"}, 0, PlusSign},
        {true, {"$0", "0"}, TrueNetNumber, MinusSign},
        {true, {"0", "$0"}, TrueNetNumber, MinusSign},
        {true, {"0", "1"}, 3, PlusSign},
        {true, {"!2", "1"}, 3, PlusSign},
        {true, {"!0", "2"}, 0, MinusSign},
    };
    for (const Case &c : cases) {
        std::string name = (c.isAnd ? "and" : "or") + std::string(" ") + c.operands[0] +
                           (c.operands.size() > 1 ? " " + c.operands[1] : "");
        ReadExpressionFacts asObject = FactsOfReadExpression(c.isAnd, c.operands, false);
        ReadExpressionFacts asWritten = FactsOfReadExpression(c.isAnd, c.operands, true);
        AccessList reads;
        for (const std::string &o : c.operands) reads.push_back(Operand(o).NumOfNet());
        EXPECT_EQ(asObject.wireReads, reads) << name;
        EXPECT_EQ(asWritten.wireReads, reads) << name;
        EXPECT_EQ(asWritten.order, asObject.order) << name;
        EXPECT_EQ(asObject.referenced, c.referenced) << name;
        EXPECT_EQ(asObject.sign, c.sign) << name;
        EXPECT_EQ(asWritten.referenced, c.referenced) << name;
        EXPECT_EQ(asWritten.sign, c.sign) << name;
        EXPECT_EQ(asWritten.wire, asObject.wire) << name;
        EXPECT_EQ(asWritten.reg, asObject.reg) << name;
        EXPECT_EQ(asWritten.auxiliary, asObject.auxiliary) << name;
    }
    // The wire copying !0 is sorted before the register that reads it, alone or in a pair (the
    // input is never in the order: it starts done).
    for (bool pair : {false, true}) {
        std::vector<std::string> operands = {"2"};
        if (pair) operands.push_back("0");
        std::vector<int> order = FactsOfReadExpression(true, operands, true).order;
        auto at = [&](int net) { return std::find(order.begin(), order.end(), net) - order.begin(); };
        EXPECT_LT(at(2), at(1)) << pair;
    }
}

// A written pair keeps its kind and its operands over the whole range of net numbers.
TEST(WrittenPair, KeepsKindAndOperands) {
    for (bool isAnd : {false, true})
        for (int first : {TrueNetNumber, FalseNetNumber, 0, 7, (1 << 28) - 1})
            for (int second : {TrueNetNumber, 0, 12345, (1 << 28) - 1})
                for (int sign : {PlusSign, MinusSign}) {
                    Expr *written = WrittenPair(isAnd, SignedNetNum(first, sign), SignedNetNum(second, -sign));
                    ASSERT_TRUE(IsWrittenExpression(written));
                    ASSERT_TRUE(IsWrittenPair(written));
                    bool readAnd = !isAnd;
                    SignedNetNum a(TrueNetNumber, PlusSign), b(TrueNetNumber, PlusSign);
                    ReadWrittenPair(written, readAnd, a, b);
                    EXPECT_EQ(readAnd, isAnd);
                    EXPECT_EQ(a.NumOfNet(), first);
                    EXPECT_EQ(a.SignOfNet(), sign);
                    EXPECT_EQ(b.NumOfNet(), second);
                    EXPECT_EQ(b.SignOfNet(), -sign);
                    Expr *single = WrittenOperand(SignedNetNum(first, sign));
                    EXPECT_TRUE(IsWrittenExpression(single));
                    EXPECT_FALSE(IsWrittenPair(single));
                    EXPECT_EQ(ReadWrittenOperand(single).NumOfNet(), first);
                    DiscardExpression(written);
                    DiscardExpression(single);
                }
}

// A signal net emits its own signal first, then those of the nets merged into it, each once in
// the order first met, however long the list grows.
TEST(Optimise, SignalNetsEmitTheirOwnSignalFirst) {
    const std::vector<std::vector<int>> chains = {
        {}, {3}, {3, 3}, {3, 4, 3}, {100}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12},
        {5, 4, 3, 2, 1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 100},
    };
    for (const std::vector<int> &chain : chains) {
        // 0, 1: inputs   2: signal net of signal 100, and:(0 1)   3...: signal nets, each a copy
        // of the one before
        int nets = 3 + int(chain.size());
        Module *m = new Module(Copy("E"));
        TheModulePointer = m;
        m->netTable = new NetTable(nets, 0);
        AccessList none;
        StoreNet(0, new InputNet(0, Copy("I"), 0, 1, none));
        StoreNet(1, new InputNet(1, Copy("J"), 1, 2, none));
        StoreNet(2, new SignalNet(2, Copy("K"), 100, none, Nary(false, {"0", "1"})));
        for (int i = 3; i < nets; i++)
            StoreNet(i, new SignalNet(i, Copy("S"), chain[size_t(i - 3)], none, Nary(true, {std::to_string(i - 1)})));
        m->netTable->TopSort();
        m->netTable->Optimise();
        std::string expected = "%emitted: 100";
        std::vector<int> seen = {100};
        for (int s : chain)
            if (std::find(seen.begin(), seen.end(), s) == seen.end()) {
                seen.push_back(s);
                expected += " " + std::to_string(s);
            }
        expected += "%";
        std::ostringstream out;
        NetOfNum(2)->PrintSignalPragmaList(out);
        EXPECT_EQ(out.str(), expected) << chain.size();
        // A copy emits nothing of its own in the ssc: it is not written.
        EXPECT_EQ(NetOfNum(2)->IsOptimised(), 0);
        delete m;
        TheModulePointer = nullptr;
    }
}

TEST(TopSort, LongChainIsSortedWithoutRecursion) {
    const int n = 200000;
    Module *m = new Module(Copy("L"));
    TheModulePointer = m;
    m->netTable = new NetTable(n, 0);
    AccessList none;
    // Net i reads net i+1: the search path is the whole chain.
    for (int i = 0; i < n; i++)
        StoreNet(i, new StandardNet(i, Copy("N"), none, Nary(true, {i + 1 < n ? std::to_string(i + 1) : "$1"})));
    m->netTable->TopSort();
    ASSERT_EQ(NumberOfSortedNets, n);
    EXPECT_EQ(NetOfSortedNum(0)->Number(), n - 1);
    EXPECT_EQ(NetOfSortedNum(n - 1)->Number(), 0);
    m->netTable->Optimise();
    EXPECT_EQ(NumberOfRemainingNets, 0);  // every net is a copy of true
}

}  // namespace

namespace {

// The search path's stack: a top or pop of an empty stack is an internal error, never a line on
// standard output (which would land in the ssc).
TEST(SearchStack, EmptyTopAndPopAreInternalErrors) {
    Stack stack;
    stack.Push(4);
    stack.Push(7);
    EXPECT_EQ(stack.Top(), 7);
    stack.Pop();
    EXPECT_EQ(stack.Top(), 4);
    stack.Pop();
    EXPECT_TRUE(stack.Empty());

    const struct {
        const char *what;
        void (*call)(Stack &);
    } cases[] = {
        {"Empty Stack", [](Stack &s) { EXPECT_EQ(s.Top(), -1); }},
        {"Pop of Empty Stack", [](Stack &s) { s.Pop(); }},
    };
    for (const auto &c : cases) {
        int before = tessil_test::internal_errors;
        testing::internal::CaptureStdout();
        c.call(stack);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << c.what;
        EXPECT_EQ(tessil_test::internal_errors, before + 1) << c.what;
        EXPECT_EQ(tessil_test::last_text, c.what);
    }
}

TEST(NetTable, LinesInAnyOrderAreFoundBeforeAndAfterSealing) {
    // Orders of arrival: in order, backwards, a middle line first (kept aside, then passed by the
    // array as it grows), the last line first, and every other line then the rest.
    const int n = 5000;
    std::vector<std::vector<int>> orders(5);
    for (int i = 0; i < n; i++) {
        orders[0].push_back(i);
        orders[1].push_back(n - 1 - i);
    }
    for (int first : {n / 2, n - 1}) {
        std::vector<int> &order = orders[first == n - 1 ? 3 : 2];
        order.push_back(first);
        for (int i = 0; i < n; i++)
            if (i != first) order.push_back(i);
    }
    for (int i = 0; i < n; i += 2) orders[4].push_back(i);
    for (int i = 1; i < n; i += 2) orders[4].push_back(i);
    for (size_t o = 0; o < orders.size(); o++) {
        NetTable table(n, 0);
        AccessList none;
        std::vector<Net *> made(n);
        for (size_t k = 0; k < orders[o].size(); k++) {
            int i = orders[o][k];
            // Before its line a net is absent; after it, found.
            if (k % 97 == 0) {
                EXPECT_EQ(table.NetOfNum(i), nullptr) << "order " << o << " net " << i;
            }
            made[i] = new StandardNet(i, Copy("N"), none, Nary(true, {"$1"}));
            table.StoreNet(i, made[i]);
        }
        for (int i = 0; i < n; i++) ASSERT_EQ(table.NetOfNum(i), made[i]) << "order " << o << " net " << i;
        EXPECT_EQ(table.NetOfNum(TrueNetNumber)->Number(), TrueNetNumber);
        EXPECT_EQ(table.NetOfNum(FalseNetNumber)->Number(), FalseNetNumber);
        table.Seal();
        for (int i = 0; i < n; i++) ASSERT_EQ(table.NetOfNum(i), made[i]) << "sealed, order " << o << " net " << i;
        EXPECT_EQ(table.NetOfNum(TrueNetNumber)->Number(), TrueNetNumber);
    }
}

TEST(NetTable, ADeclaredCountCostsOnlyTheLinesRead) {
    // A line far past the others is kept aside: found, and its neighbours still absent.
    NetTable table(1 << 28, 0);
    AccessList none;
    Net *last = new StandardNet((1 << 28) - 1, Copy("L"), none, Nary(true, {"$1"}));
    Net *first = new StandardNet(0, Copy("F"), none, Nary(true, {"$1"}));
    table.StoreNet((1 << 28) - 1, last);
    table.StoreNet(0, first);
    EXPECT_EQ(table.NetOfNum((1 << 28) - 1), last);
    EXPECT_EQ(table.NetOfNum(0), first);
    EXPECT_EQ(table.NetOfNum((1 << 28) - 2), nullptr);
    EXPECT_EQ(table.NetOfNum(1), nullptr);
}

}  // namespace
