/* The input side of the text simulator: a stack of input buffers, one per command file being
 * read. The command files of the command line are read in order, a command file may load another
 * (the loading one goes on where it stopped when the loaded one ends), and "-" stands for
 * standard input. The reader takes its characters through lex_input and gives them back through
 * lexunput. */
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
struct __InputBuffer {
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

struct __InputBufferCell {
    struct __InputBuffer *buffer;
    struct __InputBufferCell *next;
};

/* The top cell first. */
typedef struct {
    struct __InputBufferCell *top;
} __InputBufferStack;

extern __InputBufferStack __TheInputBufferStack;
extern struct __InputBuffer *__TheInputBufferPointer;         /* the current buffer */
extern struct __InputBuffer *__TheStandardInputBufferPointer; /* built once */
extern FILE *__TheFilePointer;                                /* the current stream */
extern char *__TheInputFileName;                              /* the current path */
extern int __TtyFlag;                                         /* the current buffer reads a terminal */

/* Set from the interrupt signal; the reader gives up its line and reports the end of its input. */
extern volatile sig_atomic_t KivInterruptFlag;

void __InputBufferInit(struct __InputBuffer *buffer, const char *path);
/* Opens the file when not yet open; once open, makes the buffer current. */
void __InputBufferOpen(struct __InputBuffer *buffer);
void __InputBufferSaveState(struct __InputBuffer *buffer);
/* Reads the next line (the prompt first on a terminal; elsewhere the prompt and the line are
 * echoed on the output, a transcript): 1, or 0 at the end of the file or on an interrupt. */
int __InputBufferReadLine(struct __InputBuffer *buffer);
/* The next character (a given-back one first), 0 at the end of the file. A NUL byte of the file
 * comes as the character 1, which no record takes. */
int __InputBufferNextChar(struct __InputBuffer *buffer);
void __InputBufferUnput(struct __InputBuffer *buffer, int c);
void __InputBufferClear(struct __InputBuffer *buffer);
/* Closes the file and releases the buffer, unless it is standard input's, which stays for "-"
 * given again. */
void KivInputBufferRelease(struct __InputBuffer *buffer);

void __InputBufferCellInit(struct __InputBufferCell *cell, struct __InputBuffer *buffer);
void __InitializeInputBufferStack(__InputBufferStack *stack);
void __InputBufferStackInit(__InputBufferStack *stack);
int __InputBufferStackIsEmpty(__InputBufferStack *stack);
void __InputBufferStackPush(__InputBufferStack *stack, struct __InputBuffer *buffer);
void __InputBufferStackPush2(__InputBufferStack *stack, const char *path);
/* Pops the top buffer and opens it (current when it opens). */
struct __InputBuffer *__InputBufferStackPop(__InputBufferStack *stack);

/* The next character of the current buffer as a signed char, 0 at the end of its input. */
int lex_input(void);
void lexunput(int c);

/* "recover" while a syntax error is being recovered from, else the module's name unless a
 * command goes on, then "> "; flushed when the input is a terminal. The transcript is otherwise
 * buffered, and flushed before a line is read from an input that may wait (a pipe). */
void __Prompt(void);

/* Builds the standard-input buffer and pushes the command files of the arguments so that the
 * first is read first ("-" is standard input; no file: standard input). */
void __PushArgumentFiles(int argc, char **argv);
/* Loads a command file from within the current one: the current one is kept, at the line and
 * character where it stopped, below the new one. The reader returns to the file loop. */
void __PushAndReadNewFile(const char *path);
/* The end of the current input: an end of file inside a command or a syntax-error recovery is
 * reported; standard input can be read again (its line ended on a terminal), any other file is
 * closed. The reader then returns to the file loop. */
int __yywrap(void);
/* An interrupt: the output line ends; on a terminal the command being read is dropped and the
 * current input is parsed again; elsewhere the current file is closed and the next one taken, and
 * with no file left the process ends with status 255. Returns 2. */
int __HandleInterrupt(void);
/* Reads the files of the stack until it is empty: 0, or 1 when a file could not be opened (a
 * folder is no command file). */
int __ParsingLoop(void);
/* What __ParsingLoop returns, as far as the files have been read. */
int KivCommandFileStatus(void);

#ifdef __cplusplus
}
#endif

#endif
