// Reading a corpus program's module through the accessors, for the tests that link its -simul C.
#ifndef ZEMBRIL_KIV_TESTS_CORPUS_HELPERS_H
#define ZEMBRIL_KIV_TESTS_CORPUS_HELPERS_H

#include <string>
#include <vector>

// Points the library at the program's module table and selects its first module.
void UseGeneratedModule();

// The current module's instances, signals (each with the path of the instance that declares it),
// source and signal variables and execs, one line each, sorted.
std::vector<std::string> ModuleListing();

// The lines of an expectation file, comments and empty lines left out, sorted.
std::vector<std::string> ExpectedListing(const std::string &path);

// Index of the first signal, input or return of that name, or -1.
int SignalNamed(const std::string &name);
int InputNamed(const std::string &name);

// The value text of a signal's variable.
std::string SignalValue(const std::string &name);

// Marks an input present and gives it its value (none for a pure input).
void GiveInput(const std::string &name, const char *value = nullptr);

// The names of the signals emitted in the last reaction, in list order.
std::vector<std::string> EmittedNames();

#endif
