// The kit's state: the BDD package's start and hooks, the failure path, transactions, reference
// counts, variables and their labels, reordering and trace flags.
#include "vuzuz/kit.h"

#include <algorithm>
#include <csignal>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <deque>
#include <list>
#include <memory>
#include <unordered_map>

#include "vuzuz/package.h"

struct Vzz_TransactionStruct {
  Vzz_TransactionStruct *parent = nullptr;
  std::vector<Vzz_TransactionStruct *> children;
  // The objects it owns, latest first, linked through the objects themselves: made and freed
  // without a look-up.
  Vzz_ObjectStruct *firstObject = nullptr;
  long objectCount = 0;
  std::unordered_map<int, long> bddReferences;  // node -> references given to callers
  std::unordered_map<void *, std::size_t> blocks;
  double startSeconds = 0;
};

namespace {

struct KitState {
  bool utilStarted = false;
  bool packageStarted = false;
  int pendingError = 0;
  int traceFlags = 0;
  bool reorderEnabled = false;
  int reorderPauses = 0;
  long peakNodes = 0;
  unsigned long gcCount = 0;
  Vzz_TransactionStruct *current = nullptr;
  std::vector<Vzz_TransactionStruct *> roots;
  // Labels of every variable, three per variable, at stable addresses.
  std::deque<Vzz_LabelStruct> labels;
  std::unordered_map<int, int> auxOf;  // variable -> its image auxiliary
  // Variables handed out: the package holds more, made ahead in growing batches (one made at a time
  // costs the package a pass over all of them). The others wait at the bottom of the order, in
  // number order, unless a reordering has moved them ("disturbed"): then each handing out puts the
  // order right explicitly.
  int used = 0;
  bool reserveDisturbed = false;
  // Inside a batch, variables handed out wait for one placement at its end: (variable, the one it
  // follows or -1), in the order they were made.
  int batchDepth = 0;
  std::vector<std::pair<int, int>> pending;
  long placements = 0;  // reorderings that placed new variables
};

KitState &State() {
  static KitState *state = new KitState;  // lives to the end of the process, past exit handlers
  return *state;
}

volatile std::sig_atomic_t abortRequested = 0;

double ProcessorSeconds() { return double(std::clock()) / CLOCKS_PER_SEC; }

void NotePeak() {
  long used = bdd_getnodenum();
  if (used > State().peakNodes) State().peakNodes = used;
}

// The package's hooks: nothing reaches standard output unless traced, and an error only records
// its code, checked when the package call returns.
void OnError(int code) { State().pendingError = code; }

// The package claims a slot of its reference stack before the call computing the slot's node has
// returned (making a variable's nodes, combining two halves), so a collection inside that call
// marks whatever the slot held before: on a stack just allocated (each change of the variable
// count allocates one), any number at all. A value that is no node is cleared before the marking;
// a stale node that is one only lives until the next collection.
void ClearStrayReferences() {
  const int nodes = bdd_getallocnum();
  for (int *slot = bddrefstack; slot < bddrefstacktop; ++slot)
    if (*slot < 0 || *slot >= nodes) *slot = 0;
}

void OnGarbageCollection(int pre, bddGbcStat *stat) {
  KitState &s = State();
  if (pre) {
    ClearStrayReferences();
    long used = stat->nodes - stat->freenodes;
    if (used > s.peakNodes) s.peakNodes = used;
    ++s.gcCount;
  } else if (s.traceFlags & 4) {
    std::printf("Garbage collection #%lu: %d nodes, %d free\n", s.gcCount, stat->nodes,
                stat->freenodes);
  }
}

void OnResize(int oldSize, int newSize) {
  if (State().traceFlags & 4) std::printf("Node table resized from %d to %d\n", oldSize, newSize);
}

void OnReorder(int pre) {
  if (State().traceFlags & 4) std::printf(pre ? "Reordering\n" : "Reordered\n");
}

// One block per variable, so that sifting moves variables; the package refuses to place a
// variable while blocks exist, so they are taken away around every change of the variable set.
void RebuildBlocks() {
  bdd_clrvarblocks();
  if (State().reorderEnabled && bdd_varnum() > 0) bdd_varblockall();
}

void EndAll() { Vzz_VzzLibEnd(); }

void Unlink(Vzz_TransactionStruct *t) {
  KitState &s = State();
  auto &siblings = t->parent ? t->parent->children : s.roots;
  for (auto it = siblings.begin(); it != siblings.end(); ++it) {
    if (*it == t) {
      siblings.erase(it);
      break;
    }
  }
}

Vzz_TransactionStruct *Current() {
  Vzz_TransactionStruct *t = State().current;
  if (!t) Vzz_TransactionAbort("no current transaction");
  return t;
}

void RequirePackage() {
  if (!State().packageStarted) Vzz_TransactionAbort("the BDD package is not started");
}

}  // namespace

