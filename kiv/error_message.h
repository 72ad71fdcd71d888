/* The simulator's last-error text. */
#ifndef ZEMBRIL_KIV_ERROR_MESSAGE_H
#define ZEMBRIL_KIV_ERROR_MESSAGE_H

#ifdef __cplusplus
extern "C" {
#endif

/* Keeps a copy of the text, whatever its length. */
void KivSetErrorMessage(const char *text);
/* The text kept last; empty at start. */
char *KivLastErrorMessage(void);

#ifdef __cplusplus
}
#endif

#endif
