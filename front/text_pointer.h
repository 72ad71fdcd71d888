// Source positions: the line and column of a token, and the names of the file they refer to.
#pragma once

#include "tessil/arena.h"

class TextPointer {
public:
    // Kept until the program ends, in the arena at pointer alignment: see tessil/arena.h.
    static void *operator new(std::size_t size) { return tessil::ArenaAllocatePacked(size); }
    static void operator delete(void *) {}
    // Columns past the range of the field are kept as its largest value.
    TextPointer(unsigned line, unsigned column, int comes_from_at_line_column = 0)
        : line(line), column(column > MaxColumn ? MaxColumn : column),
          comes_from_at_line_column(comes_from_at_line_column != 0) {}

    unsigned GetLine() const { return line; }
    unsigned GetColumn() const { return column; }
    // 1 when the position was written in the source as "@line@col" after the token.
    int ComesFromAtLineColumn() const { return comes_from_at_line_column; }

    static const char *GetSourceFileName() { return SourceFileName; }
    static const char *GetUserFileName() { return UserFileName; }
    static const char *GetUserDirName() { return UserDirName; }
    static int GetFileContainsAtLineColumnPragma() { return FileContainsAtLineColumnPragma; }

    // Reset for each parsed file.
    static void StartFile(const char *source_file_name);

    static const char *SourceFileName;  // "stdin" for standard input
    static char *UserFileName;          // from an "@file" line, null when none
    static char *UserDirName;           // from an "@dir" line, null when none
    static int FileContainsAtLineColumnPragma;

private:
    // One per token: two words rather than three.
    static const unsigned MaxColumn = 0x7FFFFFFF;
    unsigned line;
    unsigned column : 31;
    unsigned comes_from_at_line_column : 1;
};

// The position of nodes that stand nowhere in the text.
extern TextPointer *const TheNoTextPointer;
