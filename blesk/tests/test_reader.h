// Reads ssc texts through blesk's reader in a unit test: the hooks that end a run throw Stopped
// instead, and the module read goes to the test's check.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>

#include "blesk/module.h"

namespace blesk_test {

// A run that would have ended: the message text of the internal error, or the name of the hook.
struct Stopped : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Reads the text with the given settings; the check runs on the module read at "endmodule:". The
// reports printed go to `reports`. Returns false when the run stopped (Stopped was thrown).
bool Read(const std::string &text, const std::function<void(blesk::Module &)> &check, bool soft = false,
          bool hierarchy = false, std::string *echo = nullptr, std::string *reports = nullptr);

}  // namespace blesk_test
