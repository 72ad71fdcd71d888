// Fuzzing entry of blesk outside soft mode: the pure-code checks, the counters and their models.
#include "fuzz/run_child.h"

int blesk_main(int argc, char **argv);

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    RunProgramOnInput(blesk_main, {"blesk", "-s", "/dev/stdin"}, data, size);
    return 0;
}
