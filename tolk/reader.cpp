#include "tolk/reader.h"

#include "tolk/lexer.h"
#include "tolk/module_builder.h"
#include "tolk/reader_state.h"
#include "tolk/tokens.h"
#include "tessil/hooks.h"

namespace tolk {

void ParseInput(bool named) {
    ResetLexer();
    yyparse();
    if (named && !TokenReadSinceReset())
        yyerror("syntax error");
    // An input that ends inside a module (an error met no "endmodule:" to recover at) drops that
    // module as a recovered error does: nothing later may bind a half-read module.
    if (TheModule != nullptr)
        RecoverParseError();
}

}  // namespace tolk
