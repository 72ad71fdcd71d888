// One row of the module's instance table: the module instance whose equations one blif model holds
// with -hierarchy.
#pragma once

#include "common/module.h"

namespace blesk {

class Instance : public IndexEntry {
public:
    // instanceName is null in the one-name row form. The texts are kept, not copied.
    Instance(const Index &number, char *instanceName, char *moduleName, const Index &father, char *directory,
             char *fileName, PragmaList *pragmas);

    char *instanceName;
    char *moduleName;
    Index father;  // the root's is its own number
    char *directory;
    char *fileName;
    LcPragma endLc;
    LcPragma instanceLc;
};

}  // namespace blesk
