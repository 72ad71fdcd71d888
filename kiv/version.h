/* The identity of the simulator runtime: its -version and -info texts and the releases of the
 * simulation interface it accepts in generated code. */
#ifndef ZEMBRIL_KIV_VERSION_H
#define ZEMBRIL_KIV_VERSION_H

#ifdef __cplusplus
extern "C" {
#endif

/* Room that InfoToString needs in its buffer. */
#define KIV_INFO_SIZE 1024

/* "--- kiv: " and the edition and version, one line on standard error. */
void DisplayVersion(void);
/* "--- kiv: " and the information text on standard error. */
void DisplayInfo(void);
/* Fills the buffer (KIV_INFO_SIZE bytes) with the information text and returns it. */
char *InfoToString(char *buffer);
/* The accepted releases, separated by ", ", in a static buffer. */
char *GetAcceptedVersionList(void);
/* 1 when the text names an accepted release, letter case aside. */
int CanSimulateVersion(const char *version);
/* "kiv (" and the library's label ")", in a static buffer. */
char *KivLibInfo(void);

#ifdef __cplusplus
}
#endif

#endif
