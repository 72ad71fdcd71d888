/* The text simulator: the command files through the command-language parser, the commands that
 * the parser's input events call, and what is printed after each reaction. */
#include "kiv/text_simulator.h"

#include <ctype.h>
#include <errno.h>
#include <signal.h>
#include <stdarg.h>
#include <stdint.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <tcl.h>

#include "kiv/brief_listings.h"
#include "kiv/input_buffer.h"
#include "kiv/interpreter.h"
#include "kiv/quasm_lexer.h"
#include "kiv/quasm_parser.h"
#include "kiv/reaction.h"
#include "kiv/simulation_library.h"
#include "kiv/tape_client.h"
#include "kiv/version.h"

/* The one session: the signal handler reaches it too. */
static struct KivTextSession session;

/* Messages go to the error stream after what the output holds so far, so that the two read in
 * order when they meet. */
static void Report(const char *format, ...) __attribute__((format(printf, 1, 2)));
static void Report(const char *format, ...) {
    va_list arguments;
    fflush(session.out);
    va_start(arguments, format);
    vfprintf(stderr, format, arguments);
    va_end(arguments);
}

static void NewLine(void) { fputc('\n', session.out); }

void KivInputError(struct KivTextSession *reader, const char *path) {
    (void)reader;
    Report("*** Error: cannot open command file %s: %s\n", path, strerror(errno));
}

void KivEndOfFileError(struct KivTextSession *reader, const char *path) {
    (void)reader;
    Report("*** Error: end of file %s in the middle of a command\n", path);
}

/* ---- the characters of the records ---- */

/* The characters of the current buffer for the parser; a command is being read from its first
 * character that is neither blank nor in a comment. */
static int NextCommandCharacter(void) {
    static int in_comment = 0;
    int c;
    if (session.interrupted) return -1;
    c = KivNextInputCharacter(&session);
    if (session.interrupted) return -1;
    if (c == 0) {
        session.endOfInput = 1;
        in_comment = 0;
        return -1;
    }
    if (in_comment)
        in_comment = c != '\n';
    else if (c == '%')
        in_comment = 1;
    else if (!isspace((unsigned char)c))
        session.readingCommand = 1;
    return (unsigned char)c;
}

/* ---- the commands of the text simulator ---- */

static const char HelpText[] =
    "Input events: the present inputs, then \";\": A B(3) S(\"text\"); or A, B=3;\n"
    "  a return may add the values of its task's reference arguments: R return(1, 2);\n"
    "  \";\" alone is a reaction without input.\n"
    "!reset;             reset the module\n"
    "!list [names];      brief listings (no name: all of them):\n"
    "                    %s\n"
    "!show names;        the values of signals\n"
    "!load \"file\";       read a command file, then go on here (!load -; or - alone: standard input)\n"
    "!trace [names];     after each reaction, the traced signals emitted (no name: all)\n"
    "!untrace names;     no more tracing of these\n"
    "!help; or ?         this text\n"
    "%% ...               a comment to the end of the line\n"
    ".                   end the simulator\n";

static void Help(void) {
    fprintf(session.out, HelpText, KivBriefListingNames());
}

static void List(void) {
    int k;
    if (KivLastCommandWordCount() == 0) {
        KivBriefListAll(session.out);
        return;
    }
    for (k = 0; k < KivLastCommandWordCount(); ++k)
        if (!KivBriefList(session.out, KivLastCommandWord(k)))
            Report("*** Error: no listing %s (listings: %s)\n", KivLastCommandWord(k), KivBriefListingNames());
}

static int SignalOfName(const char *name) {
    int s;
    for (s = 0; s < __NumberOfSignals; ++s)
        if (__SignalName(s) && strcmp(__SignalName(s), name) == 0) return s;
    return -1;
}

/* One line per signal: a valued one with its value, a pure one present or absent in the last
 * reaction. */
