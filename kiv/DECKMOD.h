/* What the tape player's generated C takes from the runtime: the type TAPE with its functions,
 * the procedures of the tape client, and the output and sensor functions of its Tcl binding. */
#ifndef ZEMBRIL_KIV_DECKMOD_H
#define ZEMBRIL_KIV_DECKMOD_H

#include <string.h>

#include "kiv/tape_client.h"
#include "kiv/tape_play.h"

#ifdef __cplusplus
extern "C" {
#endif

#define __TAPE_DEFINED
#define _ClientOpenTapeForReading_DEFINED
#define _ClientGetAndPlayNextRecord_DEFINED
#define _ClientCloseTape_DEFINED

void DECKMOD_O_EMPTY_CONFIG(void);
void DECKMOD_O_LOAD_CONFIG(TAPE tape);
void DECKMOD_O_EJECT_TAPE(void);
void DECKMOD_O_PLAY_RECORD(void);
void DECKMOD_O_PLAY_CONFIG(void);
void DECKMOD_O_SILENT_PLAY_CONFIG(void);
void DECKMOD_O_STOP_CONFIG(void);
void DECKMOD_O_END_OF_TAPE(void);
void DECKMOD_O_START_TIMER(void);
void DECKMOD_O_CALL_BACK(void);
void DECKMOD_O_ERROR(int error);
void DECKMOD_O_RESET_SIMULATOR(void);
void DECKMOD_O_UNSELECT_TAPE(TAPE tape);
void DECKMOD_O_SELECT_TAPE(TAPE tape);
char *DECKMOD_S_SELECTED_TAPE(void);

/* The module's own functions, defined by its generated C. */
int DECKMOD(void);
int DECKMOD_reset(void);
void DECKMOD_I_LOAD(void);
void DECKMOD_I_EJECT(void);
void DECKMOD_I_RESET(void);
void DECKMOD_I_STEP(void);
void DECKMOD_I_PLAY(void);
void DECKMOD_I_SILENT_PLAY(void);
void DECKMOD_I_STOP(void);
void DECKMOD_I_END_TIMER(void);
int DECKMOD_number_of_execs(void);

#ifdef __cplusplus
}
#endif

#endif
