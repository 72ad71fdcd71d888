#include "tessil/output_buffer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "tessil/plain_write.h"

namespace {

// A file under the test's temporary directory, removed at the end.
class ScratchFile {
public:
    ScratchFile() : path(testing::TempDir() + "output_buffer_XXXXXX") {
        fd = mkstemp(&path[0]);
    }
    ~ScratchFile() {
        if (fd >= 0) close(fd);
        std::remove(path.c_str());
    }
    std::string Contents() const {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream all;
        all << in.rdbuf();
        return all.str();
    }
    std::string path;
    int fd;
};

// Writes shorter than the room left, as long as the block, longer than it, and writes that fill
// it exactly: every way through the buffer must keep the bytes and their order.
TEST(OutputBuffer, WritesEveryTextInOrder) {
    struct Case {
        const char *what;
        std::size_t block;
        std::string writes[4];
    } cases[] = {
        {"short writes", 16, {"statements: 3\n", "0: ", "nothing: ", "%lc: 2 7 0%\n"}},
        {"a write the size of the block", 8, {"ab", "12345678", "c", ""}},
        {"a write larger than the block", 8, {"xy", "0123456789abcdefghij", "z", "end:\n"}},
        {"writes that fill the block exactly", 4, {"abcd", "efgh", "ijkl", "m"}},
    };
    for (const Case &c : cases) {
        ScratchFile file;
        ASSERT_GE(file.fd, 0);
        std::string expected;
        {
            tessil::OutputBuffer buffer(file.fd, c.block);
            std::ostream out(&buffer);
            for (const std::string &text : c.writes) {
                tessil::Put(out, text.data(), text.size());
                expected += text;
            }
            out.flush();
            EXPECT_TRUE(out.good()) << c.what;
        }
        EXPECT_EQ(file.Contents(), expected) << c.what;
    }
}

TEST(OutputBuffer, CharactersAndInsertionsShareTheBlock) {
    ScratchFile file;
    ASSERT_GE(file.fd, 0);
    {
        tessil::OutputBuffer buffer(file.fd, 5);
        std::ostream out(&buffer);
        for (char c : std::string("module: m\n")) tessil::PutChar(out, c);
        out << "end" << 42 << '\n';
        out.flush();
        EXPECT_TRUE(out.good());
    }
    EXPECT_EQ(file.Contents(), "module: m\nend42\n");
}

// Nothing may pass for written once the device refuses: the flush fails, and so does every write
// after it, however small.
TEST(OutputBuffer, AFailedWriteLeavesTheStreamBad) {
    int full = open("/dev/full", O_WRONLY);
    if (full < 0) GTEST_SKIP() << "no /dev/full";
    struct Case {
        const char *what;
        std::size_t block;
        std::string text;
    } cases[] = {
        {"flushed at the end", 64, "statements: 1\n"},
        {"drained when the block fills", 4, "statements: 1\n"},
        {"a write larger than the block", 4, std::string(100, 'x')},
    };
    for (const Case &c : cases) {
        tessil::OutputBuffer buffer(full, c.block);
        std::ostream out(&buffer);
        tessil::Put(out, c.text.data(), c.text.size());
        out.flush();
        EXPECT_TRUE(out.bad()) << c.what;
        out.clear();
        tessil::PutChar(out, '\n');
        out.flush();
        EXPECT_TRUE(out.bad()) << c.what << ": a write after the failure";
    }
    close(full);
}

}  // namespace
