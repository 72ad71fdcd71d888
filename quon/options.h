// Configuration of the C code producer: set once before the first module is read, read by every
// printer.
#pragma once

#include "common/reader.h"

extern int QuonFlag;   // oc input (automaton)
extern int SuctoFlag;  // sc input (nets)
extern int SucraFlag;  // ssc input (sorted equations)
extern int SimulFlag;
extern int InlineFlag;
extern int MultIncludeFlag;
extern int NoPackFlag;
extern int SizeFlag;
extern int AnsiCFlag;
extern int TablesOnlyFlag;
extern int OrgActionNumFlag;
extern int CountLocalEmittedLengthFlag;  // kept by the automaton model
extern const char *ProcessorName;

// The input format from the base name the program runs under (the driver's producer names
// included): sucto and scc read sc, sucra and sscc read ssc, any other name reads oc.
void AnalyseProcessorName(const char *path);
// The option scan; fixes the processor name from the format and re-heads the messages.
int AnalyseQuonOptions(int argc, char **argv);
// The options that cannot go together; reported before any file is created.
void CheckIncompatibleOptions();
// The remaining settings that follow from the options (the model's switches, inline ssc code).
void ApplyOptions();
// What the reader reads for the format: its header words (oc also reads cascades), automaton
// code with shared sub-dags, and only the pragmas of equations the producer reads.
ReaderSettings Reading();
