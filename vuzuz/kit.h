// The kit's state, its failure path, transactions and reference counting.
//
// Conventions every family of the kit follows:
// - A BDD is a word-sized handle (`Vzz_Bdd`). `Vzz_BddZero()` (0) and `Vzz_BddOne()` (1) are
//   uncounted constants; emptiness is equality with `Vzz_BddZero()`. Every other BDD a kit call
//   returns is a reference the caller owns, recorded in the current transaction; `Vzz_VzzIdentity`
//   takes another, `Vzz_VzzDelete` drops one.
// - Every other kit object (lists, tables, covers, state sets, vectors ...) derives from
//   `Vzz_ObjectStruct`: it is created with a reference count of 1 in the current transaction.
//   `Vzz_VzzIdentity` and `Vzz_VzzDelete` count it too; it is freed when its count drops to 0, or
//   at the latest when its transaction is deleted.
// - A kit call never takes over a reference the caller passes in: an object that keeps a BDD or
//   another object takes its own reference, and the caller still releases its own.
// - A failure (a kit check, an error of the BDD package, a user abort, `Vzz_TransactionAbort`)
//   prints "\t<VuZuZ Error>: " and its text on standard error and throws `Vzz_Failure`. The
//   caller's recovery point is a `catch (const Vzz_Failure &)`: the exception unwinds only through
//   the kit's C++ frames, never through the BDD package, Tcl or C frames.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>

typedef unsigned long Vzz_Bdd;
typedef void *Vzz_Ptr;

// Thrown by every kit failure, after its message was printed on standard error.
class Vzz_Failure : public std::runtime_error {
 public:
  explicit Vzz_Failure(const std::string &text) : std::runtime_error(text) {}
};

struct Vzz_TransactionStruct;
typedef Vzz_TransactionStruct *Vzz_Transaction;

// Base of every counted kit object other than BDDs.
class Vzz_ObjectStruct {
 public:
  Vzz_ObjectStruct();
  // A kit-wide object that belongs to no transaction and that counting leaves alone.
  explicit Vzz_ObjectStruct(std::nullptr_t);
  Vzz_ObjectStruct(const Vzz_ObjectStruct &) = delete;
  Vzz_ObjectStruct &operator=(const Vzz_ObjectStruct &) = delete;
  virtual ~Vzz_ObjectStruct();

  // Drops what the object holds (references, elements through the free callbacks). Called once,
  // before the object's storage goes; a transaction being deleted calls it on all its objects
  // before it frees any, so a callback may still release another object of the same transaction.
  virtual void Release() {}

  long references = 1;
  bool dying = false;             // its transaction is tearing it down
  Vzz_TransactionStruct *owner;   // the transaction that frees it at the latest; none: kit-wide
  // Its neighbours in the owner's list of objects, latest first.
  Vzz_ObjectStruct *previousOwned = nullptr, *nextOwned = nullptr;
};

// --- Kit start ----------------------------------------------------------------------------------

// Start of the containers and names. Idempotent: one start per process.
void Vzz_UtilLibInit();
// Start of the BDD package (silent hooks, errors routed to the failure path). Idempotent. Both
// ends run at process exit; `Vzz_VzzLibEnd` ends them earlier (every transaction is deleted).
void Vzz_VzzLibInit();
void Vzz_VzzLibEnd();

// --- Failure --------------------------------------------------------------------------------------

// Prints "\t<VuZuZ Error>: " and the formatted text on standard error and throws `Vzz_Failure`
// holding the text. The current transaction is left as it is: the recovery point decides.
[[noreturn]] void Vzz_TransactionAbort(const char *format, ...)
    __attribute__((format(printf, 1, 2)));
// The kit's own consistency checks: "Assertion failed: %s, file %s, line %d\n" through the abort.
[[noreturn]] void Vzz_AssertionFailed(const char *condition, const char *file, int line);
#define Vzz_Assert(condition) \
  ((condition) ? (void)0 : Vzz_AssertionFailed(#condition, __FILE__, __LINE__))

// A user abort (the verifier's SIGUSR1 handler may call this): it only sets a flag, which the kit
// polls between calls of the BDD package; the next poll aborts with "Interrupted by the user".
void Vzz_VzzStateRequestAbort();
// Forgets an abort asked while nothing polled (for instance between two commands).
void Vzz_VzzStateCancelAbort();

// --- Transactions ---------------------------------------------------------------------------------

// A new transaction under parent (none: a root). limit is the most nodes the BDD package may hold
// while the kit runs, -1 (or any limit up to 0) for none: the last limit set wins, for the whole
// kit. A limit must exceed the package's node table as it is. The new transaction is not made
// current.
Vzz_Transaction Vzz_TransactionCreateFromTransaction(Vzz_Transaction parent, long limit);
// Frees the transaction's sub-transactions, then every object and BDD reference still in it. When
// it was current, its parent becomes current.
void Vzz_TransactionDelete(Vzz_Transaction transaction);
Vzz_Transaction Vzz_TransactionGetCurrent();
void Vzz_TransactionSetCurrent(Vzz_Transaction transaction);

struct Vzz_TransactionStats {
  double processorSeconds;   // processor time of the process since the transaction was created
  long objects;              // live kit objects it owns
  long bddReferences;        // BDD references it holds for callers
  long liveNodes;            // nodes the BDD package holds now
  long tableNodes;           // size of the package's node table now
  long peakNodes;            // most nodes the BDD package held since the kit started
  long collections;          // garbage collections of the BDD package since the kit started
  long placements;           // reorderings that placed new variables since the kit started
};
Vzz_TransactionStats Vzz_TransactionGetStats(Vzz_Transaction transaction);

// --- Reference counting -----------------------------------------------------------------------------

Vzz_Bdd Vzz_VzzIdentity(Vzz_Bdd bdd);
void Vzz_VzzDelete(Vzz_Bdd bdd);
Vzz_ObjectStruct *Vzz_VzzIdentityObject(Vzz_ObjectStruct *object);
template <class T>
T *Vzz_VzzIdentity(T *object) {
  Vzz_VzzIdentityObject(object);
  return object;
}
void Vzz_VzzDelete(Vzz_ObjectStruct *object);
// Free callbacks for containers whose elements are BDD references or kit objects.
void Vzz_BddFreeFn(Vzz_Ptr bdd);
void Vzz_ObjectFreeFn(Vzz_Ptr object);

// --- Zero-filled word blocks ------------------------------------------------------------------------

// A block of words 32-bit words, zero-filled, owned by the current transaction.
void *Vzz_MemoryCreate(std::size_t words);
void Vzz_MemoryDelete(void *block);

// --- Kit state ----------------------------------------------------------------------------------------

// Dynamic variable reordering (sifting of one-variable blocks) while BDDs are built. Off at start.
int Vzz_VzzStateGetReorderEnable();
void Vzz_VzzStateSetReorderEnable(int enable);
// One reordering now, whatever the setting.
void Vzz_VzzStateReorder();
// Trace flags; the kit traces on standard output. Bit 4: garbage collections and reorderings;
// bit 8: the sizes met by image computations.
void Vzz_VzzStateSetTraceFlags(int flags);
int Vzz_VzzStateGetTraceFlags();
// Collects the package's garbage and empties its operation caches.
void Vzz_VzzStateClean();
