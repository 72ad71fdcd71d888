// Classification of input files, keep and stop options, and the consistency warnings.
#include <gtest/gtest.h>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

#include "zembril/file_type.h"
#include "zembril/messages.h"
#include "zembril/settings.h"

using namespace zembril;

namespace {

// Resets the driver's lists and options and catches the warnings of one test.
class Classification : public ::testing::Test {
protected:
    // The driver keeps its inputs and options in globals, so what one test or table row sets would
    // leak into the next. Text already caught is not cleared here; Warnings does that.
    void SetUp() override {
        ClearInputFiles();
        KeepMask = 0;
        StopFormat = TargetLanguages;
        StopUnused = 0;
        TargetFormat = UnknownFile;
        NTargets = 0;
        WorkingDir = "";
        warning.SetStream(&warnings);
    }
    // The stream is a member and dies with the fixture, so the global warning must stop pointing
    // to it first.
    void TearDown() override { warning.SetStream(&std::cerr); }
    // Each call empties the stream, so a check sees just the warnings since the previous call.
    std::string Warnings() {
        std::string text = warnings.str();
        warnings.str("");
        return text;
    }
    std::ostringstream warnings;
};

std::string S(const String &s) { return s.toCharPtr(); }

}  // namespace

TEST_F(Classification, FilesGoToTheListOfTheirSuffix) {
    struct Case { const char *name; FileType kind; } cases[] = {
        {"a.zmbl", ZmblFile}, {"dir/b.ic", IcFile}, {"c.lc", LcFile}, {"d.sc", ScFile},
        {"e.oc", OcFile},     {"f.ssc", SscFile},   {"ic", IcFile},  // no dot: the whole name
    };
    for (auto &c : cases) {
        EXPECT_EQ(AddFile(c.name), 1) << c.name;
        // The quotes belong to the search: a bare ic would also be found inside dir/b.ic, but "ic"
        // with its quotes is not.
        EXPECT_NE(S(FilesOf(c.kind)).find(std::string("\"") + c.name + "\""), std::string::npos);
    }
    EXPECT_EQ(NIcFiles, 2);
    EXPECT_EQ(S(IcFiles), "\"dir/b.ic\" \"ic\"");
    EXPECT_EQ(Warnings(), "");
}

TEST_F(Classification, RefusedFiles) {
    EXPECT_EQ(AddFile("A.ZMBL"), 0);  // suffixes are compared exactly
    EXPECT_EQ(AddFile("notes.txt"), 0);
    EXPECT_EQ(AddFile("a.zmbl"), 1);
    EXPECT_EQ(AddFile("a.zmbl"), 0);
    // This relies on there being no a.zmbl in the working directory: if there were one, ./a.zmbl
    // would be the same file and be refused.
    EXPECT_EQ(AddFile("./a.zmbl"), 1);  // a file that does not exist is known by its name only
    EXPECT_EQ(NZmblFiles, 2);
    EXPECT_EQ(Warnings(),
              "*** zembril: Warning #1.2.8: \n        unknown suffix for file: A.ZMBL\n"
              "*** zembril: Warning #1.2.8: \n        unknown suffix for file: notes.txt\n"
              "*** zembril: Warning #1.2.9: \n        file appears twice (ignored): a.zmbl\n");
}

