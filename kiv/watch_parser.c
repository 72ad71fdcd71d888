/* The parser of watched statements. The lexer reads the source dialect (with "soft" for "weak");
 * the parser is recursive descent over the statements and keeps only their structure: the chain
 * of halting-point tokens of each statement and one entry per preemption statement. Declarations
 * and expressions are read as balanced token runs up to the word that ends them. */
#include "kiv/watch_parser.h"

#include <ctype.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "kiv/error_message.h"
#include "kiv/simulation_library.h"

struct ZmblWatching *WatchingList = NULL;
struct ZmblNode *HaltList = NULL;

enum {
    T_END_OF_TEXT = 0,
    T_IDENT = ZMBL_IDENT, T_INTEGER = ZMBL_INTEGER, T_REAL = ZMBL_REAL, T_STRING = ZMBL_STRING,
    T_ASSIGN = ZMBL_STRING + 1, T_IMPLIES, T_GE, T_LE, T_NE, T_QQ, T_PAR,
    /* keywords */
    K_AND, K_ABORT, K_AWAIT, K_CALL, K_CASE, K_COMBINE, K_CONSTANT, K_COPY, K_COPYMODULE, K_DO, K_EACH,
    K_ELSE, K_ELSIF, K_EMIT, K_END, K_EVERY, K_EXEC, K_EXIT, K_FALSE, K_FUNCTION, K_HALT, K_HANDLE, K_IF,
    K_IMMEDIATE, K_IN, K_INPUT, K_INPUTOUTPUT, K_LOOP, K_MOD, K_MODULE, K_NOT, K_NOTHING, K_OR, K_OUTPUT,
    K_PAUSE, K_POSITIVE, K_PRE, K_PRESENT, K_PROCEDURE, K_RELATION, K_REPEAT, K_RETURN, K_RUN, K_SENSOR,
    K_SIGNAL, K_SUSTAIN, K_SUSPEND, K_TASK, K_THEN, K_TIMEOUT, K_TIMES, K_TRAP, K_TRUE, K_TYPE, K_UPTO,
    K_VAR, K_WATCHING, K_WEAK, K_WHEN, K_WITH
};

/* The front end's keywords with the dialect's "copy" and "soft", as tokens of this parser. The
 * runtime links without the front end, so the words are written here; the parser's unit test
 * holds them to the front end's table. */
static const struct { const char *word; int token; } keywords[] = {
    {"and", K_AND}, {"abort", K_ABORT}, {"await", K_AWAIT}, {"call", K_CALL}, {"case", K_CASE},
    {"combine", K_COMBINE}, {"constant", K_CONSTANT}, {"copy", K_COPY}, {"copymodule", K_COPYMODULE},
    {"do", K_DO}, {"each", K_EACH}, {"else", K_ELSE}, {"elsif", K_ELSIF}, {"emit", K_EMIT}, {"end", K_END},
    {"every", K_EVERY}, {"exec", K_EXEC}, {"exit", K_EXIT}, {"false", K_FALSE}, {"function", K_FUNCTION},
    {"halt", K_HALT}, {"handle", K_HANDLE}, {"if", K_IF}, {"immediate", K_IMMEDIATE}, {"in", K_IN},
    {"input", K_INPUT}, {"inputoutput", K_INPUTOUTPUT}, {"loop", K_LOOP}, {"mod", K_MOD},
    {"module", K_MODULE}, {"not", K_NOT}, {"nothing", K_NOTHING}, {"or", K_OR}, {"output", K_OUTPUT},
    {"pause", K_PAUSE}, {"positive", K_POSITIVE}, {"pre", K_PRE}, {"present", K_PRESENT},
    {"procedure", K_PROCEDURE}, {"relation", K_RELATION}, {"repeat", K_REPEAT}, {"return", K_RETURN},
    {"run", K_RUN}, {"sensor", K_SENSOR}, {"signal", K_SIGNAL}, {"sustain", K_SUSTAIN},
    {"suspend", K_SUSPEND}, {"task", K_TASK}, {"then", K_THEN}, {"timeout", K_TIMEOUT}, {"times", K_TIMES},
    {"trap", K_TRAP}, {"true", K_TRUE}, {"type", K_TYPE}, {"upto", K_UPTO}, {"var", K_VAR},
    {"watching", K_WATCHING}, {"weak", K_WEAK}, {"soft", K_WEAK}, {"when", K_WHEN}, {"with", K_WITH},
};