static void Show(void) {
    int k;
    for (k = 0; k < KivLastCommandWordCount(); ++k) {
        const char *name = KivLastCommandWord(k);
        const int s = SignalOfName(name);
        if (s < 0) {
            Report("*** Error: no signal %s\n", name);
            continue;
        }
        if (__IsPureSignal(s)) {
            fprintf(session.out, "--- %s: %s\n", name, __IsEmittedSignal(s) ? "present" : "absent");
        } else {
            const char *value = __VariableValueString(__SignalVariableIndex(s));
            fprintf(session.out, "--- %s: %s\n", name, value ? value : "");
        }
    }
}

/* The signals traced: one flag per signal of the module, and how many are set. */
static char *traced = NULL;
static int traced_count = 0;

static void Trace(int on) {
    int k, s;
    if (!traced) {
        traced = calloc((size_t)__NumberOfSignals + 1, 1);
        if (!traced) __MemoryError();
    }
    if (KivLastCommandWordCount() == 0)
        for (s = 0; s < __NumberOfSignals; ++s) traced[s] = (char)on;
    for (k = 0; k < KivLastCommandWordCount(); ++k) {
        s = SignalOfName(KivLastCommandWord(k));
        if (s < 0)
            Report("*** Error: no signal %s\n", KivLastCommandWord(k));
        else
            traced[s] = (char)on;
    }
    for (traced_count = 0, s = 0; s < __NumberOfSignals; ++s) traced_count += traced[s] != 0;
}

/* Carries out the command the parser accepted; 1 when it loads a file that is to be read first. */
static int CarryOutCommand(void) {
    switch (KivLastCommand()) {
    case LIST: List(); return 0;
    case SHOW: Show(); return 0;
    case HELP: Help(); return 0;
    case TRACE: Trace(1); return 0;
    case UNTRACE: Trace(0); return 0;
    case LOAD:
        if (KivLastCommandWordCount() != 1) return 0;
        KivPushAndReadNewFile(&session, KivLastCommandWord(0));
        return 1;
    default: return 0;
    }
}

/* The third element of the error code the parser or the input check left: its message. */
static const char *QuasmErrorMessage(void) {
    const char *code = Tcl_GetVar2(TheInterp, "errorCode", NULL, TCL_GLOBAL_ONLY);
    int count = 0;
    const char **elements = NULL;
    static Tcl_DString message;
    static int ready = 0;
    if (!ready) Tcl_DStringInit(&message), ready = 1;
    Tcl_DStringSetLength(&message, 0);
    if (code && Tcl_SplitList(NULL, code, &count, &elements) == TCL_OK) {
        if (count >= 3) Tcl_DStringAppend(&message, elements[2], -1);
        Tcl_Free((char *)elements);
    }
    return Tcl_DStringValue(&message);
}

static int IsSyntaxError(const char *message) { return strncmp(message, "Current tape input: ", 20) == 0; }

/* Ends a message with exactly one newline. */
static void ReportMessage(const char *message) {
    size_t length = strlen(message);
    while (length > 0 && message[length - 1] == '\n') --length;
    Report("*** %s:%d: %.*s\n", session.fileName ? session.fileName : "", QuasmLineNumber(), (int)length,
           message);
}

/* A syntax error is reported where it is found, before the parser reads the rest of the record
 * (the prompt says "recover" meanwhile); the end of a file inside a command is reported as such,
 * when the file ends. */
static void SyntaxError(void) {
    if (session.interrupted || (session.endOfInput && session.readingCommand)) return;
    ReportMessage(QuasmErrorMessage());
    session.syntaxErrorFound = 1;
}

