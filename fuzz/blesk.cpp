// Fuzzing entry of blesk in soft mode, where every section is taken: the module is read from
// standard input, named as a file, and its netlists go to the null device (-s).
#include "fuzz/run_child.h"

int blesk_main(int argc, char **argv);

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    RunProgramOnInput(blesk_main, {"blesk", "-s", "-soft", "/dev/stdin"}, data, size);
    return 0;
}
