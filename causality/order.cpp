// The static order of the data-flow actions: inside a component, the actions of different threads
// are ordered by what they read and write, by the outcomes of data tests and by the control; a
// cycle among these dependencies has no static order and is reported with the actions on it.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "causality/vetch.h"

namespace vetch {

namespace {

// Arranges the actions of each component into one sequence that holds in every reachable state. A
// component with a single thread is copied as it stands; the others go to ComponentOrder, which
// makes a node per action and adds edges meaning "goes before". The edges come from the threads,
// then from reads and writes, then from data tests and the control, with a search for cycles after
// the second step and after the last. A cycle is reported and ends the run; without one, Emit
// lists each action after its predecessors. The nodes, the cached conditions and the reachable
// states are shared by all these steps.
struct OrderNode {
    // Equals the node's position in nodes_. Sorting by it makes the result independent of memory
    // addresses.
    std::size_t index;  // creation order: the order of sorted lists
    std::size_t threadNumber;
    Vzz_Vertex vertex;
    // May be null as well, for a vertex without a record.
    ScInfo *info;
    ActionInfo *action;  // may be none
    // Bare pointers to nodes owned by nodes_. The same edge may be added several times; SortUnique
    // drops the repeats before a list is walked.
    std::vector<OrderNode *> successors, predecessors;
    // Marks of the walks. FindCycle resets both before it starts, Emit only the one it uses.
    bool onPath = false, done = false;
};

// Equal pointers settle it without comparing text. A null list shares nothing.
bool ShareAName(const WordList *a, const WordList *b) {
    if (!a || !b) return false;
    for (const char *x : *a)
        for (const char *y : *b)
            if (x == y || std::strcmp(x, y) == 0) return true;
    return false;
}

// std::unique drops only neighbours that are equal, so the sort must come first; an index belongs
// to one node, which brings the repeats together.
void SortUnique(std::vector<OrderNode *> *nodes) {
    std::sort(nodes->begin(), nodes->end(), [](OrderNode *a, OrderNode *b) { return a->index < b->index; });
    nodes->erase(std::unique(nodes->begin(), nodes->end()), nodes->end());
}

[[noreturn]] void Inconsistent(const char *condition, int line) { Vzz_AssertionFailed(condition, "scntkord", line); }

// The ordering of one component with several threads.
class ComponentOrder {
 public:
    // reach: the reachable states, shared by every component and owned by the caller.
    ComponentOrder(ScNetwork *scNetwork, const std::vector<std::vector<Vzz_Vertex>> &threads, Vzz_Bdd reach)
        : scNetwork_(scNetwork), threads_(threads), reach_(reach) {}

    // The cache owns its conditions. The reachable states are not freed here, because they belong
    // to the caller.
    ~ComponentOrder() {
        for (auto &entry : conditions_) Vzz_VzzDelete(entry.second);
    }

    // The component's actions in an order valid in every reachable state; a cycle ends the run.
    std::vector<Vzz_Vertex> Build() {
        VetchTrace("\tExtract the sequential dependencies from the threads");
        SequentialDependencies();
        VetchTrace("\tExtract the dependencies from the read/write actions");
        for (auto &node : nodes_)
            if (node->action && node->action->inputsList && !node->action->inputsList->empty())
                ReadWriteDependencies(node.get());
        // Searched before tests and control add their edges, so a cycle found now is due to the
        // threads and the variables alone, as its message says.
        std::vector<OrderNode *> cycle = FindCycle();
        if (!cycle.empty())
            Fail(cycle, JointCondition(cycle), "Cyclic dependency between readers and writer of variables",
                 "read/write");
        VetchTrace("\tExtract the dependencies from the tests");
        TestDependencies();
        VetchTrace("\tExtract the dependencies from the control");
        for (auto &node : nodes_)
            if (node->action && node->action->outputsList && !node->action->outputsList->empty())
                ControlDependencies(node.get());
        // The edges searched earlier had no cycle, so one found now contains at least one edge
        // from a test or from the control.
        cycle = FindCycle();
        if (!cycle.empty())
            Fail(cycle, JointCondition(cycle), "Cyclic dependency between actions due to the control", "");
        return Emit();
    }

