/* The parser of watched statements: reads the source text of one module once more and lists its
 * preemption statements, each with the halting-point tokens of its body, so that the simulator can
 * tell which pauses and sub-instances a watched statement holds. */
#ifndef ZEMBRIL_KIV_WATCH_PARSER_H
#define ZEMBRIL_KIV_WATCH_PARSER_H

#ifdef __cplusplus
extern "C" {
#endif

/* The token read last: its text (one line at most), its line and its column (characters before it
 * on its line, from 0; a tab counts one, a carriage return nothing). */
struct ZmblToken {
    const char *text;
    int line, column;
    /* Token class of the number read last: 'i' integer, 'd' double, 'f' float; 0 otherwise. */
    int numberKind;
};

/* A node of a chain of halting-point tokens; last is meaningful in the first node of a chain. */
struct ZmblNode {
    struct ZmblNode *next, *last;
    char *text;
    int line, column;
};

/* One preemption statement: the first and last node of its body's chain (both null for a body
 * without halting points) and its keyword's text and position. */
struct ZmblWatching {
    struct ZmblWatching *next;
    struct ZmblNode *first, *last;
    char *text;
    int line, column;
};

/* Token classes of zmbllex besides single characters (their own code) and keywords; 0 at the end
 * of the text, -1 on a lexical error. */
enum { ZMBL_IDENT = 300, ZMBL_INTEGER, ZMBL_REAL, ZMBL_STRING };
/* Starts reading text, whose first line is numbered first_line, one token per zmbllex call. */
void ZmblLexStart(const char *text, int first_line);
int zmbllex(void);

/* The statements of the last parse, the newest first; kept until the next call. */
extern struct ZmblWatching *WatchingList;
/* Nodes freed with the list; nothing fills it but it is emptied with the rest. */
extern struct ZmblNode *HaltList;

/* Parses text as one module whose first line is numbered line. 0 on success; -1 on a syntax or a
 * lexical error, the message being then the simulator's last error. Frees the previous lists. */
int ParseZembrilString(char *text, int line);
const struct ZmblToken *LastToken(void);
/* Keeps "Parse error line L, col C -- last token: T" as the last error; message is not shown. */
void zmblerror(const char *message);
/* Frees both lists and empties them. */
void gc(void);
/* The name that follows "module" in the last text parsed; empty before. */
const char *ZmblModuleName(void);

#ifdef __cplusplus
}
#endif

#endif