// --- Objects -------------------------------------------------------------------------------------------------

Vzz_ObjectStruct::Vzz_ObjectStruct() : owner(Current()) {
  nextOwned = owner->firstObject;
  if (nextOwned) nextOwned->previousOwned = this;
  owner->firstObject = this;
  ++owner->objectCount;
}

Vzz_ObjectStruct::Vzz_ObjectStruct(std::nullptr_t) : owner(nullptr) {}

Vzz_ObjectStruct::~Vzz_ObjectStruct() = default;

Vzz_ObjectStruct *Vzz_VzzIdentityObject(Vzz_ObjectStruct *object) {
  if (object && object->owner && !object->dying && object->references > 0) ++object->references;
  return object;
}

void Vzz_VzzDelete(Vzz_ObjectStruct *object) {
  if (!object || !object->owner || object->dying) return;
  if (object->references <= 0) Vzz_TransactionAbort("release of a kit object already freed");
  if (--object->references > 0) return;
  Vzz_TransactionStruct *owner = object->owner;
  (object->previousOwned ? object->previousOwned->nextOwned : owner->firstObject) = object->nextOwned;
  if (object->nextOwned) object->nextOwned->previousOwned = object->previousOwned;
  --owner->objectCount;
  object->Release();
  delete object;
}

void Vzz_ObjectFreeFn(Vzz_Ptr object) { Vzz_VzzDelete(static_cast<Vzz_ObjectStruct *>(object)); }

// --- BDD references ----------------------------------------------------------------------------------------

