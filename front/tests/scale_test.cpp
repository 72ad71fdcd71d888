// Inputs far larger than ordinary programs: the checker's indexes must keep every operation cheap
// (this program runs under a ctest time limit, see front/CMakeLists.txt).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "front/identifier.h"
#include "front/statement.h"
#include "front/text_pointer.h"
#include "front/symbol_variable.h"

namespace {

unsigned Length(const OccurrenceList &list) {
    unsigned n = 0;
    for (ParallelBranchIdList *cell = list.First(); cell != nullptr; cell = cell->next) ++n;
    return n;
}

// One variable used once in each branch of one wide parallel statement: with a scan of every
// earlier use this took minutes.
TEST(OccurrenceList, ManyBranchesOfOneParallelStayCheap) {
    const int branches = 100000;
    ParallelBranchId at;
    at.EnterNewParallelRoot();
    OccurrenceList reads;
    int concurrent = 0;
    for (int i = 0; i < branches; ++i) {
        at.EnterNewParallelBranch();
        concurrent += reads.HasConcurentOccurrence(at);
        reads.AddOccurrence(at);
        reads.AddOccurrence(at);  // a second use in the same branch is not a new identity
    }
    EXPECT_EQ(concurrent, branches - 1);  // every branch but the first meets an earlier one
    EXPECT_EQ(Length(reads), unsigned(branches));
    at.ExitParallelRoot();
    EXPECT_FALSE(reads.HasConcurentOccurrence(at));  // after the parallel statement
    at.EnterNewParallelRoot();
    at.EnterNewParallelBranch();
    EXPECT_FALSE(reads.HasConcurentOccurrence(at));  // in a later parallel statement
}

// The index answers what the pairwise test answers, on identities from random nestings.
TEST(OccurrenceList, AgreesWithThePairwiseTest) {
    std::mt19937 random(12345);
    for (int round = 0; round < 40; ++round) {
        ParallelBranchId at;
        OccurrenceList list;
        std::vector<ParallelBranchId> recorded;
        for (int step = 0; step < 300; ++step) {
            switch (random() % 5) {
            case 0:
                at.EnterNewParallelRoot();
                at.EnterNewParallelBranch();
                break;
            case 1:
                if (at.GetDepth() > 0) at.EnterNewParallelBranch();
                break;
            case 2:
                if (at.GetDepth() > 0) at.ExitParallelRoot();
                break;
            default: {
                int expected = 0;
                for (const ParallelBranchId &other : recorded)
                    if (other.IsConcurentWith(at)) expected = 1;
                ASSERT_EQ(list.HasConcurentOccurrence(at), expected) << "round " << round << " step " << step;
                bool seen = false;
                for (const ParallelBranchId &other : recorded)
                    if (other == at) seen = true;
                if (!seen) recorded.push_back(at);
                list.AddOccurrence(at);
                ASSERT_EQ(Length(list), recorded.size());
            }
            }
        }
        // Identities shorter or longer than the recorded ones, and ones that never were recorded.
        for (const ParallelBranchId &probe : recorded) {
            ParallelBranchId deeper = probe;
            deeper.EnterNewParallelRoot();
            deeper.EnterNewParallelBranch();
            for (const ParallelBranchId &id : {probe, deeper}) {
                int expected = 0;
                for (const ParallelBranchId &other : recorded)
                    if (other.IsConcurentWith(id)) expected = 1;
                ASSERT_EQ(list.HasConcurentOccurrence(const_cast<ParallelBranchId &>(id)), expected);
            }
        }
    }
}

// 80000 permutations of nine letters: anagrams all fall in one bucket of the fixed-size table,
// which a scan of the bucket on each lookup made quadratic (minutes).
TEST(StringHashTable, OneCrowdedBucketStaysCheap) {
    StringHashTable table(1013);
    std::string name = "abcdefghi";
    std::vector<std::string> names;
    do names.push_back(name);
    while (std::next_permutation(name.begin(), name.end()) && names.size() < 80000);
    const unsigned expected_bucket = table.Hash("abcdefghi");
    for (unsigned i = 0; i < names.size(); ++i) {
        unsigned bucket, index;
        table.AddString(names[i].c_str(), bucket, index);
        ASSERT_EQ(bucket, expected_bucket);
        ASSERT_EQ(index, i);  // insertion order
    }
    EXPECT_EQ(table.Bucket(expected_bucket).Count(), names.size());
    for (unsigned i = names.size(); i-- > 0;) {
        unsigned bucket, index;
        table.AddString(names[i].c_str(), bucket, index);  // already there: the same entry
        ASSERT_EQ(index, i);
        ASSERT_STREQ(table.GetString(bucket, index), names[i].c_str());
        unsigned found = 0;
        ASSERT_TRUE(table.Bucket(bucket).Present(names[i].c_str(), found));
        ASSERT_EQ(found, i);
    }
    unsigned found = 0;
    EXPECT_FALSE(table.Bucket(expected_bucket).Present("hgfedcbaa", found));
    EXPECT_EQ(table.Bucket(expected_bucket).Count(), names.size());
}

// An expression reading a hundred thousand signals, each twice: searching the list for each read
// took minutes.
TEST(SignalIndexInfoGather, ManyDistinctSignalsStayCheap) {
    const unsigned signals = 100000;
    std::vector<front::TableIndex *> indexes;
    for (unsigned i = 0; i < signals; ++i) indexes.push_back(new front::TableIndex(i));
    TextPointer *at = new TextPointer(1, 1);
    SignalIndexInfoGather reads;
    for (int round = 0; round < 2; ++round)
        for (front::TableIndex *index : indexes) reads.Add(at, index);
    ASSERT_EQ(reads.List()->size(), int(signals));
    SignalIndexInfoListIterator next(reads.List());
    unsigned expected = 0;
    while (SignalIndexInfo *info = next()) ASSERT_EQ(info->index, indexes[expected++]);
    EXPECT_EQ(expected, signals);
}

}  // namespace
