// The ic text of one checked and coded module: header, module line, instances block, the
// declaration tables, the pause table, the statements, the end line.
#include <ostream>

#include "front/code.h"
#include "front/ic_put.h"
#include "front/messages.h"
#include "front/pragma.h"
#include "front/quotestring.h"
#include "front/statement.h"
#include "front/tables.h"
#include "front/text_pointer.h"
#include "front/tree.h"
#include "tessil/hooks.h"

using front::PutChar;
using front::PutText;

static const char unit[] = "ic_writer";

// The directory and file the source announced, or else the parts of the parsed file's name.
static void WriteSourceNames(std::ostream &out) {
    const char *directory = TextPointer::GetUserDirName();
    const char *file = TextPointer::GetUserFileName();
    char *split = nullptr;
    if (directory == nullptr && file == nullptr) {
        char *base = nullptr;
        BaseAndDirname(TextPointer::GetSourceFileName(), split, base);
        directory = split;
        file = base;
    }
    WriteQuoted(out, directory != nullptr ? directory : "");
    PutChar(out, ' ');
    WriteQuoted(out, file != nullptr ? file : "");
    delete[] split;
}

void Module::WriteCode(std::ostream &out) {
    // A reference nobody bound is a fault of the generator: report it before anything is written.
    unsigned statement = 0;
    if (statement_table == nullptr || statement_table->FindUnboundReference(statement)) {
        InternalError(unit, __LINE__, " while printing a TableIndexRef");
        return;
    }
    if (ic8_mode)
        PutText(out, IsMain() ? "ic8: main:" : "ic8:");
    else
        PutText(out, v3_mode ? "ic6:" : "ic7:");
    PutText(out, "\nmodule: ");
    out << name;
    PutText(out, "\n\ninstances: 1\nroot: 0\n0: ");
    out << name;
    PutText(out, " 0 ");
    WriteSourceNames(out);
    PutChar(out, ' ');
    out << static_cast<front::Pragma *>(new SourcePragma(GetTextPointer()));
    PutChar(out, ' ');
    out << static_cast<front::Pragma *>(new front::EndSourcePragma(end_position));
    PutText(out, "\nend:\n\n");
    out << symbol_tables;
    out << phalt_return_source_pragma_table;
    out << statement_table;
    PutText(out, "\nendmodule:\n\n");
    // A person at a terminal sees each module as it is done; elsewhere the buffer is written out
    // when full, and the program's exit flushes and checks the rest.
    if (out.flags() & std::ios::unitbuf) out.flush();
    // A cut ic must not pass for a whole one.
    if (!out) CannotWriteOutput();
}
