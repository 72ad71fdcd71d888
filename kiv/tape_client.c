/* The tape client: sources of the command language and the record buffer. */
#include "kiv/tape_client.h"

#include <ctype.h>
#include <stdlib.h>
#include <string.h>

#include "kiv/quasm_lexer.h"
#include "kiv/simulation_library.h"
#include "kiv/text.h"

/* Feeds the command-language lexer one character at a time from a tape, a string or a function,
   and keeps the text of the current record. The setInput functions choose the source and mygetc
   reads from it, copying characters to the record buffer until KivGetAndResetCurrentTapeRecord
   takes them. All of this state is static, so there is one current source at a time, and opening a
   tape makes it that source. */
enum { FromTape = 0, FromString = 1, FromFunction = 2 };

static int mode = FromString;
static FILE *tape_file = NULL;
static const char *text = NULL;
static int (*source)(void) = NULL;

/* The record buffer grows past its first 4096 bytes: a long record is kept whole. */
static char *record = NULL;
static size_t record_length = 0, record_size = 0;

static char *Copy(const char *name) {
    char *copy;
    if (!name) return NULL;
    copy = malloc(strlen(name) + 1);
    if (!copy) __MemoryError();
    strcpy(copy, name);
    return copy;
}

/* The name is copied before the old one is freed, so assigning a tape to itself works. */
void _TAPE(TAPE *out, TAPE value) {
    char *name = Copy(value.name);
    free(out->name);
    out->name = name;
    out->file = value.file;
}

char *_TAPE_to_text(TAPE value) { return value.name ? value.name : ""; }

void setInputTape(TAPE *tape) {
    FILE *file = tape ? tape->file : NULL;
    /* What the lexer read ahead from this very tape is still its own. */
    if (mode != FromTape || file != tape_file) QuasmLexerReset();
    mode = FromTape;
    tape_file = file;
}

void setInputString(char *string) {
    mode = FromString;
    text = string;
    QuasmLexerReset();
}

void setInputFunction(int (*next)(void)) {
    if (mode != FromFunction || next != source) QuasmLexerReset();
    mode = FromFunction;
    source = next;
}

static void Record(int c) {
    /* Room is asked for two more bytes: the character and the closing zero, which is later written
       without growing the buffer. */
    KivGrow(&record, &record_size, record_length + 2, 4096);
    record[record_length++] = (char)c;
}

int mygetc(void) {
    int c;
    if (mode == FromTape) {
        c = tape_file ? getc(tape_file) : EOF;
        if (c == EOF) return -1;
    } else if (mode == FromFunction) {
        c = source ? source() : -1;
        if (c == -1) return -1;
    } else {
        if (!text || *text == '\0') return -1;
        c = (signed char)*text++;
    }
    /* Blanks are skipped only while the record is empty; the caller still receives them. */
    if (record_length > 0 || !isspace((unsigned char)c)) Record(c);
    return c;
}

char *KivGetAndResetCurrentTapeRecord(void) {
    static char empty[] = "";
    if (!record) return empty;
    record[record_length] = '\0';
    /* Only the length is reset; the buffer is reused, so the next recorded character overwrites
       the returned text. */
    record_length = 0;
    return record;
}

void ClientOpenTapeForReading(TAPE *tape, int *status, char *path) {
    char *name;
    if (!path || !*path) {
        *status = NO_TAPE;
        return;
    }
    name = Copy(path);
    free(tape->name);
    tape->name = name;
    tape->file = fopen(path, "r");
    if (!tape->file) {
        *status = TAPE_ERROR;
        return;
    }
    *status = TAPE_OK;
    setInputTape(tape);
}

void ClientCloseTape(TAPE *tape) {
    if (tape->file) {
        /* If this tape is the current source it is detached first, so mygetc then reports the end
           instead of reading a closed stream. */
        if (mode == FromTape && tape_file == tape->file) tape_file = NULL;
        fclose(tape->file);
    }
    tape->file = NULL;
}
