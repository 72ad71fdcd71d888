#include "tessil/pragma_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tessil/test_hooks.h"

namespace {

// Owns the pragmas a test parses; lists never free them.
class PragmaListTest : public ::testing::Test {
protected:
    // These settings outlive a test. Resetting them both before and after keeps a test independent
    // of what ran earlier, even when a failed assertion ends it halfway.
    void SetUp() override {
        PragmaList::ResetComputedFlags();
        UnknownPragma::raw_print = 0;
    }
    void TearDown() override {
        PragmaList::ResetComputedFlags();
        UnknownPragma::raw_print = 0;
    }

    Pragma *Make(const std::string &text) {
        buffers.emplace_back(text.begin(), text.end());
        buffers.back().push_back('\0');
        char *cursor = buffers.back().data();
        owned.emplace_back(Pragma::Parse(cursor));
        return owned.back().get();
    }

    PragmaList List(std::initializer_list<const char *> texts) {
        PragmaList l;
        for (const char *t : texts) l.Append(Make(t));
        return l;
    }

    static std::string Printed(const PragmaList &l, const char *sep = " ", const char *open = nullptr,
                               const char *close = nullptr) {
        std::ostringstream os;
        l.Print(os, sep, open, close);
        return os.str();
    }

    // Tells a missing list, "null", from one that is present but empty, "()".
    static std::string Printed(const IndexList *l) {
        if (!l) return "null";
        std::ostringstream os;
        os << "(" << *l << ")";
        return os.str();
    }