 private:
    // Keeps one condition per vertex and lends it out: callers must not free it. When no service
    // computes conditions, every vertex gets One, which means that nothing is excluded and more
    // pairs are ordered.
    Vzz_Bdd Condition(Vzz_Vertex vertex) {
        auto found = conditions_.find(vertex);
        if (found != conditions_.end()) return found->second;
        Vzz_Bdd condition = scNetwork_->orderingServices.conditionOfVertex
                                ? scNetwork_->orderingServices.conditionOfVertex(vertex, scNetwork_)
                                : Vzz_BddOne();
        conditions_[vertex] = condition;
        return condition;
    }

    // condition(a) and condition(b) and the reachable states meet.
    bool Together(Vzz_Vertex a, Vzz_Vertex b) {
        Vzz_Bdd both = Vzz_BddAnd(Condition(a), Condition(b));
        // The reachable states matter here: two conditions may overlap only in states the program
        // never enters, and then no order is needed between the two actions.
        bool together = Vzz_BddTestAnd(both, reach_) != Vzz_BddZero();
        Vzz_VzzDelete(both);
        return together;
    }

    // Both lists must be kept in step, since FindCycle follows the successors and Emit the
    // predecessors.
    void AddEdge(OrderNode *before, OrderNode *after) {
        before->successors.push_back(after);
        after->predecessors.push_back(before);
    }

    // Null when the vertex is not an action of this component, which callers must expect.
    OrderNode *NodeOf(Vzz_Vertex vertex) {
        auto found = table_.find(vertex);
        return found == table_.end() ? nullptr : found->second;
    }

    // Makes all the nodes, so it has to run before the other steps, which look them up. For a
    // thread a, b, c it considers the edges a to b and b to c.
    void SequentialDependencies() {
        for (std::size_t i = 0; i < threads_.size(); i++) {
            OrderNode *previous = nullptr;
            for (Vzz_Vertex vertex : threads_[i]) {
                auto node = std::make_unique<OrderNode>();
                node->index = nodes_.size();
                node->threadNumber = i;
                node->vertex = vertex;
                node->info = ScNetworkGetScInfoOfVertex(vertex, scNetwork_);
                auto action = scNetwork_->vtxToActionsTable.find(vertex);
                node->action = action == scNetwork_->vtxToActionsTable.end() ? nullptr : action->second;
                table_[vertex] = node.get();
                if (node->info && node->info->kind == IftOutput) tests_.push_back(node.get());
                if (previous && Together(previous->vertex, vertex)) AddEdge(previous, node.get());
                previous = node.get();
                // The move leaves the local pointer empty, so everything that needs it stands
                // above. The node itself stays where it is when nodes_ grows, which keeps the bare
                // pointers to it valid.
                nodes_.push_back(std::move(node));
            }
        }
    }

    // The names of the variables of a signal-usage input: none when it has no "siu:" pragma or the
    // signal is unknown. Every reader's walk asks again: the answer is read once per vertex.
    const WordList *UsedVariables(Vzz_Vertex u) {
        // The entry is looked up rather than its value tested, so that a null answer is remembered
        // too.
        auto known = usedVariables_.find(u);
        if (known != usedVariables_.end()) return known->second;
        const WordList *variables = ReadUsedVariables(u);
        usedVariables_[u] = variables;
        return variables;
    }

    const WordList *ReadUsedVariables(Vzz_Vertex u) {
        ScInfo *info = ScNetworkGetScInfoOfVertex(u, scNetwork_);
        if (!info) return nullptr;
        for (const char *pragma : info->pragmas) {
            if (!std::strstr(pragma, "siu:")) continue;
            char name[256];
            if (std::sscanf(pragma, "%%siu: %255s", name) != 1) return nullptr;
            auto found = scNetwork_->signalVarsTable.find(Vzz_StringGetName(name));
            return found == scNetwork_->signalVarsTable.end() ? nullptr : &found->second;
        }
        return nullptr;
    }

    // Constants may stand among the fan-ins in place of a writer. They have no action, and
    // WriterBeforeReader would stop the run on them.
    bool IsConstant(Vzz_Vertex vertex) {
        const char *name = Vzz_VertexGetName(vertex);
        return std::strcmp(name, ZeroNetName(scNetwork_->format)) == 0 ||
               std::strcmp(name, OneNetName(scNetwork_->format)) == 0;
    }

