// The compact storage of nets: pragma arrays, expressions holding their operands in place, and
// the dependencies the sort walks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <sstream>
#include <vector>

#include "sorter/net.h"
#include "support/instance.h"
#include "tessil/test_hooks.h"

using namespace sorter;

namespace {

char *Copy(const char *text) {
    char *copy = new char[std::strlen(text) + 1];
    std::strcpy(copy, text);
    return copy;
}

// A module with a table of the nets given, current while it lives: it goes at the end of the
// test, one an assertion stops early included.
class CurrentModule {
public:
    CurrentModule(const char *name, int nets) : module(new Module(Copy(name))) {
        TheModulePointer = module;
        module->netTable = new NetTable(nets, 0);
    }
    ~CurrentModule() {
        delete module;
        TheModulePointer = nullptr;
    }
    CurrentModule(const CurrentModule &) = delete;
    CurrentModule &operator=(const CurrentModule &) = delete;
    Module *operator->() const { return module; }

private:
    Module *module;
};

}  // namespace

TEST(PragmaArray, EmptyThenGrowsKeepingOrder) {
    PragmaArray array;
    EXPECT_TRUE(array.empty());
    EXPECT_EQ(array.begin(), array.end());
    std::vector<std::unique_ptr<IncPragma>> made;
    for (int i = 0; i < 100; i++) {
        made.push_back(std::make_unique<IncPragma>(i));
        array.push_back(KeptPragma(made.back().get()));
        ASSERT_EQ(array.size(), size_t(i + 1));
    }
    int expected = 0;
    for (KeptPragma p : array) EXPECT_EQ(static_cast<IncPragma *>(p.Object())->IncNum(), expected++);
    EXPECT_EQ(expected, 100);
}

TEST(PragmaArray, ReserveKeepsWhatIsThereAndNeverShrinks) {
    PragmaArray array;
    IncPragma a(1), b(2), c(3);
    array.reserve(1);
    array.push_back(KeptPragma(&a));
    array.reserve(3);
    array.push_back(KeptPragma(&b));
    array.push_back(KeptPragma(&c));
    array.reserve(1);  // less than held: nothing lost
    ASSERT_EQ(array.size(), 3u);
    EXPECT_EQ(array[0].Object(), &a);
    EXPECT_EQ(array[1].Object(), &b);
    EXPECT_EQ(array[2].Object(), &c);
}

// A net's merges share the word of its entries: whatever the entries (none, one written in the
// entry, pragma objects) and whenever the merges come, growing and reassigning keep both.
TEST(PragmaArray, MergesStayWithTheEntriesThroughGrowthAndAssign) {
    IncPragma object(5);
    auto written = [](int i) {
        KeptPragma entry;
        EXPECT_TRUE(KeptPragma::OfLocator(i, 2 * i, 0, entry));
        return entry;
    };
    struct Case {
        std::vector<KeptPragma> first;  // before the merges
        size_t more;                    // written entries pushed after them
    };
    const Case cases[] = {
        {{}, 0},
        {{}, 1},
        {{written(1)}, 0},
        {{written(1)}, 3},
        {{KeptPragma(&object)}, 1},
        {{written(1), KeptPragma(&object), written(2)}, 9},
    };
    for (const Case &k : cases) {
        PragmaArray array;
        EXPECT_EQ(array.Merges(), nullptr);
        array.assign(k.first.begin(), k.first.end());
        NetMerges merges;
        array.SetMerges(&merges);
        std::vector<KeptPragma> expected = k.first;
        for (size_t i = 0; i < k.more; i++) {
            expected.push_back(written(int(10 + i)));
            array.push_back(expected.back());
        }
        ASSERT_EQ(array.size(), expected.size());
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), array.begin()));
        EXPECT_EQ(array.Merges(), &merges) << k.first.size() << " " << k.more;
        // Fewer entries assigned: the merges stay.
        std::vector<KeptPragma> one = {written(7)};
        array.assign(one.begin(), one.end());
        ASSERT_EQ(array.size(), 1u);
        EXPECT_TRUE(array[0] == one[0]);
        EXPECT_EQ(array.Merges(), &merges);
    }
}

