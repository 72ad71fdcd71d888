/*
 * Gives the shared option variables their start values: caching, input sorting and the two tags
 * start on, the other flags off, and the argument list empty.
 */
#include "automaton/options.h"

namespace trov {

int TROVOptions::bCaching = 1;
int TROVOptions::bDAGs = 0;
int TROVOptions::bDumpNets = 0;
int TROVOptions::bFromFileTag = 1;
int TROVOptions::bInputSort = 1;
int TROVOptions::bRetainAllTests = 0;
int TROVOptions::bTROVVersionTag = 1;
int TROVOptions::bShowAutomatonSize = 0;
int TROVOptions::bShowStateConstructionProgress = 0;
int TROVOptions::bSimul = 0;
int TROVOptions::bStats = 0;
int TROVOptions::bStrongConstructiveness = 0;
int TROVOptions::iArgCount = 0;
const char **TROVOptions::strArgs = nullptr;

}  // namespace trov
