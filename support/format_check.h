// The check that every reader of an intermediate format runs on its input before it builds a
// model of its own: one place that says which files of a format are well formed, so that the
// readers of one format take the same files and refuse the others at the same line.
//
//   FILE *input = ...;                                   // the reader's open input
//   if (auto fault = formatcheck::CheckInput(formatcheck::Format::Ssc, input)) {
//       report fault->what at fault->line, last token fault->token; exit 1
//   }
//   ... the reader's own grammar reads input from where it stood
//
// The check reads the whole input once, keeps no more than the tables' rows need, and writes
// nothing.
#pragma once

#include <cstddef>
#include <cstdio>
#include <optional>
#include <string>

namespace formatcheck {

enum class Format { Lc, Sc, Sc8, Ssc, Oc };

// The first thing wrong with a refused input: the line a report names, the token it shows as the
// last one read, and what is wrong in words ("syntax error", "bad number", "action 15 given twice").
struct Fault {
    int line = 1;
    std::string token;
    std::string what;
};

// Reads the input from where it stands to its end and returns its first fault, or nothing when the
// input is a well-formed file of the format. The reader then reads the same bytes: a regular file
// is put back where it stood; any other input (a pipe, a terminal) is copied, while it is checked,
// into an unnamed temporary file that replaces it (input then names the copy, read from its start).
std::optional<Fault> CheckInput(Format format, FILE *&input);

// The same check on bytes in memory (tests, and readers that hold their input already).
std::optional<Fault> CheckText(Format format, const char *text, std::size_t length);

}  // namespace formatcheck
