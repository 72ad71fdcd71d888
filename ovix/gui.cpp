/*
 * Runs the interactive session as a forked pair of processes: the parent becomes the Tk interface,
 * the child the engine's command shell. Commands travel from the interface's standard output to
 * the engine's standard input; the engine answers on two pipes, one carrying Tcl lines that the
 * interface evaluates, the other console text that it displays. Channel handlers in Tk's event
 * loop read both, and the end of either pipe ends the interface too. The pipes must exist before
 * the fork, and each process then closes the ends it does not use, since a reader sees the end of
 * a pipe once no process holds its write end. The child's process number is shared by the handlers
 * and quit commands, which wait for the engine or signal it.
 */
#include "ovix/gui.h"

#include <tcl.h>
#include <tk.h>

#include <climits>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <streambuf>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

#include "ovix/engine.h"
#include "ovix/interface.h"
#include "ovix/messages.h"
#include "support/output_files.h"
#include "tessil/information.h"

namespace ovix {

namespace {

// The engine's process number in the interface, 0 in the engine itself. EndBoth and EngineEnded
// set it back to 0 once the engine has been waited for, so that no signal goes to a number the
// system may have given to another process.
pid_t childPid = 0;
// In each pair, [0] is the read end and [1] the write end. guiPipe and verPipe run from engine to
// interface, comPipe from interface to engine.
int guiPipe[2], comPipe[2], errPipe[2], verPipe[2];

// An output stream buffer over a descriptor: the bytes go out with write() at every flush.
class PortBuffer : public std::streambuf {
public:
    explicit PortBuffer(int fd) : fd(fd) { setp(buffer, buffer + sizeof buffer); }

protected:
    // Emptying the buffer first makes room for c, so the store below stays in bounds. Called with
    // end-of-file there is no character to store, and not_eof turns that value into a success
    // result.
    int_type overflow(int_type c) override {
        if (sync() != 0) return traits_type::eof();
        if (c != traits_type::eof()) {
            *pptr() = char(c);
            pbump(1);
        }
        return traits_type::not_eof(c);
    }
    // write() may accept fewer bytes than asked, hence the loop: with 100 bytes pending and 60
    // taken, the next call sends the last 40. The buffer is reset after everything has gone out.
    int sync() override {
        const char *p = pbase();
        while (p < pptr()) {
            ssize_t n = ::write(fd, p, std::size_t(pptr() - p));
            if (n < 0) return -1;
            p += n;
        }
        setp(buffer, buffer + sizeof buffer);
        return 0;
    }

private:
    int fd;
    char buffer[4096];
};

// Handler for SIGPIPE in both processes, raised by a write to a pipe whose reader has gone. It
// ends with _exit, which runs no exit handlers and flushes no stream, so nothing more is written
// to the broken pipe.
void FatalInternalError(int) {
    static const char text[] = "*** ovix: Fatal internal error !\n*** ovix: Process communication problem... \n";
    ssize_t ignored = ::write(2, text, sizeof text - 1);
    (void)ignored;
    brame::RemoveOutputFiles();
    _exit(1);
}

// Reports with write() rather than a stream, because the signal may have interrupted the stream
// code itself. SIGSYS is the name left when the three tests fail, so a further signal caught with
// this handler needs its own case.
void KillSignalReceived(int signal) {
    const char *name = signal == SIGILL ? "SIGILL" : signal == SIGBUS ? "SIGBUS" : signal == SIGSEGV ? "SIGSEGV" : "SIGSYS";
    static const char head[] = "*** ovix: Error: An internal error occured. Signal ";
    ssize_t ignored = ::write(2, head, sizeof head - 1);
    ignored = ::write(2, name, std::strlen(name));
    ignored = ::write(2, " received, execution aborted.\n", 30);
    (void)ignored;
    brame::RemoveOutputFiles();
    _exit(1);
}

void ResumeFromAbort(int) { RequestAbandon(); }

void Catch(int signal, void (*handler)(int)) {
    struct sigaction action = {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    // An interrupted read or write on a pipe resumes after the handler instead of failing with
    // EINTR, which PortBuffer would take for a write error.
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, nullptr);
}

// The engine has ended (its pipes reached their end): the interface ends too, with the engine's
// verdict, rather than wait on closed channels.
void EngineEnded() {
    // When the engine has already been waited for, status stays 0 and counts as a normal exit. An
    // engine killed by a signal fails WIFEXITED and gives exit code 1.
    int status = 0;
    if (childPid > 0 && waitpid(childPid, &status, 0) == childPid) childPid = 0;
    bool good = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    Tcl_Exit(good ? 0 : 1);
}

// Reads the complete lines waiting on a channel and hands each to run; false at the channel's end.
template <typename Run>
bool ReadLines(Tcl_Channel channel, Run run) {
    for (;;) {
        Tcl_DString line;
        Tcl_DStringInit(&line);
        int n = Tcl_Gets(channel, &line);
        // On a non-blocking channel a negative count means either that no complete line has
        // arrived yet or that the pipe has ended; Tcl_Eof tells them apart. An incomplete line
        // stays in the channel until the rest arrives.
        if (n < 0) {
            Tcl_DStringFree(&line);
            return !Tcl_Eof(channel);
        }
        std::string text(Tcl_DStringValue(&line), std::size_t(Tcl_DStringLength(&line)));
        Tcl_DStringFree(&line);
        run(text);
    }
}

Tcl_Channel guiChannel, verChannel;

// Evaluates the engine's interface lines at global level, as if typed in the interface. A failing
// line with an empty result is passed over; one with a message stops the engine and is reported.
void StdinProc(ClientData data, int) {
    Tcl_Interp *interp = static_cast<Tcl_Interp *>(data);
    bool open = ReadLines(guiChannel, [interp](const std::string &line) {
        if (line.empty()) return;
        if (Tcl_RecordAndEval(interp, line.c_str(), TCL_EVAL_GLOBAL) != TCL_OK &&
            *Tcl_GetStringResult(interp)) {
            // Copied because the result belongs to the interpreter, which may replace it later.
            std::string result = Tcl_GetStringResult(interp);
            // The engine goes first, so that nothing of the session outlives the report.
            if (childPid > 0 && kill(childPid, SIGTERM) == 0) waitpid(childPid, nullptr, 0);
            ovixErrorHandler.Arg("GUI").Arg(result.c_str()).Print(InterpreterError);
        }
    });
    Tcl_ResetResult(interp);
    if (!open) EngineEnded();
}

void ReadVerboseResult(ClientData data, int) {
    Tcl_Interp *interp = static_cast<Tcl_Interp *>(data);
    bool open = ReadLines(verChannel, [interp](const std::string &line) {
        // The engine's printing holds names from the files it read: it reaches the console as the
        // one argument of PutsToConsole, never as a script.
        Tcl_Obj *words[2] = {Tcl_NewStringObj("PutsToConsole", -1), Tcl_NewStringObj((line + "\n").c_str(), -1)};
        // New Tcl objects start with no reference; holding one on each keeps them alive through
        // the evaluation, and dropping it afterwards frees them.
        for (Tcl_Obj *w : words) Tcl_IncrRefCount(w);
        Tcl_EvalObjv(interp, 2, words, TCL_EVAL_GLOBAL);
        for (Tcl_Obj *w : words) Tcl_DecrRefCount(w);
    });
    Tcl_ResetResult(interp);
    if (!open) {
        Tcl_DeleteChannelHandler(verChannel, ReadVerboseResult, data);
        EngineEnded();
    }
}

// Makes the read end of a pipe a Tcl channel whose handler receives the interpreter as its data.
// Non-blocking mode is required by ReadLines, which reads until no line is left and would
// otherwise freeze the window.
Tcl_Channel ReadChannel(Tcl_Interp *interp, int fd, const char *what, Tcl_ChannelProc *handler) {
    Tcl_Channel channel = Tcl_MakeFileChannel(reinterpret_cast<ClientData>(static_cast<intptr_t>(fd)), TCL_READABLE);
    if (!channel) {
        std::cerr << "*** ovix: can not create channel for " << what << " input pipe\n";
        std::exit(1);
    }
    Tcl_RegisterChannel(interp, channel);
    Tcl_SetChannelOption(interp, channel, "-buffering", "none");
    Tcl_SetChannelOption(interp, channel, "-blocking", "0");
    Tcl_CreateChannelHandler(channel, TCL_READABLE, handler, interp);
    return channel;
}

void FatherSetCommunicationChannels(Tcl_Interp *interp) {
    guiChannel = ReadChannel(interp, guiPipe[0], "GUI", StdinProc);
    verChannel = ReadChannel(interp, verPipe[0], "verbose", ReadVerboseResult);
}

int NoArguments(Tcl_Interp *interp, int argc, const char **argv, bool usage) {
    if (argc == 1) return TCL_OK;
    std::string text = usage ? "wrong # args: usage: \"" : "wrong # args: must be \"";
    Tcl_SetObjResult(interp, Tcl_NewStringObj((text + argv[0] + "\"").c_str(), -1));
    return TCL_ERROR;
}

// Has the engine leave, waits for it and closes the main window.
int EndBoth(Tcl_Interp *interp) {
    signal(SIGCHLD, SIG_DFL);
    if (Tcl_Eval(interp, "SendCommand \"exit\"") != TCL_OK) return TCL_ERROR;
    // The handlers go before the wait, so that the pipes closing as the engine leaves do not
    // trigger EngineEnded, which would exit before the window is destroyed.
    Tcl_DeleteChannelHandler(guiChannel, StdinProc, interp);
    Tcl_DeleteChannelHandler(verChannel, ReadVerboseResult, interp);
    if (childPid > 0) {
        int status = 0;
        waitpid(childPid, &status, 0);
        childPid = 0;
    }
    Tcl_Eval(interp, "destroy .");
    return TCL_OK;
}

int TclQuit(ClientData, Tcl_Interp *interp, int argc, const char **argv) {
    if (NoArguments(interp, argc, argv, true) != TCL_OK) return TCL_ERROR;
    if (Tcl_Eval(interp, "YesNoQuestion \"Really Quit ?\"") != TCL_OK) return TCL_ERROR;
    // YesNoQuestion answers "0" for yes; any other answer leaves the session running and counts as
    // success.
    if (std::strcmp(Tcl_GetStringResult(interp), "0") != 0) {
        Tcl_ResetResult(interp);
        return TCL_OK;
    }
    Tcl_ResetResult(interp);
    return EndBoth(interp);
}

int TclAbort(ClientData, Tcl_Interp *interp, int argc, const char **argv) {
    if (NoArguments(interp, argc, argv, true) != TCL_OK) return TCL_ERROR;
    return EndBoth(interp);
}

int TclAbortComputation(ClientData, Tcl_Interp *interp, int argc, const char **argv) {
    if (NoArguments(interp, argc, argv, false) != TCL_OK) return TCL_ERROR;
    // The engine is suspended while the question is open, so the computation does not advance
    // before the user answers.
    if (childPid > 0) kill(childPid, SIGSTOP);
    int code = Tcl_Eval(interp, "YesNoQuestion \"Really Abort ?\"");
    bool yes = code == TCL_OK && std::strcmp(Tcl_GetStringResult(interp), "0") == 0;
    if (childPid > 0) {
        // The engine is resumed whatever the answer, even when the dialog failed; otherwise it
        // would stay stopped. On yes, SIGUSR1 then reaches ResumeFromAbort, which asks for the
        // computation to be abandoned while the engine process lives on.
        kill(childPid, SIGCONT);
        if (yes) kill(childPid, SIGUSR1);
    }
    if (code != TCL_OK) return TCL_ERROR;
    Tcl_ResetResult(interp);
    return TCL_OK;
}

int TclGetInfo(ClientData, Tcl_Interp *interp, int argc, const char **argv) {
    if (NoArguments(interp, argc, argv, false) != TCL_OK) return TCL_ERROR;
    std::string text = std::string("---     ") + Information::ProcessorName() + ": " + " version " +
                       Information::VersionName();
    // The format string may be null, and the line is then left out.
    if (Information::FormatString()) text += std::string("\n     formats: ") + Information::FormatString();
    text += std::string("\n       vuzuz: 3.0\n    released: ") + Information::VersionDate() +
            "\n    rcs name: " + Information::RcsName() + "\n compiled on: " + Information::MachineName() + "/" +
            Information::SystemName() + "\n        with: " + Information::CompilerName() +
            "\n        date: " + Information::CompilationDate() + "\n          by: " +
            Information::CompilationUID();
    Tcl_SetObjResult(interp, Tcl_NewStringObj(text.c_str(), -1));
    return TCL_OK;
}

// Tk_MainEx calls this before it runs the interface script, so the commands and the blifName entry
// set here are ready for the script's first line.
int FatherAppInit(Tcl_Interp *interp) {
    FatherSetCommunicationChannels(interp);
    if (Tcl_Init(interp) != TCL_OK || Tk_Init(interp) != TCL_OK) {
        // Without a display there is no interface to run the script in: both processes end here.
        std::cerr << "*** ovix: can not start the interface: " << Tcl_GetStringResult(interp) << "\n";
        if (childPid > 0 && kill(childPid, SIGTERM) == 0) waitpid(childPid, nullptr, 0);
        Tcl_Exit(1);
    }
    Tcl_StaticPackage(interp, "Tk", Tk_Init, nullptr);
    Tk_SetAppName(Tk_MainWindow(interp), "OVIX");
    Tcl_CreateCommand(interp, "quit_ovix", TclQuit, nullptr, nullptr);
    Tcl_CreateCommand(interp, "abort_ovix", TclAbort, nullptr, nullptr);
    Tcl_CreateCommand(interp, "abort_computation", TclAbortComputation, nullptr, nullptr);
    Tcl_CreateCommand(interp, "get_info", TclGetInfo, nullptr, nullptr);
    Tcl_SetVar2(interp, "blifName", "UnderDevelopment", "0", TCL_GLOBAL_ONLY);
    return TCL_OK;
}

bool Readable(const std::string &path) { return access(path.c_str(), R_OK) == 0; }

}  // namespace

std::string InterfaceScriptPath() {
    if (const char *lib = std::getenv("OVIX_LIB")) return std::string(lib) + "/ovix-src.tcl";
    if (Readable("ovix-src.tcl")) return "ovix-src.tcl";
    char self[PATH_MAX];
    ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    // readlink adds no terminating zero, so the string is built from the returned length. For
    // /usr/bin/ovix the last slash is at 8, the first 9 characters are kept, and the result is
    // /usr/bin/ovix-src.tcl.
    if (n > 0) {
        std::string beside(self, std::size_t(n));
        beside = beside.substr(0, beside.rfind('/') + 1) + "ovix-src.tcl";
        if (Readable(beside)) return beside;
    }
    return "ovix-src.tcl";
}

void RunInteractive(const Settings &settings) {
    static std::string script = InterfaceScriptPath();
    if (pipe(guiPipe) || pipe(comPipe) || pipe(errPipe) || pipe(verPipe)) ovixErrorHandler.Print(PipeFailed);
    // Text still buffered at the fork would be copied into both processes and could be printed
    // twice.
    std::cout.flush();
    std::cerr.flush();
    childPid = fork();
    if (childPid < 0) ovixErrorHandler.Print(CannotFork);
    if (childPid > 0) {
        close(0);
        // From here on, what the interface prints on standard output is a command to the engine,
        // so its own diagnostics go to standard error.
        if (dup2(comPipe[1], 1) < 0) std::cerr << "*** ovix: duplication of stdout failed in GUI process\n";
        close(comPipe[1]);
        close(comPipe[0]);
        close(errPipe[1]);
        close(verPipe[1]);
        close(guiPipe[1]);
        Catch(SIGPIPE, FatalInternalError);
        static char self[] = "ovix";
        // Tk_MainEx takes the first argument after the program name as the script file to run.
        static char *vector[] = {self, &script[0], nullptr};
        Tk_MainEx(2, vector, FatherAppInit, Tcl_CreateInterp());
        std::exit(0);
    }
    if (dup2(comPipe[0], 0) < 0) std::cerr << "*** ovix: duplication of stdin failed in command process\n";
    if (dup2(verPipe[1], 1) < 0) std::cerr << "*** ovix: duplication of stdout failed in command process\n";
    // Both C and C++ output go out at once, so the console follows a long computation as it
    // prints.
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    std::cout << std::unitbuf;
    close(comPipe[0]);
    close(comPipe[1]);
    close(verPipe[1]);
    close(errPipe[0]);
    close(guiPipe[0]);
    close(verPipe[0]);
    Catch(SIGUSR1, ResumeFromAbort);
    Catch(SIGPIPE, FatalInternalError);
    for (int s : {SIGILL, SIGBUS, SIGSEGV, SIGSYS}) Catch(s, KillSignalReceived);
    // Static, because the interface stream is kept by pointer and used for as long as the engine
    // shell runs.
    static PortBuffer port(guiPipe[1]);
    static std::ostream toGui(&port);
    SetInterfaceStream(&toGui);
    RunEngineShell(settings);
}

}  // namespace ovix
