/* The start-up of the graphical simulator. */
#include "kiv/startup.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

#include <tk.h>

#include "kiv/code_array.h"
#include "kiv/ending_signals.h"
#include "kiv/interpreter.h"
#include "kiv/simulation_library.h"
#include "kiv/simulator_commands.h"
#include "kiv/version.h"

/* The generated module table; a program without generated code (the causality analyser) installs
 * records of its own. */
#pragma weak __ModuleTable
#pragma weak __NumberOfModules

static int startArgc, inputMode;
/* The start parameters are kept here because kivAppInit receives only the interpreter; StartTk and
   kivAppInit read them back. */
static char **startArgv;

/* Tk_ParseArgv fills these through the addresses in kivArgTable. An option that is absent leaves
   its variable at the static zero, so NULL or 0 means "not given". */
static char *displayName, *applicationName, *geometry, *sourceDirectory, *userScript, *serverFile;
static int debugFlag, noSource, noParse, ignoreParseError, noVariableCheck, keepInputs, highLowInputs,
    splitPanel, printVersion, printInfo;

/* TK_ARGV_CONSTANT stores the 1 as an int, so a FLAG variable must be an int; TK_ARGV_STRING
   stores a pointer to the argument word, so a TEXT variable must be a char pointer. */
#define FLAG(option, variable, help) {option, TK_ARGV_CONSTANT, (char *)1, (char *)&variable, help}
#define TEXT(option, variable, help) {option, TK_ARGV_STRING, NULL, (char *)&variable, help}

/* Two readers share this table: KivAnswerInformationOptions, which runs through it until the NULL
   key, and Tk_ParseArgv in kivAppInit. A new option needs its row here to be known to both. */
static Tk_ArgvInfo kivArgTable[] = {
    {"-help", TK_ARGV_HELP, NULL, NULL, "This help"},
    TEXT("-display", displayName, "Next argument: display name"),
    TEXT("-name", applicationName, "Next argument: application name"),
    TEXT("-geometry", geometry, "Next argument: main panel initial geometry"),
    TEXT("-D", sourceDirectory, "Next argument: directory of Zembril program"),
    TEXT("-script", userScript, "Next argument: name of a user Tcl script"),
    TEXT("-server", serverFile, "Set kiv in server mode"),
    FLAG("-debug", debugFlag, "Set kiv in debug  mode"),
    FLAG("-ns", noSource, "Set kiv in no-source  mode"),
    FLAG("-np", noParse, "Set kiv in no-parse  mode"),
    FLAG("-npe", ignoreParseError, "Ignore parse error"),
    FLAG("-nvc", noVariableCheck, "Dont check variables initialization"),
    FLAG("-ki", keepInputs, "Set kiv in keep inputs mode"),
    FLAG("-hl", highLowInputs, "Allow high or low default for inputs"),
    FLAG("-smp", splitPanel, "Split main panel in multiple windows"),
    FLAG("-version", printVersion, "Display kiv current version number"),
    FLAG("-info", printInfo, "Display kiv characteristics"),
    {NULL, TK_ARGV_END, NULL, NULL, NULL},
};

/* The options that answer and end the program before any window, so that they need no display:
 * -help lists the table, -version and -info print the runtime's identity (-version first). */
void KivAnswerInformationOptions(int argc, char **argv) {
    const Tk_ArgvInfo *row;
    int k, help = 0, version = 0, info = 0;
    size_t width = 0;
    for (k = 1; k < argc; ++k) {
        for (row = kivArgTable; row->key; ++row)
            if (strcmp(argv[k], row->key) == 0) break;
        /* An unmatched word leaves row on the closing entry with its NULL key. Matching is exact
           here, so an abbreviation such as -vers passes by and is left to Tk_ParseArgv. */
        if (!row->key) continue;
        /* The word after an option that takes one is its argument. */
        if (row->type == TK_ARGV_STRING) ++k;
        else if (row->type == TK_ARGV_HELP) help = 1;
        else if (row->dst == (char *)&printVersion) version = 1;
        else if (row->dst == (char *)&printInfo) info = 1;
    }
    /* One answer is given per run: -help together with -version prints just the version. Without
       any of the three the function returns and the start goes on. */
    if (version) DisplayVersion();
    else if (info) DisplayInfo();
    else if (!help) return;
    else {
        for (row = kivArgTable; row->key; ++row)
            if (strlen(row->key) > width) width = strlen(row->key);
        fputs("Command-specific options:\n", stderr);
        /* The padding lines up the help texts. The longest key, -geometry, has 9 characters and
           gets 1 space; -D has 2 and gets 9 + 1 - 2 = 8. */
        for (row = kivArgTable; row->key; ++row)
            fprintf(stderr, " %s:%*s%s\n", row->key, (int)(width + 1 - strlen(row->key)), "", row->help);
    }
    exit(0);
}

