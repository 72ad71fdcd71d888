// The hand-written line-oriented lexer: one character of look-ahead read from its input, a token
// text that grows as needed, the echo of what is read, the scanners of numbers, strings and
// pragmas, and ScanToken, the loop over them. Each program's lexer calls ScanToken, finishes the
// words its own way and copies the lexer's value into its parser's value.
//
//   LineLexer lexer(tokens, rules);       // owned by the reader
//   lexer.Start(input, name);             // each input, from line 1
//   while (int token = lexer.ScanToken(kind)) ... lexer.Text(), lexer.value, lexer.Line()
//
// Every lexer keeps its own state: two lexers over two inputs read side by side without
// disturbing each other. Only a real end of file ends the input: a 0xFF byte is an ordinary
// character.
#pragma once

#include <cstddef>
#include <cstdio>
#include <memory>
#include <ostream>

#include "tessil/token_buffer.h"

// Token numbers of the program's grammar; a brace list gives them in this order.
struct LexerTokens {
    int integer = 0;
    int floatNumber = 0;
    int doubleNumber = 0;
    int string = 0;
    int pragma = 0;
};

// Value of the token just scanned: integer for numbers of the integer token, text otherwise.
struct LexValueType {
    int integer = 0;
    char *text = nullptr;
};

// What the programs' lexers do differently, beyond their token numbers.
struct LexerRules {
    // The line end that stops a "--" comment or an unclosed ^ annotation is echoed there, and
    // then once more by the loop that counts it (brame); else only by that loop (sorvex).
    bool echoStopTwice = false;
    // The end of input reads "end of file" in the text (NameEndOfInput), both when it ends the
    // input and when it cuts a comment short (sorvex); else the text keeps the last token (brame).
    bool nameEndOfInput = false;
    // An identifier's text is copied into value.text; else the caller takes it from Text() and
    // Length(), and value.text is null (brame, which keeps the texts of a module together).
    bool copyIdentifiers = true;
    // "--" comments are echoed like the rest (the line end that stops them is always echoed);
    // else they are dropped from the echo (fimbo's control table).
    bool echoComments = true;
    // The chain's own formats (lc, sc, ssc): a number is spelt as the writers spell it
    // (tessil::IsPlainNumber) and a vertical tab or carriage return is no blank
    // (tessil::RefusedBlankText). Either is a syntax error where it stands, in a section the reader
    // skips too; the scan goes on after it.
    bool chainFormat = false;
};

// What ScanToken found, and so where its value is.
enum class LexKind {
    End,        // token 0; the look-ahead is reset, the next input starts afresh
    Word,       // a keyword or identifier, in the text; value.text is a copy for an identifier
                // (see copyIdentifiers), null for a keyword; not echoed
    Integer,    // tokens.integer, value.integer
    Float,      // float or double token, value.text (the token text itself)
    String,     // value.text, unquoted copy
    Pragma,     // tokens.pragma, value.text, copy of the whole text
    Character,  // a one-character token (its code), or 1 for a NUL byte; no value
};

constexpr std::size_t InputBlockSize = std::size_t(1) << 16;

class LineLexer {
public:
    LineLexer(const LexerTokens &tokens, const LexerRules &rules);
    ~LineLexer();
    LineLexer(const LineLexer &) = delete;
    LineLexer &operator=(const LineLexer &) = delete;

    // Reads the open input (standard input when null) from where it stands, from line 1; name is
    // the input's name in the reports. Nothing is read yet, the token text is kept.
    void Start(FILE *input, const char *name);
    // Forgets the look-ahead and what is left of the block read: the next input starts afresh.
    void Reset();

    // The next token from the look-ahead, reading one first when none is held since Reset (a NUL
    // byte left there is a character like any other: the token 1 with the text "\0", which no
    // grammar accepts; no text holds one, so the input is read no further: the next token is
    // the end of input, and an endless device of them ends there). Blanks (tessil::IsFormatBlank) are echoed and skipped; line ends are
    // counted, echoed and skipped; "--" comments and ^...^ annotations are echoed and skipped,
    // with "Unexpected EOF" (fatal) and "Bad LUSTRE pragma" (counted). A word is scanned
    // (letters, digits, '_', and one ':' after them) and looked up in TheKeyWordTable, but its
    // echo is left to the caller. Every other token is echoed. The lexer becomes the reported
    // one (see BecomeReported).
    int ScanToken(LexKind &kind);

    // The token text, NUL-terminated ("" before the first); a NUL inside counts in the length.
    const char *Text() const { return text ? text : ""; }
    int Length() const { return length; }
    // The line the lexer has come to, from 1, and the input's name.
    int Line() const { return line; }
    const char *Name() const { return name; }
    // Look-ahead: 0 when nothing is read yet, EOF at the end of the input, else the byte (0 to 255).
    int Current() const { return current; }
    // Whether a character has been read into the look-ahead since Reset: tells a NUL byte from
    // "nothing read yet".
    bool LookaheadRead() const { return lookaheadRead; }

