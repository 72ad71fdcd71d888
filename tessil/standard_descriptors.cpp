// Linked into every program with the sanitizer defaults (cmake/Zembril.cmake), so that no program
// of the chain, a new one included, can start without it.
//
// A program started with standard input, output or error closed (by a service, a cron job, ">&-")
// would give that number to the first file it opens: what it then writes as output or as a message
// would go into that file, and a descriptor the driver passes on (the run's context) would be taken
// for standard output. Each closed one is opened on the null device before anything else runs;
// a program that cannot have them does not run. Standard input is opened for writing only: it
// still gives no input, and a reader says it cannot open it, as of one closed.
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

__attribute__((constructor(101))) void OpenStandardDescriptors() {
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) >= 0 || errno != EBADF) continue;
        // The ones below are open: the lowest free descriptor is this one.
        int opened = open("/dev/null", O_WRONLY);
        if (opened != fd) _exit(1);
    }
}

}  // namespace
