// Fuzzing entry of tolk: ic through the reader and its printer.
#include "fuzz/run_child.h"

int tolk_main(int argc, char **argv);

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    RunProgramOnInput(tolk_main, {"tolk", "-parseonly"}, data, size);
    return 0;
}
