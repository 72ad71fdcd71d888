#include "front/statement_walk.h"

#include <algorithm>
#include <deque>

namespace front {

namespace {
// The steps still to run, the next one last. A walk a million levels deep keeps millions of
// steps waiting: a deque grows by blocks, where a vector would copy them all at each doubling
// and hold both copies meanwhile.
std::deque<WalkStep> waiting;
bool running = false;
}  // namespace

bool WalkRunning() { return running; }

void Later(WalkStep step) {
    waiting.push_back(std::move(step));
    if (running) return;
    running = true;
    while (!waiting.empty()) {
        WalkStep current = std::move(waiting.back());
        waiting.pop_back();
        size_t scheduled = waiting.size();
        current();
        // The running step's own steps go first, in the order it scheduled them.
        std::reverse(waiting.begin() + std::ptrdiff_t(scheduled), waiting.end());
    }
    running = false;
}

}  // namespace front
