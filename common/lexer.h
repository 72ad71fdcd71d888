// The object-code lexer: oc, sc, ssc and the lc header form, one character of look-ahead read
// from its input. Pragmas are parsed as soon as they are met and appended to the lexer's current
// pragma list, which the grammar hands to the item they follow.
//
//   ObjectCodeLexer lexer(input, name);    // the caller keeps the file open
//   while (int token = lexer.Next()) ... lexer.Text(), lexer.Value(), lexer.Line()
//
// Every lexer keeps its own state: two lexers over two inputs read side by side without
// disturbing each other.
//
// Only a real end of file ends the input: a 0xFF byte is an ordinary character; a NUL byte is a
// token no rule accepts.
#pragma once

#include <cstddef>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "tessil/pragma_list.h"
#include "tessil/token_buffer.h"

// Token codes of the object-code grammar.
enum ObjectCodeToken {
    IdentifierToken = 257,
    IntegerToken = 258,
    StringToken = 259,
    FloatToken = 260,
    DoubleToken = 261,
    AssignIdentifierToken = 269,
    NulToken = 1,  // a NUL byte: no rule takes it
};

// Value of the token just returned: the integer of an integer token, else the text (the token's
// text itself for keywords; a copy kept in the module store for names, strings and real numbers).
struct ObjectCodeValue {
    int integer = 0;
    char *text = nullptr;
};

// True when a mask of kinds of pragma (bit 1 << kind) holds the kind; ~0u holds every kind.
inline bool PragmaKindIn(unsigned kinds, int kind) {
    return kinds == ~0u || (kind >= 0 && kind < 32 && (kinds & (1u << kind)));
}

class ObjectCodeLexer {
public:
    // Reads the open input (standard input when null) from where it stands; name is the input's
    // name in the reports. A lexical error is reported through yyerror; when the report returns,
    // errorExit(status) ends the run (it must not return: exit or throw), or exit(status) when it
    // is null.
    ObjectCodeLexer(FILE *input, const char *name, void (*errorExit)(int status) = nullptr);
    ~ObjectCodeLexer();
    ObjectCodeLexer(const ObjectCodeLexer &) = delete;
    ObjectCodeLexer &operator=(const ObjectCodeLexer &) = delete;

    // The next token; 0 at the end of the input (the text is then "end of file").
    int Next();
    // Reads the pragmas, blanks, comments and annotations that follow an item, up to the next
    // token.
    void ReadRemainingPragmas();

    // The text of the last token, NUL-terminated ("" before the first); a NUL inside counts in
    // the length. The room grows, never overflows.
    const char *Text() const { return text ? text : ""; }
    int Length() const { return length; }
    const ObjectCodeValue &Value() const { return value; }
    // The line of the input the lexer has come to, from 1.
    int Line() const { return line; }
    const char *Name() const { return name.c_str(); }

    // The kinds of pragma (bit 1 << kind) added to the current list; the others are checked and
    // dropped at once. All kinds unless the grammar asks for fewer.
    void ReadPragmaKinds(unsigned kinds) { pragmaKinds = kinds; }
    // Checks the numbers of a pragma dropped for its kind (null when they fit, else what does
    // not); the first misfit waits to be taken, since no list holds the pragma.
    std::function<const char *(const Pragma &)> checkDropped;
    // While set, checks each pragma read whole (the variables') with its text as written; the
    // first misfit waits to be taken as a dropped one does.
    std::function<const char *(const Pragma &, const char *text)> checkRead;
    // The first misfit the checks found since the last call, null when none; the report then names
    // the pragma's line, with the pragma as last token: the read stops there.
    const char *TakePragmaMisfit();
    // The line of the last pragma read.
    int PragmaLine() const { return pragmaLine; }
    // How many pragmas were read so far, kept or dropped: tells where in a line they stood.
    long PragmasRead() const { return pragmasRead; }
    // A refusal of what lies before the look-ahead names its line: the read stops there.
    void ReportFromLine(int at) { line = at; }
    // The pragmas read since the list was last taken; the lexer starts a new empty one.
    PragmaList *TakePragmas();
    const PragmaList &Pragmas() const { return *pragmas; }

    // The syntax errors of the run are reported through yyerror, which the support library calls
    // too and which has no way to the lexer in use: the program's report names the line and last
    // token of the lexer made the reported one last. A lexer becomes it whenever it reads, and
    // its reader makes it so whenever it is asked for a part.
    void BecomeReported() const;

private:
    int Refill();
    int NextChar();
    void Read();
    [[noreturn]] void Fatal(const char *message, int status);
    void CheckPlainNumber();
    bool LookAheadFromBlock() const;
    void TakeFromBlock(std::size_t end);
    bool TakePragmaFromBlock();
    bool TakeWordFromBlock();
    bool TakeIntegerFromBlock();
    int IntegerValue() const;
    char *CopyText() const;
    void ReadZembrilPragma();
    void CheckDropped(const char *misfit);
    void SkipComment();
    void SkipLustrePragma();
    int ScanNumber();
    int ScanString();

    FILE *input;
    std::string name;
    void (*errorExit)(int status);
    char *text = nullptr;
    int length = 0;
    tessil::TokenBuffer token{text, length};
    ObjectCodeValue value;
    int line = 1;
    PragmaList *pragmas = new PragmaList;
    unsigned pragmaKinds = ~0u;
    const char *droppedMisfit = nullptr;
    int droppedMisfitLine = 0;
    std::string droppedMisfitText;
    int pragmaLine = 0;
    long pragmasRead = 0;
    int c = ' ';          // look-ahead; EOF only at the real end of the input
    int pushedBack = -2;  // a character given back by ReadRemainingPragmas, -2 when none
    // The input in blocks of our own: one call per block rather than one per character. A NUL
    // after the block's bytes ends the scans that read in place.
    static constexpr std::size_t BlockSize = std::size_t(1) << 16;
    std::unique_ptr<unsigned char[]> block{new unsigned char[BlockSize + 1]};
    std::size_t blockAt = 0, blockEnd = 0;
};

// Where the read of the reported lexer has come to (see BecomeReported): its input's name, its line
// and the text of its last token; "", 0 and "" when there is none.
const char *ReportedFile();
int ReportedLine();
const char *ReportedToken();

// Fills the keyword table; once, before the first token.
void InitializeLexicalAnalyzer();
// The token of a word: its keyword, else 269 for "_assign_..." and 257 for any other word.
int IdentToToken(const char *word);

// Heap copy of a quoted string without its quotes, each doubled quote made one.
char *CleanupString(const char *quoted);
// A blank between tokens: tessil::IsFormatBlank, which every reader of the formats asks.
int IsBlankCharacter(int c);
