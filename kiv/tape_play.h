/* Playing the records of a tape. */
#ifndef ZEMBRIL_KIV_TAPE_PLAY_H
#define ZEMBRIL_KIV_TAPE_PLAY_H

#include "kiv/tape_client.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Reads one record of the tape and carries it out; status END_OF_TAPE at the end of the tape,
 * QUASM_INPUT, QUASM_COMMAND or QUASM_ERROR as the parser says, TAPE_ERROR for a record that is
 * no statement. After QUASM_ERROR the error code {0 QUASM_ERROR text} holds the tape's line of the
 * refused record as a fourth element (lines count from 1 at the tape's start). */
void ClientGetAndPlayNextRecord(int *status, TAPE *tape);

#ifdef __cplusplus
}
#endif

#endif
