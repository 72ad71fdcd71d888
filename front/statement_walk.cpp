#include "front/statement_walk.h"

#include <sys/mman.h>

#include <cstddef>
#include <cstdlib>
#include <cstdint>
#include <cstring>
#include <vector>

#include "tessil/allocate.h"

namespace front {

namespace {
// A step as it waits: its captures, then its kind, so that steps of any size can be taken from
// the top of a stack of bytes.
using Trailer = const walk::StepKind *;

template <std::size_t words>
inline void CopyFixed(unsigned char *to, const unsigned char *from) {
    std::uint64_t copy[words];
    std::memcpy(copy, from, sizeof copy);
    std::memcpy(to, copy, sizeof copy);
}

// Captures are whole words, at most StepRoom bytes: copied as a fixed number of words, without
// a call or a loop.
void CopyWords(unsigned char *to, const unsigned char *from, std::size_t bytes) {
    static_assert(walk::StepRoom == 64, "one case per number of words");
    switch (bytes / 8) {
    case 0: return;
    case 1: CopyFixed<1>(to, from); return;
    case 2: CopyFixed<2>(to, from); return;
    case 3: CopyFixed<3>(to, from); return;
    case 4: CopyFixed<4>(to, from); return;
    case 5: CopyFixed<5>(to, from); return;
    case 6: CopyFixed<6>(to, from); return;
    case 7: CopyFixed<7>(to, from); return;
    default: CopyFixed<8>(to, from); return;
    }
}

// A stack of bytes in chunks: growing never copies what waits, nor holds two copies of it.
// A step never spans two chunks.
class ByteStack {
public:
    // Whole huge pages: a deep walk fills tens of megabytes, and touching them page by page
    // would cost more than the steps themselves.
    static const std::size_t ChunkSize = std::size_t(2) << 20;

    struct Mark {
        std::size_t chunk;
        std::size_t used;
        bool operator==(const Mark &other) const { return chunk == other.chunk && used == other.used; }
    };

    ByteStack() = default;
    ByteStack(const ByteStack &) = delete;
    ByteStack &operator=(const ByteStack &) = delete;
    ~ByteStack() {
        for (Chunk &chunk : chunks) std::free(chunk.data);
    }

    bool Empty() {
        while (top > 0 && chunks[top].used == 0) --top;
        return chunks.empty() || chunks[top].used == 0;
    }

    Mark Position() const { return {top, chunks.empty() ? 0 : chunks[top].used}; }

    void Push(const unsigned char *captures, Trailer kind) {
        std::size_t size = kind->size, need = size + sizeof(Trailer);
        if (chunks.empty()) NewChunk();
        if (chunks[top].used + need > ChunkSize) {
            ++top;
            if (top == chunks.size()) NewChunk();
            chunks[top].used = 0;
        }
        Chunk &chunk = chunks[top];
        CopyWords(chunk.data + chunk.used, captures, size);
        std::memcpy(chunk.data + chunk.used + size, &kind, sizeof kind);
        chunk.used += need;
    }

    // Takes the top step (after Empty said no): its captures are copied to room.
    Trailer Pop(unsigned char *room) {
        Chunk &chunk = chunks[top];
        Trailer kind;
        std::memcpy(&kind, chunk.data + chunk.used - sizeof(Trailer), sizeof kind);
        chunk.used -= kind->size + sizeof(Trailer);
        CopyWords(room, chunk.data + chunk.used, kind->size);
        return kind;
    }

    // The steps pushed since mark go back in the opposite order, so that the first pushed ends
    // on top. A single step stays where it is.
    void ReverseSince(Mark mark) {
        Mark at = Position();
        if (at == mark) return;
        // The steps, newest first, each as its kind then its captures. The scratch room only
        // grows, so a step costs no resize of its own.
        std::size_t filled = 0;
        bool first = true;
        while (!(at == mark)) {
            if (at.used == 0) {  // the rest is in the chunk below
                --at.chunk;
                at.used = chunks[at.chunk].used;
                continue;
            }
            const unsigned char *data = chunks[at.chunk].data;
            Trailer kind;
            std::memcpy(&kind, data + at.used - sizeof(Trailer), sizeof kind);
            at.used -= kind->size + sizeof(Trailer);
            if (first && at == mark) return;
            first = false;
            std::size_t end = filled;
            filled += sizeof(Trailer) + kind->size;
            if (filled > scratch.size()) scratch.resize(filled > 2 * scratch.size() ? filled : 2 * scratch.size());
            std::memcpy(scratch.data() + end, &kind, sizeof kind);
            CopyWords(scratch.data() + end + sizeof(Trailer), data + at.used, kind->size);
        }
        top = mark.chunk;
        chunks[top].used = mark.used;
        for (std::size_t next = 0; next < filled;) {
            Trailer kind;
            std::memcpy(&kind, scratch.data() + next, sizeof kind);
            Push(scratch.data() + next + sizeof(Trailer), kind);
            next += sizeof(Trailer) + kind->size;
        }
    }

private:
    struct Chunk {
        unsigned char *data;
        std::size_t used;
    };
    void NewChunk() {
        if (chunks.size() == chunks.capacity()) chunks.reserve(chunks.size() * 2 + 4);
        void *data = tessil::AllocateOrAskHandler([] { return std::aligned_alloc(ChunkSize, ChunkSize); });
#ifdef MADV_HUGEPAGE
        madvise(data, ChunkSize, MADV_HUGEPAGE);
#endif
        chunks.push_back({static_cast<unsigned char *>(data), 0});
    }
    std::vector<Chunk> chunks;  // kept once made, for the next deep walk
    std::size_t top = 0;
    std::vector<unsigned char> scratch;
};

ByteStack waiting;
bool running = false;
}  // namespace

bool WalkRunning() { return running; }

// A step scheduled while a walk runs goes on top of the stack at once; when the running step
// returns, the steps it scheduled are turned round, the first scheduled on top.
void walk::Schedule(const StepKind *kind, const void *captures) {
    waiting.Push(static_cast<const unsigned char *>(captures), kind);
    if (running) return;
    running = true;
    while (!waiting.Empty()) {
        alignas(std::max_align_t) unsigned char step[StepRoom];
        const StepKind *current = waiting.Pop(step);
        ByteStack::Mark mark = waiting.Position();
        current->run(step);
        waiting.ReverseSince(mark);
    }
    running = false;
}

}  // namespace front
