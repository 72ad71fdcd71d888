// The record types of the header against those of C that the chain generated with -simul: every
// size and every field offset must agree, or the simulator would read the module's records wrong.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "kiv/simulation_interface.h"

extern "C" const size_t KivGeneratedLayout[];
extern "C" const size_t KivGeneratedLayoutSize;

namespace {

const size_t HeaderLayout[] = {
#define RECORD(r) sizeof(struct r),
#define FIELD(r, f) offsetof(struct r, f),
#include "kiv/tests/record_fields.def"
#undef RECORD
#undef FIELD
};

const char *const Names[] = {
#define RECORD(r) "sizeof " #r,
#define FIELD(r, f) #r "." #f,
#include "kiv/tests/record_fields.def"
#undef RECORD
#undef FIELD
};

TEST(RecordLayout, HeaderMatchesGeneratedCode) {
    ASSERT_EQ(KivGeneratedLayoutSize, sizeof HeaderLayout / sizeof HeaderLayout[0]);
    for (size_t k = 0; k < KivGeneratedLayoutSize; ++k)
        EXPECT_EQ(HeaderLayout[k], KivGeneratedLayout[k]) << Names[k];
}

}  // namespace
