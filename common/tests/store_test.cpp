// The module store: what it keeps goes when the module is written, but for a look-ahead's text;
// a pragma dropped soon after it was read goes at once.
#include <gtest/gtest.h>

#include <cstring>

#include "common/expression.h"
#include "common/store.h"
#include "tessil/arena.h"
#include "tessil/pragma.h"
#include "tessil/pragma_list.h"

namespace {

char *Text(const char *text) {
    char *copy = new char[std::strlen(text) + 1];
    std::strcpy(copy, text);
    return copy;
}

Pragma *Read(const char *text) {
    char buffer[64];
    std::strcpy(buffer, text);
    char *cursor = buffer;
    return Pragma::Parse(cursor);
}

TEST(ModuleStore, ReleaseFreesAllButTheLookAheadText) {
    module_store::Release(false);
    module_store::Keep(Text("first"));
    module_store::Keep(Read("%lc: 1 2 0%"));
    char *lookAhead = module_store::Keep(Text("ssc5:"));
    module_store::Counts kept = module_store::Kept();
    EXPECT_EQ(kept.texts, 2u);
    EXPECT_EQ(kept.pragmas, 1u);

    module_store::Release(true);
    kept = module_store::Kept();
    EXPECT_EQ(kept.texts, 1u);
    EXPECT_EQ(kept.pragmas, 0u);
    // Still ours, and still readable (the sanitizers would see a freed one).
    EXPECT_STREQ(lookAhead, "ssc5:");
    module_store::Release(false);
    EXPECT_EQ(module_store::Kept().texts, 0u);
}

TEST(ModuleStore, DropFreesARecentPragmaAndLeavesAnOldOneToTheEnd) {
    module_store::Release(false);
    Pragma *old = module_store::Keep(Read("%inst: 1%"));
    for (int i = 0; i < 1000; ++i) module_store::Keep(Read("%lc: 1 2 0%"));
    Pragma *recent = module_store::Keep(Read("%name: x%"));
    module_store::Drop(recent);
    EXPECT_EQ(module_store::Kept().pragmas, 1001u);
    // Far back: kept, and freed with the rest.
    module_store::Drop(old);
    EXPECT_EQ(module_store::Kept().pragmas, 1001u);
    module_store::Release(false);
    EXPECT_EQ(module_store::Kept().pragmas, 0u);
}

// An entry that has taken what it needs from its list frees the list's pragmas with it; the
// pragmas of other lists stay.
TEST(ModuleStore, ForgetFreesTheListsPragmasOnly) {
    module_store::Release(false);
    Pragma *other = module_store::Keep(Read("%name: y%"));
    PragmaList *list = new PragmaList;
    list->Append(module_store::Keep(Read("%lc: 3 4 0%")));
    list->Append(module_store::Keep(Read("%inst: 2%")));
    EXPECT_EQ(module_store::Kept().pragmas, 3u);
    module_store::Forget(list);
    EXPECT_EQ(module_store::Kept().pragmas, 1u);
    module_store::Forget(nullptr);
    EXPECT_EQ(module_store::Kept().pragmas, 1u);
    EXPECT_EQ(other->Kind(), Pragma::NamePragmaKind);
    module_store::Release(false);
    EXPECT_EQ(module_store::Kept().pragmas, 0u);
}

TEST(ModuleStore, AModulesExpressionsGiveTheirRoomBack) {
    module_store::Release(false);
    module_store::Begin();
    std::size_t before = tessil::ArenaBytes();
    for (int i = 0; i < 100; ++i) new IntegerExpression(i);
    EXPECT_GT(tessil::ArenaBytes(), before);
    module_store::Release(false);
    EXPECT_EQ(tessil::ArenaBytes(), before);
}

}  // namespace
