// Fuzzing entry of blesk's ssc reader in soft mode, where every section is taken: the module is read
// from standard input, named as a file, and nothing is written (-s). The netlist writer is not built
// yet: its stop after a clean reading is expected.
#include "fuzz/run_child.h"

int blesk_main(int argc, char **argv);

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    RunProgramOnInput(blesk_main, {"blesk", "-s", "-soft", "/dev/stdin"}, data, size, "no blif netlist writer yet");
    return 0;
}
