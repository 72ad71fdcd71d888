// Held text: what goes in comes out once, in order, across block boundaries; a discard drops it.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "brame/held_output.h"

using brame::HeldText;

namespace {

// Text no two blocks repeat at the same offset, so a block written twice or out of order shows.
std::string Pattern(std::size_t length) {
    std::string text;
    for (std::size_t i = 0; text.size() < length; i++) text += std::to_string(i) + (i % 7 ? ' ' : '\n');
    text.resize(length);
    return text;
}

TEST(HeldText, WritesWhatWasHeldOnceInOrder) {
    const std::size_t lengths[] = {0, 1, 65535, 65536, 65537, 3 * 65536 + 17};
    for (std::size_t length : lengths) {
        const std::string text = Pattern(length);
        HeldText held;
        std::ostream stream(&held);
        // One character at a time, then pieces of every size up to past a whole block.
        std::size_t at = 0;
        for (; at < text.size() && at < 100; at++) stream.put(text[at]);
        for (std::size_t piece = 1; at < text.size(); piece = piece * 3 + 1) {
            std::size_t n = std::min(piece, text.size() - at);
            stream.write(text.data() + at, std::streamsize(n));
            at += n;
        }
        stream.flush();
        EXPECT_EQ(held.Size(), length);
        std::ostringstream out;
        held.WriteTo(out);
        EXPECT_EQ(out.str(), text) << length;
        // Written means forgotten: nothing comes out twice.
        EXPECT_EQ(held.Size(), 0u);
        std::ostringstream again;
        held.WriteTo(again);
        EXPECT_EQ(again.str(), "");
    }
}

TEST(HeldText, DiscardDropsAndTheBufferServesAgain) {
    HeldText held;
    std::ostream stream(&held);
    stream << Pattern(70000);
    held.Discard();
    EXPECT_EQ(held.Size(), 0u);
    stream << "sc6:\nmodule: M";
    std::ostringstream out;
    held.WriteTo(out);
    EXPECT_EQ(out.str(), "sc6:\nmodule: M");
}

}  // namespace