    // Walks back from start through the fan-ins, not past the combinational inputs: met(u) sees every
    // fan-in of every vertex walked, and ends the walk by answering true. Whether it was ended.
    template <class Met>
    static bool WalkBack(Vzz_Vertex start, Met met) {
        // The start is marked as walked from the beginning, so a loop that leads back to it does
        // not push it again.
        std::unordered_set<Vzz_Vertex> walked{start};
        std::vector<Vzz_Vertex> stack{start};
        while (!stack.empty()) {
            Vzz_Vertex x = stack.back();
            stack.pop_back();
            for (Vzz_Vertex u : Vzz_VertexGetFanin(x)) {
                // Asked before the tests below, so combinational inputs are seen although the walk
                // stops at them. A vertex with several readers on the walk is seen once for each.
                if (met(u)) return true;
                if (!Vzz_VertexTestIsCombinationalInput(u) && walked.insert(u).second) stack.push_back(u);
            }
        }
        return false;
    }

    // Each writer of a variable the reader reads, met backward from the reader, goes before it.
    void ReadWriteDependencies(OrderNode *reader) {
        // Walks the whole fan-in cone of the reader, since the callback never answers true. Where
        // a signal usage shares a variable with the reader, its writers are collected and each is
        // passed on.
        const WordList *inputVarList = reader->action->inputsList.get();
        WalkBack(reader->vertex, [&](Vzz_Vertex u) {
            const WordList *variables = UsedVariables(u);
            if (variables && ShareAName(variables, inputVarList)) {
                std::vector<Vzz_Vertex> writers;
                ScInfo *info = ScNetworkGetScInfoOfVertex(u, scNetwork_);
                // A list of access names takes precedence over the fan-ins, and a name the network
                // does not know is passed over. Without the list, the fan-ins other than the
                // constants are the writers.
                if (info && info->access) {
                    for (const char *name : *info->access) {
                        Vzz_Vertex writer = Vzz_NetworkGetVertexFromName(scNetwork_->network, name);
                        if (writer) writers.push_back(writer);
                    }
                } else {
                    for (Vzz_Vertex writer : Vzz_VertexGetFanin(u))
                        if (!IsConstant(writer)) writers.push_back(writer);
                }
                for (Vzz_Vertex writerVtx : writers) WriterBeforeReader(writerVtx, reader, inputVarList);
            }
            return false;
        });
    }

    // The network promises that such a writer has an action which writes one of the variables
    // read; if any of this fails, the run stops on an assertion.
    void WriterBeforeReader(Vzz_Vertex writerVtx, OrderNode *reader, const WordList *inputVarList) {
        auto found = scNetwork_->vtxToActionsTable.find(writerVtx);
        if (found == scNetwork_->vtxToActionsTable.end() || !found->second)
            Inconsistent("Vzz_HashTableGetElt((Vzz_HashTable) scntk->vtxToActionsTable, (Vzz_Ptr) writerVtx, "
                         "(Vzz_Ptr *) & actionInfo) != 0",
                         __LINE__);
        ActionInfo *actionInfo = found->second;
        if (!actionInfo->outputsList || actionInfo->outputsList->empty())
            Inconsistent("actionInfo->outputsList != (Vzz_List) NULL && Vzz_ListGetSize(actionInfo->outputsList) > 0",
                         __LINE__);
        if (!ShareAName(actionInfo->outputsList.get(), inputVarList))
            Inconsistent("TestSignalListIntersectionIsEmpty(actionInfo->outputsList, inputVarList) == 0L", __LINE__);
        OrderNode *writer = NodeOf(writerVtx);
        // A writer from another component has no node here. One from the same thread is left to
        // the order of the thread.
        if (writer && writer->threadNumber != reader->threadNumber && Together(writerVtx, reader->vertex))
            AddEdge(writer, reader);
    }

    // Walking back from the test's vertex meets the other test, or the outcome input of it.
    bool DependsOnTest(OrderNode *test, OrderNode *other) {
        return WalkBack(test->vertex, [&](Vzz_Vertex u) {
            if (u == other->vertex) return true;
            ScInfo *info = ScNetworkGetScInfoOfVertex(u, scNetwork_);
            return info && info->kind == IftInput && info->partner == other->vertex;
        });
    }

