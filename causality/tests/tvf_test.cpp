// Three-valued functions against their pointwise tables, the levels of a weak topological order,
// and the least fixpoint of small cyclic circuits read from sc.
#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "causality/causal.h"
#include "causality/tests/network_fixture.h"

using namespace vetch;

namespace {

// Two kinds of test share this fixture: those that build their pairs, covers or orders by hand,
// and those that call Read to fill scNetwork. A test that needs several networks calls TearDown,
// clears scNetwork and calls SetUp again between cases, so that each case starts afresh and the
// last TearDown finds either a live network or null.
class TvfTest : public vetch_test::KitTest {
 protected:
    void SetUp() override {
        KitTest::SetUp();
        trace.SetStream(nullptr);
    }
    void TearDown() override {
        // Tests that never call Read leave scNetwork null and skip this. The module entry goes
        // first because it is reached through the network. The pointer is not reset here, so a
        // test that calls TearDown by hand must clear it before going on.
        if (scNetwork) {
            MEDelete(scNetwork->moduleEntry);
            ScNetworkDelete(scNetwork);
        }
        KitTest::TearDown();
    }

    // The full assignment of vars numbered point (the first variable the lowest bit).
    static Vzz_Bdd Minterm(const std::vector<Vzz_Label> &vars, unsigned point) {
        // The conjunction starts from the constant one, so an empty vars gives one. With two
        // variables, point 2 (binary 10) gives the first variable's negative literal and the
        // second's positive one.
        Vzz_Bdd m = Vzz_BddOne();
        for (std::size_t i = 0; i < vars.size(); i++) {
            Vzz_Label literal = (point >> i) & 1 ? Vzz_BddVarGetPosCspVar(vars[i]) : Vzz_BddVarGetNegCspVar(vars[i]);
            Vzz_Bdd atom = Vzz_BddCreateAtomic(literal);
            Vzz_Bdd next = Vzz_BddAnd(m, atom);
            // The old product and the atom are released only after the new product has been built
            // from them.
            Vzz_VzzDelete(atom);
            Vzz_VzzDelete(m);
            m = next;
        }
        return m;
    }

    // A pair from its values at every point (0, 1 or 2 for undefined).
    static Tvf FromValues(const std::vector<Vzz_Label> &vars, const std::vector<int> &values) {
        // Each side collects the minterms where the pair has that value, and a point of value 2
        // joins neither. Values {0, 1, 2, 1} put points 1 and 3 in positive and point 0 in
        // negative, while point 2 stays undefined.
        Vzz_Bdd positive = Vzz_BddZero(), negative = Vzz_BddZero();
        for (unsigned point = 0; point < values.size(); point++) {
            if (values[point] == 2) continue;
            Vzz_Bdd m = Minterm(vars, point);
            // A reference, so the assignment at the end of the loop body updates positive or
            // negative itself.
            Vzz_Bdd &side = values[point] == 1 ? positive : negative;
            Vzz_Bdd next = Vzz_BddOr(side, m);
            Vzz_VzzDelete(side);
            Vzz_VzzDelete(m);
            side = next;
        }
        Tvf tvf = TvfCreate(positive, negative);
        Vzz_VzzDelete(positive);
        Vzz_VzzDelete(negative);
        return tvf;
    }

    // The inverse of FromValues: it uses the same numbering of points, so a vector passed through
    // both must come back unchanged. The result has 2^n entries for n variables.
    static std::vector<int> ValuesOf(const std::vector<Vzz_Label> &vars, Tvf tvf) {
        std::vector<int> values;
        for (unsigned point = 0; point < (1u << vars.size()); point++) {
            Vzz_Bdd m = Minterm(vars, point);
            values.push_back(TvfGetValueOnMinterm(tvf, m));
            Vzz_VzzDelete(m);
        }
        return values;
    }

