// Whether an open descriptor can give a program its input.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>

// A folder opens for reading but holds no input; a descriptor that is closed, or open for writing
// only, reads nothing: each would pass for an empty input.
inline bool ReadableInput(int fd) {
    struct stat info;
    if (fstat(fd, &info) != 0 || S_ISDIR(info.st_mode))
        return false;
    int flags = fcntl(fd, F_GETFL);
    return flags != -1 && (flags & O_ACCMODE) != O_WRONLY;
}
