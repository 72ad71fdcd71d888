/* The simulation C that the chain generated for a corpus program, with the offsets and sizes of
 * its record types as that C declares them (the layout test compares them with the header's). */
#include KIV_GENERATED_C

#include <stddef.h>

const size_t KivGeneratedLayout[] = {
#define RECORD(r) sizeof(struct r),
#define FIELD(r, f) offsetof(struct r, f),
#include "kiv/tests/record_fields.def"
#undef RECORD
#undef FIELD
};
const size_t KivGeneratedLayoutSize = sizeof KivGeneratedLayout / sizeof KivGeneratedLayout[0];