// An entry holding an object is kept as the object, alone or among written ones.
TEST(PragmaArray, ObjectEntriesStayObjects) {
    IncPragma a(1), b(2);
    KeptPragma located;
    ASSERT_TRUE(KeptPragma::OfLocator(3, 4, 0, located));
    for (const std::vector<KeptPragma> &entries :
         {std::vector<KeptPragma>{KeptPragma(&a)}, {located, KeptPragma(&a)}, {KeptPragma(&b), located, KeptPragma(&a)}}) {
        PragmaArray array;
        for (KeptPragma p : entries) array.push_back(p);
        ASSERT_EQ(array.size(), entries.size());
        for (size_t i = 0; i < entries.size(); i++) {
            EXPECT_TRUE(array[i] == entries[i]);
            EXPECT_EQ(array[i].Kind(), entries[i].Kind());
        }
        EXPECT_EQ(array.Merges(), nullptr);
    }
}

// An operand keeps its net and sign over the whole range of net numbers, constants included.
TEST(SignedNetNum, KeepsNetAndSign) {
    for (int net : {TrueNetNumber, FalseNetNumber, 0, 1, 12345, (1 << 28) - 1, 1 << 28}) {
        for (int sign : {PlusSign, MinusSign}) {
            SignedNetNum operand(net, sign);
            EXPECT_EQ(operand.NumOfNet(), net);
            EXPECT_EQ(operand.SignOfNet(), sign);
            EXPECT_EQ(operand.PositiveSign() != 0, sign == PlusSign);
        }
    }
}

// An and/or holds copies of its operands, in the order given, whatever their number.
TEST(NaryExpr, HoldsItsOperandsInOrder) {
    for (int length : {0, 1, 2, 7, 1000}) {
        SignedNetNumList operands;
        for (int i = 0; i < length; i++) operands.emplace_back(i * 3, i % 2 ? MinusSign : PlusSign);
        std::unique_ptr<Expr> expr(length % 2 ? static_cast<Expr *>(AndExpr::Make(operands))
                                              : static_cast<Expr *>(OrExpr::Make(operands)));
        operands.assign(operands.size(), SignedNetNum(-1, PlusSign));  // the expression has its own
        int count = -1;
        const SignedNetNum *held = expr->Operands(count);
        ASSERT_EQ(count, length);
        for (int i = 0; i < length; i++) {
            EXPECT_EQ(held[i].NumOfNet(), i * 3) << length;
            EXPECT_EQ(held[i].SignOfNet(), i % 2 ? MinusSign : PlusSign) << length;
        }
        AccessList nets;
        expr->AddNetNumInAccess(nets);
        EXPECT_EQ(nets.size(), size_t(length));
    }
}

// A net depends on the access list it read, then on its expression's nets: the sort visits them
// in that order, so an access list decides what comes first.
TEST(TopSort, VisitsTheAccessListThenTheOperands) {
    CurrentModule m("A", 5);
    AccessList none;
    AccessList read = {3, 1};
    for (int n : {0, 1, 2, 3}) {
        SignedNetNum one(TrueNetNumber, PlusSign);
        StoreNet(n, new StandardNet(n, Copy("N"), none, OrExpr::Make(&one, 1)));
    }
    SignedNetNumList operands = {SignedNetNum(2, PlusSign), SignedNetNum(0, MinusSign)};
    StoreNet(4, new StandardNet(4, Copy("T"), read, OrExpr::Make(operands)));
    EXPECT_EQ(NetOfNum(4)->GetAccessList(), (AccessList{3, 1, 2, 0}));
    // Searching from net 4 first puts its dependencies in the order read.
    int order[8];
    int length = 0;
    m->netTable->Seal();
    NetOfNum(4)->TopSort(order, length);
    ASSERT_EQ(length, 5);
    EXPECT_EQ(std::vector<int>(order, order + length), (std::vector<int>{3, 1, 2, 0, 4}));
    // Once optimised only the access list read is left to tell.
    for (int n : {3, 1, 2, 0, 4}) NetOfNum(n)->Optimise();
    EXPECT_EQ(NetOfNum(4)->GetAccessList(), (AccessList{3, 1}));
    EXPECT_EQ(NetOfNum(4)->Expression(), nullptr);
}

