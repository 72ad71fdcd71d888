// The weak topological order and the threads of the components' actions, on small networks made
// by hand, on random networks against a plain recursive visit, and on a long chain; the threads
// of generated components against the first way of making them.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <pthread.h>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <unordered_map>
#include <vector>

#include "causality/tests/network_fixture.h"

using namespace vetch;

namespace {

// Prints the computed order and the reference order in one notation, so that the tests can compare
// them as strings.
class ThreadsTest : public vetch_test::NetworkTest {
 protected:
    // A component becomes a parenthesised group with its head first, as in "i (a (b c))". The
    // recursion goes as deep as the components are nested, not as long as the list is.
    static std::string Joined(const Vzz_ListStruct *list) {
        std::string out;
        for (Vzz_Cell cell = Vzz_ListGetFirstCell(list); cell; cell = Vzz_CellGetNext(cell)) {
            auto *record = static_cast<const Vzz_WtoStruct *>(Vzz_CellGetElt(cell));
            if (!out.empty()) out += ' ';
            if (record->type == Vzz_cWtoVertex)
                out += Vzz_VertexGetName(static_cast<Vzz_Vertex>(record->vertex));
            else
                out += "(" + Joined(record->list) + ")";
        }
        return out;
    }
    std::string WtoText() { return Joined(scNetwork->wto->list); }

