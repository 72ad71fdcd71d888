// The damaged texts of the format checks' tests: a good text with one piece changed.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace formatcheck_test {

// text with its first from made to; a from the text does not hold fails the test.
inline std::string ChangedText(std::string text, const std::string &from, const std::string &to) {
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

}  // namespace formatcheck_test
