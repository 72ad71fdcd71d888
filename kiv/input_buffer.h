/* The input side of the text simulator: a stack of input buffers, one per command file being
 * read. The command files of the command line are read in order, a command file may load another
 * (the loading one goes on where it stopped when the loaded one ends), and "-" stands for
 * standard input. The reader takes its characters through KivNextInputCharacter and gives them
 * back through KivGiveBackInputCharacter. Everything the reader, the text simulator and the
 * listings share is in one session, which the text simulator owns and passes along. */
#ifndef ZEMBRIL_KIV_INPUT_BUFFER_H
#define ZEMBRIL_KIV_INPUT_BUFFER_H

#include <signal.h>
#include <stddef.h>
#include <stdio.h>

#ifdef __cplusplus
extern "C" {
#endif

#define KIV_INPUT_LINE_SIZE 1024

/* One command file. A line longer than the buffer is read in pieces. */
struct KivInputBuffer {
    char *path;     /* "stdin" for standard input */
    FILE *file;     /* none before opening */
    int opened;     /* 1 once open */
    int tty;        /* reads a terminal */
    int mayWait;    /* reads no plain file (a pipe, a terminal): a read may wait for a writer */
    char line[KIV_INPUT_LINE_SIZE];
    int length;     /* characters in the line */
    int position;   /* next character of the line */
    int lineNumber; /* kept while another file is read; 1 at creation */
    char *pushback; /* characters given back, the last one returned first; grows */
    size_t pushbackCount, pushbackSize;
};

struct KivInputBufferCell {
    struct KivInputBuffer *buffer;
    struct KivInputBufferCell *next;
};

/* A text simulator's session. */
struct KivTextSession {
    FILE *in;             /* standard input */
    FILE *out;            /* where listings, reactions and the transcript go */
    int stdinDescriptor;  /* the descriptor of standard input, for the terminal test */
    /* Set while a syntax error is being recovered from (until a record is read whole), and while
     * a command spans lines. */
    int syntaxErrorFound;
    int readingCommand;
    struct KivInputBufferCell *stack;      /* the files still to read, the top cell first */
    struct KivInputBuffer *current;        /* the current buffer */
    struct KivInputBuffer *standardInput;  /* built once */
    const char *fileName;                  /* the current path */
    int tty;                               /* the current buffer reads a terminal */
    int commandFileStatus;                 /* 1 once a command file could not be opened */
    int endOfInput;                        /* the current buffer's input has ended */
    /* Set from the interrupt signal; the reader gives up its line and reports the end of its input. */
    volatile sig_atomic_t interrupted;
};

/* The next character of the current buffer as a signed char, 0 at the end of its input; a NUL
 * byte of the file comes as the character 1, which no record takes. Each line is read whole
 * first (the prompt first on a terminal; elsewhere the prompt and the line are echoed on the
 * output, a transcript). */
int KivNextInputCharacter(struct KivTextSession *session);
/* Gives a character back to the current buffer (the end of the input is none). */
void KivGiveBackInputCharacter(void *session, int c);

/* "recover" while a syntax error is being recovered from, else the module's name unless a
 * command goes on, then "> "; flushed when the input is a terminal. The transcript is otherwise
 * buffered, and flushed before a line is read from an input that may wait (a pipe). */
void KivPrompt(struct KivTextSession *session);

/* Builds the standard-input buffer and pushes the command files of the arguments so that the
 * first is read first ("-" is standard input; no file: standard input). */
void KivPushArgumentFiles(struct KivTextSession *session, int argc, char **argv);
/* Loads a command file from within the current one: the current one is kept, at the line and
 * character where it stopped, below the new one. The reader returns to the file loop. */
void KivPushAndReadNewFile(struct KivTextSession *session, const char *path);
/* The end of the current input: an end of file inside a command or a syntax-error recovery is
 * reported; standard input can be read again (its line ended on a terminal), any other file is
 * closed. The reader then returns to the file loop. */
void KivEndOfInput(struct KivTextSession *session);
/* An interrupt: the output line ends; on a terminal the command being read is dropped and the
 * current input is parsed again; elsewhere the current file is closed and the next one taken, and
 * with no file left the process ends with status 255. */
void KivHandleInterrupt(struct KivTextSession *session);
/* Reads the files of the stack until it is empty: 0, or 1 when a file could not be opened (a
 * folder is no command file). */
int KivParsingLoop(struct KivTextSession *session);
/* What KivParsingLoop returns, as far as the files have been read. */
int KivCommandFileStatus(const struct KivTextSession *session);

#ifdef __cplusplus
}
#endif

#endif
