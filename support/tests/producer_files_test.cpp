// The common options of the producers and the list of the files a run writes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <iterator>
#include <string>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "support/producer_files.h"

namespace {

// The callbacks given to the option reader take no argument, so they report by counting here.
// ReadWords sets the counts to zero first, so they describe the latest reading and must be checked
// before the next one.
int silenced, missingDir, missingBase;
void Silence() { ++silenced; }
void MissingDir() { ++missingDir; }
void MissingBase() { ++missingBase; }

// The fields start at the defaults a run has when no option is given. A null baseName is then
// filled in by the reader: with "prod" as the producer's name the tests expect "prod_out".
struct Read {
    int statistics = 0, devNull = 0, verbose = 0, minorWarnings = 0;
    const char *dirName = ".";
    const char *baseName = nullptr;
    std::vector<std::string> left;  // the words not taken, in order
};

// The words come in by value because argv needs writable characters. The first word stands for the
// program's name and is never reported as left.
Read ReadWords(std::vector<std::string> words) {
    silenced = missingDir = missingBase = 0;
    std::vector<char *> argv;
    // These pointers lead into the strings' own buffers, so words must not be changed while argv
    // is in use.
    for (std::string &w : words) argv.push_back(&w[0]);
    // As in main, the entry after the last word is null.
    argv.push_back(nullptr);
    Read r;
    brame::ReadProducerOptions(int(words.size()), argv.data(),
                               {r.statistics, r.devNull, r.verbose, r.minorWarnings, Silence,
                                r.dirName, r.baseName, "prod", MissingDir, MissingBase});
    // A word the reader took shows as null in its place in argv, and the others keep their
    // positions. After "p -stat -s x" entries 1 and 2 are null, which leaves {"x"}.
    for (size_t i = 1; i < words.size(); ++i)
        if (argv[i]) r.left.push_back(argv[i]);
    return r;
}

}  // namespace

// Options match as whole words, so "-Dx" and "-stats" are left alone. The word after -D or -B is
// taken whatever it looks like: in "-B -s x" the base name is "-s" and devNull stays 0. Of two -B
// options the last one counts.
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
        // The joined words are the failure message, which tells the rows of the table apart.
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
        // The counters only go up, so a sum of zero means that neither callback was called.
        EXPECT_EQ(missingDir + missingBase, 0) << line;
    }
}

// The callbacks here return instead of ending the run, so the test can count the calls. A base
// name that is there but has no name part is reported through the same callback as a missing one,
// while ".m" counts as a name.
TEST(ProducerOptions, OptionWithoutItsWordIsAUsageError) {
    // dir and base are the expected numbers of calls of MissingDir and MissingBase.
    struct Case { std::vector<std::string> words; int dir, base; } cases[] = {
        {{"p", "x", "-D"}, 1, 0},
        {{"p", "-v", "-B"}, 0, 1},
        {{"p", "-B", "-D"}, 0, 0},  // "-D" is the name given to -B
        // A base name without a name part would name the files by their suffix alone.
        {{"p", "-B", "out/"}, 0, 1},
        {{"p", "-B", ""}, 0, 1},
        {{"p", "-D", "d", "-B", "./"}, 0, 1},
        {{"p", "-B", "/"}, 0, 1},
        {{"p", "-B", "out/.."}, 0, 1},
        {{"p", "-B", "."}, 0, 1},
        {{"p", "-B", ".m"}, 0, 0},
    };
    for (const Case &c : cases) {
        ReadWords(c.words);
        EXPECT_EQ(missingDir, c.dir) << c.words.back();
        EXPECT_EQ(missingBase, c.base) << c.words.back();
    }
}

