// The threads of the actions of each strongly connected component, and the weak topological order
// of the network. Every walk keeps its own stack: chains as long as the input never use the
// machine's stack.
#include <cstring>
#include <deque>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "causality/vetch.h"

namespace vetch {

namespace {

typedef std::unordered_map<Vzz_Vertex, std::size_t> ThreadMap;

// Depth-first search from start through the inputs (backward) or the fanouts (forward) for a vertex
// already in a thread: a boundary vertex or one already visited ends its branch; a vertex's
// neighbours are checked in the kit's order, a mapped one giving its thread at once. Forward, every
// vertex of the path that found the thread is mapped to it.
bool SearchThread(Vzz_Vertex start, bool forward, ScNetwork *scNetwork, ThreadMap *map, std::size_t *thread) {
    struct Frame {
        Vzz_Vertex vertex;
        std::size_t next;
    };
    std::unordered_set<Vzz_Vertex> visited;
    std::vector<Frame> stack;
    auto enter = [&](Vzz_Vertex x) {
        if (scNetwork->orderBoundarySet.count(x) || !visited.insert(x).second) return;
        stack.push_back({x, 0});
    };
    enter(start);
    while (!stack.empty()) {
        Frame &frame = stack.back();
        const auto &next = forward ? Vzz_VertexGetFanout(frame.vertex) : Vzz_VertexGetFanin(frame.vertex);
        if (frame.next == next.size()) {
            stack.pop_back();
            continue;
        }
        Vzz_Vertex u = next[frame.next++];
        auto found = map->find(u);
        if (found == map->end()) {
            enter(u);
            continue;
        }
        *thread = found->second;
        if (forward)
            for (const Frame &f : stack) (*map)[f.vertex] = *thread;
        return true;
    }
    return false;
}

// The vertices x reaches backward through inputs without crossing a boundary vertex (x itself
// included, and the boundary vertices met). The walk goes only as far as the question asked needs
// and keeps what it found for the next one: the questions about one vertex cost one walk at most.
class BackwardReach {
 public:
    BackwardReach(Vzz_Vertex x, ScNetwork *scNetwork) : scNetwork_(scNetwork), stack_{x} {}

    bool Reaches(Vzz_Vertex e) {
        if (met_.count(e)) return true;
        while (!stack_.empty()) {
            Vzz_Vertex y = stack_.back();
            stack_.pop_back();
            if (!met_.insert(y).second) continue;
            if (!scNetwork_->orderBoundarySet.count(y)) {
                const auto &fanin = Vzz_VertexGetFanin(y);
                stack_.insert(stack_.end(), fanin.rbegin(), fanin.rend());
            }
            if (y == e) return true;
        }
        return false;
    }