    // Bourdoncle's recursive visit, written plainly, as the reference on small networks.
    std::string RecursiveWto() {
        // Zero means not visited, which is also what operator[] gives for a vertex it hasn't seen.
        // The largest value marks a finished vertex; it never compares as less than or equal to a
        // live head, so edges to finished vertices close no loop.
        std::unordered_map<Vzz_Vertex, unsigned long> number;
        std::vector<Vzz_Vertex> stack;
        unsigned long counter = 0;
        const unsigned long finished = ~0UL;
        std::function<unsigned long(Vzz_Vertex, std::vector<std::string> *)> visit;
        // Visits the inside of a component again. By now its head is finished and the other
        // members are back at zero, so edges to the head no longer count and only inner loops are
        // found. Texts arrive in finishing order and are therefore joined in reverse.
        auto component = [&](Vzz_Vertex v) {
            std::vector<std::string> inner;
            for (Vzz_Vertex w : Vzz_VertexGetFanout(v))
                if (!Vzz_VertexTestIsLatch(w) && number[w] == 0) visit(w, &inner);
            std::string out = Vzz_VertexGetName(v);
            for (auto it = inner.rbegin(); it != inner.rend(); ++it) out += " " + *it;
            return "(" + out + ")";
        };
        // Returns the smallest number reached from v. If that is v's own number, v is a head or
        // stands alone and adds its text; otherwise it stays on the stack for the head above it to
        // collect.
        visit = [&](Vzz_Vertex v, std::vector<std::string> *into) -> unsigned long {
            unsigned long n = ++counter, head = n;
            number[v] = n;
            stack.push_back(v);
            bool loop = false;
            for (Vzz_Vertex w : Vzz_VertexGetFanout(v)) {
                // Registers are not entered, so a loop that passes through one is no loop for the
                // order.
                if (Vzz_VertexTestIsLatch(w)) continue;
                unsigned long m = number[w] == 0 ? visit(w, into) : number[w];
                // Equality matters: in "a = i a" the vertex a has number 2 and meets itself with
                // 2, which lowers nothing but still makes it a loop.
                if (m <= head) head = m, loop = true;
            }
            if (head == n) {
                // This must come before the component is made, or the second visit would enter the
                // head again.
                number[v] = finished;
                if (loop) {
                    while (stack.back() != v) number[stack.back()] = 0, stack.pop_back();
                    // The members above v have been popped and reset to zero, so that component
                    // can visit them again. The head itself is popped without a reset and stays
                    // finished.
                    stack.pop_back();
                    into->push_back(component(v));
                } else {
                    stack.pop_back();
                    into->push_back(Vzz_VertexGetName(v));
                }
            }
            return head;
        };
        std::vector<std::string> top;
        // A root is visited even if it was reached before, so a root listed twice appears twice,
        // as in "i i a".
        for (Vzz_Vertex root : scNetwork->rootList) visit(root, &top);
        std::string out;
        for (auto it = top.rbegin(); it != top.rend(); ++it) out += (out.empty() ? "" : " ") + *it;
        return out;
    }

};

// In the network lines "<" declares an input, "=" a vertex with its fan-ins and "@" a register.
// The diamond shows the reversal: the visit finishes c, a, b and i in turn, which reads "i b a c".
// The order written by hand is checked as well as the reference, so a mistake common to both
// visits would still show.
TEST_F(ThreadsTest, WtoOfSmallNetworks) {
    struct Case {
        const char *what;
        std::vector<std::string> lines;
        std::vector<std::string> roots;
        const char *order;
    } cases[] = {
        {"chain", {"i <", "a = i", "b = a"}, {"i"}, "i a b"},
        {"self-loop", {"i <", "a = i a"}, {"i"}, "i (a)"},
        {"two-vertex loop with an exit", {"i <", "a = i b", "b = a", "c = b"}, {"i"}, "i (a b) c"},
        {"nested loops", {"i <", "a = i c", "b = a c", "c = b"}, {"i"}, "i (a (b c))"},
        {"register cuts the loop", {"i <", "a = i r", "r @ a"}, {"i", "r"}, "r i a"},
        {"root listed twice", {"i <", "a = i"}, {"i", "i"}, "i i a"},
        {"diamond", {"i <", "a = i", "b = i", "c = a b"}, {"i"}, "i b a c"},
        {"two roots share a tail", {"i <", "j <", "a = i j", "b = a"}, {"i", "j"}, "j i a b"},
        {"loop entered below its head", {"i <", "a = i", "b = a c", "c = b"}, {"i"}, "i a (b c)"},
    };
    for (auto &c : cases) {
        // Each case needs an empty network. Tearing down first keeps the calls paired with the
        // SetUp that ran before the test and the TearDown that follows it.
        TearDown();
        SetUp();
        Build(c.lines);
        Roots(c.roots);
        ScNetworkBuildWto(scNetwork);
        EXPECT_EQ(WtoText(), c.order) << c.what;
        EXPECT_EQ(WtoText(), RecursiveWto()) << c.what;
    }
}

TEST_F(ThreadsTest, WtoFollowsTheRecursiveVisitOnRandomNetworks) {
    // The fixed seed gives the same networks on each run, so the round number in a failure is
    // enough to find its network again.
    std::mt19937 rng(20261214);
    for (int round = 0; round < 300; round++) {
        TearDown();
        SetUp();
        int count = 2 + int(rng() % 9);
        std::vector<std::string> lines{"i <"};
        for (int k = 0; k < count; k++) {
            std::string line = "v" + std::to_string(k);
            // About one vertex in eight is a register with a single fan-in. The others take i and
            // one to three more, which may repeat or be the vertex itself, so self-loops and
            // double edges occur.
            if (rng() % 8 == 0) {
                line += " @ v" + std::to_string(rng() % count);
            } else {
                line += " = i";
                for (int f = int(rng() % 3); f >= 0; f--) line += " v" + std::to_string(rng() % count);
            }
            lines.push_back(line);
        }
        Build(lines);
        std::vector<std::string> roots{"i"};
        // The second root may be a register or a vertex already reached from i.
        if (rng() % 2) roots.push_back("v" + std::to_string(rng() % count));
        Roots(roots);
        ScNetworkBuildWto(scNetwork);
        std::string expected = RecursiveWto();
        ASSERT_EQ(WtoText(), expected) << "round " << round;
    }
}

// Runs fn on a thread of a small stack (512 KB), so that a visit that recurses once a vertex of a
// long chain overflows it at a length the test can afford.
static void OnSmallStack(const std::function<void()> &fn) {
    pthread_attr_t attributes;
    ASSERT_EQ(pthread_attr_init(&attributes), 0);
    ASSERT_EQ(pthread_attr_setstacksize(&attributes, 512 * 1024), 0);
    pthread_t thread;
    // A lambda without captures converts to the plain function pointer that pthread_create takes.
    // The function travels by address, which holds because the thread is joined before this call
    // returns.
    auto body = [](void *argument) -> void * {
        (*static_cast<const std::function<void()> *>(argument))();
        return nullptr;
    };
    ASSERT_EQ(pthread_create(&thread, &attributes, body, const_cast<std::function<void()> *>(&fn)), 0);
    pthread_join(thread, nullptr);
    pthread_attr_destroy(&attributes);
}

// A loop of 50k vertices, built on a small stack: the visit goes down the whole chain, and again
// when its component is made; the component lists the chain in order behind its head.
TEST_F(ThreadsTest, WtoOfALongLoop) {
    // 512 KB over 50000 vertices is about 10 bytes for each, far too little for a call frame. The
    // recursive reference can't be used here for the same reason, so the result is checked element
    // by element.
    const int length = 50000;
    Vzz_Network network = scNetwork->network;
    Vzz_Vertex input = Vzz_VertexCreateInNetwork(network, Vzz_NameCreateFromName("i"));
    Vzz_VertexDeclareAsInput(input);
    std::vector<Vzz_Vertex> chain;
    for (int k = 1; k <= length; k++)
        chain.push_back(Vzz_VertexCreateInNetwork(network, Vzz_NameCreateFromName(("v" + std::to_string(k)).c_str())));
    for (int k = 0; k < length; k++) {
        Vzz_ListStruct *literals = Vzz_SimpleListCreate();
        // The first vertex reads the input and each later one its predecessor. The extra literal
        // on the first, from the last vertex of the chain, closes the loop.
        Vzz_ListAddEltLast(literals, const_cast<Vzz_LabelStruct *>(LiteralOf(k == 0 ? input : chain[k - 1], false)));
        if (k == 0) Vzz_ListAddEltLast(literals, const_cast<Vzz_LabelStruct *>(LiteralOf(chain.back(), false)));
        Vzz_CsStruct *cover = Vzz_AndCspCreateFromCspVarList(literals);
        Vzz_VertexDeclareAsCombinational(chain[k], cover);
        // The cover and the literal list are temporary and are released on each turn, once the
        // vertex has been declared.
        Vzz_VzzDelete(cover);
        Vzz_VzzDelete(literals);
    }
    scNetwork->rootList.push_back(input);
    // Only the build runs on the small stack; the checks stay on the test's own thread.
    OnSmallStack([this] { ScNetworkBuildWto(scNetwork); });
    const Vzz_ListStruct *top = scNetwork->wto->list;
    ASSERT_EQ(Vzz_ListGetSize(top), 2);
    auto *first = static_cast<const Vzz_WtoStruct *>(Vzz_ListGetFirstElt(top));
    ASSERT_EQ(first->type, Vzz_cWtoVertex);
    EXPECT_EQ(first->vertex, input);
    auto *loop = static_cast<const Vzz_WtoStruct *>(Vzz_CellGetElt(Vzz_CellGetNext(Vzz_ListGetFirstCell(top))));
    ASSERT_EQ(loop->type, Vzz_cWtoComponent);
    // The component is flat: without its head the chain has no loop left, so no second component
    // is nested in it.
    ASSERT_EQ(Vzz_ListGetSize(loop->list), length);
    int k = 0;
    for (Vzz_Cell cell = Vzz_ListGetFirstCell(loop->list); cell; cell = Vzz_CellGetNext(cell), k++) {
        auto *record = static_cast<const Vzz_WtoStruct *>(Vzz_CellGetElt(cell));
        ASSERT_EQ(record->type, Vzz_cWtoVertex) << k;
        ASSERT_EQ(record->vertex, chain[k]) << k;
    }
}

// --- Threads -----------------------------------------------------------------------------------------

class SccThreadsTest : public ThreadsTest {
 protected:
    void Prepare() {
        ScNetworkBuildSccComponents(scNetwork);
        ScNetworkSetOutputOrder(scNetwork);
        ScNetworkBuildSccThreadList(scNetwork);
    }
    void Boundary(const std::string &name, const char *pragma) {
        auto info = std::make_unique<ScInfo>();
        info->kind = Wire;
        info->pragmas.push_back(Vzz_StringGetName(pragma));
        ScNetworkSetScInfoOfVertex(V(name), std::move(info), scNetwork);
    }
    // The output mark is what makes a vertex an action for the checks here. The table gets a bare
    // pointer; the record belongs to the vector below, and its address holds when the vector
    // grows.
    void Action(const std::string &name, int kind) {
        Vzz_VertexDeclareAsOutput(V(name));
        actions.push_back(std::make_unique<ActionInfo>());
        actions.back()->kind = kind;
        scNetwork->vtxToActionsTable[V(name)] = actions.back().get();
    }
    std::string ThreadText() { return vetch_test::ThreadListText(scNetwork); }
    // Each name is followed by a blank, so the expected texts end in one too.
    std::string CutText() {
        std::string out;
        for (Vzz_Vertex v : scNetwork->cutActionList) out += std::string(Vzz_VertexGetName(v)) + " ";
        return out;
    }
    // Every action of the network stands in exactly one thread.
    bool EveryActionOnce() {
        std::map<Vzz_Vertex, int> seen;
        for (auto &component : scNetwork->sccThreadList)
            for (auto &thread : component)
                for (Vzz_Vertex v : thread) seen[v]++;
        // An action missing from the threads reads as zero here and fails like one that stands
        // there twice.
        for (Vzz_Vertex v : VertexVector(Vzz_NetworkGetConstVertexList(scNetwork->network)))
            if (Vzz_VertexTestIsOutput(v) && seen[v] != 1) return false;
        return true;
    }
    // Owns the records that the network's table points to, so it is cleared only after the old
    // network has been torn down.
    std::vector<std::unique_ptr<ActionInfo>> actions;
};

// Square brackets enclose a component and round ones a thread. In the last case the thread is (a
// b) when d comes up; d depends on a but not on b, because the boundary s cuts that way, so it
// goes in at place 1 and gives (a d b). In these cases if and dsz actions in longer loops are cut,
// while calls and outputs are not.
TEST_F(SccThreadsTest, ThreadsOfComponents) {
    struct Case {
        const char *what;
        std::vector<std::string> lines;
        std::vector<std::pair<std::string, const char *>> boundaries;
        std::vector<std::pair<std::string, int>> actions;
        const char *threads;
        const char *cuts;
    } cases[] = {
        {"acyclic actions: one thread each, in topological order",
         {"i <", "b = i", "a = b"}, {}, {{"a", CallAction}, {"b", IfAction}}, "[(b)][(a)]", ""},
        {"second action found forward, put before the one it does not depend on",
         {"i <", "b = i s", "c = b", "a = c", "s = a"}, {{"s", "%siu: 1 0 3 4 0%"}},
         {{"a", CallAction}, {"b", DszAction}}, "[(b a)]", "b "},
        {"second action found backward follows what it depends on",
         {"i <", "a = i s", "c = a", "b = c", "s = b"}, {{"s", "%sip: 1 0 3 4 0%"}},
         {{"a", IfAction}, {"b", OutputAction}}, "[(a b)]", "a "},
        {"actions separated by boundary vertices: one thread each",
         {"i <", "a = i t", "s = a", "b = s", "t = b"}, {{"s", "%siu: 1 0 3 4 0%"}, {"t", "%sip: 2 0 3 4 0%"}},
         {{"a", IfAction}, {"b", IfAction}}, "[(a)(b)]", "a b "},
        {"a single-vertex loop contributes no cut action",
         {"i <", "a = i a"}, {}, {{"a", DszAction}}, "[(a)]", ""},
        {"a two-vertex loop cuts its if action, not its output",
         {"i <", "a = i b", "b = a"}, {}, {{"a", IfAction}, {"b", OutputAction}}, "[(a b)]", "a "},
        {"a pragma of another kind is no boundary",
         {"i <", "a = i t", "s = a", "b = s", "t = b"}, {{"s", "%sips: 1 0 3 4 0%"}, {"t", "%lc: 3 4 0%"}},
         {{"a", CallAction}, {"b", CallAction}}, "[(a b)]", ""},
        {"a later action goes behind the leading run it depends on, before the rest",
         {"i <", "a = i s", "b = a", "d = a", "s = b d"}, {{"s", "%siu: 1 0 3 4 0%"}},
         {{"a", CallAction}, {"b", CallAction}, {"d", CallAction}}, "[(a d b)]", ""},
    };
    for (auto &c : cases) {
        TearDown();
        SetUp();
        actions.clear();
        Build(c.lines);
        for (auto &b : c.boundaries) Boundary(b.first, b.second);
        for (auto &a : c.actions) Action(a.first, a.second);
        Prepare();
        EXPECT_EQ(ThreadText(), c.threads) << c.what;
        EXPECT_EQ(CutText(), c.cuts) << c.what;
    }
}

// The threads as the analyser first made them, kept as the reference of the faster walk: a fresh
// backward search for each element of the leading run an action goes behind.
class ReferenceThreads {
 public:
    explicit ReferenceThreads(ScNetwork *scNetwork) : scNetwork_(scNetwork) {}

