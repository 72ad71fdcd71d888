// The system errors that every program reading object code reports (the code producer, the debug
// printer, the blif writer and reader), once: each program's catalogue starts with these texts in
// this order, then adds its own.
//
//   enum class SystemErrorNo : int { PRODUCER_SYSTEM_ERRORS, TasksInArrayMode, Count = 11 };
//   const char *const systemTexts[] = {PRODUCER_SYSTEM_TEXTS, "tasks in array mode ...", nullptr};
#pragma once

#define PRODUCER_SYSTEM_ERRORS                                                                        \
    OutOfMemory = 1, StoppedByUser, CannotOpenInputFile, CannotOpenOutputFile, OutputIsInput,        \
        CannotReopenInput, CannotLseekOutput, IncompatibleOptions, BadOptionD, BadOptionB

// How many there are: a catalogue of these alone has this Count.
#define PRODUCER_SYSTEM_ERROR_COUNT 10

#define PRODUCER_SYSTEM_TEXTS                                                                         \
    "out of memory", "compilation stopped by user", "cannot open input file: #1",                   \
        "cannot open output file: #1", "output file is an input file: #1",                           \
        "cannot reopen standard input", "cannot lseek on the output file",                           \
        "incompatible options: #1 and #2", "usage: -D dirname", "usage: -B basename"