    // The network of an sc module, pre-processed up to its weak topological order.
    void Read(const std::string &nets, int count, int registers = 0) {
        // Nets 0 and 1 are always the input nets of X and Y, so the caller's nets start at 2 and
        // count must include these two: nets 2 and 3 alone need a count of 4. The registers are
        // counted separately, but they are numbered among the nets as well.
        std::string text =
            "sc6:\nmodule: m\n\ninstances: 1\nroot: 0\n0: m 0 \"\" \"m.zmbl\" %lc: 1 1 0% %lc_end: 9 1 0%\nend:\n\n"
            "signals: 3\n0: input: X 0 pure: %lc: 2 7 0%\n1: input: Y 1 pure: %lc: 2 10 0%\n"
            "2: output: O 2 pure: %lc: 3 8 0%\nend:\n\n"
            "actions: 3\n0: present: 0\n1: present: 1\n2: output: 2\nend:\n\n"
            "nets: " + std::to_string(count) + "\nregisters: " + std::to_string(registers) + "\nsignals: 3\n\n"
            "0: X__I_ in: 0 ift: 0\n1: Y__I_ in: 1 ift: 1\n" + nets + "end:\n\nendmodule:\n";
        // The stream reads the string's own buffer, so text must outlive it. Mode "r" never writes
        // there, which makes the const_cast harmless.
        FILE *input = fmemopen(const_cast<char *>(text.data()), text.size(), "r");
        // A fatal assertion needs a function that returns void, and it leaves only Read, not the
        // test that called it.
        ASSERT_NE(input, nullptr);
        scNetwork = ScFileRead(settings, input, nullptr);
        std::fclose(input);
        ScNetworkPreProcessing(scNetwork);
        ScNetworkCommonBddPreProcessing(scNetwork);
        ScNetworkCyclicBddPreProcessing(scNetwork);
    }

    // Nets are looked up by their number in the sc text, so "2" finds the net whose line starts
    // with "2:".
    Vzz_Vertex Net(const char *number) {
        return Vzz_NetworkGetVertexFromName(scNetwork->network, Vzz_NameCreateFromName(number));
    }

