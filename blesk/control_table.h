// The control table of soft mode, dir/base.ctbl: the declarations of the input as read (echoed by
// the reader), then the signature, the dependencies of the action calls, the registers with the
// return and halting wires, and "endmodule:". The blif reader reads it back with the optimised
// netlist; the signature tells it whether the two belong together.
#pragma once

#include <cstdio>
#include <fstream>
#include <ostream>

namespace blesk {

class Module;
struct Settings;

class ControlTableWriter {
public:
    // Opens the table (a target of the run); before the input is read, which echoes into Stream().
    explicit ControlTableWriter(const Settings &settings);
    ControlTableWriter(const ControlTableWriter &) = delete;
    ControlTableWriter &operator=(const ControlTableWriter &) = delete;

    std::ostream &Stream() { return file; }
    // Writes the trailer into the table and closes it; a failed write is a system error.
    void Close(const Module &module);

private:
    std::ofstream file;
    const char *name;
};

// The input read once through a stream that sums its bytes, so that a pipe or a FIFO has its
// signature too: the byte sum of the whole input, each byte taken from 0 to 255, modulo 2 to the
// power 32.
class SummedInput {
public:
    explicit SummedInput(FILE *file);  // file stays the caller's
    SummedInput(const SummedInput &) = delete;
    SummedInput &operator=(const SummedInput &) = delete;
    ~SummedInput();

    FILE *Stream() { return stream; }
    // Reads what the reader left, to the end, and gives the sum of all.
    unsigned Sum();

    FILE *input;
    unsigned sum = 0;

private:
    FILE *stream;
};
// "%signature: <n>%" or "signature: <n>" of the module; the sum is written unsigned, so any file
// reads back.
void PrintSignature(std::ostream &os, const Module &module, bool asPragma);

// The signature, the dependencies, the registers and "endmodule:".
void PrintControlTableTrailer(std::ostream &os, const Module &module);

}  // namespace blesk