// PlaceBaseName rewrites both of its strings. The join adds one slash at most, so "out/" with
// "sub/m" gives "out/sub", and an empty folder gives "sub" rather than "/sub". The folder of "/m"
// stays "/". Only a last part that is exactly "." or ".." is no name, so "..m" is accepted.
TEST(ProducerOptions, FolderOfTheBaseNameGoesWithTheFolderOption) {
    // -B dir/name is -D dir -B name; dir goes under the -D folder unless it is absolute.
    struct Case { const char *dir, *base, *placedDir, *placedBase; } cases[] = {
        {".", "m", ".", "m"},
        {".", "sub/m", "./sub", "m"},
        {"out", "sub/m", "out/sub", "m"},
        {"out/", "sub/m", "out/sub", "m"},
        {".", "/abs/out/m", "/abs/out", "m"},
        {"out", "/abs/out/m", "/abs/out", "m"},
        {"/d", "/m", "/", "m"},
        {"", "sub/m", "sub", "m"},
        {".", "sub/..m", "./sub", "..m"},
    };
    for (const Case &c : cases) {
        std::string dir = c.dir, base = c.base;
        EXPECT_TRUE(brame::PlaceBaseName(dir, base)) << c.dir << " " << c.base;
        EXPECT_EQ(dir, c.placedDir) << c.dir << " " << c.base;
        EXPECT_EQ(base, c.placedBase) << c.dir << " " << c.base;
    }
    // No name part: refused, and nothing placed.
    for (const char *noName : {"sub/", "", "./", "/", "sub/..", "sub/.", ".", ".."}) {
        // The folder starts as "out" so that a refusal that had already changed it would show.
        std::string dir = "out", base = noName;
        EXPECT_FALSE(brame::PlaceBaseName(dir, base)) << noName;
        EXPECT_EQ(dir, "out") << noName;
        EXPECT_EQ(base, noName);
    }
    // Read so whichever of the two options comes first.
    for (std::vector<std::string> words : {std::vector<std::string>{"p", "-D", "d", "-B", "/abs/m"},
                                           std::vector<std::string>{"p", "-B", "/abs/m", "-D", "d"}}) {
        // The two options can only be joined once all words are read. If -B were placed at once, a
        // later "-D d" would replace the "/abs" taken from it.
        Read r = ReadWords(words);
        // Both fields are C strings, so the text has to be compared and not the addresses.
        EXPECT_STREQ(r.dirName, "/abs");
        EXPECT_STREQ(r.baseName, "m");
    }
    Read r = ReadWords({"p", "-D", "d", "-B", "sub/m"});
    EXPECT_STREQ(r.dirName, "d/sub");
    EXPECT_STREQ(r.baseName, "m");
}

// Names in the folder, hidden ones included.
static std::vector<std::string> Listing(const std::string &folder) {
    std::vector<std::string> names;
    DIR *dir = opendir(folder.c_str());
    while (dirent *entry = readdir(dir))
        if (std::strcmp(entry->d_name, ".") && std::strcmp(entry->d_name, "..")) names.push_back(entry->d_name);
    closedir(dir);
    // readdir gives the names in no fixed order, and the tests compare them with sorted lists.
    std::sort(names.begin(), names.end());
    return names;
}

