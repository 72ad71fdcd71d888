// Fuzzing entry of sorvex: sc through the reader, the sort and the ssc writer.
#include "fuzz/run_child.h"

int sorvex_main(int argc, char **argv);

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    RunProgramOnInput(sorvex_main, {"sorvex"}, data, size);
    return 0;
}