/* ---- keyword table: 211 buckets by the sum of the characters, each chain newest first ---- */

#define BUCKETS 211
struct KeywordCell {
    struct KeywordCell *next;
    const char *word;
    int token;
};
static struct KeywordCell keywordCells[sizeof keywords / sizeof keywords[0]];
static struct KeywordCell *keywordTable[BUCKETS];
static int keywordTableBuilt = 0;

static unsigned Bucket(const char *word, size_t length) {
    unsigned sum = 0;
    size_t k;
    for (k = 0; k < length; ++k) sum += (unsigned char)word[k];
    return sum % BUCKETS;
}

static void BuildKeywordTable(void) {
    size_t k;
    if (keywordTableBuilt) return;
    for (k = 0; k < sizeof keywords / sizeof keywords[0]; ++k) {
        const unsigned b = Bucket(keywords[k].word, strlen(keywords[k].word));
        keywordCells[k].word = keywords[k].word;
        keywordCells[k].token = keywords[k].token;
        keywordCells[k].next = keywordTable[b];
        keywordTable[b] = &keywordCells[k];
    }
    keywordTableBuilt = 1;
}

static int LookUpWord(const char *word, size_t length) {
    const struct KeywordCell *cell;
    for (cell = keywordTable[Bucket(word, length)]; cell; cell = cell->next)
        if (strlen(cell->word) == length && memcmp(cell->word, word, length) == 0) return cell->token;
    return T_IDENT;
}

/* ---- lexer ---- */

static const char *source;   /* the text being read */
static size_t at;            /* the next character */
static int line, column;     /* position of the next character */

static char *tokenText = NULL;
static size_t tokenCapacity = 0;
static struct ZmblToken lastToken = {"", 0, 0, 0};
static char *moduleName = NULL;

static void *Allocate(size_t size) {
    void *p = malloc(size ? size : 1);
    if (!p) __MemoryError();
    return p;
}

static char *Copy(const char *text) {
    const size_t length = strlen(text);
    char *copy = Allocate(length + 1);
    memcpy(copy, text, length + 1);
    return copy;
}

static void SetTokenText(const char *text, size_t length) {
    if (length + 1 > tokenCapacity) {
        free(tokenText);
        tokenCapacity = 2 * length + 64;
        tokenText = Allocate(tokenCapacity);
    }
    memcpy(tokenText, text, length);
    tokenText[length] = '\0';
    lastToken.text = tokenText;
}

static int Peek(size_t ahead) {
    size_t k;
    for (k = 0; k < ahead; ++k)
        if (!source[at + k]) return 0;
    return (unsigned char)source[at + ahead];
}

/* Moves past one character, counting lines and columns. */
static void Advance(void) {
    const char c = source[at];
    if (!c) return;
    ++at;
    if (c == '\n') {
        ++line;
        column = 0;
    } else if (c != '\r') {
        ++column;
    }
}

/* A lexical error: the token read so far is the last token. */
static int LexicalError(size_t start) {
    SetTokenText(source + start, at - start);
    return -1;
}

/* Skips a pragma "%{ ... }%", nested ones included; the opening "%{" is at the current character. */
static void SkipPragma(void) {
    int depth = 0;
    while (source[at]) {
        if (source[at] == '%' && Peek(1) == '{') {
            ++depth;
            Advance();
            Advance();
        } else if (source[at] == '}' && Peek(1) == '%') {
            Advance();
            Advance();
            if (--depth == 0) return;
        } else {
            Advance();
        }
    }
}

void ZmblLexStart(const char *text, int first_line) {
    BuildKeywordTable();
    source = text ? text : "";
    at = 0;
    line = first_line;
    column = 0;
}

