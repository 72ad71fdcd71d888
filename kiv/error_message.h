/* The simulator's last-error text. */
#ifndef ZEMBRIL_KIV_ERROR_MESSAGE_H
#define ZEMBRIL_KIV_ERROR_MESSAGE_H

#ifdef __cplusplus
extern "C" {
#endif

#define KIV_ERROR_MESSAGE_SIZE 1024

/* Keeps a copy of the text (cut to the buffer's 1024 bytes). */
void KivSetErrorMessage(const char *text);
/* The text kept last; empty at start. */
char *KivLastErrorMessage(void);

#ifdef __cplusplus
}
#endif

#endif