    std::vector<std::vector<char>> buffers;
    std::vector<std::unique_ptr<Pragma>> owned;
};

TEST_F(PragmaListTest, CountersFollowAppendConsConcatAndRemove) {
    PragmaList a = List({"%lc: 1 2 0%", "%awaited: 1%", "%name: x%"});
    PragmaList b = List({"%awaited: 2%", "%count:%"});
    EXPECT_EQ(a.CountOfKind(Pragma::AwaitedPragmaKind), 1);
    a.Cons(Make("%inst: 3%"));
    EXPECT_EQ(Printed(a), "%inst: 3% %lc: 1 2 0% %awaited: 1% %name: x%");
    a.Concat(b);
    // Three appended, one put in front and two joined make 6.
    EXPECT_EQ(a.Length(), 6);
    EXPECT_EQ(a.CountOfKind(Pragma::AwaitedPragmaKind), 2);
    EXPECT_TRUE(a.GetIsCounter());
    EXPECT_EQ(Printed(a), "%inst: 3% %lc: 1 2 0% %awaited: 1% %name: x% %awaited: 2% %count: %");

    Pragma *removed = a.RemoveAwaited();
    ASSERT_NE(removed, nullptr);
    EXPECT_EQ(removed->Kind(), Pragma::AwaitedPragmaKind);
    EXPECT_EQ(removed, owned[1].get());
    EXPECT_TRUE(a.IsPragmaInList(Pragma::AwaitedPragmaKind));
    EXPECT_EQ(a.RemoveAwaited(), owned[3].get());
    EXPECT_FALSE(a.IsPragmaInList(Pragma::AwaitedPragmaKind));
    EXPECT_EQ(a.RemoveAwaited(), nullptr);
    EXPECT_EQ(a.Length(), 4);
    // Removing the head and the tail keeps the list walkable.
    EXPECT_EQ(a.RemovePragmaOfKind(Pragma::InstanceNumPragmaKind), owned[5].get());
    EXPECT_EQ(a.RemovePragmaOfKind(Pragma::CountPragmaKind), owned[4].get());
    EXPECT_EQ(Printed(a), "%lc: 1 2 0% %name: x%");
    EXPECT_EQ(a.Last(), owned[2].get());
    EXPECT_EQ(a.RemoveNamePragma(), owned[2].get());
    EXPECT_EQ(a.Last(), owned[0].get());
    a.Append(Make("%wire:%"));
    EXPECT_EQ(Printed(a), "%lc: 1 2 0% %wire: %");
    EXPECT_EQ(a.Length(), 2);
}

TEST_F(PragmaListTest, SingleAwaitedRemoved) {
    PragmaList l = List({"%awaited: 4 5%"});
    Pragma *p = l.RemoveAwaited();
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(l.IsPragmaInList(Pragma::AwaitedPragmaKind));
    EXPECT_TRUE(l.Empty());
    l.Append(Make("%name: y%"));
    EXPECT_EQ(Printed(l), "%name: y%");
}

TEST_F(PragmaListTest, QueriesWithAndWithoutPragmas) {
    PragmaList full = List({"%lc: 1 2 0%", "%lc_end: 3 4 0%", "%instance: 5 6 1%", "%inst: 7%", "%incarn: 2 3%",
                            "%name: n%", "%previous: 8%", "%sigbool: $1%", "%sigval: 9%", "%preval: 10%",
                            "%count:%", "%wire:%", "%register:%"});
    PragmaList empty;

    EXPECT_EQ(full.GetLcPragma(1)->LineNum(), 1);
    EXPECT_EQ(full.GetEndPragma()->LineNum(), 3);
    EXPECT_EQ(full.GetInstancePragma()->InstanceNum(), 1);
    EXPECT_EQ(full.GetIncarnPragma()->IncarnNum(), 3);
    EXPECT_TRUE(full.GetIsIncarnPragma());
    EXPECT_STREQ(full.GetName(), "n");
    EXPECT_TRUE(full.GetPreviousIndex() == Index(8, 0));
    EXPECT_TRUE(full.GetInstanceNumIndex() == Index(7, 0));
    // The dollar sign in "$1" shows up as the second part of the index: Index(1, 1), where the
    // plain "8" above gives Index(8, 0).
    EXPECT_TRUE(full.GetSigBoolIndex() == Index(1, 1));
    EXPECT_TRUE(full.GetSigValIndex() == Index(9, 0));
    EXPECT_TRUE(full.GetPreValIndex() == Index(10, 0));
    EXPECT_TRUE(full.GetIsSigBool());
    EXPECT_TRUE(full.GetIsSigVal());
    EXPECT_TRUE(full.GetIsCounter());
    EXPECT_TRUE(full.GetIsWire());
    EXPECT_TRUE(full.GetIsRegister());
    EXPECT_FALSE(full.GetIsFirstSignal());
    EXPECT_EQ(full.GetPragmaOfKind(Pragma::NamePragmaKind), owned[5].get());

    std::unique_ptr<LcPragma> lc(empty.GetLcPragma(1));
    EXPECT_FALSE(lc->IsDefined());
    EXPECT_EQ(lc->LineNum(), -1);
    EXPECT_EQ(lc->ColumnNum(), -1);
    EXPECT_EQ(lc->InstanceNum(), -1);
    std::unique_ptr<LcPragma> end(empty.GetEndPragma()), inst(empty.GetInstancePragma());
    EXPECT_FALSE(end->IsDefined());
    EXPECT_FALSE(inst->IsDefined());
    std::unique_ptr<IncarnPragma> incarn(empty.GetIncarnPragma());
    EXPECT_EQ(incarn->ActionRank(), -1);
    EXPECT_EQ(incarn->IncarnNum(), -1);
    EXPECT_FALSE(empty.GetIsIncarnPragma());
    EXPECT_EQ(empty.GetName(), nullptr);
    EXPECT_TRUE(empty.GetPreviousIndex().IsUndefined());
    EXPECT_TRUE(empty.GetInstanceNumIndex().IsUndefined());
    EXPECT_TRUE(empty.GetSigBoolIndex().IsUndefined());
    EXPECT_TRUE(empty.GetSigValIndex().IsUndefined());
    EXPECT_TRUE(empty.GetPreValIndex().IsUndefined());
    EXPECT_FALSE(empty.GetIsCounter() || empty.GetIsWire() || empty.GetIsRegister() || empty.GetIsSigVal());
    EXPECT_EQ(empty.GetPragmaOfKind(Pragma::NamePragmaKind), nullptr);

    // previous: first: is not a previous index, but marks the first signal.
    PragmaList first = List({"%previous: first:%"});
    EXPECT_TRUE(first.GetPreviousIndex().IsUndefined());
    EXPECT_TRUE(first.GetIsFirstSignal());
}

TEST_F(PragmaListTest, SignalListDefaults) {
    PragmaList none;
    PragmaList own = List({"%awaited: 7%", "%emitted: 8%", "%haltset: 9%"});
    // These two signals make up the static default that the awaited queries fall back on.
    PragmaList::AppendToAwaitedDefaultList(Index(0, 0));
    PragmaList::AppendToAwaitedDefaultList(Index(1, 0));

    // Before any computed: pragma.
    EXPECT_EQ(Printed(none.GetPAwaitedList()), "(0 1)");
    EXPECT_EQ(Printed(&none.GetAwaitedList()), "(0 1)");
    EXPECT_EQ(Printed(none.GetPEmittedList()), "null");
    EXPECT_EQ(Printed(none.GetPHaltset()), "null");
    // The reference form cannot say "null", so where the pointer form returns null it gives an
    // empty list.
    EXPECT_EQ(Printed(&none.GetEmittedList()), "()");
    EXPECT_EQ(Printed(&none.GetHaltset()), "()");
    EXPECT_EQ(Printed(own.GetPAwaitedList()), "(7)");
    EXPECT_EQ(Printed(own.GetPEmittedList()), "(8)");
    EXPECT_EQ(Printed(own.GetPHaltset()), "(9)");
    EXPECT_EQ(&PragmaList::GetAwaitedDefaultList(), &PragmaList::AllSignalList);

    // Any computed flag makes every absent list empty, whichever row it names.
    Make("%computed: awaited:%");
    EXPECT_EQ(Printed(none.GetPAwaitedList()), "()");
    EXPECT_EQ(Printed(none.GetPEmittedList()), "()");
    EXPECT_EQ(Printed(none.GetPHaltset()), "()");
    // The answer is one shared static list, so a caller must neither free nor change it.
    EXPECT_EQ(none.GetPEmittedList(), &PragmaList::EmptyIndexList);
    EXPECT_EQ(Printed(own.GetPEmittedList()), "(8)");

    // A new module: no flag, no signal.
    PragmaList::ResetComputedFlags();
    EXPECT_EQ(Printed(none.GetPEmittedList()), "null");
    // The reset also emptied the signal list. The text alone would not tell it from the shared
    // empty list, so the next line compares addresses.
    EXPECT_EQ(Printed(none.GetPAwaitedList()), "()");
    EXPECT_EQ(none.GetPAwaitedList(), &PragmaList::AllSignalList);
}

TEST_F(PragmaListTest, PrintForms) {
    PragmaList empty;
    // Print leaves out the brackets for an empty list, while GenericPrint with a last argument of
    // 1 writes them, as the next case shows.
    EXPECT_EQ(Printed(empty, ", ", "[", "]"), "");
    std::ostringstream os;
    empty.GenericPrint(os, PragmaList::PragmaPrinter, ", ", "[", "]", 1);
    EXPECT_EQ(os.str(), "[]");

    PragmaList l = List({"%inst: 1%", "%foo: 2%", "%count:%"});
    EXPECT_EQ(Printed(l, ", ", "[", "]"), "[%inst: 1%, , %count: %]");
    EXPECT_EQ(Printed(l, nullptr, nullptr, nullptr), "%inst: 1%%count: %");
    UnknownPragma::raw_print = 1;
    EXPECT_EQ(Printed(l, ", ", "[", "]"), "[%inst: 1%, %foo: 2%, %count: %]");
    std::ostringstream all;
    // Insertion into a stream uses no separator and no brackets.
    all << l;
    EXPECT_EQ(all.str(), "%inst: 1%%foo: 2%%count: %");
}

TEST_F(PragmaListTest, ConcatWalksBothInOrder) {
    PragmaList a = List({"%inst: 1%", "%inst: 2%"});
    PragmaList b = List({"%inst: 3%"});
    PragmaList empty;
    // Joining an empty list must leave the length and the end alone, or the next join would link
    // in the wrong place.
    a.Concat(empty);
    EXPECT_EQ(a.Length(), 2);
    a.Concat(b);
    EXPECT_EQ(a.Length(), 3);
    PragmaListIterator next(a);
    std::vector<Pragma *> seen;
    while (Pragma *p = next()) seen.push_back(p);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0], owned[0].get());
    EXPECT_EQ(seen[1], owned[1].get());
    EXPECT_EQ(seen[2], owned[2].get());
    EXPECT_EQ(a.CountOfKind(Pragma::InstanceNumPragmaKind), 3);
    // Concat onto an empty list.
    PragmaList c;
    c.Concat(a);
    EXPECT_EQ(Printed(c), "%inst: 1% %inst: 2% %inst: 3%");
    EXPECT_EQ(c.CountOfKind(Pragma::InstanceNumPragmaKind), 3);
}

