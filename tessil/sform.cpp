#include "tessil/sform.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

// Texts longer than a buffer are cut at 1023 characters: callers format names and numbers.
static char sform_buffer[1024];
static char dform_buffer[1024];

StringCell *PUsedDFormBufferList = nullptr;

StringCell::~StringCell() {
    delete[] text;
    // Free the rest of the chain iteratively so a long chain cannot exhaust the stack.
    StringCell *cell = next;
    while (cell) {
        StringCell *following = cell->next;
        cell->next = nullptr;
        delete cell;
        cell = following;
    }
}

char *SForm(const char *format, ...) {
    va_list args;
    va_start(args, format);
    vsnprintf(sform_buffer, sizeof sform_buffer, format, args);
    va_end(args);
    return sform_buffer;
}

char *EndDFormFunction(char *text) {
    size_t length = strlen(text);
    char *copy = new char[length + 1];
    memcpy(copy, text, length + 1);
    PUsedDFormBufferList = new StringCell(copy, PUsedDFormBufferList);
    return copy;
}

char *DForm(const char *format, ...) {
    va_list args;
    va_start(args, format);
    vsnprintf(dform_buffer, sizeof dform_buffer, format, args);
    va_end(args);
    return EndDFormFunction(dform_buffer);
}

void DeleteDFormBuffers() {
    delete PUsedDFormBufferList;
    PUsedDFormBufferList = nullptr;
}