namespace vuzuz {

int Checked(int raw) {
  KitState &s = State();
  if (s.pendingError) {
    int code = s.pendingError;
    s.pendingError = 0;
    bdd_clear_error();
    Vzz_TransactionAbort("BDD package: %s", bdd_errstring(code));
  }
  Poll();
  return raw;
}

void Poll() {
  if (abortRequested) {
    abortRequested = 0;
    Vzz_TransactionAbort("Interrupted by the user");
  }
}

Vzz_Bdd GiveRaw(int raw) {
  if (raw > 1) {
    Vzz_TransactionStruct *t = Current();
    bdd_addref(raw);
    ++t->bddReferences[raw];
    NotePeak();
  }
  return Vzz_Bdd(raw);
}

Vzz_Bdd Node::Give() const { return GiveRaw(n_); }

int Raw(Vzz_Bdd bdd) {
  RequirePackage();
  if (bdd > 0x7fffffffUL) Vzz_TransactionAbort("%lu is no BDD of the kit", bdd);
  int node = int(bdd);
  if (node > 1) bdd_low(node);  // the package checks that the node is live
  return Checked(node);
}

ReorderPause::ReorderPause() {
  if (State().reorderPauses++ == 0) bdd_disable_reorder();
}

ReorderPause::~ReorderPause() {
  if (--State().reorderPauses == 0) bdd_enable_reorder();
}

Vzz_Label VarLabel(int var) { return &State().labels.at(3 * std::size_t(var)); }
Vzz_Label PosLabel(int var) { return &State().labels.at(3 * std::size_t(var) + 1); }
Vzz_Label NegLabel(int var) { return &State().labels.at(3 * std::size_t(var) + 2); }

// The largest variable count the BDD package takes.
constexpr int MaxPackageVars = 0x1FFFFF;
// From this many variables on, the package grows by a quarter rather than doubling.
constexpr int LargeVarCount = 1 << 12;

std::vector<int> NewVarsAfter(const std::vector<int> &after) {
  RequirePackage();
  KitState &s = State();
  if (after.empty()) return {};
  bdd_clrvarblocks();
  const int first = s.used, need = int(after.size());
  if (first + need > bdd_varnum()) {
    // Made ahead, doubling: the new ones come at the bottom of the order, in number order. A
    // large request takes just what it needs: every placement costs the package a pass over the
    // square of the variable count for each variable, so spare ones are not free. (Under
    // reordering the spare ones stay as they always were, for sifting to see the same variables.)
    int total = std::max(first + need, std::max(64, 2 * bdd_varnum()));
    if (!s.reorderEnabled && need > 1 && 8L * need >= bdd_varnum()) total = first + need;
    // A large package takes a quarter more: a doubling would leave most of the new variables, two
    // nodes each, unused (after a program's reserve, say).
    if (!s.reorderEnabled && bdd_varnum() >= LargeVarCount)
      total = std::max(first + need, bdd_varnum() + bdd_varnum() / 4);
    // The package holds at most MaxPackageVars variables: the spare ones stop there, and only a
    // request past it fails.
    if (first + need <= MaxPackageVars) total = std::min(total, MaxPackageVars);
    Checked(bdd_extvarnum(total - bdd_varnum()));
  }
  s.used = first + need;
  std::vector<int> made;
  for (int i = 0; i < need; ++i) {
    int var = first + i;
    made.push_back(var);
    for (int kind = 0; kind < 3; ++kind) s.labels.push_back(Vzz_LabelStruct{var, kind});
    s.pending.emplace_back(var, after[std::size_t(i)]);
  }
  if (s.batchDepth == 0) PlacePendingVars();
  return made;
}

void PlacePendingVars() {
  KitState &s = State();
  if (s.pending.empty()) return;
  // Variables made at the bottom, each last or right after the one made just before it, are in
  // place already: the package made them there.
  bool moves = s.reserveDisturbed;
  for (auto &[var, anchor] : s.pending)
    if (anchor >= 0 && !(anchor < var && bdd_var2level(anchor) + 1 == bdd_var2level(var))) moves = true;
  if (moves) {
    // One placement for all, where making them one by one would have put each: every older
    // variable keeps its level, a new one comes right after the one it follows (before those
    // placed there earlier) or below all handed out so far, and the variables not handed out yet
    // stay below them all.
    const int count = bdd_varnum(), first = s.pending.front().first;
    std::list<int> order;
    std::vector<std::list<int>::iterator> where(std::size_t(count), order.end());
    std::vector<bool> known(std::size_t(count), false);
    for (int level = 0; level < count; ++level) {
      int v = bdd_level2var(level);
      if (v < first) where[std::size_t(v)] = order.insert(order.end(), v), known[std::size_t(v)] = true;
    }
    for (auto &[var, anchor] : s.pending) {
      bool follows = anchor >= 0 && anchor < count && known[std::size_t(anchor)];
      where[std::size_t(var)] = order.insert(follows ? std::next(where[std::size_t(anchor)]) : order.end(), var);
      known[std::size_t(var)] = true;
    }
    for (int level = 0; level < count; ++level)
      if (bdd_level2var(level) >= s.used) order.push_back(bdd_level2var(level));
    std::vector<int> levels(order.begin(), order.end());
    bool same = true;
    for (int level = 0; level < count && same; ++level)
      if (bdd_level2var(level) != levels[std::size_t(level)]) same = false;
    if (!same) {
      ReorderPause pause;
      ++s.placements;
      // A placement is a reordering the package does not announce: traced as one.
      OnReorder(1);
      bdd_setvarorder(levels.data());
      OnReorder(0);
      Checked(0);
    }
  }
  s.pending.clear();
  RebuildBlocks();
}

bool VarPending(int var) {
  const KitState &s = State();
  return !s.pending.empty() && var >= s.pending.front().first;
}

int VariableCount() { return State().used; }

int NewVarAfter(int after) { return NewVarsAfter(std::vector<int>{after}).front(); }

std::string ReadText(std::FILE *file) {
  std::string text;
  char buffer[65536];
  std::size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) text.append(buffer, n);
  return text;
}

