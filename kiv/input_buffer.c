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

__InputBufferStack __TheInputBufferStack = {NULL};
struct __InputBuffer *__TheInputBufferPointer = NULL;
struct __InputBuffer *__TheStandardInputBufferPointer = NULL;
FILE *__TheFilePointer = NULL;
char *__TheInputFileName = NULL;
int __TtyFlag = 0;
volatile sig_atomic_t KivInterruptFlag = 0;

static const char StandardInputName[] = "stdin";

static void *Allocate(size_t size) {
    void *p = malloc(size);
    if (!p) __MemoryError();
    return p;
}

void __InputBufferInit(struct __InputBuffer *buffer, const char *path) {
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

void __InputBufferOpen(struct __InputBuffer *buffer) {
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
    __TheInputBufferPointer = buffer;
    __TheFilePointer = buffer->file;
    __TheLineNumber = buffer->lineNumber;
    __TtyFlag = buffer->tty;
    __TheInputFileName = buffer->path;
}

void __InputBufferSaveState(struct __InputBuffer *buffer) {
    if (buffer->opened) buffer->lineNumber = __TheLineNumber;
}

void __InputBufferClear(struct __InputBuffer *buffer) {
    buffer->length = buffer->position = 0;
    buffer->line[0] = '\0';
    buffer->pushbackCount = 0;
}

/* The echo of a line that the file ended without a newline still ends its own line. */
static void Echo(const struct __InputBuffer *buffer) {
    __Prompt();
    fwrite(buffer->line, 1, (size_t)buffer->length, __pfout);
    if (buffer->length == 0 || buffer->line[buffer->length - 1] != '\n') __NewLine();
}

int __InputBufferReadLine(struct __InputBuffer *buffer) {
    int c = 0;
    if (buffer->tty) __Prompt();
    __InputBufferClear(buffer);
    if (!buffer->file) return 0;
    /* The transcript is buffered; whoever waits for it before writing more gets it whole. */
    if (buffer->mayWait) fflush(__pfout);
    while (buffer->length < KIV_INPUT_LINE_SIZE - 1 && !KivInterruptFlag && (c = getc(buffer->file)) != EOF) {
        buffer->line[buffer->length++] = (char)c;
        if (c == '\n') break;
    }
    buffer->line[buffer->length] = '\0';
    if (KivInterruptFlag) {
        __InputBufferClear(buffer);
        return 0;
    }
    if (buffer->length == 0) return 0;
    if (!buffer->tty) Echo(buffer);
    return 1;
}

int __InputBufferNextChar(struct __InputBuffer *buffer) {
    char c;
    if (buffer->pushbackCount > 0) return buffer->pushback[--buffer->pushbackCount];
    if (buffer->position >= buffer->length && !__InputBufferReadLine(buffer)) return 0;
    c = buffer->line[buffer->position++];
    return c == '\0' ? 1 : c;
}

void __InputBufferUnput(struct __InputBuffer *buffer, int c) {
    KivGrow(&buffer->pushback, &buffer->pushbackSize, buffer->pushbackCount + 1, 64);
    buffer->pushback[buffer->pushbackCount++] = (char)c;
}

void KivInputBufferRelease(struct __InputBuffer *buffer) {
    if (!buffer || buffer == __TheStandardInputBufferPointer) return;
    if (buffer->file) fclose(buffer->file);
    if (__TheInputBufferPointer == buffer) {
        __TheInputBufferPointer = NULL;
        __TheFilePointer = NULL;
        __TheInputFileName = NULL;
    }
    free(buffer->path);
    free(buffer->pushback);
    free(buffer);
}

/* ---- the stack ---- */

void __InputBufferCellInit(struct __InputBufferCell *cell, struct __InputBuffer *buffer) {
    cell->buffer = buffer;
    cell->next = NULL;
}

void __InitializeInputBufferStack(__InputBufferStack *stack) { stack->top = NULL; }
void __InputBufferStackInit(__InputBufferStack *stack) { __InitializeInputBufferStack(stack); }
int __InputBufferStackIsEmpty(__InputBufferStack *stack) { return stack->top == NULL; }

void __InputBufferStackPush(__InputBufferStack *stack, struct __InputBuffer *buffer) {
    struct __InputBufferCell *cell = Allocate(sizeof *cell);
    /* Only the current buffer's line number is the reader's; another keeps its own. */
    if (buffer == __TheInputBufferPointer) __InputBufferSaveState(buffer);
    __InputBufferCellInit(cell, buffer);
    cell->next = stack->top;
    stack->top = cell;
}

void __InputBufferStackPush2(__InputBufferStack *stack, const char *path) {
    struct __InputBuffer *buffer = Allocate(sizeof *buffer);
    __InputBufferInit(buffer, path);
    __InputBufferStackPush(stack, buffer);
}

struct __InputBuffer *__InputBufferStackPop(__InputBufferStack *stack) {
    struct __InputBufferCell *cell = stack->top;
    struct __InputBuffer *buffer;
    if (!cell) return NULL;
    stack->top = cell->next;
    buffer = cell->buffer;
    free(cell);
    __InputBufferOpen(buffer);
    return buffer;
}

/* ---- what the reader calls ---- */

int lex_input(void) {
    if (!__TheInputBufferPointer) return 0;
    return (signed char)__InputBufferNextChar(__TheInputBufferPointer);
}

void lexunput(int c) {
    /* The end of the input is no character to read again. */
    if (__TheInputBufferPointer && c != 0 && c != -1) __InputBufferUnput(__TheInputBufferPointer, c);
}

void __Prompt(void) {
    if (__SyntaxErrorFoundFlag)
        fputs("recover", __pfout);
    else if (!__ReadingCommandFlag)
        fputs(__ModuleName ? __ModuleName : "", __pfout);
    fputs("> ", __pfout);
    if (__TtyFlag) fflush(__pfout);
}

static int IsStandardInput(const char *path) { return strcmp(path, "-") == 0; }

static void PushFile(const char *path) {
    if (IsStandardInput(path))
        __InputBufferStackPush(&__TheInputBufferStack, __TheStandardInputBufferPointer);
    else
        __InputBufferStackPush2(&__TheInputBufferStack, path);
}

void __PushArgumentFiles(int argc, char **argv) {
    int k;
    if (!__TheStandardInputBufferPointer) {
        struct __InputBuffer *buffer = Allocate(sizeof *buffer);
        __InputBufferInit(buffer, StandardInputName);
        buffer->file = __pfin;
        buffer->opened = 1;
        buffer->tty = isatty(__TheStdin);
        {
            struct stat status;
            buffer->mayWait = !(fstat(__TheStdin, &status) == 0 && S_ISREG(status.st_mode));
        }
        __TheStandardInputBufferPointer = buffer;
    }
    if (argc <= 1) {
        PushFile("-");
        return;
    }
    for (k = argc - 1; k >= 1; --k) PushFile(argv[k]);
}

void __PushAndReadNewFile(const char *path) {
    struct __InputBuffer *current = __TheInputBufferPointer;
    if (current) {
        /* What the reader took ahead of the load command is the loading file's own. */
        QuasmLexerGiveBack(lexunput);
        __InputBufferSaveState(current);
        __InputBufferStackPush(&__TheInputBufferStack, current);
    }
    PushFile(path);
}

int __yywrap(void) {
    struct __InputBuffer *buffer = __TheInputBufferPointer;
    const char *path = buffer ? buffer->path : "";
    if (__SyntaxErrorFoundFlag) {
        /* The command the recovery was reading is the refused record's rest. */
        __ErrorRecovery("EOF");
        __SyntaxErrorFoundFlag = 0;
        __ReadingCommandFlag = 0;
    }
    if (__ReadingCommandFlag) {
        __EndOfFileError(path);
        __ReadingCommandFlag = 0;
    }
    QuasmLexerReset();
    if (!buffer) return 0;
    __InputBufferClear(buffer);
    if (buffer == __TheStandardInputBufferPointer) {
        if (buffer->tty) __NewLine();
        clearerr(buffer->file);
    } else {
        KivInputBufferRelease(buffer);
    }
    return 0;
}

int __HandleInterrupt(void) {
    struct __InputBuffer *buffer = __TheInputBufferPointer;
    KivInterruptFlag = 0;
    __NewLine();
    fflush(__pfout);
    QuasmLexerReset();
    __ReadingCommandFlag = 0;
    if (buffer) {
        __InputBufferClear(buffer);
        if (buffer->file) clearerr(buffer->file);
    }
    if (__TtyFlag) return 2;
    if (__InputBufferStackIsEmpty(&__TheInputBufferStack)) exit(255);
    KivInputBufferRelease(buffer);
    return 2;
}

/* 1 once a command file could not be opened or read. */
static int command_file_status = 0;

int KivCommandFileStatus(void) { return command_file_status; }

int __ParsingLoop(void) {
    __UseFirstModule();
    while (!__InputBufferStackIsEmpty(&__TheInputBufferStack)) {
        struct __InputBuffer *buffer = __InputBufferStackPop(&__TheInputBufferStack);
        if (!buffer->opened) {
            __InputError(buffer->path);
            KivInputBufferRelease(buffer);
            command_file_status = 1;
            continue;
        }
        __TheInputFileName = buffer->path;
        /* The buffer's input ended, or it loaded a file: the stack says what comes next. */
        (void)__yyparse();
    }
    return command_file_status;
}
