// Test helper: runs a reading step with standard input holding a given text.
#pragma once

#include <cstdio>
#include <sstream>
#include <string>

#include "tolk/messages.h"
#include "tolk/options.h"

namespace tolk_test {

// Calls read with standard input holding the text, as the file "in.ic" from line 1; answers the
// syntax errors it reported.
template <class Read> std::string WithInput(const std::string &text, Read read) {
    FILE *f = tmpfile();
    fwrite(text.data(), 1, text.size(), f);
    rewind(f);
    FILE *saved = stdin;
    stdin = f;
    std::ostringstream errors;
    tolk::syntaxError.SetStream(&errors);
    tolk::CodeFileName = "in.ic";
    tolk::LineNumber = 1;
    read();
    stdin = saved;
    fclose(f);
    return errors.str();
}

}  // namespace tolk_test
