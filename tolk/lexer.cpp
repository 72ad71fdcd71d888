#include "tolk/lexer.h"

#include <climits>
#include <cstdio>
#include <cstring>

#include "tessil/format_blank.h"
#include "tessil/hooks.h"
#include "tessil/number_text.h"
#include "tessil/sform.h"
#include "tessil/table_rows.h"
#include "tolk/hash_table.h"
#include "tolk/keywords.h"
#include "tolk/options.h"
#include "tolk/tokens.h"


char *yytext;
int yyleng;

namespace {

const int NoCharacter = -2;  // nothing read yet: the next input starts afresh
int current = NoCharacter;

int capacity = 0;

void Grow() {
    char *larger = new char[capacity + 1024];
    if (yytext != nullptr) {
        memcpy(larger, yytext, yyleng);
        delete[] yytext;
    }
    yytext = larger;
    capacity += 1024;
}

void Start() {
    if (yytext == nullptr)
        Grow();
    yyleng = 0;
    yytext[0] = '\0';
}

// Appends one character, keeping room for the terminating zero.
void Put(int c) {
    if (yyleng + 1 >= capacity)
        Grow();
    yytext[yyleng++] = char(c);
    yytext[yyleng] = '\0';
}

// Appends one character without ending the text: the loops over a token's body end it once,
// with Terminate, before anything reads it.
inline void Append(int c) {
    if (yyleng + 1 >= capacity)
        Grow();
    yytext[yyleng++] = char(c);
}

inline void Terminate() {
    yytext[yyleng] = '\0';
}

// Set by a NUL byte, which no text holds: the input is read no further (an endless device of them
// ends there) until the next input.
bool input_stopped = false;

void Next() {
    current = input_stopped ? EOF : getc_unlocked(stdin);
}

void Take() {
    Put(current);
    Next();
}

inline void TakeInBody() {
    Append(current);
    Next();
}

bool IsLetter(int c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
}

bool IsDigit(int c) {
    return c >= '0' && c <= '9';
}

int Word() {
    Start();
    while (IsLetter(current) || IsDigit(current))
        TakeInBody();
    Terminate();
    if (current == ':')
        Take();
    if (int token = tolk::KeyWordToken(yytext))
        return token;
    yylval.text = SaveIdentifier(yytext);
    return IDENTIFIER;
}

// The value of the digits, or -1 when it does not fit an int (reported here). Read by hand: a
// large module holds tens of millions of numbers, and the digits are known to be plain.
int DecimalValue(const char *digits) {
    long long v = 0;
    for (const char *d = digits; *d != '\0'; d++) {
        v = v * 10 + (*d - '0');
        if (v > INT_MAX) {
            yyerror("integer too large");
            return -1;
        }
    }
    return int(v);
}

int Number() {
    Start();
    while (IsDigit(current))
        TakeInBody();
    Terminate();
    bool exponent = false;
    if (current == '.') {
        Take();
        while (IsDigit(current))
            Take();
        exponent = current == 'e' || current == 'E';
    } else if (current == 'e' || current == 'E') {
        exponent = true;
    } else {
        yylval.integer = DecimalValue(yytext);
        if (yylval.integer < 0)
            return YYerror;  // reported: the parser skips the module as after a syntax error
        // A number spelt otherwise than the writers spell it ("00") is refused, as every other
        // reader of the lc refuses it.
        if (!tessil::IsPlainNumber(yytext, std::size_t(yyleng))) {
            yyerror("bad number");
            return YYerror;
        }
        // A row's number may stand apart from its colon, as the other readers of the lc take it.
        while (tessil::IsFormatBlank(current))
            Next();
        if (current == ':') {
            Next();
            return LABEL;
        }
        return INTEGER;
    }
    if (exponent) {
        Take();
        if (current == '+' || current == '-')
            Take();
        if (!IsDigit(current))
            yyerror("Bad exponent");
        while (IsDigit(current))
            Take();
    }
    if (current == 'f') {
        Take();
        yylval.text = SaveString(yytext);
        return FLOAT;
    }
    yylval.text = SaveString(yytext);
    return DOUBLE;
}

// Reads a token from its opening character through the closing one. A doubled closing
// character stands for itself when doubled is set; a line end or the input's end stops the token.
void Delimited(int close, bool doubled, const char *wrapped, const char *at_eof) {
    Start();
    Take();
    for (;;) {
        if (current == '\n') {
            Terminate();
            yyerror(wrapped);
            break;
        }
        if (current == EOF) {
            Terminate();
            yyerror(at_eof);
            break;
        }
        if (current == close) {
            TakeInBody();
            if (!doubled || current != close)
                break;
        }
        TakeInBody();
    }
    Terminate();
}

// A string that ends in a lexical error is interned too: the token buffer is reused by
// the next token, so no value may point into it.
int String() {
    Delimited('"', true, "string wrapped", "EOF in string");
    yylval.text = SaveString(yytext);
    return STRING;
}

// The text goes to the pragma reader as a copy of its own, whatever the grammar reads meanwhile.
int Pragma() {
    Delimited('%', false, "Zembril pragma  wrapped", "EOF in Zembril pragma");
    char *copy = new char[yyleng + 1];
    memcpy(copy, yytext, yyleng + 1);
    yylval.pragma_text = copy;
    return PRAGMA;
}

int OneCharacter(int c) {
    Start();
    Put(c);
    if (c != 0) return c;
    input_stopped = true;
    current = EOF;
    return NulToken;
}

// Skips the text up to the closing caret (an annotation of another language).
void SkipAnnotation() {
    Next();
    while (current != '^') {
        if (current == '\n') {
            yyerror("Bad LUSTRE pragma");
            return;
        }
        if (current == EOF) {
            yyerror("Unexpected EOF");
            return;
        }
        Next();
    }
    Next();
}

}  // namespace

