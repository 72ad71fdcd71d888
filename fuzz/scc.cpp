// Fuzzing entry of the object-code reader on sc input: quon as sucto reads the module and writes C.
#include "fuzz/quon_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    RunQuon("sucto", data, size);
    return 0;
}
