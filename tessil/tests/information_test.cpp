/*
 * Checks the program information: the version line, the longer report and the list of library
 * labels. The processor name, the formats and the label string are static and shared by the tests,
 * so a test that depends on them sets or clears them first. Reports go to std::cerr, so a helper
 * redirects that stream into a string, and a second one cuts the string into lines for comparison
 * by position.
 */
#include "tessil/information.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Captures what a call writes on standard error.
template <class F>
std::string StandardError(F f) {
    // Only the buffer of std::cerr is exchanged. The old one must be back before captured is
    // destroyed, or the stream would keep pointing at a dead buffer.
    std::ostringstream captured;
    std::streambuf *old = std::cerr.rdbuf(captured.rdbuf());
    f();
    std::cerr.rdbuf(old);
    return captured.str();
}

// The line breaks are dropped, and a final one adds no empty entry, so the number of entries is
// the number of printed lines.
std::vector<std::string> Lines(const std::string &text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

void ResetLibraries() {
    // The label string is released with free, which accepts null. Setting the pointer to null
    // makes the next UseLibrary start a new list without a leading comma.
    free(Information::librairies_string);
    Information::librairies_string = nullptr;
}

// Must run first: nothing has set the processor yet.
// Taken before any test runs, so that the check holds in any order of the tests.
const char *const name_at_start = Information::ProcessorName();

TEST(Information, VersionBeforeSetProcessorInformation) {
    EXPECT_STREQ(name_at_start, "XXX");
    const char *set = Information::processor_name;
    // The starting name is put in place only for this check and the current one restored, so the
    // test works whether or not another has set a name already.
    Information::processor_name = name_at_start;
    EXPECT_EQ(StandardError(Information::DisplayVersion), "--- XXX:  version r7_03\n");
    Information::processor_name = set;
}

TEST(Information, Version) {
    Information::SetProcessorInformation("tolk", "ic8 --> ic8");
    EXPECT_EQ(StandardError(Information::DisplayVersion), "--- tolk:  version r7_03\n");
    EXPECT_STREQ(Information::VersionName(), "r7_03");
    std::ostringstream out;
    Information::PrintMessageHeader(out);
    EXPECT_EQ(out.str(), "--- tolk: ");
}

TEST(Information, Info) {
    ResetLibraries();
    Information::SetProcessorInformation("tolk", "ic8 --> ic8");
    Information::UseLibrary("common (p48)");
    std::vector<std::string> lines = Lines(StandardError(Information::DisplayInfo));
    ASSERT_EQ(lines.size(), 9u);
    EXPECT_EQ(lines[0], "--- tolk:  version r7_03");
    EXPECT_EQ(lines[1], "          formats: ic8 --> ic8");
    EXPECT_EQ(lines[2], std::string("         released: ") + Information::VersionDate());
    EXPECT_EQ(lines[3], std::string("         rcs name: ") + Information::RcsName());
    EXPECT_EQ(lines[4], "  with librairies: common (p48), tessil (p9)");
    // DisplayInfo adds the library's own marker behind the labels registered so far, which is why
    // it appears here without a call to UseLibrary.
    EXPECT_EQ(lines[5], std::string("      compiled on: ") + Information::MachineName() + "/" +
                            Information::SystemName() + " (" + Information::HostName() + ")");
    EXPECT_EQ(lines[6], std::string("             with: ") + Information::CompilerName());
    EXPECT_EQ(lines[7], std::string("             date: ") + Information::CompilationDate());
    EXPECT_EQ(lines[8], std::string("               by: ") + Information::CompilationUID());
    for (size_t i = 1; i < lines.size(); ++i) EXPECT_EQ(lines[i].find(": "), 17u) << lines[i];
}

TEST(Information, InfoWithoutFormatsOrLibraries) {
    ResetLibraries();
    Information::SetProcessorInformation("zmblic", nullptr);
    EXPECT_EQ(Information::FormatString(), nullptr);
    std::vector<std::string> lines = Lines(StandardError(Information::DisplayInfo));
    // Without formats their line is left out altogether, giving eight lines instead of nine and
    // moving the libraries from index 4 to 3.
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0], "--- zmblic:  version r7_03");
    EXPECT_EQ(lines[1].substr(0, 19), "         released: ");
    EXPECT_EQ(lines[3], "  with librairies: tessil (p9)");
}

TEST(Information, InfoTwiceAddsTheMarkerAgain) {
    ResetLibraries();
    // Each report registers the marker anew, so the label string grows with every call and is not
    // reset by printing.
    StandardError(Information::DisplayInfo);
    StandardError(Information::DisplayInfo);
    EXPECT_STREQ(Information::LibrariesString(), "tessil (p9), tessil (p9)");
}

TEST(Information, UseLibrary) {
    ResetLibraries();
    // A null label is ignored: it neither creates an empty string nor leaves a stray separator
    // between "a" and "b (p1)".
    Information::UseLibrary(nullptr);
    EXPECT_EQ(Information::LibrariesString(), nullptr);
    Information::UseLibrary("a");
    EXPECT_STREQ(Information::LibrariesString(), "a");
    Information::UseLibrary(nullptr);
    Information::UseLibrary("b (p1)");
    EXPECT_STREQ(Information::LibrariesString(), "a, b (p1)");
    std::string big(10000, 'x');
    // The label string has to grow to fit: 10000 characters follow the 11 of "a, b (p1), ".
    Information::UseLibrary(big.c_str());
    EXPECT_EQ(std::string(Information::LibrariesString()), "a, b (p1), " + big);
    ResetLibraries();
}

TEST(Information, BuildFields) {
    EXPECT_STREQ(Information::library_marker, "tessil (p9)");
    EXPECT_STRNE(Information::HostName(), "");
    EXPECT_STRNE(Information::CompilationUID(), "");
    EXPECT_STRNE(Information::CompilerName(), "");
    EXPECT_EQ(std::string(Information::CompilationDate()).find(' '), std::string::npos);
    std::string date = Information::VersionDate();
    // The shape is two characters, a slash, two more, a slash and four, ten in all.
    EXPECT_EQ(date.size(), 10u);
    EXPECT_EQ(date[2], '/');
    EXPECT_EQ(date[5], '/');
}

}  // namespace