TEST_F(PragmaListTest, CopiesCollectAndEquality) {
    // Made on the heap so that it can be deleted before its copies are read: none of the three may
    // depend on the source list still being there.
    PragmaList *source = new PragmaList(List({"%lc: 1 1 0%", "%name: a%", "%lc: 2 2 0%"}));
    PragmaList deep(*source, 1), shared(*source, 0), plain(*source);
    delete source;
    for (const PragmaList *l : {&deep, &shared, &plain}) {
        EXPECT_EQ(Printed(*l), "%lc: 1 1 0% %name: a% %lc: 2 2 0%");
        EXPECT_EQ(l->CountOfKind(Pragma::LcPragmaKind), 2);
        EXPECT_STREQ(l->GetName(), "a");
    }
    // Removing from one sharer leaves the others' pragmas in place.
    EXPECT_EQ(deep.RemoveNamePragma(), owned[1].get());
    EXPECT_STREQ(plain.GetName(), "a");

    std::unique_ptr<PragmaList> lcs(plain.GetLcPragmaList());
    EXPECT_EQ(Printed(*lcs), "%lc: 1 1 0% %lc: 2 2 0%");
    std::unique_ptr<PragmaList> none(plain.CollectPragmasOfKind(Pragma::WirePragmaKind));
    EXPECT_TRUE(none->Empty());

    // This form compares contents: the argument is parsed anew and has an address of its own, yet
    // it matches. Changing only the last number, 0 to 1, is enough to make it differ.
    EXPECT_TRUE(plain.IsPragmaInList(*Make("%lc: 2 2 0%")));
    EXPECT_FALSE(plain.IsPragmaInList(*Make("%lc: 2 2 1%")));
    EXPECT_FALSE(plain.IsPragmaInList(*Make("%wire:%")));

    PragmaList moved(std::move(plain));
    EXPECT_EQ(moved.Length(), 3);
    EXPECT_EQ(moved.CountOfKind(Pragma::LcPragmaKind), 2);
}

