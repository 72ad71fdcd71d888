// The undo log and the containers it is built from.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "automaton/bit_vector.h"
#include "automaton/hash_set.h"
#include "automaton/hashtable.h"
#include "automaton/undo.h"

// Leaks kept: the undo log is one per run and is never taken down.

using namespace trov;

namespace {

// Notes every restore, so the order in which the log puts objects back can be read.
std::vector<std::string> restored;

class Probe : public TROVUndoable {
public:
    explicit Probe(std::string name) : name(std::move(name)) {}
    void Save(TROVUndoData &data) const override { data.word[0] = value; }
    void Restore(const TROVUndoData &data) override {
        value = static_cast<int>(data.word[0]);
        restored.push_back(name + "=" + std::to_string(value));
    }
    std::string name;
    int value = 0;
};

std::vector<int> Elements(const TROVChainedList<int> &list) {
    std::vector<int> out;
    for (int *e : list) out.push_back(*e);
    return out;
}

class UndoTest : public ::testing::Test {
protected:
    void SetUp() override {
        TROVUndoManager::Initialize();
        restored.clear();
        // Every test leaves the log as it found it: one block, no checkpoint.
        ASSERT_EQ(TROVUndoManager::CheckpointCount(), 0);
        ASSERT_EQ(TROVUndoManager::BlockCount(), 1);
        base = TROVUndoManager::TopBlockCount();
    }
    int base = 0;
};

TEST_F(UndoTest, PopRestoresInReverseOrderOfRecording) {
    Probe a("a"), b("b");
    TROVUndoManager::PushUndoBlockStack();
    a.value = 1;
    TROVUndoManager::SaveForUndo(a);
    a.value = 2;
    TROVUndoManager::SaveForUndo(b);
    b.value = 7;
    TROVUndoManager::SaveForUndo(a);
    a.value = 3;
    TROVUndoManager::PopUndoBlockStack();
    EXPECT_EQ(restored, (std::vector<std::string>{"a=2", "b=0", "a=1"}));
    // An object recorded twice ends in the state of its oldest record.
    EXPECT_EQ(a.value, 1);
    EXPECT_EQ(b.value, 0);
    EXPECT_EQ(TROVUndoManager::CheckpointCount(), 0);
    EXPECT_EQ(TROVUndoManager::TopBlockCount(), base);
}

TEST_F(UndoTest, CheckpointWithoutRecordingRestoresNothing) {
    TROVUndoManager::PushUndoBlockStack();
    EXPECT_EQ(TROVUndoManager::CheckpointCount(), 1);
    TROVUndoManager::PopUndoBlockStack();
    EXPECT_TRUE(restored.empty());
    EXPECT_EQ(TROVUndoManager::CheckpointCount(), 0);
}

TEST_F(UndoTest, NestedCheckpointsRestoreOnlyTheirOwnRecords) {
    TROVPositiveInt n(10);
    TROVUndoManager::PushUndoBlockStack();
    TROVUndoManager::SaveForUndo(n);
    n.Set(20);
    TROVUndoManager::PushUndoBlockStack();
    TROVUndoManager::SaveForUndo(n);
    n.Decrement();
    n.Decrement();
    EXPECT_EQ(n.Get(), 18);
    TROVUndoManager::PopUndoBlockStack();
    EXPECT_EQ(n.Get(), 20);
    TROVUndoManager::PopUndoBlockStack();
    EXPECT_EQ(n.Get(), 10);
}

// One entry more than a block holds: the second block is made, emptied and freed again.
TEST_F(UndoTest, RecordingsAcrossTheBlockSize) {
    ASSERT_EQ(base, 0);
    std::vector<TROVPositiveInt> counters(TROVUndoBlockSize + 1);
    TROVUndoManager::PushUndoBlockStack();
    for (int i = 0; i <= TROVUndoBlockSize; i++) {
        counters[i].Set(i);
        TROVUndoManager::SaveForUndo(counters[i]);
        counters[i].Set(-1);
        if (i == TROVUndoBlockSize - 1) {
            EXPECT_EQ(TROVUndoManager::BlockCount(), 1);
            EXPECT_EQ(TROVUndoManager::TopBlockCount(), TROVUndoBlockSize);
        }
    }
    EXPECT_EQ(TROVUndoManager::BlockCount(), 2);
    EXPECT_EQ(TROVUndoManager::TopBlockCount(), 1);
    TROVUndoManager::PopUndoBlockStack();
    for (int i = 0; i <= TROVUndoBlockSize; i++) ASSERT_EQ(counters[i].Get(), i) << i;
    EXPECT_EQ(TROVUndoManager::BlockCount(), 1);
    EXPECT_EQ(TROVUndoManager::TopBlockCount(), 0);
}

// A checkpoint taken in a full block: the pop frees the later blocks and keeps the full one.
TEST_F(UndoTest, CheckpointTakenInAFullBlock) {
    std::vector<TROVPositiveInt> counters(3 * TROVUndoBlockSize);
    TROVUndoManager::PushUndoBlockStack();
    for (int i = 0; i < TROVUndoBlockSize; i++) TROVUndoManager::SaveForUndo(counters[i]);
    TROVUndoManager::PushUndoBlockStack();
    for (int i = TROVUndoBlockSize; i < 3 * TROVUndoBlockSize; i++) {
        TROVUndoManager::SaveForUndo(counters[i]);
        counters[i].Set(5);
    }
    counters[0].Set(9);
    EXPECT_EQ(TROVUndoManager::BlockCount(), 3);
    TROVUndoManager::PopUndoBlockStack();
    EXPECT_EQ(TROVUndoManager::BlockCount(), 1);
    EXPECT_EQ(TROVUndoManager::TopBlockCount(), TROVUndoBlockSize);
    EXPECT_EQ(counters[3 * TROVUndoBlockSize - 1].Get(), 0);
    EXPECT_EQ(counters[0].Get(), 9);
    TROVUndoManager::PopUndoBlockStack();
    EXPECT_EQ(counters[0].Get(), 0);
    EXPECT_EQ(TROVUndoManager::TopBlockCount(), 0);
}

TEST_F(UndoTest, ListRecordedTwiceReturnsToItsFirstRecord) {
    int one = 1, two = 2, three = 3;
    TROVChainedList<int> list;
    list.Append(&one);
    TROVUndoManager::PushUndoBlockStack();
    TROVUndoManager::SaveForUndo(list);
    list.Append(&two);
    TROVUndoManager::SaveForUndo(list);
    list.RemoveHead();
    list.Append(&three);
    EXPECT_EQ(Elements(list), (std::vector<int>{2, 3}));
    TROVUndoManager::PopUndoBlockStack();
    EXPECT_EQ(Elements(list), (std::vector<int>{1}));
    // The restored cells are the list's own: it still appends at its tail.
    list.Append(&three);
    EXPECT_EQ(Elements(list), (std::vector<int>{1, 3}));
}

TEST(ChainedListTest, AppendRemoveAndRemoveFirst) {
    int e[4] = {0, 1, 2, 3};
    TROVChainedList<int> list;
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.RemoveHead(), nullptr);
    list.Append(&e[1]);
    list.Append(&e[2]);
    list.Append(&e[1]);
    EXPECT_EQ(list.Length(), 3);
    // Only the first entry naming the element goes.
    EXPECT_TRUE(list.RemoveFirst(&e[1]));
    EXPECT_EQ(Elements(list), (std::vector<int>{2, 1}));
    // Removing the tail moves the tail back, so appending still works.
    EXPECT_TRUE(list.RemoveFirst(&e[1]));
    EXPECT_FALSE(list.RemoveFirst(&e[3]));
    list.Append(&e[3]);
    EXPECT_EQ(Elements(list), (std::vector<int>{2, 3}));
    EXPECT_EQ(list.RemoveHead(), &e[2]);
    EXPECT_EQ(list.RemoveHead(), &e[3]);
    EXPECT_TRUE(list.IsEmpty());
    list.Append(&e[0]);
    EXPECT_EQ(Elements(list), (std::vector<int>{0}));
}

