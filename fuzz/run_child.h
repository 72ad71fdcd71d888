// Runs a program of the chain on one input, for the fuzzing harnesses and their replay.
//
// The readers keep global tables, end the run through exit() and never free what they built, so
// each input runs in a forked child: the program's own main reads the input on standard input
// with the given arguments. A child that dies by a signal (crash, sanitizer report, stack
// overflow, time limit, memory limit) or reports an internal error is a fault: its standard error
// is copied to ours and the harness aborts, so libFuzzer keeps the input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>

using ProgramMain = int (*)(int, char **);

// Runs `program` with `args` (args[0] is the program name) on `data`; aborts on a fault. An internal
// error whose report holds `unfinished` (the program's own text for a part it does not have yet,
// such as a producer still to be written) is no fault: the reading before it is what is tried.
void RunProgramOnInput(ProgramMain program, std::initializer_list<const char *> args,
                       const uint8_t *data, size_t size, const char *unfinished = nullptr);
