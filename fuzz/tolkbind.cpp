// Fuzzing entry of tolk's binder: ic through the reader, the instantiation graph, the expansion of
// the main module and the lc writer.
#include "fuzz/run_child.h"

int tolk_main(int argc, char **argv);

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    RunProgramOnInput(tolk_main, {"tolk"}, data, size);
    return 0;
}