int KivParseInput(struct KivTextSession *reader) {
    setInputFunction(NextCommandCharacter);
    setSyntaxErrorFunction(SyntaxError);
    for (;;) {
        const int result = quasmparse();
        (void)KivGetAndResetCurrentTapeRecord();
        if (reader->interrupted) {
            /* The interrupt drops the record being read, a refused one's rest included. */
            reader->endOfInput = 0;
            reader->syntaxErrorFound = 0;
            KivHandleInterrupt(reader);
            if (reader->tty && reader->current) continue;
            return 1;
        }
        /* A syntax error is the only one that starts a recovery, and the record's end ends it: a
         * record read whole comes with none under way. */
        if (result == QUASM_ERROR) {
            const char *message = QuasmErrorMessage();
            if (!IsSyntaxError(message))
                ReportMessage(message);
            else if (!reader->endOfInput)
                /* The record's ";" ends the recovery; the end of the input reports it. */
                reader->syntaxErrorFound = 0;
        }
        if (result == QUASM_COMMAND && CarryOutCommand()) {
            reader->endOfInput = 0;
            reader->readingCommand = 0;
            return 1;
        }
        if (reader->endOfInput) {
            reader->endOfInput = 0;
            KivEndOfInput(reader);
            return 0;
        }
        reader->readingCommand = 0;
    }
}

/* ---- the procedures that input events call ---- */

static int NoEffect(ClientData data, Tcl_Interp *interp, int argc, const char *argv[]) {
    (void)data, (void)interp, (void)argc, (void)argv;
    return TCL_OK;
}

/* The events of the record being carried out. Each is checked as it comes and performed with the
 * reaction, so that a record with one refused event runs nothing and leaves nothing pending. */
struct PendingEvent {
    int is_return, index, count;
    char *value;
    char **references;
};
static struct PendingEvent *pending = NULL;
static size_t pending_count = 0, pending_size = 0;
static int record_refused = 0;

static char *Copy(const char *text) {
    char *copy;
    if (!text) return NULL;
    copy = malloc(strlen(text) + 1);
    if (!copy) __MemoryError();
    return strcpy(copy, text);
}

static void ClearRecord(void) {
    size_t k;
    int j;
    for (k = 0; k < pending_count; ++k) {
        for (j = 0; j < pending[k].count; ++j) free(pending[k].references[j]);
        free(pending[k].references);
        free(pending[k].value);
    }
    pending_count = 0;
    record_refused = 0;
}

static void Pend(int is_return, int index, const char *value, int count, const char *const *references) {
    struct PendingEvent *event;
    int j;
    if (pending_count == pending_size) {
        const size_t room = pending_size ? 2 * pending_size : 8;
        struct PendingEvent *grown = realloc(pending, room * sizeof *grown);
        if (!grown) __MemoryError();
        pending = grown;
        pending_size = room;
    }
    event = &pending[pending_count++];
    event->is_return = is_return;
    event->index = index;
    event->value = Copy(value);
    event->count = count;
    event->references = count > 0 ? malloc((size_t)count * sizeof *event->references) : NULL;
    if (count > 0 && !event->references) __MemoryError();
    for (j = 0; j < count; ++j) event->references[j] = Copy(references[j]);
}

static void NoAction(void) {}

static void PerformInput(int i, const char *value) {
    if (KivCheckInput(i, value) != KIV_REACTION_OK) {
        ReportMessage(KivLastRefusal());
        record_refused = 1;
        return;
    }
    Pend(0, i, value, 0, NULL);
}

static int Input(ClientData data, Tcl_Interp *interp, int argc, const char *argv[]) {
    (void)interp;
    PerformInput((int)(intptr_t)data, argc >= 2 ? argv[1] : NULL);
    return TCL_OK;
}

static void PerformReturn(int r, const char *value, int count, const char *const *reference_values) {
    if (!KivCheckReturn(r, count, reference_values)) {
        ReportMessage(KivLastRefusal());
        record_refused = 1;
        return;
    }
    Pend(1, r, value, count, reference_values);
}

/* R_<name> [value] {exec {reference-values...}} */
static int Return(ClientData data, Tcl_Interp *interp, int argc, const char *argv[]) {
    const int r = (int)(intptr_t)data;
    const char *value = argc >= 3 ? argv[1] : NULL;
    const char **refvals = NULL, **elements = NULL;
    int pair = 0, count = 0;
    (void)interp;
    /* The reference values come as {exec {value ...}}. */
    if (argc >= 2 && Tcl_SplitList(NULL, argv[argc - 1], &pair, &refvals) != TCL_OK) pair = 0;
    if (pair == 2 && Tcl_SplitList(NULL, refvals[1], &count, &elements) != TCL_OK) count = 0;
    PerformReturn(r, value, count, count > 0 ? elements : NULL);
    if (elements) Tcl_Free((char *)elements);
    if (refvals) Tcl_Free((char *)refvals);
    return TCL_OK;
}

