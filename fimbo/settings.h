// The settings of one fimbo run: what the command line says, set while it is analysed and read by
// the output files, the readers and the passes. The file being read is CodeFileName of the shared
// line-reader library; the echo switch and the line are the readers' own.
#pragma once

namespace fimbo {

struct Settings {
    bool verbose = false;            // -v: the verbose messages are printed
    bool statistics = false;         // -stat: recorded, read by nothing
    bool devNull = false;            // -s: the output is /dev/null and no file is registered for removal
    bool minorWarnings = false;      // -W: the two signature warnings are printed
    bool interRegWires = true;       // -noregwire clears it: wires are added between registers
    bool controlTableGiven = false;  // the control-table name came from -ctbl
    const char *dirName = ".";       // -D
    const char *baseName = nullptr;  // -B, "fimbo_out" when never given
    const char *controlTable = nullptr;  // the control table read before the netlist
};

// The suffix of the main output.
inline constexpr const char SuffixName[] = "ssc";

}  // namespace fimbo
