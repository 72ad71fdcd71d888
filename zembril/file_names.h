// Pure functions on file names, and the few file tests the driver makes.
#pragma once
#include "support/string.h"

namespace zembril {

// The text after the last "/" (all of s when there is none).
String BaseName(const String &s);
// The text before the last "."; all of s without a "."; empty when the last "." comes first.
String RemoveSuffix(const String &s);
// The text after the last "."; all of s without a ".".
String Suffix(const String &s);
// name under dir: name alone when dir is empty, one "/" between them otherwise.
String FileJoin(const String &dir, const String &name);
// s without one trailing "/", unless s is "/" itself.
String StripTrailingSlash(const String &s);

bool IsDirectory(const String &s);
// A regular file with at least one execute permission bit.
bool IsExecutable(const String &s);
// A directory the user may create files in.
bool IsWritable(const String &s);

}  // namespace zembril
