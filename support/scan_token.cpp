// The token loop of the line-oriented lexers, over the scanners of lexer.cpp. Apart from them
// because it looks words up in the program's keyword table.
#include "support/keyword_table.h"
#include "support/lexer.h"
#include "tessil/format_blank.h"
#include "tessil/hooks.h"

namespace {

bool IsLetter(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }
bool IsDigit(int c) { return c >= '0' && c <= '9'; }

}  // namespace

// Entered on the first character (in the text and the look-ahead).
int LineLexer::ScanWord() {
    AppendWhile([](int c) { return IsLetter(c) || IsDigit(c); });
    if (current == ':') {
        AddChar(':');
        ReadChar();
    }
    int token = TheKeyWordTable.GetToken(text);
    // A keyword's text is never kept: no copy to make and free.
    bool copy = token == TheKeyWordTable.IdentifierToken() && rules.copyIdentifiers;
    value.text = copy ? CopyText(text, std::size_t(length)) : nullptr;
    return token;
}

int LineLexer::ScanNextToken(LexKind &kind) {
    // The look-ahead alone cannot tell a NUL byte from "nothing read yet".
    if (!lookaheadRead) ReadChar();
    for (;;) {
        int c = current;
        if (c == EOF) {
            Reset();
            if (rules.nameEndOfInput) NameEndOfInput();
            kind = LexKind::End;
            return 0;
        }
        if (IsLetter(c)) {
            ClearText();
            AddChar(char(c));
            kind = LexKind::Word;
            return ScanWord();
        }
        if (IsDigit(c)) {
            ClearText();
            AddChar(char(c));
            int token = ScanInteger();
            kind = token == tokens.integer ? LexKind::Integer : LexKind::Float;
            return token;
        }
        if (tessil::IsFormatBlank(c)) {
            // The blanks after it in the block go at once.
            const unsigned char *blank = next;
            while (blank != end && tessil::IsFormatBlank(*blank)) blank++;
            EchoChar(c);
            EchoBytes(next, std::size_t(blank - next));
            next = blank;
            ReadChar();
            continue;
        }
        switch (c) {
        case '\n':
            line++;
            EchoChar(c);
            ReadChar();
            continue;
        case '"':
            ClearText();
            AddChar('"');
            kind = LexKind::String;
            return ScanString();
        case '%':
            ClearText();
            AddChar('%');
            kind = LexKind::Pragma;
            return ScanPragma(tokens.pragma);
        case '-':
            if (rules.echoComments) EchoChar('-');
            if (ReadChar() != '-') {
                if (!rules.echoComments) EchoChar('-');
                SetText("-");
                kind = LexKind::Character;
                return '-';
            }
            // A comment, up to the line end, which the loop then counts and echoes.
            if (rules.echoComments) EchoChar('-');
            while (ReadChar() != '\n' && current != EOF)
                if (rules.echoComments) EchoChar(current);
            if (current == EOF) {
                if (rules.nameEndOfInput) NameEndOfInput();
                Fatal("Unexpected EOF");
            }
            if (rules.echoStopTwice) EchoChar('\n');
            continue;
        case '^':
            // Foreign text, up to the next '^' on the line.
            EchoChar('^');
            while (ReadChar() != '^' && current != '\n' && current != EOF) EchoChar(current);
            if (current == '^') {
                EchoChar('^');
                ReadChar();
            } else {
                yyerror("Bad LUSTRE pragma");
                if (rules.echoStopTwice && current == '\n') EchoChar('\n');
            }
            continue;
        case 0:
            // A NUL is no end of input: a token that no rule accepts, after which nothing is read.
            SetText("\\0");
            stopped = true;
            next = end;
            ReadChar();
            kind = LexKind::Character;
            return 1;
        default:
            if (rules.chainFormat && tessil::RefusedBlankText(c)) {
                // Left out, once reported: the line reads on as if it were not there.
                EchoChar(c);
                SetText(tessil::RefusedBlankText(c));
                yyerror(tessil::RefusedBlankName(c));
                ReadChar();
                continue;
            }
            EchoChar(c);
            ClearText();
            AddChar(char(c));
            ReadChar();
            kind = LexKind::Character;
            return c;
        }
    }
}

int LineLexer::ScanToken(LexKind &kind) {
    BecomeReported();
    int token = ScanNextToken(kind);
    if (kind != LexKind::End) tokenScanned = true;
    return token;
}