int KivMain(int argc, char **argv) {
    KivInit(argc, argv, 0);
    KivMainLoop();
    return 0;
}

/* The parameters must be stored before Kiv_Tk_Main, which runs kivAppInit and so reads them before
   this function returns. */
int KivInit(int argc, char **argv, int mode) {
    startArgc = argc;
    startArgv = argv;
    inputMode = mode;
    Kiv_Tk_Main(argc, argv, kivAppInit);
    return 0;
}

void KivMainLoop(void) { Tk_MainLoop(); }

/* Handles at most one waiting event and returns at once when there is none, so a caller with a
   loop of its own can keep the windows alive. */
void KivDoOneEvent(void) { Tcl_DoOneEvent(TCL_ALL_EVENTS | TCL_DONT_WAIT); }

static int IsDirectory(const char *path) {
    struct stat status;
    return stat(path, &status) == 0 && S_ISDIR(status.st_mode);
}

/* The environment of Tcl, Tk and the interface under the installation root. */
static void SetLibraries(Tcl_Interp *interp, const char *root) {
    /* The Tcl and Tk directories are set only when they exist under the root; otherwise the
       variables keep whatever value they had. KIV_LIBRARY is set without a check. */
    static const struct {
        const char *variable, *tail;
        int onlyWhenPresent;
    } libraries[] = {{"TCL_LIBRARY", "/tcltk/lib/tcl8.6", 1}, {"TK_LIBRARY", "/tcltk/lib/tk8.6", 1},
                     {"KIV_LIBRARY", "/lib/kiv", 0}};
    size_t k;
    for (k = 0; k < sizeof libraries / sizeof libraries[0]; ++k) {
        Tcl_DString path;
        Tcl_DStringInit(&path);
        Tcl_DStringAppend(&path, root, -1);
        Tcl_DStringAppend(&path, libraries[k].tail, -1);
        if (!libraries[k].onlyWhenPresent || IsDirectory(Tcl_DStringValue(&path)))
            Tcl_SetVar2(interp, "env", libraries[k].variable, Tcl_DStringValue(&path), TCL_GLOBAL_ONLY);
        Tcl_DStringFree(&path);
    }
}

/* Tk reads its options from the Tcl variable argv when it starts: it is shown only the display,
 * name and geometry, so that the simulator's own options (-help first) stay the simulator's. Tk
 * sets argv and argc to what it leaves of them: both are given back as they were. */
static int StartTk(Tcl_Interp *interp) {
    Tcl_Obj *all = Tcl_GetVar2Ex(interp, "argv", NULL, TCL_GLOBAL_ONLY), *tk = Tcl_NewListObj(0, NULL);
    Tcl_Obj *count = Tcl_GetVar2Ex(interp, "argc", NULL, TCL_GLOBAL_ONLY);
    int k, status;
    /* Setting argv below drops the variable's own reference to the old list, so a reference is
       held here to keep it alive until it is put back. */
    if (all) Tcl_IncrRefCount(all);
    if (count) Tcl_IncrRefCount(count);
    /* The bound k + 1 < startArgc leaves out an option that is the last word and has no argument.
       From "-ns -geometry 400x300 -D src" Tk is shown "-geometry 400x300". */
    for (k = 1; k + 1 < startArgc; ++k)
        if (strcmp(startArgv[k], "-display") == 0 || strcmp(startArgv[k], "-name") == 0 ||
            strcmp(startArgv[k], "-geometry") == 0) {
            Tcl_ListObjAppendElement(NULL, tk, Tcl_NewStringObj(startArgv[k], -1));
            Tcl_ListObjAppendElement(NULL, tk, Tcl_NewStringObj(startArgv[k + 1], -1));
            ++k;
        }
    Tcl_SetVar2Ex(interp, "argv", NULL, tk, TCL_GLOBAL_ONLY);
    status = Tk_Init(interp);
    /* The old values are restored whether or not Tk_Init succeeded; its status is returned
       afterwards. */
    if (all) {
        Tcl_SetVar2Ex(interp, "argv", NULL, all, TCL_GLOBAL_ONLY);
        Tcl_DecrRefCount(all);
    }
    if (count) {
        Tcl_SetVar2Ex(interp, "argc", NULL, count, TCL_GLOBAL_ONLY);
        Tcl_DecrRefCount(count);
    }
    return status;
}

