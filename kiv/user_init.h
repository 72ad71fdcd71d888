/* The user's initialisation hook of a simulator program. */
#ifndef ZEMBRIL_KIV_USER_INIT_H
#define ZEMBRIL_KIV_USER_INIT_H

#ifdef __cplusplus
extern "C" {
#endif

/* Called once before the simulator starts; the library's own does nothing. */
void userInit(void);

#ifdef __cplusplus
}
#endif

#endif
