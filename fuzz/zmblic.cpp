// Fuzzing entry of zmblic: source text through the checks and the ic writer.
#include "fuzz/run_child.h"

int zmblic_main(int argc, char **argv);

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    RunProgramOnInput(zmblic_main, {"zmblic"}, data, size);
    return 0;
}