// A net that reduces to a reference of another stands for that one; one that keeps its
// expression stands for itself.
TEST(Optimise, ReferenceFollowsTheCopyOnly) {
    CurrentModule m("R", 5);
    AccessList none;
    StoreNet(0, new InputNet(0, Copy("I"), 0, 1, none));
    StoreNet(3, new InputNet(3, Copy("J"), 1, 2, none));
    SignedNetNum notInput(0, MinusSign);
    StoreNet(1, new StandardNet(1, Copy("C"), none, OrExpr::Make(&notInput, 1)));
    SignedNetNumList contradiction = {SignedNetNum(0, PlusSign), SignedNetNum(1, PlusSign)};
    StoreNet(2, new StandardNet(2, Copy("F"), none, AndExpr::Make(contradiction)));
    SignedNetNumList both = {SignedNetNum(0, PlusSign), SignedNetNum(3, PlusSign)};
    StoreNet(4, new StandardNet(4, Copy("K"), none, AndExpr::Make(both)));
    EXPECT_EQ(NetOfNum(1)->Reference().NumOfNet(), 1);
    m->netTable->TopSort();
    m->netTable->Optimise();
    struct Expected {
        int net;
        int referenced;
        int sign;
        const char *printed;
    };
    const Expected cases[] = {
        {1, 0, MinusSign, "!@1"},            // a copy of not I
        {2, TrueNetNumber, MinusSign, "!$1"},  // I and not I: false
        {4, 4, PlusSign, "and:(@1,@2)"},     // kept: stands for itself
    };
    for (const Expected &c : cases) {
        SignedNetNum r = NetOfNum(c.net)->Reference();
        EXPECT_EQ(r.NumOfNet(), c.referenced) << c.net;
        EXPECT_EQ(r.SignOfNet(), c.sign) << c.net;
        ASSERT_NE(NetOfNum(c.net)->OptExpr(), nullptr);
        EXPECT_EQ(NetOfNum(c.net)->IsOptimised() != 0, c.net != 4) << c.net;
        std::ostringstream out;
        NetOfNum(c.net)->OptExpr()->PrintSortedSc(out);
        EXPECT_EQ(out.str(), c.printed) << c.net;
    }
    EXPECT_EQ(NetOfNum(1)->SignedNetName(), "!C");
}

// The marks of the operands' nets share a word with the net's flags, so their stamps wrap: a mark
// left from before the wrap must not pass for one of the new stamp. B = not I and J comes after
// A = I and J marked I at the stamp B gets once wrapped; B must stay as it is, not be false.
TEST(Optimise, StampsWrapWithoutStaleMarks) {
    CurrentModule m("W", 4);
    AccessList none;
    StoreNet(0, new InputNet(0, Copy("I"), 0, 1, none));
    StoreNet(1, new InputNet(1, Copy("J"), 1, 2, none));
    SignedNetNumList both = {SignedNetNum(0, PlusSign), SignedNetNum(1, PlusSign)};
    StoreNet(2, new StandardNet(2, Copy("A"), none, AndExpr::Make(both)));
    SignedNetNumList notFirst = {SignedNetNum(0, MinusSign), SignedNetNum(1, PlusSign)};
    StoreNet(3, new StandardNet(3, Copy("B"), none, AndExpr::Make(notFirst)));
    m->netTable->TopSort();
    NetOfNum(2)->Optimise();
    EXPECT_EQ(m->netTable->optimiseStamp, 1u);
    m->netTable->optimiseStamp = NetTable::StampLimit - 1;
    NetOfNum(3)->Optimise();
    EXPECT_EQ(m->netTable->optimiseStamp, 1u);
    EXPECT_FALSE(NetOfNum(3)->IsOptimised());
    int length = 0;
    ASSERT_NE(NetOfNum(3)->OptExpr(), nullptr);
    NetOfNum(3)->OptExpr()->Operands(length);
    EXPECT_EQ(length, 2);
}

// Simplifying keeps the first of repeated operands in the order read, dropping the neutral ones
// and the repetitions, copies resolved when printed.
TEST(Optimise, KeptOperandsStayInTheOrderRead) {
    CurrentModule m("K", 5);
    AccessList none;
    for (int n : {0, 1, 2}) StoreNet(n, new InputNet(n, Copy("I"), n, n + 10, none));
    SignedNetNum copied(1, MinusSign);
    StoreNet(3, new StandardNet(3, Copy("C"), none, OrExpr::Make(&copied, 1)));
    SignedNetNumList operands = {SignedNetNum(2, PlusSign), SignedNetNum(FalseNetNumber, PlusSign),
                                 SignedNetNum(3, MinusSign), SignedNetNum(2, PlusSign),
                                 SignedNetNum(0, MinusSign), SignedNetNum(1, PlusSign)};
    StoreNet(4, new StandardNet(4, Copy("O"), none, OrExpr::Make(operands)));
    m->netTable->TopSort();
    m->netTable->Optimise();
    std::ostringstream out;
    NetOfNum(4)->OptExpr()->PrintSortedSc(out);
    // $0 is neutral for or; !C is I1; the second 2 and the second I1 repeat.
    EXPECT_EQ(out.str(), "or:(@12,@11,! @10)");
}