    // Takes each pair of tests once: from A, B, C come A-B, A-C and B-C. Pairs in one thread, or
    // that never happen together in a reachable state, are left alone.
    void TestDependencies() {
        std::vector<OrderNode *> tests = tests_;
        std::size_t first = 0;
        while (tests.size() - first > 1) {
            OrderNode *t = tests[first++];
            for (std::size_t k = first; k < tests.size(); k++) {
                OrderNode *u = tests[k];
                if (u->threadNumber == t->threadNumber) continue;
                Vzz_Bdd both = Vzz_BddAnd(Condition(t->vertex), Condition(u->vertex));
                Vzz_Bdd joint = Vzz_BddAnd(both, reach_);
                Vzz_VzzDelete(both);
                if (joint == Vzz_BddZero()) continue;
                // Both directions are asked. One dependency fixes the order; two contradict each
                // other, so no order exists and the run fails on the spot.
                bool tOnU = DependsOnTest(t, u), uOnT = DependsOnTest(u, t);
                if (tOnU && uOnT) {
                    Vzz_Bdd minterm = MintermOf(joint);
                    // Freed before Fail, which does not return. The minterm goes to Fail, which
                    // frees it.
                    Vzz_VzzDelete(joint);
                    Fail({t, u}, minterm, "Cyclic dependency between test actions due to the control", "data test");
                }
                Vzz_VzzDelete(joint);
                // The test that depends on the other one goes second, so the edge runs from u to
                // t.
                if (tOnU) AddEdge(u, t);
                else if (uOnT) AddEdge(t, u);
            }
        }
    }

    // One point of the condition over the variables of all combinational inputs, as a BDD.
    Vzz_Bdd MintermOf(Vzz_Bdd condition) {
        // The condition must not be Zero, or it has no point; the one caller has checked that.
        Vzz_ListStruct *vars = Vzz_SimpleListCreate();
        Vzz_ListStruct *inputs = Vzz_NetworkGetCombinationalInputList(scNetwork_->network);
        for (Vzz_Vertex input : VertexVector(inputs))
            Vzz_ListAddEltLast(vars, const_cast<Vzz_LabelStruct *>(Vzz_VertexGetBddVar(input)));
        Vzz_ListStruct *minterm = Vzz_BddGetOnsetMinterm(condition, vars);
        // Starts from One and multiplies in one atom for each element of the minterm, freeing the
        // previous product each time. The caller owns the point returned.
        Vzz_Bdd point = Vzz_BddOne();
        for (Vzz_Cell cell = Vzz_ListGetFirstCell(minterm); cell; cell = Vzz_CellGetNext(cell)) {
            Vzz_Bdd literal = Vzz_BddCreateAtomic(static_cast<Vzz_Label>(Vzz_CellGetElt(cell)));
            Vzz_Bdd next = Vzz_BddAnd(point, literal);
            Vzz_VzzDelete(literal);
            Vzz_VzzDelete(point);
            point = next;
        }
        Vzz_VzzDelete(minterm);
        Vzz_VzzDelete(inputs);
        Vzz_VzzDelete(vars);
        return point;
    }

    // An action that may read what another thread's action writes, under the control that leads
    // to the writer, goes first. The walk carries that control, and stops where it vanishes.
    void ControlDependencies(OrderNode *writer) {
        // One level of the walk; next is the fan-in to take up when the walk comes back to this
        // vertex.
        struct Frame {
            Vzz_Vertex vertex;
            Vzz_Bdd control;  // owned
            std::size_t next;
        };
        std::unordered_set<Vzz_Vertex> walked{writer->vertex};
        // The control is freed when its frame is popped, so the frame takes a reference of its
        // own. Freeing the cached condition itself would leave the cache with a dead one.
        std::vector<Frame> stack{{writer->vertex, Vzz_VzzIdentity(Condition(writer->vertex)), 0}};
        while (!stack.empty()) {
            // Valid only until the push at the end of the loop, which may move the frames; it is
            // fetched again on every turn.
            Frame &frame = stack.back();
            const auto &fanin = Vzz_VertexGetFanin(frame.vertex);
            if (frame.next == fanin.size()) {
                Vzz_VzzDelete(frame.control);
                stack.pop_back();
                continue;
            }
            Vzz_Vertex r = fanin[frame.next++];
            Vzz_Bdd m = Vzz_BddAnd(Condition(r), frame.control);
            // Under this control the fan-in cannot happen, so the branch ends. The vertex is not
            // marked as walked and can still be entered by another path.
            if (m == Vzz_BddZero()) continue;
            // The edge runs from reader to writer, the reverse of WriterBeforeReader. It is tried
            // at every meeting, even with a vertex already walked, so repeats can arise.
            OrderNode *reader = NodeOf(r);
            if (reader && reader->info && reader->threadNumber != writer->threadNumber && reader->action &&
                ShareAName(reader->action->inputsList.get(), writer->action->outputsList.get()))
                AddEdge(reader, writer);
            if (Vzz_VertexTestIsCombinationalInput(r) || !walked.insert(r).second) {
                // A control that is not handed to a new frame has to be freed here.
                Vzz_VzzDelete(m);
                continue;
            }
            stack.push_back({r, m, 0});
        }
    }

