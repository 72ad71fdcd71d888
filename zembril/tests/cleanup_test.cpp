// The stacks of files the driver removes on the way out.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "tessil/test_hooks.h"
#include "zembril/cleanup.h"

using namespace zembril;

namespace {
// lstat does not follow links, so a link whose target is gone still counts as there; a failing
// lstat, for whatever reason, gives false.
bool Exists(const std::string &name) {
    struct stat st;
    return lstat(name.c_str(), &st) == 0;
}
}  // namespace

TEST(StringStack, GrowsAndPopsInReverseOrder) {
    StringStack stack;
    EXPECT_TRUE(stack.Empty());
    EXPECT_EQ(stack.Pop(), nullptr);
    for (int i = 0; i < 25; ++i) stack.Push(String(std::to_string(i).c_str()));  // grows twice
    EXPECT_EQ(stack.Count(), 25);
    for (int i = 24; i >= 0; --i) {
        // Pop hands the string over to the caller, who must delete it; the order is last in, first
        // out, so 24 comes first.
        String *top = stack.Pop();
        ASSERT_NE(top, nullptr);
        EXPECT_EQ(std::string(top->toCharPtr()), std::to_string(i));
        delete top;
    }
    EXPECT_TRUE(stack.Empty());
    EXPECT_EQ(tessil_test::internal_errors, 0);
}

TEST(StringStack, UnlinkAllRemovesExactlyTheNamedFiles) {
    char dir[] = "/tmp/zembril-cleanup-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    std::string a = std::string(dir) + "/a", b = std::string(dir) + "/b", other = std::string(dir) + "/c";
    for (const std::string &name : {a, b, other}) close(open(name.c_str(), O_CREAT | O_WRONLY, 0600));
    StringStack stack;
    stack.Push(a.c_str());
    stack.Push(b.c_str());
    stack.Push((std::string(dir) + "/missing").c_str());  // a missing file is no failure
    stack.UnlinkAll();
    EXPECT_FALSE(Exists(a));
    EXPECT_FALSE(Exists(b));
    EXPECT_TRUE(Exists(other));
    // rmdir removes an empty directory only, so the surviving file has to go first.
    unlink(other.c_str());
    rmdir(dir);
}

TEST(StageExitStatus, SaturatesInsteadOfWrapping) {
    struct Case { int status, want; } cases[] = {
        {1, 11}, {3, 13}, {137, 147}, {245, 255}, {246, 255}, {250, 255}, {400, 255}, {100000, 255},
    };
    // The stage's status is raised by 10 and capped at 255: 245 gives 255, and 246 would give 256,
    // which an exit status of eight bits would turn into 0, a success.
    for (auto &c : cases) EXPECT_EQ(StageExitStatus(c.status), c.want) << c.status;
}
