// Fuzzing entry of the text simulator's command files: the input is a command file read on
// standard input by the text simulator of a test module (a counter with pure, valued and string
// inputs, a sensor, an input relation, a task and an end). Refused records, run-time errors and
// "." are the simulator's own answers; a crash, a sanitizer report or a hang is a fault.
#include "fuzz/run_child.h"

extern "C" int textsim_main(int, char **);

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    RunProgramOnInput(textsim_main, {"m_tsim"}, data, size);
    return 0;
}
