// The rule every program that takes -B applies to the name: the producers, vetch, the driver and
// the verifier. A library of its own, so that a program that links no line reader can apply it.
#pragma once

#include <string>

namespace brame {

// Whether a -B text names a file: its part after the last "/" is neither empty nor "." or "..",
// which would name the file by its suffix alone (out/.c) or by dots (out/...c). Every program that
// takes -B, the driver included, refuses such a text before it writes anything.
bool NamesAFile(const std::string &baseName);

// "-B dir/name" is "-D dir -B name": the folder part of a base name goes under the -D folder, or
// stands alone when absolute, and the base name keeps its last part. Every producer names its
// files so, as the driver does. False, with both left as they are, when the base name names no
// file (NamesAFile): the caller answers with its "usage: -B basename".
[[nodiscard]] bool PlaceBaseName(std::string &dirName, std::string &baseName);

}  // namespace brame
