/* The lexer of the command language. It matches as a generated scanner would, the longest text
 * first and the earlier rule on a tie; what it reads beyond a token waits for the next call. */
#include "kiv/quasm_lexer.h"

#include <stdlib.h>
#include <string.h>

#include "kiv/simulation_library.h"
#include "kiv/tape_client.h"
#include "kiv/text.h"

char *quasmlval = NULL;
/* Lines read so far. */
static int line_number = 0;

int QuasmLineNumber(void) { return line_number; }
void QuasmSetLineNumber(int line) { line_number = line; }

/* Characters read ahead, the next one last. */
static char *ahead = NULL;
static size_t ahead_count = 0, ahead_size = 0;

/* The text of the token being read. */
static char *token = NULL;
static size_t token_length = 0, token_size = 0;

void QuasmLexerReset(void) { ahead_count = 0; }

void QuasmLexerGiveBack(void (*unput)(void *context, int c), void *context) {
    size_t k;
    for (k = 0; k < ahead_count; ++k) unput(context, (signed char)ahead[k]);
    ahead_count = 0;
}

static int Next(void) {
    if (ahead_count > 0) return (signed char)ahead[--ahead_count];
    return (signed char)mygetc();
}

static void Back(int c) {
    KivGrow(&ahead, &ahead_size, ahead_count + 1, 64);
    ahead[ahead_count++] = (char)c;
}

/* Gives back the token's characters from position from on, then c. */
static void BackFrom(size_t from, int c) {
    Back(c);
    while (token_length > from) Back(token[--token_length]);
}

static void Keep(int c) {
    KivGrow(&token, &token_size, token_length + 2, 256);
    token[token_length++] = (char)c;
    token[token_length] = '\0';
}

static char *TokenCopy(void) {
    char *copy = malloc(token_length + 1);
    if (!copy) __MemoryError();
    memcpy(copy, token, token_length);
    copy[token_length] = '\0';
    return copy;
}

static int IsLetter(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
static int IsDigit(int c) { return c >= '0' && c <= '9'; }
static int IsWordCharacter(int c) { return IsLetter(c) || IsDigit(c) || c == '_'; }

static const struct {
    const char *word;
    int token;
} CommandWords[] = {{"module", MODULE}, {"reset", RESET}, {"trace", TRACE}, {"untrace", UNTRACE},
                    {"show", SHOW},     {"help", HELP},   {"load", LOAD},   {"list", LIST}};

static int CommandToken(const char *word, size_t length) {
    size_t k;
    for (k = 0; k < sizeof CommandWords / sizeof CommandWords[0]; ++k)
        if (strlen(CommandWords[k].word) == length && strncmp(word, CommandWords[k].word, length) == 0)
            return CommandWords[k].token;
    return 0;
}

/* "!" and a command word: the longest command word that begins the letters after the mark. */
static int Marked(void) {
    int c, command = 0;
    size_t length, best = 0;
    token_length = 0;
    while (IsLetter(c = Next())) Keep(c);
    for (length = 1; length <= token_length; ++length) {
        const int t = CommandToken(token, length);
        if (t) command = t, best = length;
    }
    BackFrom(best, c);
    return command ? command : '!';
}

static int Word(int first) {
    int c, command;
    token_length = 0;
    Keep(first);
    while (IsWordCharacter(c = Next())) Keep(c);
    Back(c);
    if (strcmp(token, "return") == 0) return RETURN;
    command = CommandToken(token, token_length);
    if (command && __OldFlag) return command;
    quasmlval = TokenCopy();
    return IDENT;
}

/* A quoted literal closed on its line, or the quote alone. */
static int Quoted(void) {
    int c;
    token_length = 0;
    Keep('"');
    for (;;) {
        c = Next();
        if (c == '"') {
            Keep(c);
            c = Next();
            if (c == '"') {
                Keep(c);
                continue;
            }
            Back(c);
            quasmlval = CleanupString(token);
            return STRING;
        }
        if (c == '\n' || c == 0 || c == -1) {
            BackFrom(1, c);
            return '"';
        }
        Keep(c);
    }
}

static size_t Digits(void) {
    size_t count = 0;
    int c;
    while (IsDigit(c = Next())) Keep(c), ++count;
    Back(c);
    return count;
}

/* An exponent after a number, when digits complete it; otherwise nothing is taken. */
static int Exponent(void) {
    const size_t start = token_length;
    int c = Next();
    if (c != 'e' && c != 'E') {
        Back(c);
        return 0;
    }
    Keep(c);
    c = Next();
    if (c == '+' || c == '-')
        Keep(c);
    else
        Back(c);
    if (Digits() > 0) return 1;
    BackFrom(start, Next());
    return 0;
}

/* The first character of the token alone; the rest and the lookahead are read again. */
static int Single(int lookahead) {
    const int first = token[0];
    BackFrom(1, lookahead);
    return first;
}

/* INTEGER or REAL from the first character (a digit, "-" or "."); a "-" or "." that no digit
 * follows is a token of its own. */
static int Number(int first) {
    size_t whole = IsDigit(first) ? 1 : 0, fraction = 0;
    int c, real = 0;
    token_length = 0;
    Keep(first);
    if (first == '.') {
        fraction = Digits();
        if (fraction == 0) return Single(Next());
        real = 1;
    } else {
        whole += Digits();
        c = Next();
        if (c == '.') {
            Keep(c);
            fraction = Digits();
            if (whole == 0 && fraction == 0) return Single(Next());
            real = 1;
        } else {
            Back(c);
            if (whole == 0) return Single(Next());
        }
    }
    real |= Exponent();
    quasmlval = TokenCopy();
    return real ? REAL : INTEGER;
}

int quasmlex(void) {
    for (;;) {
        int c = Next();
        switch (c) {
        case 0: return 0;
        case '!': return Marked();
        case '"': return Quoted();
        case '%':
            while ((c = Next()) != '\n' && c != 0 && c != -1) {
            }
            Back(c);
            continue;
        case '\n': ++line_number; continue;
        case '\r':
            c = Next();
            if (c == '\n') {
                ++line_number;
                continue;
            }
            Back(c);
            return '\r';
        case ' ':
        case '\t':
        case '\f': continue;
        case '-':
        case '.': return Number(c);
        default:
            if (IsLetter(c) || c == '_') return Word(c);
            if (IsDigit(c)) return Number(c);
            return c;
        }
    }
}

char *CleanupString(const char *text) {
    const size_t length = strlen(text);
    const char *p = text + 1, *end = text + (length >= 2 ? length - 1 : length);
    char *clean = malloc(length + 1), *out = clean;
    if (!clean) __MemoryError();
    if (length < 2) p = end = text + length;
    while (p < end) {
        *out++ = *p;
        p += (p[0] == '"' && p + 1 < end && p[1] == '"') ? 2 : 1;
    }
    *out = '\0';
    return clean;
}