 private:
    ScNetwork *scNetwork_;
    std::vector<Vzz_Vertex> stack_;
    std::unordered_set<Vzz_Vertex> met_;
};

// v goes after the leading run of the thread's actions it depends on.
void InsertInThread(Vzz_Vertex v, std::deque<Vzz_Vertex> *thread, ScNetwork *scNetwork) {
    BackwardReach reach(v, scNetwork);
    auto place = thread->begin();
    while (place != thread->end() && reach.Reaches(*place)) ++place;
    thread->insert(place, v);
}

std::vector<std::vector<Vzz_Vertex>> PartitionIntoThreads(const std::vector<Vzz_Vertex> &actions,
                                                          ScNetwork *scNetwork) {
    std::vector<std::deque<Vzz_Vertex>> threads{{actions[0]}};
    ThreadMap map{{actions[0], 0}};
    for (std::size_t i = 1; i < actions.size(); i++) {
        Vzz_Vertex v = actions[i];
        // A forward search maps its whole path to the thread it found: an action met on that path
        // joins that thread when its turn comes.
        std::size_t thread = 0;
        auto mapped = map.find(v);
        bool found = mapped != map.end();
        if (found)
            thread = mapped->second;
        else
            found = SearchThread(v, false, scNetwork, &map, &thread) || SearchThread(v, true, scNetwork, &map, &thread);
        if (found) {
            InsertInThread(v, &threads[thread], scNetwork);
            map[v] = thread;
        } else {
            map[v] = threads.size();
            threads.push_back({v});
        }
    }
    std::vector<std::vector<Vzz_Vertex>> entry;
    for (auto &thread : threads) entry.emplace_back(thread.begin(), thread.end());
    return entry;
}

bool IsCutActionKind(Vzz_Vertex action, ScNetwork *scNetwork) {
    auto found = scNetwork->vtxToActionsTable.find(action);
    return found != scNetwork->vtxToActionsTable.end() && found->second &&
           (found->second->kind == DszAction || found->second->kind == IfAction);
}

}  // namespace

void ScNetworkSetOutputOrder(ScNetwork *scNetwork) {
    scNetwork->orderBoundaryList.clear();
    scNetwork->orderBoundarySet.clear();
    for (Vzz_Vertex vertex : VertexVector(Vzz_NetworkGetConstVertexList(scNetwork->network))) {
        if (Vzz_VertexTestIsCombinationalInput(vertex) || Vzz_VertexTestIsClock(vertex)) {
            scNetwork->orderBoundaryList.push_back(vertex);
            scNetwork->orderBoundarySet.insert(vertex);
            continue;
        }
        ScInfo *info = ScNetworkGetScInfoOfVertex(vertex, scNetwork);
        if (!info) continue;
        for (const char *pragma : info->pragmas) {
            if (!std::strstr(pragma, "sip:") && !std::strstr(pragma, "siu:")) continue;
            scNetwork->orderBoundaryList.push_back(vertex);
            scNetwork->orderBoundarySet.insert(vertex);
        }
    }
}

void ScNetworkBuildSccThreadList(ScNetwork *scNetwork) {
    scNetwork->sccThreadList.clear();
    scNetwork->cutActionList.clear();
    std::unordered_set<Vzz_Vertex> cutSet;  // the cut actions listed, for a look-up in constant time
    for (const std::vector<Vzz_Vertex> &vertices : scNetwork->sccComponents) {
        std::vector<Vzz_Vertex> actions;
        for (Vzz_Vertex vertex : vertices)
            if (Vzz_VertexTestIsOutput(vertex)) actions.push_back(vertex);
        if (actions.empty()) continue;
        if (vertices.size() > 1) {
            for (Vzz_Vertex action : actions) {
                if (!IsCutActionKind(action, scNetwork)) continue;
                if (cutSet.insert(action).second) scNetwork->cutActionList.push_back(action);
            }
        }
        if (actions.size() == 1)
            scNetwork->sccThreadList.push_back({actions});
        else
            scNetwork->sccThreadList.push_back(PartitionIntoThreads(actions, scNetwork));
    }
}

// --- The weak topological order -----------------------------------------------------------------------
//
// A vertex's visit numbers it, pushes it, and visits its unnumbered fanouts (registers excluded);
// the least number it meets is its head. A vertex that is its own head is finished: alone it makes
// a vertex record, on a loop the vertices above it are numbered 0 again and its component is made
// by visiting its fanouts once more into a new record. Each record goes at the front of the record
// that encloses it. The frames below are the activations of that visit and of the component's
// making, in the order a recursive visit would run them.

namespace {

const unsigned long Finished = ~0UL;

struct WtoBuilder {
    enum Step { Fanouts, AfterComponent, ComponentFanouts };
    struct Frame {
        Step step;
        Vzz_Vertex vertex;
        Vzz_WtoStruct *into;       // the record the visit adds to
        std::size_t next = 0;      // next fanout
        unsigned long number = 0;  // the vertex's own number
        unsigned long head = 0;
        bool loop = false;
        Vzz_WtoStruct *component = nullptr;  // the component being made
    };
    std::unordered_map<Vzz_Vertex, unsigned long> numbers;
    std::vector<Vzz_Vertex> stack;
    std::vector<Frame> frames;
    unsigned long counter = 0;

