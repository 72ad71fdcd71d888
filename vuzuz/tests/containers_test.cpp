// Containers and names of the kit.
#include <cstring>
#include <string>

#include "vuzuz/tests/truth_table.h"

namespace vuzuz_test {
namespace {

// Checks the kit's lists, hash tables, sets, arrays, stacks, priority queue, nested order records
// and interned names by what they return, in what order, and what they free. Ownership is seen
// through a free callback that appends the text of a freed element to a vector shared by the
// tests, so a test that reads the vector clears it first. The name tests compare addresses as well
// as text, since equal texts must give one pointer. Misuse is expected to throw Vzz_Failure, with
// stderr captured around the call.
class ContainersTest : public KitTest {
 protected:
  // Joins the elements, which must be C strings, with a space after each one, the last included:
  // c, b gives "c b ", and an empty list gives "".
  static std::string Texts(const Vzz_ListStruct *list) {
    std::string out;
    for (Vzz_Cell c = Vzz_ListGetFirstCell(list); c; c = Vzz_CellGetNext(c))
      out += static_cast<const char *>(Vzz_CellGetElt(c)), out += ' ';
    return out;
  }
};

// Outlives a single test, so its content carries over until cleared. It holds copies of the texts,
// in the order of the frees.
std::vector<std::string> freed;
void RecordFree(Vzz_Ptr elt) { freed.push_back(static_cast<const char *>(elt)); }

TEST_F(ContainersTest, ListsKeepInsertionOrderMatchSortAndFree) {
  freed.clear();
  // a and a2 have equal text at different addresses, so a pointer comparison tells which of the
  // two was found or came first.
  char b[] = "b", a[] = "a", c[] = "c", a2[] = "a";
  Vzz_ListStruct *list = Vzz_ListCreate(Vzz_StringCmpFn, RecordFree);
  Vzz_ListAddEltLast(list, b);
  Vzz_ListAddEltLast(list, a);
  Vzz_ListAddEltFirst(list, c);
  Vzz_ListAddEltLast(list, a2);
  EXPECT_EQ(Texts(list), "c b a a ");
  Vzz_Ptr found = nullptr;
  // The match is by text through the list's comparison function: the key is a literal with an
  // address of its own.
  EXPECT_EQ(Vzz_ListGetFirstMatchingElt(list, const_cast<char *>("a"), &found), 1);
  EXPECT_EQ(found, a) << "the first match";
  EXPECT_EQ(Vzz_ListGetFirstMatchingElt(list, const_cast<char *>("z"), &found), 0);
  // No comparison is passed here, and the order expected is still that of the text, as given by
  // the function the list was created with.
  Vzz_ListSort(list, nullptr);
  EXPECT_EQ(Texts(list), "a a b c ");
  EXPECT_EQ(Vzz_ListGetFirstElt(list), a) << "the sort is stable";
  Vzz_ListStruct *copy = Vzz_ListCreateFromList(list);
  // Appending a list to itself must stop at the cells it had at the start: 4 elements become 8.
  Vzz_ListAddList(copy, copy);
  EXPECT_EQ(Vzz_ListGetSize(copy), 8);
  // Removing a cell hands its element back without freeing it. The "a" recorded by the reset below
  // is therefore a2, and the first a never shows up in the vector.
  EXPECT_EQ(Vzz_ListRemoveCell(Vzz_ListGetFirstCell(list)), a);
  Vzz_ListReset(list);
  EXPECT_EQ(freed, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(Vzz_ListGetSize(list), 0);
  EXPECT_EQ(Vzz_ListGetFirstCell(list), nullptr);
  Vzz_ListDelete(copy);  // owns nothing
  EXPECT_EQ(freed.size(), 3u);
  Vzz_ListDelete(list);
}

TEST_F(ContainersTest, HashTablesSetsArraysAndStacks) {
  // The integers are never read; their addresses serve as distinct keys and values.
  int keys[3];
  Vzz_HashTableStruct *table = Vzz_SimpleHashTableCreate();
  EXPECT_EQ(Vzz_HashTableAddElt(table, &keys[0], &keys[1]), 1);
  // The result 0 says the key was there already, yet the value is replaced: the lookup below finds
  // &keys[2], not &keys[1].
  EXPECT_EQ(Vzz_HashTableAddElt(table, &keys[0], &keys[2]), 0);
  Vzz_Ptr value = nullptr;
  EXPECT_EQ(Vzz_HashTableGetElt(table, &keys[0], &value), 1);
  EXPECT_EQ(value, &keys[2]);
  EXPECT_EQ(Vzz_HashTableGetElt(table, &keys[1], &value), 0);
  EXPECT_EQ(Vzz_HashTableRemoveElt(table, &keys[0]), 1);
  EXPECT_EQ(Vzz_HashTableGetSize(table), 0);
  Vzz_HashTableStruct *byText = Vzz_HashTableCreate(Vzz_StringSignatureFn, Vzz_StringCmpFn);
  // A copy of the text at another address, which a table keyed by pointers would miss.
  std::string one = "one";
  Vzz_HashTableAddElt(byText, const_cast<char *>("one"), &keys[0]);
  EXPECT_EQ(Vzz_HashTableGetElt(byText, &one[0], &value), 1) << "keyed by the callbacks";

  Vzz_SetStruct *set = Vzz_SetCreate();
  EXPECT_EQ(Vzz_SetAddElt(set, &keys[2]), 1);
  EXPECT_EQ(Vzz_SetAddElt(set, &keys[0]), 1);
  EXPECT_EQ(Vzz_SetAddElt(set, &keys[2]), 0);
  EXPECT_EQ(Vzz_SetTestIsMember(set, &keys[1]), 0);
  Vzz_ListStruct *members = Vzz_SetGetList(set);
  // The list of members follows insertion: &keys[2] comes first though its address is above that
  // of &keys[0].
  EXPECT_EQ(Vzz_ListGetFirstElt(members), &keys[2]);
  EXPECT_EQ(Vzz_SetRemoveElt(set, &keys[2]), 1);
  EXPECT_EQ(Vzz_SetGetSize(set), 1);

  freed.clear();
  char x[] = "x", y[] = "y", z[] = "z";
  Vzz_ListStruct *list = Vzz_ListCreate(nullptr, RecordFree);
  Vzz_ListAddEltLast(list, x);
  Vzz_ListAddEltLast(list, y);
  // The elements move to the array together with the duty to free them: the list is left empty,
  // and later frees by the array still reach RecordFree.
  Vzz_DynArrayStruct *array = Vzz_DynArrayCreateEmptyingList(list);
  EXPECT_EQ(Vzz_ListGetSize(list), 0);
  EXPECT_EQ(Vzz_DynArrayGetSize(array), 2);
  EXPECT_EQ(Vzz_DynArrayGetElt(array, 1), y);
  // Replacing an element frees the old one at once, hence the lone "x".
  Vzz_DynArrayChangeElt(array, 0, z);
  EXPECT_EQ(freed, (std::vector<std::string>{"x"}));
  testing::internal::CaptureStderr();
  // Index 2 is the first one out of range for two elements.
  EXPECT_THROW(Vzz_DynArrayGetElt(array, 2), Vzz_Failure);
  testing::internal::GetCapturedStderr();
  Vzz_VzzDelete(array);
  // x went when it was replaced; deleting the array then frees what is left in index order, z
  // before y.
  EXPECT_EQ(freed, (std::vector<std::string>{"x", "z", "y"}));

  Vzz_StackStruct *stack = Vzz_StackCreate();
  Vzz_StackPush(stack, x);
  Vzz_StackPush(stack, y);
  // Reading the top leaves it in place, so the pop that follows returns y again.
  EXPECT_EQ(Vzz_StackGetTop(stack), y);
  EXPECT_EQ(Vzz_StackPop(stack), y);
  EXPECT_EQ(Vzz_StackPop(stack), x);
  testing::internal::CaptureStderr();
  EXPECT_THROW(Vzz_StackPop(stack), Vzz_Failure);
  testing::internal::GetCapturedStderr();
}

TEST_F(ContainersTest, PriorityQueueGivesTheLeastPriorityFirstInInsertionOrder) {
  int e[6];
  // The 4 bounds the priority, not the number of elements: five elements go in below, one with
  // priority 4, while priority 5 is refused at the end.
  Vzz_PriorityQueueStruct *queue = Vzz_PriorityQueueCreate(4);
  // Pairs of element index and priority. Elements 1 and 3 share priority 1, so they must come out
  // in the order they went in.
  const std::pair<int, long> inserts[] = {{0, 3}, {1, 1}, {2, 4}, {3, 1}, {4, 0}};
  for (auto [i, p] : inserts) Vzz_PriorityQueueInsert(queue, &e[i], p);
  Vzz_Ptr elt;
  long priority;
  ASSERT_EQ(Vzz_PriorityQueueExtractMin(queue, &elt, &priority), 1);
  EXPECT_EQ(elt, &e[4]);
  Vzz_PriorityQueueInsert(queue, &e[5], 0);  // below what was taken already
  std::vector<std::pair<Vzz_Ptr, long>> order;
  while (Vzz_PriorityQueueExtractMin(queue, &elt, &priority)) order.push_back({elt, priority});
  EXPECT_EQ(order, (std::vector<std::pair<Vzz_Ptr, long>>{
                       {&e[5], 0}, {&e[1], 1}, {&e[3], 1}, {&e[0], 3}, {&e[2], 4}}));
  EXPECT_EQ(Vzz_PriorityQueueGetSize(queue), 0);
  testing::internal::CaptureStderr();
  EXPECT_THROW(Vzz_PriorityQueueInsert(queue, &e[0], 5), Vzz_Failure);
  testing::internal::GetCapturedStderr();
}

TEST_F(ContainersTest, WeakTopologicalOrderRecordsNest) {
  int v[3];
  Vzz_WtoStruct *top = Vzz_WtoCreateComponent();
  Vzz_WtoStruct *loop = Vzz_WtoCreateComponent();
  // Elements of a component are records themselves, even for plain vertices, whose vertex field
  // holds the pointer given.
  Vzz_ListAddEltLast(loop->list, Vzz_WtoCreateVertex(&v[1]));  // the head first
  Vzz_ListAddEltLast(loop->list, Vzz_WtoCreateVertex(&v[2]));
  Vzz_ListAddEltLast(top->list, Vzz_WtoCreateVertex(&v[0]));
  Vzz_ListAddEltLast(top->list, loop);
  auto *second = static_cast<Vzz_WtoStruct *>(Vzz_CellGetElt(Vzz_ListGetLastCell(top->list)));
  EXPECT_EQ(second->type, Vzz_cWtoComponent);
  EXPECT_EQ(static_cast<Vzz_WtoStruct *>(Vzz_ListGetFirstElt(second->list))->vertex, &v[1]);
  long before = Vzz_TransactionGetStats(transaction).objects;
  Vzz_VzzDelete(top);
  // Deleting the outer component takes everything nested in it: 2 components, their 2 lists and 3
  // vertex records make 7.
  EXPECT_EQ(Vzz_TransactionGetStats(transaction).objects, before - 7) << "records and lists freed";
}

// Callback for fresh names: nonzero means the name is taken. The closure must point to a vector of
// strings, and the comparison is by text.
int InUse(const char *name, Vzz_Ptr closure) {
  auto *taken = static_cast<std::vector<std::string> *>(closure);
  for (const auto &t : *taken)
    if (t == name) return 1;
  return 0;
}

TEST_F(ContainersTest, NamesAreInternedAndFreshNamesSkipNamesInUse) {
  std::string text = "alpha";
  const char *a = Vzz_NameCreateFromName(text.c_str());
  // The name must hold its own copy, so changing the source buffer leaves it as it was.
  text[0] = 'A';
  EXPECT_STREQ(a, "alpha");
  EXPECT_EQ(Vzz_StringGetName("alpha"), a);
  EXPECT_NE(Vzz_NameCreateFromName("Alpha"), a);
  std::vector<std::string> taken = {"net_0", "net_1", "net_3"};
  unsigned long counter = 0;
  // The counter starts at 0, passes over net_0 and net_1 and stands at 3 after net_2. The next
  // call skips net_3, gives net_4 and leaves 5. As net_2 is never added to the taken names, it is
  // the counter that keeps it from being given twice.
  EXPECT_STREQ(Vzz_NameCreateFresh("net", &counter, InUse, &taken), "net_2");
  EXPECT_STREQ(Vzz_NameCreateFresh("net", &counter, InUse, &taken), "net_4");
  EXPECT_EQ(counter, 5u);
}

// The table keeps every name where it first put it while it grows, finds a name only once made,
// and tells apart names that share a beginning; a name longer than a block of names is kept whole.
TEST_F(ContainersTest, InternedNamesStayWhereTheyAreAndAreFoundOnlyOnceMade) {
  // A lookup must not make the name it fails to find.
  EXPECT_EQ(Vzz_NameFind("never made as a name"), nullptr);
  std::vector<const char *> made;
  for (int k = 0; k < 50000; ++k) made.push_back(Vzz_NameCreateFromName(("grow_" + std::to_string(k)).c_str()));
  for (int k = 0; k < 50000; k += 997) {
    std::string name = "grow_" + std::to_string(k);
    EXPECT_EQ(Vzz_NameFind(name.c_str()), made[std::size_t(k)]) << name;
    EXPECT_EQ(Vzz_NameCreateFromName(name.c_str()), made[std::size_t(k)]) << name;
    EXPECT_STREQ(made[std::size_t(k)], name.c_str());
  }
  EXPECT_EQ(Vzz_NameFind("grow_"), nullptr) << "a beginning of names is no name";
  // grow_12 exists, so a match that stopped at the end of the stored name would wrongly succeed
  // here.
  EXPECT_EQ(Vzz_NameFind("grow_12x"), nullptr);
  std::string longName(100000, 'x');
  const char *kept = Vzz_NameCreateFromName(longName.c_str());
  EXPECT_EQ(std::string(kept), longName);
  EXPECT_EQ(Vzz_NameFind(longName.c_str()), kept);
  EXPECT_STREQ(Vzz_NameCreateFromName(""), "");
  // Null is looked up as the empty name, which the line above has already made.
  EXPECT_EQ(Vzz_NameFind(nullptr), Vzz_NameCreateFromName(""));
}

// Names that are numbers are found by value: one made far ahead of the others is the same name
// once the others have caught up with it, and a number's text is told apart from its other writings.
TEST_F(ContainersTest, NumbersAreOneNameEachHoweverFarApartTheyAreMade) {
  EXPECT_EQ(Vzz_NameFind("300000"), nullptr);
  const char *ahead = Vzz_NameCreateFromName("300000");
  std::vector<const char *> made;
  for (int k = 0; k < 100000; ++k) made.push_back(Vzz_NameCreateFromName(std::to_string(k).c_str()));
  EXPECT_EQ(Vzz_NameFind("300000"), ahead);
  EXPECT_EQ(Vzz_NameCreateFromName("300000"), ahead);
  // The neighbour of a number made ahead is still unknown until it is made itself.
  EXPECT_EQ(Vzz_NameFind("300001"), nullptr);
  const char *next = Vzz_NameCreateFromName("300001");
  EXPECT_EQ(Vzz_NameFind("300001"), next);
  EXPECT_STREQ(next, "300001");
  for (int k = 0; k < 100000; k += 7919) {
    std::string text = std::to_string(k);
    EXPECT_EQ(Vzz_NameFind(text.c_str()), made[std::size_t(k)]) << text;
    EXPECT_EQ(Vzz_StringGetName(text.c_str()), made[std::size_t(k)]) << text;
    EXPECT_STREQ(made[std::size_t(k)], text.c_str());
  }
  struct Writing {
    const char *text, *other;
  };
  // Pairs that a reading by value or a loose parse could merge: leading zeros, a decimal part, a
  // sign, a trailing space, and a step from nine digits to ten.
  const Writing writings[] = {{"7", "007"}, {"0", "00"}, {"12", "12.0"}, {"999999999", "1000000000"},
                              {"42", "-42"}, {"8", "8 "}};
  for (const Writing &w : writings) {
    const char *a = Vzz_NameCreateFromName(w.text), *b = Vzz_NameCreateFromName(w.other);
    EXPECT_NE(a, b) << w.text << " / " << w.other;
    EXPECT_STREQ(a, w.text);
    EXPECT_STREQ(b, w.other);
    EXPECT_EQ(Vzz_NameFind(w.other), b) << w.other;
    EXPECT_EQ(Vzz_NameCreateFromName(w.text), a) << w.text;
  }
}

}  // namespace
}  // namespace vuzuz_test