int zmbllex(void) {
    size_t start;
    lastToken.numberKind = 0;
    for (;;) {
        const int c = (unsigned char)source[at];
        if (c == ' ' || c == '\t' || c == '\f' || c == '\r' || c == '\n' || c == '\v') {
            Advance();
        } else if (c == '%') {
            if (Peek(1) == '{') {
                SkipPragma();
            } else {
                while (source[at] && source[at] != '\n') Advance();
            }
        } else {
            break;
        }
    }
    lastToken.line = line;
    lastToken.column = column;
    start = at;
    if (!source[at]) {
        SetTokenText("", 0);
        return T_END_OF_TEXT;
    }
    if (isalpha((unsigned char)source[at])) {
        while (isalnum((unsigned char)source[at]) || source[at] == '_') Advance();
        SetTokenText(source + start, at - start);
        return LookUpWord(source + start, at - start);
    }
    if (isdigit((unsigned char)source[at])) {
        int real = 0;
        size_t end;
        while (isdigit((unsigned char)source[at])) Advance();
        if (source[at] == '.') {
            real = 1;
            Advance();
            while (isdigit((unsigned char)source[at])) Advance();
        }
        if (source[at] == 'e' || source[at] == 'E') {
            real = 1;
            Advance();
            if (source[at] == '+' || source[at] == '-') Advance();
            if (!isdigit((unsigned char)source[at])) return LexicalError(start);
            while (isdigit((unsigned char)source[at])) Advance();
        }
        end = at;
        lastToken.numberKind = real ? 'd' : 'i';
        if (real && source[at] == 'f') {
            Advance();
            lastToken.numberKind = 'f';
        }
        SetTokenText(source + start, end - start);
        return real ? T_REAL : T_INTEGER;
    }
    if (source[at] == '"') {
        Advance();
        for (;;) {
            if (!source[at] || source[at] == '\n') return LexicalError(start);
            if (source[at] == '"') {
                Advance();
                if (source[at] != '"') break;
            }
            Advance();
        }
        SetTokenText(source + start, at - start);
        return T_STRING;
    }
    {
        static const struct { char first, second; int token; } pairs[] = {
            {':', '=', T_ASSIGN}, {'=', '>', T_IMPLIES}, {'>', '=', T_GE}, {'<', '=', T_LE},
            {'<', '>', T_NE}, {'?', '?', T_QQ}, {'|', '|', T_PAR}};
        size_t k;
        for (k = 0; k < sizeof pairs / sizeof pairs[0]; ++k) {
            if (source[at] == pairs[k].first && Peek(1) == pairs[k].second) {
                Advance();
                Advance();
                SetTokenText(source + start, 2);
                return pairs[k].token;
            }
        }
    }
    {
        const int c = (unsigned char)source[at];
        Advance();
        SetTokenText(source + start, at - start);
        return c;
    }
}

/* ---- nodes, chains and entries ---- */

/* Every node made by the parse, for freeing. */
static struct ZmblNode **allNodes = NULL;
static size_t nodeCount = 0, nodeCapacity = 0;

struct Chain {
    struct ZmblNode *first, *last;
};

static const struct Chain emptyChain = {NULL, NULL};

/* The token the parser looks at, with its text and position. */
static int token;
static char *currentText = NULL;
static size_t currentCapacity = 0;
static int currentLine, currentColumn;

static struct ZmblNode *MakeNode(const char *text, int l, int c) {
    struct ZmblNode *node = Allocate(sizeof *node);
    if (nodeCount == nodeCapacity) {
        struct ZmblNode **grown;
        nodeCapacity = nodeCapacity ? 2 * nodeCapacity : 64;
        grown = realloc(allNodes, nodeCapacity * sizeof *grown);
        if (!grown) __MemoryError();
        allNodes = grown;
    }
    allNodes[nodeCount++] = node;
    node->next = NULL;
    node->last = node;
    node->text = Copy(text);
    node->line = l;
    node->column = c;
    return node;
}

static struct Chain NodeChain(struct ZmblNode *node) {
    struct Chain chain;
    chain.first = chain.last = node;
    return chain;
}

static struct Chain Join(struct Chain a, struct Chain b) {
    if (!a.first) return b;
    if (!b.first) return a;
    a.last->next = b.first;
    a.last = b.last;
    a.first->last = b.last;
    return a;
}

static void AddWatching(struct Chain body, const struct ZmblNode *keyword) {
    struct ZmblWatching *entry = Allocate(sizeof *entry);
    entry->first = body.first;
    entry->last = body.last;
    entry->text = Copy(keyword->text);
    entry->line = keyword->line;
    entry->column = keyword->column;
    entry->next = WatchingList;
    WatchingList = entry;
}