// A file that can't be opened reads as an empty string, so a comparison with the expected text
// fails for a missing file too.
static std::string Contents(const std::string &name) {
    std::ifstream in(name);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Four names go through a run that is given up: a new file, one that replaces an earlier file, one
// in a folder that doesn't exist, and one that is registered but written directly.
TEST(ProducerFiles, MadeFilesAreRegisteredAndRemoved) {
    // mkdtemp writes the folder's real name over the X's, so this must be a writable array and not
    // a pointer to a literal.
    char folder[] = "/tmp/producer_filesXXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    std::string made = std::string(folder) + "/made.blif";
    std::string absent = std::string(folder) + "/no such folder/x.blif";
    std::string announced = std::string(folder) + "/announced.blif";
    std::string earlier = std::string(folder) + "/earlier.blif";
    mode_t mask = umask(022);
    // The list of output files belongs to the whole process, so the test counts from what is
    // already in it.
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
    // The three entries are earlier.blif and the two temporaries; made.blif doesn't exist before a
    // commit.
    EXPECT_EQ(Listing(folder).size(), 3u);

    std::ofstream refused;
    EXPECT_FALSE(brame::OpenOutputFile(refused, absent.c_str(), 0666));  // not registered
    brame::RegisterOutputFile(announced.c_str());
    { std::ofstream(announced) << "x"; }
    // The three are made, earlier and announced. The open that failed added nothing.
    EXPECT_EQ(brame::NumberOfOutputFiles(), before + 3);

    // A failed run: the temporaries go, what was there before stays.
    brame::RemoveOutputFiles();
    // announced.blif was written under its final name and not through a temporary. The removal
    // leaves it there, and the test unlinks it itself.
    EXPECT_EQ(Listing(folder), (std::vector<std::string>{"announced.blif", "earlier.blif"}));
    EXPECT_EQ(Contents(earlier), "the user's\n");
    EXPECT_EQ(unlink(announced.c_str()), 0);
    EXPECT_EQ(unlink(earlier.c_str()), 0);
    umask(mask);
    EXPECT_EQ(rmdir(folder), 0);  // nothing else was left in it
}

// The streams are closed before the commit, so the buffered text is in the temporaries before they
// take their final names.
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
    // Null means that no rename failed; otherwise the result is the final name that couldn't be
    // given.
    EXPECT_EQ(brame::CommitOutputFiles(), nullptr);
    EXPECT_EQ(Listing(folder), (std::vector<std::string>{"earlier.blif", "made.blif"}));
    struct stat st;
    ASSERT_EQ(stat(made.c_str(), &st), 0);
    // The mode asked for passes through the umask: 0664 without the bits of 022 is 0644. This is
    // why the test sets the umask itself.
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

// Writes to /dev/full fail with "no space left". Stream output is buffered, so the error may
// appear only at the last flush, and the result of the close is what a producer has to check.
TEST(ProducerFiles, FailedWriteIsReportedOnClose) {
    // Opened apart: a registered device would be unlinked by the next removal.
    std::ofstream full("/dev/full");
    ASSERT_TRUE(full.is_open());
    // 65536 characters.
    full << std::string(1 << 16, 'x');
    EXPECT_FALSE(brame::CloseOutputFile(full));
}

// Files are renamed one after another, so a commit can fail halfway. Here the first file is
// already in place and stays there with its new text, and the removal that follows takes the
// temporary of the second.
TEST(ProducerFiles, RenameThatFailsAtCommitFailsTheRunAndLeavesNoTemporary) {
    char folder[] = "/tmp/producer_filesXXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    std::string first = std::string(folder) + "/first.blif";
    std::string second = std::string(folder) + "/second.blif";
    std::ofstream a, b;
    ASSERT_TRUE(brame::OpenOutputFile(a, first.c_str(), 0664));
    ASSERT_TRUE(brame::OpenOutputFile(b, second.c_str(), 0664));
    a << "a\n";
    b << "b\n";
    EXPECT_TRUE(brame::CloseOutputFile(a));
    EXPECT_TRUE(brame::CloseOutputFile(b));
    // Meanwhile a folder that is not empty took the second name: no file can be renamed over it.
    ASSERT_EQ(mkdir(second.c_str(), 0755), 0);
    { std::ofstream(second + "/inside") << "x"; }

    const char *notGiven = brame::CommitOutputFiles();
    ASSERT_NE(notGiven, nullptr);
    // Made a string so that the texts are compared and not the pointers.
    EXPECT_EQ(std::string(notGiven), second);
    brame::RemoveOutputFiles();
    // A temporary left behind would show as a third name.
    EXPECT_EQ(Listing(folder), (std::vector<std::string>{"first.blif", "second.blif"}));
    EXPECT_EQ(Listing(second), (std::vector<std::string>{"inside"}));
    EXPECT_EQ(Contents(first), "a\n");
    EXPECT_EQ(unlink((second + "/inside").c_str()), 0);
    EXPECT_EQ(rmdir(second.c_str()), 0);
    EXPECT_EQ(unlink(first.c_str()), 0);
    EXPECT_EQ(rmdir(folder), 0);
}

// An output named by a symbolic link: the file the link leads to gets the text, the link stays.
TEST(ProducerFiles, OutputThroughALinkReplacesTheFileItLeadsTo) {
    char folder[] = "/tmp/producer_filesXXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    std::string f = folder;
    ASSERT_EQ(mkdir((f + "/sub").c_str(), 0755), 0);
    struct Case {
        const char *link;    // the link's text; "" for a link to a link, null for an absolute one
        const char *target;  // the file that must get the text, from the folder
        bool earlier;        // the target held text before
    } cases[] = {
        {"sub/relative.out", "sub/relative.out", true},
        {"", "sub/chained.out", true},  // link -> link -> file
        {nullptr, "sub/absolute.out", true},
        {"sub/dangling.out", "sub/dangling.out", false},
    };
    int n = 0;
    for (const Case &c : cases) {
        // n is already one higher after this line, so the inner name below uses n - 1. The second
        // case makes link1 -> link1.inner -> sub/chained.out.
        std::string link = f + "/link" + std::to_string(n++);
        std::string target = f + "/" + c.target;
        // The dangling case makes no target, so there the run has to create the file the link
        // names.
        if (c.earlier) std::ofstream(target) << "old\n";
        if (!c.link) {
            ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);  // absolute
        } else if (!*c.link) {
            ASSERT_EQ(symlink(c.target, (link + ".inner").c_str()), 0);
            ASSERT_EQ(symlink((std::string("link") + std::to_string(n - 1) + ".inner").c_str(), link.c_str()), 0);
        } else {
            // A relative link text counts from the folder that holds the link, not from the
            // working directory of the test.
            ASSERT_EQ(symlink(c.link, link.c_str()), 0);
        }
        std::ofstream out;
        ASSERT_TRUE(brame::OpenOutputFile(out, link.c_str(), 0644)) << c.target;
        out << "new\n";
        EXPECT_TRUE(brame::CloseOutputFile(out));
        // Committed in each turn, because the target gets its new text only then.
        EXPECT_EQ(brame::CommitOutputFiles(), nullptr) << c.target;
        struct stat st;
        // lstat looks at the link itself; stat would follow it and report the target.
        ASSERT_EQ(lstat(link.c_str(), &st), 0);
        EXPECT_TRUE(S_ISLNK(st.st_mode)) << c.target;
        EXPECT_EQ(Contents(target), "new\n") << c.target;
    }
    // A loop of links leads to no file: refused, nothing made.
    ASSERT_EQ(symlink("loop.b", (f + "/loop.a").c_str()), 0);
    ASSERT_EQ(symlink("loop.a", (f + "/loop.b").c_str()), 0);
    std::ofstream refused;
    EXPECT_FALSE(brame::OpenOutputFile(refused, (f + "/loop.a").c_str(), 0644));
    // The eight are link0, link1, link1.inner, link2, link3, loop.a, loop.b and sub. A temporary
    // made beside a link or for the refused loop would be a ninth.
    EXPECT_EQ(Listing(f).size(), 8u);  // the links, the loop and sub
    // Temporaries made beside the targets would show here.
    EXPECT_EQ(Listing(f + "/sub"),
              (std::vector<std::string>{"absolute.out", "chained.out", "dangling.out", "relative.out"}));
    std::string remove = "rm -r '" + f + "'";
    EXPECT_EQ(std::system(remove.c_str()), 0);
}