TEST(ChainedListTest, StackPushesAndPopsAtTheHead) {
    int e[3] = {0, 1, 2};
    TROVChainedStack<int> stack;
    stack.Push(&e[0]);
    stack.Push(&e[1]);
    EXPECT_EQ(stack.Top(), &e[1]);
    EXPECT_EQ(stack.Pop(), &e[1]);
    EXPECT_EQ(stack.Pop(), &e[0]);
    EXPECT_EQ(stack.Pop(), nullptr);
    // Pushing on the emptied stack sets the tail again.
    stack.Push(&e[2]);
    stack.Append(&e[0]);
    EXPECT_EQ(Elements(stack), (std::vector<int>{2, 0}));
}

TEST(FixedStackTest, PushPopCount) {
    TROVFixedStack<int, 2> stack;
    EXPECT_EQ(stack.Count(), 0);
    stack.Push(4);
    stack.Push(5);
    EXPECT_TRUE(stack.IsFull());
    EXPECT_EQ(stack.Pop(), 5);
    EXPECT_EQ(stack.Count(), 1);
}

TEST(BitVectorTest, Sizes) {
    struct Case {
        int bits, longs, bytes;
    } cases[] = {{0, 0, 0}, {1, 1, 4}, {32, 1, 4}, {33, 2, 8}, {64, 2, 8}, {65, 3, 12}};
    for (const Case &c : cases) {
        TROVBitVector v(c.bits);
        EXPECT_EQ(v.GetLongSize(), c.longs) << c.bits;
        EXPECT_EQ(v.GetByteSize(), c.bytes) << c.bits;
        EXPECT_EQ(v.GetWords() == nullptr, c.bits == 0) << c.bits;
    }
}

