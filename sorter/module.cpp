// The per-module work of the sorter: sort, optimise, write.
#include <cstdlib>
#include <iostream>

#include "sorter/net.h"
#include "sorter/program.h"
#include "support/errors.h"

namespace sorter {

void Module::Process() {
    TopSortErrorFound = 0;
    NumberOfNets = netCount;
    NumberOfHalts = haltCount;
    NumberOfRegisters = registerCount;
    NumberOfSignals = signalCount;
    NumberOfInstances = instanceCount;
    HaltingNetNum = haltingNet;
    ReturnNetNum = returnNet;
    NumberOfRemainingNets = 0;
    netTable->TopSort();
    // Only -allcycles comes back from a cycle; its reports are all there is to say.
    if (TopSortErrorFound) {
        std::cout.flush();
        std::exit(1);
    }
    netTable->Optimise();
    if (!SilentFlag) PrintSortedSc(std::cout);
}

}  // namespace sorter
