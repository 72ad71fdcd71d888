#include "automaton/reader.h"

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "automaton/frame.h"
#include "automaton/object.h"
#include "automaton/sc8_scanner.h"
#include "support/format_check.h"
#include "tessil/hooks.h"
#include "tessil/pragma.h"

namespace trov {

void PrintSyntaxError(const char *message) {
    // Pending standard output is flushed first, so that it comes before the message when both
    // streams go to one place.
    std::cout.flush();
    std::cerr << message << ", \"" << CurrentInputName << "\", line " << LineNumber << ", last token '"
              << LastTokenText() << "'" << std::endl;
}

void SyntaxErrorExit(const char *message) {
    DiscardOutputFile();
    PrintSyntaxError(message);
    std::exit(1);
}

void CheckInput(std::FILE *&input) {
    auto fault = formatcheck::CheckInput(formatcheck::Format::Sc8, input);
    if (!fault) return;
    DiscardOutputFile();
    std::cout.flush();
    // The reader's parser says "parse error", and names no token at the end of the input.
    const char *message = fault->what == "syntax error" ? "parse error" : fault->what.c_str();
    const char *token = fault->token == "end of file" ? "" : fault->token.c_str();
    std::cerr << message << ", \"" << CurrentInputName << "\", line " << fault->line << ", last token '" << token
              << "'" << std::endl;
    std::exit(1);
}

namespace {

VariablePragmaCheck variablePragmas;
bool readingVariables = false;

}  // namespace

void StartSignals() { variablePragmas.ClearSignals(); }

void DeclareSignal(int number, bool pure) { variablePragmas.Signal(number, pure); }

void StartVariablePragmas() {
    variablePragmas.NextVariable();
    readingVariables = true;
}

void NextVariable() { variablePragmas.NextVariable(); }

void EndVariablePragmas() { readingVariables = false; }

void CheckVariablePragma(const char *text) {
    if (!readingVariables) return;
    // The shared pragma reader reads the text whole, between its "%" signs, as the other readers do.
    const std::string whole = std::string("%") + text + "%";
    // The parser gets a writable, null-terminated copy with its own cursor; whole stays intact for
    // the misfit check.
    std::vector<char> copy(whole.begin(), whole.end());
    copy.push_back('\0');
    char *cursor = copy.data();
    ::Pragma *pragma = ::Pragma::Parse(cursor);
    const char *misfit = variablePragmas.Misfit(*pragma, whole.c_str());
    delete pragma;
    if (misfit) yyerror(misfit);
}

}  // namespace trov
