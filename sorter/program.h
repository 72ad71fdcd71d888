// Settings and message packages of the sorter, shared by its reader, its passes and its main.
#pragma once

#include "tessil/message.h"

namespace sorter {

// Set only by the command line.
extern int SscFlag;         // -ssc: always set
extern int SequentialFlag;  // -seq: sequential ssc
extern int AllCyclesFlag;   // -allcycles: report every static cycle
extern int AllNetsFlag;     // -allnets: accepted
extern int TraceFlag;       // -trace: accepted
extern int StatisticsFlag;  // -stat: accepted
extern int SilentFlag;      // -s: nothing on standard output

// Cleared while a report must not end the run (-allcycles); exit_hook sets it again.
extern int exit_on_error;

extern Message syntaxError;
extern Message systemError;
extern Message sorvexErrors;

// Message numbers of sorvex's own catalogue (program.cpp), in its order.
enum class SorvexErrorNo : int {
    StaticallyCyclic = 1,
    Count = 1  // the size of the catalogue
};
extern SimpleMessage finalMessage;
extern SimpleMessage internalError;

// Flushes the outputs and ends the run through error_hook.
[[noreturn]] void BadExit();

}  // namespace sorter
