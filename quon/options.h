// Configuration of the C code producer: made once by main from the name the program runs under
// and its options before the first module is read, then handed to the code producer and the
// printers, which only read it.
#pragma once

#include "common/reader.h"
#include "tessil/message.h"

// The input the producer reads: automaton code (oc), nets (sc) or sorted equations (ssc).
enum class InputFormat { Oc, Sc, Ssc };

struct Settings {
    InputFormat format = InputFormat::Oc;
    bool simul = false;          // the code a simulator drives and looks into
    bool inlineCode = false;     // actions and states as C code instead of tables
    bool multInclude = false;    // each module includes a header of its own name
    bool noPack = false;         // the functions the host calls are not prefixed by the module
    bool size = false;           // the automaton's size is traced
    bool ansiC = true;           // ANSI C prototypes, else K&R
    bool tablesOnly = false;     // no reaction function
    bool originalActionNumbers = false;  // the action functions carry the numbers of the input

    bool Oc() const { return format == InputFormat::Oc; }
    bool Sc() const { return format == InputFormat::Sc; }
    bool Ssc() const { return format == InputFormat::Ssc; }
};

// The processor of the format, whose name heads the output's title and the messages.
const char *ProcessorName(InputFormat);
Processor ProcessorRow(InputFormat);

// The input format from the base name the program runs under (the driver's producer names
// included): sucto and scc read sc, sucra and sscc read ssc, any other name reads oc.
InputFormat FormatOfProgramName(const char *path);
// The option scan, from the format of the program's name; re-heads the messages for the format.
Settings AnalyseQuonOptions(int argc, char **argv);
// The options that cannot go together; reported before any file is created.
void CheckIncompatibleOptions(const Settings &);
// The remaining settings that follow from the options (the model's switches, inline ssc code).
void ApplyOptions(Settings &);
// What the reader reads for the format: its header words (oc also reads cascades), automaton
// code with shared sub-dags, and only the pragmas of equations the producer reads.
ReaderSettings Reading(const Settings &);
