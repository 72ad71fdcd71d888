// Fuzzing entry of blesk's ssc reader outside soft mode: the pure-code checks of tests and calls.
#include "fuzz/run_child.h"

int blesk_main(int argc, char **argv);

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    RunProgramOnInput(blesk_main, {"blesk", "-s", "/dev/stdin"}, data, size, "no blif netlist writer yet");
    return 0;
}
