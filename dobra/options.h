// What a run of the debug printer prints: made once by main from the command line before the
// first module is read, then handed to the dump and the printers, which only read it.
#pragma once

#include "common/reader.h"
#include "tessil/message.h"

namespace dobra {

// The input format, which also titles the dump and names the processor.
enum class Mode { Oc, Ssc, Lc };

struct Options {
    Mode mode = Mode::Oc;
    bool latex = false;
    bool onlyTables = false;  // no automaton and no equations (always in lc mode)
    bool cascade = false;
    bool names = false;       // signal and task names after action names
    bool variableNames = false;  // source names of variables where they have one
    bool halts = false;
    bool emitted = false;
    bool started = false, killed = false, suspended = false, activated = false;
    bool simul = false;       // resets of variables without initial value are printed

    const char *ProcessorName() const;
    Processor ProcessorRow() const;
    // What the reader reads in the mode: its header word (oc mode also reads cascades), and in oc
    // mode automaton code with shared sub-dags.
    ReaderSettings Reading() const;
};

// The mode the program starts in, from the name it runs under: the debug producers the driver
// runs (sscdebug, lcdebug, ocdebug) read their own format; any other name reads oc.
Mode ModeOfProgramName(const char *path);

// Reads the printer's own options (a later mode option overrides an earlier one and the name's),
// then takes the personality of the mode: processor name and message heads, and in oc mode the
// model's switches for automaton code.
Options AnalyseDobraOptions(int argc, char **argv);

}  // namespace dobra
