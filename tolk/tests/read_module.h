// Test helper: reads the text of an ic file as tolk does, into an empty module list.
#pragma once

#include <string>

#include "tolk/keywords.h"
#include "tolk/messages.h"
#include "tolk/reader.h"
#include "tolk/tables.h"
#include "tolk/tests/input_text.h"

namespace tolk_test {

// The first module read from the text, or null when it was refused. Modules read before are
// taken off the list first (they stay allocated: a test frees what it keeps).
inline tolk::Module *ReadFirstModule(const std::string &text) {
    static bool loaded = false;
    if (!loaded) {
        tolk::InitializeLexicalAnalyzer();
        tolk::verbose.SetStream(nullptr);
        loaded = true;
    }
    while (tolk::TheModuleList.get() != nullptr) {
    }
    WithInput(text, [] { tolk::ParseInput(); });
    return static_cast<tolk::Module *>(tolk::TheModuleList.get());
}

}  // namespace tolk_test
