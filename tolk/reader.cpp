#include "tolk/reader.h"

#include <cstdio>
#include <cstring>

#include "support/format_check.h"
#include "tolk/messages.h"
#include "tolk/options.h"
#include "tolk/slist.h"

#include "tolk/lexer.h"
#include "tolk/module_builder.h"
#include "tolk/reader_state.h"
#include "tolk/tokens.h"
#include "tessil/hooks.h"

namespace tolk {

void CheckLcInputs() {
    slist_iterator next(&InputFileList);
    while (const char *name = static_cast<const char *>(next())) {
        std::size_t length = std::strlen(name);
        if (length < 3 || std::strcmp(name + length - 3, ".lc") != 0) continue;
        FILE *input = std::fopen(name, "r");
        if (!input) continue;  // reported when the file is read
        auto fault = formatcheck::CheckInput(formatcheck::Format::Lc, input);
        std::fclose(input);
        if (!fault) continue;
        syntaxError.FileLine(name, fault->line).Arg(fault->what.c_str()).Arg(fault->token.c_str())
            .Print(SyntaxErrorNo::LastToken);
        BadExit(1);
    }
}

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
