/* The causality display opened on three hand-built modules, each holding one static cycle: copies
 * of the module M whose reset keeps the cycle's error code, as the analyser's modules keep it. */
#include "kiv/startup.h"
#include "kiv/tests/fake_module.h"

static struct __ModuleEntry Cycles[3];
static struct __ModuleEntry *CycleTable[3] = {&Cycles[0], &Cycles[1], &Cycles[2]};
static int (*ResetOfM)(void);

static int CycleReset(void) {
    int k, status = ResetOfM();
    for (k = 0; k < 3; ++k) Cycles[k].run_time_error_code = 4;
    return status;
}

int main(void) {
    int k;
    FakeModulesRestore();
    ResetOfM = (int (*)(void))FakeM.reset;
    for (k = 0; k < 3; ++k) {
        Cycles[k] = FakeM;
        Cycles[k].reset = (int (*)())CycleReset;
        Cycles[k].run_time_error_code = 4;
    }
    ShowVetchError(CycleTable, 3);
    return 0;
}
