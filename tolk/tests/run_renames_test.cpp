// The renamings of Run statements: each Run keeps its own, and a Run without any shows none, whatever
// the Runs read before it gave.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tolk/keywords.h"
#include "tolk/messages.h"
#include "tolk/options.h"
#include "tolk/reader.h"
#include "tolk/reader_state.h"
#include "tolk/tables.h"
#include "tolk/tests/input_text.h"

using namespace tolk;

namespace {

TEST(RunRenames, EachRunKeepsItsOwn) {
    InitializeLexicalAnalyzer();
    verbose.SetStream(nullptr);
    syntaxError.SetStream(nullptr);
    IC8Mode = 1;
    // Runs with renamings of several kinds and Runs without, in turns.
    const char *runs[] = {
        "Run: S [ signals: O = 0 ; 0] (0) <0>",
        "Run: S [ first:] (0) <0>",
        "Run: S [ types: T = $7 ; constants: K = #7 ; signals: O = 0, P = 0 ; 0] (0) <0>",
        "Run: S [ first:] (0) <0>",
        "Run: S [ types: T = $7 ; first:] (0) <0>",
    };
    const int count = sizeof runs / sizeof runs[0];
    // Statement 0 is the Return, so the declared count is one more than the number of Runs: five
    // Runs give "statements: 6" and take the numbers 1 to 5.
    std::string text = "ic8:\nmodule: M\nsignals: 1\n0: input: I 0 pure:\nend:\nactions: 1\n0: input: 0\nend:\n"
                       "pauses: 1\n0:\nend:\nstatements: " + std::to_string(count + 1) +
                       "\nstartpoint: 0\ngoloops: 0\nexitlevels: 0\n0: Return: 0\n";
    for (int i = 0; i < count; i++)
        text += std::to_string(i + 1) + ": " + runs[i] + "\n";
    text += "end:\nendmodule:\n";
    // Modules still on the list are taken off first; otherwise the get() after parsing could
    // answer with one of them instead of M.
    while (TheModuleList.get() != nullptr) {
    }
    std::string errors = tolk_test::WithInput(text, [] { ParseInput(); });
    ASSERT_EQ(errors, "");
    Module *m = static_cast<Module *>(TheModuleList.get());
    ASSERT_NE(m, nullptr);
    // Row i is the text expected for runs[i], so the two arrays must stay in step. The third row
    // is not a copy of its input: types are written first there, but constants are printed first.
    const char *expected[] = {
        "Run: S [ signals: O = 0 ; 0]",
        "Run: S [ first:] ",
        "Run: S [ constants: K = #7 ; types: T = $7 ; signals: O = 0, P = 0 ; 0]",
        "Run: S [ first:] ",
        "Run: S [ types: T = $7 ; first:] ",
    };
    for (int i = 0; i < count; i++) {
        RunStat *run = (*m->statements)[i + 1].AsRun();
        ASSERT_NE(run, nullptr) << i;
        std::ostringstream out;
        // The qualified call bypasses virtual dispatch and compares just what Run itself prints,
        // which is why the expected texts stop before "(0) <0>".
        run->Run::print(out);
        EXPECT_EQ(out.str(), expected[i]) << i;
    }
    ReleaseModule(m);
}

}  // namespace
