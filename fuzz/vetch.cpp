// Fuzzing entry of vetch: sc through the reader and the network it builds, then the exclusion
// listing, which walks that network.
#include "fuzz/run_child.h"

int vetch_main(int argc, char **argv);

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    RunProgramOnInput(vetch_main, {"vetch", "-sel_print"}, data, size);
    return 0;
}
