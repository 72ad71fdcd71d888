// The channel part of signal lines: what each form stores, the short form of the older dialect included.
#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>
#include <string>

#include "tolk/keywords.h"
#include "tolk/options.h"
#include "tolk/messages.h"
#include "tolk/reader.h"
#include "tolk/tables.h"
#include "tolk/tests/input_text.h"

using namespace tolk;

namespace {

// Reads one module whose only signal has the given line (its tables fit every form below) and returns
// that signal, or null when the module was refused.
const SignalEntry *ReadSignal(const std::string &signal_line, std::string *errors) {
    static bool loaded = false;
    if (!loaded) {
        InitializeLexicalAnalyzer();
        verbose.SetStream(nullptr);
        loaded = true;
    }
    std::string text = "ic8:\nmodule: M\ntypes: 1\n0: T - - - -\nend:\nfunctions: 1\n0: f (0,0): 0\nend:\nsignals: 2\n"
                       "0: output: P 0 pure:\n1: " + signal_line + "\nend:\nvariables: 3\n0: $3\n1: $3\n2: $0\nend:\n"
                       "actions: 4\n0: output: 0\n1: input: 1\n2: reset: 0\n3: reset: 1\nend:\n"
                       "pauses: 1\n0:\nend:\nstatements: 1\nstartpoint: 0\ngoloops: 0\nexitlevels: 0\n"
                       "0: Return: 0\nend:\nendmodule:\n";
    int before = TheModuleList.size();
    *errors = tolk_test::WithInput(text, [] { ParseInput(); });
    if (TheModuleList.size() == before)
        return nullptr;
    slist_iterator next(&TheModuleList);
    Module *m = nullptr;
    while (void *e = next())
        m = static_cast<Module *>(e);
    return &(*m->signals)[1];
}

std::string Show(const Index &i) {
    std::ostringstream out;
    out << i;
    return out.str();
}

struct Case {
    const char *line;
    int flags;  // channel and extended bits
    int variable;
    const char *reset, *previous_variable, *previous_reset, *previous_update, *combination;
    int boolean;
    const char *boolean_reset;
    int previous;
};

const Case cases[] = {
    // the older dialect: the value variable only, and for a combined channel its function
    {"input: I 1 single: 0 bool: 2 %previous: 0%", 0x40, 0, "-", "-", "-", "-", "-", 2, "-", 0},
    {"input: I 1 single: 0 %previous: first:%", 0x40, 0, "-", "-", "-", "-", "-", -1, "-", -1},
    {"input: I 1 multiple: 0 $13 bool: 2", 0x80, 0, "-", "-", "-", "-", "$13", 2, "-", -1},
    {"input: I 1 multiple: 1 0 %previous: 0%", 0x80, 1, "-", "-", "-", "-", "0", -1, "-", 0},
    // the long form: four indexes more, and the extended bit
    {"input: I 1 single: 0 2 1 3 - bool: 2 3 previous: 0", 0x1040, 0, "2", "1", "3", "-", "-", 2, "3", 0},
    {"input: I 1 multiple: 0 - - - - 0 bool: 2 3 previous: -", 0x1080, 0, "-", "-", "-", "-", "0", 2, "3", -1},
    {"input: I 1 pure: bool: 2", 0x20, -1, "-", "-", "-", "-", "-", 2, "-", -1},
};

TEST(SignalChannel, TableOfForms) {
    for (const Case &c : cases) {
        std::string errors;
        const SignalEntry *s = ReadSignal(c.line, &errors);
        ASSERT_NE(s, nullptr) << c.line << "\n" << errors;
        EXPECT_EQ(errors, "") << c.line;
        EXPECT_EQ(s->flags & 0x10e0, c.flags) << c.line;
        EXPECT_EQ(s->variable, c.variable) << c.line;
        EXPECT_EQ(Show(s->reset_action), c.reset) << c.line;
        EXPECT_EQ(Show(s->previous_variable), c.previous_variable) << c.line;
        EXPECT_EQ(Show(s->previous_reset_action), c.previous_reset) << c.line;
        EXPECT_EQ(Show(s->previous_update_action), c.previous_update) << c.line;
        EXPECT_EQ(Show(s->combination), c.combination) << c.line;
        EXPECT_EQ(s->boolean, c.boolean) << c.line;
        EXPECT_EQ(Show(s->boolean_reset_action), c.boolean_reset) << c.line;
        EXPECT_EQ(s->previous, c.previous) << c.line;
    }
}

// Only none or all four of the long form's indexes: a line with some of them is refused.
TEST(SignalChannel, PartialLongFormIsRefused) {
    const char *lines[] = {
        "input: I 1 single: 0 2 bool: 2",
        "input: I 1 single: 0 2 1 3 bool: 2",
        "input: I 1 multiple: 0 - - $13 bool: 2",
        "input: I 1 multiple: 0",
    };
    for (const char *line : lines) {
        std::string errors;
        EXPECT_EQ(ReadSignal(line, &errors), nullptr) << line;
        EXPECT_NE(errors.find("syntax error"), std::string::npos) << line << "\n" << errors;
    }
}

}  // namespace
