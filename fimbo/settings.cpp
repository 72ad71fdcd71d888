/*
 * Keeps the run's options as global variables with their defaults. ResetSettings puts the option
 * values back and clears the module pointer, but neither closes nor changes the output stream.
 */
#include "fimbo/settings.h"

namespace fimbo {

int Verbose = 0;
int Statistics = 0;
int DevNull = 0;
int MinorWarningFlag = 0;
int InterRegWireFlag = 1;
int AuxiliaryCodeFileFlag = 0;
const char *DirName = ".";
const char *BaseName = nullptr;
const char *const SuffixName = "ssc";
const char *AuxiliaryCodeFileName = nullptr;

std::ofstream mainOutputStream;
Module *TheModulePointer = nullptr;

void ResetSettings() {
    Verbose = Statistics = DevNull = MinorWarningFlag = AuxiliaryCodeFileFlag = 0;
    InterRegWireFlag = 1;
    DirName = ".";
    BaseName = nullptr;
    AuxiliaryCodeFileName = nullptr;
    TheModulePointer = nullptr;
}

}  // namespace fimbo
