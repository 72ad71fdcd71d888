// Table storage: entries are built as they are reached, keep their addresses, and a few far numbers
// in a table of a huge declared count build no more than they name.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "tolk/tables.h"

using namespace tolk;

namespace {

TEST(TableStorage, EntriesKeepTheirAddressesAsTheTableGrows) {
    HaltTable t(100000);
    HaltEntry *first = &t[0];
    first->number = 0;
    for (int i = 1; i < 100000; i++)
        t[i].number = i;
    EXPECT_EQ(&t[0], first);
    EXPECT_EQ(t[0].number, 0);
    EXPECT_EQ(t[99999].number, 99999);
}

TEST(TableStorage, ForEachVisitsBuiltEntriesInNumberOrder) {
    struct Case {
        int count;
        std::vector<int> reached;  // in the order they are reached
    } cases[] = {
        {10, {3, 1, 7}},
        {2000000000, {5, 1999999999, 0, 1000000}},  // far numbers of a hostile count
        {1, {0}},
    };
    for (const Case &c : cases) {
        HaltTable t(c.count);
        for (int n : c.reached)
            t[n].number = n;
        std::vector<int> seen;
        int built = 0;
        t.ForEach([&](HaltEntry &e) {
            built++;
            if (e.number != -1)
                seen.push_back(e.number);
        });
        std::vector<int> expected = c.reached;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(seen, expected) << c.count;
        // Filler entries stay within a bound of the entries reached, whatever the numbers.
        EXPECT_LE(built, 2 * int(c.reached.size()) + 1024 + 64) << c.count;
    }
}

TEST(TableStorage, AFarEntryKeepsItsContentsWhenTheNumbersBelowFillIn) {
    // Each far number is too far for the pages when reached first; filling the numbers below it
    // then grows the pages up to its page.
    for (int far : {1030, 1087, 1100, 5000}) {
        HaltTable t(10000);
        HaltEntry *held = &t[far];
        held->number = far;
        for (int i = 0; i < far; i++)
            t[i].number = i;
        EXPECT_EQ(&t[far], held) << far;
        EXPECT_EQ(t[far].number, far) << far;
        std::vector<int> numbers;
        t.ForEachNumbered([&](int i, HaltEntry &e) {
            if (e.number != -1) {
                EXPECT_EQ(e.number, i);
                numbers.push_back(i);
            }
        });
        EXPECT_EQ(int(numbers.size()), far + 1) << far;
        EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end())) << far;
    }
}

// Entries read one after the other stay in the pages however many there are: neighbours sit side by
// side instead of each in a node of its own.
TEST(TableStorage, SequentialEntriesShareThePages) {
    const int n = 200000;
    StatementTable t(n);
    int adjacent = 0;
    StatementEntry *previous = &t[0];
    for (int i = 1; i < n; i++) {
        StatementEntry *e = &t[i];
        // Referring again to an entry already reached does not count as reaching a new one.
        EXPECT_EQ(&t[i - 1], previous);
        if (e == previous + 1)
            adjacent++;
        previous = e;
    }
    EXPECT_GT(adjacent, n / 10 * 9);
}

// Counts around a page and around the size below which every entry goes to the pages, reached
// front to back and back to front: each number names one entry of its own, kept in place while
// the others are built, and a walk gives them all in number order.
TEST(TableStorage, EveryCountAroundThePageEdgesKeepsOneEntryPerNumber) {
    for (int count : {0, 1, 63, 64, 65, 128, 129, 1023, 1024, 1025, 1100}) {
        for (bool backwards : {false, true}) {
            SignalTable t(count);
            std::vector<SignalEntry *> where(count);
            for (int k = 0; k < count; k++) {
                int i = backwards ? count - 1 - k : k;
                where[i] = &t[i];
                where[i]->number = i;
                where[i]->flags = i * 3;
            }
            std::vector<int> walked;
            t.ForEachNumbered([&](int i, SignalEntry &e) {
                EXPECT_EQ(e.number, i) << count;
                EXPECT_EQ(&e, where[i]) << count << " at " << i;
                walked.push_back(i);
            });
            ASSERT_EQ(int(walked.size()), count) << count << (backwards ? " backwards" : "");
            for (int i = 0; i < count; i++) {
                EXPECT_EQ(walked[i], i) << count;
                EXPECT_EQ(&t[i], where[i]) << count << " at " << i;
                EXPECT_EQ(t[i].flags, i * 3) << count << " at " << i;
            }
        }
    }
}

}  // namespace
