// One entry of a module's instance table, as the instance lines of lc and sc give it.
#pragma once

#include "tessil/pragma_list.h"

class Instance {
public:
    // One name: the module name is also the instance's name.
    Instance(int number, const char *moduleName, int father, const char *directory, const char *file,
             const PragmaList &pragmas);
    // Local name, then module name.
    Instance(int number, const char *name, const char *moduleName, int father, const char *directory,
             const char *file, const PragmaList &pragmas);

    int Number() const { return number; }
    const char *Name() const { return name; }
    const char *ModuleName() const { return moduleName; }
    int Father() const { return father; }
    const char *Directory() const { return directory; }
    const char *FileName() const { return file; }
    const PragmaList &Pragmas() const { return pragmas; }
    // "directory/file", or the file alone when the directory is empty. The text lives in the
    // shared SForm buffer: use it at once.
    const char *SourceFileName() const;

private:
    const char *name;
    const char *moduleName;
    int number;
    int father;
    const char *directory;
    const char *file;
    PragmaList pragmas;
};
