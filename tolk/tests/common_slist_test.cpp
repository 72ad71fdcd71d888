/*
 * Checks a list of untyped pointers: adding at the tail or the head, taking from the front,
 * membership, clearing and reuse. The tests store addresses of three file-level ints, which
 * outlive the lists, and compare those addresses rather than the values behind them. Walk turns a
 * list into a vector in iteration order, so one comparison covers both order and length.
 */
#include "tolk/slist.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Stored pointers must not be null: the iterator reports its end with null, so a null element
// would cut the walk short.
std::vector<int *> Walk(slist &l) {
    std::vector<int *> seen;
    slist_iterator next(&l);
    while (void *e = next())
        seen.push_back(static_cast<int *>(e));
    return seen;
}

int a = 1, b = 2, c = 3;

TEST(Slist, EmptyList) {
    slist l;
    EXPECT_TRUE(l.empty());
    EXPECT_EQ(l.size(), 0);
    EXPECT_EQ(l.member(&a), 0);
    EXPECT_EQ(l.get(), nullptr);
    slist_iterator next(&l);
    EXPECT_EQ(next(), nullptr);
}

TEST(Slist, AppendKeepsOrderInsertReverses) {
    slist appended, inserted;
    for (int *p : {&a, &b, &c}) {
        appended.append(p);
        inserted.insert(p);
    }
    EXPECT_EQ(Walk(appended), (std::vector<int *>{&a, &b, &c}));
    EXPECT_EQ(Walk(inserted), (std::vector<int *>{&c, &b, &a}));
    EXPECT_EQ(appended.first(), &a);
    EXPECT_EQ(inserted.first(), &c);
    EXPECT_EQ(appended.size(), 3);
}

TEST(Slist, IteratorStaysAtEndAndRestarts) {
    slist l(&a);
    l.append(&b);
    slist_iterator next(&l);
    EXPECT_EQ(next(), &a);
    EXPECT_EQ(next(), &b);
    EXPECT_EQ(next(), nullptr);
    EXPECT_EQ(next(), nullptr);
    next.init(&l);
    EXPECT_EQ(next(), &a);
}

TEST(Slist, MemberComparesPointersNotValues) {
    // Equal to a in value (1) but at another address, so a search by value would find it.
    int same_value = 1;
    slist l;
    l.append(&a);
    EXPECT_EQ(l.member(&a), 1);
    EXPECT_EQ(l.member(&same_value), 0);
}

TEST(Slist, GetRemovesFromTheFront) {
    slist one(&a);
    EXPECT_EQ(one.get(), &a);
    EXPECT_TRUE(one.empty());
    EXPECT_EQ(one.get(), nullptr);

    slist l;
    l.append(&a);
    l.append(&b);
    l.append(&c);
    EXPECT_EQ(l.get(), &a);
    EXPECT_EQ(Walk(l), (std::vector<int *>{&b, &c}));
    l.append(&a);  // the tail is still right after removing the head
    EXPECT_EQ(Walk(l), (std::vector<int *>{&b, &c, &a}));
}

TEST(Slist, ClearEmptiesAndListIsReusable) {
    slist l;
    l.append(&a);
    l.append(&b);
    l.clear();
    EXPECT_TRUE(l.empty());
    l.insert(&c);
    EXPECT_EQ(Walk(l), (std::vector<int *>{&c}));
}

}  // namespace