// A locator is written in its entry when each number fits, else the entry is the object; either
// way it reads back and prints as the object does.
TEST(KeptPragma, LocatorInTheEntryOrAsTheObject) {
    const int top = (1 << 21) - 2;
    struct Case {
        int line, column, instance;
        bool written;
    };
    const Case cases[] = {
        {1, 2, 0, true},           {-1, -1, -1, true},      {top, top, top, true},
        {top + 1, 0, 0, false},    {0, top + 1, 0, false},  {0, 0, top + 1, false},
        {-2, 0, 0, false},         {0, 0, 1 << 30, false},
    };
    for (const Case &c : cases) {
        LcPragma *object = new LcPragma(c.line, c.column, c.instance);
        bool written = false;
        KeptPragma entry = KeptPragma::Of(object, written);
        EXPECT_EQ(written, c.written) << c.line << " " << c.column << " " << c.instance;
        EXPECT_EQ(entry.Kind(), Pragma::LcPragmaKind);
        EXPECT_EQ(entry.Object(), written ? nullptr : object);
        LcPragma back = entry.Locator();
        EXPECT_EQ(back.LineNum(), c.line);
        EXPECT_EQ(back.ColumnNum(), c.column);
        EXPECT_EQ(back.InstanceNum(), c.instance);
        std::ostringstream printed, expected;
        entry.Print(printed);
        expected << *object;
        EXPECT_EQ(printed.str(), expected.str());
        delete object;
    }
}

// An incarnation is written in its entry when both numbers fit, else the entry is the object;
// either way it prints as the object does.
TEST(KeptPragma, IncarnationInTheEntryOrAsTheObject) {
    const int top = 0x7ffffffe;
    struct Case {
        int rank, number;
        bool written;
    };
    const Case cases[] = {{0, 0, true}, {-1, -1, true}, {top, top, true}, {top + 1, 0, false},
                          {0, top + 1, false}, {-2, 3, false}};
    for (const Case &c : cases) {
        IncarnPragma *object = new IncarnPragma(c.rank, c.number);
        bool written = false;
        KeptPragma entry = KeptPragma::Of(object, written);
        EXPECT_EQ(written, c.written) << c.rank << " " << c.number;
        EXPECT_EQ(entry.Kind(), Pragma::IncarnPragmaKind);
        EXPECT_EQ(entry.Object(), written ? nullptr : object);
        std::ostringstream printed, expected;
        entry.Print(printed);
        expected << *object;
        EXPECT_EQ(printed.str(), expected.str());
        delete object;
    }
}

