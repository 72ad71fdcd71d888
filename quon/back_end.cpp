// The hooks the reader calls per module: which headers each input format takes, and where the
// module's C text goes.
#include "quon/back_end.h"

#include <cstring>

#include "common/frame.h"
#include "common/hooks.h"
#include "common/reader.h"
#include "quon/messages.h"
#include "quon/options.h"
#include "tessil/hooks.h"
#include "tessil/sform.h"

// Returns 1 when the header fits the format this run reads. QuonFlag is tested before SuctoFlag,
// and with neither set only "ssc5:" passes. InCascFlag is cleared first, so that a cascade header
// met earlier does not mark the module that follows it.
int CheckVersion(char *header) {
    InCascFlag = 0;
    if (QuonFlag) {
        if (!std::strcmp(header, "oc5:")) return 1;
        // The cascade header passes only under QuonFlag, and it alone raises InCascFlag.
        if (!std::strcmp(header, "casc5:")) {
            InCascFlag = 1;
            return 1;
        }
        return 0;
    }
    if (SuctoFlag) return !std::strcmp(header, "sc6:") || !std::strcmp(header, "scs6:");
    return !std::strcmp(header, "ssc5:");
}

void UnsupportedBody_Fatal(const char *kind) {
    InternalError("quon", 0, SForm("no C code producer for %s bodies yet", kind));
}

void PrintHeader(std::ostream &) {}
void PrintCascadeHeader(std::ostream &) {}
void PrintTabulatedObjects(std::ostream &) {}
void PrintEngine(std::ostream &) { UnsupportedBody_Fatal("equation"); }
void PrintCascCode(std::ostream &) { CascadeWithoutCascadeMode_Fatal(); }
void PrintFooter(std::ostream &) {}
void FinishRun(std::ostream &) {}
