#include "tessil/chain_folder.h"

#include <cstdlib>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tessil {

namespace {

bool IsFolder(const std::string &path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool IsProgram(const std::string &path) {
    struct stat st;
    return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & 0111) != 0;
}

// The folder above a folder's last component: "/a/b" gives "/a", "/a" gives "/".
std::string Parent(const std::string &folder) {
    std::string::size_type slash = folder.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : folder.substr(0, slash);
}

std::string Join(const std::string &folder, const char *name) {
    return folder == "/" ? folder + name : folder + "/" + name;
}

}  // namespace

std::string ExecutableFolder() {
    char path[PATH_MAX + 1];
    ssize_t n = readlink("/proc/self/exe", path, PATH_MAX);
    if (n <= 0) return std::string();
    path[n] = '\0';
    return Parent(path);
}

std::string ChainFolderOfExecutable() { return ChainFolderOf(ExecutableFolder()); }

std::string ChainFolderOf(const std::string &bin) {
    if (bin.empty()) return bin;
    std::string up = Parent(bin);
    // The driver of an installed tree: <prefix>/bin beside <prefix>/lib/zembril/bin.
    std::string installed = Join(Join(up, "lib"), "zembril");
    if (IsFolder(Join(installed, "bin"))) return installed;
    // Any program of a chain's own bin folder: installed, or a build tree.
    if (IsProgram(Join(bin, "zmblic"))) return up;
    return std::string();
}

std::string ChainFolder() {
    const char *root = std::getenv("ZEMBRIL");
    if (root && *root) {
        std::string folder(root);
        if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
        return folder;
    }
    return ChainFolderOfExecutable();
}

}  // namespace tessil
