/* Texts written into fixed buffers of the runtime, never past their end. */
#ifndef ZEMBRIL_KIV_TEXT_H
#define ZEMBRIL_KIV_TEXT_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

/* Writes the value between double quotes, each inner double quote doubled, into the buffer;
 * returns the buffer, or NULL (the buffer's content undefined) when the quoted text and its
 * terminator need more than size bytes. */
char *KivQuote(char *buffer, size_t size, const char *value);

/* Appends the formatted text at *used; returns 0, leaving *used as it was, when the text does not
 * fit whole. */
int KivAppend(char *buffer, size_t size, size_t *used, const char *format, ...)
    __attribute__((format(printf, 4, 5)));

/* Makes room for at least need bytes in a buffer on the heap, doubling its size from first; a
 * failed allocation ends the process through __MemoryError. */
void KivGrow(char **buffer, size_t *size, size_t need, size_t first);

#ifdef __cplusplus
}
#endif

#endif