TEST_F(PragmaListTest, EmptyListCornerCases) {
    PragmaList l;
    int before = tessil_test::internal_errors;
    EXPECT_EQ(l.Last(), nullptr);
    EXPECT_EQ(tessil_test::internal_errors, before + 1);
    l.Append(static_cast<Pragma *>(nullptr));
    EXPECT_TRUE(l.Empty());
    EXPECT_EQ(l.RemovePragmaOfKind(Pragma::LcPragmaKind), nullptr);
    // A kind the list cannot hold, even a negative one, must answer false or zero and not be used
    // as an index into the counts.
    EXPECT_FALSE(l.IsPragmaInList(99));
    EXPECT_EQ(l.CountOfKind(-1), 0);
}

// A list of one pragma holds it without cells; the second one brings the cells. Sharers and copies
// must not see each other's later changes either way.
TEST_F(PragmaListTest, SinglePragmaListsGrowAndShare) {
    // The indexes in owned run through the whole test: 0 lc, 1 name, 2 inst, 3 wire, 4 count, 5
    // register.
    PragmaList one = List({"%lc: 1 2 0%"});
    PragmaList copy(one);
    PragmaList shared(one, 0), deep(one, 1);
    EXPECT_EQ(one.Last(), owned[0].get());
    EXPECT_EQ(one.CountOfKind(Pragma::LcPragmaKind), 1);

    one.Append(Make("%name: a%"));
    EXPECT_EQ(Printed(one), "%lc: 1 2 0% %name: a%");
    EXPECT_EQ(one.Length(), 2);
    EXPECT_STREQ(one.GetName(), "a");
    for (const PragmaList *l : {&copy, &shared, &deep}) {
        EXPECT_EQ(Printed(*l), "%lc: 1 2 0%");
        EXPECT_EQ(l->GetName(), nullptr);
        EXPECT_EQ(l->Length(), 1);
    }

    copy.Cons(Make("%inst: 4%"));
    EXPECT_EQ(Printed(copy), "%inst: 4% %lc: 1 2 0%");
    EXPECT_EQ(copy.Last(), owned[0].get());
    EXPECT_EQ(Printed(shared), "%lc: 1 2 0%");

    // A single list concatenated onto itself, onto a longer one and a longer one onto it.
    shared.Concat(shared);
    // The list was both source and target. Joining must stop at the old end; walking until the
    // growing list ends would never finish.
    EXPECT_EQ(Printed(shared), "%lc: 1 2 0% %lc: 1 2 0%");
    EXPECT_EQ(shared.CountOfKind(Pragma::LcPragmaKind), 2);
    one.Concat(deep);
    EXPECT_EQ(Printed(one), "%lc: 1 2 0% %name: a% %lc: 1 2 0%");
    EXPECT_EQ(one.CountOfKind(Pragma::LcPragmaKind), 2);
    deep.Concat(copy);
    EXPECT_EQ(Printed(deep), "%lc: 1 2 0% %inst: 4% %lc: 1 2 0%");
    EXPECT_EQ(deep.CountOfKind(Pragma::InstanceNumPragmaKind), 1);
    EXPECT_EQ(Printed(copy), "%inst: 4% %lc: 1 2 0%");

    // Removing the only pragma empties the list; the kinds go with it.
    PragmaList single = List({"%wire:%"});
    PragmaList keeps(single);
    EXPECT_EQ(single.RemovePragmaOfKind(Pragma::WirePragmaKind), owned[3].get());
    EXPECT_TRUE(single.Empty());
    EXPECT_FALSE(single.GetIsWire());
    EXPECT_EQ(single.CountOfKind(Pragma::WirePragmaKind), 0);
    EXPECT_TRUE(keeps.GetIsWire());

    // Removing down to one from cells keeps the kinds of what is left.
    PragmaList two = List({"%count:%", "%register:%"});
    EXPECT_EQ(two.RemovePragmaOfKind(Pragma::CountPragmaKind), owned[4].get());
    EXPECT_FALSE(two.GetIsCounter());
    EXPECT_TRUE(two.GetIsRegister());
    EXPECT_EQ(two.Last(), owned[5].get());

    // Assignments over lists of every size.
    PragmaList target = List({"%inst: 7%", "%inst: 8%"});
    // The old contents must go entirely, both when an empty list is assigned and when a shorter or
    // longer one is.
    target = single;
    EXPECT_TRUE(target.Empty());
    target = keeps;
    EXPECT_EQ(Printed(target), "%wire: %");
    target = one;
    EXPECT_EQ(target.Length(), 3);
    PragmaList &alias = target;
    // Assigning a list to itself through another name must not drop the contents before they are
    // copied.
    target = alias;
    EXPECT_EQ(target.Length(), 3);
    PragmaList moved(std::move(target));
    // A list that was moved from is empty and can be used again, as the assignment below does.
    EXPECT_TRUE(target.Empty());
    EXPECT_EQ(moved.Length(), 3);
    target = std::move(keeps);
    EXPECT_EQ(Printed(target), "%wire: %");
}

