// Source positions: the line and column of a token, and the names of the file they refer to.
#pragma once

#include "tessil/arena.h"

// A line and column as the scanner finds them. The parser is handed one by value with every token;
// only the nodes that keep a position make a TextPointer of it, so tokens whose place nothing
// remembers ("end", ";", "(") cost no room.
struct SourcePosition {
    // Columns past the range of the field are kept as its largest value.
    static constexpr unsigned MaxColumn = 0x7FFFFFFF;
    static SourcePosition Of(unsigned line, unsigned column, bool comes_from_at_line_column) {
        SourcePosition at;
        at.line = line;
        at.column = column > MaxColumn ? MaxColumn : column;
        at.comes_from_at_line_column = comes_from_at_line_column;
        return at;
    }

    unsigned line;
    unsigned column : 31;
    // Set when the position was written in the source as "@line@col" after the token.
    unsigned comes_from_at_line_column : 1;
};

class TextPointer {
public:
    // Kept until the program ends, in the arena at pointer alignment: see tessil/arena.h.
    static void *operator new(std::size_t size) { return tessil::ArenaAllocatePacked(size); }
    static void operator delete(void *) {}
    TextPointer(unsigned line, unsigned column, int comes_from_at_line_column = 0)
        : at(SourcePosition::Of(line, column, comes_from_at_line_column != 0)) {}
    explicit TextPointer(SourcePosition at) : at(at) {}

    unsigned GetLine() const { return at.line; }
    unsigned GetColumn() const { return at.column; }
    // 1 when the position was written in the source as "@line@col" after the token.
    int ComesFromAtLineColumn() const { return at.comes_from_at_line_column; }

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
    SourcePosition at;  // two words rather than three
};

// The position of nodes that stand nowhere in the text.
extern TextPointer *const TheNoTextPointer;
