// The lexer of blesk's ssc reader: the shared line-lexer loop with blesk's keyword list. A word is
// echoed like the rest, except "equations:", which also ends the echo; a carriage return is
// refused by the line lexer.
#include <climits>
#include <cstring>

#include "blesk/reader.h"
#include "blesk/settings.h"
#include "ssc_grammar.h"
#include "support/keyword_table.h"
#include "support/lexer.h"
#include "tessil/hooks.h"

KeyWordTable TheKeyWordTable(211, blesk::IdentifierToken);

namespace blesk {

namespace {

// The codes must agree with the tokens of ssc_grammar.h: ssclex finds the end of the declarations
// by comparing with EQUATIONS. "return:" is listed twice with the same code, and the 53 counts
// both.
const KeyWord keyWords[] = {
    {"sequential:", 263}, {"module:", 262}, {"endmodule:", 316}, {"types:", 266}, {"constants:", 267},
    {"functions:", 268}, {"procedures:", 269}, {"tasks:", 271}, {"execs:", 272}, {"variables:", 273},
    {"value:", 274}, {"instances:", 264}, {"root:", 265}, {"halts:", 288}, {"signals:", 275}, {"input:", 276},
    {"inputoutput:", 277}, {"output:", 278}, {"local:", 279}, {"single:", 282}, {"pure:", 283},
    {"multiple:", 284}, {"bool:", 285}, {"exception:", 280}, {"sensor:", 281}, {"return:", 299},
    {"implications:", 286}, {"exclusions:", 287}, {"actions:", 289}, {"reset:", 293}, {"goto:", 296},
    {"if:", 294}, {"present:", 292}, {"call:", 290}, {"combine:", 291}, {"dsz:", 295}, {"start:", 297},
    {"kill:", 298}, {"return:", 299}, {"suspend:", 300}, {"activate:", 301}, {"end:", 315},
    {"equations:", 302}, {"registers:", 303}, {"halting:", 304}, {"wire:", 305}, {"act:", 306}, {"cond:", 307},
    {"reg0:", 308}, {"reg1:", 309}, {"and:", 311}, {"or:", 312}, {"halt:", 313},
};
static_assert(sizeof keyWords / sizeof keyWords[0] == 53, "the keyword list has 53 entries");

// Whether the digits of the token text stand for a number an int holds.
bool FitsInt(const LineLexer &lexer) {
    const char *digits = lexer.Text();
    while (*digits == '0' && digits[1]) ++digits;
    // Without leading zeros a shorter number is a smaller one, and ten digits compare as text in
    // number order: "2147483647" passes, "2147483648" does not, "0000000042" counts as two digits.
    // Nothing is converted, so nothing can overflow here.
    std::size_t length = std::strlen(digits);
    return length < 10 || (length == 10 && std::strcmp(digits, "2147483647") <= 0);
}

}  // namespace

// Has to run before the first token is read; main calls it ahead of ReadModule. The leading ::
// picks the shared function instead of this one.
void InitializeLexicalAnalyzer() {
    ::InitializeLexicalAnalyzer(keyWords, int(sizeof keyWords / sizeof keyWords[0]));
}

}  // namespace blesk

using namespace blesk;

int ssclex(YYSTYPE *value, Reader &reader) {
    LineLexer &lexer = reader.Lexer();
    LexKind kind;
    int token = lexer.ScanToken(kind);
    switch (kind) {
    case LexKind::Word:
        if (token == EQUATIONS) {
            lexer.echoing = false;
        } else {
            lexer.EchoToken();
        }
        // Only a word that is no keyword can change its token here. The text keeps the prefix:
        // "_assign_x" is passed on whole.
        if (token == IdentifierToken && !std::strncmp(lexer.Text(), "_assign_", 8)) token = AssignIdentifierToken;
        value->text = lexer.value.text;
        break;
    case LexKind::Integer:
        if (!FitsInt(lexer)) yyerror("number too large");
        value->integer = lexer.value.integer;
        break;
    case LexKind::Float:
        value->text = CopyText(lexer.value.text);
        break;
    case LexKind::String:
    case LexKind::Pragma:
        value->text = lexer.value.text;
        break;
    case LexKind::End:
    case LexKind::Character:
        break;
    }
    return token;
}
