#include "front/statement_walk.h"

#include <cstring>
#include <vector>

namespace front {

namespace {
// A step as it waits: its captures, then its kind, so that steps of any size can be taken from
// the top of a stack of bytes.
using Trailer = const walk::StepKind *;

// A stack of bytes in chunks: growing never copies what waits, nor holds two copies of it.
// A step never spans two chunks.
class ByteStack {
public:
    static const std::size_t ChunkSize = std::size_t(64) << 10;

    bool Empty() {
        while (top > 0 && chunks[top].used == 0) --top;
        return chunks.empty() || chunks[top].used == 0;
    }

    void Push(const void *captures, Trailer kind) {
        std::size_t size = kind->size, need = size + sizeof(Trailer);
        if (chunks.empty()) NewChunk();
        if (chunks[top].used + need > ChunkSize) {
            ++top;
            if (top == chunks.size()) NewChunk();
            chunks[top].used = 0;
        }
        Chunk &chunk = chunks[top];
        std::memcpy(chunk.data + chunk.used, captures, size);
        std::memcpy(chunk.data + chunk.used + size, &kind, sizeof kind);
        chunk.used += need;
    }

    // The captures of the top step and its trailer (after Empty said no); the step stays until Drop.
    unsigned char *Top(Trailer &trailer) {
        Chunk &chunk = chunks[top];
        std::memcpy(&trailer, chunk.data + chunk.used - sizeof(Trailer), sizeof trailer);
        return chunk.data + chunk.used - sizeof(Trailer) - trailer->size;
    }
    void Drop(Trailer trailer) { chunks[top].used -= trailer->size + sizeof(Trailer); }

private:
    struct Chunk {
        unsigned char *data;
        std::size_t used;
    };
    void NewChunk() {
        chunks.push_back({new unsigned char[ChunkSize], 0});
    }
    std::vector<Chunk> chunks;  // kept once made, for the next deep walk
    std::size_t top = 0;
};

ByteStack waiting;
// The steps the running step schedules, in its order; they go on the stack once it returns,
// the first on top.
std::vector<unsigned char> scheduled;
bool running = false;

void MoveScheduled() {
    std::size_t end = scheduled.size();
    while (end > 0) {
        Trailer trailer;
        std::memcpy(&trailer, scheduled.data() + end - sizeof(Trailer), sizeof trailer);
        std::size_t start = end - sizeof(Trailer) - trailer->size;
        waiting.Push(scheduled.data() + start, trailer);
        end = start;
    }
    scheduled.clear();
}
}  // namespace

bool WalkRunning() { return running; }

void walk::Schedule(const StepKind *kind, const void *captures) {
    std::size_t at = scheduled.size();
    scheduled.resize(at + kind->size + sizeof(Trailer));
    std::memcpy(scheduled.data() + at, captures, kind->size);
    std::memcpy(scheduled.data() + at + kind->size, &kind, sizeof kind);
    if (running) return;
    running = true;
    MoveScheduled();
    while (!waiting.Empty()) {
        Trailer trailer;
        unsigned char *step = waiting.Top(trailer);
        // Steps it schedules wait aside until it returns, so its captures stay where they are.
        trailer->run(step);
        waiting.Drop(trailer);
        MoveScheduled();
    }
    running = false;
}

}  // namespace front
