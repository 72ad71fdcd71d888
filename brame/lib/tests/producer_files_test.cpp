// The common options of the producers and the list of the files a run writes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "brame/lib/producer_files.h"

namespace {

// The hooks take no arguments, so they count in globals, which ReadWords sets back to zero before
// each run.
int silenced, missingDir, missingBase;
void Silence() { ++silenced; }
void MissingDir() { ++missingDir; }
void MissingBase() { ++missingBase; }

struct Read {
    int statistics = 0, devNull = 0, verbose = 0, minorWarnings = 0;
    const char *dirName = ".";
    const char *baseName = nullptr;
    std::vector<std::string> left;  // the words not taken, in order
};

// Runs the reader on a writable argv that points into the by-value words. The result can outlive
// them: the reader copies the names it takes, and left holds strings of its own.
Read ReadWords(std::vector<std::string> words) {
    silenced = missingDir = missingBase = 0;
    std::vector<char *> argv;
    for (std::string &w : words) argv.push_back(&w[0]);
    // argv ends with a null pointer, as the one given to main does.
    argv.push_back(nullptr);
    Read r;
    // The settings refer to the fields of r, so what the reader assigns lands in the result.
    brame::ReadProducerOptions(int(words.size()), argv.data(),
                               {r.statistics, r.devNull, r.verbose, r.minorWarnings, Silence,
                                r.dirName, r.baseName, "prod", MissingDir, MissingBase});
    for (size_t i = 1; i < words.size(); ++i)
        if (argv[i]) r.left.push_back(argv[i]);
    return r;
}

}  // namespace

// Options match as whole words, so "-Dx" and "-stats" are left in place. With "-B" "-s" the second
// word is a name and devNull stays 0; of two -B options the later one wins.
TEST(ProducerOptions, CommonOptionsAreTakenTheOthersLeft) {
    struct Case {
        std::vector<std::string> words;
        int statistics, devNull, verbose, minorWarnings, silenced;
        std::string dirName, baseName;
        std::vector<std::string> left;
    } cases[] = {
        {{"p", "in.blif"}, 0, 0, 0, 0, 0, ".", "prod_out", {"in.blif"}},
        {{"p", "-stat", "-s", "x"}, 1, 1, 0, 0, 0, ".", "prod_out", {"x"}},
        {{"p", "-v", "-W", "-w", "-K", "x"}, 0, 0, 1, 1, 1, ".", "prod_out", {"-K", "x"}},
        {{"p", "-D", "out dir", "-B", "-s", "x"}, 0, 0, 0, 0, 0, "out dir", "-s", {"x"}},
        {{"p", "-B", "a", "-B", "b"}, 0, 0, 0, 0, 0, ".", "b", {}},
        {{"p", "-ctbl", "t", "-Dx", "-stats"}, 0, 0, 0, 0, 0, ".", "prod_out", {"-ctbl", "t", "-Dx", "-stats"}},
    };
    for (const Case &c : cases) {
        Read r = ReadWords(c.words);
        std::string line;
        for (const std::string &w : c.words) line += w + " ";
        EXPECT_EQ(r.statistics, c.statistics) << line;
        EXPECT_EQ(r.devNull, c.devNull) << line;
        EXPECT_EQ(r.verbose, c.verbose) << line;
        EXPECT_EQ(r.minorWarnings, c.minorWarnings) << line;
        EXPECT_EQ(silenced, c.silenced) << line;
        EXPECT_EQ(r.dirName, c.dirName) << line;
        EXPECT_EQ(r.baseName, c.baseName) << line;
        EXPECT_EQ(r.left, c.left) << line;
        // Neither usage hook may run when each -D and -B has its word.
        EXPECT_EQ(missingDir + missingBase, 0) << line;
    }
}

// Only a -D or -B at the very end lacks its word. In the last case -B consumes "-D", so neither
// hook is called.
TEST(ProducerOptions, OptionWithoutItsWordIsAUsageError) {
    struct Case { std::vector<std::string> words; int dir, base; } cases[] = {
        {{"p", "x", "-D"}, 1, 0},
        {{"p", "-v", "-B"}, 0, 1},
        {{"p", "-B", "-D"}, 0, 0},  // "-D" is the name given to -B
    };
    for (const Case &c : cases) {
        ReadWords(c.words);
        EXPECT_EQ(missingDir, c.dir) << c.words.back();
        EXPECT_EQ(missingBase, c.base) << c.words.back();
    }
}

TEST(ProducerFiles, MadeFilesAreRegisteredAndRemoved) {
    char folder[] = "/tmp/producer_filesXXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    std::string made = std::string(folder) + "/made.blif";
    std::string absent = std::string(folder) + "/no such folder/x.blif";
    std::string announced = std::string(folder) + "/announced.blif";
    // A fixed mask makes the mode below predictable: 0664 without the bits of 022 is 0644.
    mode_t mask = umask(022);
    // The list belongs to the whole process and never shrinks, so the count is checked as a
    // difference.
    int before = brame::NumberOfOutputFiles();

    std::ofstream out;
    ASSERT_TRUE(brame::OpenOutputFile(out, made.c_str(), 0664));
    out << "text\n";
    EXPECT_TRUE(brame::CloseOutputFile(out));
    struct stat st;
    ASSERT_EQ(stat(made.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
    EXPECT_EQ(st.st_size, 5);

    std::ofstream refused;
    EXPECT_FALSE(brame::OpenOutputFile(refused, absent.c_str(), 0666));  // not registered
    // Removal goes by name alone, so a file may be registered before it exists and be written by
    // other means.
    brame::RegisterOutputFile(announced.c_str());
    { std::ofstream(announced) << "x"; }
    // Two more: the file made through OpenOutputFile and the announced one. The refused open adds
    // nothing.
    EXPECT_EQ(brame::NumberOfOutputFiles(), before + 2);

    brame::RemoveOutputFiles();
    EXPECT_NE(access(made.c_str(), F_OK), 0);
    EXPECT_NE(access(announced.c_str(), F_OK), 0);
    // The mask is process-wide, so it is put back for the tests that follow.
    umask(mask);
    EXPECT_EQ(rmdir(folder), 0);  // nothing else was left in it
}

// /dev/full can be opened, but writes to it fail for lack of space. The 65536 characters may fail
// as they are inserted or at the flush; CloseOutputFile must return false either way.
TEST(ProducerFiles, FailedWriteIsReportedOnClose) {
    // Opened apart: a registered device would be unlinked by the next removal.
    std::ofstream full("/dev/full");
    ASSERT_TRUE(full.is_open());
    full << std::string(1 << 16, 'x');
    EXPECT_FALSE(brame::CloseOutputFile(full));
}