/* The events of the record, all accepted: performed for the reaction. */
static void PerformRecord(void) {
    size_t k;
    for (k = 0; k < pending_count; ++k) {
        const struct PendingEvent *event = &pending[k];
        if (event->is_return)
            (void)KivPerformReturn(event->index, event->value, event->count, (const char *const *)event->references);
        else
            KivPerformCheckedInput(event->index, event->value);
    }
}

static void PrintMessageLine(const char *prefix, const char *message) {
    fputs(prefix, session.out);
    for (; *message; ++message) {
        /* One line: the message's own line breaks become blanks, runs of them one. */
        if (*message == '\n') {
            while (message[1] == '\n') ++message;
            if (message[1]) fputc(' ', session.out);
            continue;
        }
        fputc(*message, session.out);
    }
    NewLine();
}

/* The heading, then the signals (each followed by a blank) with a blank before each. */
static void PrintSignals(const char *heading, const char *signals) {
    const size_t length = strlen(signals);
    /* Written as they are, once a record: no format to scan. */
    fputs(heading, session.out);
    if (length) {
        fputc(' ', session.out);
        fwrite(signals, 1, length - 1, session.out);
    }
    NewLine();
}

static void React(void) {
    int status;
    if (record_refused) {
        ClearRecord();
        return;
    }
    PerformRecord();
    ClearRecord();
    status = KivReact();
    if (status != KIV_REACTION_OK && status != KIV_MODULE_TERMINATED) {
        PrintMessageLine("--- Error: ", KivReactionMessage(status));
        return;
    }
    PrintSignals("--- Output:", KivEmittedSignals(KIV_OUTPUT_SIGNALS, 0));
    if (traced_count > 0) {
        /* The trace line comes only when a traced signal was emitted. */
        const char *emitted = KivEmittedSignalsIn(traced, 0);
        if (*emitted) PrintSignals("--- Trace:", emitted);
    }
    if (status == KIV_MODULE_TERMINATED) fputs("--- Terminated\n", session.out);
}

static int Run(ClientData data, Tcl_Interp *interp, int argc, const char *argv[]) {
    (void)data, (void)interp, (void)argc, (void)argv;
    React();
    return TCL_OK;
}

static int ResetPanelInputs(ClientData data, Tcl_Interp *interp, int argc, const char *argv[]) {
    (void)data, (void)interp, (void)argc, (void)argv;
    ClearRecord();
    return TCL_OK;
}

static int Reset(ClientData data, Tcl_Interp *interp, int argc, const char *argv[]) {
    (void)data, (void)interp, (void)argc, (void)argv;
    __ModuleReset();
    return TCL_OK;
}

/* KivExit status: the end command "." ends the session here; a command file that could not be
 * read fails it as the end of the input would. */
static int Exit(ClientData data, Tcl_Interp *interp, int argc, const char *argv[]) {
    int status = 0;
    (void)data;
    if (argc >= 2 && Tcl_GetInt(interp, argv[1], &status) != TCL_OK) status = 1;
    exit(status != 0 ? status : KivCommandFileStatus(&session));
}

/* The records are carried out by the functions below the procedures, without the interpreter,
 * as long as each procedure a record runs is still the one registered here. */
static const struct KivRecordActions DirectActions = {NoAction, ClearRecord, PerformInput, PerformReturn, React};

/* A procedure of the records renamed or deleted: from then on they go through the interpreter. */
static void ProcedureChanged(ClientData data, Tcl_Interp *interp, const char *old_name, const char *new_name,
                             int flags) {
    (void)data, (void)interp, (void)old_name, (void)new_name, (void)flags;
    KivSetRecordActions(NULL);
}

