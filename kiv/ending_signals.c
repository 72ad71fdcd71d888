/* The signals that end the graphical simulator. A signal handler may not call the interpreter:
 * it writes the signal's number into a pipe whose reading end the event loop watches, and the
 * clean-up runs from there. */
#include "kiv/ending_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <string.h>
#include <unistd.h>

#include <X11/Xlib.h>

static const int ending_signals[] = {SIGHUP, SIGINT, SIGTERM};
enum { EndingSignalCount = sizeof ending_signals / sizeof ending_signals[0] };

static struct sigaction previous_actions[EndingSignalCount];
static int signal_pipe[2] = {-1, -1};
static volatile sig_atomic_t signal_waiting = 0;

static int Position(int number) {
    int k;
    for (k = 0; k < EndingSignalCount; ++k)
        if (ending_signals[k] == number) return k;
    return -1;
}

/* The signal's action as it was before the simulator caught it, then the signal again. */
static void EndAsTheSignalDoes(int number) {
    const int k = Position(number);
    if (k >= 0) sigaction(number, &previous_actions[k], NULL);
    raise(number);
}

static void OnEndingSignal(int number) {
    unsigned char byte = (unsigned char)number;
    ssize_t written;
    if (signal_waiting) {
        EndAsTheSignalDoes(number);
        return;
    }
    signal_waiting = 1;
    written = write(signal_pipe[1], &byte, 1);
    /* No room in the pipe: the loop has a signal to read already. */
    (void)written;
}

static void EndOnSignal(ClientData data, int mask) {
    Tcl_Interp *interp = (Tcl_Interp *)data;
    Tcl_CmdInfo command;
    unsigned char byte;
    (void)mask;
    if (read(signal_pipe[0], &byte, 1) != 1) return;
    if (interp && Tcl_GetCommandInfo(interp, "KivCleanUp", &command))
        (void)Tcl_EvalEx(interp, "KivCleanUp", -1, TCL_EVAL_GLOBAL);
    EndAsTheSignalDoes(byte);
    /* A previous action that does not end the process (a handler that returns). */
    _exit(128 + byte);
}

static int CloseOnExec(int fd, int nonblocking) {
    int flags = fcntl(fd, F_GETFD);
    if (flags < 0 || fcntl(fd, F_SETFD, flags | FD_CLOEXEC) < 0) return -1;
    if (!nonblocking) return 0;
    flags = fcntl(fd, F_GETFL);
    return flags < 0 ? -1 : fcntl(fd, F_SETFL, flags | O_NONBLOCK);
}

/* The interpreter whose files go when the display goes. */
static Tcl_Interp *display_interp = NULL;
static XIOErrorHandler previous_io_handler = NULL;

/* The connection to the X server is lost: nothing may be drawn any more, but the run's files go
 * (KivRemoveRunFiles touches no window), then Xlib's handler says what happened and ends the
 * process. A window call made meanwhile comes back here and goes straight on to that end. */
static int OnDisplayGone(Display *display) {
    static int removing = 0;
    Tcl_CmdInfo command;
    if (!removing && display_interp && Tcl_GetCommandInfo(display_interp, "KivRemoveRunFiles", &command)) {
        removing = 1;
        (void)Tcl_EvalEx(display_interp, "KivRemoveRunFiles", -1, TCL_EVAL_GLOBAL);
    }
    if (previous_io_handler) return previous_io_handler(display);
    _exit(1);
}

void KivEndWhenDisplayGoes(Tcl_Interp *interp) {
    XIOErrorHandler previous;
    if (display_interp) return;
    display_interp = interp;
    previous = XSetIOErrorHandler(OnDisplayGone);
    if (previous != OnDisplayGone) previous_io_handler = previous;
}

void KivCatchEndingSignals(Tcl_Interp *interp) {
    struct sigaction action;
    int k;
    if (signal_pipe[0] >= 0) return;
    if (pipe(signal_pipe) != 0) return;
    if (CloseOnExec(signal_pipe[0], 1) != 0 || CloseOnExec(signal_pipe[1], 1) != 0) {
        close(signal_pipe[0]);
        close(signal_pipe[1]);
        signal_pipe[0] = signal_pipe[1] = -1;
        return;
    }
    Tcl_CreateFileHandler(signal_pipe[0], TCL_READABLE, EndOnSignal, interp);
    memset(&action, 0, sizeof action);
    action.sa_handler = OnEndingSignal;
    sigemptyset(&action.sa_mask);
    for (k = 0; k < EndingSignalCount; ++k) sigaddset(&action.sa_mask, ending_signals[k]);
    action.sa_flags = SA_RESTART;
    for (k = 0; k < EndingSignalCount; ++k) {
        if (sigaction(ending_signals[k], NULL, &previous_actions[k]) != 0) continue;
        /* A signal ignored from the start (nohup) stays ignored. */
        if (previous_actions[k].sa_handler == SIG_IGN) continue;
        (void)sigaction(ending_signals[k], &action, NULL);
    }
}
