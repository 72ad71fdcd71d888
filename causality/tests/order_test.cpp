// The static order of the actions: the dependencies between threads (read/write, data tests,
// control), the conditions and reachable states that rule them out, and the report of a cycle,
// with and without rings and display.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>

#include "causality/tests/network_fixture.h"

namespace {

using namespace vetch;

// The conditions of the vertices, by name: "x" the variable of vertex x, "!x" its negation;
// vertices not listed hold everywhere.
std::map<std::string, std::string> TheConditions;
ScNetwork *TheNetwork = nullptr;

Vzz_Bdd TestCondition(Vzz_Vertex vertex, ScNetwork *) {
    auto found = TheConditions.find(Vzz_VertexGetName(vertex));
    if (found == TheConditions.end()) return Vzz_BddOne();
    bool negative = found->second[0] == '!';
    std::string name = negative ? found->second.substr(1) : found->second;
    Vzz_Vertex of = Vzz_NetworkGetVertexFromName(TheNetwork->network, Vzz_NameCreateFromName(name.c_str()));
    return Vzz_BddCreateAtomic(LiteralOf(of, negative));
}

void TestSequence(FILE *stream, ScNetwork *, Vzz_ListStruct *rings, Vzz_Bdd target, const char *message) {
    std::fprintf(stream, "sequence through %ld ring(s) to %s: %s\n", Vzz_ListGetSize(rings),
                 Vzz_BddTestIsConstant(target) ? "a constant" : "a condition", message);
}

void TestErrorValues(ScNetwork *, Vzz_ListStruct *rings, Vzz_Bdd) {
    std::fprintf(stderr, "error values through %ld ring(s)\n", Vzz_ListGetSize(rings));
}

void TestDisplay(__ModuleEntry **table, int count) {
    std::string marked;
    for (int i = 0; i < table[0]->number_of_nets; i++)
        if (!table[0]->net_table[i].known && table[0]->net_table[i].value) marked += " " + std::to_string(i);
    std::fprintf(stderr, "display of %d record: error %d info %d, nets%s\n", count, table[0]->run_time_error_code,
                 table[0]->error_info, marked.c_str());
}

// Runs the ordering in a child process: its status and what it wrote on the error stream.
std::pair<int, std::string> FailingOrderOf(ScNetwork *scNetwork) {
    int pipeEnds[2];
    EXPECT_EQ(pipe(pipeEnds), 0);
    std::fflush(stderr);
    pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        dup2(pipeEnds[1], STDERR_FILENO);
        ScNetworkBuildOutputOrderUsingThreads(scNetwork);
        std::fflush(stderr);
        _exit(0);
    }
    close(pipeEnds[1]);
    std::string text;
    char buffer[4096];
    ssize_t count;
    while ((count = read(pipeEnds[0], buffer, sizeof buffer)) > 0) text.append(buffer, std::size_t(count));
    close(pipeEnds[0]);
    // progress lines aside
    std::string kept;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind("--- vetch: ", 0) != 0) kept += line + "\n";
    text = kept;
    int status = 0;
    waitpid(child, &status, 0);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text};
}

class OrderTest : public vetch_test::NetworkTest {
 public:
    void SetUp() override {
        NetworkTest::SetUp();
        TheNetwork = scNetwork;
        TheConditions.clear();
        scNetwork->orderingServices.conditionOfVertex = TestCondition;
        scNetwork->orderingServices.reportCausalityError = TestSequence;
        scNetwork->orderingServices.computeErrorValues = TestErrorValues;
        scNetwork->orderingServices.display = TestDisplay;
        auto instance = std::make_unique<InstanceInfo>();
        instance->moduleName = "m";
        instance->file = "m.zmbl";
        scNetwork->instanceInfoTable[0] = std::move(instance);
        record = static_cast<__ModuleEntry *>(std::calloc(1, sizeof(__ModuleEntry)));
        record->number_of_nets = 12;
        record->net_table = static_cast<__NetEntry *>(std::calloc(12, sizeof(__NetEntry)));
        for (int i = 0; i < 12; i++) record->net_table[i].known = 1;
        scNetwork->moduleEntry = record;
    }
    void TearDown() override {
        std::free(record->net_table);
        std::free(record);
        NetworkTest::TearDown();
    }

    static WordList *Words(const std::vector<const char *> &names) {
        if (names.empty()) return nullptr;
        auto *list = new WordList;
        for (const char *name : names) list->push_back(Vzz_StringGetName(name));
        return list;
    }

