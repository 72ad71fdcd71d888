// The analysis answers and loop entries live beside the statements for the analysis only.
#include <gtest/gtest.h>

#include "brame/goloop_set.h"
#include "brame/statement.h"
#include "tessil/test_hooks.h"

namespace {

using namespace brame;

// The using declarations make these Statement members callable from the tests, on an otherwise
// plain Dummy.
class Probe : public Dummy {
public:
    using Dummy::Dummy;
    using Statement::LoopEntries;
    using Statement::StaticResult;
    using Statement::WithEntries;
};

class AnalysisTables : public ::testing::Test {
protected:
    void SetUp() override {
        // The size must be set before the tests build sets; 8 admits members 0 to 7, and 7 is the
        // largest used here.
        ClearGoloopSets();
        DefineGoloopSetSize(8);
    }
    void TearDown() override {
        // This also runs after a test that has ended the tables itself, so ending them twice must
        // do no harm.
        EndAnalysisTables();
        ClearGoloopSets();
    }
};

std::vector<int> Members(const GoloopSet &s) {
    std::vector<int> out;
    // Next gives the first member at or after its argument and a negative number when none is
    // left, hence the i + 1.
    for (int i = s.Next(0); i >= 0; i = s.Next(i + 1)) out.push_back(i);
    return out;
}

TEST_F(AnalysisTables, EachStatementKeepsItsOwnEntriesAndAnswer) {
    BeginAnalysisTables(3);
    Probe a(0, 1), b(1, 2), c(2, 0);
    a.AddGoloopIndex(1);
    c.AddGoloopIndex(2);
    c.AddGoloopIndex(5);
    struct Case {
        Probe *statement;
        int given;
        std::vector<int> joined;
    };
    // The given set is joined with the statement's own entries: b has none and returns {3} alone,
    // while c holds {2, 5}, so 5 adds nothing new.
    const Case cases[] = {{&a, 3, {1, 3}}, {&b, 3, {3}}, {&c, 3, {2, 3, 5}}, {&c, 5, {2, 5}}};
    for (const Case &k : cases) {
        SCOPED_TRACE(k.statement->Number());
        EXPECT_EQ(Members(k.statement->WithEntries(GoloopSet(k.given))), k.joined);
    }
    EXPECT_EQ(Members(b.WithEntries(GoloopSet())), std::vector<int>{});
    // StaticResult gives a reference into the table; writing statement 1 must leave its neighbours
    // 0 and 2 empty.
    b.StaticResult() = GoloopSet(4);
    EXPECT_TRUE(a.StaticResult().Isempty());
    EXPECT_EQ(Members(b.StaticResult()), std::vector<int>{4});
    EXPECT_TRUE(c.StaticResult().Isempty());
}

// The tables of the next module start empty, whatever the last one left.
TEST_F(AnalysisTables, ANewModuleStartsEmpty) {
    BeginAnalysisTables(2);
    Probe a(0, 1), b(1, 0);
    a.AddGoloopIndex(6);
    b.StaticResult() = GoloopSet(7);
    EndAnalysisTables();
    // The same statement objects, with the same numbers, now look into new tables, so a leftover 6
    // or 7 would show.
    BeginAnalysisTables(2);
    EXPECT_TRUE(a.LoopEntries().Isempty());
    EXPECT_TRUE(b.StaticResult().Isempty());
}

TEST_F(AnalysisTables, AStatementOutsideTheTablesIsAnInternalError) {
    BeginAnalysisTables(2);
    // Tables for 2 statements cover numbers 0 and 1. Number 5 must report an error and still
    // answer with an empty set.
    Probe far(5, 0);
    int before = tessil_test::internal_errors;
    EXPECT_TRUE(far.LoopEntries().Isempty());
    EXPECT_GT(tessil_test::internal_errors, before);
    EXPECT_EQ(tessil_test::last_text, "statement 5 outside the analysis tables");
    EndAnalysisTables();
    before = tessil_test::internal_errors;
    // With the tables ended, even statement 0 is outside them.
    Probe first(0, 0);
    first.StaticResult();
    EXPECT_GT(tessil_test::internal_errors, before);
}

}  // namespace