    static void PutFirst(Vzz_WtoStruct *into, Vzz_WtoStruct *record) {
        Vzz_Assert(into->type == Vzz_cWtoComponent);
        Vzz_ListAddEltFirst(into->list, record);
    }

    void Enter(Vzz_Vertex v, Vzz_WtoStruct *into) {
        unsigned long n = ++counter;
        numbers[v] = n;
        stack.push_back(v);
        Frame frame{Fanouts, v, into};
        frame.number = frame.head = n;
        frames.push_back(frame);
    }

    // Runs the visit of v into the record; returns v's head.
    unsigned long Visit(Vzz_Vertex v, Vzz_WtoStruct *into) {
        std::size_t base = frames.size();
        Enter(v, into);
        unsigned long returned = 0;
        bool hasReturned = false;  // the frame on top gets the head of the visit that just ended
        while (frames.size() > base) {
            Frame &frame = frames.back();
            const auto &fanout = Vzz_VertexGetFanout(frame.vertex);
            if (frame.step == Fanouts) {
                if (hasReturned) {
                    hasReturned = false;
                    if (returned <= frame.head) {
                        frame.head = returned;
                        frame.loop = true;
                    }
                }
                bool descended = false;
                while (frame.next < fanout.size()) {
                    Vzz_Vertex w = fanout[frame.next++];
                    if (Vzz_VertexTestIsLatch(w)) continue;
                    unsigned long number = numbers[w];
                    if (number == 0) {
                        Enter(w, frame.into);
                        descended = true;
                        break;
                    }
                    if (number <= frame.head) {
                        frame.head = number;
                        frame.loop = true;
                    }
                }
                if (descended) continue;
                if (frame.head != frame.number) {
                    returned = frame.head;
                    hasReturned = true;
                    frames.pop_back();
                    continue;
                }
                numbers[frame.vertex] = Finished;
                if (!frame.loop) {
                    stack.pop_back();
                    PutFirst(frame.into, Vzz_WtoCreateVertex(frame.vertex));
                    returned = frame.head;
                    hasReturned = true;
                    frames.pop_back();
                    continue;
                }
                for (Vzz_Vertex top = stack.back(); top != frame.vertex; top = stack.back()) {
                    numbers[top] = 0;
                    stack.pop_back();
                }
                stack.pop_back();
                frame.component = Vzz_WtoCreateComponent();
                frame.step = AfterComponent;
                Frame making{ComponentFanouts, frame.vertex, frame.component};
                frames.push_back(making);
                continue;
            }
            if (frame.step == ComponentFanouts) {
                hasReturned = false;  // the heads of the visits made here are not needed
                bool descended = false;
                while (frame.next < fanout.size()) {
                    Vzz_Vertex w = fanout[frame.next++];
                    if (Vzz_VertexTestIsLatch(w) || numbers[w] != 0) continue;
                    Enter(w, frame.into);
                    descended = true;
                    break;
                }
                if (descended) continue;
                PutFirst(frame.into, Vzz_WtoCreateVertex(frame.vertex));
                frames.pop_back();
                continue;
            }
            // AfterComponent: the component is made; it goes into the enclosing record.
            PutFirst(frame.into, frame.component);
            returned = frame.head;
            hasReturned = true;
            frames.pop_back();
        }
        return returned;
    }
};

}  // namespace

void ScNetworkBuildWto(ScNetwork *scNetwork) {
    WtoBuilder builder;
    for (Vzz_Vertex vertex : VertexVector(Vzz_NetworkGetConstVertexList(scNetwork->network)))
        builder.numbers[vertex] = 0;
    Vzz_WtoStruct *top = Vzz_WtoCreateComponent();
    for (Vzz_Vertex root : scNetwork->rootList) builder.Visit(root, top);
    if (scNetwork->wto) Vzz_VzzDelete(scNetwork->wto);
    scNetwork->wto = top;
}

}  // namespace vetch
