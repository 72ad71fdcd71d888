// Fuzzing entry of trov: sc8 through the reader, the circuit, the exploration and the oc writer.
// trov reports a circuit that breaks its own rules (a missing K0 net, K0 and K1 both true) as an
// internal error, in a layout of its own: only a crash, a sanitizer report, the time limit or the
// memory limit is a fault here.
#include "fuzz/run_child.h"

int trov_main(int argc, char **argv);

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    RunProgramOnInput(trov_main, {"trov"}, data, size);
    return 0;
}
