// What the test definitions of the program hooks recorded.
#pragma once
#include <string>

#include "tessil/hooks.h"

namespace tessil_test {
extern int internal_errors;
extern int syntax_errors;
extern int exits;
extern std::string last_text;
}
