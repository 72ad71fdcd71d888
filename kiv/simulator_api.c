/* The simulator's C interface over its interpreter and the simulated module. */
#include "kiv/simulator_api.h"

#include <stdlib.h>

#include <tcl.h>

#include "kiv/error_message.h"
#include "kiv/quasm_parser.h"
#include "kiv/simulator_commands.h"
#include "kiv/tape_client.h"

static int handlerChannel = -1;

void KivExit(int status) {
    KivDeleteInputHandler(handlerChannel);
    exit(status);
}

int KivCreateInputHandler(int fd, KivInputProc *proc) {
    if (handlerChannel >= 0) {
        KivSetErrorMessage("InputHandler: cannot create");
        return 1;
    }
    Tcl_CreateFileHandler(fd, TCL_READABLE, (Tcl_FileProc *)proc, NULL);
    handlerChannel = fd;
    return 0;
}

int KivDeleteInputHandler(int fd) {
    if (fd != handlerChannel) {
        KivSetErrorMessage("InputHandler: cannot delete");
        return -1;
    }
    if (fd >= 0) Tcl_DeleteFileHandler(fd);
    handlerChannel = -1;
    return 0;
}

int KivCheckAndRunQuasmInput(const char *text) {
    /* The parser reads the text in place while it runs: it gets a copy that outlives the parse. */
    Tcl_DString copy;
    int result;
    Tcl_DStringInit(&copy);
    Tcl_DStringAppend(&copy, text, -1);
    setInputString(Tcl_DStringValue(&copy));
    result = quasmparse();
    /* The lexer holds no pointer into a source once the parse is over. */
    static char nothing[1];
    setInputString(nothing);
    Tcl_DStringFree(&copy);
    return result != QUASM_ERROR;
}

void KivResetAutomaton(void) { _KivReset(); }

char *KivGetEmittedSignals(int kind) { return _QuasmOutputEvent(kind); }
