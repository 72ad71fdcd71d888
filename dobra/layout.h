// The page of a dump: the left margin, the column reached on the current line (for the lists that
// wrap before column 78), and the section titles.
#pragma once

#include <ostream>

namespace dobra {

struct Options;

// Widest line of a wrapped list.
constexpr int LineWidth = 78;

// Writes the margin.
void Indentation(std::ostream &);
// Moves the margin, and the column with it, n to the right.
void IncrIndentation(int n);
// Moves the margin n to the left; more than the margin is an internal error. The column stays.
void DecrIndentation(int n);
// The column goes back to the margin.
void ResetLine();
// Before an item of n characters in a wrapped list: starts a new line at the margin when the item
// would pass the line width.
void IncrLine(std::ostream &, int n);
// A section title, with its LaTeX frame in LaTeX mode, then an empty line.
void PrintSectionHeader(std::ostream &, const Options &, const char *title);

int CurrentIndentation();
int CurrentLineSize();
// Margin and column at 0, as at the start of a run.
void ResetLayout();

}  // namespace dobra