// Lists of up to two pragmas hold them in place, longer ones in cells: every operation must read
// the same on both sides of that change.
class PragmaListSizes : public PragmaListTest {
protected:
    // One pragma of a kind of its own per position.
    static constexpr const char *Texts[] = {"%inst: 1%", "%lc: 2 3 0%", "%name: n%", "%count:%", "%wire:%"};
    static constexpr int Kinds[] = {Pragma::InstanceNumPragmaKind, Pragma::LcPragmaKind, Pragma::NamePragmaKind,
                                    Pragma::CountPragmaKind, Pragma::WirePragmaKind};

    // The first n of the pragmas, made afresh, appended (or consed in reverse).
    PragmaList Built(int n, bool cons, std::vector<Pragma *> &made) {
        made.clear();
        for (int i = 0; i < n; ++i) made.push_back(Make(Texts[i]));
        PragmaList l;
        if (cons)
            for (int i = n - 1; i >= 0; --i) l.Cons(made[i]);
        else
            for (Pragma *p : made) l.Append(p);
        return l;
    }

    static std::vector<Pragma *> Walked(const PragmaList &l) {
        std::vector<Pragma *> seen;
        PragmaListIterator next(l);
        while (Pragma *p = next()) seen.push_back(p);
        return seen;
    }
};