    // An action on the vertex: what it reads and writes, and its source line.
    void Act(const std::string &name, std::vector<const char *> reads, std::vector<const char *> writes, int line,
             int scKind = ActNet) {
        Vzz_Vertex vertex = V(name);
        Vzz_VertexDeclareAsOutput(vertex);
        const char *word = Vzz_StringGetName(("A" + name).c_str());
        auto action = std::make_unique<ActionInfo>();
        action->kind = CallAction;
        action->inputsList.reset(Words(reads));
        action->outputsList.reset(Words(writes));
        action->pragmas.push_back(Vzz_StringGetName(("%lc: " + std::to_string(line) + " 4 0%").c_str()));
        scNetwork->vtxToActionsTable[vertex] = action.get();
        scNetwork->actionInfoTable[word] = std::move(action);
        auto info = std::make_unique<ScInfo>();
        info->kind = scKind;
        info->name = Vzz_VertexGetName(vertex);
        info->actionWord = word;
        ScNetworkSetScInfoOfVertex(vertex, std::move(info), scNetwork);
    }

    // A data test's outcome input, partner of the test's vertex, named after the test's net.
    void Outcome(const std::string &input, const std::string &test, const char *net) {
        auto info = std::make_unique<ScInfo>();
        info->kind = IftInput;
        info->name = Vzz_StringGetName(net);
        info->partner = V(test);
        ScNetworkGetScInfoOfVertex(V(test), scNetwork)->partner = V(input);
        ScNetworkSetScInfoOfVertex(V(input), std::move(info), scNetwork);
    }

    // A wire that reads signal s, whose variables are given; access: the writers it names.
    void Usage(const std::string &name, const char *signal, std::vector<const char *> variables,
               std::vector<const char *> access = {}) {
        auto info = std::make_unique<ScInfo>();
        info->kind = Wire;
        info->pragmas.push_back(Vzz_StringGetName((std::string("%siu: ") + signal + " 0 1 1 0%").c_str()));
        if (!access.empty()) info->access.reset(Words(access));
        ScNetworkSetScInfoOfVertex(V(name), std::move(info), scNetwork);
        WordList &vars = scNetwork->signalVarsTable[Vzz_StringGetName(signal)];
        for (const char *variable : variables) vars.push_back(Vzz_StringGetName(variable));
    }

    void Threads(const std::vector<std::vector<std::string>> &threads) {
        std::vector<std::vector<Vzz_Vertex>> entry;
        for (auto &thread : threads) {
            entry.emplace_back();
            for (auto &name : thread) entry.back().push_back(V(name));
        }
        scNetwork->sccThreadList.push_back(entry);
    }

    // The reachable states: the register's negative literal (only its initial value is reached).
    void ReachOnlyInitial(const std::string &reg) {
        Vzz_Bdd bdd = Vzz_BddCreateAtomic(LiteralOf(V(reg), true));
        scNetwork->reachableStates = Vzz_CbfCreate(bdd, nullptr);
        Vzz_VzzDelete(bdd);
        scNetwork->reachableStatesBuilt = true;
    }

    // Rings: the register at 0, then at 1.
    void Rings(const std::string &reg) {
        scNetwork->stateRings = Vzz_ListCreate(nullptr, nullptr);
        for (bool negative : {true, false}) {
            Vzz_Bdd bdd = Vzz_BddCreateAtomic(LiteralOf(V(reg), negative));
            Vzz_ListAddEltLast(scNetwork->stateRings, Vzz_CbfCreate(bdd, nullptr));
            Vzz_VzzDelete(bdd);
        }
    }

    std::string Order() {
        EXPECT_TRUE(ScNetworkBuildOutputOrderUsingThreads(scNetwork));
        std::string out;
        for (Vzz_Vertex v : scNetwork->outputOrder) out += (out.empty() ? "" : " ") + std::string(Vzz_VertexGetName(v));
        return out;
    }

    std::pair<int, std::string> FailingOrder() { return FailingOrderOf(scNetwork); }

    __ModuleEntry *record = nullptr;
};