// A signal incarnation is written in its entry when its numbers fit the layout of many signals or
// that of many instances, else the entry is the object; either way it prints as the object does,
// and gives back its numbers and its kind.
TEST(KeptPragma, SignalIncarnationInTheEntryOrAsTheObject) {
    const int wide = (1 << 20) - 2, line = (1 << 21) - 2, column = (1 << 8) - 2, narrow = (1 << 4) - 2;
    struct Case {
        int numbers[5];  // signal, incarnation, line, column, instance
        bool written;
    };
    const Case cases[] = {
        {{0, 0, 1, 1, 0}, true},
        {{-1, -1, -1, -1, -1}, true},
        {{wide, narrow, line, column, narrow}, true},    // many signals
        {{narrow, narrow, line, column, wide}, true},    // many instances
        {{wide + 1, 0, 1, 1, 0}, false},
        {{wide, 0, 1, 1, narrow + 1}, false},            // neither layout holds both
        {{0, narrow + 1, 1, 1, 0}, false},
        {{0, 0, line + 1, 1, 0}, false},
        {{0, 0, 1, column + 1, 0}, false},
        {{0, 0, 1, 1, wide + 1}, false},
        {{-2, 0, 1, 1, 0}, false},
        {{0, 0, 1, 1, -2}, false},
    };
    for (int kind = Pragma::SipPragmaKind; kind <= Pragma::SiasPragmaKind; kind++) {
        for (const Case &c : cases) {
            const int *n = c.numbers;
            Pragma *object = MakeSigIncarnation(kind, SigIncarnPragma(n[0], n[1], LcPragma(n[2], n[3], n[4])));
            ASSERT_NE(object, nullptr);
            ASSERT_EQ(object->Kind(), kind);
            bool written = !c.written;
            KeptPragma entry = KeptPragma::Of(object, written);
            EXPECT_EQ(written, c.written) << kind << " " << n[0] << " " << n[4];
            EXPECT_EQ(entry.Kind(), kind);
            EXPECT_EQ(entry.Object(), written ? nullptr : object);
            SigIncarnPragma back = entry.SigIncarnation();
            EXPECT_EQ(back.SignalNum(), n[0]);
            EXPECT_EQ(back.IncarnationNum(), n[1]);
            EXPECT_EQ(back.LineNum(), n[2]);
            EXPECT_EQ(back.ColumnNum(), n[3]);
            EXPECT_EQ(back.InstanceNum(), n[4]);
            std::ostringstream printed, expected;
            entry.Print(printed);
            expected << *object;
            EXPECT_EQ(printed.str(), expected.str());
            delete object;
        }
    }
}

TEST(KeptPragma, OtherPragmasStayObjects) {
    IncPragma inc(4);
    KeptPragma entry(&inc);
    EXPECT_EQ(entry.Kind(), Pragma::IncPragmaKind);
    EXPECT_EQ(entry.Object(), &inc);
    bool written = true;
    EXPECT_EQ(KeptPragma::Of(&inc, written).Object(), &inc);
    EXPECT_FALSE(written);
}

TEST(CompactArray, AppendGrowsAcrossItsRoomInOrder) {
    CompactArray<int> array;
    std::vector<int> none;
    array.append(none.begin(), none.end());
    EXPECT_TRUE(array.empty());
    std::vector<int> expected;
    for (int round = 1; round <= 6; round++) {
        std::vector<int> more(size_t(round * round), round);
        for (size_t i = 0; i < more.size(); i++) more[i] = round * 100 + int(i);
        array.append(more.rbegin(), more.rend());
        expected.insert(expected.end(), more.rbegin(), more.rend());
        ASSERT_EQ(std::vector<int>(array.begin(), array.end()), expected);
    }
}

// One item small enough lives in the array itself, a larger one on the heap: whatever the
// sizes assigned and grown through, the items stay as written.
template <class T>
void CheckAssignAndGrow(T (*make)(int)) {
    for (size_t first : {size_t(0), size_t(1), size_t(2), size_t(5)}) {
        for (size_t then : {size_t(0), size_t(1), size_t(3)}) {
            CompactArray<T> array;
            std::vector<T> items;
            for (size_t i = 0; i < first; i++) items.push_back(make(int(i)));
            array.assign(items.begin(), items.end());
            ASSERT_EQ(array.size(), first);
            for (size_t i = 0; i < then; i++) {
                items.push_back(make(int(100 + i)));
                array.push_back(items.back());
            }
            // Assigning fewer keeps the room and the items assigned.
            std::vector<T> one = {make(7)};
            ASSERT_EQ(array.size(), items.size());
            for (size_t i = 0; i < items.size(); i++) EXPECT_TRUE(array[i] == items[i]) << first << " " << then;
            array.assign(one.begin(), one.end());
            ASSERT_EQ(array.size(), 1u);
            EXPECT_TRUE(array[0] == one[0]);
        }
    }
}

struct Wide {
    long long low, high;
    bool operator==(const Wide &other) const { return low == other.low && high == other.high; }
};

TEST(CompactArray, OneItemInPlaceOrOnTheHeap) {
    CheckAssignAndGrow<int>([](int i) { return i * 3 + 1; });
    CheckAssignAndGrow<KeptPragma>([](int i) {
        KeptPragma entry;
        EXPECT_TRUE(KeptPragma::OfLocator(i, i + 1, 0, entry));
        return entry;
    });
    CheckAssignAndGrow<Wide>([](int i) { return Wide{i, -i}; });
}

