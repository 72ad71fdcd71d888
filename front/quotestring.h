// Texts for the ic writer. Each result is a new heap text owned by the caller.
#pragma once

#include <ostream>

// The text between double quotes, inner double quotes doubled.
char *QuoteString(const char *text);
// The same, written straight to out.
void WriteQuoted(std::ostream &out, const char *text);
// Splits path at its last "/" or "\". Both results lie in one block starting at *directory: the
// caller frees *directory only.
void BaseAndDirname(const char *path, char *&directory, char *&base);
char *EmptyString();
