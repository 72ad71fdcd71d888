// The buffer of a reader's standard output: a large block written out with write(2) when full or
// flushed. The ic or lc of a large module is hundreds of megabytes in short writes; the file buffer
// behind std::cout checks its conversion facet on every write and writes every few kilobytes.
//
//   static tessil::OutputBuffer buffer(1);   // must outlive the last flush of std::cout
//   std::cout.rdbuf(&buffer);
//
// A failed write discards what is pending and refuses everything after it, so the stream goes
// bad and stays bad: the writer's check after a module, and the final check of the program, see it.
#pragma once

#include <cstddef>
#include <memory>
#include <streambuf>

namespace tessil {

class OutputBuffer : public std::streambuf {
public:
    explicit OutputBuffer(int fd, std::size_t size = std::size_t(1) << 20);
    ~OutputBuffer() override;
    OutputBuffer(const OutputBuffer &) = delete;
    OutputBuffer &operator=(const OutputBuffer &) = delete;

protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char *text, std::streamsize length) override;
    int sync() override;

private:
    // Writes out what is pending; false once a write has failed.
    bool Drain();
    bool WriteAll(const char *text, std::size_t length);

    int fd;
    std::size_t size;
    std::unique_ptr<char[]> block;
    bool failed = false;
};

}  // namespace tessil
