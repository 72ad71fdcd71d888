// The kit's state: failure path, BDD package errors, silent hooks, transactions and counting.
#include <string>
#include <vector>

#include "vuzuz/tests/truth_table.h"

namespace vuzuz_test {
namespace {

class KitStateTest : public KitTest {
 protected:
  // A function whose BDD grows as 2^n under the order the variables were made in.
  Vzz_Bdd Wide(int n) {
    auto x = NewVars(n), y = NewVars(n);
    Vzz_Bdd f = Vzz_BddZero();
    for (int i = 0; i < n; ++i) {
      Vzz_Bdd a = Vzz_BddCreateAtomic(x[std::size_t(i)]), b = Vzz_BddCreateAtomic(y[std::size_t(i)]);
      Vzz_Bdd ab = Vzz_BddAnd(a, b);
      Vzz_Bdd next = Vzz_BddOr(f, ab);
      for (Vzz_Bdd d : {a, b, ab, f}) Vzz_VzzDelete(d);
      f = next;
    }
    return f;
  }
};

TEST_F(KitStateTest, AbortPrintsItsPrefixAndUnwindsToTheCaller) {
  testing::internal::CaptureStderr();
  try {
    Vzz_TransactionAbort("Assertion failed: %s, file %s, line %d\n", "x != 0", "unit", 12);
    FAIL() << "the abort returned";
  } catch (const Vzz_Failure &failure) {
    EXPECT_EQ(std::string(failure.what()), "Assertion failed: x != 0, file unit, line 12\n");
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "\t<VuZuZ Error>: Assertion failed: x != 0, file unit, line 12\n");
}

TEST_F(KitStateTest, PackageErrorReachesTheFailurePathAndTheKitGoesOn) {
  long table = Vzz_TransactionGetStats(transaction).tableNodes;
  Vzz_Transaction limited = Vzz_TransactionCreateFromTransaction(transaction, table + 50000);
  Vzz_TransactionSetCurrent(limited);
  testing::internal::CaptureStderr();
  std::string message;
  try {
    Vzz_Bdd f = Wide(20);
    Vzz_VzzDelete(f);
  } catch (const Vzz_Failure &failure) {
    message = failure.what();
  }
  std::string printed = testing::internal::GetCapturedStderr();
  EXPECT_NE(message.find("Number of nodes reached user defined maximum"), std::string::npos) << message;
  EXPECT_EQ(printed.rfind("\t<VuZuZ Error>: BDD package: ", 0), 0u) << printed;
  Vzz_TransactionDelete(limited);
  EXPECT_EQ(Vzz_TransactionGetCurrent(), transaction);
  // Back without the limit, work succeeds.
  Vzz_Transaction unlimited = Vzz_TransactionCreateFromTransaction(nullptr, -1);
  Vzz_TransactionSetCurrent(unlimited);
  Vzz_Bdd f = Wide(6);
  EXPECT_GT(Vzz_VzzGetSize(f), 1);
  Vzz_TransactionDelete(unlimited);
  Vzz_TransactionSetCurrent(transaction);
}

// The package collects garbage in the middle of making variables when no node is free: that
// collection must mark only nodes, whatever the package's fresh reference stack held.
TEST_F(KitStateTest, VariablesMadeWhenNoNodeIsFree) {
  auto freeNodes = [this] {
    Vzz_TransactionStats stats = Vzz_TransactionGetStats(transaction);
    return stats.tableNodes - stats.liveNodes;
  };
  // The free nodes are used up exactly: the product of a cube of `chain` variables with one variable
  // below them all is `chain` new nodes, the product of two of those lower variables one.
  Vzz_VzzStateClean();
  const long estimate = freeNodes();
  int chain = 1;
  while (long(chain) * chain < estimate) ++chain;
  auto upper = NewVars(chain), lower = NewVars(chain + 64);
  std::vector<Vzz_Bdd> held;
  Vzz_Bdd cube = Vzz_BddOne();
  for (auto it = upper.rbegin(); it != upper.rend(); ++it) {
    Vzz_Bdd x = Vzz_BddCreateAtomic(*it), next = Vzz_BddAnd(x, cube);
    Vzz_VzzDelete(x);
    Vzz_VzzDelete(cube);
    cube = next;
  }
  held.push_back(cube);
  Vzz_VzzStateClean();
  std::size_t nextLower = 0;
  while (freeNodes() >= chain) {
    Vzz_Bdd x = Vzz_BddCreateAtomic(lower.at(nextLower++));
    held.push_back(Vzz_BddAnd(cube, x));
    Vzz_VzzDelete(x);
  }
  for (std::size_t a = nextLower; freeNodes() > 0; ++a)
    for (std::size_t b = a + 1; b < lower.size() && freeNodes() > 0; ++b) {
      Vzz_Bdd x = Vzz_BddCreateAtomic(lower.at(a)), y = Vzz_BddCreateAtomic(lower[b]);
      held.push_back(Vzz_BddAnd(x, y));
      Vzz_VzzDelete(x);
      Vzz_VzzDelete(y);
    }
  ASSERT_EQ(freeNodes(), 0);
  // Variables until the kit makes more in the package, which collects at once.
  std::vector<Vzz_Label> made;
  while (freeNodes() == 0 && made.size() < 100000) made.push_back(Vzz_BddVarCreate());
  ASSERT_GT(freeNodes(), 0);
  for (Vzz_Bdd f : held) Vzz_VzzDelete(f);
  // The variables made then work.
  Vzz_Label last = made.back();
  Vzz_Bdd f = Vzz_BddAnd(Vzz_BddCreateAtomic(last), Vzz_BddCreateAtomic(upper[0]));
  EXPECT_TRUE(Value(f, {{last, true}, {upper[0], true}}));
  EXPECT_FALSE(Value(f, {{last, true}}));
}

TEST_F(KitStateTest, GarbageCollectionAndReorderingPrintNothing) {
  testing::internal::CaptureStdout();
  Vzz_VzzStateSetReorderEnable(1);
  Vzz_Bdd f = Wide(9);
  for (int i = 0; i < 3; ++i) {
    Vzz_VzzStateClean();
    Vzz_VzzStateReorder();
  }
  long afterReorder = Vzz_VzzGetSize(f);
  Vzz_VzzStateSetReorderEnable(0);
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_EQ(out, "");
  // Sifting finds the interleaved order: the sum of products shrinks to linear size.
  EXPECT_LT(afterReorder, 60);
  Vzz_VzzDelete(f);
}

TEST_F(KitStateTest, TraceFlagsBringTheMessagesOnStandardOutput) {
  struct Case {
    int flags;
    const char *expected;  // a text standard output must hold, or none for nothing at all
  };
  const Case cases[] = {{4, "Garbage collection #"}, {8, "Image: function 2 of 2"}, {0, nullptr}};
  for (const Case &c : cases) {
    auto v = NewVars(2);
    Vzz_VzzStateSetTraceFlags(c.flags);
    testing::internal::CaptureStdout();
    Vzz_VzzStateClean();
    Vzz_ListStruct *pairs = Vzz_ListCreate(nullptr, Vzz_ObjectFreeFn);
    for (Vzz_Label x : v) {
      Vzz_Bdd f = Vzz_BddCreateAtomic(Vzz_BddVarGetNegCspVar(x));
      Vzz_ListAddEltLast(pairs, Vzz_LbfCreate(x, f));
      Vzz_VzzDelete(f);
    }
    Vzz_VbfStruct *vector = Vzz_VbfCreateEmptyingLbfList(pairs);
    Vzz_Bdd image = Vzz_VbfGetImage(vector, Vzz_BddOne());
    std::string out = testing::internal::GetCapturedStdout();
    Vzz_VzzStateSetTraceFlags(0);
    if (c.expected)
      EXPECT_NE(out.find(c.expected), std::string::npos) << c.flags << ": " << out;
    else
      EXPECT_EQ(out, "");
    Vzz_VzzDelete(image);
  }
}

TEST_F(KitStateTest, UserAbortIsPolledBetweenPackageCalls) {
  auto v = NewVars(2);
  Vzz_VzzStateRequestAbort();
  testing::internal::CaptureStderr();
  EXPECT_THROW(Vzz_BddCreateAtomic(v[0]), Vzz_Failure);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "\t<VuZuZ Error>: Interrupted by the user\n");
  Vzz_Bdd x = Vzz_BddCreateAtomic(v[0]);  // the flag was taken
  Vzz_VzzDelete(x);
}

int frees = 0;
void CountFree(Vzz_Ptr) { ++frees; }

TEST_F(KitStateTest, ObjectsAndReferencesGoWithTheirTransaction) {
  auto v = NewVars(8);
  Vzz_Transaction inner = Vzz_TransactionCreateFromTransaction(transaction, -1);
  Vzz_TransactionSetCurrent(inner);
  frees = 0;
  Vzz_ListStruct *list = Vzz_ListCreate(nullptr, CountFree);
  Vzz_ListAddEltLast(list, nullptr);
  Vzz_ListAddEltLast(list, nullptr);
  Vzz_ListStruct *owning = Vzz_ListCreate(nullptr, Vzz_ObjectFreeFn);
  Vzz_ListAddEltLast(owning, Vzz_SimpleListCreate());
  Vzz_ListAddEltLast(owning, Vzz_VzzIdentity(list));  // freed by owning first, then by the transaction
  Vzz_Bdd f = Vzz_BddOne();
  for (Vzz_Label x : v) {
    Vzz_Bdd a = Vzz_BddCreateAtomic(x);
    Vzz_Bdd next = Vzz_BddEquiv(f, a);  // references left for the transaction on purpose
    f = next;
  }
  void *block = Vzz_MemoryCreate(8);
  EXPECT_EQ(static_cast<unsigned *>(block)[7], 0u);
  Vzz_TransactionStats stats = Vzz_TransactionGetStats(inner);
  EXPECT_EQ(stats.objects, 3);
  EXPECT_GE(stats.bddReferences, 16);
  EXPECT_GE(stats.peakNodes, stats.liveNodes);
  Vzz_VzzStateClean();
  long live = Vzz_TransactionGetStats(transaction).liveNodes;
  Vzz_TransactionDelete(inner);
  EXPECT_EQ(Vzz_TransactionGetCurrent(), transaction);
  EXPECT_EQ(frees, 2);
  Vzz_VzzStateClean();
  EXPECT_LT(Vzz_TransactionGetStats(transaction).liveNodes, live);
  // Releasing something twice is a failure, not a crash.
  Vzz_Bdd x = Vzz_BddCreateAtomic(v[0]);
  Vzz_Bdd y = Vzz_BddCreateAtomic(v[1]);
  Vzz_Bdd xy = Vzz_BddAnd(x, y);
  Vzz_VzzDelete(xy);
  testing::internal::CaptureStderr();
  EXPECT_THROW(Vzz_VzzDelete(xy), Vzz_Failure);
  testing::internal::GetCapturedStderr();
  Vzz_VzzDelete(x);
  Vzz_VzzDelete(y);
}

TEST_F(KitStateTest, CountedObjectsLiveUntilTheLastRelease) {
  frees = 0;
  Vzz_ListStruct *list = Vzz_ListCreate(nullptr, CountFree);
  Vzz_ListAddEltLast(list, nullptr);
  Vzz_VzzIdentity(list);
  Vzz_VzzDelete(list);
  EXPECT_EQ(frees, 0);
  EXPECT_EQ(Vzz_ListGetSize(list), 1);
  Vzz_VzzDelete(list);
  EXPECT_EQ(frees, 1);
  EXPECT_EQ(Vzz_TransactionGetStats(transaction).objects, 0);
}

TEST_F(KitStateTest, ObjectsReleasedInAnyOrderLeaveTheRestToTheirTransaction) {
  Vzz_Transaction inner = Vzz_TransactionCreateFromTransaction(transaction, -1);
  Vzz_TransactionSetCurrent(inner);
  frees = 0;
  std::vector<Vzz_ListStruct *> lists;
  for (int i = 0; i < 6; ++i) {
    lists.push_back(Vzz_ListCreate(nullptr, CountFree));
    Vzz_ListAddEltLast(lists.back(), nullptr);
  }
  // The oldest, one in the middle, the latest, then the neighbour of one gone: each end of the
  // owner's list, its inside, and links mended by an earlier release.
  for (int i : {0, 3, 5, 2}) Vzz_VzzDelete(lists[std::size_t(i)]);
  EXPECT_EQ(frees, 4);
  EXPECT_EQ(Vzz_TransactionGetStats(inner).objects, 2);
  Vzz_ListStruct *late = Vzz_SimpleListCreate();
  EXPECT_EQ(Vzz_TransactionGetStats(inner).objects, 3);
  Vzz_VzzDelete(late);
  Vzz_VzzDelete(lists[4]);
  Vzz_TransactionDelete(inner);
  EXPECT_EQ(frees, 6) << "the transaction frees the one left, once";
  EXPECT_EQ(Vzz_TransactionGetStats(transaction).objects, 0);
}

TEST_F(KitStateTest, WithoutATransactionObjectsAreRefused) {
  Vzz_TransactionSetCurrent(nullptr);
  testing::internal::CaptureStderr();
  EXPECT_THROW(Vzz_SimpleListCreate(), Vzz_Failure);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "\t<VuZuZ Error>: no current transaction\n");
  Vzz_TransactionSetCurrent(transaction);
}

}  // namespace
}  // namespace vuzuz_test