TEST(BitVectorTest, SetTestClearCopyEquals) {
    TROVBitVector v(40);
    v.Set(0);
    v.Set(31);
    v.Set(32);
    v.Set(39);
    for (int i = 0; i < 40; i++) EXPECT_EQ(v.Test(i), i == 0 || i == 31 || i == 32 || i == 39) << i;
    EXPECT_EQ(v.GetWords()[0], 0x80000001u);
    EXPECT_EQ(v.GetWords()[1], 0x81u);
    TROVBitVector *c = v.Copy();
    EXPECT_TRUE(c->Equals(v));
    c->ClearAll();
    EXPECT_FALSE(c->Equals(v));
    for (int i = 0; i < 40; i++) EXPECT_FALSE(c->Test(i));
    delete c;
    TROVBitVector shorter(39);
    EXPECT_FALSE(shorter.Equals(TROVBitVector(40)));
    TROVBitVector none1(0), none2(0);
    EXPECT_TRUE(none1.Equals(none2));
    // Resizing drops the old bits.
    v.SetSize(40);
    EXPECT_FALSE(v.Test(0));
    v.SetSize(0);
    EXPECT_EQ(v.GetWords(), nullptr);
}

// The set bits listed in order, whatever word they fall in; two lists are equal only when made from vectors
// of the same size and with the very same bits, including bits in the last, partly used word.
TEST(BitListTest, ListsTheSetBitsAndComparesWithVectors) {
    struct Case {
        int size;
        std::vector<int> bits;
    } cases[] = {{0, {}}, {1, {0}}, {40, {}}, {40, {0, 31, 32, 39}}, {64, {63}}, {100, {5, 33, 64, 65, 99}}};
    for (const Case &c : cases) {
        TROVBitVector v(c.size);
        for (int i : c.bits) v.Set(i);
        TROVBitList list(v);
        EXPECT_EQ(list.GetSize(), c.size);
        EXPECT_EQ(list.GetBits(), c.bits) << c.size;
        EXPECT_TRUE(list.Equals(TROVBitList(v))) << c.size;
        TROVBitVector longer(c.size + 1);
        for (int i : c.bits) longer.Set(i);
        EXPECT_FALSE(list.Equals(TROVBitList(longer))) << c.size;
        for (int i = 0; i < c.size; i++) {
            TROVBitVector other(c.size);
            other.Assign(v);
            if (other.Test(i)) other.Clear(i);
            else other.Set(i);
            EXPECT_FALSE(list.Equals(TROVBitList(other))) << c.size << " bit " << i;
        }
    }
}

TEST(HashtableTest, BucketsAreIndependentLists) {
    int a = 1, b = 2;
    TROVHashtable<int, 7> table;
    table.Bucket(3).Append(&a);
    table.Bucket(3).Append(&b);
    table.Bucket(6).Append(&a);
    EXPECT_EQ(table.Bucket(3).Length(), 2);
    EXPECT_EQ(table.Bucket(6).Head(), &a);
    EXPECT_TRUE(table.Bucket(0).IsEmpty());
}

// Elements that share a hash code are told apart by the match; every element stays findable
// through the growths, and no absent one is found.
TEST(HashSetTest, FindsEveryElementThroughGrowth) {
    const int count = 5000;
    std::vector<int> values(count);
    TROVHashSet<int> set;
    auto hashOf = [](int v) { return static_cast<unsigned>(v % 97); };  // many collisions
    for (int i = 0; i < count; i++) {
        values[i] = 3 * i;
        set.Insert(hashOf(values[i]), &values[i]);
    }
    EXPECT_EQ(set.Size(), count);
    for (int i = 0; i < count; i++) {
        int wanted = 3 * i;
        EXPECT_EQ(set.Find(hashOf(wanted), [wanted](const int &v) { return v == wanted; }), &values[i]) << i;
        int absent = 3 * i + 1;
        EXPECT_EQ(set.Find(hashOf(absent), [absent](const int &v) { return v == absent; }), nullptr) << i;
    }
    int visited = 0;
    set.ForEach([&visited](int *) { visited++; });
    EXPECT_EQ(visited, count);
    set.Clear();
    EXPECT_EQ(set.Size(), 0);
    EXPECT_EQ(set.Find(hashOf(0), [](const int &) { return true; }), nullptr);
}

}  // namespace
