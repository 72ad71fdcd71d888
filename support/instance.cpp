/*
 * Holds one table entry and joins its directory and file name on request; the strings are kept as
 * bare pointers, so they must outlive the object.
 */
#include "support/instance.h"

#include "tessil/sform.h"

Instance::Instance(int number, const char *moduleName, int father, const char *directory,
                   const char *file, const PragmaList &pragmas)
    : Instance(number, moduleName, moduleName, father, directory, file, pragmas) {}

Instance::Instance(int number, const char *name, const char *moduleName, int father,
                   const char *directory, const char *file, const PragmaList &pragmas)
    : name(name), moduleName(moduleName), number(number), father(father), directory(directory),
      file(file), pragmas(pragmas) {}

const char *Instance::SourceFileName() const {
    // A null directory counts as empty, so no leading slash appears.
    if (directory && directory[0]) return SForm("%s/%s", directory, file);
    return file;
}