ReorderOff::ReorderOff() : saved_(Vzz_VzzStateGetReorderEnable()) {
  if (saved_) Vzz_VzzStateSetReorderEnable(0);
}

ReorderOff::~ReorderOff() {
  if (saved_) Vzz_VzzStateSetReorderEnable(1);
}

std::vector<int> AuxVars(const std::vector<int> &vars) {
  auto &aux = State().auxOf;
  std::vector<int> missing;
  for (int v : vars)
    if (!aux.count(v) && std::find(missing.begin(), missing.end(), v) == missing.end())
      missing.push_back(v);
  std::vector<int> made = NewVarsAfter(missing);
  for (std::size_t i = 0; i < missing.size(); ++i) aux[missing[i]] = made[i];
  std::vector<int> out;
  for (int v : vars) out.push_back(aux.at(v));
  return out;
}

}  // namespace vuzuz

Vzz_Bdd Vzz_VzzIdentity(Vzz_Bdd bdd) { return vuzuz::GiveRaw(vuzuz::Raw(bdd)); }

void Vzz_VzzDelete(Vzz_Bdd bdd) {
  if (bdd <= 1 || !State().packageStarted) return;
  int node = int(bdd);
  // The reference is most likely the current transaction's, else an ancestor's, else any.
  auto release = [node](Vzz_TransactionStruct *t) {
    auto it = t->bddReferences.find(node);
    if (it == t->bddReferences.end()) return false;
    if (--it->second == 0) t->bddReferences.erase(it);
    bdd_delref(node);
    return true;
  };
  for (Vzz_TransactionStruct *t = State().current; t; t = t->parent)
    if (release(t)) return;
  std::vector<Vzz_TransactionStruct *> pending(State().roots);
  while (!pending.empty()) {
    Vzz_TransactionStruct *t = pending.back();
    pending.pop_back();
    if (release(t)) return;
    pending.insert(pending.end(), t->children.begin(), t->children.end());
  }
  Vzz_TransactionAbort("release of a BDD reference the kit did not give: %lu", bdd);
}

void Vzz_BddFreeFn(Vzz_Ptr bdd) { Vzz_VzzDelete(Vzz_Bdd(reinterpret_cast<std::uintptr_t>(bdd))); }

// --- Start and end ------------------------------------------------------------------------------------------

void Vzz_UtilLibInit() {
  KitState &s = State();
  if (s.utilStarted) return;
  s.utilStarted = true;
  std::atexit(EndAll);
}

void Vzz_VzzLibInit() {
  Vzz_UtilLibInit();
  KitState &s = State();
  if (s.packageStarted) return;
  // The hooks go in first: the package's own ones print, and its error hook exits.
  bdd_error_hook(OnError);
  if (bdd_init(100000, 10000) < 0) {
    std::fprintf(stderr, "\t<VuZuZ Error>: cannot start the BDD package\n");
    throw Vzz_Failure("cannot start the BDD package");
  }
  bdd_error_hook(OnError);
  bdd_gbc_hook(OnGarbageCollection);
  bdd_resize_hook(OnResize);
  bdd_reorder_hook(OnReorder);
  bdd_reorder_verbose(0);
  bdd_setmaxincrease(1 << 20);
  bdd_setcacheratio(8);
  s.packageStarted = true;
  s.pendingError = 0;
}