void gc(void) {
    size_t k;
    while (WatchingList) {
        struct ZmblWatching *next = WatchingList->next;
        free(WatchingList->text);
        free(WatchingList);
        WatchingList = next;
    }
    while (HaltList) {
        struct ZmblNode *next = HaltList->next;
        free(HaltList->text);
        free(HaltList);
        HaltList = next;
    }
    for (k = 0; k < nodeCount; ++k) {
        free(allNodes[k]->text);
        free(allNodes[k]);
    }
    nodeCount = 0;
}

/* ---- parser ---- */

/* Nesting of statements deeper than this is refused rather than risking the C stack. */
#define MAX_DEPTH 400

static int failed;
static int depth;

void zmblerror(const char *message) {
    const char *text = lastToken.text ? lastToken.text : "";
    char *line_text = Allocate(strlen(text) + 96);
    (void)message;
    sprintf(line_text, "Parse error line %d, col %d -- last token: %s\n", lastToken.line, lastToken.column + 1, text);
    KivSetErrorMessage(line_text);
    free(line_text);
}

static void Next(void) {
    if (failed) return;
    token = zmbllex();
    if (token < 0) {
        failed = 1;
        zmblerror("lexical error");
        token = T_END_OF_TEXT;
        return;
    }
    {
        const size_t length = strlen(lastToken.text);
        if (length + 1 > currentCapacity) {
            free(currentText);
            currentCapacity = 2 * length + 64;
            currentText = Allocate(currentCapacity);
        }
        memcpy(currentText, lastToken.text, length + 1);
    }
    currentLine = lastToken.line;
    currentColumn = lastToken.column;
}

static void SyntaxError(void) {
    if (failed) return;
    failed = 1;
    zmblerror("parse error");
}

static int Accept(int t) {
    if (failed || token != t) return 0;
    Next();
    return 1;
}

static void Expect(int t) {
    if (!Accept(t)) SyntaxError();
}

/* A node for the current token, which is then passed. */
static struct ZmblNode *TakeNode(void) {
    struct ZmblNode *node = MakeNode(currentText, currentLine, currentColumn);
    Next();
    return node;
}

/* Words that end an expression or a declaration run at nesting level 0. */
static int EndsRun(int t) {
    switch (t) {
    case T_END_OF_TEXT: case ';': case T_PAR: case '.': case ',': case ')': case ']':
    case K_END: case K_DO: case K_THEN: case K_ELSE: case K_ELSIF: case K_CASE: case K_WHEN: case K_EACH:
    case K_UPTO: case K_WATCHING: case K_TIMEOUT: case K_IN: case K_HANDLE: case K_TIMES: case K_RETURN:
        return 1;
    default:
        return 0;
    }
}

/* Passes balanced tokens up to a word in stops (or one of EndsRun when stops is null) at level 0.
 * Answers the number of tokens passed. */
static int SkipRun(const int *stops) {
    int level = 0, passed = 0;
    while (!failed && token != T_END_OF_TEXT) {
        if (level == 0) {
            int stop = 0;
            if (stops) {
                const int *s;
                for (s = stops; *s; ++s) stop |= token == *s;
                stop |= token == ')' || token == ']';
            } else {
                stop = EndsRun(token);
            }
            if (stop) break;
        }
        if (token == '(' || token == '[') ++level;
        if (token == ')' || token == ']') --level;
        Next();
        ++passed;
    }
    return passed;
}

/* An expression or a delay: at least one token. */
static void Expression(void) {
    if (SkipRun(NULL) == 0) SyntaxError();
}

/* A balanced group "( ... )" or "[ ... ]" at the current token. */
static void Group(void) {
    static const int none[] = {0};
    const int close = token == '(' ? ')' : ']';
    Next();
    SkipRun(none);
    Expect(close);
}

static void OptionalEnd(int keyword) {
    if (Accept(K_END)) Accept(keyword);
    else SyntaxError();
}

static struct Chain Statement(void);