TEST_F(OrderTest, DependenciesBetweenThreads) {
    struct Case {
        const char *what;
        std::function<void(OrderTest *)> build;
        const char *order;
    } cases[] = {
        {"a writer met backward through the usage wire goes before the reader",
         [](OrderTest *t) {
             t->Build({"i <", "w = i", "u = w", "r = i u"});
             t->Act("w", {}, {"x"}, 1), t->Act("r", {"x"}, {}, 2), t->Usage("u", "5", {"x"});
             t->Threads({{"r"}, {"w"}});
         },
         "w r"},
        {"writers named by the usage wire's access list",
         [](OrderTest *t) {
             t->Build({"i <", "w = i", "u = i", "r = i u"});
             t->Act("w", {}, {"x"}, 1), t->Act("r", {"x"}, {}, 2), t->Usage("u", "5", {"x"}, {"w"});
             t->Threads({{"r"}, {"w"}});
         },
         "w r"},
        {"a signal whose variables the reader does not read gives no edge",
         [](OrderTest *t) {
             t->Build({"i <", "w = i", "u = w", "r = i u"});
             t->Act("w", {}, {"y"}, 1), t->Act("r", {"x"}, {}, 2), t->Usage("u", "5", {"y"});
             t->Threads({{"r"}, {"w"}});
         },
         "r w"},
        {"reader and writer under exclusive conditions are not ordered",
         [](OrderTest *t) {
             t->Build({"i <", "a <", "w = i", "u = w", "r = i u"});
             t->Act("w", {}, {"x"}, 1), t->Act("r", {"x"}, {}, 2), t->Usage("u", "5", {"x"});
             TheConditions = {{"w", "a"}, {"r", "!a"}};
             t->Threads({{"r"}, {"w"}});
         },
         "r w"},
        {"a writer that acts only in an unreachable state is not ordered",
         [](OrderTest *t) {
             t->Build({"i <", "w = i s", "u = w", "r = i u", "s @ i"});
             t->Act("w", {}, {"x"}, 1), t->Act("r", {"x"}, {}, 2), t->Usage("u", "5", {"x"});
             TheConditions = {{"w", "s"}};
             t->ReachOnlyInitial("s");
             t->Threads({{"r"}, {"w"}});
         },
         "r w"},
        {"one thread stays as it is, whatever the dependencies",
         [](OrderTest *t) {
             t->Build({"i <", "w = i", "u = w", "r = i u"});
             t->Act("w", {}, {"x"}, 1), t->Act("r", {"x"}, {}, 2), t->Usage("u", "5", {"x"});
             t->Threads({{"r", "w"}});
         },
         "r w"},
        {"a test depending on the other's outcome goes after it",
         [](OrderTest *t) {
             t->Build({"i <", "uo <", "t = i uo", "u = i"});
             t->Act("t", {}, {}, 1, IftOutput), t->Act("u", {}, {}, 2, IftOutput), t->Outcome("uo", "u", "3");
             t->Threads({{"t"}, {"u"}});
         },
         "u t"},
        {"two tests of one thread are not compared, however they depend on each other",
         [](OrderTest *t) {
             t->Build({"i <", "to <", "uo <", "t = i uo", "u = i to", "z = i"});
             t->Act("t", {}, {}, 1, IftOutput), t->Act("u", {}, {}, 2, IftOutput), t->Act("z", {}, {}, 3);
             t->Outcome("to", "t", "10"), t->Outcome("uo", "u", "11");
             t->Threads({{"t", "u"}, {"z"}});
         },
         "t u z"},
        {"a reader of what an action writes, met backward from it, goes first",
         [](OrderTest *t) {
             t->Build({"i <", "r = i", "m = r", "w = m"});
             t->Act("w", {}, {"x"}, 1), t->Act("r", {"x"}, {}, 2);
             t->Threads({{"w"}, {"r"}});
         },
         "r w"},
        {"the control walk stops where the condition vanishes",
         [](OrderTest *t) {
             t->Build({"i <", "a <", "r = i", "m = r", "w = m"});
             t->Act("w", {}, {"x"}, 1), t->Act("r", {"x"}, {}, 2);
             TheConditions = {{"w", "a"}, {"m", "!a"}};
             t->Threads({{"w"}, {"r"}});
         },
         "w r"},
        {"without the sequential edge the cross edges order the threads",
         [](OrderTest *t) {
             t->Build({"i <", "p <", "b = i", "u = b", "c = i u", "v = c", "a = i v"});
             t->Act("a", {"y"}, {}, 1), t->Act("b", {}, {"x"}, 2), t->Act("c", {"x"}, {"y"}, 3);
             t->Usage("u", "5", {"x"}), t->Usage("v", "6", {"y"});
             TheConditions = {{"a", "p"}, {"b", "!p"}};
             t->Threads({{"a", "b"}, {"c"}});
         },
         "b c a"},
        {"an action before two sinks comes once, before both",
         [](OrderTest *t) {
             t->Build({"i <", "w = i", "u = w", "r = i u", "q = i u"});
             t->Act("w", {}, {"x"}, 1), t->Act("r", {"x"}, {}, 2), t->Act("q", {"x"}, {}, 3);
             t->Usage("u", "5", {"x"});
             t->Threads({{"r"}, {"q"}, {"w"}});
         },
         "w r q"},
    };
    for (auto &c : cases) {
        TearDown();
        SetUp();
        c.build(this);
        EXPECT_EQ(Order(), c.order) << c.what;
    }
}