static bool token_read = false;

bool TokenReadSinceReset() { return token_read; }

void ResetLexer() {
    current = NoCharacter;
    input_stopped = false;
    token_read = false;
    // The input is read a character at a time: a large buffer makes few, large reads of it.
    static char buffer[1 << 16];
    setvbuf(stdin, buffer, _IOFBF, sizeof buffer);
}

namespace tolk {
int TokenLine = 1, PreviousTokenLine = 1;
}

static int ScanToken();

namespace {

// The rows of the declaration tables, held to the rule of every reader of the lc as their numbers
// are read: within the table's count, given once, refused at the row's own line. A table starts at
// its keyword, whose count follows; the nets, whose head names a count of signals, are no table of
// these. A module refused so is skipped to its end unchecked.
enum class TablePlace { Outside, Count, Rows, Nets, Refused };
TablePlace tablePlace = TablePlace::Outside;
tessil::TableRows tableRows;

int CheckTableRow(int token) {
    switch (token) {
    case INSTANCES: case TYPES: case CONSTANTS: case FUNCTIONS: case PROCEDURES: case SIGNALS:
    case IMPLICATIONS: case EXCLUSIONS: case VARIABLES: case TASKS: case EXECS: case ACTIONS:
    case HALTS: case PAUSES:
        if (tablePlace != TablePlace::Nets && tablePlace != TablePlace::Refused) tablePlace = TablePlace::Count;
        return token;
    case NETS:
        if (tablePlace != TablePlace::Refused) tablePlace = TablePlace::Nets;
        return token;
    case END:
        if (tablePlace != TablePlace::Refused) tablePlace = TablePlace::Outside;
        return token;
    case ENDMODULE: case 0:
        tablePlace = TablePlace::Outside;
        return token;
    case INTEGER:
        if (tablePlace == TablePlace::Count) {
            tableRows.Start(yylval.integer);
            tablePlace = TablePlace::Rows;
        }
        return token;
    case LABEL:
        if (tablePlace != TablePlace::Rows) return token;
        if (const char *misfit = tableRows.Misfit(yylval.integer)) {
            yyerror(SForm("row %d %s", yylval.integer, misfit));
            tablePlace = TablePlace::Refused;
            return YYerror;  // reported: the parser skips the module as after a syntax error
        }
        return token;
    default:
        if (tablePlace == TablePlace::Count) tablePlace = TablePlace::Outside;
        return token;
    }
}

}  // namespace

// Each token's line is kept, and the one before: a rule reduced once the parser has read the
// token after it ends on the line before that token's.
int yylex() {
    int token = CheckTableRow(ScanToken());
    tolk::PreviousTokenLine = tolk::TokenLine;
    tolk::TokenLine = tolk::LineNumber;
    if (token != 0)
        token_read = true;
    return token;
}

static int ScanToken() {
    if (current == NoCharacter)
        Next();
    for (;;) {
        while (tessil::IsFormatBlank(current))
            Next();
        if (current == EOF) {
            current = NoCharacter;
            return 0;
        }
        if (current == '%')
            return Pragma();
        if (IsLetter(current))
            return Word();
        if (IsDigit(current))
            return Number();
        if (current == '"')
            return String();
        if (current == '-') {
            Next();
            if (current != '-')
                return OneCharacter('-');
            while (current != '\n' && current != EOF)
                Next();
            if (current == EOF) {
                OneCharacter('-');
                yyerror("Unexpected EOF");
                return '-';
            }
            continue;
        }
        if (current == '^') {
            SkipAnnotation();
            continue;
        }
        if (current == '\n') {
            tolk::LineNumber++;
            Next();
            continue;
        }
        int c = current;
        Next();
        return OneCharacter(c);
    }
}
