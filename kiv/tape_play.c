/* Playing the next record of a tape: the parser reads it from the tape and carries it out. */
#include "kiv/tape_play.h"

#include <stdio.h>

#include "kiv/interpreter.h"
#include "kiv/quasm_parser.h"

void ClientGetAndPlayNextRecord(int *status, TAPE *tape) {
    char message[128];
    int result;
    KivEval("resetpanelinputs\n");
    setInputTape(tape);
    result = quasmparse();
    switch (result) {
    case 0: *status = tape->file && feof(tape->file) ? END_OF_TAPE : TAPE_ERROR; break;
    case QUASM_INPUT:
    case QUASM_COMMAND:
    case QUASM_ERROR: *status = result; break;
    default:
        snprintf(message, sizeof message, "ClientGetAndPlayNextRecord: unexpected record type %d\n", result);
        KivInternalError(message);
    }
}
