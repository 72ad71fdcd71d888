// Branch identities and the occurrences by which concurrent uses of a variable are found.
#include <gtest/gtest.h>

#include <utility>

#include "front/symbol_variable.h"

namespace {

// The identities of two statements, built the way the checker walks a program.
struct Walk {
    ParallelBranchId at;
    // Returns a copy, so an identity taken here stays as it was while `at` moves on through later
    // branches.
    ParallelBranchId Here() const { return at; }
};

TEST(ParallelBranchId, BranchesOfOneParallelAreConcurrent) {
    Walk w;
    // A root has to be entered before its first branch; the branch calls that follow then number
    // the branches of that same parallel.
    w.at.EnterNewParallelRoot();
    w.at.EnterNewParallelBranch();
    ParallelBranchId first = w.Here();
    w.at.EnterNewParallelBranch();
    ParallelBranchId second = w.Here();
    w.at.ExitParallelRoot();
    ParallelBranchId after = w.Here();
    EXPECT_TRUE(first.IsConcurentWith(second));
    EXPECT_TRUE(second.IsConcurentWith(first));
    // An identity never conflicts with itself: statements within one branch run in sequence.
    EXPECT_FALSE(first.IsConcurentWith(first));
    // The statement after the parallel contains both branches' identities as prefixes.
    EXPECT_FALSE(after.IsConcurentWith(first));
    // Leaving the parallel brings the depth back to 0, so `after` belongs to no branch.
    EXPECT_EQ(after.GetDepth(), 0u);
}

TEST(ParallelBranchId, TwoParallelsInSequenceAreNot) {
    Walk w;
    w.at.EnterNewParallelRoot();
    w.at.EnterNewParallelBranch();
    ParallelBranchId in_first = w.Here();
    w.at.ExitParallelRoot();
    // The second root takes the next number at this level: leaving the first parallel does not
    // reset the counter, which gives Slot(0) 1 and then 2.
    w.at.EnterNewParallelRoot();
    w.at.EnterNewParallelBranch();
    w.at.EnterNewParallelBranch();
    ParallelBranchId in_second = w.Here();
    w.at.ExitParallelRoot();
    // The two identities also differ in their branch, 1 against 2, but that must not count,
    // because they already differ in the parallel itself.
    EXPECT_FALSE(in_first.IsConcurentWith(in_second));
    EXPECT_EQ(in_first.Slot(0), 1);
    EXPECT_EQ(in_second.Slot(0), 2);
}

TEST(ParallelBranchId, NestedBranchConflictsWithOuterBranch) {
    Walk w;
    w.at.EnterNewParallelRoot();
    w.at.EnterNewParallelBranch();  // outer branch 1
    w.at.EnterNewParallelRoot();
    w.at.EnterNewParallelBranch();
    w.at.EnterNewParallelBranch();  // inner branch 2
    ParallelBranchId inner = w.Here();
    w.at.ExitParallelRoot();
    w.at.EnterNewParallelBranch();  // outer branch 2
    ParallelBranchId outer = w.Here();
    w.at.ExitParallelRoot();
    // Each parallel that is entered adds two slots, one for the root and one for the branch, so
    // two nested ones give 4.
    EXPECT_EQ(inner.GetDepth(), 4u);
    // The depths are 4 and 2. Both lie in the same outer parallel but in its branches 1 and 2,
    // which is enough for a conflict from either side.
    EXPECT_TRUE(inner.IsConcurentWith(outer));
    EXPECT_TRUE(outer.IsConcurentWith(inner));
}

TEST(ParallelBranchId, DeepNestingGrowsAndCopiesKeepTheCounter) {
    ParallelBranchId id;
    // Twelve nested parallels of two slots each give a depth of 24, so the identity has to hold
    // many more slots than ordinary nesting needs.
    for (int i = 0; i < 12; ++i) {
        id.EnterNewParallelRoot();
        id.EnterNewParallelBranch();
    }
    EXPECT_EQ(id.GetDepth(), 24u);
    ParallelBranchId copy = id;
    EXPECT_TRUE(copy == id);
    // A copy goes on numbering where the original stood.
    copy.EnterNewParallelRoot();
    copy.EnterNewParallelBranch();
    // Slot 24 is the first one beyond the original's depth, and numbering there starts at 1.
    EXPECT_EQ(copy.Slot(24), 1);
    EXPECT_FALSE(copy == id);
}

TEST(ParallelBranchId, LeavingWhatWasNotEnteredIsAnInternalError) {
    ParallelBranchId id;
    // Each EXPECT_EXIT runs its statement in a child process, so `id` is still untouched when the
    // second call is tried.
    EXPECT_EXIT(id.ExitParallelRoot(), ::testing::ExitedWithCode(1), "Internal error");
    EXPECT_EXIT(id.EnterNewParallelBranch(), ::testing::ExitedWithCode(1), "Internal error");
}

// The identities of the two branches of one parallel.
std::pair<ParallelBranchId, ParallelBranchId> TwoBranches() {
    ParallelBranchId root;
    root.EnterNewParallelRoot();
    root.EnterNewParallelBranch();
    // The copy must be taken before the second branch is entered, since `root` itself then moves
    // on to become the right one.
    ParallelBranchId left = root;
    root.EnterNewParallelBranch();
    return {left, root};
}

TEST(SetableVariable, ReadsConflictWithConcurrentWritesOnly) {
    auto [left, right] = TwoBranches();

    SetableVariable reads_only(new Identifier("X"), nullptr, nullptr);
    reads_only.AddOccurrence(left, ReadOccurrence);
    // The second argument names the kind of recorded occurrence that is looked for, not the kind
    // of the new use: only a read was recorded, so asking for writes finds nothing.
    EXPECT_FALSE(reads_only.HasConcurentOccurrence(right, WriteOccurrence));
    EXPECT_TRUE(reads_only.HasConcurentOccurrence(right, ReadOccurrence));
    EXPECT_TRUE(reads_only.HasConcurentOccurrence(right, ReadOrWriteOccurrence));
    // The same read is no conflict when asked from its own branch.
    EXPECT_FALSE(reads_only.HasConcurentOccurrence(left, ReadOrWriteOccurrence));

    SetableVariable written(new Identifier("Y"), nullptr, nullptr);
    written.AddOccurrence(left, WriteOccurrence);
    written.AddOccurrence(left, WriteOccurrence);  // recorded once
    EXPECT_TRUE(written.HasConcurentOccurrence(right, WriteOccurrence));
    EXPECT_FALSE(written.HasConcurentOccurrence(right, ReadOccurrence));
}

TEST(OccurrenceList, EqualIdentitiesAreRecordedOnce) {
    OccurrenceList list;
    // A default identity, outside any parallel, is a valid one to record.
    ParallelBranchId here;
    list.AddOccurrence(here);
    list.AddOccurrence(here);
    ASSERT_NE(list.First(), nullptr);
    EXPECT_EQ(list.First()->next, nullptr);
}

// Once the checks are done the record is dropped: it then knows no occurrence, and one recorded
// after that (nothing does so today) is kept again as on a fresh record.
TEST(OccurrenceList, ForgottenRecordIsEmptyAndUsableAgain) {
    auto [left, right] = TwoBranches();

    SetableVariable variable(new Identifier("X"), nullptr, nullptr);
    variable.AddOccurrence(left, WriteOccurrence);
    variable.AddOccurrence(left, ReadOccurrence);
    // Makes sure that there was something to forget; otherwise the checks below would pass on an
    // empty record.
    ASSERT_TRUE(variable.HasConcurentOccurrence(right, WriteOccurrence));
    variable.ForgetOccurrences();
    // Every kind is asked from both branches, so a read or write left behind would show up from
    // the right one.
    for (OccurrenceIdentification kind : {ReadOccurrence, WriteOccurrence, ReadOrWriteOccurrence}) {
        EXPECT_FALSE(variable.HasConcurentOccurrence(right, kind)) << kind;
        EXPECT_FALSE(variable.HasConcurentOccurrence(left, kind)) << kind;
    }
    variable.AddOccurrence(left, WriteOccurrence);
    EXPECT_TRUE(variable.HasConcurentOccurrence(right, WriteOccurrence));
    // Only the write was added again, so the read recorded before the forgetting must not come
    // back with it.
    EXPECT_FALSE(variable.HasConcurentOccurrence(right, ReadOccurrence));

    OccurrenceList list;
    list.AddOccurrence(left);
    list.Forget();
    EXPECT_EQ(list.First(), nullptr);
    // Recording the same identity twice shows that duplicates are still detected after Forget.
    list.AddOccurrence(right);
    list.AddOccurrence(right);
    ASSERT_NE(list.First(), nullptr);
    EXPECT_EQ(list.First()->next, nullptr);
}

}  // namespace