    // Uses the components and the boundary set that Prepare leaves in the network, but not the
    // thread list under test. Components without an action print nothing.
    std::string Text() {
        std::string out;
        for (const std::vector<Vzz_Vertex> &members : scNetwork_->sccComponents) {
            std::vector<Vzz_Vertex> actions;
            // Actions are taken in the order of the component, and the result depends on it: the
            // first one starts the first thread and the later ones are placed around those already
            // there.
            for (Vzz_Vertex vertex : members)
                if (Vzz_VertexTestIsOutput(vertex)) actions.push_back(vertex);
            if (actions.empty()) continue;
            out += "[";
            for (auto &thread : Partition(actions)) {
                out += "(";
                for (std::size_t k = 0; k < thread.size(); k++)
                    out += std::string(k ? " " : "") + Vzz_VertexGetName(thread[k]);
                out += ")";
            }
            out += "]";
        }
        return out;
    }

 private:
    bool Boundary(Vzz_Vertex x) { return scNetwork_->orderBoundarySet.count(x) != 0; }

    // Depth first from x, plainly recursive: the first mapped neighbour met, in the kit's order of
    // the neighbours, gives the thread; forward, the path that met it joins that thread.
    bool Search(Vzz_Vertex x, bool forward, std::set<Vzz_Vertex> *visited, std::vector<Vzz_Vertex> *path,
                std::size_t *thread) {
        // A boundary ends the walk, but the map is asked about a neighbour before this test is
        // made on it. An action on a boundary vertex can thus be found, though never passed
        // through, and a search that starts on one finds nothing.
        if (Boundary(x) || !visited->insert(x).second) return false;
        path->push_back(x);
        for (Vzz_Vertex u : forward ? Vzz_VertexGetFanout(x) : Vzz_VertexGetFanin(x)) {
            auto found = map_.find(u);
            if (found != map_.end()) {
                *thread = found->second;
                // The vertices on the path enter the map too, so an action among them later gets
                // this thread without a search. After b has met a by way of c, both b and c map to
                // a's thread.
                if (forward)
                    for (Vzz_Vertex p : *path) map_[p] = *thread;
                return true;
            }
            if (Search(u, forward, visited, path, thread)) return true;
        }
        // A dead end leaves the path, so only the vertices on the way to the hit join the thread.
        path->pop_back();
        return false;
    }

