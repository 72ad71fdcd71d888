// The token loop of the line-oriented lexers, over the scanners of lexer.cpp. Apart from them
// because it looks words up in the program's keyword table.
#include "support/errors.h"
#include "support/keyword_table.h"
#include "support/lexer.h"
#include "tessil/hooks.h"

namespace {

bool IsLetter(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool IsDigit(int c) { return c >= '0' && c <= '9'; }

// Entered on the first character (in yytext and CurrentChar).
int ScanWord(const LexerRules &rules) {
    AppendWhile([](int c) { return IsLetter(c) || IsDigit(c); });
    if (CurrentChar == ':') {
        AddCharToYytext(':');
        ReadChar();
    }
    int token = TheKeyWordTable.GetToken(yytext);
    // A keyword's text is never kept: no copy to make and free.
    bool copy = token == TheKeyWordTable.IdentifierToken() && rules.copyIdentifiers;
    LexValue.text = copy ? CopyText(yytext, std::size_t(yyleng)) : nullptr;
    return token;
}

}  // namespace

static int ScanNextToken(const LexerRules &rules, LexKind &kind) {
    // CurrentChar alone cannot tell a NUL byte from "nothing read yet".
    if (!LookaheadRead) ReadChar();
    for (;;) {
        int c = CurrentChar;
        if (c == EOF) {
            ResetLexer();
            if (rules.nameEndOfInput) yywrap();
            kind = LexKind::End;
            return 0;
        }
        if (IsLetter(c)) {
            ClearYytext();
            AddCharToYytext(char(c));
            kind = LexKind::Word;
            return ScanWord(rules);
        }
        if (IsDigit(c)) {
            ClearYytext();
            AddCharToYytext(char(c));
            int token = ScanInteger();
            kind = token == TheLexerTokens.integer ? LexKind::Integer : LexKind::Float;
            return token;
        }
        switch (c) {
        case ' ':
        case '\t':
        case '\f': {
            // The blanks after it in the block go at once.
            const unsigned char *blank = InputNext;
            while (blank != InputEnd && (*blank == ' ' || *blank == '\t' || *blank == '\f')) blank++;
            EchoChar(c);
            EchoBytes(InputNext, std::size_t(blank - InputNext));
            InputNext = blank;
            ReadChar();
            continue;
        }
        case '\n':
            LineNumber++;
            EchoChar(c);
            ReadChar();
            continue;
        case '"':
            ClearYytext();
            AddCharToYytext('"');
            kind = LexKind::String;
            return ScanString();
        case '%':
            ClearYytext();
            AddCharToYytext('%');
            kind = LexKind::Pragma;
            return ScanPragma(TheLexerTokens.pragma);
        case '-':
            if (rules.echoComments) EchoChar('-');
            if (ReadChar() != '-') {
                if (!rules.echoComments) EchoChar('-');
                SetYytext("-");
                kind = LexKind::Character;
                return '-';
            }
            // A comment, up to the line end, which the loop then counts and echoes.
            if (rules.echoComments) EchoChar('-');
            while (ReadChar() != '\n' && CurrentChar != EOF)
                if (rules.echoComments) EchoChar(CurrentChar);
            if (CurrentChar == EOF) {
                if (rules.nameEndOfInput) yywrap();
                LexicalFatal("Unexpected EOF");
            }
            if (rules.echoStopTwice) EchoChar('\n');
            continue;
        case '^':
            // Foreign text, up to the next '^' on the line.
            EchoChar('^');
            while (ReadChar() != '^' && CurrentChar != '\n' && CurrentChar != EOF) EchoChar(CurrentChar);
            if (CurrentChar == '^') {
                EchoChar('^');
                ReadChar();
            } else {
                yyerror("Bad LUSTRE pragma");
                if (rules.echoStopTwice && CurrentChar == '\n') EchoChar('\n');
            }
            continue;
        case 0:
            // A NUL is no end of input: a token that no rule accepts.
            SetYytext("\\0");
            ReadChar();
            kind = LexKind::Character;
            return 1;
        default:
            EchoChar(c);
            ClearYytext();
            AddCharToYytext(char(c));
            ReadChar();
            kind = LexKind::Character;
            return c;
        }
    }
}

int ScanToken(const LexerRules &rules, LexKind &kind) {
    int token = ScanNextToken(rules, kind);
    if (kind != LexKind::End) TokenScanned = 1;
    return token;
}
