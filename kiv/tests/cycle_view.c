/* The causality display opened on module records built in memory (the hand-written ones). */
#include "kiv/startup.h"
#include "kiv/tests/fake_module.h"

int main(void) {
    FakeModulesRestore();
    ShowVetchError(FakeModuleTable, FakeModuleCount);
    return 0;
}
