// ovix: the verifier. Run as brefa it reads a flat blif netlist into a state machine for the FC2
// writers; run as prewl it decides for each output named with -output whether it can be emitted,
// and writes a scenario that emits it; under any other name it is the interactive verifier.
//
//   prewl [-v] [-rel rel.blif] [-input { ... }] -output { O1 O2 ... } netlist[.blif]
//   brefa [-v] [-reach|-reduce] [-B name] [-ihide|-isee|-ohide|-osee { ... }] netlist[.blif]
#include <iostream>
#include <new>

#include "ovix/engine.h"
#include "ovix/gui.h"
#include "ovix/interface.h"
#include "ovix/messages.h"
#include "ovix/options.h"
#include "ovix/ovix_fsm.h"
#include "ovix/runs.h"
#include "tessil/program.h"

namespace {

void OvixOutOfStore() { ovix::ovixErrorHandler.Print(ovix::OutOfMemory); }

}  // namespace

int main(int argc, char **argv) {
    using namespace ovix;
    std::set_new_handler(OvixOutOfStore);
    Settings settings;
    int status = 0;
    try {
        OptionAnalysis(argc, argv, settings);
        if (settings.personality == BREFA_PROCESSOR) {
            status = RunBrefaProcessor(settings);
        } else if (settings.personality == PREWL_PROCESSOR) {
            status = RunPrewlProcessor(settings);
        } else if (settings.noGraphic) {
            SetInterfaceStream(&std::cout);
            RunEngineShell(settings);
        } else {
            RunInteractive(settings);
        }
    } catch (const Vzz_Failure &) {
        KitFailed();
    }
    tessil::ExitProgram(status);
}
