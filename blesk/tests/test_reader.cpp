// Leaks kept: the program model of each module read lives until the program ends, as in blesk itself.
#include "blesk/tests/test_reader.h"

#include <cstdio>
#include <iostream>
#include <sstream>

#include "blesk/messages.h"
#include "blesk/reader.h"
#include "blesk/settings.h"
#include "support/errors.h"
#include "support/lexer.h"
#include "tessil/hooks.h"

// Throwing takes control straight out of the reader to the catch in Read; a plain return would let
// the reader run on.
void exit_hook() { throw blesk_test::Stopped("exit"); }
void yyerror(const char *) { blesk::SyntaxError_Syntax(LineLexerFile(), LineLexerLine(), LineLexerToken()); }
void InternalError(const char *, int, const char *text) { throw blesk_test::Stopped(text ? text : ""); }

namespace blesk_test {

bool Read(const std::string &text, const std::function<void(blesk::Module &)> &check, bool soft, bool hierarchy,
          std::string *echo, std::string *reports) {
    using namespace blesk;
    // The static's initialiser runs on the first call only, so the lexical analyser is set up once
    // however many texts are read.
    static bool keywords = (InitializeLexicalAnalyzer(), true);
    (void)keywords;
    Settings settings;
    settings.soft = soft;
    settings.hierarchy = hierarchy;
    std::ostringstream echoed, printed;
    std::streambuf *errors = std::cerr.rdbuf(printed.rdbuf());
    // fmemopen takes a writable buffer and reads it in place, so this copy has to last until the
    // fclose.
    std::string copy = text;
    FILE *input = fmemopen(copy.data(), copy.size(), "r");
    CodeFileName = "test.ssc";
    bool done = true;
    try {
        blesk::Module *module = ReadModule(input, "test.ssc", settings, &echoed);
        if (check) check(*module);
        delete module;
    } catch (const Stopped &) {
        done = false;
    }
    std::fclose(input);
    // Done on both outcomes and before printed is destroyed, or std::cerr would keep writing to a
    // buffer that is gone.
    std::cerr.rdbuf(errors);
    if (echo) *echo = echoed.str();
    if (reports) *reports = printed.str();
    return done;
}

}  // namespace blesk_test