// The temporary's name fits in a folder entry whenever the final name does, names that share
// their first 240 characters included.
TEST(ProducerFiles, LongestNamesCanBeWritten) {
    char folder[] = "/tmp/producer_filesXXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    std::string f = folder;
    std::vector<std::string> names;
    // The lengths lie on both sides of 240 and go up to 255, the longest name a folder entry can
    // have on Linux.
    for (std::size_t length : {1u, 240u, 241u, 245u, 254u, 255u})
        names.push_back(std::string(length, 'n'));
    // 250 + 5 characters make 255 again, and the two names differ only in the last one.
    names.push_back(std::string(250, 'n') + "tail1");
    names.push_back(std::string(250, 'n') + "tail2");
    std::vector<std::ofstream> outs(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        ASSERT_TRUE(brame::OpenOutputFile(outs[i], (f + "/" + names[i]).c_str(), 0644)) << names[i].size();
        // Each file holds its own index, so two outputs that shared a temporary would be noticed
        // by their contents.
        outs[i] << i << "\n";
        EXPECT_TRUE(brame::CloseOutputFile(outs[i]));
    }
    EXPECT_EQ(brame::CommitOutputFiles(), nullptr);
    std::vector<std::string> sorted = names;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(Listing(f), sorted);
    for (std::size_t i = 0; i < names.size(); ++i) {
        EXPECT_EQ(Contents(f + "/" + names[i]), std::to_string(i) + "\n") << names[i].size();
        EXPECT_EQ(unlink((f + "/" + names[i]).c_str()), 0);
    }
    EXPECT_EQ(rmdir(folder), 0);
}