void Vzz_VzzLibEnd() {
  KitState &s = State();
  while (!s.roots.empty()) Vzz_TransactionDelete(s.roots.back());
  if (s.packageStarted) {
    bdd_done();
    s.packageStarted = false;
  }
  s.labels.clear();
  s.auxOf.clear();
  s.reorderEnabled = false;
  s.used = 0;
  s.reserveDisturbed = false;
  s.batchDepth = 0;
  s.pending.clear();
}

// --- Failure -----------------------------------------------------------------------------------------------

void Vzz_TransactionAbort(const char *format, ...) {
  va_list args;
  va_start(args, format);
  va_list copy;
  va_copy(copy, args);
  int length = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string text(length > 0 ? std::size_t(length) : 0, '\0');
  if (length > 0) std::vsnprintf(&text[0], text.size() + 1, format, args);
  va_end(args);
  std::fprintf(stderr, "\t<VuZuZ Error>: %s", text.c_str());
  if (text.empty() || text.back() != '\n') std::fputc('\n', stderr);
  std::fflush(stderr);
  throw Vzz_Failure(text);
}

void Vzz_AssertionFailed(const char *condition, const char *file, int line) {
  Vzz_TransactionAbort("Assertion failed: %s, file %s, line %d\n", condition, file, line);
}

void Vzz_VzzStateRequestAbort() { abortRequested = 1; }
void Vzz_VzzStateCancelAbort() { abortRequested = 0; }

// --- Transactions ---------------------------------------------------------------------------------------------

Vzz_Transaction Vzz_TransactionCreateFromTransaction(Vzz_Transaction parent, long limit) {
  Vzz_UtilLibInit();
  Vzz_VzzLibInit();
  if (limit > 0x7fffffffL) limit = 0;
  bdd_setmaxnodenum(limit > 0 ? int(limit) : 0);
  vuzuz::Checked(0);
  auto *t = new Vzz_TransactionStruct;
  t->parent = parent;
  t->startSeconds = ProcessorSeconds();
  (parent ? parent->children : State().roots).push_back(t);
  return t;
}

void Vzz_TransactionDelete(Vzz_Transaction t) {
  if (!t) return;
  KitState &s = State();
  while (!t->children.empty()) Vzz_TransactionDelete(t->children.back());
  // Every object is marked first, so that releasing one may still name another of this
  // transaction (a list that frees its elements), and storage goes only after all are released.
  std::vector<Vzz_ObjectStruct *> objects;
  objects.reserve(std::size_t(t->objectCount));
  for (Vzz_ObjectStruct *o = t->firstObject; o; o = o->nextOwned) objects.push_back(o);
  for (Vzz_ObjectStruct *o : objects) o->dying = true;
  Vzz_TransactionStruct *saved = s.current;
  s.current = t;
  for (Vzz_ObjectStruct *o : objects) o->Release();
  s.current = saved;
  for (Vzz_ObjectStruct *o : objects) delete o;
  t->firstObject = nullptr;
  t->objectCount = 0;
  if (s.packageStarted)
    for (auto &[node, count] : t->bddReferences)
      for (long i = 0; i < count; ++i) bdd_delref(node);
  for (auto &[block, words] : t->blocks) std::free(block);
  Unlink(t);
  if (s.current == t || saved == t) s.current = t->parent;
  delete t;
}

Vzz_Transaction Vzz_TransactionGetCurrent() { return State().current; }

void Vzz_TransactionSetCurrent(Vzz_Transaction t) { State().current = t; }