TEST_F(OrderTest, ComponentsFollowTheirTopologicalOrder) {
    Build({"i <", "a = i", "b = a", "c = b"});
    Act("a", {}, {}, 1), Act("b", {}, {}, 2), Act("c", {}, {}, 3);
    Threads({{"c"}});
    Threads({{"b"}, {"a"}});
    EXPECT_EQ(Order(), "c b a");
    scNetwork->sccThreadList.clear();
    EXPECT_TRUE(ScNetworkBuildOutputOrderUsingThreads(scNetwork)) << "a second call keeps the order";
    EXPECT_EQ(scNetwork->outputOrder.size(), 3u);
}

// The cycles: the message of each kind, the actions on the cycle, the input sequence through the
// rings up to the first that meets the cycle's condition, and the display only with simulation on.
TEST_F(OrderTest, CyclesAreReported) {
    struct Case {
        const char *what;
        std::function<void(OrderTest *)> build;
        const char *text;
        const char *word;  // the kind of actions the closing message names
    } cases[] = {
        {"readers and writers, no rings",
         [](OrderTest *t) {
             t->Build({"i <", "u = 7", "v = 9", "7 = i v", "9 = i u"});
             t->Act("7", {"y"}, {"x"}, 3), t->Act("9", {"x"}, {"y"}, 5);
             t->Usage("u", "1", {"x"}), t->Usage("v", "2", {"y"});
             t->Threads({{"7"}, {"9"}});
         },
         "***vetch: Cyclic dependency between readers and writer of variables\n"
         "*** vetch: Error: CAN NOT ORDER THE DATA-FLOW ACTIONS STATICALLY\n"
         "*** vetch: Cyclic dependency between readers and writer of variables:\n"
         "\t- m.zmbl, line 3, col 4, m#0;\n\t- m.zmbl, line 5, col 4, m#0;\n\t- m.zmbl, line 3, col 4, m#0;\n",
         "read/write"},
        {"control, rings: the sequence stops at the first ring that meets the condition",
         [](OrderTest *t) {
             t->Build({"i <", "s @ i", "7 = i 9", "9 = i 7"});
             t->Act("7", {"y"}, {"x"}, 3), t->Act("9", {"x"}, {"y"}, 5);
             TheConditions = {{"7", "s"}};
             t->Rings("s");
             t->Threads({{"7"}, {"9"}});
         },
         "***vetch: Cyclic dependency between actions due to the control\n"
         "*** vetch: Error: CAN NOT ORDER THE DATA-FLOW ACTIONS STATICALLY\n"
         "sequence through 2 ring(s) to a condition: Input sequence to a state where actions happen in some order:\n"
         "*** vetch: Cyclic dependency between actions due to the control:\n"
         "\t- m.zmbl, line 3, col 4, m#0;\n\t- m.zmbl, line 5, col 4, m#0;\n\t- m.zmbl, line 3, col 4, m#0;\n"
         "error values through 2 ring(s)\n"
         "display of 1 record: error 6 info 1, nets 7 9\n",
         ""},
        {"control, rings, -no_kiv: no display",
         [](OrderTest *t) {
             t->Build({"i <", "s @ i", "7 = i 9", "9 = i 7"});
             t->Act("7", {"y"}, {"x"}, 3), t->Act("9", {"x"}, {"y"}, 5);
             t->Rings("s");
             t->settings.display = false;
             t->Threads({{"7"}, {"9"}});
         },
         "***vetch: Cyclic dependency between actions due to the control\n"
         "*** vetch: Error: CAN NOT ORDER THE DATA-FLOW ACTIONS STATICALLY\n"
         "sequence through 1 ring(s) to a constant: Input sequence to a state where actions happen in some order:\n"
         "*** vetch: Cyclic dependency between actions due to the control:\n"
         "\t- m.zmbl, line 3, col 4, m#0;\n\t- m.zmbl, line 5, col 4, m#0;\n\t- m.zmbl, line 3, col 4, m#0;\n",
         ""},
        {"data tests: a point of the joint condition; the nets of the tests are their outcome nets",
         [](OrderTest *t) {
             t->Build({"i <", "to <", "uo <", "s @ i", "t = i uo", "u = i to"});
             t->Act("t", {}, {}, 3, IftOutput), t->Act("u", {}, {}, 5, IftOutput);
             t->Outcome("to", "t", "10"), t->Outcome("uo", "u", "11");
             t->Rings("s");
             t->Threads({{"t"}, {"u"}});
         },
         "***vetch: Cyclic dependency between test actions due to the control\n"
         "*** vetch: Error: CAN NOT ORDER THE DATA-FLOW ACTIONS STATICALLY\n"
         "sequence through 1 ring(s) to a condition: Input sequence to a state where actions happen in some order:\n"
         "*** vetch: Cyclic dependency between test actions due to the control:\n"
         "\t- m.zmbl, line 3, col 4, m#0;\n\t- m.zmbl, line 5, col 4, m#0;\n"
         "error values through 1 ring(s)\n"
         "display of 1 record: error 6 info 1, nets 10 11\n",
         "data test"},
    };
    for (auto &c : cases) {
        TearDown();
        SetUp();
        c.build(this);
        auto result = FailingOrder();
        std::string expected = c.text;
        EXPECT_EQ(result.first, 1) << c.what;
        std::string message = "Can not find a static order for these " + std::string(c.word) + " actions.";
        std::size_t at = result.second.find("*** vetch: Error #");
        ASSERT_NE(at, std::string::npos) << c.what << "\n" << result.second;
        EXPECT_EQ(result.second.substr(0, at), expected) << c.what;
        EXPECT_NE(result.second.find(message, at), std::string::npos) << c.what << "\n" << result.second;
    }
}

}  // namespace