static void SetFlag(Tcl_Interp *interp, const char *name, int value) {
    Tcl_SetVar(interp, name, value ? "1" : "0", TCL_GLOBAL_ONLY);
}

/* The order matters: library paths before Tcl_Init, which searches them; the Tcl globals and the
   module table before the interface commands and the user's start script. A TCL_ERROR result makes
   Kiv_Tk_Main end the process. */
int kivAppInit(Tcl_Interp *interp) {
    const char *root = getenv("ZEMBRIL");
    int argc = startArgc;
    const char **argv;
    if (root) SetLibraries(interp, root);
    if (Tcl_Init(interp) != TCL_OK || StartTk(interp) != TCL_OK) return TCL_ERROR;
    KivCatchEndingSignals(interp);
    KivEndWhenDisplayGoes(interp);

    /* Tk's parser takes the words out of the vector it is given: it works on a copy. */
    argv = (const char **)Tcl_Alloc((unsigned)(sizeof *argv * (size_t)(startArgc + 1)));
    memcpy(argv, startArgv, sizeof *argv * (size_t)startArgc);
    argv[startArgc] = NULL;
    if (Tk_ParseArgv(interp, NULL, &argc, argv, kivArgTable, TK_ARGV_NO_DEFAULTS) != TCL_OK) {
        Tcl_Free((char *)argv);
        KivTraceOrErrorMessage("%s\n", Tcl_GetStringResult(interp));
        return TCL_ERROR;
    }
    /* Only the vector of pointers is freed. The option strings point to the words of startArgv and
       stay valid. */
    Tcl_Free((char *)argv);
    /* Still needed after KivAnswerInformationOptions: Tk_ParseArgv accepts unique abbreviations,
       so -vers sets printVersion here. */
    if (printVersion) {
        DisplayVersion();
        exit(0);
    }
    if (printInfo) {
        DisplayInfo();
        exit(0);
    }

    Tcl_SetVar(interp, "sourcedir", sourceDirectory ? sourceDirectory : ".", TCL_GLOBAL_ONLY);
    SetFlag(interp, "keepinputs", keepInputs);
    SetFlag(interp, "hiloinputs", highLowInputs);
    SetFlag(interp, "no_source", noSource);
    SetFlag(interp, "no_parse", noParse);
    SetFlag(interp, "no_parse_error", ignoreParseError);
    SetFlag(interp, "debug_flag", debugFlag);
    SetFlag(interp, "split_panel", splitPanel);
    SetFlag(interp, "server_mode", serverFile != NULL);
    SetFlag(interp, "vetch", 0);
    Tcl_SetVar(interp, "user_script", userScript ? userScript : "", TCL_GLOBAL_ONLY);
    __NoVarCheckFlag = noVariableCheck ? 1 : 0;
    /* Only mode 1 gives "file"; modes 0 and 2 both give "panel". */
    Tcl_SetVar(interp, "kivinputmode", inputMode == 1 ? "file" : "panel", TCL_GLOBAL_ONLY);

    /* In mode 2 ShowVetchError has already installed the table and the count, so they must not be
       overwritten with the generated ones. */
    if (inputMode == 2) {
        SetFlag(interp, "vetch", 1);
    } else {
        extModuleTable = __ModuleTable;
        /* A weak symbol that nothing defines has a null address, so the pointers are tested before
           the count is read. */
        pNumberOfModules = &__NumberOfModules;
        if (!extModuleTable || !pNumberOfModules || *pNumberOfModules == 0) {
            KivTraceOrErrorMessage("Kiv : no module to simulate - exiting\n");
            exit(1);
        }
    }

    KivGuiInit(interp);
    /* KIVRC names an optional script. It runs once the commands are registered, and the catch lets
       the start continue if it fails. */
    Tcl_Eval(interp, "global env; if {[info exist env(KIVRC)]} {catch {source $env(KIVRC)}}");
    KivBasicInit(interp);
    if (serverFile) KivInitServerConnection(interp, serverFile);
    return TCL_OK;
}

/* The records are used in place, not copied, so they must outlive the main loop. The count is
   static because pNumberOfModules keeps its address, and the made-up argument vector holds just a
   program name, so no options are found. */
void ShowVetchError(struct __ModuleEntry **entries, int count) {
    static int keptCount;
    static char name[] = "svetch";
    static char *vector[] = {name, NULL};
    keptCount = count;
    extModuleTable = entries;
    pNumberOfModules = &keptCount;
    KivInit(1, vector, 2);
    KivMainLoop();
}
