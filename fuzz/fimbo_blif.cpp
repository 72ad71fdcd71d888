// Fuzzing entry of fimbo's netlist reader: the input is the netlist, read after a fixed control
// table (fuzz/fimbo_blif.ctbl); nothing is written (-s). The program reopens its standard input
// on the table first, so the netlist is read through a second descriptor of the input.
#include <cstdio>
#include <string>

#include <unistd.h>

#include "fuzz/run_child.h"

int fimbo_main(int argc, char **argv);

namespace {

int NetlistFromInput(int, char **) {
    std::string netlist = "/proc/self/fd/" + std::to_string(dup(0));
    const char *args[] = {"fimbo", "-s", "-ctbl", FIMBO_TABLE, netlist.c_str(), nullptr};
    return fimbo_main(5, const_cast<char **>(args));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    RunProgramOnInput(NetlistFromInput, {"fimbo"}, data, size);
    return 0;
}
