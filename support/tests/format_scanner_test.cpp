// The scanner reads a file in blocks and a text in memory in one: the tokens must be the same
// wherever a block ends, in a token or between two, and for a token longer than a block.
#include "support/format_scanner.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

using formatcheck::Scanner;
using formatcheck::Token;

// Every token of a scanner with what a reader asks of it, then the fault, if any, as one text.
std::string Tokens(Scanner &scanner) {
    std::string out;
    for (Token t = scanner.Next();; t = scanner.Next()) {
        out += std::to_string(int(t)) + " " + std::to_string(scanner.Line()) + (scanner.Spaced() ? " s " : " - ") +
               scanner.Text() + " " + std::to_string(scanner.Value()) + "\n";
        if (t == Token::End) break;
    }
    if (const auto &fault = scanner.GetFault())
        out += "fault " + std::to_string(fault->line) + " [" + fault->token + "] " + fault->what + "\n";
    return out;
}

std::string FromMemory(const std::string &text) {
    Scanner scanner(text.data(), text.size());
    return Tokens(scanner);
}

std::string FromFile(const std::string &text) {
    FILE *file = std::tmpfile();
    EXPECT_NE(file, nullptr);
    if (!file) return "";
    std::fwrite(text.data(), 1, text.size(), file);
    std::rewind(file);
    Scanner scanner(file);
    const std::string tokens = Tokens(scanner);
    std::fclose(file);
    return tokens;
}

TEST(FormatScanner, TokensAcrossBlockEdgesAreTheTokensOfOneBlock) {
    constexpr std::size_t block = std::size_t(1) << 16;
    const std::vector<std::string> tokens = {
        "2147483647",  "2147483648", "007",          "1.5e3f",    "2e",        "12abc",  "word_1",
        "label:",      "\"a\"\"b\"", "\"open",       "%lc: 1 2 0%", "%open",   "-- note\n", "-x",
        std::string("%name: ") + std::string(70000, 'n') + "%", std::string(1, '\0') + "after", "\r",
        std::string(3 * block, 'w')};
    for (const std::string &token : tokens) {
        for (std::size_t before : {block - 40, block - 3, block - 2, block - 1, block, block + 1}) {
            // A few tokens, a comment up to the place, the token there, then more tokens.
            std::string text = "1 22\n-- ";
            text.append(before - 1 - text.size(), 'c');
            text += "\n" + token + " 5 end:\n";
            const std::string file = FromFile(text);
            EXPECT_EQ(file, FromMemory(text)) << token.substr(0, 20) << " at " << before;
            EXPECT_NE(file.find('\n'), std::string::npos);
        }
    }
}

TEST(FormatScanner, AFileCutInsideATokenEndsAsTheTextDoes) {
    for (const std::string &text : {std::string("a: 12"), std::string("\"ab"), std::string("%lc: 1"),
                                    std::string("-- c"), std::string("1e"), std::string("1.")}) {
        EXPECT_EQ(FromFile(text), FromMemory(text)) << text;
    }
    EXPECT_NE(FromMemory("\"ab").find("EOF in string"), std::string::npos);
    EXPECT_NE(FromMemory("%lc: 1").find("EOF in Zembril pragma"), std::string::npos);
    EXPECT_NE(FromMemory("-- c").find("Unexpected EOF"), std::string::npos);
}

}  // namespace
