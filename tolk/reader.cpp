#include "tolk/reader.h"

#include "tolk/lexer.h"
#include "tolk/tokens.h"

namespace tolk {

void ParseInput() {
    ResetLexer();
    yyparse();
}

}  // namespace tolk
