// The translation of the module read: the instance tree, the distribution of the equations over
// it, and the netlists.
#include "blesk/distribute.h"
#include "blesk/instance.h"
#include "blesk/netlist_writer.h"
#include "blesk/reader.h"

namespace blesk {

void Process() {
    LinkInstances();
    DistributeCode();
    CheckEmptyness();
    PrintTabulatedObjects();
}

}  // namespace blesk
