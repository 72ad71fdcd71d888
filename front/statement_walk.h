// Statements nest as deep as the source, a million levels and more: their checks and their code
// generation run as steps on an explicit stack, never as one call per level.
//
//   void Loop::Code(...) {
//       Later([=] { body->Code(body_entry, end, ...); });   // the body, all it encloses included
//       Later([=] { AppendAt(end, new GoloopStatement(...)); });
//   }
//
// Later(step) runs step once the steps scheduled before it by the running step are done, with
// everything they schedule in turn, and before the steps that were waiting when the running step
// started; with no walk running it runs step, and all it schedules, before returning. So the
// steps of one operation run in the order it schedules them, as the calls of a recursive walk
// would.
#pragma once

#include <functional>

namespace front {

using WalkStep = std::function<void()>;

void Later(WalkStep step);

// True while a walk runs its steps.
bool WalkRunning();

}  // namespace front
