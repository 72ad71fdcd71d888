// Fuzzing entry of brame: lc through the reader and the translation to sc.
#include "fuzz/run_child.h"

int brame_main(int argc, char **argv);

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    RunProgramOnInput(brame_main, {"brame"}, data, size);
    return 0;
}
