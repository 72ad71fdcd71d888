#include <gtest/gtest.h>

#include <string>

#include "dobra/lc_input.h"

namespace {

// The binder's lc is told by its first word alone; a header damaged after that word is the
// binder's lc too, which its check refuses at its line as every other reader of it does.
TEST(BinderLc, IsToldByItsHeaderWord) {
    EXPECT_TRUE(dobra::IsBinderLc("ic8:\t-- closed\nmodule: m\n"));
    EXPECT_TRUE(dobra::IsBinderLc("\nic8: main:\nmodule: m\n"));
    EXPECT_TRUE(dobra::IsBinderLc("ic8:"));
    EXPECT_FALSE(dobra::IsBinderLc("lc5:\nmodule: m\n"));
    EXPECT_TRUE(dobra::IsBinderLc("ic8:x\n"));
    EXPECT_TRUE(dobra::IsBinderLc("ic8[\tmodule: m\n"));
    EXPECT_FALSE(dobra::IsBinderLc("ic8x:\n"));
    EXPECT_FALSE(dobra::IsBinderLc("ic7:\n"));
    EXPECT_FALSE(dobra::IsBinderLc(""));
}

// Each line becomes its lc5 form, one line for one; the words to rewrite are rewritten only where
// they are table words (the section, and outside strings, pragmas and comments).
TEST(BinderLc, EachLineBecomesItsLc5Form) {
    struct Case {
        const char *binder;
        const char *lc5;
    };
    const Case cases[] = {
        {"ic8:\t-- closed\n", "lc5:\t-- closed\n"},
        {"ic8: main:\n", "lc5:\n"},
        {"signals: 1\n0: input: A 1 single: 0 2 11 17 18  bool: 1 0 previous: -  %lc: 4 7 0%\nend:\n",
         "signals: 1\n0: input: A 1 single: 0 bool: 1 %lc: 4 7 0%\nend:\n"},
        {"signals: 1\n0: inputoutput: IO 6 7 pure:  bool: 3 5 previous: 1\nend:\n",
         "signals: 1\n0: inputoutput: IO 6 7 pure: bool: 3\nend:\n"},
        {"signals: 1\n0: sensor: T single: 4 - - - -  bool: 5 8 previous: 2  %lc: 6 8 0%\nend:\n",
         "signals: 1\n0: sensor: T single: 4 bool: 5 %lc: 6 8 0%\nend:\n"},
        {"signals: 1\n5: output: S 11 multiple: 7 13 - - -  $13 bool: 8 12 previous: 4  %lc: 7 21 0%\nend:\n",
         "signals: 1\n5: output: S 11 multiple: 7 $13 bool: 8 %lc: 7 21 0%\nend:\n"},
        {"signals: 1\n7: local: L pure: previous: 6  %lc: 8 8 0%\nend:\n",
         "signals: 1\n7: local: pure: %name: L% %lc: 8 8 0%\nend:\n"},
        {"signals: 1\n9: trap: Stop single: 10 16 - - -\nend:\n",
         "signals: 1\n9: exception: single: 10 %name: Stop%\nend:\n"},
        // A table word against its colon, a keyword against its value, a row over two lines (the
        // lines it took stay, empty): every reader of lc reads them so.
        {"signals:1\n0: input: A 1 single:0 2 11 17 18  bool:1 0 previous: -\nend:\n",
         "signals:1\n0: input: A 1 single: 0 bool: 1\nend:\n"},
        {"signals: 2\n0: input: A 1 single: 0 2 11\n 17 18  bool: 1 0\n\n previous: -  %lc: 4 7 0%\n"
         "1: local: L pure: previous: 0\nend:\n",
         "signals: 2\n0: input: A 1 single: 0 bool: 1 %lc: 4 7 0%\n\n\n\n1: local: pure: %name: L%\nend:\n"},
        // A row's number apart from its colon, an undefined field against the keyword after it.
        {"signals: 1\n7 : local: L pure: previous: 6\nend:\n", "signals: 1\n7: local: pure: %name: L%\nend:\n"},
        {"signals: 1\n0: input: A 1 single: 0 2 - - -bool: 1 0\nend:\n",
         "signals: 1\n0: input: A 1 single: 0 bool: 1\nend:\n"},
        // A line of another form stays for the reader to report.
        {"signals: 1\n0: input: A 1 single: 0\nend:\n", "signals: 1\n0: input: A 1 single: 0\nend:\n"},
        {"actions: 2\n1:  input: 0 %lc: 4 7 0%\n2: call: $1 (3) (#\" input: \") %x input: % -- input: \nend:\n",
         "actions: 2\n1:  present: 0 %lc: 4 7 0%\n2: call: $1 (3) (#\" input: \") %x input: % -- input: \nend:\n"},
        {"pauses: 3\n0: %lc: 12 1 0%\nend:\n", "halts: 3\n0: %lc: 12 1 0%\nend:\n"},
        // Outside their sections the words stay, and the statements are not touched.
        {"variables: 1\n0: input: A 1 single: 0 2 11 17 18 previous: -\nend:\n",
         "variables: 1\n0: input: A 1 single: 0 2 11 17 18 previous: -\nend:\n"},
        {"statements: 1\n0: Present: [pre:(0)] (1,2) input: previous: -\nendmodule:\n",
         "statements: 1\n0: Present: [pre:(0)] (1,2) input: previous: -\nendmodule:\n"},
        {"actions: 1\n0:  input: 0", "actions: 1\n0:  present: 0"},  // no last line end
    };
    for (const Case &c : cases) EXPECT_EQ(dobra::BinderLcToLc5(c.binder), c.lc5) << c.binder;
}

}  // namespace
