// How every program of the chain names a source file in its messages.
#pragma once

#include <string>

// The source file an instance row names, as the user gave it to the compiler: "directory/file", or
// the file alone when the directory is empty (or absent).
inline std::string SourcePath(const char *directory, const char *file) {
    std::string path = directory && *directory ? std::string(directory) + "/" : std::string();
    return path + (file ? file : "");
}
