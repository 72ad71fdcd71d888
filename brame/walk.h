// The walks over the control flow (static analysis, wiring) run on an explicit stack of steps
// rather than by recursion, so that a long chain of statements cannot overflow the call stack.
//
// A step that would call another statement and then go on pushes what follows the call first and
// the call last: steps run last in, first out, so the call and everything it pushes run before
// the rest. A call that answers a goloop set leaves it in `result`; `saved` keeps partial answers
// of steps that gather several calls.
#pragma once

#include <cstddef>
#include <new>
#include <ostream>
#include <type_traits>
#include <utility>
#include <vector>

#include "brame/goloop_set.h"

namespace brame {

class Walk {
public:
    Walk() = default;
    // Steps still waiting (a walk cut short by an error) are destroyed unrun.
    ~Walk();
    Walk(const Walk &) = delete;
    Walk &operator=(const Walk &) = delete;

    // A step is any callable of no argument whose captures fit in MaxCapture bytes. It is kept in
    // the stack itself, in as many words as its captures take plus one, never in a block of its own.
    template <class F> void Push(F &&step) {
        using Body = std::decay_t<F>;
        static_assert(sizeof(Body) <= MaxCapture, "a walk step captures too much");
        static_assert(alignof(Body) <= alignof(Word), "a walk step needs more than word alignment");
        constexpr std::size_t room = RoundUp(sizeof(Body));
        char *at = Take(room + sizeof(Handler));
        new (at) Body(std::forward<F>(step));
        new (at + room) Handler(&Handle<Body>);
    }
    // Runs steps until none is left, then gives back every chunk but the first.
    void Run();

    // Chunks the walk holds (to see what it keeps between walks).
    std::size_t Chunks() const { return chunks.size(); }
    // The chunks never move, so a deep walk touches the room of its deepest point once and copies
    // nothing. A chunk is past the size of the blocks the heap keeps on its free lists: freed, it
    // gives its pages back, which the pins wired after a deep static walk then take.
    static constexpr std::size_t ChunkBytes = std::size_t(4) << 20;
    static constexpr std::size_t MaxCapture = 64;

    GoloopSet result;
    std::vector<GoloopSet> saved;

private:
    typedef void *Word;
    enum class Action { Size, Move, Run, Destroy };
    // What a step's body does, by its type: its size, moving it elsewhere, running it once
    // (which also destroys it), destroying it unrun.
    typedef std::size_t (*Handler)(Action action, void *body, void *to);

    static constexpr std::size_t RoundUp(std::size_t size) {
        return (size + sizeof(Word) - 1) / sizeof(Word) * sizeof(Word);
    }
    template <class Body> static std::size_t Handle(Action action, void *body, void *to) {
        Body *b = static_cast<Body *>(body);
        switch (action) {
        case Action::Size: break;
        case Action::Move:
            new (to) Body(std::move(*b));
            b->~Body();
            break;
        case Action::Run:
            (*b)();
            b->~Body();
            break;
        case Action::Destroy: b->~Body(); break;
        }
        return RoundUp(sizeof(Body));
    }

    struct Chunk {
        char *base;
        char *top;  // where the steps ended when the walk went on in the next chunk
    };
    // Room for bytes at the top, in a chunk of its own if the current one lacks it.
    char *Take(std::size_t bytes) {
        if (std::size_t(end - top) < bytes) NextChunk();
        char *at = top;
        top += bytes;
        return at;
    }
    void NextChunk();
    // Moves the top step into room and takes it off the stack.
    void PopInto(void *room, Handler &handler);
    // Takes every step off the stack, running or destroying each (Action::Run or Destroy).
    void PopAll(Action action);
    bool Empty() const { return top == floor; }

    std::vector<Chunk> chunks;
    std::size_t current = 0;  // the chunk of the top step
    char *floor = nullptr;    // the base of the first chunk
    char *top = nullptr;
    char *end = nullptr;
};

// The walk of the module being translated; made with the module, so that its goloop sets belong
// to the module's goloop size.
Walk &TheWalk();

// Standard error, after the trace prefix "--- brame : ".
std::ostream &TraceLine();

}  // namespace brame
