// The leak check of the harnesses' children, tried on a program of its own: its input says what
// it does with one block before it exits (the way the chain's programs end, from inside a call).
//   lose: drops the only pointer to it, a leak;
//   hold: keeps it in a global until exit, as the programs keep their tables;
//   frame: keeps it in a frame still below the exit, as a parse stopped by an error does;
//   drop: keeps it in a static object whose destructor drops the pointer, as a static list that
//         frees its cells but not what they point to: a leak once the exit has run the destructors;
//   free: frees it.
#include <cstdlib>
#include <string>

#include "fuzz/run_child.h"

namespace {

// Never read: volatile, so that an optimised build still stores the block here.
char *volatile held = nullptr;

struct DroppedAtExit {
    char *volatile block = nullptr;
    ~DroppedAtExit() { block = nullptr; }
};
DroppedAtExit dropped;

[[noreturn]] void EndFrom(char *local) {
    // The frame's pointer must still be in memory when the exit looks for leaks.
    asm volatile("" : : "r"(local) : "memory");
    std::exit(0);
}

// Kept out of line, so that no register of the caller still holds the block at the exit.
[[gnu::noinline]] void Lose() {
    char *block = new char[64];
    asm volatile("" : : "r"(block) : "memory");
}

int LeakyMain(int, char **argv) {
    const std::string what = argv[1];
    if (what == "lose") {
        Lose();
        return 0;
    }
    char *block = new char[64];
    asm volatile("" : : "r"(block) : "memory");
    if (what == "hold") held = block;
    else if (what == "drop") dropped.block = block;
    else if (what == "frame") EndFrom(block);
    else delete[] block;
    return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    std::string what(reinterpret_cast<const char *>(data), size);
    while (!what.empty() && (what.back() == '\n' || what.back() == ' ')) what.pop_back();
    RunProgramOnInput(LeakyMain, {"leaky", what.c_str()}, data, size);
    return 0;
}
