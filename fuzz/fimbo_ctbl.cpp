// Fuzzing entry of fimbo's control-table reader: the input is the control table, the netlist
// after it is empty, nothing is written (-s).
#include "fuzz/run_child.h"

int fimbo_main(int argc, char **argv);

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    RunProgramOnInput(fimbo_main, {"fimbo", "-s", "-ctbl", "/dev/stdin", "/dev/null"}, data, size);
    return 0;
}
