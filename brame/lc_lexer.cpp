#include "brame/lc_lexer.h"

#include "lc_grammar.h"
#include "brame/lib/errors.h"
#include "brame/lib/keyword_table.h"
#include "brame/lib/lexer.h"
#include "brame/reader.h"
#include "brame/settings.h"
#include "tessil/hooks.h"

KeyWordTable TheKeyWordTable(211, 260);

namespace {

const KeyWord keywords[] = {
    {"module:", 263},      {"endmodule:", 264},  {"instances:", 265},   {"root:", 266},
    {"types:", 267},       {"constants:", 268},  {"tasks:", 269},       {"functions:", 270},
    {"procedures:", 271},  {"implications:", 289}, {"exclusions:", 290}, {"variables:", 272},
    {"execs:", 273},       {"actions:", 292},    {"pauses:", 274},      {"states:", 327},
    {"state:", 328},       {"statements:", 307}, {"signals:", 276},     {"input:", 277},
    {"output:", 278},      {"inputoutput:", 279}, {"sensor:", 280},     {"return:", 305},
    {"local:", 281},       {"trap:", 282},       {"single:", 283},      {"pure:", 284},
    {"multiple:", 287},    {"bool:", 288},       {"sensors:", 291},     {"return:", 305},
    {"startpoint:", 308},  {"Action:", 293},     {"goloops:", 309},     {"exitlevels:", 310},
    {"Goloop:", 311},      {"Emit:", 312},       {"Updated:", 313},     {"Reset:", 296},
    {"Access:", 314},      {"Test:", 315},       {"Present:", 298},     {"Pause:", 316},
    {"Watchdog:", 317},    {"Stay:", 318},       {"Return:", 319},      {"Fork:", 320},
    {"Sigscope:", 321},    {"Trapscope:", 322},  {"Exit:", 323},        {"Parallel:", 324},
    {"Branchsel:", 325},   {"Endscope:", 326},   {"Goto:", 300},        {"Run:", 301},
    {"not:", 333},         {"and:", 334},        {"or:", 335},          {"pre:", 336},
    {"reset:", 296},       {"if:", 297},         {"call:", 294},        {"output:", 278},
    {"combine:", 295},     {"dsz:", 299},        {"goto:", 300},        {"end:", 339},
    {"start:", 302},       {"kill:", 303},       {"suspend:", 304},     {"activate:", 306},
    {"value:", 275},       {"previous:", 285},   {"first:", 286},       {"name:", 329},
    {"sigbool:", 330},     {"sigval:", 331},     {"count:", 332},       {"lc:", 337},
    {"instance:", 338},
};
const int NumberOfKeyWords = sizeof keywords / sizeof keywords[0];
static_assert(sizeof keywords / sizeof keywords[0] == 81, "the lc keyword table has 81 rows");

bool IsLetter(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool IsDigit(int c) { return c >= '0' && c <= '9'; }

int ScanWord() {
    while (IsLetter(ReadChar()) || IsDigit(CurrentChar)) AddCharToYytext(char(CurrentChar));
    if (CurrentChar == ':') {
        AddCharToYytext(':');
        ReadChar();
    }
    int token = GetWordToken(yytext);
    if (Sc6Flag) {
        // sc6 spells these two differently; the token stays.
        if (token == 274) SetYytext("halts:");
        if (token == 277 && ActionsFlag) SetYytext("present:");
    }
    EchoText(yytext);
    lclval.text = LexValue.text;
    return token;
}

}  // namespace

void InitializeLexicalAnalyzer() { InitializeLexicalAnalyzer(keywords, NumberOfKeyWords); }

int lclex() {
    TheLexerTokens = {257, 258, 259, 261};
    if (!LookaheadRead) ReadChar();
    for (;;) {
        int c = CurrentChar;
        if (c == EOF) {
            ResetLexer();
            return 0;
        }
        if (IsLetter(c)) {
            ClearYytext();
            AddCharToYytext(char(c));
            return ScanWord();
        }
        if (IsDigit(c)) {
            ClearYytext();
            AddCharToYytext(char(c));
            int token = ScanInteger();
            if (token == 257)
                lclval.ival = LexValue.integer;
            else
                lclval.text = LexValue.text;
            return token;
        }
        switch (c) {
        case ' ':
        case '\t':
        case '\f':
            EchoChar(c);
            ReadChar();
            continue;
        case '\n':
            LineNumber++;
            EchoChar(c);
            ReadChar();
            continue;
        case '"':
            ClearYytext();
            AddCharToYytext('"');
            ScanString();
            lclval.text = LexValue.text;
            return 261;
        case '%':
            ClearYytext();
            AddCharToYytext('%');
            ScanPragma(262);
            lclval.text = LexValue.text;
            return 262;
        case '-':
            EchoChar('-');
            if (ReadChar() != '-') {
                SetYytext("-");
                return '-';
            }
            EchoChar('-');
            while (ReadChar() != '\n' && CurrentChar != EOF) EchoChar(CurrentChar);
            if (CurrentChar == EOF) LexicalFatal("Unexpected EOF");
            EchoChar('\n');  // the main loop counts it and echoes it once more
            continue;
        case '^':
            EchoChar('^');
            while (ReadChar() != '^' && CurrentChar != '\n' && CurrentChar != EOF) EchoChar(CurrentChar);
            if (CurrentChar == '^') {
                EchoChar('^');
                ReadChar();
            } else {
                yyerror("Bad LUSTRE pragma");
                if (CurrentChar == '\n') EchoChar('\n');
            }
            continue;
        case 0:
            // A NUL is no end of input: a token that no rule accepts.
            SetYytext("\\0");
            ReadChar();
            return 1;
        default:
            EchoChar(c);
            ClearYytext();
            AddCharToYytext(char(c));
            ReadChar();
            return c;
        }
    }
}

void lcerror(const char *text) { yyerror(text); }
