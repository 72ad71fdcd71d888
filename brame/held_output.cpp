/*
 * Collects what is written to ModuleOutput() in fixed blocks until ReleaseModuleOutput copies it
 * to a real stream or DiscardModuleOutput drops it. One static buffer stands behind the one
 * stream, so either call empties it for the next module. The put area lies in the last block, and
 * the blocks before it are full.
 */
#include "brame/held_output.h"

#include <algorithm>
#include <cstring>

namespace brame {

void HeldText::NewBlock() {
    blocks.emplace_back(new char[BlockSize]);
    char *block = blocks.back().get();
    setp(block, block + BlockSize);
}

HeldText::int_type HeldText::overflow(int_type c) {
    if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
    if (pptr() == epptr()) NewBlock();
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
    return c;
}

std::streamsize HeldText::xsputn(const char *text, std::streamsize count) {
    std::streamsize left = count;
    while (left > 0) {
        if (pptr() == epptr()) NewBlock();
        std::streamsize room = std::min<std::streamsize>(left, epptr() - pptr());
        std::memcpy(pptr(), text, std::size_t(room));
        pbump(int(room));
        text += room;
        left -= room;
    }
    return count;
}

std::size_t HeldText::Size() const {
    if (blocks.empty()) return 0;
    // Earlier blocks count whole: two blocks with 10 characters in the second give 65536 + 10 =
    // 65546.
    return (blocks.size() - 1) * BlockSize + std::size_t(pptr() - pbase());
}

void HeldText::WriteTo(std::ostream &out) {
    for (std::size_t b = 0; b + 1 < blocks.size(); b++) out.write(blocks[b].get(), std::streamsize(BlockSize));
    if (!blocks.empty()) out.write(pbase(), pptr() - pbase());
    Discard();
}

void HeldText::Discard() {
    std::vector<std::unique_ptr<char[]>>().swap(blocks);
    // With a null put area pptr() equals epptr(), so the next write takes a new block instead of
    // touching freed memory.
    setp(nullptr, nullptr);
}

namespace {
HeldText &Held() {
    static HeldText held;
    return held;
}
}  // namespace

std::ostream &ModuleOutput() {
    static std::ostream stream(&Held());
    return stream;
}

void ReleaseModuleOutput(std::ostream &out) {
    ModuleOutput().flush();
    Held().WriteTo(out);
}

void DiscardModuleOutput() { Held().Discard(); }

}  // namespace brame
