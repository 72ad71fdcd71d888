/*
 * Splits and joins path strings at the last slash or dot, and asks the file system about a path. A
 * failed query, as for a missing file, answers false.
 */
#include "zembril/file_names.h"

#include <sys/stat.h>
#include <unistd.h>

namespace zembril {

String BaseName(const String &s) {
    int slash = s.rindex('/');
    return slash < 0 ? s : s(slash + 1, -1);
}

// The last dot of the whole string counts, even in a folder part: "a.b/c" gives "a". So main takes
// BaseName first.
String RemoveSuffix(const String &s) {
    int dot = s.rindex('.');
    return dot < 0 ? s : s(0, dot);
}

String Suffix(const String &s) {
    int dot = s.rindex('.');
    return dot < 0 ? s : s(dot + 1, -1);
}

String FileJoin(const String &dir, const String &name) {
    if (dir.empty()) return name;
    if (dir[dir.length() - 1] == '/') return dir | name;
    return dir | String("/") | name;
}

String StripTrailingSlash(const String &s) {
    if (s.length() > 1 && s[s.length() - 1] == '/') return s(0, s.length() - 1);
    return s;
}

bool IsDirectory(const String &s) {
    struct stat st;
    return stat(s.toCharPtr(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsExecutable(const String &s) {
    struct stat st;
    return stat(s.toCharPtr(), &st) == 0 && S_ISREG(st.st_mode) &&
           (st.st_mode & (S_IXUSR | S_IXGRP | S_IXOTH)) != 0;
}

// Directories are not told apart here, so CheckConsistency calls IsDirectory first.
bool IsWritable(const String &s) { return access(s.toCharPtr(), W_OK) == 0; }

}  // namespace zembril