    bool Search(Vzz_Vertex start, bool forward, std::size_t *thread) {
        std::set<Vzz_Vertex> visited;
        std::vector<Vzz_Vertex> path;
        return Search(start, forward, &visited, &path, thread);
    }

    bool DependsOn(Vzz_Vertex x, Vzz_Vertex e) {
        std::set<Vzz_Vertex> visited;
        std::vector<Vzz_Vertex> stack{x};
        while (!stack.empty()) {
            Vzz_Vertex y = stack.back();
            stack.pop_back();
            // Compared before the boundary test, so an element that is itself a boundary still
            // counts as reached. Apart from itself, a boundary x depends on nothing.
            if (y == e) return true;
            if (Boundary(y) || !visited.insert(y).second) continue;
            for (Vzz_Vertex u : Vzz_VertexGetFanin(y)) stack.push_back(u);
        }
        return false;
    }

    // Needs at least one action. For each later one the map is asked first, then the search
    // backward, then the search forward; if none of them gives a thread, the action starts its
    // own.
    std::vector<std::vector<Vzz_Vertex>> Partition(const std::vector<Vzz_Vertex> &actions) {
        map_.clear();
        std::vector<std::vector<Vzz_Vertex>> threads{{actions[0]}};
        map_[actions[0]] = 0;
        for (std::size_t i = 1; i < actions.size(); i++) {
            Vzz_Vertex v = actions[i];
            std::size_t t = 0;
            bool found = map_.count(v) != 0;
            if (found)
                t = map_[v];
            else
                found = Search(v, false, &t) || Search(v, true, &t);
            if (found) {
                std::vector<Vzz_Vertex> &thread = threads[t];
                // The run ends at the first element that v doesn't depend on, even if v depends on
                // a later one. With p, q and r in the thread and v depending on p and r, v goes
                // right behind p.
                std::size_t run = 0;
                while (run < thread.size() && DependsOn(v, thread[run])) run++;
                thread.insert(thread.begin() + long(run), v);
                map_[v] = t;
            } else {
                // The index is taken before the push, when the size is still the number of the
                // thread about to be added.
                map_[v] = threads.size();
                threads.push_back({v});
            }
        }
        return threads;
    }

