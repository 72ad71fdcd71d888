/* The small C interface of the graphical simulator that the rest of the simulator and user code
 * call: ending the process, the one input handler, and wrappers over the simulated module. */
#ifndef ZEMBRIL_KIV_SIMULATOR_API_H
#define ZEMBRIL_KIV_SIMULATOR_API_H

#ifdef __cplusplus
extern "C" {
#endif

/* Removes the input handler and ends the process with the status. */
void KivExit(int status) __attribute__((noreturn));

typedef void KivInputProc(void *clientData, int mask);
/* Installs proc as the read handler of fd: 0; 1 (and the last error set) when one is installed. */
int KivCreateInputHandler(int fd, KivInputProc *proc);
/* Removes the handler of fd: 0; -1 (and the last error set) when fd is not the handler's. */
int KivDeleteInputHandler(int fd);

/* Parses and carries out one command-language record of the text: 1, or 0 after an error. */
int KivCheckAndRunQuasmInput(const char *text);
/* Resets the simulated module and the kernel's flags. */
void KivResetAutomaton(void);
/* The signals emitted in the last reaction in command-language form (kind 0 all, 1 inputs,
 * 2 outputs, 3 locals, 4 traps). */
char *KivGetEmittedSignals(int kind);

#ifdef __cplusplus
}
#endif

#endif