// In a child process: what the handlers leave ignored, and a write past the file-size limit.
TEST(ProducerFiles, IgnoredSignalsStayIgnoredAndAWritePastTheLimitFails) {
    struct Case { int signal; bool ignoredBefore; } cases[] = {
        {SIGHUP, true}, {SIGINT, true}, {SIGQUIT, true}, {SIGTERM, true},
        {SIGHUP, false}, {SIGINT, false}, {SIGQUIT, false}, {SIGTERM, false},
    };
    for (const Case &c : cases) {
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // This has to come before the handlers are installed, because they must respect the
            // setting they find, such as the ignored SIGHUP of a program started with nohup.
            signal(c.signal, c.ignoredBefore ? SIG_IGN : SIG_DFL);
            brame::RemoveOutputFilesOnSignals();
            struct sigaction now;
            // With a null new action, sigaction only reads the current setting.
            sigaction(c.signal, nullptr, &now);
            // _exit leaves the child without running the exit handlers or flushing the stdio
            // buffers it inherited from the test program.
            if ((now.sa_handler == SIG_IGN) != c.ignoredBefore) _exit(10);
            sigaction(SIGXFSZ, nullptr, &now);
            // By default SIGXFSZ ends the process. When it is ignored, a write past the limit
            // returns an error that the run can report.
            if (now.sa_handler != SIG_IGN) _exit(11);
            // Ignored: the signal comes and the run goes on; else the handler ends it with 2.
            raise(c.signal);
            struct rlimit limit = {4096, 4096};
            setrlimit(RLIMIT_FSIZE, &limit);
            char name[] = "/tmp/producer_filesXXXXXX";
            int fd = mkstemp(name);
            // The open descriptor keeps the file usable, and nothing stays in /tmp when the child
            // ends.
            unlink(name);
            std::string block(8192, 'x');
            // Of the 8192 bytes only 4096 fit under the limit, so this write is cut short without
            // an error. The next one starts at the limit and fails with EFBIG.
            ssize_t written = write(fd, block.data(), block.size());  // the part that fits
            ssize_t past = write(fd, block.data(), block.size());
            _exit(written == 4096 && past < 0 && errno == EFBIG ? 0 : 12);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        // A child killed by the signal itself would fail here; the handler has to turn the signal
        // into a normal exit.
        ASSERT_TRUE(WIFEXITED(status)) << c.signal;
        EXPECT_EQ(WEXITSTATUS(status), c.ignoredBefore ? 0 : 2) << c.signal << " ignored " << c.ignoredBefore;
    }
}
