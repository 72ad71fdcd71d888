/* The input buffer stack of the text simulator. */
#include "kiv/input_buffer.h"

#include <errno.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "kiv/quasm_lexer.h"
#include "kiv/quasm_parser.h"
#include "kiv/simulation_library.h"
#include "kiv/text.h"
#include "kiv/text_simulator.h"

static const char StandardInputName[] = "stdin";

static void *Allocate(size_t size) {
    void *p = malloc(size);
    if (!p) __MemoryError();
    return p;
}

static void NewLine(struct KivTextSession *session) { fputc('\n', session->out); }

static void InputBufferInit(struct KivInputBuffer *buffer, const char *path) {
    buffer->path = Allocate(strlen(path) + 1);
    strcpy(buffer->path, path);
    buffer->file = NULL;
    buffer->opened = 0;
    buffer->tty = 0;
    buffer->mayWait = 0;
    buffer->line[0] = '\0';
    buffer->length = buffer->position = 0;
    buffer->lineNumber = 1;
    buffer->pushback = NULL;
    buffer->pushbackCount = buffer->pushbackSize = 0;
}

/* Opens the file when not yet open; once open, makes the buffer current. */
static void InputBufferOpen(struct KivTextSession *session, struct KivInputBuffer *buffer) {
    if (!buffer->opened) {
        struct stat status;
        buffer->file = fopen(buffer->path, "r");
        /* A folder opens, and then reads as nothing: it is no command file. */
        if (buffer->file && fstat(fileno(buffer->file), &status) == 0 && S_ISDIR(status.st_mode)) {
            fclose(buffer->file);
            buffer->file = NULL;
            errno = EISDIR;
        }
        buffer->opened = buffer->file != NULL;
        buffer->mayWait = buffer->opened && !(fstat(fileno(buffer->file), &status) == 0 && S_ISREG(status.st_mode));
    }
    if (!buffer->opened) return;
    session->current = buffer;
    QuasmSetLineNumber(buffer->lineNumber);
    session->tty = buffer->tty;
    session->fileName = buffer->path;
}

static void InputBufferSaveState(struct KivInputBuffer *buffer) {
    if (buffer->opened) buffer->lineNumber = QuasmLineNumber();
}

static void InputBufferClear(struct KivInputBuffer *buffer) {
    buffer->length = buffer->position = 0;
    buffer->line[0] = '\0';
    buffer->pushbackCount = 0;
}

/* The echo of a line that the file ended without a newline still ends its own line. */
static void Echo(struct KivTextSession *session, const struct KivInputBuffer *buffer) {
    KivPrompt(session);
    fwrite(buffer->line, 1, (size_t)buffer->length, session->out);
    if (buffer->length == 0 || buffer->line[buffer->length - 1] != '\n') NewLine(session);
}

/* Reads the next line: 1, or 0 at the end of the file or on an interrupt. */
static int InputBufferReadLine(struct KivTextSession *session, struct KivInputBuffer *buffer) {
    int c = 0;
    if (buffer->tty) KivPrompt(session);
    InputBufferClear(buffer);
    if (!buffer->file) return 0;
    /* The transcript is buffered; whoever waits for it before writing more gets it whole. */
    if (buffer->mayWait) fflush(session->out);
    while (buffer->length < KIV_INPUT_LINE_SIZE - 1 && !session->interrupted && (c = getc(buffer->file)) != EOF) {
        buffer->line[buffer->length++] = (char)c;
        if (c == '\n') break;
    }
    buffer->line[buffer->length] = '\0';
    if (session->interrupted) {
        InputBufferClear(buffer);
        return 0;
    }
    if (buffer->length == 0) return 0;
    if (!buffer->tty) Echo(session, buffer);
    return 1;
}

static int InputBufferNextChar(struct KivTextSession *session, struct KivInputBuffer *buffer) {
    char c;
    if (buffer->pushbackCount > 0) return buffer->pushback[--buffer->pushbackCount];
    if (buffer->position >= buffer->length && !InputBufferReadLine(session, buffer)) return 0;
    c = buffer->line[buffer->position++];
    return c == '\0' ? 1 : c;
}

static void InputBufferUnput(struct KivInputBuffer *buffer, int c) {
    KivGrow(&buffer->pushback, &buffer->pushbackSize, buffer->pushbackCount + 1, 64);
    buffer->pushback[buffer->pushbackCount++] = (char)c;
}

/* Closes the file and releases the buffer, unless it is standard input's, which stays for "-"
 * given again. */
static void InputBufferRelease(struct KivTextSession *session, struct KivInputBuffer *buffer) {
    if (!buffer || buffer == session->standardInput) return;
    if (buffer->file) fclose(buffer->file);
    if (session->current == buffer) {
        session->current = NULL;
        session->fileName = NULL;
    }
    free(buffer->path);
    free(buffer->pushback);
    free(buffer);
}

/* ---- the stack ---- */

static int StackIsEmpty(const struct KivTextSession *session) { return session->stack == NULL; }

