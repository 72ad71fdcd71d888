#include "brame/walk.h"

#include <cstring>

namespace brame {

Walk::~Walk() {
    PopAll(Action::Destroy);
    for (Chunk &chunk : chunks) ::operator delete(chunk.base);
}

void Walk::NextChunk() {
    if (chunks.empty()) {
        chunks.push_back({static_cast<char *>(::operator new(ChunkBytes)), nullptr});
        floor = chunks[0].base;
        current = 0;
    } else {
        chunks[current].top = top;
        if (++current == chunks.size()) chunks.push_back({static_cast<char *>(::operator new(ChunkBytes)), nullptr});
    }
    top = chunks[current].base;
    end = top + ChunkBytes;
}

void Walk::PopInto(void *room, Handler &handler) {
    std::memcpy(&handler, top - sizeof(Handler), sizeof(Handler));
    char *body = top - sizeof(Handler) - handler(Action::Size, nullptr, nullptr);
    handler(Action::Move, body, room);
    top = body;
    if (top == chunks[current].base && current > 0) {
        // Back in the chunk below. One empty chunk stays above it, so that a walk that goes to and
        // fro across the boundary does not take and give back a chunk each time.
        if (chunks.size() > current + 1) {
            ::operator delete(chunks.back().base);
            chunks.pop_back();
        }
        current--;
        top = chunks[current].top;
        end = chunks[current].base + ChunkBytes;
    }
}

void Walk::PopAll(Action action) {
    while (!Empty()) {
        alignas(Walk::Word) char body[MaxCapture];
        Handler handler;
        PopInto(body, handler);
        handler(action, body, nullptr);
    }
}

void Walk::Run() {
    PopAll(Action::Run);
    // The walk ends where the module's memory is highest: a long chain's chunks go back at once.
    while (chunks.size() > 1) {
        ::operator delete(chunks.back().base);
        chunks.pop_back();
    }
}

}  // namespace brame
