// Program information: the identity printed by -version and -info.
#include "tessil/information.h"

#include <cstdlib>
#include <cstring>
#include <iostream>

#include "tessil/build_data.h"

// These three have constant initializers, so even a global constructor that prints a header finds
// "XXX" here.
const char *Information::processor_name = "XXX";
const char *Information::format_string = nullptr;
char *Information::librairies_string = nullptr;

const char *const Information::version_name = "r7_03";
const char *const Information::version_date = "30/11/2000";
const char *const Information::rcs_name = "p64";
const char *const Information::machine_name = ZEMBRIL_BUILD_MACHINE;
const char *const Information::system_name = ZEMBRIL_BUILD_SYSTEM;
const char *const Information::host_name = ZEMBRIL_BUILD_HOST;
const char *const Information::compiler_name = ZEMBRIL_BUILD_COMPILER;
const char *const Information::compilation_date = ZEMBRIL_BUILD_DATE;
const char *const Information::compilation_uid = ZEMBRIL_BUILD_USER;
const char *const Information::library_marker = "tessil (p9)";

// Both pointers are read again at each print, so the texts must stay valid as long as anything can
// print. A null processor is accepted and prints as an empty name.
void Information::SetProcessorInformation(const char *processor, const char *formats) {
    processor_name = processor;
    format_string = formats;
}

void Information::UseLibrary(const char *label) {
    if (!label) return;
    size_t label_length = strlen(label);
    if (!librairies_string) {
        librairies_string = static_cast<char *>(malloc(label_length + 1));
        memcpy(librairies_string, label, label_length + 1);
        return;
    }
    size_t old_length = strlen(librairies_string);
    // Room for the old text, the two-character separator, the label and the terminator: "a" joined
    // with "bc" takes 1 + 2 + 2 + 1 = 6 bytes.
    char *joined = static_cast<char *>(malloc(old_length + 2 + label_length + 1));
    memcpy(joined, librairies_string, old_length);
    memcpy(joined + old_length, ", ", 2);
    memcpy(joined + old_length + 2, label, label_length + 1);
    // Freed only after both copies are done, because the old text is a source of the joined one. A
    // pointer obtained earlier from LibrariesString is invalid from here on.
    free(librairies_string);
    librairies_string = joined;
}

// A null char pointer must not be inserted into a stream, so it is turned into the empty text
// first.
static const char *Text(const char *text) { return text ? text : ""; }

void Information::PrintMessageHeader(std::ostream &out) {
    out << "--- " << Text(processor_name) << ": ";
}

// The header ends in a blank and the text starts with one, so two blanks follow the colon: "---
// XXX:  version r7_03".
void Information::DisplayVersion() {
    PrintMessageHeader(std::cerr);
    std::cerr << " version " << version_name << '\n';
    std::cerr.flush();
}

void Information::DisplayInfo() {
    // Must come before the printing so that the libraries line includes this label, after those
    // added earlier.
    UseLibrary(library_marker);
    std::ostream &out = std::cerr;
    PrintMessageHeader(out);
    out << " version " << version_name << '\n';
    // Without a formats text the whole line is left out, not printed empty.
    if (format_string) out << "          formats: " << format_string << '\n';
    out << "         released: " << version_date << '\n';
    out << "         rcs name: " << rcs_name << '\n';
    out << "  with librairies: " << Text(librairies_string) << '\n';
    out << "      compiled on: " << machine_name << '/' << system_name << " (" << host_name << ")\n";
    out << "             with: " << compiler_name << '\n';
    out << "             date: " << compilation_date << '\n';
    out << "               by: " << compilation_uid << '\n';
    out.flush();
}
