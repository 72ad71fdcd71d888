// Where a program finds the chain: ZEMBRIL first, then the layout around its own executable.
#include <gtest/gtest.h>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "tessil/chain_folder.h"

namespace {

// Sets ZEMBRIL for one test and puts the old value back.
class ZembrilVariable {
public:
    explicit ZembrilVariable(const char *value) {
        const char *was = std::getenv("ZEMBRIL");
        hadValue = was != nullptr;
        if (was) old = was;
        if (value)
            setenv("ZEMBRIL", value, 1);
        else
            unsetenv("ZEMBRIL");
    }
    ~ZembrilVariable() {
        if (hadValue)
            setenv("ZEMBRIL", old.c_str(), 1);
        else
            unsetenv("ZEMBRIL");
    }

private:
    bool hadValue;
    std::string old;
};

}  // namespace

TEST(ChainFolder, TheExecutablesOwnFolder) {
    // This test's own program, as CMake names it, is in the folder found.
    std::string folder = tessil::ExecutableFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_EQ(folder[0], '/');
    struct stat st;
    ASSERT_EQ(stat((folder + "/tessil_chain_folder_test").c_str(), &st), 0) << folder;
    EXPECT_TRUE(S_ISREG(st.st_mode));
}

TEST(ChainFolder, ZembrilWinsWhenSetAndNotEmpty) {
    struct Case { const char *value, *expected; } cases[] = {
        {"/opt/zembril", "/opt/zembril"},
        {"/opt/zembril/", "/opt/zembril"},  // one trailing "/" goes
        {"/", "/"},
        {"relative/x", "relative/x"},
    };
    for (const Case &c : cases) {
        ZembrilVariable set(c.value);
        EXPECT_EQ(tessil::ChainFolder(), c.expected) << c.value;
    }
    // Empty or unset: the layout around the executable decides, as if ZEMBRIL were not there.
    std::string found = tessil::ChainFolderOfExecutable();
    {
        ZembrilVariable set("");
        EXPECT_EQ(tessil::ChainFolder(), found);
    }
    {
        ZembrilVariable set(nullptr);
        EXPECT_EQ(tessil::ChainFolder(), found);
    }
}

TEST(ChainFolder, LayoutAroundAProgram) {
    char scratch[] = "/tmp/chain-folder-XXXXXX";
    ASSERT_NE(mkdtemp(scratch), nullptr);
    std::string root = scratch;
    auto make = [](const std::string &path) { ASSERT_EQ(mkdir(path.c_str(), 0700), 0) << path; };
    auto program = [](const std::string &path, mode_t mode) {
        FILE *f = std::fopen(path.c_str(), "w");
        ASSERT_NE(f, nullptr);
        std::fclose(f);
        chmod(path.c_str(), mode);
    };
    // An install tree: <p>/bin holds the driver, <p>/lib/zembril/bin the rest.
    for (const char *d : {"/p", "/p/bin", "/p/lib", "/p/lib/zembril", "/p/lib/zembril/bin"}) make(root + d);
    program(root + "/p/lib/zembril/bin/zmblic", 0755);
    // A build tree: every program in <b>/bin; and a folder whose zmblic is no program.
    for (const char *d : {"/b", "/b/bin", "/n", "/n/bin", "/e"}) make(root + d);
    program(root + "/b/bin/zmblic", 0755);
    program(root + "/n/bin/zmblic", 0644);

    struct Case { const char *bin, *chain; } cases[] = {
        {"/p/bin", "/p/lib/zembril"},             // the installed driver
        {"/p/lib/zembril/bin", "/p/lib/zembril"}, // an installed program
        {"/b/bin", "/b"},                         // a build tree
        {"/n/bin", ""},                           // no program of the chain
        {"/e", ""},                               // nothing at all
    };
    for (const Case &c : cases) {
        std::string expected = *c.chain ? root + c.chain : "";
        EXPECT_EQ(tessil::ChainFolderOf(root + c.bin), expected) << c.bin;
    }
    EXPECT_EQ(tessil::ChainFolderOf(""), "");
    std::system(("rm -rf " + root).c_str());
}
