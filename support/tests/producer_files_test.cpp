// The common options of the producers and the list of the files a run writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "support/producer_files.h"

namespace {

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

Read ReadWords(std::vector<std::string> words) {
    silenced = missingDir = missingBase = 0;
    std::vector<char *> argv;
    for (std::string &w : words) argv.push_back(&w[0]);
    argv.push_back(nullptr);
    Read r;
    brame::ReadProducerOptions(int(words.size()), argv.data(),
                               {r.statistics, r.devNull, r.verbose, r.minorWarnings, Silence,
                                r.dirName, r.baseName, "prod", MissingDir, MissingBase});
    for (size_t i = 1; i < words.size(); ++i)
        if (argv[i]) r.left.push_back(argv[i]);
    return r;
}

}  // namespace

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
        EXPECT_EQ(missingDir + missingBase, 0) << line;
    }
}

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

// Names in the folder, hidden ones included.
static std::vector<std::string> Listing(const std::string &folder) {
    std::vector<std::string> names;
    DIR *dir = opendir(folder.c_str());
    while (dirent *entry = readdir(dir))
        if (std::strcmp(entry->d_name, ".") && std::strcmp(entry->d_name, "..")) names.push_back(entry->d_name);
    closedir(dir);
    std::sort(names.begin(), names.end());
    return names;
}

static std::string Contents(const std::string &name) {
    std::ifstream in(name);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(ProducerFiles, MadeFilesAreRegisteredAndRemoved) {
    char folder[] = "/tmp/producer_filesXXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    std::string made = std::string(folder) + "/made.blif";
    std::string absent = std::string(folder) + "/no such folder/x.blif";
    std::string announced = std::string(folder) + "/announced.blif";
    std::string earlier = std::string(folder) + "/earlier.blif";
    mode_t mask = umask(022);
    int before = brame::NumberOfOutputFiles();
    { std::ofstream(earlier) << "the user's\n"; }

    std::ofstream out, over;
    ASSERT_TRUE(brame::OpenOutputFile(out, made.c_str(), 0664));
    ASSERT_TRUE(brame::OpenOutputFile(over, earlier.c_str(), 0664));
    out << "text\n";
    over << "new\n";
    EXPECT_TRUE(brame::CloseOutputFile(out));
    EXPECT_TRUE(brame::CloseOutputFile(over));
    // Written under temporaries beside the final names, the earlier file untouched.
    EXPECT_NE(access(made.c_str(), F_OK), 0);
    EXPECT_EQ(Contents(earlier), "the user's\n");
    EXPECT_EQ(Listing(folder).size(), 3u);

    std::ofstream refused;
    EXPECT_FALSE(brame::OpenOutputFile(refused, absent.c_str(), 0666));  // not registered
    brame::RegisterOutputFile(announced.c_str());
    { std::ofstream(announced) << "x"; }
    EXPECT_EQ(brame::NumberOfOutputFiles(), before + 3);

    // A failed run: the temporaries go, what was there before stays.
    brame::RemoveOutputFiles();
    EXPECT_EQ(Listing(folder), (std::vector<std::string>{"announced.blif", "earlier.blif"}));
    EXPECT_EQ(Contents(earlier), "the user's\n");
    EXPECT_EQ(unlink(announced.c_str()), 0);
    EXPECT_EQ(unlink(earlier.c_str()), 0);
    umask(mask);
    EXPECT_EQ(rmdir(folder), 0);  // nothing else was left in it
}

TEST(ProducerFiles, SuccessfulRunPutsFilesInPlace) {
    char folder[] = "/tmp/producer_filesXXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    std::string made = std::string(folder) + "/made.blif";
    std::string earlier = std::string(folder) + "/earlier.blif";
    mode_t mask = umask(022);
    { std::ofstream(earlier) << "the user's\n"; }

    std::ofstream out, over;
    ASSERT_TRUE(brame::OpenOutputFile(out, made.c_str(), 0664));
    ASSERT_TRUE(brame::OpenOutputFile(over, earlier.c_str(), 0666));
    out << "text\n";
    over << "new\n";
    EXPECT_TRUE(brame::CloseOutputFile(out));
    EXPECT_TRUE(brame::CloseOutputFile(over));
    EXPECT_EQ(brame::CommitOutputFiles(), nullptr);
    EXPECT_EQ(Listing(folder), (std::vector<std::string>{"earlier.blif", "made.blif"}));
    struct stat st;
    ASSERT_EQ(stat(made.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
    EXPECT_EQ(Contents(made), "text\n");
    EXPECT_EQ(Contents(earlier), "new\n");

    // Committed files are no longer the run's to remove.
    brame::RemoveOutputFiles();
    EXPECT_EQ(Listing(folder).size(), 2u);
    EXPECT_EQ(unlink(made.c_str()), 0);
    EXPECT_EQ(unlink(earlier.c_str()), 0);
    umask(mask);
    EXPECT_EQ(rmdir(folder), 0);
}

TEST(ProducerFiles, FailedWriteIsReportedOnClose) {
    // Opened apart: a registered device would be unlinked by the next removal.
    std::ofstream full("/dev/full");
    ASSERT_TRUE(full.is_open());
    full << std::string(1 << 16, 'x');
    EXPECT_FALSE(brame::CloseOutputFile(full));
}
