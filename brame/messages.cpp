#include "brame/messages.h"

#include <cstdio>
#include <cstdlib>
#include <iostream>

#include "brame/reader.h"
#include "support/errors.h"
#include "support/lexer.h"
#include "tessil/hooks.h"
#include "tessil/information.h"

namespace {

}  // namespace

int error_exit_level = 1;
int exit_on_error = 1;

Message syntaxError(BRAME, SyntaxErrorLevel, CommonSyntaxTexts, nullptr);
Message systemError(BRAME, SystemErrorLevel, CommonSystemTexts, exit_hook);
SimpleMessage brameErrors(BRAME, ErrorLevel, "#1", error_hook);
SimpleMessage brameWarnings(BRAME, WarningLevel, "#1", nullptr);
SimpleMessage finalMessage(BRAME, FinalMessageLevel, CommonFinalText, nullptr);
SimpleMessage internalError(BRAME, InternalErrorLevel, tessil::InternalErrorText("#1\n"), exit_hook);

void RegisterMessages() { RegisterCommonMessages(syntaxError, systemError, finalMessage); }

namespace {

// Every error counts; what standard output holds so far goes out before it.
MessagePackage &CountedError() {
    NumberOfErrors++;
    std::cout.flush();
    return brameErrors;
}

// The source file of a pragma's instance, empty when the instance is unknown.
const char *SourceFileOf(const LcPragma &where) {
    Instance *instance = InstanceOfNum(where.InstanceNum());
    return instance ? instance->SourceFileName() : "";
}

}  // namespace

void BrameError(const char *text) { CountedError().Arg(text).Print(1); }

void BrameError(const char *text, const LcPragma &where) {
    CountedError().FileLineColumn(SourceFileOf(where), where.LineNum(), where.ColumnNum()).Arg(text).Print(1);
}

void BadExit(int level) {
    std::cout.flush();
    std::cerr.flush();
    error_exit_level = level;
    if (!std::cout || std::fflush(stdout) != 0 || std::ferror(stdout)) {
        // A cut output is reported on the error exit too; the final message still follows.
        exit_on_error = 0;
        CannotWriteOutput_Syst();
        exit_on_error = 1;
    }
    error_hook();
    std::exit(level);
}
