// The command-line options of trov, as flags that every part of the generator reads.
#pragma once

namespace trov {

class TROVOptions {
public:
    static int bCaching;
    static int bDAGs;
    static int bDumpNets;
    static int bFromFileTag;
    static int bInputSort;
    static int bRetainAllTests;
    static int bTROVVersionTag;
    static int bShowAutomatonSize;
    static int bShowStateConstructionProgress;
    static int bSimul;
    static int bStats;
    static int bStrongConstructiveness;
    static int iArgCount;
    static const char **strArgs;
    static void CheckInvariant() {}
};

}  // namespace trov