static void StackPush(struct KivTextSession *session, struct KivInputBuffer *buffer) {
    struct KivInputBufferCell *cell = Allocate(sizeof *cell);
    /* Only the current buffer's line number is the reader's; another keeps its own. */
    if (buffer == session->current) InputBufferSaveState(buffer);
    cell->buffer = buffer;
    cell->next = session->stack;
    session->stack = cell;
}

static void StackPushPath(struct KivTextSession *session, const char *path) {
    struct KivInputBuffer *buffer = Allocate(sizeof *buffer);
    InputBufferInit(buffer, path);
    StackPush(session, buffer);
}

/* Pops the top buffer and opens it (current when it opens). */
static struct KivInputBuffer *StackPop(struct KivTextSession *session) {
    struct KivInputBufferCell *cell = session->stack;
    struct KivInputBuffer *buffer;
    if (!cell) return NULL;
    session->stack = cell->next;
    buffer = cell->buffer;
    free(cell);
    InputBufferOpen(session, buffer);
    return buffer;
}

/* ---- what the reader calls ---- */

int KivNextInputCharacter(struct KivTextSession *session) {
    if (!session->current) return 0;
    return (signed char)InputBufferNextChar(session, session->current);
}

void KivGiveBackInputCharacter(void *context, int c) {
    struct KivTextSession *session = context;
    /* The end of the input is no character to read again. */
    if (session->current && c != 0 && c != -1) InputBufferUnput(session->current, c);
}

void KivPrompt(struct KivTextSession *session) {
    if (session->syntaxErrorFound)
        fputs("recover", session->out);
    else if (!session->readingCommand)
        fputs(__ModuleName ? __ModuleName : "", session->out);
    fputs("> ", session->out);
    if (session->tty) fflush(session->out);
}

static int IsStandardInput(const char *path) { return strcmp(path, "-") == 0; }

static void PushFile(struct KivTextSession *session, const char *path) {
    if (IsStandardInput(path))
        StackPush(session, session->standardInput);
    else
        StackPushPath(session, path);
}

void KivPushArgumentFiles(struct KivTextSession *session, int argc, char **argv) {
    int k;
    if (!session->standardInput) {
        struct KivInputBuffer *buffer = Allocate(sizeof *buffer);
        struct stat status;
        InputBufferInit(buffer, StandardInputName);
        buffer->file = session->in;
        buffer->opened = 1;
        buffer->tty = isatty(session->stdinDescriptor);
        buffer->mayWait = !(fstat(session->stdinDescriptor, &status) == 0 && S_ISREG(status.st_mode));
        session->standardInput = buffer;
    }
    if (argc <= 1) {
        PushFile(session, "-");
        return;
    }
    for (k = argc - 1; k >= 1; --k) PushFile(session, argv[k]);
}

void KivPushAndReadNewFile(struct KivTextSession *session, const char *path) {
    struct KivInputBuffer *current = session->current;
    if (current) {
        /* What the reader took ahead of the load command is the loading file's own. */
        QuasmLexerGiveBack(KivGiveBackInputCharacter, session);
        InputBufferSaveState(current);
        StackPush(session, current);
    }
    PushFile(session, path);
}

void KivEndOfInput(struct KivTextSession *session) {
    struct KivInputBuffer *buffer = session->current;
    const char *path = buffer ? buffer->path : "";
    if (session->syntaxErrorFound) {
        /* The command the recovery was reading is the refused record's rest. */
        KivErrorRecovery("EOF");
        session->syntaxErrorFound = 0;
        session->readingCommand = 0;
    }
    if (session->readingCommand) {
        KivEndOfFileError(session, path);
        session->readingCommand = 0;
    }
    QuasmLexerReset();
    if (!buffer) return;
    InputBufferClear(buffer);
    if (buffer == session->standardInput) {
        if (buffer->tty) NewLine(session);
        clearerr(buffer->file);
    } else {
        InputBufferRelease(session, buffer);
    }
}

void KivHandleInterrupt(struct KivTextSession *session) {
    struct KivInputBuffer *buffer = session->current;
    session->interrupted = 0;
    NewLine(session);
    fflush(session->out);
    QuasmLexerReset();
    session->readingCommand = 0;
    if (buffer) {
        InputBufferClear(buffer);
        if (buffer->file) clearerr(buffer->file);
    }
    if (session->tty) return;
    if (StackIsEmpty(session)) exit(255);
    InputBufferRelease(session, buffer);
}

int KivCommandFileStatus(const struct KivTextSession *session) { return session->commandFileStatus; }

int KivParsingLoop(struct KivTextSession *session) {
    __UseFirstModule();
    while (!StackIsEmpty(session)) {
        struct KivInputBuffer *buffer = StackPop(session);
        if (!buffer->opened) {
            KivInputError(session, buffer->path);
            InputBufferRelease(session, buffer);
            session->commandFileStatus = 1;
            continue;
        }
        session->fileName = buffer->path;
        /* The buffer's input ended, or it loaded a file: the stack says what comes next. */
        (void)KivParseInput(session);
    }
    return session->commandFileStatus;
}
