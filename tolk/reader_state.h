// What the ic reader keeps while it reads.
#pragma once

#include "tolk/slist.h"

namespace tolk {

class Module;
class Run;

extern Module *TheModule;           // the module being read, or none
extern char *ParsedModuleName;
extern int IC8Mode;                 // set by the first "ic8:" header of the run
extern int HaltNumOfReturn;         // halt of the current module's Return statements, -1 for none
extern Run *CurrentRun;  // the Run statement or run of nets being read
extern int CurrentRunNumber;

}  // namespace tolk