    // The value of the token just scanned.
    LexValueType value;
    // The token numbers of the program's grammar and its rules.
    LexerTokens tokens;
    LexerRules rules;
    // The echo is written into echoStream (standard output when null) while echoing is set and
    // silent (the program's setting) is not.
    bool echoing = false;
    bool silent = false;
    std::ostream *echoStream = nullptr;
    // Set when ScanToken gives a token other than the end of the input; the caller clears it.
    bool tokenScanned = false;

    // Reads the next byte into the look-ahead and returns it.
    int ReadChar() {
        int c = next != end ? *next++ : RefillInput();
        current = c;  // 0 to 255, or EOF
        lookaheadRead = true;
        return c;
    }
    // Counts one more line (a reader that scans its own line ends).
    void NewLine() { line++; }

    void ClearText() { token.Clear(); }
    void AddChar(char c) { token.Add(c); }
    void Append(const unsigned char *from, std::size_t count) {
        token.Append(reinterpret_cast<const char *>(from), count);
    }
    void SetText(const char *t) { token.Set(t); }
    // Sets the text to "end of file".
    void NameEndOfInput() { SetText("end of file"); }

    // Appends to the text the bytes that follow as long as keep(byte) holds, and reads the first
    // one that does not (or EOF) into the look-ahead: ReadChar and AddChar in a loop, without a
    // call per byte.
    template <class Keep> void AppendWhile(Keep keep) {
        for (;;) {
            const unsigned char *start = next, *p = start, *stop = end;
            while (p != stop && keep(int(*p))) ++p;
            Append(start, std::size_t(p - start));
            next = p;
            if (ReadChar() == EOF || !keep(current)) return;
            AddChar(char(current));
        }
    }

    bool EchoOn() const { return echoing && !silent; }
    // Writes one byte of echo (EchoChar checks the switches, inline: it is called per line end).
    void EchoChar(int c) {
        if (EchoOn() && c != EOF) PutEchoChar(c);
    }
    void EchoText(const char *t);
    // Echoes the token text, all Length() bytes of it.
    void EchoToken();

    // Number scanners: entered with the first character in the text and in the look-ahead;
    // leave the character after the token in the look-ahead; echo the token text.
    int ScanInteger();
    int ScanFraction();
    int ScanExponent();
    // Entered on the opening quote (in the text and the look-ahead); the value is
    // UnquoteString(Text()).
    int ScanString();
    // Entered on the opening '%' (in the text and the look-ahead); reads up to the closing '%'
    // and past it, echoes the text, sets value.text to a copy and returns token.
    int ScanPragma(int token);

    // The syntax errors of the run are reported through yyerror, which the lexers call too and
    // which has no way to the lexer in use: the program's report names the place of the lexer
    // made the reported one last. A lexer becomes it when it starts an input and whenever it
    // scans a token.
    void BecomeReported() const;

private:
    int RefillInput();
    void PutEchoChar(int c);
    void EchoBytes(const unsigned char *from, std::size_t count);
    [[noreturn]] void Fatal(const char *message);
    // A NUL inside a string or a pragma: the first of the token is a syntax error, left out; a
    // second one stops the input there, which ends the token as the end of input would.
    void StopAtNul();
    void AppendDigits();
    int EndFloat(int token);
    int ScanWord();
    int ScanNextToken(LexKind &kind);
    std::ostream &Echo() const;

    FILE *input = nullptr;
    const char *name = "stdin";
    int line = 1;
    char *text = nullptr;
    int length = 0;
    tessil::TokenBuffer token{text, length};
    int current = 0;
    bool lookaheadRead = false;
    // Set by a NUL token: nothing more is read from the input until the next Start.
    bool stopped = false;
    bool nulInToken = false;
    // The bytes read from the input and not scanned yet. The lexer reads its input in large
    // blocks of its own, so that the scanners can run over a stretch of bytes without a call per
    // byte; nothing else reads the input stream. Never null, even with nothing left.
    std::unique_ptr<unsigned char[]> block{new unsigned char[InputBlockSize]};
    const unsigned char *next = block.get();
    const unsigned char *end = block.get();
};

// The lexer whose place the syntax-error reports show (see BecomeReported); null when none.
const LineLexer *ReportedLineLexer();
// Its input's name, line and token text; "stdin", 1 and "" when there is none.
const char *LineLexerFile();
int LineLexerLine();
const char *LineLexerToken();

// A fresh copy (new[]) of the text; token values are kept by the parser for the whole run.
char *CopyText(const char *text);
char *CopyText(const char *text, std::size_t length);
// A fresh copy of a quoted token without its quotes, each doubled quote made one.
char *UnquoteString(const char *text);