    // A cycle of the edges: the closing node, the path from it, and the closing node again; empty
    // when there is none. Every node is done afterwards when there is none.
    std::vector<OrderNode *> FindCycle() {
        // Build searches twice and edges are added in between, so the marks of the first search
        // must go.
        for (auto &node : nodes_) node->onPath = node->done = false;
        struct Frame {
            OrderNode *node;
            std::size_t next;
        };
        for (auto &start : nodes_) {
            if (start->done) continue;
            std::vector<Frame> path{{start.get(), 0}};
            start->onPath = true;
            // Sorted before the first step into the list: the frame keeps a position in it, which
            // a later sort would shift.
            SortUnique(&start->successors);
            while (!path.empty()) {
                Frame &frame = path.back();
                if (frame.next == frame.node->successors.size()) {
                    // Everything that can be reached from this node has been searched without
                    // closing a cycle, so later walks may skip it.
                    frame.node->onPath = false;
                    frame.node->done = true;
                    path.pop_back();
                    continue;
                }
                OrderNode *next = frame.node->successors[frame.next++];
                if (next->done) continue;
                // An edge back to a node on the path closes a cycle. With the path a, b, c and an
                // edge from c to b, the result is b, c, b; a node with an edge to itself gives a,
                // a.
                if (next->onPath) {
                    std::vector<OrderNode *> cycle;
                    std::size_t k = 0;
                    while (path[k].node != next) k++;
                    for (; k < path.size(); k++) cycle.push_back(path[k].node);
                    cycle.push_back(next);
                    if (cycle.size() < 2) Inconsistent("Vzz_ListGetSize(cycleStack) >= 2", __LINE__);
                    return cycle;
                }
                SortUnique(&next->successors);
                next->onPath = true;
                path.push_back({next, 0});
            }
        }
        return {};
    }

    // The reachable states conjoined, in cycle order, with every member's condition that keeps the
    // conjunction satisfiable.
    Vzz_Bdd JointCondition(const std::vector<OrderNode *> &cycle) {
        // A reference of its own, since the loop frees the product while the reachable states must
        // survive.
        Vzz_Bdd joint = Vzz_VzzIdentity(reach_);
        for (OrderNode *node : cycle) {
            Vzz_Bdd next = Vzz_BddAnd(joint, Condition(node->vertex));
            // A member that would empty the product is left out. With conditions A, B and not A,
            // reachable states that meet A and B give their product with A and B, and the third is
            // skipped.
            if (next == Vzz_BddZero()) continue;
            Vzz_VzzDelete(joint);
            joint = next;
        }
        return joint;
    }

    // Sinks first in array order, each after its predecessors, depth first; each node once.
    std::vector<Vzz_Vertex> Emit() {
        for (auto &node : nodes_) node->done = false;
        std::vector<Vzz_Vertex> order;
        struct Frame {
            OrderNode *node;
            std::size_t next;
        };
        // Without a cycle every node leads to some sink, so walking back from the sinks reaches
        // them all. On a cycle nodes could be missed, which is why FindCycle must have come back
        // empty.
        for (auto &sink : nodes_) {
            if (sink->done || !sink->successors.empty()) continue;
            std::vector<Frame> stack{{sink.get(), 0}};
            SortUnique(&sink->predecessors);
            while (!stack.empty()) {
                Frame &frame = stack.back();
                // A node is written out only when its predecessors are exhausted. With edges a to
                // c and b to c, the sink c is started first but the order becomes a, b, c.
                if (frame.next == frame.node->predecessors.size()) {
                    if (!frame.node->done) {
                        frame.node->done = true;
                        order.push_back(frame.node->vertex);
                    }
                    stack.pop_back();
                    continue;
                }
                OrderNode *before = frame.node->predecessors[frame.next++];
                if (before->done) continue;
                SortUnique(&before->predecessors);
                stack.push_back({before, 0});
            }
        }
        return order;
    }

