// Sections of no entries, given empty or left out: the module reads them as tables of count 0 that it
// does not own, refuses any reference into them, and frees only the tables it owns.
#include <gtest/gtest.h>

#include <string>

#include "tolk/keywords.h"
#include "tolk/messages.h"
#include "tolk/options.h"
#include "tolk/reader.h"
#include "tolk/tables.h"
#include "tolk/tests/read_module.h"

using namespace tolk;

namespace {

// Reads one module made of the given sections; the module read, or null when it was refused.
Module *ReadModule(const std::string &sections) {
    std::string text = "ic8:\nmodule: M\n" + sections +
                       "pauses: 1\n0:\nend:\nstatements: 1\nstartpoint: 0\ngoloops: 0\nexitlevels: 0\n"
                       "0: Return: 0\nend:\nendmodule:\n";
    return tolk_test::ReadFirstModule(text);
}

TEST(EmptySections, AreSharedAndRefuseReferences) {
    struct Case {
        const char *sections;
        bool accepted;
        bool owns_types, owns_signals, owns_variables;
    } cases[] = {
        // Every section left out.
        {"", true, false, false, false},
        // Given empty.
        {"types: 0\nend:\nsignals: 0\nend:\nvariables: 0\nend:\nactions: 0\nend:\n", true, false, false, false},
        // A variable of a type that an empty section cannot hold.
        {"types: 0\nend:\nvariables: 1\n0: 0\nend:\n", false, false, false, false},
        // Nor can a left-out one.
        {"variables: 1\n0: 0\nend:\n", false, false, false, false},
        {"types: 1\n0: T - - - -\nend:\nvariables: 1\n0: 0\nend:\n", true, true, false, true},
        {"signals: 1\n0: input: I 0 pure:\nend:\nvariables: 0\nend:\nactions: 1\n0: input: 0\nend:\n", true, false, true,
         false},
        // An action on a signal of an empty signal section.
        {"signals: 0\nend:\nactions: 1\n0: input: 0\nend:\n", false, false, false, false},
    };
    for (const Case &c : cases) {
        syntaxError.SetStream(nullptr);
        Module *m = ReadModule(c.sections);
        ASSERT_EQ(m != nullptr, c.accepted) << c.sections;
        if (m == nullptr)
            continue;
        EXPECT_EQ(m->Owns(m->types), c.owns_types) << c.sections;
        EXPECT_EQ(m->Owns(m->signals), c.owns_signals) << c.sections;
        EXPECT_EQ(m->Owns(m->variables), c.owns_variables) << c.sections;
        EXPECT_FALSE(m->Owns(m->exclusions)) << c.sections;
        EXPECT_EQ(m->exclusions->count, 0);
        EXPECT_EQ(m->types->count, c.owns_types ? 1 : 0);
        // Freeing frees the own tables only: the shared ones serve the next module.
        ReleaseModule(m);
    }
}

}  // namespace