// The instances of a module share one copy of each directory and file name they give.
TEST(InstanceTable, SharesEqualTexts) {
    InstanceTable table(3);
    const char *texts[] = {"/tmp/a", "f.zmbl", "/tmp/a", "", "g.zmbl", "f.zmbl", ""};
    std::vector<const char *> kept;
    for (const char *t : texts) kept.push_back(table.SharedText(Copy(t)));
    for (size_t i = 0; i < kept.size(); i++) {
        EXPECT_STREQ(kept[i], texts[i]);
        for (size_t j = 0; j < i; j++) EXPECT_EQ(kept[i] == kept[j], std::strcmp(texts[i], texts[j]) == 0) << i << " " << j;
    }
}

// An instance is found by its number whatever the order of the lines, a number far ahead of the
// others included; a later line of a number replaces the earlier.
TEST(InstanceTable, FindsEachNumberInAnyOrder) {
    const int count = 20000;
    InstanceTable table(count);
    PragmaList none;
    std::vector<int> lines = {15000, 7, 0, 19999};
    for (int i = 0; i < count; i++) lines.push_back(i);
    lines.push_back(15000);
    lines.push_back(3);
    std::vector<int> last(count, -1);
    for (size_t line = 0; line < lines.size(); line++) {
        int n = lines[line];
        std::string name = "i" + std::to_string(line);
        table.StoreInstance(n, new Instance(n, Copy(name.c_str()), 0, table.SharedText(Copy("d")),
                                            table.SharedText(Copy("f")), none));
        last[size_t(n)] = int(line);
    }
    for (int n = 0; n < count; n++) {
        Instance *found = table.InstanceOfNum(n);
        ASSERT_NE(found, nullptr) << n;
        EXPECT_EQ(found->Number(), n);
        EXPECT_EQ(std::string(found->Name()), "i" + std::to_string(last[size_t(n)])) << n;
    }
}

// Names the table keeps stay whole as its store grows block after block, long ones included.
TEST(NetTable, KeptNamesStayWholeAcrossBlocks) {
    NetTable table(0, 0);
    std::vector<std::string> names;
    std::vector<const char *> kept;
    for (int i = 0; i < 20000; i++) {
        std::string name = "N" + std::to_string(i) + std::string(size_t(i % 37), 'x');
        if (i % 5000 == 4999) name = std::string(40000 + size_t(i), 'L');  // beyond a block's quarter
        if (i == 3) name.clear();
        names.push_back(name);
        kept.push_back(table.KeepName(name.c_str()));
    }
    for (size_t i = 0; i < names.size(); i++) ASSERT_EQ(std::string(kept[i]), names[i]) << i;
}

// Simplifying an and/or of two operands, or one that comes down to two, keeps what remains
// readable in either layout.
TEST(Optimise, PairsAndListsComingDownToTwo) {
    struct Case {
        bool isOr;
        std::vector<SignedNetNum> operands;
        const char *printed;
    };
    const SignedNetNum a(0, PlusSign), notB(1, MinusSign), c(2, PlusSign);
    const SignedNetNum yes(TrueNetNumber, PlusSign), no(TrueNetNumber, MinusSign);
    const Case cases[] = {
        {true, {a, notB}, "or:(@10,! @11)"},         // two kept: stays as read
        {true, {no, notB}, "!@11"},                  // the neutral first: a copy of the second
        {false, {a, yes}, "@10"},                    // the neutral second
        {false, {notB, no}, "!$1"},                  // the zero
        {true, {a, a}, "@10"},                       // a repetition
        {false, {a, yes, c}, "and:(@10,@12)"},       // three down to two
        {false, {yes, notB, c, notB}, "and:(! @11,@12)"},
    };
    for (const Case &k : cases) {
        CurrentModule m("P", 4);
        AccessList none;
        for (int n : {0, 1, 2}) StoreNet(n, new InputNet(n, Copy("I"), n, n + 10, none));
        Expr *tested = k.isOr ? static_cast<Expr *>(OrExpr::Make(k.operands))
                              : static_cast<Expr *>(AndExpr::Make(k.operands));
        StoreNet(3, new StandardNet(3, Copy("T"), none, tested));
        m->netTable->TopSort();
        m->netTable->Optimise();
        std::ostringstream out;
        NetOfNum(3)->OptExpr()->PrintSortedSc(out);
        EXPECT_EQ(out.str(), k.printed);
    }
}
