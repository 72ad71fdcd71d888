/* The tape client: the character source of the command language (a tape file or a text), the
 * record buffer that keeps the text of the record being read, and the tapes themselves. */
#ifndef ZEMBRIL_KIV_TAPE_CLIENT_H
#define ZEMBRIL_KIV_TAPE_CLIENT_H

#include <stdio.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Status codes shared by the tape client, the command-language parser and the tape player. */
enum TapeStatus {
    TAPE_ERROR = 0, TAPE_OK = 1, NO_TAPE = 2, END_OF_TAPE = 3, RECORD_OK = 4, QUASM_ERROR = 5, QUASM_INPUT = 6,
    QUASM_COMMAND = 7
};

/* A tape: its name (the tape's own copy) and its stream while it is open. */
typedef struct {
    char *name;
    FILE *file;
} TAPE;

/* The tape player's functions of the type: assignment copies the name and shares the stream. */
void _TAPE(TAPE *out, TAPE value);
char *_TAPE_to_text(TAPE value);

/* The parser's characters come from the tape's stream, or from the text (kept, not copied). The
 * lexer forgets what it read ahead of the old source. */
void setInputTape(TAPE *tape);
void setInputString(char *text);
/* The parser's characters come from a function of the caller's (a character, or -1 at the end);
 * the lexer's read-ahead is kept, for the function goes on where it stopped. */
void setInputFunction(int (*next)(void));

/* The next character of the current source, or -1 at its end; each character but the blanks
 * before a record's first visible one also goes to the record buffer. */
int mygetc(void);

/* The text of the record read since the last call; the buffer is then empty. Valid until the
 * next character is read. */
char *KivGetAndResetCurrentTapeRecord(void);

/* Opens the tape named by path for reading: status NO_TAPE for no path or an empty one; else
 * TAPE_OK (the tape becomes the current source) or TAPE_ERROR. */
void ClientOpenTapeForReading(TAPE *tape, int *status, char *path);
/* Closes the tape's stream and forgets it. */
void ClientCloseTape(TAPE *tape);

#ifdef __cplusplus
}
#endif

#endif