    ScNetwork *scNetwork_;
    // Maps a vertex to the index of its thread. It also holds vertices that are no actions, put
    // there by forward searches, and is emptied for each component.
    std::map<Vzz_Vertex, std::size_t> map_;
};

// Generated components, from a few vertices to hundreds: one loop through every vertex with
// random extra fan-ins, usage vertices that cut the walks (some of them actions themselves), and
// actions of every kind. The threads are those of the reference, member for member and in order.
TEST_F(SccThreadsTest, ThreadsOfGeneratedComponentsFollowTheReference) {
    struct Case {
        const char *what;
        int rounds, vertices, extraFanins, boundaryPercent, actionPercent;
    } cases[] = {
        {"small components, many shapes", 300, 12, 2, 20, 50},
        {"no boundary: every action reaches every other", 20, 60, 1, 0, 60},
        {"dense boundaries: many short threads", 20, 200, 2, 45, 60},
        {"a large component with long leading runs", 1, 200, 1, 3, 70},
        {"a large component with many fan-ins", 1, 150, 3, 10, 40},
    };
    // One generator serves the whole table, so changing a case or its number of rounds also
    // changes the networks of those after it.
    std::mt19937 rng(1214);
    const int kinds[] = {CallAction, IfAction, DszAction, OutputAction};
    for (auto &c : cases) {
        for (int round = 0; round < c.rounds; round++) {
            TearDown();
            SetUp();
            actions.clear();
            std::vector<std::string> lines{"i <"};
            for (int k = 0; k < c.vertices; k++) {
                // Each vertex reads its predecessor, and v0 reads the last one: with 12 vertices
                // that is (0 + 11) % 12, or v11. This loop keeps the vertices in one component
                // whatever the extra fan-ins are.
                std::string line = "v" + std::to_string(k) + " = v" + std::to_string((k + c.vertices - 1) % c.vertices);
                if (k == 0) line += " i";
                for (int f = int(rng() % (c.extraFanins + 1)); f > 0; f--)
                    line += " v" + std::to_string(rng() % c.vertices);
                lines.push_back(line);
            }
            Build(lines);
            int actionCount = 0;
            for (int k = 0; k < c.vertices; k++) {
                std::string name = "v" + std::to_string(k);
                // The boundary and the action are drawn separately, so a vertex can be both.
                if (int(rng() % 100) < c.boundaryPercent) Boundary(name, rng() % 2 ? "%siu: 1 0 3 4 0%" : "%sip: 1 0 3 4 0%");
                if (int(rng() % 100) < c.actionPercent) Action(name, kinds[rng() % 4]), actionCount++;
            }
            // Without an action the reference text would be empty and the comparison would show
            // nothing.
            if (actionCount == 0) Action("v0", CallAction);
            Prepare();
            std::string expected = ReferenceThreads(scNetwork).Text();
            ASSERT_FALSE(expected.empty()) << c.what;
            // Checked ahead of the text, so that a lost or doubled action is reported as such and
            // not as a difference in order.
            ASSERT_TRUE(EveryActionOnce()) << c.what << ", round " << round;
            ASSERT_EQ(ThreadText(), expected) << c.what << ", round " << round;
        }
    }
}

TEST_F(SccThreadsTest, BoundaryListHoldsInputsClocksRegistersAndUsageVertices) {
    Build({"i <", "a = i r", "r @ a", "s = a", "t = s"});
    Boundary("s", "%siu: 1 0 3 4 0%");
    auto info = std::make_unique<ScInfo>();
    info->pragmas = {Vzz_StringGetName("%sip: 1 0 3 4 0%"), Vzz_StringGetName("%siu: 1 0 3 4 0%")};
    ScNetworkSetScInfoOfVertex(V("t"), std::move(info), scNetwork);
    // The boundaries need neither the components nor the threads, so this step runs alone.
    ScNetworkSetOutputOrder(scNetwork);
    std::string listed;
    for (Vzz_Vertex v : scNetwork->orderBoundaryList) listed += std::string(Vzz_VertexGetName(v)) + " ";
    EXPECT_EQ(listed, "i r s scClock t t ");
    EXPECT_EQ(scNetwork->orderBoundarySet.size(), 5u);
}

}  // namespace