    ScNetwork *scNetwork = nullptr;
};

// The three-valued tables of the operators, values 0, 1 and 2 (undefined).
int ParallelAnd(int a, int b) { return a == 0 || b == 0 ? 0 : a == 1 && b == 1 ? 1 : 2; }
// A 1 on either side decides the result even when the other side is undefined, as a 0 does for
// ParallelAnd.
int ParallelOr(int a, int b) { return a == 1 || b == 1 ? 1 : a == 0 && b == 0 ? 0 : 2; }
// Undefined wins even over 0: (0, 2) gives 2 here but 0 in ParallelAnd. The bitwise and is reached
// only with values 0 and 1.
int StrictAnd(int a, int b) { return a == 2 || b == 2 ? 2 : a & b; }
int Not(int a) { return a == 2 ? 2 : 1 - a; }

TEST_F(TvfTest, OperatorsFollowTheirTablesAtEveryPoint) {
    std::vector<Vzz_Label> vars{Vzz_BddVarCreate(), Vzz_BddVarCreate()};
    // The fixed seed makes every run draw the same pairs, so the round number in a failure message
    // is enough to find the case again.
    std::mt19937 random(7);
    struct Operator {
        const char *name;
        Tvf (*pair)(Tvf, Tvf);
        int (*point)(int, int);
    } operators[] = {{"parallel and", TvfParallelAnd, ParallelAnd},
                     {"parallel or", TvfParallelOr, ParallelOr},
                     {"strict and", TvfStrictAnd, StrictAnd}};
    for (int round = 0; round < 60; round++) {
        // Two variables have four points, so four values fix a pair completely.
        std::vector<int> a(4), b(4);
        for (int &v : a) v = int(random() % 3);
        for (int &v : b) v = int(random() % 3);
        Tvf x = FromValues(vars, a), y = FromValues(vars, b);
        for (const Operator &op : operators) {
            Tvf z = op.pair(x, y);
            std::vector<int> expected;
            for (int i = 0; i < 4; i++) expected.push_back(op.point(a[i], b[i]));
            EXPECT_EQ(ValuesOf(vars, z), expected) << op.name << " round " << round;
            // The two sets never overlap.
            EXPECT_EQ(Vzz_BddTestAnd(z->positive, z->negative), Vzz_BddZero()) << op.name;
            TvfDelete(z);
        }
        Tvf n = TvfNot(x);
        std::vector<int> negated;
        for (int v : a) negated.push_back(Not(v));
        EXPECT_EQ(ValuesOf(vars, n), negated);
        // A pair is stable exactly when no point is undefined.
        bool defined = a[0] != 2 && a[1] != 2 && a[2] != 2 && a[3] != 2;
        EXPECT_EQ(TvfTestIsStable(x), defined ? 1 : 0);
        Tvf copy = TvfCreateFromTvf(x);
        EXPECT_EQ(TvfTestEquiv(x, copy), 1);
        // Since the four values fix the pair, two pairs must be equivalent exactly when their
        // vectors are equal.
        EXPECT_EQ(TvfTestEquiv(x, y), a == b ? 1 : 0);
        for (Tvf t : {x, y, n, copy}) TvfDelete(t);
    }
}

TEST_F(TvfTest, ConstantsAndAtoms) {
    Vzz_Label var = Vzz_BddVarCreate();
    struct Case {
        const char *name;
        Tvf tvf;
        std::vector<int> values;  // at var = 0, var = 1
    } cases[] = {
        {"one", TvfOne(), {1, 1}},
        {"zero", TvfZero(), {0, 0}},
        {"bottom", TvfBottom(), {2, 2}},
        {"atom", TvfCreateAtomic(var), {0, 1}},
        {"zero and bottom", TvfParallelAnd(TvfZero(), TvfBottom()), {0, 0}},
        {"zero strict and bottom", TvfStrictAnd(TvfZero(), TvfBottom()), {2, 2}},
        {"one or bottom", TvfParallelOr(TvfOne(), TvfBottom()), {1, 1}},
        {"zero or bottom", TvfParallelOr(TvfZero(), TvfBottom()), {2, 2}},
        {"not one", TvfNot(TvfOne()), {0, 0}},
    };
    // The braces make a vector of one variable, so each pair is read at two points: var = 0, then
    // var = 1.
    for (auto &c : cases) EXPECT_EQ(ValuesOf({var}, c.tvf), c.values) << c.name;
    Tvf atom = TvfCreateAtomic(var);
    EXPECT_EQ(TvfTestIsStable(atom), 1);
    Vzz_Bdd f = BddCreateFromTvf(atom);
    Vzz_Bdd expected = Vzz_BddCreateAtomic(var);
    EXPECT_EQ(f, expected);
    Vzz_Bdd bottom = TvfGetBotFn(atom);
    // The atom has a value at both points, so the set where it is undefined is empty.
    EXPECT_EQ(bottom, Vzz_BddZero());
    // A BDD that leaves the variable free spans two values; an unstable pair has no BDD.
    EXPECT_THROW(TvfGetValueOnMinterm(atom, Vzz_BddOne()), Vzz_Failure);
    EXPECT_THROW(BddCreateFromTvf(cases[2].tvf), Vzz_Failure);
    // Bottom is undefined whatever var is, so even the constant one, which leaves var free, meets
    // a single value and nothing is thrown.
    EXPECT_EQ(TvfGetValueOnMinterm(cases[2].tvf, Vzz_BddOne()), 2);
}

TEST_F(TvfTest, MintermIntersection) {
    Vzz_Label a = Vzz_BddVarCreate(), b = Vzz_BddVarCreate();
    Vzz_ListStruct *first = Vzz_SimpleListCreate(), *second = Vzz_SimpleListCreate();
    Vzz_ListAddEltLast(first, const_cast<Vzz_LabelStruct *>(Vzz_BddVarGetPosCspVar(a)));
    Vzz_ListAddEltLast(second, const_cast<Vzz_LabelStruct *>(Vzz_BddVarGetNegCspVar(b)));
    // The lists hold the literals a and not b, so the result must be their conjunction. Adding not
    // a to the second list then contradicts the first list, and the intersection becomes empty.
    Vzz_Bdd both = MintermsGetIntersectionAsBdd(first, second);
    Vzz_Bdd x = Vzz_BddCreateAtomic(a), y = Vzz_BddCreateAtomic(Vzz_BddVarGetNegCspVar(b));
    Vzz_Bdd expected = Vzz_BddAnd(x, y);
    EXPECT_EQ(both, expected);
    Vzz_ListAddEltLast(second, const_cast<Vzz_LabelStruct *>(Vzz_BddVarGetNegCspVar(a)));
    EXPECT_EQ(MintermsGetIntersectionAsBdd(first, second), Vzz_BddZero());
}

// A single signal's check, a cover each of whose cubes leaves one literal out, takes the pair the sum
// of its cubes gives: 1 when at most one literal is not 1, 0 when two or more are 0, undefined
// otherwise; every assignment of 0, 1 and undefined to up to five fan-ins, literals of both signs.
TEST_F(TvfTest, AtMostOneFalseCoverAtEveryThreeValuedPoint) {
    for (std::size_t n = 2; n <= 5; n++) {
        Vzz_NetworkStruct *network = Vzz_NetworkCreate("m");
        std::vector<Vzz_Vertex> inputs;
        std::vector<Vzz_Label> literals;
        for (std::size_t i = 0; i < n; i++) {
            Vzz_Vertex input = Vzz_VertexCreateInNetwork(network, ("x" + std::to_string(i)).c_str());
            Vzz_VertexDeclareAsInput(input);
            inputs.push_back(input);
            // Fan-ins 1 and 4 take the opposite sign from the others, so every size from 2 to 5
            // mixes both signs.
            literals.push_back(LiteralOf(input, i % 3 != 1));
        }
        Vzz_CsStruct *cover = Vzz_CspCreateEachLeavingOneOut(literals);
        Vzz_Vertex check = Vzz_VertexCreateInNetwork(network, "check");
        Vzz_VertexDeclareAsCombinational(check, cover);
        Vzz_VzzDelete(cover);
        std::size_t points = 1;
        for (std::size_t i = 0; i < n; i++) points *= 3;
        for (std::size_t point = 0; point < points; point++) {
            Vzz_HashTableStruct *table = Vzz_SimpleHashTableCreate();
            Vzz_HashTableSetFreeFn(table, Vzz_ObjectFreeFn);
            int notOne = 0, zeros = 0;
            std::string shown;
            // The base-3 digits of point, lowest first, are the fan-in values. For n = 3, point 5
            // gives 2, 1, 0; fan-in 1 is negated, so the literals are 2, 0, 0. Two of them are 0,
            // and the expected value is 0.
            for (std::size_t i = 0, rest = point; i < n; i++, rest /= 3) {
                int value = int(rest % 3);
                Vzz_HashTableAddElt(table, inputs[i], value == 0 ? TvfZero() : value == 1 ? TvfOne() : TvfBottom());
                int literal = Vzz_LabelTestIsNegCspVar(literals[i]) ? Not(value) : value;
                notOne += literal != 1;
                zeros += literal == 0;
                shown += char('0' + value);
            }
            // If at most one literal is not 1, the cube leaving it out has only 1s. If two are 0,
            // every cube still holds one of them. Otherwise no cube is 1, and one of them has an
            // undefined literal but no 0, so the sum is undefined.
            int expected = notOne <= 1 ? 1 : zeros >= 2 ? 0 : 2;
            Tvf tvf = DefaultVertexFn(check, table, nullptr);
            // The fan-ins are constants: so is each side of the pair.
            int got = tvf->positive == Vzz_BddOne() ? 1 : tvf->negative == Vzz_BddOne() ? 0 : 2;
            EXPECT_EQ(got, expected) << n << " fan-ins at " << shown;
            // The side opposite the value must be empty. For an undefined result, both sides are
            // checked at once.
            EXPECT_EQ(got == 1 ? tvf->negative : got == 0 ? tvf->positive : (tvf->positive | tvf->negative),
                      Vzz_BddZero()) << n << " fan-ins at " << shown;
            TvfDelete(tvf);
            Vzz_VzzDelete(table);
        }
        Vzz_VzzDelete(network);
    }
}

TEST_F(TvfTest, LevelsNumberTheOrderAndCloseEachComponent) {
    // a (b c (d e)) f: heads b and d; the first vertex closes the whole order.
    std::vector<int> names(6);
    // Element addresses serve as vertices: the levels need only distinct keys, and there is no
    // network behind them. The vector must not be resized while they are in use.
    auto vertex = [&](int i) { return reinterpret_cast<Vzz_Vertex>(&names[std::size_t(i)]); };
    Vzz_WtoStruct *top = Vzz_WtoCreateComponent(), *outer = Vzz_WtoCreateComponent(), *inner = Vzz_WtoCreateComponent();
    Vzz_ListAddEltLast(inner->list, Vzz_WtoCreateVertex(vertex(3)));
    Vzz_ListAddEltLast(inner->list, Vzz_WtoCreateVertex(vertex(4)));
    Vzz_ListAddEltLast(outer->list, Vzz_WtoCreateVertex(vertex(1)));
    Vzz_ListAddEltLast(outer->list, Vzz_WtoCreateVertex(vertex(2)));
    Vzz_ListAddEltLast(outer->list, inner);
    Vzz_ListAddEltLast(top->list, Vzz_WtoCreateVertex(vertex(0)));
    Vzz_ListAddEltLast(top->list, outer);
    Vzz_ListAddEltLast(top->list, Vzz_WtoCreateVertex(vertex(5)));
    LevelsTable levels = WtoDefaultComputeLevelsFn(top);
    // One counter runs through the order. Vertices a to e take 0 to 4, closing (d e) gives d the
    // back level 5, closing the outer component gives b 6, f takes 7, and the end of the order
    // gives a 8. A vertex that heads nothing has back level -1.
    const long forward[] = {0, 1, 2, 3, 4, 7}, back[] = {8, 6, -1, 5, -1, -1};
    for (int i = 0; i < 6; i++) {
        EXPECT_EQ(VertexGetForwLevel(vertex(i), levels), forward[i]) << i;
        EXPECT_EQ(VertexGetBackLevel(vertex(i), levels), back[i]) << i;
    }
    EXPECT_EQ(LevelsGetMax(levels), 8);
    // An empty table yields -1, one below the first level, 0.
    EXPECT_EQ(LevelsGetMax(LevelsTable()), -1);
    Vzz_VzzDelete(top);
}

TEST_F(TvfTest, FixpointOfSmallCycles) {
    // Values of net 2 and net 3 at X Y = 00, 10, 01, 11 (X the lowest bit).
    struct Case {
        // In "and or", net 2 is X and net 3, and net 3 is net 2 or Y. X = 0 forces net 2 to 0 and
        // leaves net 3 equal to Y; Y = 1 forces net 3 to 1. At X = 1, Y = 0 each merely copies the
        // other, so both stay undefined.
        const char *name;
        const char *nets;
        int count;
        std::vector<int> two, three;
    } cases[] = {
        {"not not", "2: A !3\n3: B !2\n", 4, {2, 2, 2, 2}, {2, 2, 2, 2}},
        {"and or", "2: A and: (0 3)\n3: B or: (2 1)\n", 4, {0, 2, 0, 1}, {0, 2, 1, 1}},
        {"broken by x", "2: A and: (0 3)\n3: B and: (!0 2)\n", 4, {0, 0, 0, 0}, {0, 0, 0, 0}},
        {"self loop or", "2: A or: (2 0)\n3: B !2\n", 4, {2, 1, 2, 1}, {2, 0, 2, 0}},
        {"constant inside", "2: A or: (3 1)\n3: B and: (2 4)\n4: Z $0\n", 5, {0, 0, 1, 1}, {0, 0, 0, 0}},
    };
    for (auto &c : cases) {
        Read(c.nets, c.count);
        Vzz_HashTableStruct *table = NetworkGetVtxToTvfTable(scNetwork, nullptr, nullptr);
        // The look-ups below take the network rather than the table, so the table must be stored
        // there first.
        scNetwork->vtxToTvfTable = table;
        std::vector<Vzz_Label> vars{Vzz_VertexGetBddVar(Net("0")), Vzz_VertexGetBddVar(Net("1"))};
        EXPECT_EQ(ValuesOf(vars, ScNetworkGetTvfOfVertex(Net("2"), scNetwork)), c.two) << c.name;
        EXPECT_EQ(ValuesOf(vars, ScNetworkGetTvfOfVertex(Net("3"), scNetwork)), c.three) << c.name;
        // In each of these cases nets 2 and 3 are undefined at the same points, so net 2 alone
        // tells whether the unstable domain must be empty.
        bool constructive = true;
        for (int v : c.two) constructive = constructive && v != 2;
        Vzz_Bdd domain = ScNetworkGetUnstableDomainNtk(scNetwork, 0);
        EXPECT_EQ(domain == Vzz_BddZero(), constructive) << c.name;
        EXPECT_THROW(ScNetworkGetUnstableDomainNtk(scNetwork, 2), Vzz_Failure);
        // A fresh kit transaction and network for the next case.
        TearDown();
        // TearDown has freed the network but left the pointer set; clearing it keeps a later
        // TearDown from freeing it twice.
        scNetwork = nullptr;
        SetUp();
    }
}

TEST_F(TvfTest, EmptyRootListLeavesEveryVertexUndefined) {
    Read("2: A and: (0 3)\n3: B or: (2 1)\n", 4);
    // Read has finished its preprocessing by now, so only the fixpoint computation sees the empty
    // list. Even the input nets 0 and 1 must then come out with both sides empty.
    scNetwork->rootList.clear();
    scNetwork->vtxToTvfTable = NetworkGetVtxToTvfTable(scNetwork, nullptr, nullptr);
    for (const char *net : {"0", "1", "2", "3"}) {
        Tvf tvf = ScNetworkGetTvfOfVertex(Net(net), scNetwork);
        EXPECT_EQ(tvf->positive, Vzz_BddZero()) << net;
        EXPECT_EQ(tvf->negative, Vzz_BddZero()) << net;
    }
}

TEST_F(TvfTest, ErrorValuesOfTheUnstableState) {
    // R2 is 1 in the second instant only; A = R2 and X and not A has no value when X comes then.
    Read("2: ZERO $0\n3: R1 reg: $1 2\n4: R2 reg: $0 3\n5: A and: (4 0 !5)\n6: EMIT act: 2 5\n", 7, 2);
    scNetwork->kivNetwork = Vzz_NetworkCreateFromNetwork(scNetwork->network);
    Vzz_Bdd domain = 0;
    Vzz_ListStruct *rings = nullptr;
    ASSERT_EQ(ScNetworkTestIsCausalIncrement(scNetwork, 0, &domain, &rings), 0);
    // One ring for each instant up to the failing state, which is reached in the second.
    EXPECT_EQ(Vzz_ListGetSize(rings), 2);
    ScNetworkComputeErrorValues(scNetwork, rings, domain);
    // known, value of nets 0 (X) to 6 (EMIT): the inputs and registers of the last instant, the
    // constant, and the nets of the cycle undetermined.
    const int known[] = {1, 1, 1, 1, 1, 0, 0}, value[] = {1, 0, 0, 0, 1, 0, 0};
    // Fatal, because the loop below indexes the net table up to 6.
    ASSERT_EQ(scNetwork->moduleEntry->number_of_nets, 7);
    for (int i = 0; i < 7; i++) {
        EXPECT_EQ(scNetwork->moduleEntry->net_table[i].known, known[i]) << "net " << i;
        EXPECT_EQ(scNetwork->moduleEntry->net_table[i].value, value[i]) << "net " << i;
    }
    EXPECT_EQ(scNetwork->moduleEntry->halt_list[0], 0);
}

TEST_F(TvfTest, ExclusionFunctionOfTheSelectincNets) {
    // Registers R1, R2, R3 are nets 2, 3, 4; the expected function is over their variables.
    const std::string registers = "2: R1 reg: $1 3\n3: R2 reg: $0 2\n4: R3 reg: $0 0\n";
    // The expected functions are lambdas without captures, which convert to plain function
    // pointers. In "through wires", R1 = 0 and R2 = 1 set both net 6 and net 3 to 1, so that state
    // is excluded whatever R3 is. In "two nets", each selectinc net restricts only its own
    // fan-ins, so R1 and R3 may be 1 together.
    struct Case {
        const char *name;
        std::string nets;
        int count;
        int (*expected)(int r1, int r2, int r3);
    } cases[] = {
        {"no selectinc", "", 5, [](int, int, int) { return 1; }},
        {"two registers", "5: SEL selectinc: or: (2 3)\n", 6, [](int r1, int r2, int) { return int(!(r1 && r2)); }},
        {"three registers", "5: SEL selectinc: or: (2 3 4)\n", 6,
         [](int r1, int r2, int r3) { return int(r1 + r2 + r3 <= 1); }},
        {"through wires", "5: P and: (2 !4)\n6: Q !2\n7: SEL selectinc: or: (5 6 3)\n", 8,
         [](int r1, int r2, int r3) { return int((r1 && !r3) + !r1 + r2 <= 1); }},
        {"two nets", "5: SEL selectinc: or: (2 3)\n6: TOO selectinc: or: (3 4)\n", 7,
         [](int r1, int r2, int r3) { return int(!(r1 && r2) && !(r2 && r3)); }},
    };
    for (auto &c : cases) {
        Read(registers + c.nets, c.count, 3);
        ComputeRestrictFunction(scNetwork);
        std::vector<Vzz_Label> vars{Vzz_VertexGetBddVar(Net("2")), Vzz_VertexGetBddVar(Net("3")),
                                    Vzz_VertexGetBddVar(Net("4"))};
        for (unsigned point = 0; point < 8; point++) {
            Vzz_Bdd m = Minterm(vars, point);
            int r1 = point & 1, r2 = (point >> 1) & 1, r3 = (point >> 2) & 1;
            // The minterm fixes all three registers, so it implies the exclusion function exactly
            // when that function is 1 at this point.
            EXPECT_EQ(Vzz_BddTestImply(m, scNetwork->exclusionFunction), c.expected(r1, r2, r3)) << c.name << " " << point;
            Vzz_VzzDelete(m);
        }
        // No exclusion or implication between inputs: the restrict function is the exclusion one.
        EXPECT_EQ(scNetwork->restrictFunction, scNetwork->exclusionFunction) << c.name;
        // The functions are released while the network that holds them still exists, before
        // TearDown deletes it.
        ReleaseRestrictFunction(scNetwork);
        TearDown();
        scNetwork = nullptr;
        SetUp();
    }
    // A fan-in that depends on an input has no function of the registers.
    Read(registers + "5: P and: (2 0)\n6: SEL selectinc: or: (5 3)\n", 7, 3);
    EXPECT_THROW(ComputeExclusionFunction(scNetwork), Vzz_Failure);
}

}  // namespace
