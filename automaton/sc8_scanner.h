// What the sc8 scanner shares with the grammar and the error report.
#pragma once

namespace trov {

// The text of the last token read, for the syntax-error line.
const char *LastTokenText();
// Scanner failures end the run with status 2.
[[noreturn]] void ScannerFatal(const char *message);

}  // namespace trov
