// The walks over the control flow (static analysis, wiring) run on an explicit stack of steps
// rather than by recursion, so that a long chain of statements cannot overflow the call stack.
//
// A step that would call another statement and then go on pushes what follows the call first and
// the call last: steps run last in, first out, so the call and everything it pushes run before
// the rest. A call that answers a goloop set leaves it in `result`; `saved` keeps partial answers
// of steps that gather several calls.
#pragma once

#include <functional>
#include <ostream>
#include <vector>

#include "brame/goloop_set.h"

namespace brame {

class Walk {
public:
    typedef std::function<void()> Step;

    void Push(Step step) {
        // Past a few pages the room jumps to a block the heap gives back whole once freed,
        // rather than leave a trail of middle-sized blocks with the heap as it doubles.
        if (steps.size() == steps.capacity() && steps.capacity() >= MiddleRoom && steps.capacity() < LargeRoom)
            steps.reserve(LargeRoom);
        steps.push_back(std::move(step));
    }
    // Runs steps until none is left.
    void Run() {
        while (!steps.empty()) {
            Step step = std::move(steps.back());
            steps.pop_back();
            step();
        }
        // A large room goes back at once: the static walk of a long chain holds a step per
        // statement, more than the wiring that follows needs, and the wiring ends where the
        // module's memory peaks. A small one stays for the next walk.
        if (steps.capacity() > KeptRoom) std::vector<Step>().swap(steps);
    }
    // Steps the walk has room for (to see what it keeps between walks).
    std::size_t Room() const { return steps.capacity(); }
    static constexpr std::size_t MiddleRoom = 1u << 15;
    static constexpr std::size_t LargeRoom = 1u << 17;
    static constexpr std::size_t KeptRoom = 1u << 16;

    GoloopSet result;
    std::vector<GoloopSet> saved;

private:
    // A long chain leaves one step per statement waiting. A vector's room is one block, which
    // the heap gives back whole when the walk ends (a deque's many blocks would stay with the
    // heap, to serve only blocks of their size).
    std::vector<Step> steps;
};

// The walk of the module being translated; made with the module, so that its goloop sets belong
// to the module's goloop size.
Walk &TheWalk();

// Standard error, after the trace prefix "--- brame : ".
std::ostream &TraceLine();

}  // namespace brame
