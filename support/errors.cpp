/*
 * Keeps the one set of message packages and numbers that a program registers, and routes every
 * shared error report through it. Registration has to come before the first report, since the
 * package pointers start out null. Syntax errors add to NumberOfErrors here, while system errors
 * leave it alone.
 */
#include "support/errors.h"

#include <cstddef>
#include <cstdlib>
#include <iostream>
#include <iterator>

#include "tessil/hooks.h"

const char *CodeFileName = "stdin";
int NumberOfErrors = 0;

static CommonMessages registered;

void SetCommonMessages(const CommonMessages &messages) {
    // The structure is copied, so the caller's may be a local, but the packages are held by
    // pointer and must outlive every report.
    registered = messages;
    // The counter is passed by address, so errors counted after registration can still show in the
    // final message.
    if (messages.finalMessage != nullptr) tessil::SetFinalMessage(*messages.finalMessage, &NumberOfErrors);
}

void RegisterCommonMessages(MessagePackage &syntaxError, MessagePackage &systemError,
                            MessagePackage &finalMessage) {
    CommonMessages m;
    m.syntaxError = &syntaxError;
    m.systemError = &systemError;
    m.finalMessage = &finalMessage;
    SetCommonMessages(m);
}

// Constant-initialised, so ready before any package built from them at start-up.
const char *const CommonSyntaxTexts[] = {"syntax error: \"#1\", last token \"#2\"", nullptr};
// The closing null takes the extra element: one text and the null make 2, which is Count + 1.
static_assert(std::size(CommonSyntaxTexts) == size_t(CommonSyntaxNo::Count) + 1, "one number a text");

const char *const CommonSystemTexts[] = {
    "out of memory",
    "cannot open input file: #1",
    "cannot reopen standard input",
    "cannot open output file: #1",
    "unknown option: #1",
    nullptr};
static_assert(std::size(CommonSystemTexts) == size_t(CommonSystemNo::Count) + 1, "one number a text");

const char CommonFinalText[] = "#1 error@1 during compilation";

const CommonMessages &TheCommonMessages() { return registered; }

static MessagePackage &Package(MessagePackage *package) {
    if (!package) {
        InternalError(__FILE__, __LINE__, "message package not registered");
        std::exit(1);  // InternalError does not return in programs
    }
    return *package;
}

void SyntaxError_Syntax(const char *file, int line, const char *text, const char *token) {
    // Counted before printing, so that a hook run by the print already sees this error.
    NumberOfErrors++;
    Package(registered.syntaxError).FileLine(file, line).Arg(text).Arg(token).Print(CommonSyntaxNo::SyntaxError);
}

void UnkownOption_Syst(const char *word) {
    // The number comes from the registration, so a program with its own catalogue reports under
    // its own numbering.
    Package(registered.systemError).Arg(word).Print(registered.unknownOption);
}

void CannotOpenInputFile_Syst(const char *name) {
    Package(registered.systemError).Arg(name).Print(registered.cannotOpenInputFile);
}

void CannotWriteOutput_Syst() {
    Package(registered.systemError).Arg("standard output").Print(registered.cannotOpenOutputFile);
}

void outOfStore_Syst() {
    // No allocation may succeed from here on: print with what is already there.
    std::set_new_handler(nullptr);
    // With the handler removed, an allocation that fails during this print throws std::bad_alloc
    // instead of entering this function again.
    Package(registered.systemError).Print(registered.outOfMemory);
    std::exit(1);
}


void SetInitialTime() {}
void SetIntermediateTime() {}
void PrintStatistics() {}
