/*
 * Moves any folder part of a base name into the directory name, leaving a bare file name.
 */
#include "support/base_name.h"

namespace brame {

bool NamesAFile(const std::string &baseName) {
    std::string::size_type slash = baseName.rfind('/');
    std::string name = slash == std::string::npos ? baseName : baseName.substr(slash + 1);
    return !name.empty() && name != "." && name != "..";
}

bool PlaceBaseName(std::string &dirName, std::string &baseName) {
    // Checked before any change, so a refusal leaves both strings as given.
    if (!NamesAFile(baseName)) return false;
    std::string::size_type slash = baseName.rfind('/');
    if (slash == std::string::npos) return true;
    std::string folder = slash == 0 ? std::string("/") : baseName.substr(0, slash);
    baseName.erase(0, slash + 1);
    // An absolute folder replaces the directory; a relative one extends it: "out" and "a/b" give
    // "out/a" and "b".
    if (folder[0] == '/' || dirName.empty())
        dirName = folder;
    else
        dirName += (dirName.back() == '/' ? "" : "/") + folder;
    return true;
}

}  // namespace brame