Vzz_TransactionStats Vzz_TransactionGetStats(Vzz_Transaction t) {
  Vzz_TransactionStats stats{};
  if (!t) return stats;
  stats.processorSeconds = ProcessorSeconds() - t->startSeconds;
  stats.objects = t->objectCount;
  for (auto &entry : t->bddReferences) stats.bddReferences += entry.second;
  if (State().packageStarted) {
    NotePeak();
    stats.liveNodes = bdd_getnodenum();
    stats.tableNodes = bdd_getallocnum();
  }
  stats.peakNodes = State().peakNodes;
  stats.collections = long(State().gcCount);
  stats.placements = State().placements;
  return stats;
}

// --- Word blocks -----------------------------------------------------------------------------------------------

void *Vzz_MemoryCreate(std::size_t words) {
  Vzz_TransactionStruct *t = Current();
  void *block = std::calloc(words ? words : 1, 4);
  if (!block) Vzz_TransactionAbort("out of memory for %zu words", words);
  t->blocks[block] = words;
  return block;
}

void Vzz_MemoryDelete(void *block) {
  if (!block) return;
  for (Vzz_TransactionStruct *t = State().current; t; t = t->parent) {
    if (t->blocks.erase(block)) {
      std::free(block);
      return;
    }
  }
  std::vector<Vzz_TransactionStruct *> pending(State().roots);
  while (!pending.empty()) {
    Vzz_TransactionStruct *t = pending.back();
    pending.pop_back();
    if (t->blocks.erase(block)) {
      std::free(block);
      return;
    }
    pending.insert(pending.end(), t->children.begin(), t->children.end());
  }
  Vzz_TransactionAbort("release of a memory block the kit did not give");
}

// --- Kit state -------------------------------------------------------------------------------------------------

int Vzz_VzzStateGetReorderEnable() { return State().reorderEnabled ? 1 : 0; }

void Vzz_VzzStateSetReorderEnable(int enable) {
  RequirePackage();
  State().reorderEnabled = enable != 0;
  if (enable) State().reserveDisturbed = true;
  RebuildBlocks();
  bdd_autoreorder(enable ? BDD_REORDER_SIFT : BDD_REORDER_NONE);
  vuzuz::Checked(0);
}

void Vzz_VzzStateReorder() {
  RequirePackage();
  if (State().reorderPauses > 0) return;
  State().reserveDisturbed = true;
  bdd_clrvarblocks();
  if (bdd_varnum() > 0) bdd_varblockall();
  bdd_reorder(BDD_REORDER_SIFT);
  RebuildBlocks();
  vuzuz::Checked(0);
}

void Vzz_BddVarBatchBegin() {
  RequirePackage();
  ++State().batchDepth;
}

void Vzz_BddVarReserve(int count) {
  RequirePackage();
  KitState &s = State();
  if (count <= 0 || s.used + count <= bdd_varnum()) return;
  // Room in the node table for the variables' own nodes, two each, and a quarter as many again,
  // before they are made: grown by the package as they come, the table would be collected and
  // rehashed full at each growth, every pass missing the cache over all the nodes so far.
  const long room = bdd_getnodenum() + 5L * count / 2;
  while (!s.reorderEnabled && bdd_getallocnum() < room && bdd_noderesize(1) == 0) {
  }
  vuzuz::Checked(0);
  bdd_clrvarblocks();
  vuzuz::Checked(bdd_extvarnum(s.used + count - bdd_varnum()));
  RebuildBlocks();
}

void Vzz_BddVarReserveUnlessReordering(long count) {
  if (!State().reorderEnabled) Vzz_BddVarReserve(int(std::min<long>(count, 1L << 20)));
}

void Vzz_BddVarBatchEnd() {
  KitState &s = State();
  if (s.batchDepth == 0) return;
  if (--s.batchDepth == 0 && s.packageStarted) vuzuz::PlacePendingVars();
}

void Vzz_VzzStateSetTraceFlags(int flags) { State().traceFlags = flags; }

int Vzz_VzzStateGetTraceFlags() { return State().traceFlags; }

void Vzz_VzzStateClean() {
  RequirePackage();
  bdd_gbc();
  vuzuz::Checked(0);
}