static int StartsStatement(int t) {
    switch (t) {
    case K_NOTHING: case K_HALT: case K_AWAIT: case K_PAUSE: case K_EMIT: case K_SUSTAIN: case K_EXIT:
    case K_PRESENT: case K_IF: case K_LOOP: case K_EVERY: case K_POSITIVE: case K_REPEAT: case K_DO:
    case K_ABORT: case K_WEAK: case K_SUSPEND: case K_VAR: case K_SIGNAL: case K_TRAP: case K_EXEC:
    case K_RUN: case K_COPYMODULE: case K_CALL: case '[': case T_IDENT:
        return 1;
    default:
        return 0;
    }
}

/* An optional "( ... )" after a name. */
static void OptionalArguments(void) {
    if (token == '(') Group();
}

/* case D [do S] ... : the chains of the do parts, in order. */
static struct Chain CaseList(void) {
    struct Chain chain = emptyChain;
    if (token != K_CASE) SyntaxError();
    while (!failed && Accept(K_CASE)) {
        Expression();
        if (Accept(K_DO)) chain = Join(chain, Statement());
    }
    return chain;
}

/* "end", "end abort" or (weak forms) "end weak abort". */
static void AbortEnd(int weak) {
    if (!Accept(K_END)) {
        SyntaxError();
        return;
    }
    if (weak) Accept(K_WEAK);
    Accept(K_ABORT);
}

/* The three forms after "abort S when": D; D do S end; case ... end. The value is the body's chain
 * followed by that of the do part or of the cases. */
static struct Chain AbortTail(struct Chain body, int weak) {
    if (token == K_CASE) {
        body = Join(body, CaseList());
        AbortEnd(weak);
        return body;
    }
    Expression();
    if (Accept(K_DO)) {
        body = Join(body, Statement());
        AbortEnd(weak);
    }
    return body;
}

static struct Chain Instantiation(void) {
    struct Chain chain = NodeChain(TakeNode());
    Expect(T_IDENT);
    if (Accept('/')) Expect(T_IDENT);
    if (token == '[') Group();
    return chain;
}

/* "each D" or "upto D" after a body: an entry keyed by the keyword, whose node leads the chain. */
static struct Chain LeadingKeyword(struct Chain body) {
    struct ZmblNode *keyword = TakeNode();
    Expression();
    AddWatching(body, keyword);
    return Join(NodeChain(keyword), body);
}

static struct Chain SimpleStatement(void);

/* sustain S [(...)]: its node is the chain. */
static struct Chain SustainStatement(void) {
    struct Chain chain = NodeChain(TakeNode());
    Expect(T_IDENT);
    OptionalArguments();
    return chain;
}

/* emit S [(...)] or exit T [(...)]. */
static struct Chain SignalStatement(void) {
    Next();
    Expect(T_IDENT);
    OptionalArguments();
    return emptyChain;
}

/* call P (refs) (values). */
static struct Chain CallStatement(void) {
    Next();
    Expect(T_IDENT);
    if (token != '(') SyntaxError();
    Group();
    if (token != '(') SyntaxError();
    Group();
    return emptyChain;
}

/* X := E. */
static struct Chain Assignment(void) {
    Next();
    Expect(T_ASSIGN);
    Expression();
    return emptyChain;
}

/* [ S ]. */
static struct Chain Bracketed(void) {
    struct Chain chain;
    Next();
    chain = Statement();
    Expect(']');
    return chain;
}

/* await D; await D do S end; await case ... end. */
static struct Chain AwaitStatement(void) {
    struct Chain chain = NodeChain(TakeNode());
    if (token == K_CASE) {
        chain = Join(chain, CaseList());
        OptionalEnd(K_AWAIT);
        return chain;
    }
    Expression();
    if (Accept(K_DO)) {
        chain = Join(chain, Statement());
        OptionalEnd(K_AWAIT);
    }
    return chain;
}

/* present E [then S] [else S] end; present case ... [else S] end. */
static struct Chain PresentStatement(void) {
    struct Chain chain = emptyChain;
    Next();
    if (token == K_CASE) {
        chain = CaseList();
    } else {
        Expression();
        if (Accept(K_THEN)) chain = Statement();
    }
    if (Accept(K_ELSE)) chain = Join(chain, Statement());
    OptionalEnd(K_PRESENT);
    return chain;
}

