#include "tolk/source_locator.h"

#include <cstring>

#include "tolk/tables.h"

namespace tolk {

namespace {

// A stored text is absent, empty, or just the two quotes of an empty string.
bool IsEmptyQuoted(const char *text) {
    return text == nullptr || *text == '\0' || strcmp(text, "\"\"") == 0;
}

}  // namespace

SourceLocator::SourceLocator(Module *module, const PragmaList &pragmas) {
    Pragma *found = pragmas.GetPragmaOfKind(Pragma::LcPragmaKind);
    if (found == nullptr)
        return;
    LcPragma *lc = static_cast<LcPragma *>(found);
    line = lc->LineNum();
    column = lc->ColumnNum();
    int instance = lc->InstanceNum();
    // An instance number outside the table names no file rather than reading past it.
    if (module == nullptr || !module->instances->Has(instance))
        return;
    InstanceEntry &entry = (*module->instances)[instance];
    has_file = true;
    // Directory and file are stored with their quotes: "dir" "f.zmbl" gives dir/f.zmbl.
    if (!IsEmptyQuoted(entry.directory)) {
        std::string directory(entry.directory + 1);
        if (!directory.empty())
            directory.back() = '/';
        file += directory;
    }
    if (entry.file_name != nullptr) {
        size_t length = strlen(entry.file_name);
        if (length >= 2)
            file.append(entry.file_name + 1, length - 2);
    }
}

MessagePackage &Locate(MessagePackage &package, const SourceLocator &where) {
    return package.FileLineColumn(where.has_file ? where.file.c_str() : nullptr, where.line, where.column);
}

}  // namespace tolk
