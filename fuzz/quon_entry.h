// The object-code reader's fuzzing entries run quon under the name of one of its personalities,
// which is also the name its reports carry. quon writes a file: each harness process keeps it in
// a folder of its own, so harnesses running side by side never share one.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <string>

#include "fuzz/run_child.h"

int quon_main(int argc, char **argv);

// Made on first use; the harness process removes it, and the C file in it, when it ends (the
// children end through _exit and leave it alone).
class QuonFolder {
public:
    QuonFolder() {
        const char *tmp = std::getenv("TMPDIR");
        path = std::string(tmp && *tmp ? tmp : "/tmp") + "/fuzz-quon-XXXXXX";
        if (!mkdtemp(path.data())) std::abort();
    }
    ~QuonFolder() {
        unlink((path + "/fuzz.c").c_str());
        rmdir(path.c_str());
    }
    std::string path;
};

inline const char *QuonOutputFolder() {
    static QuonFolder folder;
    return folder.path.c_str();
}

// Until quon writes C from automata and from sc nets, it stops on those bodies with an internal
// error once their declarations are read: that stop is expected, not a fault.
inline void RunQuon(const char *personality, const uint8_t *data, size_t size) {
    RunProgramOnInput(quon_main, {personality, "-D", QuonOutputFolder(), "-B", "fuzz"}, data, size,
                      "no C code producer for ");
}