/* if E [then S] {elsif E [then S]} [else S] end. */
static struct Chain IfStatement(void) {
    struct Chain chain = emptyChain;
    Next();
    Expression();
    if (Accept(K_THEN)) chain = Statement();
    while (!failed && Accept(K_ELSIF)) {
        Expression();
        if (Accept(K_THEN)) chain = Join(chain, Statement());
    }
    if (Accept(K_ELSE)) chain = Join(chain, Statement());
    OptionalEnd(K_IF);
    return chain;
}

/* loop S end; loop S each D. */
static struct Chain LoopStatement(void) {
    struct Chain chain;
    Next();
    chain = Statement();
    if (token == K_EACH) return LeadingKeyword(chain);
    OptionalEnd(K_LOOP);
    return chain;
}

/* every D do S end: an entry keyed by "every", whose node leads the chain. */
static struct Chain EveryStatement(void) {
    struct ZmblNode *keyword = TakeNode();
    struct Chain chain;
    Expression();
    Expect(K_DO);
    chain = Statement();
    OptionalEnd(K_EVERY);
    AddWatching(chain, keyword);
    return Join(NodeChain(keyword), chain);
}

/* positive repeat ...: the repeat that must follow. */
static struct Chain PositiveStatement(void) {
    Next();
    if (token != K_REPEAT) SyntaxError();
    return SimpleStatement();
}

/* repeat E times S end. */
static struct Chain RepeatStatement(void) {
    struct Chain chain;
    Next();
    Expression();
    Expect(K_TIMES);
    chain = Statement();
    OptionalEnd(K_REPEAT);
    return chain;
}

/* do S upto D; do S watching D [timeout S end]: the watching entry holds the body only. */
static struct Chain DoStatement(void) {
    struct Chain chain;
    Next();
    chain = Statement();
    if (token == K_UPTO) return LeadingKeyword(chain);
    if (token == K_WATCHING) {
        struct Chain body = chain;
        struct ZmblNode *keyword = TakeNode();
        Expression();
        if (Accept(K_TIMEOUT)) {
            chain = Join(chain, Statement());
            OptionalEnd(K_TIMEOUT);
        }
        AddWatching(body, keyword);
        return chain;
    }
    SyntaxError();
    return chain;
}

/* abort S when ...: an entry keyed by "abort" over the body. */
static struct Chain AbortStatement(void) {
    struct ZmblNode *keyword = TakeNode();
    struct Chain body = Statement();
    struct Chain chain;
    if (token != K_WHEN) SyntaxError();
    Next();
    chain = AbortTail(body, 0);
    AddWatching(body, keyword);
    return chain;
}

/* weak abort S when ...: entries keyed by "weak" and by "abort" over the body. */
static struct Chain WeakAbortStatement(void) {
    struct ZmblNode *weak = TakeNode();
    struct ZmblNode *keyword;
    struct Chain body, chain;
    if (token != K_ABORT) {
        SyntaxError();
        return emptyChain;
    }
    keyword = TakeNode();
    body = Statement();
    if (token != K_WHEN) SyntaxError();
    Next();
    chain = AbortTail(body, 1);
    AddWatching(body, weak);
    AddWatching(body, keyword);
    return chain;
}

/* suspend S when D: an entry keyed by "when" over the body. */
static struct Chain SuspendStatement(void) {
    struct ZmblNode *keyword;
    struct Chain chain;
    Next();
    chain = Statement();
    if (token != K_WHEN) {
        SyntaxError();
        return chain;
    }
    keyword = TakeNode();
    Expression();
    AddWatching(chain, keyword);
    return chain;
}

/* var ... in S end, signal ... in S end. */
static struct Chain DeclarationStatement(void) {
    static const int stops[] = {K_IN, 0};
    const int which = token;
    struct Chain chain;
    Next();
    SkipRun(stops);
    Expect(K_IN);
    chain = Statement();
    OptionalEnd(which);
    return chain;
}

/* trap T in S {handle D do S} end. */
static struct Chain TrapStatement(void) {
    static const int stops[] = {K_IN, 0};
    struct Chain chain;
    Next();
    SkipRun(stops);
    Expect(K_IN);
    chain = Statement();
    while (!failed && Accept(K_HANDLE)) {
        Expression();
        Expect(K_DO);
        chain = Join(chain, Statement());
    }
    OptionalEnd(K_TRAP);
    return chain;
}

