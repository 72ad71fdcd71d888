// Locators read twice in one module are one object; anything that prints differently, or belongs to
// another module, is not. Freeing a module frees each shared locator once, and a replaced line
// frees none that another entry holds (the sanitizer build sees a second free, a use after free and
// a leak).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tessil/pragma.h"
#include "tolk/keywords.h"
#include "tolk/messages.h"
#include "tolk/reader.h"
#include "tolk/release.h"
#include "tolk/shared_locators.h"
#include "tolk/tables.h"
#include "tolk/tests/read_module.h"

using namespace tolk;

namespace {

Pragma *Read(const char *text) {
    std::string copy = text;
    char *cursor = &copy[0];
    return ShareLocator(Pragma::Parse(cursor));
}

TEST(SharedLocators, OnlyEqualLocatorsOfOneModuleAreShared) {
    struct Case {
        const char *first, *second;
        bool forget_between;  // a new module starts between the two
        bool shared;
    } cases[] = {
        {"%lc: 2 7 0%", "%lc: 2 7 0%", false, true},
        {"%lc_end: 5 1 0%", "%lc_end: 5 1 0%", false, true},
        {"%instance: 8 1 0%", "%instance: 8 1 0%", false, true},
        // Written differently, read the same.
        {"%lc: 2 7 0%", "%lc:  2  7 0%", false, true},
        {"%lc: 2 7 0%", "%lc: 2 7 0%", true, false},
        {"%lc: 2 7 0%", "%lc: 2 7 1%", false, false},
        {"%lc: 2 7 0%", "%lc: 2 8 0%", false, false},
        {"%lc: 2 7 0%", "%lc: 3 7 0%", false, false},
        // Same numbers, another kind: each prints its own keyword.
        {"%lc: 2 7 0%", "%lc_end: 2 7 0%", false, false},
        {"%lc_end: 2 7 0%", "%instance: 2 7 0%", false, false},
        // Other kinds are never shared.
        {"%sigbool: 0%", "%sigbool: 0%", false, false},
        {"%name: v%", "%name: v%", false, false},
    };
    for (const Case &c : cases) {
        ForgetSharedLocators();
        Pragma *a = Read(c.first);
        if (c.forget_between)
            ForgetSharedLocators();
        Pragma *b = Read(c.second);
        EXPECT_EQ(a == b, c.shared) << c.first << " / " << c.second;
        // Shared or not, what is answered for the second text reads as that text alone would.
        std::string copy = c.second;
        char *cursor = &copy[0];
        Pragma *alone = Pragma::Parse(cursor);
        EXPECT_TRUE(*alone == *b) << c.first << " / " << c.second;
        delete alone;
        if (a != b)
            delete b;
        delete a;
    }
}

TEST(SharedLocators, ManyPlacesKeepTheirOwnNumbers) {
    // More places than the table remembers: an evicted place is read anew, never confused with
    // another one of its slot.
    ForgetSharedLocators();
    std::vector<Pragma *> read;
    for (int round = 0; round < 2; round++)
        for (int line = 1; line <= 5000; line++) {
            std::string text = "%lc: " + std::to_string(line) + " " + std::to_string(line % 7) + " 0%";
            read.push_back(Read(text.c_str()));
        }
    for (size_t i = 0; i < read.size(); i++) {
        auto *lc = static_cast<LcPragma *>(read[i]);
        int line = int(i % 5000) + 1;
        EXPECT_EQ(lc->LineNum(), line);
        EXPECT_EQ(lc->ColumnNum(), line % 7);
    }
    std::sort(read.begin(), read.end());
    read.erase(std::unique(read.begin(), read.end()), read.end());
    for (Pragma *p : read)
        delete p;
}

TEST(SharedLocators, ModuleEntriesShareAndAreFreedOnce) {
    const std::string module =
        "ic8:\nmodule: M\n"
        "signals: 1\n0: input: I 0 pure: %lc: 2 7 0%\nend:\n"
        "actions: 2\n0: input: 0 %lc: 2 7 0%\n1: input: 0 %lc: 2 7 0% %lc_end: 2 7 0%\nend:\n"
        "pauses: 1\n0: %lc: 5 1 0%\nend:\n"
        "statements: 2\nstartpoint: 1\ngoloops: 0\nexitlevels: 0\n"
        "0: Return: 0 %lc: 5 1 0%\n1: Action: [0] (0) %lc: 2 7 0%\nend:\nendmodule:\n";
    Module *first = tolk_test::ReadFirstModule(module);
    ASSERT_NE(first, nullptr);
    Module *second = tolk_test::ReadFirstModule(module);
    ASSERT_NE(second, nullptr);
    auto firstOf = [](const PragmaList &list) { return PragmaListIterator(list)(); };
    Pragma *signal = firstOf((*first->signals)[0].pragmas);
    ASSERT_NE(signal, nullptr);
    EXPECT_EQ(firstOf((*first->actions)[0].pragmas), signal);
    EXPECT_EQ(firstOf((*first->actions)[1].pragmas), signal);
    EXPECT_EQ(firstOf((*first->statements)[1].pragmas), signal);
    EXPECT_EQ(firstOf((*first->halts)[0].pragmas), firstOf((*first->statements)[0].pragmas));
    EXPECT_NE(firstOf((*first->halts)[0].pragmas), signal);
    // The end locator of the same place stays its own object.
    PragmaListIterator second_action((*first->actions)[1].pragmas);
    second_action();
    Pragma *end = second_action();
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->Kind(), Pragma::LcEndPragmaKind);
    // The next module reads its own.
    EXPECT_NE(firstOf((*second->signals)[0].pragmas), signal);
    EXPECT_TRUE(*firstOf((*second->signals)[0].pragmas) == *signal);
    ReleaseModule(first);
    // The second module's locators outlive the first module.
    auto *lc = static_cast<LcPragma *>(firstOf((*second->actions)[0].pragmas));
    EXPECT_EQ(lc->LineNum(), 2);
    EXPECT_EQ(lc->ColumnNum(), 7);
    ReleaseModule(second);
    ReleaseDroppedLocators();
}

TEST(SharedLocators, ReplacedLineKeepsWhatOthersShare) {
    // A second line 0 of the actions, whose first line's locator the signal also holds, no longer
    // replaces the first: a row given twice is refused at its line, as every reader of the lc
    // refuses it, and what the module read so far is released with it.
    Module *m = tolk_test::ReadFirstModule("ic8:\nmodule: M\n"
                           "signals: 1\n0: input: I 0 pure: %lc: 2 7 0%\nend:\n"
                           "actions: 1\n0: input: 0 %lc: 2 7 0%\n0: input: 0 %lc: 3 1 0%\nend:\n"
                           "pauses: 1\n0:\nend:\n"
                           "statements: 1\nstartpoint: 0\ngoloops: 0\nexitlevels: 0\n0: Return: 0\nend:\nendmodule:\n");
    EXPECT_EQ(m, nullptr);
    if (m) ReleaseModule(m);
    ReleaseDroppedLocators();
}

}  // namespace