    // Takes over the joint condition and frees it. The report comes before OutputOrderCycleError,
    // because that call ends the run.
    [[noreturn]] void Fail(const std::vector<OrderNode *> &cycle, Vzz_Bdd joint, const char *text, const char *word) {
        std::fprintf(stderr, "***vetch: %s\n", text);
        std::fflush(stderr);
        ReportCycle(cycle, joint, text);
        Vzz_VzzDelete(joint);
        OutputOrderCycleError(word);
        std::exit(1);  // the message has ended the run
    }

    void ReportCycle(const std::vector<OrderNode *> &cycle, Vzz_Bdd joint, const char *text) {
        PrintSeparator();
        std::fputs("*** vetch: Error: CAN NOT ORDER THE DATA-FLOW ACTIONS STATICALLY\n", stderr);
        std::fflush(stderr);
        // Without rings (the test that is not incremental keeps none) there is no sequence to print.
        Vzz_ListStruct *traceList = nullptr;
        if (joint != Vzz_BddZero() && scNetwork_->stateRings && Vzz_ListGetSize(scNetwork_->stateRings) > 0) {
            traceList = Vzz_SimpleListCreate();
            bool met = false;
            Vzz_Cell cell = Vzz_ListGetFirstCell(scNetwork_->stateRings);
            // Collects the rings from the first up to and including the one that meets the joint
            // condition. If the second of three rings is the first to meet it, the list holds two.
            for (; cell && !met; cell = Vzz_CellGetNext(cell)) {
                auto *ring = static_cast<Vzz_CbfStruct *>(Vzz_CellGetElt(cell));
                Vzz_ListAddEltLast(traceList, ring);
                Vzz_Bdd states = Vzz_CbfGetEquivalentBdd(ring);
                met = Vzz_BddTestAnd(states, joint) != Vzz_BddZero();
                Vzz_VzzDelete(states);
            }
            // The rings are expected to cover the condition; if none meets it, the analysis
            // contradicts itself and the run stops.
            if (!met) Inconsistent("traceList && Vzz_ListGetSize(traceList) > 0", __LINE__);
            auto report = scNetwork_->orderingServices.reportCausalityError;
            if (report)
                report(stderr, scNetwork_, traceList, joint,
                       "Input sequence to a state where actions happen in some order:");
        }
        PrintSeparator();
        std::string out = std::string("*** vetch: ") + text + ":\n";
        char line[1024];
        for (OrderNode *node : cycle) {
            // The action named by the vertex record is preferred to the one of the node. A node
            // that ends up with none is left out of the listing.
            ActionInfo *action = node->info && node->info->actionWord
                                     ? ScNetworkGetActionInfoOfAction(node->info->actionWord, scNetwork_)
                                     : node->action;
            if (!action) continue;
            for (const char *pragma : action->pragmas) {
                int lineNumber, column, signal, instance;
                if (!GetLineColumnSignalInstanceFromPragma(pragma, &lineNumber, &column, &signal, &instance)) continue;
                std::string file, module;
                InstanceNumberGetFileAndModuleNames(scNetwork_, instance, &file, &module);
                std::snprintf(line, sizeof line, "\t- %s, line %d, col %d, %s#%d;\n", file.c_str(), lineNumber, column,
                              module.c_str(), instance);
                out += line;
            }
        }
        std::cerr << out;
        std::cerr.flush();
        // The display shows the cycle only when the simulation display is on (not with -no_kiv),
        // and only in a state the rings lead to.
        if (traceList && scNetwork_->settings.display && scNetwork_->moduleEntry) {
            const OrderingServices &services = scNetwork_->orderingServices;
            // Computed first, because SetNetValuesOnOutNodeCycle then overwrites the nets of the
            // cycle in the same record.
            if (services.computeErrorValues) services.computeErrorValues(scNetwork_, traceList, joint);
            std::vector<Vzz_Vertex> vertices;
            for (OrderNode *node : cycle) vertices.push_back(node->vertex);
            SetNetValuesOnOutNodeCycle(scNetwork_, vertices);
            __ModuleEntry *record = scNetwork_->moduleEntry;
            // The error fields are set before the record is copied, so the copy shown carries
            // them.
            record->run_time_error_code = ShownActionOrderCycle;
            record->error_info = 1;
            // A shallow copy: its tables and names still belong to the original record. That is
            // why plain free releases it; MEDelete would free what the record still uses.
            auto *copy = static_cast<__ModuleEntry *>(std::malloc(sizeof(__ModuleEntry)));
            *copy = *record;
            __ModuleEntry *table[] = {copy};
            if (services.display) services.display(table, 1);
            else ShowCausalityDisplay(scNetwork_, table, 1);
            std::free(copy);
        }
        if (traceList) Vzz_VzzDelete(traceList);
        RemoveHeaderFile();
    }

