/* The text simulator: a simulator in a terminal, a script or a test. It reads records of the
 * command language from command files and standard input (the input buffer stack), carries out
 * each as the command-language parser says, and after each reaction prints one line with the
 * outputs emitted:
 *
 *     --- Output: O X(8) S("a b")
 *
 * a pure output by its name, a valued one as name(value) in the form an input event takes. A
 * reaction that fails prints "--- Error: " and its message instead; after a reaction in which the
 * module has terminated, "--- Terminated" follows. With signals traced (!trace), a line
 * "--- Trace: " with those of them emitted comes after the outputs when any was emitted. Errors
 * of records and files go to the error stream. */
#ifndef ZEMBRIL_KIV_TEXT_SIMULATOR_H
#define ZEMBRIL_KIV_TEXT_SIMULATOR_H

#include <stdio.h>

#ifdef __cplusplus
extern "C" {
#endif

struct KivTextSession;

/* A command file that cannot be opened. */
void KivInputError(struct KivTextSession *session, const char *path);
/* The end of a file in the middle of a command. */
void KivEndOfFileError(struct KivTextSession *session, const char *path);

/* Parses and carries out the records of the current buffer until its input ends or it loads
 * another file; 0 at the end of the input, 1 when another file is to be read first. */
int KivParseInput(struct KivTextSession *session);

/* The whole text simulator over the linked module table; the arguments are the command files.
 * The exit status: 0, or 1 when a file could not be opened or the output could not be written. */
int Simul(int argc, char **argv);

#ifdef __cplusplus
}
#endif

#endif
