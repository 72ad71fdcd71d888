/*
 * Collects characters in one block and passes them to write(2) when the block fills, is flushed or
 * is destroyed. Single characters arrive through overflow and longer pieces through xsputn; both
 * empty the block with Drain, which hands the bytes to WriteAll. The first failed write sets a
 * flag that makes later drains and bulk writes fail too.
 */
#include "tessil/output_buffer.h"

#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace tessil {

OutputBuffer::OutputBuffer(int fd, std::size_t size) : fd(fd), size(size), block(new char[size]) {
    setp(block.get(), block.get() + size);
}

OutputBuffer::~OutputBuffer() { Drain(); }

bool OutputBuffer::WriteAll(const char *text, std::size_t length) {
    while (length > 0 && !failed) {
        ssize_t written = ::write(fd, text, length);
        // EINTR means the call stopped before taking a byte, so the same bytes are offered again.
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            failed = true;
            break;
        }
        // write may take fewer bytes than offered; the loop goes on with the rest.
        text += written;
        length -= std::size_t(written);
    }
    return !failed;
}

bool OutputBuffer::Drain() {
    std::size_t pending = std::size_t(pptr() - pbase());
    // Nothing is kept after a failure: the output is cut either way.
    setp(block.get(), block.get() + size);
    return WriteAll(block.get(), pending);
}

OutputBuffer::int_type OutputBuffer::overflow(int_type c) {
    if (!Drain()) return traits_type::eof();
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
    return c;
}

std::streamsize OutputBuffer::xsputn(const char *text, std::streamsize length) {
    if (length <= 0 || failed) return 0;
    std::size_t count = std::size_t(length);
    std::size_t room = std::size_t(epptr() - pptr());
    if (count > room) {
        if (!Drain()) return 0;
        // A write as large as the block goes straight out.
        if (count >= size) return WriteAll(text, count) ? length : 0;
    }
    std::memcpy(pptr(), text, count);
    pbump(int(count));
    return length;
}

int OutputBuffer::sync() { return Drain() ? 0 : -1; }

}  // namespace tessil
