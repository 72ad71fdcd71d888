#include "blesk/instance.h"

namespace blesk {

namespace {

// The first locator of that kind, or an undefined one.
LcPragma Locator(const PragmaList *pragmas, int kind) {
    auto *pragma = dynamic_cast<LcPragma *>(pragmas->GetPragmaOfKind(kind));
    return pragma ? LcPragma(*pragma) : LcPragma();
}

}  // namespace

Instance::Instance(const Index &number, char *instanceName, char *moduleName, const Index &father, char *directory,
                   char *fileName, PragmaList *pragmas)
    : IndexEntry(number, pragmas), instanceName(instanceName), moduleName(moduleName), father(father),
      directory(directory), fileName(fileName), endLc(Locator(pragmas, Pragma::LcEndPragmaKind)),
      instanceLc(Locator(pragmas, Pragma::InstancePragmaKind)) {}

}  // namespace blesk