// A file is given twice whatever its second name: ./x, a link, a hard link.
TEST_F(Classification, OneFileUnderTwoNamesIsGivenOnce) {
    char folder[] = "/tmp/zembril_twice_XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    std::string dir = folder, file = dir + "/m.zmbl";
    { std::ofstream(file) << "module M: end module\n"; }
    ASSERT_EQ(link(file.c_str(), (dir + "/hard.zmbl").c_str()), 0);
    // A link's text is resolved from the folder holding the link, so the bare name m.zmbl reaches
    // the file whatever the working directory is.
    ASSERT_EQ(symlink("m.zmbl", (dir + "/soft.zmbl").c_str()), 0);
    { std::ofstream(dir + "/other.zmbl") << "module M: end module\n"; }
    // Order matters: the first row puts the file on the list, and the next three are refused for
    // being that same file, so five names leave two inputs.
    struct Case { std::string name; int added; } cases[] = {
        {file, 1}, {dir + "/./m.zmbl", 0}, {dir + "/hard.zmbl", 0}, {dir + "/soft.zmbl", 0},
        {dir + "/other.zmbl", 1},  // the same text in another file is another input
    };
    for (auto &c : cases) EXPECT_EQ(AddFile(c.name.c_str()), c.added) << c.name;
    EXPECT_EQ(NZmblFiles, 2);
    for (const char *name : {"m.zmbl", "hard.zmbl", "soft.zmbl", "other.zmbl"}) unlink((dir + "/" + name).c_str());
    rmdir(folder);
    EXPECT_EQ(Warnings(), "*** zembril: Warning #1.2.9: \n        file appears twice (ignored): " + dir + "/./m.zmbl\n"
                          "*** zembril: Warning #1.2.9: \n        file appears twice (ignored): " + dir + "/hard.zmbl\n"
                          "*** zembril: Warning #1.2.9: \n        file appears twice (ignored): " + dir + "/soft.zmbl\n");
}

// The inputs a stop leaves out: those of its kind and of the kinds listed before it in oc, ssc, sc,
// lc, ic; the sources always go in.
TEST_F(Classification, WhatAStopLeavesOut) {
    // Each string lists the kinds that still go in. A stop at sc drops oc, ssc and sc, which
    // leaves zmbl, ic and lc; TargetLanguages stands for no stop and drops nothing.
    struct Case { FileType stop; const char *compiled; } cases[] = {
        {TargetLanguages, "zmbl ic lc sc oc ssc"},
        {IcFile, "zmbl"},
        {LcFile, "zmbl ic"},
        {ScFile, "zmbl ic lc"},
        {SscFile, "zmbl ic lc sc"},
        {OcFile, "zmbl ic lc sc ssc"},
    };
    for (auto &c : cases) {
        StopFormat = c.stop;
        std::string compiled;
        // The names are joined in this loop's order, with oc ahead of ssc, so the strings of the
        // table must follow it too.
        for (FileType kind : {ZmblFile, IcFile, LcFile, ScFile, OcFile, SscFile})
            if (Compiled(kind)) compiled += std::string(compiled.empty() ? "" : " ") + FileTypeNames[kind];
        EXPECT_EQ(compiled, c.compiled) << "stop " << c.stop;
    }
}

TEST_F(Classification, NamesWithQuotesAreKeptApart) {
    // The quote is escaped in the list, so x".zmbl and x.zmbl stay two names, and the third call
    // finds the first one again and refuses it.
    EXPECT_EQ(AddFile("x\".zmbl"), 1);
    EXPECT_EQ(AddFile("x.zmbl"), 1);
    EXPECT_EQ(AddFile("x\".zmbl"), 0);
    EXPECT_EQ(S(ZmblFiles), "\"x\\\".zmbl\" \"x.zmbl\"");
}

TEST_F(Classification, KeepOption) {
    // The new mask is the result, with the earlier bits kept: 0 gives 2 for ic, and ssc then adds
    // its own bit, shown as IC SSC.
    KeepMask = KeepOption("ic");
    EXPECT_EQ(KeepMask, 2u);
    KeepMask = KeepOption("ssc");
    EXPECT_EQ(S(DisplayFileType(KeepMask)), "IC SSC");
    EXPECT_EQ(Warnings(), "");
    KeepMask = KeepOption("ic");
    EXPECT_EQ(Warnings(), "*** zembril: Warning #1.2.6: \n        redundant keep option: ic\n");
    // The source suffix zmbl is refused as a keep option just like a name that means nothing; the
    // mask comes back unchanged.
    for (const char *bad : {"zmbl", "xyz"}) {
        EXPECT_EQ(KeepOption(bad), KeepMask);
        EXPECT_EQ(Warnings(), std::string("*** zembril: Warning #1.2.7: \n        unknown keep option: ") +
                                  bad + "\n");
    }
    // An empty option keeps every format: 127 is the seven low bits set, so naming lc afterwards
    // is redundant and warns.
    KeepMask = KeepOption("");
    EXPECT_EQ(KeepMask, 127u);
    EXPECT_TRUE(Keep(LcFile));
    KeepOption("lc");
    EXPECT_EQ(Warnings(), "*** zembril: Warning #1.2.6: \n        redundant keep option: lc\n");
    EXPECT_EQ(S(DisplayFileType(0)), "UNKNOWN");
    EXPECT_EQ(S(DisplayFileType(127)), "ALL");
}

