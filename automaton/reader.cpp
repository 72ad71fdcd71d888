#include "automaton/reader.h"

#include <cstdlib>
#include <iostream>

#include "automaton/object.h"
#include "automaton/sc8_scanner.h"

namespace trov {

void PrintSyntaxError(const char *message) {
    std::cout.flush();
    std::cerr << message << ", line " << LineNumber << ", last token '" << LastTokenText() << "'"
              << std::endl;
}

void SyntaxErrorExit(const char *message) {
    DiscardOutputFile();
    PrintSyntaxError(message);
    std::exit(1);
}

}  // namespace trov
