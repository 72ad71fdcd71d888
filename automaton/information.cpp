/*
 * Keeps the program's identity in static strings and writes it to standard error, as one line for
 * the version or as a table for the full information. RunTrov sets the name and formats before it
 * decodes options, so -version and -info already show them. The machine, compiler and date fields
 * are fixed at build time by macros.
 */
#include "automaton/information.h"

#include <cstdio>
#include <cstring>
#include <iostream>

#include "tessil/build_data.h"

namespace trov {

const char *Information::processor_name = "trov";
const char *Information::format_string = nullptr;
const char *Information::version_name = "r7_03";
const char *Information::version_date = "19/10/2000";
const char *Information::rcs_name = "p9";
const char *Information::version_marker = "Zembril";
const char *Information::library_marker = "tessil (p9)";
// Null until the first UseLibrary, then a new[] buffer that each further call replaces with a
// longer one.
char *Information::librairies_string = nullptr;
const char *Information::machine_name = ZEMBRIL_BUILD_MACHINE;
const char *Information::system_name = ZEMBRIL_BUILD_SYSTEM;
const char *Information::host_name = ZEMBRIL_BUILD_HOST;
const char *Information::compiler_name = ZEMBRIL_BUILD_COMPILER;
const char *Information::compilation_date = ZEMBRIL_BUILD_DATE;
const char *Information::compilation_uid = ZEMBRIL_BUILD_USER;

// Stores the pointers without copying, so both strings must stay valid for the whole run; RunTrov
// passes literals.
void Information::SetProcessorInformation(const char *processorName, const char *format) {
    processor_name = processorName;
    format_string = format;
}

void Information::UseLibrary(const char *label) {
    if (!label) return;
    if (!librairies_string) {
        librairies_string = new char[std::strlen(label) + 1];
        std::strcpy(librairies_string, label);
        return;
    }
    // The 3 covers the comma, the space and the terminator: "ab" and "cd" need 7 bytes for "ab,
    // cd".
    size_t size = std::strlen(librairies_string) + std::strlen(label) + 3;
    char *joined = new char[size];
    std::snprintf(joined, size, "%s, %s", librairies_string, label);
    // Freed only now, because the snprintf above still reads the old list.
    delete[] librairies_string;
    librairies_string = joined;
}

void Information::DisplayVersion() {
    std::cerr << "--- " << processor_name << ": " << version_marker << " version " << version_name
              << std::endl;
}

void Information::DisplayInfo() {
    // Ensures that the library string is not null when it is printed below. Each call appends the
    // marker again.
    UseLibrary(library_marker);
    std::cerr << "--- " << processor_name << ": " << " version " << version_name << "\n";
    if (format_string) std::cerr << "          formats: " << format_string << "\n";
    std::cerr << "         released: " << version_date << "\n"
              << "         rcs name: " << rcs_name << "\n"
              << "  with librairies: " << librairies_string << "\n"
              << "      compiled on: " << machine_name << "/" << system_name << " (" << host_name
              << ")\n"
              << "             with: " << compiler_name << "\n"
              << "             date: " << compilation_date << "\n"
              << "               by: " << compilation_uid << std::endl;
}

}  // namespace trov
