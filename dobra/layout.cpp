/*
 * Keeps the margin and the current column of the dump in two counters shared by the whole program.
 * Nothing here watches the stream, so the column is right only while callers announce text through
 * IncrLine and call ResetLine after their own newlines.
 */
#include "dobra/layout.h"

#include "common/frame.h"
#include "dobra/options.h"
#include "tessil/hooks.h"

namespace dobra {

namespace {

int indentation = 0;
int lineSize = 0;

void Blanks(std::ostream &out, int n) {
    for (int i = 0; i < n; ++i) out << ' ';
}

}  // namespace

void Indentation(std::ostream &out) { Blanks(out, indentation); }

void IncrIndentation(int n) {
    indentation += n;
    lineSize += n;
}

void DecrIndentation(int n) {
    if (n > indentation) {
        InternalError("util", 57, "DecrIndentation: decrement");
        return;
    }
    indentation -= n;
}

void ResetLine() { lineSize = indentation; }

// From column 70, 8 characters reach 78 and stay; 9 would wrap. The caller writes the item.
void IncrLine(std::ostream &out, int n) {
    if (lineSize + n <= LineWidth) {
        lineSize += n;
        return;
    }
    newline(out);
    Indentation(out);
    lineSize = indentation + n;
}

void PrintSectionHeader(std::ostream &out, const Options &options, const char *title) {
    if (options.latex) {
        out << "{\\bf " << title << "}";
        newline(out);
        out << "\\medskip";
    } else {
        out << title;
    }
    newline(out, 2);
}

int CurrentIndentation() { return indentation; }
int CurrentLineSize() { return lineSize; }

void ResetLayout() { indentation = lineSize = 0; }

}  // namespace dobra