TEST_F(PragmaListSizes, BuildWalkAndRemoveAtEveryPosition) {
    // Sizes 0 to 2 are held in place and 3 to 5 in cells, so the loop covers both forms and the
    // step between them.
    for (int n = 0; n <= 5; ++n) {
        for (bool cons : {false, true}) {
            SCOPED_TRACE(testing::Message() << n << (cons ? " consed" : " appended"));
            std::vector<Pragma *> made;
            PragmaList l = Built(n, cons, made);
            EXPECT_EQ(l.Length(), n);
            EXPECT_EQ(l.Empty(), n == 0);
            EXPECT_EQ(Walked(l), made);
            // Last on an empty list reports an internal error, so it is asked only when there is
            // something to return.
            if (n > 0) {
                EXPECT_EQ(l.Last(), made.back());
            }
            // The first n kinds occur once each and the others not at all; for n = 2 the counts
            // are 1, 1, 0, 0, 0.
            for (int i = 0; i < 5; ++i) EXPECT_EQ(l.CountOfKind(Kinds[i]), i < n ? 1 : 0) << i;

            for (int gone = 0; gone < n; ++gone) {
                SCOPED_TRACE(gone);
                PragmaList r = Built(n, cons, made);
                PragmaList before(r, 1);
                EXPECT_EQ(r.RemovePragmaOfKind(Kinds[gone]), made[gone]);
                // Each kind occurs once, so a second removal must find nothing; this catches a
                // count that was not lowered.
                EXPECT_EQ(r.RemovePragmaOfKind(Kinds[gone]), nullptr);
                std::vector<Pragma *> left = made;
                left.erase(left.begin() + gone);
                EXPECT_EQ(Walked(r), left);
                EXPECT_EQ(r.Length(), n - 1);
                EXPECT_FALSE(r.IsPragmaInList(Kinds[gone]));
                if (n > 1) {
                    EXPECT_EQ(r.Last(), left.back());
                }
                // Growing again after the removal appends at the tail.
                Pragma *extra = Make("%register:%");
                r.Append(extra);
                left.push_back(extra);
                EXPECT_EQ(Walked(r), left);
                EXPECT_EQ(r.Last(), extra);
                // A deep copy taken before is untouched.
                EXPECT_EQ(Walked(before), made);
            }
        }
    }
}

// A removal from a list whose cells other lists walk too leaves those lists whole.
TEST_F(PragmaListSizes, RemovalLeavesSharersWhole) {
    for (int n = 3; n <= 5; ++n) {
        for (int gone = 0; gone < n; ++gone) {
            SCOPED_TRACE(testing::Message() << n << " less " << gone);
            std::vector<Pragma *> made;
            PragmaList r = Built(n, false, made);
            PragmaList plain(r), shallow(r, 0);
            PragmaList joined;
            joined.Append(Make("%register:%"));
            joined.Concat(r);
            // Recorded before the removal, as the reference for joined afterwards.
            std::vector<Pragma *> joined_walk = Walked(joined);

            EXPECT_EQ(r.RemovePragmaOfKind(Kinds[gone]), made[gone]);
            std::vector<Pragma *> left = made;
            left.erase(left.begin() + gone);
            EXPECT_EQ(Walked(r), left);
            EXPECT_EQ(r.Length(), n - 1);
            // The stored length, end and counts are checked as well as the walk, since each could
            // go wrong while the cells stay right.
            for (const PragmaList *l : {&plain, &shallow}) {
                EXPECT_EQ(Walked(*l), made);
                EXPECT_EQ(l->Length(), n);
                EXPECT_EQ(l->Last(), made.back());
                EXPECT_EQ(l->CountOfKind(Kinds[gone]), 1);
            }
            EXPECT_EQ(Walked(joined), joined_walk);
            EXPECT_EQ(joined.Length(), n + 1);
            // The sharers still grow at their own tails.
            Pragma *extra = Make("%register:%");
            plain.Append(extra);
            EXPECT_EQ(plain.Last(), extra);
            // Growth of one sharer must not show in another, even though both began with the same
            // end.
            EXPECT_EQ(Walked(shallow), made);
            EXPECT_EQ(Walked(r), left);
        }
    }
}

