// Fuzzing entry of the verifier's netlist reading, as prewl loads a netlist: the input is the
// netlist (written to a file of its own), read and built into its machine, whose reachable states
// are then computed. A refused netlist is the reader's error; a kit failure that escapes the load
// is the internal error the verifier would report ("send a bug report"), so it aborts here.
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

#include "fuzz/run_child.h"
#include "ovix/loading.h"
#include "ovix/options.h"

namespace {

int VerifierLoadsInput(int, char **) {
    char path[] = "/tmp/ovix-fuzz-XXXXXX.blif";
    int fd = mkstemps(path, 5);
    if (fd < 0) return 1;
    char buffer[4096];
    for (ssize_t n; (n = read(0, buffer, sizeof buffer)) > 0;)
        if (write(fd, buffer, std::size_t(n)) != n) break;
    close(fd);
    int status = 1;
    try {
        ovix::InitializeVzzEnvironment();
        status = ovix::InitialiseOvixFsm(ovix::PREWL_PROCESSOR, path, nullptr);
        if (status == 0) ovix::TheOvixFsmPtr->SetReachableInfo();
    } catch (const Vzz_Failure &) {
        unlink(path);
        std::abort();
    }
    unlink(path);
    return status;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    RunProgramOnInput(VerifierLoadsInput, {"prewl"}, data, size);
    return 0;
}