static void Register(const char *prefix, const char *name, Tcl_CmdProc *procedure, int index) {
    Tcl_DString command;
    Tcl_DStringInit(&command);
    Tcl_DStringAppend(&command, prefix, -1);
    Tcl_DStringAppend(&command, name ? name : "", -1);
    Tcl_CreateCommand(TheInterp, Tcl_DStringValue(&command), procedure, (ClientData)(intptr_t)index, NULL);
    Tcl_TraceCommand(TheInterp, Tcl_DStringValue(&command), TCL_TRACE_RENAME | TCL_TRACE_DELETE, ProcedureChanged,
                     NULL);
    Tcl_DStringFree(&command);
}

static void RegisterCommands(void) {
    int k;
    Register("resetpanelinputs", NULL, ResetPanelInputs, 0);
    Register("resetbutton", NULL, NoEffect, 0);
    Register("TapePlayerDisplayRecord", NULL, NoEffect, 0);
    Register("reset", NULL, Reset, 0);
    Register("KivExit", NULL, Exit, 0);
    Register(__ModuleName, "_run", Run, 0);
    for (k = 0; k < __NumberOfInputs; ++k) Register(__IsSensorInput(k) ? "S_" : "I_", __InputName(k), Input, k);
    for (k = 0; k < __NumberOfReturns; ++k) Register("R_", __ReturnName(k), Return, k);
    KivSetRecordActions(&DirectActions);
}

/* ---- start ---- */

static void Interrupt(int signal_number) {
    (void)signal_number;
    session.interrupted = 1;
}

/* A write that failed (a full disk, a closed pipe) fails the run, however it ends. */
static void CheckOutput(void) {
    if (fflush(session.out) == 0 && !ferror(session.out)) return;
    fprintf(stderr, "*** Error: cannot write the output: %s\n", strerror(errno));
    _exit(1);
}

static const char UsageText[] =
    "usage: %s [-version] [-info] [-help] [file|-]...\n"
    "   -version   print the runtime's version and exit\n"
    "   -info      print the runtime's characteristics and exit\n"
    "   -help      print this help message and exit\n"
    "The command files are read in order (\"-\": standard input; none: standard input).\n";

/* -version, -info and -help answer and end the program (-version first, then -info); they are
 * options wherever they stand, every other word is a command file. */
static int AnswerInformationOptions(int argc, char **argv) {
    int k, version = 0, info = 0, help = 0;
    for (k = 1; k < argc; ++k) {
        version |= strcmp(argv[k], "-version") == 0;
        info |= strcmp(argv[k], "-info") == 0;
        help |= strcmp(argv[k], "-help") == 0;
    }
    if (version)
        DisplayVersion();
    else if (info)
        DisplayInfo();
    else if (help)
        fprintf(stderr, UsageText, argc > 0 && argv[0] ? argv[0] : "m_tsim");
    return version || info || help;
}

int Simul(int argc, char **argv) {
    struct sigaction action;
    const char *version_error;
    if (AnswerInformationOptions(argc, argv)) return 0;
    session.in = stdin;
    session.out = stdout;
    session.stdinDescriptor = fileno(stdin);
    extModuleTable = __ModuleTable;
    pNumberOfModules = &__NumberOfModules;
    if (__NumberOfModules <= 0) {
        fputs("Kiv : no module to simulate - exiting\n", stderr);
        return 1;
    }
    version_error = __CheckVersion();
    if (version_error) {
        fputs(version_error, stderr);
        return 1;
    }
    Tcl_FindExecutable(argc > 0 ? argv[0] : NULL);
    TheInterp = Tcl_CreateInterp();
    atexit(CheckOutput);
    /* No restart: an interrupt ends a read that waits. */
    memset(&action, 0, sizeof action);
    action.sa_handler = Interrupt;
    sigemptyset(&action.sa_mask);
    sigaction(SIGINT, &action, NULL);
    __UseFirstModule();
    RegisterCommands();
    KivPushArgumentFiles(&session, argc, argv);
    return KivParsingLoop(&session);
}
