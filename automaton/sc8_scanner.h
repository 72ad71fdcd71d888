// What the sc8 scanner shares with the grammar and the error report.
#pragma once

namespace trov {

// The text of the last token read, for the syntax-error line.
const char *LastTokenText();
// Back to the initial start condition (an input read after a failed one starts afresh).
void ResetScannerState();
// Scanner failures end the run with status 2.
[[noreturn]] void ScannerFatal(const char *message);

}  // namespace trov
