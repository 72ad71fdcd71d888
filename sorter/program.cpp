// Settings and message catalogue of the sorter.
#include "sorter/program.h"

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <iterator>

#include "support/cycle_report.h"
#include "support/errors.h"
#include "tessil/hooks.h"

namespace sorter {

int SscFlag = 1;
int SilentFlag = 0;
int SequentialFlag = 0;
int AllCyclesFlag = 0;
int AllNetsFlag = 0;
int TraceFlag = 0;
int StatisticsFlag = 0;
int exit_on_error = 1;

namespace {

// The adjacent literals have no comma between them, so they join into one text, number 1
// (StaticallyCyclic).
const char *const sorvex_texts[] = {
    "statically cyclic program, cannot be compiled by sorvex.\n"
    "Use zembril -causal for constructiveness analysis.\n"
    "\n" CYCLE_DESCRIPTION_TEXT,
    nullptr};
// One text plus the closing nullptr gives size 2, which equals Count (1) + 1. A text added without
// raising Count stops the build.
static_assert(std::size(sorvex_texts) == size_t(SorvexErrorNo::Count) + 1, "one number a text");

}  // namespace

Message syntaxError(SORVEX, SyntaxErrorLevel, CommonSyntaxTexts, nullptr);
Message systemError(SORVEX, SystemErrorLevel, CommonSystemTexts, exit_hook);
Message sorvexErrors(SORVEX, ErrorLevel, sorvex_texts, exit_hook);
SimpleMessage finalMessage(SORVEX, FinalMessageLevel, CommonFinalText, nullptr);
SimpleMessage internalError(SORVEX, InternalErrorLevel, tessil::InternalErrorText("#1\n"), exit_hook);

void BadExit() {
    std::cout.flush();
    std::cerr.flush();
    // The flushes come first so that a failed write shows here; the stream state and ferror also
    // catch failures from earlier writes.
    if (!std::cout || std::fflush(stdout) != 0 || std::ferror(stdout)) {
        // A cut output is reported on the error exit too; the final message still follows.
        exit_on_error = 0;
        CannotWriteOutput_Syst();
    }
    // Set even when no write failed, since a caller may have left it cleared.
    exit_on_error = 1;
    error_hook();
    // Reached only if error_hook returns; it keeps the [[noreturn]] promise.
    std::exit(1);
}

}  // namespace sorter