TEST_F(Classification, StopAndTargetFormats) {
    // TargetLanguages from SetUp counts as no stop yet, so the first option is silent and the
    // second one, on top of ic, warns.
    StopFormat = StopOption("ic");
    EXPECT_EQ(Warnings(), "");
    StopFormat = StopOption("lc");
    EXPECT_EQ(StopFormat, LcFile);
    EXPECT_EQ(Warnings(), "*** zembril: Warning #1.2.4: \n        several stop options (last one wins)\n");
    StopFormat = TargetLanguages;
    EXPECT_EQ(StopOption("zz"), TargetLanguages);
    EXPECT_EQ(Warnings(), "*** zembril: Warning #1.2.5: \n        unknown stop option (ignored): zz\n");

    SetTargetFormat(ScFile);
    SetTargetFormat(ScFile);
    EXPECT_EQ(Warnings(), "");
    SetTargetFormat(SscFile);
    EXPECT_EQ(TargetFormat, SscFile);
    EXPECT_EQ(Warnings(), "*** zembril: Warning #1.2.16: \n"
                          "        several incompatible code generation options (last one wins)\n");
}

TEST_F(Classification, ConsistencyWarnings) {
    struct Case {
        unsigned keep;
        FileType stop, target;
        int targets;
        const char *files[3];
        std::string want;
        int stopUnused = 0;
    } cases[] = {
        {0, TargetLanguages, SscFile, 1, {"a.zmbl"}, ""},
        {2, TargetLanguages, SscFile, 1, {"a.zmbl"}, ""},  // keeping ic on the way to ssc
        {32, ScFile, SscFile, 0, {"a.zmbl"},
         "*** zembril: Warning #1.2.11: \n"
         "        incompatible options: stop (resp. target) and keep (stop (resp. target) wins)\n"},
        {127, ScFile, SscFile, 0, {"a.zmbl"}, ""},  // -K alone never conflicts
        {0, ScFile, SscFile, 0, {"a.sc", "b.ssc"},
         "*** zembril: Warning #1.2.15: \n        files: \"a.sc\" \"b.ssc\" will not be compiled \n"},
        {0, IcFile, SscFile, 0, {"a.zmbl", "b.ic"},
         "*** zembril: Warning #1.2.15: \n        file: \"b.ic\" will not be compiled \n"},
        // A stop off the road was found so by the options, and stops nothing.
        {0, TargetLanguages, OcFile, 1, {"a.zmbl"},
         "*** zembril: Warning #1.2.12: \n        incompatible options: stop format unused (stop ignored)\n", 1},
        {0, LcFile, SscFile, 1, {"a.zmbl"},
         "*** zembril: Warning #1.2.10: \n        incompatible options: target and stop (stop wins)\n"},
    };
    // gtest calls SetUp once per test, so each row calls it again; otherwise a.zmbl of the second
    // row would be refused as a repetition and its warning would spoil the comparison.
    for (auto &c : cases) {
        SetUp();
        KeepMask = c.keep;
        StopFormat = c.stop;
        TargetFormat = c.target;
        NTargets = c.targets;
        StopUnused = c.stopUnused;
        for (const char *f : c.files)
            if (f) AddFile(f);
        // A stop at sc leaves out both a.sc and b.ssc, so the message says files; with one name it
        // says file.
        CheckConsistency();
        EXPECT_EQ(Warnings(), c.want) << "keep " << c.keep << " stop " << c.stop;
    }
}
