// Scratch formatting: printf-style texts without memory management by the caller.
#pragma once

// Formats into one shared buffer that the next call overwrites. Use the text at once.
char *SForm(const char *format, ...) __attribute__((format(printf, 1, 2)));

// Formats into a heap copy that stays valid until DeleteDFormBuffers.
char *DForm(const char *format, ...) __attribute__((format(printf, 1, 2)));

// Copies text onto the heap and records the copy for DeleteDFormBuffers.
char *EndDFormFunction(char *text);

// Frees every text DForm returned so far.
void DeleteDFormBuffers();

// One recorded DForm text; a cell owns its text and the chain behind it.
struct StringCell {
    char *text;
    StringCell *next;
    StringCell(char *t, StringCell *n) : text(t), next(n) {}
    ~StringCell();
};

extern StringCell *PUsedDFormBufferList;
