/* Texts written into fixed buffers of the runtime, never past their end. */
#ifndef ZEMBRIL_KIV_TEXT_H
#define ZEMBRIL_KIV_TEXT_H

#include <stdarg.h>
#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Writes the value between double quotes, each inner double quote doubled, into the buffer;
 * returns the buffer, or NULL (the buffer's content undefined) when the quoted text and its
 * terminator need more than size bytes. */
char *KivQuote(char *buffer, size_t size, const char *value);

/* Appends the formatted text at *used; 1 when it fits whole. When it does not, as much as fits
 * stays, its last characters replaced by "...", *used is at the buffer's end, and 0 is returned:
 * a long text is cut, never dropped. */
int KivAppend(char *buffer, size_t size, size_t *used, const char *format, ...)
    __attribute__((format(printf, 4, 5)));

/* Makes room for at least need bytes in a buffer on the heap, doubling its size from first; a
 * failed allocation ends the process through __MemoryError. */
void KivGrow(char **buffer, size_t *size, size_t need, size_t first);

/* Writes the formatted text at offset at of a buffer on the heap, which grows (from 256 bytes) to
 * hold it and its terminator: the text's length, or a negative number, nothing written, when it
 * cannot be formatted. */
int KivFormatGrowing(char **buffer, size_t *size, size_t at, const char *format, va_list arguments);

#ifdef __cplusplus
}
#endif

#endif