// A module of the chain: two emissions in exclusive branches, each reading the other's value, on one
// cycle of the circuit. The reader's records give the dependencies: without conditions the two
// actions would run together and read each other's writes; exclusive conditions leave them free.
class ModuleOrderTest : public vetch_test::NetworkTest {
 public:
    void SetUp() override {
        NetworkTest::SetUp();
        ScNetworkDelete(scNetwork);
        std::string path = std::string(VETCH_TEST_FOLDER) + "/order/exclusive.sc";
        FILE *input = std::fopen(path.c_str(), "r");
        ASSERT_TRUE(input) << path;
        scNetwork = ScFileRead(settings, input, nullptr);
        std::fclose(input);
        ScNetworkPreProcessing(scNetwork);
        TheNetwork = scNetwork;
        TheConditions.clear();
        settings.display = false;
    }
    void TearDown() override {
        MEDelete(scNetwork->moduleEntry);
        NetworkTest::TearDown();
    }
    std::string Threads() { return vetch_test::ThreadListText(scNetwork); }
};

TEST_F(ModuleOrderTest, TheTwoActionsShareAComponentInTwoThreads) {
    EXPECT_NE(Threads().find("[(25)(29)]"), std::string::npos) << Threads();
}

TEST_F(ModuleOrderTest, WithoutConditionsTheReadsAndWritesMakeACycle) {
    auto result = FailingOrderOf(scNetwork);
    EXPECT_EQ(result.first, 1);
    const char *expected =
        "***vetch: Cyclic dependency between readers and writer of variables\n"
        "*** vetch: Error: CAN NOT ORDER THE DATA-FLOW ACTIONS STATICALLY\n"
        "*** vetch: Cyclic dependency between readers and writer of variables:\n"
        "\t- exclusive.zmbl, line 6, col 20, exclusive#0;\n"
        "\t- exclusive.zmbl, line 8, col 20, exclusive#0;\n"
        "\t- exclusive.zmbl, line 6, col 20, exclusive#0;\n";
    EXPECT_EQ(result.second.substr(0, std::strlen(expected)), expected);
    EXPECT_NE(result.second.find("Can not find a static order for these read/write actions."), std::string::npos)
        << result.second;
}

TEST_F(ModuleOrderTest, ExclusiveConditionsLeaveTheActionsUnordered) {
    scNetwork->orderingServices.conditionOfVertex = TestCondition;
    TheConditions = {{"25", "0"}, {"29", "!0"}};
    ASSERT_TRUE(ScNetworkBuildOutputOrderUsingThreads(scNetwork));
    std::string order;
    for (Vzz_Vertex v : scNetwork->outputOrder) order += std::string(Vzz_VertexGetName(v)) + " ";
    EXPECT_NE(order.find(" 25 29 "), std::string::npos) << order;
}
