// Replays stored inputs through a harness's entry function, without libFuzzer, so the normal
// build checks that every input once found faulty stays mended.
//
//   <harness>-replay (file | folder)...
#include <signal.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

// Gathers the file names from the arguments, sorts them and passes each file's bytes to the linked
// harness in turn. The first input that aborts ends the run, and the handler learns its name from
// a global.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size);

namespace {

std::string current;

// Restoring the default action before raising again lets the process still die by SIGABRT, so the
// caller sees the failure.
void NameTheInput(int sig) {
    std::fprintf(stderr, "failing input: %s\n", current.c_str());
    signal(sig, SIG_DFL);
    raise(sig);
}

}  // namespace

int main(int argc, char **argv) {
    namespace fs = std::filesystem;
    std::vector<std::string> inputs;
    for (int i = 1; i < argc; ++i) {
        if (fs::is_directory(argv[i])) {
            // Goes one level deep: files in subfolders are not replayed.
            for (const auto &entry : fs::directory_iterator(argv[i]))
                if (entry.is_regular_file()) inputs.push_back(entry.path().string());
        } else {
            inputs.push_back(argv[i]);
        }
    }
    // Directory iteration has no specified order; sorting keeps runs repeatable.
    std::sort(inputs.begin(), inputs.end());
    // An empty folder must not pass for a successful replay.
    if (inputs.empty()) {
        std::fprintf(stderr, "no input to replay\n");
        return 1;
    }
    signal(SIGABRT, NameTheInput);
    for (const std::string &name : inputs) {
        current = name;
        std::ifstream in(name, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "cannot read %s\n", name.c_str());
            return 1;
        }
        std::vector<uint8_t> data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        LLVMFuzzerTestOneInput(data.data(), data.size());
    }
    std::printf("%zu inputs replayed\n", inputs.size());
    return 0;
}
