#include "tolk/reader.h"

#include "tolk/lexer.h"
#include "tolk/tokens.h"

namespace tolk {

void ParseInput() {
    ResetLexer();
    for (int token; (token = yylex()) != 0;)
        if (token == PRAGMA)
            delete[] yylval.text;
}

}  // namespace tolk