// Tries all 25 pairs of sizes, so that each side is empty, in place or in cells in turn, including
// sums that cross from one form to the other, such as 1 and 2.
TEST_F(PragmaListSizes, ConcatOfEverySizeOntoEverySize) {
    for (int n = 0; n <= 4; ++n) {
        for (int m = 0; m <= 4; ++m) {
            SCOPED_TRACE(testing::Message() << n << " then " << m);
            std::vector<Pragma *> front_made, back_made;
            PragmaList front = Built(n, false, front_made);
            PragmaList back = Built(m, false, back_made);
            front.Concat(back);
            std::vector<Pragma *> all = front_made;
            all.insert(all.end(), back_made.begin(), back_made.end());
            EXPECT_EQ(Walked(front), all);
            EXPECT_EQ(front.Length(), n + m);
            if (n + m > 0) {
                EXPECT_EQ(front.Last(), all.back());
            }
            EXPECT_EQ(front.CountOfKind(Pragma::LcPragmaKind), (n > 1) + (m > 1));
            // Joining must not change the list that was joined.
            EXPECT_EQ(Walked(back), back_made);
            // The other list may go: what was linked stays walkable.
            back = PragmaList();
            EXPECT_EQ(Walked(front), all);
            // Onto itself.
            PragmaList twice(front, 1);
            // Done on a deep copy, so that a failure here cannot come from cells shared with front
            // or back.
            twice.Concat(twice);
            std::vector<Pragma *> doubled = all;
            doubled.insert(doubled.end(), all.begin(), all.end());
            EXPECT_EQ(Walked(twice), doubled);
        }
    }
}

TEST_F(PragmaListSizes, CopiesOfTwoInPlaceGrowApart) {
    std::vector<Pragma *> made;
    PragmaList two = Built(2, false, made);
    PragmaList shared(two, 0), copy(two);
    Pragma *third = Make("%name: c%");
    two.Append(third);
    EXPECT_EQ(Walked(two), (std::vector<Pragma *>{made[0], made[1], third}));
    EXPECT_EQ(Walked(shared), made);
    EXPECT_EQ(Walked(copy), made);
    EXPECT_EQ(shared.GetName(), nullptr);
    EXPECT_STREQ(two.GetName(), "c");
    Pragma *head = Make("%count:%");
    copy.Cons(head);
    EXPECT_EQ(Walked(copy), (std::vector<Pragma *>{head, made[0], made[1]}));
    EXPECT_TRUE(copy.GetIsCounter());
    EXPECT_FALSE(shared.GetIsCounter());
}

// A kind a program defines beyond the library's is listed but never counted.
class ProgramPragma : public Pragma {
public:
    // The number lies past the last library kind, so it has no counter; using it as an index would
    // reach outside the counts.
    ProgramPragma() : Pragma(static_cast<PragmaKind>(NumberOfPragmaKinds + 3)) {}
    void Print(std::ostream &os) const override { os << "%mine%"; }
};

TEST_F(PragmaListTest, ProgramKindsAreListedNotCounted) {
    ProgramPragma mine, other;
    PragmaList l;
    l.Append(&mine);
    EXPECT_EQ(l.Length(), 1);
    EXPECT_EQ(l.CountOfKind(mine.Kind()), 0);
    EXPECT_EQ(l.GetPragmaOfKind(mine.Kind()), nullptr);
    l.Append(&other);
    l.Append(Make("%foo: 1%"));
    EXPECT_EQ(Printed(l), "%mine% %mine% ");
    EXPECT_EQ(l.CountOfKind(mine.Kind()), 0);
    EXPECT_EQ(l.CountOfKind(Pragma::UnknownPragmaKind), 1);
    EXPECT_EQ(l.RemovePragmaOfKind(mine.Kind()), nullptr);
    EXPECT_EQ(l.Length(), 3);
}

}  // namespace
