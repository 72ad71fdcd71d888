// Fuzzing entry of the object-code reader on oc input: quon as quon reads the module and writes C.
#include "fuzz/quon_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    RunQuon("quon", data, size);
    return 0;
}
