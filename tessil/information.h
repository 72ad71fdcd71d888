// The identity of the running program: what it states at start-up, what the build fixed, and the
// libraries it runs with. Prints the -version and -info texts on standard error.
#pragma once

#include <ostream>

class Information {
public:
    Information() = delete;

    // Records the processor name and the formats text (both kept, not copied; formats may be null).
    static void SetProcessorInformation(const char *processor, const char *formats);
    // Adds a library label to the libraries text (", " between labels); null changes nothing.
    static void UseLibrary(const char *label);
    // Writes "--- ", the processor name, ": ".
    static void PrintMessageHeader(std::ostream &out);
    // The -version line on standard error.
    static void DisplayVersion();
    // Registers the support library's label, then writes the -info lines on standard error.
    static void DisplayInfo();

    static const char *ProcessorName() { return processor_name; }
    static const char *FormatString() { return format_string; }
    static const char *LibrariesString() { return librairies_string; }
    static const char *VersionName() { return version_name; }
    static const char *VersionDate() { return version_date; }
    static const char *RcsName() { return rcs_name; }
    static const char *MachineName() { return machine_name; }
    static const char *SystemName() { return system_name; }
    static const char *HostName() { return host_name; }
    static const char *CompilerName() { return compiler_name; }
    static const char *CompilationDate() { return compilation_date; }
    static const char *CompilationUID() { return compilation_uid; }

    // Set at start-up.
    static const char *processor_name;  // "XXX" until set
    static const char *format_string;   // null when the program gives none
    static char *librairies_string;     // owned, null until a label is added

    // Fixed by the build.
    static const char *const version_name;
    static const char *const version_date;
    static const char *const rcs_name;
    static const char *const machine_name;
    static const char *const system_name;
    static const char *const host_name;
    static const char *const compiler_name;
    static const char *const compilation_date;
    static const char *const compilation_uid;
    static const char *const library_marker;
};
