// trov's own program information: the names and labels that -version and -info print.
#pragma once

namespace trov {

// Holds trov's identification as static strings shared by the whole program: no object is needed,
// and whatever the two setter calls register is kept once per process. The labels are plain
// pointers, so the text behind each must outlive its last use.
class Information {
public:
    static const char *processor_name;
    static const char *format_string;
    static const char *version_name;
    static const char *version_date;
    static const char *rcs_name;
    static const char *version_marker;
    static const char *library_marker;
    static char *librairies_string;
    static const char *machine_name;
    static const char *system_name;
    static const char *host_name;
    static const char *compiler_name;
    static const char *compilation_date;
    static const char *compilation_uid;

    static void SetProcessorInformation(const char *processorName, const char *format);
    static void UseLibrary(const char *label);
    static void DisplayVersion();
    static void DisplayInfo();
};

}  // namespace trov
