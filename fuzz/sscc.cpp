// Fuzzing entry of the object-code reader on ssc input: quon as sucra reads the module and writes C.
#include "fuzz/quon_entry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    RunQuon("sucra", data, size);
    return 0;
}