    ScNetwork *scNetwork_;
    // A reference to the caller's list, which must outlive this object.
    const std::vector<std::vector<Vzz_Vertex>> &threads_;
    std::vector<std::unique_ptr<OrderNode>> nodes_;
    std::unordered_map<Vzz_Vertex, OrderNode *> table_;
    std::vector<OrderNode *> tests_;
    // Owns one BDD for each vertex asked about.
    std::unordered_map<Vzz_Vertex, Vzz_Bdd> conditions_;
    // Points into signalVarsTable, or holds null; nothing here is owned.
    std::unordered_map<Vzz_Vertex, const WordList *> usedVariables_;
    Vzz_Bdd reach_;
};

// The reachable states as one BDD; One when the analysis gave none.
Vzz_Bdd Reach(ScNetwork *scNetwork) {
    // Builds the set on demand if the service exists. The BDD returned is the caller's to free.
    // Falling back to One treats every state as reachable, which can add edges but leaves none
    // out.
    if (!scNetwork->reachableStatesBuilt && scNetwork->orderingServices.buildReachableStateSet)
        scNetwork->orderingServices.buildReachableStateSet(scNetwork);
    if (scNetwork->reachableStatesBuilt && scNetwork->reachableStates)
        return Vzz_CbfGetEquivalentBdd(scNetwork->reachableStates);
    return Vzz_BddOne();
}

}  // namespace

bool ScNetworkBuildOutputOrderUsingThreads(ScNetwork *scNetwork) {
    // A cycle between the actions ends the run while the order is made: once made, it stands.
    if (scNetwork->outputOrderBuilt) return true;
    scNetwork->outputOrderBuilt = true;
    PrintSeparator();
    VetchTrace("Set the output actions order using threads.");
    std::vector<Vzz_Vertex> order;
    // The reachable states are made once, when the first component with several threads needs
    // them: one BDD as large as the state space per component made the ordering quadratic.
    Vzz_Bdd reach = 0;
    bool reachMade = false;
    for (const auto &entry : scNetwork->sccThreadList) {
        if (entry.size() == 1) {
            // A single thread is already a complete order, so no conditions are needed and the
            // reachable states need not be built for it.
            order.insert(order.end(), entry[0].begin(), entry[0].end());
            continue;
        }
        if (!reachMade) reach = Reach(scNetwork), reachMade = true;
        std::vector<Vzz_Vertex> component = ComponentOrder(scNetwork, entry, reach).Build();
        order.insert(order.end(), component.begin(), component.end());
    }
    // The flag, not the value, tells whether there is something to free, as every component may
    // have had a single thread.
    if (reachMade) Vzz_VzzDelete(reach);
    scNetwork->outputOrder = std::move(order);
    return true;
}

// Marks the nets of the cycle in the record for the display, and does nothing without a record or
// a net table.
void SetNetValuesOnOutNodeCycle(ScNetwork *scNetwork, const std::vector<Vzz_Vertex> &cycle) {
    __ModuleEntry *record = scNetwork->moduleEntry;
    if (!record || !record->net_table) return;
    for (Vzz_Vertex vertex : cycle) {
        const char *name = Vzz_VertexGetName(vertex);
        ScInfo *info = ScNetworkGetScInfoOfVertex(vertex, scNetwork);
        // For the output of a test the net shown is that of its partner input, when that one has a
        // name.
        if (info && info->kind == IftOutput && info->partner) {
            ScInfo *input = ScNetworkGetScInfoOfVertex(info->partner, scNetwork);
            if (input && input->name) name = input->name;
        }
        char *end = nullptr;
        long number = std::strtol(name, &end, 10);
        // The whole name must be a decimal net number within the table: "12" passes if there are
        // more than 12 nets, while "12a" and an empty name are skipped.
        if (end == name || *end || number < 0 || number >= record->number_of_nets) continue;
        record->net_table[number].known = 0;
        record->net_table[number].value = 1;
    }
}

}  // namespace vetch
