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
//
// A deep walk keeps a step waiting for each level, so a waiting step is only its captures and
// one word, its kind: captures of plain values up to StepRoom bytes are copied into the stack
// itself; others (a capture with a destructor, or a larger one) wait in a heap block of their own.
#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>

namespace front {

namespace walk {
const std::size_t StepRoom = 64;
// What a kind of step is: how to run it (and end it) from the address of its captures, and how
// many bytes they take (a multiple of 8, at most StepRoom). One per kind, shared by its steps.
struct StepKind {
    void (*run)(void *captures);
    std::size_t size;
};
// Queues a step of the kind given whose captures are copied from captures.
void Schedule(const StepKind *kind, const void *captures);

template <class S>
constexpr std::size_t CapturesSize() { return (sizeof(S) + 7) / 8 * 8; }
}  // namespace walk

template <class Step>
void Later(Step step) {
    using S = std::decay_t<Step>;
    if constexpr (std::is_trivially_copyable_v<S> && sizeof(S) <= walk::StepRoom &&
                  alignof(S) <= alignof(void *)) {
        // Copied whole, in words (the padding zeroed), and run from a copy once taken off the stack.
        static constexpr walk::StepKind kind{
            [](void *captures) { (*std::launder(static_cast<S *>(captures)))(); }, walk::CapturesSize<S>()};
        alignas(void *) unsigned char room[walk::CapturesSize<S>()] = {};
        new (room) S(std::move(step));
        walk::Schedule(&kind, room);
    } else {
        static constexpr walk::StepKind kind{
            [](void *captures) {
                S *held = *static_cast<S **>(captures);
                struct Free {
                    S *held;
                    ~Free() { delete held; }
                } free{held};
                (*held)();
            },
            sizeof(S *)};
        S *box = new S(std::move(step));
        walk::Schedule(&kind, &box);
    }
}

// True while a walk runs its steps.
bool WalkRunning();

}  // namespace front
