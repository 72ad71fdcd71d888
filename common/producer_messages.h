// The messages that every program reading object code reports (the code producer, the debug
// printer, the blif writer and reader), once: each program's system-error catalogue starts with
// these texts in this order, then adds its own; a program without texts of its own takes the
// catalogues below as they are.
//
//   enum class SystemErrorNo : int { PRODUCER_SYSTEM_ERRORS, TasksInArrayMode, CannotWriteOutputFile,
//                                    Count = 12 };
//   const char *const systemTexts[] = {PRODUCER_SYSTEM_TEXTS, "tasks in array mode ...",
//                                      PRODUCER_WRITE_FAILED_TEXT, nullptr};
//   Message syntaxError(DOBRA, SyntaxErrorLevel, ProducerSyntaxTexts, error_hook);
#pragma once

#include "tessil/program_messages.h"

#define PRODUCER_SYSTEM_ERRORS                                                                        \
    CHAIN_SYSTEM_ERRORS, CannotLseekOutput, IncompatibleOptions, BadOptionD, BadOptionB

// How many there are: a catalogue of these alone has this Count.
#define PRODUCER_SYSTEM_ERROR_COUNT (CHAIN_SYSTEM_ERROR_COUNT + 4)

#define PRODUCER_SYSTEM_TEXTS                                                                         \
    CHAIN_SYSTEM_TEXTS, "cannot lseek on the output file", "incompatible options: #1 and #2",        \
        "usage: -D dirname", "usage: -B basename"

// A write into an output file that failed (a full disk, the file-size limit, a pipe whose reader
// has gone): the last text of each catalogue above, after the program's own.
#define PRODUCER_WRITE_FAILED_TEXT "cannot write output file: #1"
// Two of the producer's own outputs that would be one file (a link between their names): the last
// text of each catalogue above, after the failed write.
#define PRODUCER_OUTPUTS_MEET_TEXT "two outputs would be written into one file: #1 and #2"

// The system errors above alone and the failed write, the syntax error of the object-code reader,
// the one verbose message of a code producer, and its one warning.
inline constexpr const char *ProducerSystemTexts[] = {PRODUCER_SYSTEM_TEXTS, PRODUCER_WRITE_FAILED_TEXT,
                                                      PRODUCER_OUTPUTS_MEET_TEXT, nullptr};
inline constexpr const char *ProducerSyntaxTexts[] = {"last token \"#1\"", nullptr};
inline constexpr const char *ProducerVerboseTexts[] = {"producing code for module: #1", nullptr};
// The one warning of a producer reading object code: an option it does not know, which it
// ignores (the driver's own text for the same case).
inline constexpr const char *ProducerWarningTexts[] = {"unknown option: #1", nullptr};
