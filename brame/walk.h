// The walks over the control flow (static analysis, wiring) run on an explicit stack of steps
// rather than by recursion, so that a long chain of statements cannot overflow the call stack.
//
// A step that would call another statement and then go on pushes what follows the call first and
// the call last: steps run last in, first out, so the call and everything it pushes run before
// the rest. A call that answers a goloop set leaves it in `result`; `saved` keeps partial answers
// of steps that gather several calls.
#pragma once

#include <deque>
#include <functional>
#include <ostream>
#include <vector>

#include "brame/goloop_set.h"

namespace brame {

class Walk {
public:
    typedef std::function<void()> Step;

    void Push(Step step) { steps.push_back(std::move(step)); }
    // Runs steps until none is left.
    void Run() {
        while (!steps.empty()) {
            Step step = std::move(steps.back());
            steps.pop_back();
            step();
        }
    }

    GoloopSet result;
    std::vector<GoloopSet> saved;

private:
    // A deque: a long chain leaves one step per statement waiting, and a deque grows without
    // copying them or holding twice their room.
    std::deque<Step> steps;
};

// The walk of the module being translated; made with the module, so that its goloop sets belong
// to the module's goloop size.
Walk &TheWalk();

// Standard error, after the trace prefix "--- brame : ".
std::ostream &TraceLine();

}  // namespace brame
