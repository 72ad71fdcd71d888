// The run's context as the driver makes it and as its writers read it: which files a writer keeps,
// and what the driver hears of each program.
#include <gtest/gtest.h>

#include <cerrno>
#include <fcntl.h>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "support/output_files.h"
#include "support/run_context.h"

namespace {

using runcontext::Kept;

std::string Folder() {
    const char *tmp = std::getenv("TMPDIR");
    std::string folder = std::string(tmp && *tmp ? tmp : "/tmp") + "/run_context_XXXXXX";
    return mkdtemp(&folder[0]) ? folder : std::string();
}

int Entries(const std::string &folder) {
    int n = 0;
    if (DIR *dir = opendir(folder.c_str())) {
        while (dirent *entry = readdir(dir)) n += entry->d_name[0] != '.';
        closedir(dir);
    }
    return n;
}

void Write(const std::string &name, const char *text) { std::ofstream(name) << text; }

// The name a case gives in folder f: name itself, or a link to leadsTo made of that name, or, for a
// leadsTo of "=", a new hard link to name (the nth of the cases).
std::string NameOfCase(const std::string &f, const char *name, const char *leadsTo, int &n) {
    std::string made = f + "/" + name;
    if (std::string(leadsTo) == "=") {
        made = f + "/hard" + std::to_string(n++);
        EXPECT_EQ(link((f + "/" + name).c_str(), made.c_str()), 0) << made;
    } else if (*leadsTo) {
        EXPECT_EQ(symlink(leadsTo, made.c_str()), 0) << made;
    }
    return made;
}

TEST(RunContext, WritersKeepTheRunsInputsTheirOwnAndEarlierOutputs) {
    std::string f = Folder();
    ASSERT_FALSE(f.empty());
    Write(f + "/in.zmbl", "source\n");
    Write(f + "/own.ssc", "own\n");
    Write(f + "/free.c", "free\n");
    ASSERT_TRUE(runcontext::MakeRunContext(f, {f + "/in.zmbl", f + "/missing.zmbl"}));
    // Nothing of the context has a name: the folder holds only the files above.
    EXPECT_EQ(Entries(f), 3);
    const char *variable = std::getenv("ZEMBRIL_RUN");
    ASSERT_NE(variable, nullptr);
    struct stat st;
    ASSERT_EQ(fstat(std::atoi(variable), &st), 0);
    EXPECT_EQ(st.st_nlink, 0u);
    EXPECT_EQ((st.st_mode & 0777), 0600u);

    runcontext::KeepInput((f + "/own.ssc").c_str());
    runcontext::KeepInput((f + "/none.ssc").c_str());  // leads to no file: keeps nothing
    std::ofstream out;
    ASSERT_TRUE(brame::OpenOutputFile(out, (f + "/made.c").c_str(), 0644));
    out << "made\n";
    ASSERT_TRUE(brame::CloseOutputFile(out));
    runcontext::StartNotes();
    ASSERT_EQ(brame::CommitOutputFiles(), nullptr);
    EXPECT_EQ(runcontext::Notes(), std::vector<std::string>{"W" + f + "/made.c"});

    struct Case {
        const char *name, *leadsTo;  // leadsTo: a symbolic link's text, "=" a hard link, "" the file itself
        Kept kept;
        const char *named;  // what the refusal names
    };
    const Case cases[] = {
        {"in.zmbl", "", Kept::Input, "/in.zmbl"},
        {"l1", "in.zmbl", Kept::Input, "/in.zmbl"},
        {"in.zmbl", "=", Kept::Input, "/in.zmbl"},
        {"l2", "./l1", Kept::Input, "/in.zmbl"},  // a link to a link
        {"own.ssc", "=", Kept::Input, "/own.ssc"},
        {"l3", "own.ssc", Kept::Input, "/own.ssc"},
        {"l4", "made.c", Kept::Output, "/made.c"},
        {"made.c", "=", Kept::Output, "/made.c"},
        {"l5", "missing.zmbl", Kept::Nothing, ""},  // dangling
        {"l6", "free.c", Kept::Nothing, ""},
        {"free.c", "", Kept::Nothing, ""},
        {"none.ssc", "", Kept::Nothing, ""},
        {"l7", "l7", Kept::Nothing, ""},  // a loop
    };
    int n = 0;
    for (const Case &c : cases) {
        std::string name = NameOfCase(f, c.name, c.leadsTo, n);
        runcontext::Replaced replaced = runcontext::WhatWritingReplaces(name.c_str());
        EXPECT_EQ(replaced.kept, c.kept) << name;
        EXPECT_EQ(replaced.name, *c.named ? f + c.named : std::string()) << name;
        // The shared output function refuses the same files, before making anything, and tells why.
        runcontext::StartNotes();
        const char *made = brame::MakeOutputFile(name.c_str(), 0644);
        if (c.kept == Kept::Nothing) continue;
        EXPECT_EQ(made, nullptr) << name;
        EXPECT_EQ(errno, EEXIST) << name;
        const char *input = brame::RefusedInput();
        EXPECT_EQ(input ? std::string(input) : std::string(), c.kept == Kept::Input ? f + c.named : std::string());
        EXPECT_EQ(runcontext::Notes(), std::vector<std::string>{(c.kept == Kept::Input ? "R" : "O") + name});
    }
    // A file removed since it was recorded is no longer kept: its identity goes to the next file
    // made, another one (here a second name keeps the same identity alive once the first is gone).
    for (const char *recorded : {"gone.ssc", "made.c"}) {
        std::string name = f + "/" + recorded, after = name + ".after";
        if (std::string(recorded) == "gone.ssc") {
            Write(name, "gone\n");
            runcontext::KeepInput(name.c_str());
        }
        EXPECT_NE(runcontext::WhatWritingReplaces(name.c_str()).kept, Kept::Nothing) << name;
        ASSERT_EQ(link(name.c_str(), after.c_str()), 0);
        ASSERT_EQ(unlink(name.c_str()), 0);
        EXPECT_EQ(runcontext::WhatWritingReplaces(after.c_str()).kept, Kept::Nothing) << after;
    }
    brame::RemoveOutputFiles();
    EXPECT_EQ(std::system(("rm -rf '" + f + "'").c_str()), 0);
}

// A run started with standard input, output and error closed: the context goes above them, since a
// stage's standard output on the context's number would be taken for the context.
TEST(RunContext, TakesNoStandardDescriptor) {
    std::string f = Folder();
    ASSERT_FALSE(f.empty());
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(0);
        close(1);
        close(2);
        if (!runcontext::MakeRunContext(f, {})) _exit(2);
        const char *variable = std::getenv("ZEMBRIL_RUN");
        _exit(variable && std::atoi(variable) > 2 && fcntl(0, F_GETFD) < 0 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(std::system(("rm -rf '" + f + "'").c_str()), 0);
}

// Two outputs of one writer not yet in place never meet: a later one whose name leads where an
// earlier one goes, or to the file it replaces, is refused before anything is made, naming the
// earlier. Once the earlier is in place, it meets no later output.
TEST(OutputFiles, OneWritersOutputsStayApart) {
    std::string f = Folder();
    ASSERT_FALSE(f.empty());
    Write(f + "/user.ctbl", "the user's\n");
    struct Case {
        const char *name, *leadsTo;  // leadsTo: a symbolic link's text, "=" a hard link to it, "" none
        const char *meets;           // the earlier output named, or null when made
    };
    const Case cases[] = {
        {"a.blif", "", nullptr},
        {"a.make", "a.blif", "/a.blif"},  // dangling: a.blif is not written yet
        {"a.blif", "", "/a.blif"},
        {"./a.blif", "", "/a.blif"},
        {"user.ctbl", "", nullptr},
        {"user.ctbl", "=", "/user.ctbl"},
        {"b.h", "", nullptr},
    };
    int n = 0;
    for (const Case &c : cases) {
        std::string name = NameOfCase(f, c.name, c.leadsTo, n);
        const char *made = brame::MakeOutputFile(name.c_str(), 0644);
        const char *met = brame::MetOutput();
        if (!c.meets) {
            EXPECT_NE(made, nullptr) << name;
            EXPECT_EQ(met, nullptr) << name;
            continue;
        }
        EXPECT_EQ(made, nullptr) << name;
        EXPECT_EQ(errno, EEXIST) << name;
        EXPECT_EQ(met ? std::string(met) : std::string(), f + c.meets) << name;
    }
    EXPECT_EQ(Entries(f), 3);  // user.ctbl, its hard link, a.make, beside the temporaries
    ASSERT_EQ(brame::CommitOutputFiles(), nullptr);
    std::ifstream user(f + "/hard0");
    std::string text;
    std::getline(user, text);
    EXPECT_EQ(text, "the user's");
    brame::MakeOutputFile((f + "/a.blif").c_str(), 0644);
    EXPECT_EQ(brame::MetOutput(), nullptr);
    brame::RemoveOutputFiles();
    EXPECT_EQ(std::system(("rm -rf '" + f + "'").c_str()), 0);
}

}  // namespace
