// Hook definitions for unit tests: each call is recorded so a test can check it was made.
#include "tessil/test_hooks.h"

#include <string>

namespace tessil_test {
int internal_errors = 0;
int syntax_errors = 0;
int exits = 0;
std::string last_text;
}

void InternalError(const char *, int, const char *text) {
    ++tessil_test::internal_errors;
    tessil_test::last_text = text ? text : "";
}

void yyerror(const char *text) {
    ++tessil_test::syntax_errors;
    tessil_test::last_text = text ? text : "";
}

void exit_hook() { ++tessil_test::exits; }
