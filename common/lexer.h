// The object-code lexer: oc, sc, ssc and the lc header form, one character of look-ahead read
// from standard input. Pragmas are parsed as soon as they are met and appended to the current
// pragma list, which the grammar hands to the item they follow.
//
// Only a real end of file ends the input: a 0xFF byte is an ordinary character; a NUL byte is a
// token no rule accepts.
#pragma once

#include "tessil/pragma_list.h"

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

// The text of the current token, NUL-terminated; the buffer grows, never overflows.
extern char *yytext;
extern int yyleng;

// Value of the token just returned: the integer of an integer token, else the text (yytext itself
// for names, keywords and real numbers; a fresh heap copy for a string).
struct ObjectCodeValue {
    int integer;
    char *text;
};
extern ObjectCodeValue ObjectCodeLexValue;

// The pragma list the lexer fills; the grammar takes it over and puts a new empty one in place.
extern PragmaList *PCurrentPragmaList;
// The kinds of pragma (bit 1 << kind) the lexer adds to that list; the others are checked and
// dropped at once. All kinds unless the grammar asks for fewer.
extern unsigned PragmaKindsRead;
// True when a mask of kinds like that one holds the kind; ~0u holds every kind.
inline bool PragmaKindIn(unsigned kinds, int kind) {
    return kinds == ~0u || (kind >= 0 && kind < 32 && (kinds & (1u << kind)));
}
// Hands the current list over to the caller and starts a new empty one.
PragmaList *TakeCurrentPragmaList();

// Fills the keyword table; once, before the first token.
void InitializeLexicalAnalyzer();
// The token of a word: its keyword, else 269 for "_assign_..." and 257 for any other word.
int IdentToToken(char *text);
// The next token.
int ObjectCodeLex();
// Reads the pragmas, blanks, comments and annotations that follow an item, up to the next token.
void ReadRemainingPragmas();
// Forgets the look-ahead: the next input starts with an empty one.
void ResetObjectCodeLexer();

// Heap copy of a quoted string without its quotes, each doubled quote made one.
char *CleanupString(const char *quoted);
// Blank, tab, vertical tab, form feed, carriage return.
int IsBlankCharacter(int c);
