#include "front/text_pointer.h"

#include <cstdlib>

const char *TextPointer::SourceFileName = "stdin";
char *TextPointer::UserFileName = nullptr;
char *TextPointer::UserDirName = nullptr;
int TextPointer::FileContainsAtLineColumnPragma = 0;

static TextPointer no_text_pointer(65111, 65111, 0);
TextPointer *const TheNoTextPointer = &no_text_pointer;

void TextPointer::StartFile(const char *source_file_name) {
    SourceFileName = source_file_name;
    // The names of the previous file may still be held by its ic pragmas: keep them.
    UserFileName = nullptr;
    UserDirName = nullptr;
    FileContainsAtLineColumnPragma = 0;
}
