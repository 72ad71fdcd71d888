// Networks: declarations, lists, orders, components, vertex functions, copies and products.
#include <sstream>
#include <string>

#include "vuzuz/tests/truth_table.h"

namespace vuzuz_test {
namespace {

class NetworkTest : public KitTest {
 protected:
  // A cover from a text of cubes over named vertices: "a !b, c" is (a and not b) or c.
  Vzz_CsStruct *Cover(Vzz_NetworkStruct *n, const std::string &text) {
    Vzz_CsStruct *sum = Vzz_CspEmpty();
    std::size_t start = 0;
    while (start <= text.size()) {
      std::size_t end = text.find(',', start);
      if (end == std::string::npos) end = text.size();
      std::string cube = text.substr(start, end - start);
      std::vector<Vzz_Label> literals;
      std::size_t p = 0;
      while (p < cube.size()) {
        while (p < cube.size() && cube[p] == ' ') ++p;
        if (p >= cube.size()) break;
        bool negative = cube[p] == '!';
        if (negative) ++p;
        std::size_t q = cube.find(' ', p);
        if (q == std::string::npos) q = cube.size();
        Vzz_VertexStruct *v = Vzz_VertexFindOrCreateInNetwork(n, cube.substr(p, q - p).c_str());
        literals.push_back(negative ? Vzz_BddVarGetNegCspVar(Vzz_VertexGetBddVar(v))
                                    : Vzz_BddVarGetPosCspVar(Vzz_VertexGetBddVar(v)));
        p = q;
      }
      sum = AddCube(sum, literals);
      start = end + 1;
    }
    return sum;
  }
  void Combinational(Vzz_NetworkStruct *n, const char *name, const std::string &cover) {
    Vzz_CsStruct *c = Cover(n, cover);
    Vzz_VertexDeclareAsCombinational(Vzz_VertexFindOrCreateInNetwork(n, name), c);
    Vzz_VzzDelete(c);
  }
  Vzz_VertexStruct *V(Vzz_NetworkStruct *n, const char *name) {
    return Vzz_NetworkGetVertexFromName(n, name);
  }
  static std::string Names(const Vzz_ListStruct *list) {
    std::string out;
    for (Vzz_Cell c = Vzz_ListGetFirstCell(list); c; c = Vzz_CellGetNext(c))
      out += std::string(out.empty() ? "" : " ") +
             Vzz_VertexGetName(static_cast<Vzz_VertexStruct *>(Vzz_CellGetElt(c)));
    return out;
  }
  // inputs a, b; c = a !b; d = c, !a b; latch l <- d, initial 1, clock clk; outputs d, l.
  Vzz_NetworkStruct *Small() {
    Vzz_NetworkStruct *n = Vzz_NetworkCreate("small");
    for (const char *name : {"b", "a"}) Vzz_VertexDeclareAsInput(Vzz_VertexCreateInNetwork(n, name));
    Combinational(n, "c", "a !b");
    Combinational(n, "d", "c, !a b");
    Vzz_VertexStruct *clk = Vzz_VertexCreateInNetwork(n, "clk");
    Vzz_VertexDeclareAsClock(clk);
    Vzz_VertexDeclareAsLatch(Vzz_VertexCreateInNetwork(n, "l"), V(n, "d"), clk, 1);
    Vzz_VertexDeclareAsOutput(V(n, "d"));
    Vzz_VertexDeclareAsOutput(V(n, "l"));
    return n;
  }
  Table TableOfVertex(Vzz_NetworkStruct *n, const char *name, const std::vector<Vzz_Label> &vars,
                      Vzz_Bdd care = 1) {
    Vzz_ListStruct *one = Vzz_SimpleListCreate();
    Vzz_ListAddEltLast(one, V(n, name));
    Vzz_HashTableStruct *table = Vzz_VertexListGetVertexToBddTable(one, care);
    Vzz_Ptr f = nullptr;
    EXPECT_EQ(Vzz_HashTableGetElt(table, V(n, name), &f), 1) << name;
    Table t = TableOf(vars, Vzz_Bdd(reinterpret_cast<std::uintptr_t>(f)));
    Vzz_VzzDelete(table);
    return t;
  }
};

TEST_F(NetworkTest, DeclarationsListsAndFanin) {
  Vzz_NetworkStruct *n = Small();
  EXPECT_EQ(Names(Vzz_NetworkGetConstVertexList(n)), "a b c clk d l");
  EXPECT_EQ(Names(Vzz_NetworkGetConstInputList(n)), "b a");
  EXPECT_EQ(Names(Vzz_NetworkGetConstOutputList(n)), "d l");
  EXPECT_EQ(Names(Vzz_NetworkGetConstLatchList(n)), "l");
  Vzz_ListStruct *outs = Vzz_NetworkGetCombinationalOutputList(n);
  EXPECT_EQ(Names(outs), "d l clk");
  Vzz_ListStruct *ins = Vzz_NetworkGetCombinationalInputList(n);
  EXPECT_EQ(Names(ins), "b a l");
  const auto &fanin = Vzz_VertexGetFanin(V(n, "d"));
  ASSERT_EQ(fanin.size(), 3u);
  EXPECT_STREQ(Vzz_VertexGetName(fanin[0]), "c") << "cover order";
  EXPECT_STREQ(Vzz_VertexGetName(fanin[1]), "a");
  EXPECT_EQ(Vzz_VertexGetFanout(V(n, "d")).size(), 1u);
  EXPECT_EQ(Vzz_VertexGetFanout(V(n, "a")).size(), 2u);
  EXPECT_EQ(Vzz_NetworkGetVertexFromBddVar(n, Vzz_VertexGetBddVar(V(n, "c"))), V(n, "c"));
  EXPECT_EQ(Vzz_NetworkGetVertexFromName(n, "zz"), nullptr);
  EXPECT_EQ(Vzz_NetworkGetLiteralCount(n), 5);
  EXPECT_EQ(Vzz_LatchVertexGetInput(V(n, "l"), 0), V(n, "d"));
  EXPECT_EQ(Vzz_LatchVertexGetInput(V(n, "l"), 1), V(n, "clk"));
  EXPECT_EQ(Vzz_LatchVertexGetInitialValue(V(n, "l")), 1);
  EXPECT_EQ(Vzz_NetworkTestIsDefined(n), 1);
  EXPECT_EQ(Vzz_VertexDeclareAsOutput(V(n, "d")), 0) << "declared twice";
  Vzz_OutputVertexUndeclare(V(n, "d"));
  EXPECT_EQ(Names(Vzz_NetworkGetConstOutputList(n)), "l");
  testing::internal::CaptureStderr();
  EXPECT_THROW(Vzz_OutputVertexUndeclare(V(n, "d")), Vzz_Failure);
  EXPECT_THROW(Vzz_VertexDeclareAsInput(V(n, "c")), Vzz_Failure);
  EXPECT_THROW(Vzz_VertexCreateInNetwork(n, "a"), Vzz_Failure);
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "\t<VuZuZ Error>: Vertex d is not an output\n"
            "\t<VuZuZ Error>: Vertex c is already defined\n"
            "\t<VuZuZ Error>: Vertex a already exists in network small\n");
  Vzz_VertexCreateInNetwork(n, "small_0");
  EXPECT_STREQ(Vzz_VertexGetName(Vzz_VertexCreateInNetwork(n, nullptr)), "small_1");
  // The text of a fresh name skips the names in use and advances the counter as the names do.
  Vzz_VertexCreateInNetwork(n, "small_3");
  EXPECT_EQ(Vzz_NetworkCreateNameText(n), "small_2");
  EXPECT_EQ(Vzz_NetworkCreateNameText(n), "small_4");
  EXPECT_STREQ(Vzz_NetworkCreateName(n), "small_5");
  EXPECT_EQ(Vzz_NetworkGetVertexFromName(n, "small_2"), nullptr) << "a text is no vertex";
  EXPECT_EQ(Vzz_NetworkGetVertexFromName(n, "no such name made"), nullptr);
  EXPECT_EQ(Vzz_NetworkGetVertexFromName(n, std::string("small_3").c_str()), V(n, "small_3"));
  EXPECT_EQ(Vzz_NetworkTestIsDefined(n), 0);
  Vzz_VzzDelete(n);
}

TEST_F(NetworkTest, VertexTablesAndNameLookUps) {
  Vzz_NetworkStruct *n = Small();
  Vzz_VertexTable<int> table(n, -1);
  table[V(n, "a")] = 1;
  table[V(n, "l")] = 2;
  EXPECT_EQ(table.Get(V(n, "a")), 1);
  EXPECT_EQ(table.Get(V(n, "c")), -1) << "a vertex never set has the first value";
  // Vertices made after the table: read without growing it, then set.
  Vzz_VertexStruct *x = Vzz_VertexCreateInNetwork(n, "x");
  EXPECT_EQ(table.Get(x), -1);
  table[x] = 3;
  EXPECT_EQ(table.Get(x), 3);
  EXPECT_EQ(table.Get(V(n, "l")), 2);
  // A deleted vertex's place is not given again: a vertex of the same name is a new one.
  Vzz_VertexDelete(x);
  Vzz_VertexStruct *again = Vzz_VertexCreateInNetwork(n, "x");
  EXPECT_EQ(table.Get(again), -1);
  Vzz_VertexSet set(n);
  EXPECT_TRUE(set.Insert(V(n, "d")));
  EXPECT_FALSE(set.Insert(V(n, "d")));
  EXPECT_TRUE(set.Contains(V(n, "d")));
  EXPECT_FALSE(set.Contains(again));
  // Found by an interned name, by another copy of its text, or made with a fresh name.
  EXPECT_EQ(Vzz_VertexFindOrCreateInNetwork(n, Vzz_NameCreateFromName("c")), V(n, "c"));
  EXPECT_EQ(Vzz_VertexFindOrCreateInNetwork(n, std::string("c").c_str()), V(n, "c"));
  EXPECT_STREQ(Vzz_VertexGetName(Vzz_VertexFindOrCreateInNetwork(n, nullptr)), "small_0");
  // A variable of another network's vertex, numbered past this network's, names no vertex here.
  Vzz_NetworkStruct *other = Vzz_NetworkCreate("other");
  Vzz_VertexStruct *y = Vzz_VertexCreateInNetwork(other, "y");
  EXPECT_EQ(Vzz_NetworkGetVertexFromBddVar(n, Vzz_VertexGetBddVar(y)), nullptr);
  EXPECT_EQ(Vzz_NetworkGetVertexFromBddVar(other, Vzz_VertexGetBddVar(y)), y);
  // A made name's text skips a vertex renamed into that form, and one copied with its network.
  EXPECT_EQ(Vzz_NetworkCreateNameText(other), "other_0");
  Vzz_VertexChangeName(y, "other_1");
  EXPECT_EQ(Vzz_NetworkCreateNameText(other), "other_2");
  Vzz_NetworkStruct *copy = Vzz_NetworkCreateFromNetwork(other);
  EXPECT_EQ(Vzz_NetworkCreateNameText(copy), "other_3");
  Vzz_VertexCreateInNetwork(copy, "other_4");
  EXPECT_EQ(Vzz_NetworkCreateNameText(copy), "other_5");
  // A vertex numbered ahead of the count is skipped when the count reaches it, not before; names
  // only like the form ("other_07", "other_9x") are not made names.
  Vzz_VertexCreateInNetwork(copy, "other_8");
  Vzz_VertexCreateInNetwork(copy, "other_07");
  Vzz_VertexCreateInNetwork(copy, "other_9x");
  EXPECT_EQ(Vzz_NetworkCreateNameText(copy), "other_6");
  EXPECT_EQ(Vzz_NetworkCreateNameText(copy), "other_7");
  EXPECT_EQ(Vzz_NetworkCreateNameText(copy), "other_9");
  // A number too large for the count keeps every made name looked up.
  Vzz_VertexCreateInNetwork(copy, "other_123456789012345678901234567890");
  EXPECT_EQ(Vzz_NetworkCreateNameText(copy), "other_10");
  Vzz_VzzDelete(copy);
  testing::internal::CaptureStderr();
  EXPECT_THROW(table.Get(y), Vzz_Failure) << "a vertex of another network has no place in the table";
  testing::internal::GetCapturedStderr();
  Vzz_VzzDelete(other);
  Vzz_VzzDelete(n);
}

TEST_F(NetworkTest, CyclesComponentsAndTopologicalOrder) {
  Vzz_NetworkStruct *n = Vzz_NetworkCreate("loop");
  Vzz_VertexDeclareAsInput(Vzz_VertexCreateInNetwork(n, "i"));
  Combinational(n, "x", "i y");
  Combinational(n, "y", "x");
  Combinational(n, "z", "y");
  EXPECT_EQ(Vzz_NetworkTestIsAcyclic(n), 0);
  Vzz_NetworkStruct *graph = nullptr;
  Vzz_HashTableStruct *table = nullptr;
  Vzz_NetworkGetSccGraph(n, &graph, &table);
  EXPECT_EQ(Names(Vzz_NetworkGetConstVertexList(graph)), "scc_0 scc_1 scc_2");
  std::vector<std::string> members;
  for (const char *name : {"scc_0", "scc_1", "scc_2"}) {
    Vzz_Ptr list = nullptr;
    ASSERT_EQ(Vzz_HashTableGetElt(table, V(graph, name), &list), 1);
    members.push_back(Names(static_cast<Vzz_ListStruct *>(list)));
  }
  EXPECT_EQ(members, (std::vector<std::string>{"i", "x y", "z"})) << "topological numbering";
  EXPECT_EQ(Vzz_VertexTestIsInput(V(graph, "scc_0")), 1) << "a source component";
  EXPECT_EQ(Vzz_VertexGetFanin(V(graph, "scc_2"))[0], V(graph, "scc_1"));
  testing::internal::CaptureStderr();
  EXPECT_THROW(Vzz_NetworkGetTopologicalOrder(n), Vzz_Failure);
  testing::internal::GetCapturedStderr();
  // A latch cuts the cycle.
  Vzz_CombinationalVertexUndeclare(V(n, "y"));
  Vzz_VertexDeclareAsLatch(V(n, "y"), V(n, "x"), nullptr, 0);
  EXPECT_EQ(Vzz_NetworkTestIsAcyclic(n), 1);
  Vzz_ListStruct *order = Vzz_NetworkGetTopologicalOrder(n);
  std::string names = Names(order);
  EXPECT_LT(names.find('y'), names.find('x'));
  EXPECT_LT(names.find('i'), names.find('x'));
  EXPECT_LT(names.find('y'), names.find('z'));
}

// Fan-out lists edited in bulk end as the same edits one by one leave them: latches sharing a clock
// (one also fed by it, one whose data input is its clock) each take a new buffer before them, one
// twice, and a combinational vertex is undeclared and declared again over other fan-in.
TEST_F(NetworkTest, FanoutEditsInBulkAreTheEditsOneByOne) {
  auto make = [this]() {
    Vzz_NetworkStruct *n = Vzz_NetworkCreate("bulk");
    for (const char *name : {"clk", "a", "b"}) Vzz_VertexDeclareAsInput(Vzz_VertexCreateInNetwork(n, name));
    Combinational(n, "g", "clk a");
    for (int k = 0; k < 6; ++k) {
      std::string name = "l" + std::to_string(k);
      Vzz_VertexStruct *input = V(n, k == 2 ? "clk" : k % 2 ? "a" : "g");
      Vzz_VertexDeclareAsLatch(Vzz_VertexCreateInNetwork(n, name.c_str()), input, V(n, "clk"), 0);
    }
    Combinational(n, "h", "clk b");
    return n;
  };
  auto edit = [this](Vzz_NetworkStruct *n) {
    for (int k : {0, 1, 2, 3, 4, 5, 1}) {
      Vzz_VertexStruct *latch = V(n, ("l" + std::to_string(k)).c_str());
      std::string name = "buf" + std::to_string(Vzz_NetworkGetVertexCount(n));
      Combinational(n, name.c_str(), Vzz_VertexGetName(Vzz_LatchVertexGetInput(latch, 0)));
      Vzz_VertexStruct *clock = k == 4 ? V(n, "b") : Vzz_LatchVertexGetInput(latch, 1);
      Vzz_LatchVertexRedeclare(latch, V(n, name.c_str()), clock, 1);
    }
    Vzz_CombinationalVertexUndeclare(V(n, "g"));
    Combinational(n, "g", "b clk");
  };
  auto fanouts = [](Vzz_NetworkStruct *n) {
    std::string out;
    for (Vzz_Cell c = Vzz_ListGetFirstCell(Vzz_NetworkGetConstVertexList(n)); c; c = Vzz_CellGetNext(c)) {
      auto *v = static_cast<Vzz_VertexStruct *>(Vzz_CellGetElt(c));
      out += std::string(Vzz_VertexGetName(v)) + ":";
      for (Vzz_VertexStruct *u : Vzz_VertexGetFanout(v)) out += std::string(" ") + Vzz_VertexGetName(u);
      out += "\n";
    }
    return out;
  };
  Vzz_NetworkStruct *one = make(), *bulk = make();
  edit(one);
  {
    Vzz_FanoutEditing editing;
    Vzz_FanoutEditing inner;  // changes nothing
    edit(bulk);
  }
  EXPECT_EQ(fanouts(bulk), fanouts(one));
  EXPECT_NE(fanouts(one).find("\nclk: h l0 buf13 l2 l3 l5 l1 g\n"), std::string::npos) << fanouts(one);
  Vzz_VzzDelete(one);
  Vzz_VzzDelete(bulk);
}

// The components without the graph are the graph's: the same members, fan-in and sources, and
// the graph's topological order, whose ties go by the names "scc_k" (scc_10 before scc_2, scc_100
// before scc_11).
TEST_F(NetworkTest, ComponentsWithoutTheGraphAreTheGraphs) {
  Vzz_NetworkStruct *n = Vzz_NetworkCreate("many");
  for (const char *name : {"i", "j"}) Vzz_VertexDeclareAsInput(Vzz_VertexCreateInNetwork(n, name));
  Combinational(n, "p", "j q");
  Combinational(n, "q", "p i");
  for (int k = 0; k < 110; ++k) {
    std::string name = "w" + std::to_string(k);
    Combinational(n, name.c_str(), k % 3 == 0 ? "i" : k % 3 == 1 ? "q j" : "w" + std::to_string(k - 1) + " i");
  }
  Vzz_SccComponents components = Vzz_NetworkGetSccComponents(n);
  Vzz_NetworkStruct *graph = nullptr;
  Vzz_HashTableStruct *table = nullptr;
  Vzz_NetworkGetSccGraph(n, &graph, &table);
  ASSERT_EQ(components.members.size(), std::size_t(Vzz_NetworkGetVertexCount(graph)));
  std::string sources;
  for (std::size_t k = 0; k < components.members.size(); ++k) {
    Vzz_VertexStruct *vertex = V(graph, ("scc_" + std::to_string(k)).c_str());
    Vzz_Ptr list = nullptr;
    ASSERT_EQ(Vzz_HashTableGetElt(table, vertex, &list), 1);
    std::string members;
    for (Vzz_VertexStruct *v : components.members[k]) members += std::string(members.empty() ? "" : " ") + v->name;
    EXPECT_EQ(members, Names(static_cast<Vzz_ListStruct *>(list))) << k;
    std::string fanin, graphFanin;
    for (std::size_t from : components.Fanin(k)) fanin += "scc_" + std::to_string(from) + " ";
    for (Vzz_VertexStruct *u : Vzz_VertexGetFanin(vertex)) graphFanin += std::string(u->name) + " ";
    EXPECT_EQ(fanin, graphFanin) << k;
    if (components.Fanin(k).empty()) sources += std::string(sources.empty() ? "" : " ") + vertex->name;
  }
  EXPECT_EQ(sources, Names(Vzz_NetworkGetConstInputList(graph)));
  std::string order;
  for (std::size_t k : components.order) order += std::string(order.empty() ? "" : " ") + "scc_" + std::to_string(k);
  Vzz_ListStruct *graphOrder = Vzz_NetworkGetTopologicalOrder(graph);
  EXPECT_EQ(order, Names(graphOrder));
  // Every component comes after the components feeding it, and each comes once.
  std::vector<int> place(components.members.size(), -1);
  for (std::size_t k : components.order) {
    EXPECT_EQ(place[k], -1) << k;
    for (std::size_t from : components.Fanin(k)) EXPECT_NE(place[from], -1) << from << " before " << k;
    place[k] = 1;
  }
  EXPECT_EQ(std::count(place.begin(), place.end(), -1), 0);
  EXPECT_EQ(components.members.size(), 113u) << "the loop p q is one component";
  Vzz_VzzDelete(graphOrder);
  Vzz_VzzDelete(table);
  Vzz_VzzDelete(graph);
  Vzz_VzzDelete(n);
}

TEST_F(NetworkTest, VertexFunctionsInitialStatesAndCareSets) {
  Vzz_NetworkStruct *n = Small();
  std::vector<Vzz_Label> vars = {Vzz_VertexGetBddVar(V(n, "a")), Vzz_VertexGetBddVar(V(n, "b"))};
  // d = (a and not b) or (not a and b)
  EXPECT_EQ(TableOfVertex(n, "d", vars), Table(0b0110));
  EXPECT_EQ(TableOfVertex(n, "c", vars), Table(0b0010));
  Vzz_Bdd a = Vzz_BddCreateAtomic(vars[0]);
  // Restricted to a, d may be anything where a is 0 but must be not b where a is 1.
  EXPECT_EQ(TableOfVertex(n, "d", vars, a) & 0b1010, Table(0b0010));
  Vzz_CbfStruct *initial = Vzz_NetworkGetInitialStateSet(n);
  Vzz_Bdd init = Vzz_CbfGetEquivalentBdd(initial);
  Vzz_Bdd l = Vzz_BddCreateAtomic(Vzz_VertexGetBddVar(V(n, "l")));
  EXPECT_EQ(init, l);
  for (Vzz_Bdd x : {a, init, l}) Vzz_VzzDelete(x);
}

// The package started afresh, so that its nodes count its variables: two each, and the constants.
class FreshPackageTest : public NetworkTest {
 protected:
  void SetUp() override {
    Vzz_VzzLibEnd();
    NetworkTest::SetUp();
  }
  // The variables the package holds, made or spare.
  long PackageVars() {
    Vzz_VzzStateClean();
    return (Vzz_TransactionGetStats(transaction).liveNodes - 2) / 2;
  }
};

// A program that reserves the variables it knows of keeps few spare ones: past a large count the
// package takes a quarter more (not as many again), and a forced input order takes its new
// variables in one step, just those.
TEST_F(FreshPackageTest, FewSpareVariablesPastALargeReserve) {
  Vzz_BddVarReserve(20000);
  EXPECT_EQ(PackageVars(), 20000);
  NewVars(20000);
  EXPECT_EQ(PackageVars(), 20000) << "made from the reserve";
  NewVars(1);
  EXPECT_EQ(PackageVars(), 25000);
  NewVars(4999);
  Vzz_BddVarReserve(6);
  Vzz_NetworkStruct *n = Small();  // a, b, c, d, clk and l
  ASSERT_EQ(PackageVars(), 25006);
  Vzz_VzzDelete(Vzz_NetworkOrderCombinationalInputs(n));  // new variables for a, b and l
  EXPECT_EQ(PackageVars(), 25009);
  Vzz_VzzDelete(n);
}

// A reserve larger than the node table holds grows the table before it makes the variables: no
// collection of a full table on the way, and room left for the functions over them.
TEST_F(FreshPackageTest, ALargeReserveGrowsTheNodeTableFirst) {
  const long before = Vzz_TransactionGetStats(transaction).collections;
  Vzz_BddVarReserve(200000);
  Vzz_TransactionStats stats = Vzz_TransactionGetStats(transaction);
  EXPECT_EQ(stats.collections, before);
  EXPECT_GE(stats.tableNodes, 2 * 200000 + 200000 / 2);
  std::vector<Vzz_Label> made = NewVars(200000);
  // A conjunction over every variable, built from the bottom up: one node each.
  Vzz_Bdd all = Vzz_BddOne();
  for (auto var = made.rbegin(); var != made.rend(); ++var) {
    Vzz_Bdd x = Vzz_BddCreateAtomic(*var);
    Vzz_Bdd both = Vzz_BddAnd(all, x);
    Vzz_VzzDelete(all);
    Vzz_VzzDelete(x);
    all = both;
  }
  EXPECT_EQ(Vzz_TransactionGetStats(transaction).collections, before);
  Vzz_VzzDelete(all);
  EXPECT_EQ(PackageVars(), 200000);
}

TEST_F(NetworkTest, ForcedInputOrderKeepsTheFunctions) {
  Vzz_NetworkStruct *n = Small();
  Vzz_Label oldA = Vzz_VertexGetBddVar(V(n, "a")), oldB = Vzz_VertexGetBddVar(V(n, "b"));
  Vzz_ListStruct *order = Vzz_VertexListGetCombinationalInputOrder(Vzz_NetworkGetConstOutputList(n));
  EXPECT_EQ(Names(order), "a b l") << "met from the outputs through the fan-in";
  Vzz_ListStruct *substitution = Vzz_NetworkOrderCombinationalInputs(n);
  EXPECT_EQ(Vzz_ListGetSize(substitution), 3);
  Vzz_Label newA = Vzz_VertexGetBddVar(V(n, "a")), newB = Vzz_VertexGetBddVar(V(n, "b"));
  EXPECT_NE(newA, oldA);
  EXPECT_LT(Vzz_LabelCompareOrder(newA, newB), 0);
  EXPECT_EQ(TableOfVertex(n, "d", {newA, newB}), Table(0b0110));
  // A BDD over the old variables carries over through the substitution.
  Vzz_Bdd old = Vzz_BddCreateAtomic(Vzz_BddVarGetNegCspVar(oldB));
  Vzz_Bdd carried = Vzz_BddSubst(old, substitution);
  Vzz_Bdd expected = Vzz_BddCreateAtomic(Vzz_BddVarGetNegCspVar(newB));
  EXPECT_EQ(carried, expected);
  for (Vzz_Bdd x : {old, carried, expected}) Vzz_VzzDelete(x);
}

TEST_F(NetworkTest, CoverHeldInOneListGivesFaninFunctionAndMovedVariables) {
  Vzz_NetworkStruct *n = Vzz_NetworkCreate("one");
  for (const char *name : {"a", "b", "c"}) Vzz_VertexDeclareAsInput(Vzz_VertexCreateInNetwork(n, name));
  Combinational(n, "x", "a !b");
  auto negative = [&](const char *name) { return Vzz_BddVarGetNegCspVar(Vzz_VertexGetBddVar(V(n, name))); };
  // At most one of c, x and a: the cubes !x !a, !c !a, !c !x.
  Vzz_CsStruct *cover = Vzz_CspCreateEachLeavingOneOut({negative("c"), negative("x"), negative("a")});
  Vzz_VertexStruct *s = Vzz_VertexCreateInNetwork(n, "s");
  Vzz_VertexDeclareAsCombinational(s, cover);
  Vzz_VzzDelete(cover);
  Vzz_VertexDeclareAsOutput(s);
  std::string fanin;
  for (Vzz_VertexStruct *u : Vzz_VertexGetFanin(s)) fanin += Vzz_VertexGetName(u);
  EXPECT_EQ(fanin, "xac") << "in the order the cubes meet them";
  std::vector<Vzz_Label> vars = {Vzz_VertexGetBddVar(V(n, "a")), Vzz_VertexGetBddVar(V(n, "b")),
                                 Vzz_VertexGetBddVar(V(n, "c"))};
  // Over (a, b, c), bit a first: true unless two of c, a and (a and not b) hold.
  Table expected = 0;
  for (std::uint64_t m = 0; m < 8; ++m) {
    bool a = m & 1, b = m & 2, c = m & 4;
    if (int(c) + int(a && !b) + int(a) <= 1) expected |= Table(1) << m;
  }
  EXPECT_EQ(TableOfVertex(n, "s", vars), expected);
  // New variables for the inputs: the cover is moved and stays held in one list.
  Vzz_ListStruct *substitution = Vzz_NetworkOrderCombinationalInputs(n);
  EXPECT_TRUE(Vzz_CombinationalVertexGetConstCsp(V(n, "s"))->eachLeavingOneOut);
  std::vector<Vzz_Label> moved = {Vzz_VertexGetBddVar(V(n, "a")), Vzz_VertexGetBddVar(V(n, "b")),
                                  Vzz_VertexGetBddVar(V(n, "c"))};
  EXPECT_EQ(TableOfVertex(n, "s", moved), expected);
  Vzz_VzzDelete(substitution);
  Vzz_VzzDelete(n);
}

TEST_F(NetworkTest, CopyReplaceAndSerialProduct) {
  Vzz_NetworkStruct *n = Small();
  Vzz_NetworkStruct *copy = Vzz_NetworkCreateFromNetwork(n);
  EXPECT_EQ(Names(Vzz_NetworkGetConstVertexList(copy)), "a b c clk d l");
  EXPECT_EQ(Names(Vzz_NetworkGetConstInputList(copy)), "b a");
  EXPECT_EQ(Names(Vzz_NetworkGetConstOutputList(copy)), "d l");
  EXPECT_EQ(Vzz_CombinationalVertexGetConstCsp(V(copy, "d")), Vzz_CombinationalVertexGetConstCsp(V(n, "d")));
  EXPECT_EQ(Vzz_VertexGetBddVar(V(copy, "a")), Vzz_VertexGetBddVar(V(n, "a")));
  // d reads b in place of c now.
  Vzz_VertexReplaceInput(V(copy, "d"), V(copy, "c"), V(copy, "b"));
  std::vector<Vzz_Label> vars = {Vzz_VertexGetBddVar(V(n, "a")), Vzz_VertexGetBddVar(V(n, "b"))};
  EXPECT_EQ(TableOfVertex(copy, "d", vars), Table(0b1100)) << "b or (not a and b) is b";
  EXPECT_EQ(TableOfVertex(n, "d", vars), Table(0b0110)) << "the original is untouched";

  // An observer reading d and a: its latch counts d.
  Vzz_NetworkStruct *observer = Vzz_NetworkCreate("obs");
  for (const char *name : {"d", "a"}) Vzz_VertexDeclareAsInput(Vzz_VertexCreateInNetwork(observer, name));
  Combinational(observer, "seen", "d, m");
  Vzz_VertexStruct *clk = Vzz_VertexCreateInNetwork(observer, "ck");
  Vzz_VertexDeclareAsClock(clk);
  Vzz_VertexDeclareAsLatch(Vzz_VertexFindOrCreateInNetwork(observer, "m"), V(observer, "seen"), clk, 0);
  Vzz_VertexDeclareAsOutput(V(observer, "m"));
  Vzz_NetworkStruct *product = nullptr;
  Vzz_ListStruct *substitutions = nullptr;
  ASSERT_EQ(Vzz_NetworkSerialCrossProduct(n, observer, &product, &substitutions), 1);
  EXPECT_EQ(Names(Vzz_NetworkGetConstInputList(product)), "b a");
  EXPECT_EQ(Names(Vzz_NetworkGetConstOutputList(product)), "m");
  EXPECT_EQ(Names(Vzz_NetworkGetConstLatchList(product)), "l m");
  EXPECT_EQ(Names(Vzz_NetworkGetConstClockList(product)), "clk");
  EXPECT_EQ(Vzz_LatchVertexGetInput(V(product, "m"), 1), V(product, "clk"));
  EXPECT_EQ(Vzz_ListGetSize(substitutions), 3) << "d, a and the clock joined";
  EXPECT_EQ(Vzz_NetworkTestIsDefined(product), 1);
  EXPECT_EQ(Vzz_VertexGetFanin(V(product, "seen"))[0], V(product, "d"));
  // Refused observers: each leaves no product and says why on standard error.
  struct Refusal {
    const char *what;
    const char *inputs;  // the observer's inputs
    const char *vertex;  // an inner vertex of the observer reading its first input
    bool latch;          // that vertex is a latch rather than combinational
    bool output;         // that vertex is an output
    const char *message;
  };
  const Refusal refusals[] = {
      {"an output named like an input of the first", "d", "a", false, true,
       "Input vertex a of network small is an output of network watcher\n"},
      {"an input named like an inner vertex", "c", "q", false, false,
       "Input vertex c of network watcher is not an input or output of network small\n"},
      {"an input named like nothing", "d zz", "q", false, false,
       "Input vertex zz of network watcher is not an input or output of network small\n"},
      {"a latch named like a vertex of the first", "d", "l", true, false,
       "Vertex l of network watcher is also a vertex of network small\n"},
      {"an inner vertex named like an inner vertex", "d", "c", false, false,
       "Vertex c of network watcher is also a vertex of network small\n"},
  };
  for (const Refusal &r : refusals) {
    Vzz_NetworkStruct *watcher = Vzz_NetworkCreate("watcher");
    std::istringstream inputs(r.inputs);
    std::string first;
    for (std::string name; inputs >> name;) {
      if (first.empty()) first = name;
      Vzz_VertexDeclareAsInput(Vzz_VertexCreateInNetwork(watcher, name.c_str()));
    }
    if (r.latch)
      Vzz_VertexDeclareAsLatch(Vzz_VertexCreateInNetwork(watcher, r.vertex), V(watcher, first.c_str()), nullptr, 0);
    else
      Combinational(watcher, r.vertex, first);
    if (r.output) Vzz_VertexDeclareAsOutput(V(watcher, r.vertex));
    Vzz_NetworkStruct *none = nullptr;
    Vzz_ListStruct *pairs = nullptr;
    testing::internal::CaptureStderr();
    int made = Vzz_NetworkSerialCrossProduct(n, watcher, &none, &pairs);
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(made, 0) << r.what;
    EXPECT_EQ(none, nullptr) << r.what;
    EXPECT_EQ(pairs, nullptr) << r.what;
    EXPECT_EQ(err, r.message) << r.what;
    Vzz_VzzDelete(watcher);
  }
  Vzz_VzzDelete(substitutions);
  for (Vzz_NetworkStruct *network : {product, observer, copy, n}) Vzz_VzzDelete(network);
}

}  // namespace
}  // namespace vuzuz_test
