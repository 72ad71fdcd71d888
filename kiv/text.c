/* Texts written into fixed buffers of the runtime. */
#include "kiv/text.h"

#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "kiv/simulation_library.h"

/* Three ways to deal with a buffer that may be too small: KivQuote refuses the text with null,
   KivAppend cuts it and marks the cut, and KivFormatGrowing enlarges the block through KivGrow
   before it writes. */
char *KivQuote(char *buffer, size_t size, const char *value) {
    size_t used = 0;
    if (!value || size < 3) return NULL;
    buffer[used++] = '"';
    for (; *value; ++value) {
        const size_t need = *value == '"' ? 2 : 1;
        /* The 2 keeps room for the closing quote and the terminator. */
        if (used + need + 2 > size) return NULL;
        buffer[used++] = *value;
        if (*value == '"') buffer[used++] = '"';
    }
    buffer[used++] = '"';
    buffer[used] = '\0';
    return buffer;
}

int KivAppend(char *buffer, size_t size, size_t *used, const char *format, ...) {
    static const char ellipsis[] = "...";
    va_list arguments;
    int written;
    if (*used >= size) return 0;
    va_start(arguments, format);
    written = vsnprintf(buffer + *used, size - *used, format, arguments);
    va_end(arguments);
    if (written >= 0 && (size_t)written < size - *used) {
        *used += (size_t)written;
        return 1;
    }
    if (written < 0) {
        buffer[*used] = '\0';
        return 0;
    }
    /* What fits stays, its end replaced by the ellipsis. */
    *used = size - 1;
    /* The array counts its terminator, so 4 bytes are copied: with size 10 they fill bytes 6 to 9. */
    if (size > sizeof ellipsis) memcpy(buffer + size - sizeof ellipsis, ellipsis, sizeof ellipsis);
    return 0;
}

/* Doubles until need fits: from an empty buffer with first 256, a need of 600 gives 1024. first
   must not be 0. */
void KivGrow(char **buffer, size_t *size, size_t need, size_t first) {
    size_t grown = *size ? *size : first;
    if (need <= *size) return;
    while (grown < need) grown *= 2;
    {
        char *block = realloc(*buffer, grown);
        if (!block) __MemoryError();
        *buffer = block;
    }
    *size = grown;
}

int KivFormatGrowing(char **buffer, size_t *size, size_t at, const char *format, va_list arguments) {
    va_list copy;
    int length;
    /* Measuring uses up an argument list, so it works on a copy and leaves the original for the
       real write. */
    va_copy(copy, arguments);
    length = vsnprintf(NULL, 0, format, copy);
    va_end(copy);
    if (length < 0) return length;
    KivGrow(buffer, size, at + (size_t)length + 1, 256);
    vsnprintf(*buffer + at, *size - at, format, arguments);
    return length;
}