/* exec case ... end, after the "exec" node: the chains of the do parts. */
static struct Chain ExecCases(struct Chain chain) {
    static const int stops[] = {K_DO, K_CASE, K_END, 0};
    while (!failed && Accept(K_CASE)) {
        SkipRun(stops);
        if (Accept(K_DO)) chain = Join(chain, Statement());
    }
    OptionalEnd(K_EXEC);
    return chain;
}

/* exec T (refs) (values) return R [do S end]; exec case ... end. */
static struct Chain ExecStatement(void) {
    struct Chain chain = NodeChain(TakeNode());
    if (token == K_CASE) return ExecCases(chain);
    Expect(T_IDENT);
    if (token == '(') Group();
    if (token == '(') Group();
    Expect(K_RETURN);
    Expression();
    if (Accept(K_DO)) {
        chain = Join(chain, Statement());
        OptionalEnd(K_EXEC);
    }
    return chain;
}

static struct Chain SimpleStatement(void) {
    switch (token) {
    case K_NOTHING:
        Next();
        return emptyChain;
    case K_HALT:
    case K_PAUSE:
        return NodeChain(TakeNode());
    case K_SUSTAIN: return SustainStatement();
    case K_EMIT:
    case K_EXIT: return SignalStatement();
    case K_CALL: return CallStatement();
    case T_IDENT: return Assignment();
    case '[': return Bracketed();
    case K_AWAIT: return AwaitStatement();
    case K_PRESENT: return PresentStatement();
    case K_IF: return IfStatement();
    case K_LOOP: return LoopStatement();
    case K_EVERY: return EveryStatement();
    case K_POSITIVE: return PositiveStatement();
    case K_REPEAT: return RepeatStatement();
    case K_DO: return DoStatement();
    case K_ABORT: return AbortStatement();
    case K_WEAK: return WeakAbortStatement();
    case K_SUSPEND: return SuspendStatement();
    case K_VAR:
    case K_SIGNAL: return DeclarationStatement();
    case K_TRAP: return TrapStatement();
    case K_EXEC: return ExecStatement();
    case K_RUN:
    case K_COPYMODULE: return Instantiation();
    default:
        SyntaxError();
        return emptyChain;
    }
}

/* A sequence of statements separated by ";", an optional ";" at its end. */
static struct Chain Sequence(void) {
    struct Chain chain = SimpleStatement();
    while (!failed && Accept(';')) {
        if (!StartsStatement(token)) break;
        chain = Join(chain, SimpleStatement());
    }
    return chain;
}

/* Parallel branches of sequences. */
static struct Chain Statement(void) {
    struct Chain chain;
    if (++depth > MAX_DEPTH) {
        if (!failed) {
            failed = 1;
            zmblerror("parser stack overflow");
        }
        --depth;
        return emptyChain;
    }
    chain = Sequence();
    while (!failed && Accept(T_PAR)) chain = Join(chain, Sequence());
    --depth;
    return chain;
}

static int IsDeclarationWord(int t) {
    switch (t) {
    case K_TYPE: case K_CONSTANT: case K_FUNCTION: case K_PROCEDURE: case K_TASK: case K_INPUT:
    case K_OUTPUT: case K_INPUTOUTPUT: case K_RETURN: case K_SENSOR: case K_RELATION:
        return 1;
    default:
        return 0;
    }
}

static void Module(void) {
    static const int semicolon[] = {';', 0};
    Expect(K_MODULE);
    if (!failed && token == T_IDENT) {
        free(moduleName);
        moduleName = Copy(currentText);
    }
    Expect(T_IDENT);
    Expect(':');
    while (!failed && IsDeclarationWord(token)) {
        Next();
        SkipRun(semicolon);
        Expect(';');
    }
    if (failed) return;
    Statement();
    if (failed) return;
    if (Accept('.')) return;
    Expect(K_END);
    Expect(K_MODULE);
}

int ParseZembrilString(char *text, int first_line) {
    gc();
    ZmblLexStart(text, first_line);
    failed = 0;
    depth = 0;
    Next();
    Module();
    return failed ? -1 : 0;
}

const struct ZmblToken *LastToken(void) { return &lastToken; }

const char *ZmblModuleName(void) { return moduleName ? moduleName : ""; }
