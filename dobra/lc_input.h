// The lc the binder writes (header "ic8:") read in lc mode as well as the older lc5 form. The
// binder's text differs from lc5 only in a few table lines: its signal lines carry the extended
// channel fields, a second boolean index and a "previous:" field, named locals and traps carry
// their names in the line, presence actions read "input:" and the pause table is "pauses:". Each
// line is rewritten into its lc5 form, one line for one, so that the reader's line numbers still
// point into the file read.
#pragma once

#include <cstdio>
#include <string>

namespace dobra {

// Whether the text's first word is the binder's header "ic8:".
bool IsBinderLc(const std::string &text);

// The lc5 text of the same tables, line for line; lines it does not know are kept as they are, so
// that the reader reports them.
std::string BinderLcToLc5(const std::string &text);

// lc mode: the input to read from the file (standard input when null): the text rewritten when it
// is the binder's lc (kept in text while it is read), the file itself otherwise; null after a
// report. CloseInputChannel closes it.
FILE *OpenLcInput(const char *fileName, std::string &text);

}  // namespace dobra
