// The kit's containers and interned names, over the standard library.
#include "vuzuz/containers.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>

// Implements pointer containers as thin layers over standard ones, plus a process-wide table of
// interned texts. Containers hold untyped pointers; where one carries a free callback, it owns
// those elements or values and calls the callback as they are dropped or replaced. The Release
// methods empty the container first and run the callbacks afterwards, and replacing or removing a
// hash table value follows the same order, so a callback sees a consistent container. Out-of-range
// indexes, priorities and reads of an empty stack go to Vzz_TransactionAbort. Interning goes
// through one NameTable, which gives equal texts the same pointer.
int Vzz_DefaultCmpFn(Vzz_Ptr a, Vzz_Ptr b) {
  // Compared as integers, because < on pointers into unrelated objects has no specified result in
  // C++.
  auto x = reinterpret_cast<std::uintptr_t>(a), y = reinterpret_cast<std::uintptr_t>(b);
  // Three fixed results instead of a difference, which might not fit in an int.
  return x < y ? -1 : x > y ? 1 : 0;
}

unsigned long Vzz_DefaultSignatureFn(Vzz_Ptr key) {
  // The cast keeps just the low bits where unsigned long is narrower than size_t; the hash stays
  // valid, since equal keys still give equal results.
  return (unsigned long)std::hash<Vzz_Ptr>()(key);
}

// Neither text may be null, as strcmp reads both.
int Vzz_StringCmpFn(Vzz_Ptr a, Vzz_Ptr b) {
  return std::strcmp(static_cast<const char *>(a), static_cast<const char *>(b));
}

// Hashes the characters and not the address, so equal texts at different addresses get the same
// signature. A table using it needs Vzz_StringCmpFn as its compare callback, or such keys would
// still count as different.
unsigned long Vzz_StringSignatureFn(Vzz_Ptr key) {
  return (unsigned long)std::hash<std::string_view>()(static_cast<const char *>(key));
}

// --- Lists ------------------------------------------------------------------------------------------------

void Vzz_ListStruct::Release() {
  // Taken out first: a free callback may look at the list.
  std::list<Vzz_CellStruct> gone;
  gone.swap(cells);
  if (free)
    for (auto &cell : gone) free(cell.elt);
}

Vzz_ListStruct *Vzz_ListCreate(Vzz_CmpFn cmp, Vzz_FreeFn free) {
  auto *list = new Vzz_ListStruct;
  // The list's cmp is thus never null after creation, and searching and sorting call it without a
  // test.
  list->cmp = cmp ? cmp : Vzz_DefaultCmpFn;
  list->free = free;
  return list;
}

Vzz_ListStruct *Vzz_SimpleListCreate() { return Vzz_ListCreate(nullptr, nullptr); }

Vzz_ListStruct *Vzz_ListCreateFromList(const Vzz_ListStruct *list) {
  // No free callback is passed: both lists point to the same elements, and two owners would free
  // each of them twice.
  Vzz_ListStruct *copy = Vzz_ListCreate(list->cmp, nullptr);
  Vzz_ListAddList(copy, list);
  return copy;
}

void Vzz_ListDelete(Vzz_ListStruct *list) { Vzz_VzzDelete(list); }

long Vzz_ListGetSize(const Vzz_ListStruct *list) { return long(list->cells.size()); }

Vzz_Cell Vzz_ListAddEltLast(Vzz_ListStruct *list, Vzz_Ptr elt) {
  // The cell goes in with a blank self, since its iterator exists just after the insertion; the
  // next line fills it in. List nodes do not move, so the returned address and self hold until the
  // cell is erased.
  auto it = list->cells.insert(list->cells.end(), Vzz_CellStruct{elt, list, {}});
  it->self = it;
  return &*it;
}

Vzz_Cell Vzz_ListAddEltFirst(Vzz_ListStruct *list, Vzz_Ptr elt) {
  auto it = list->cells.insert(list->cells.begin(), Vzz_CellStruct{elt, list, {}});
  it->self = it;
  return &*it;
}

void Vzz_ListAddList(Vzz_ListStruct *list, const Vzz_ListStruct *other) {
  // Counted first: other may be list itself.
  std::size_t count = other->cells.size();
  auto it = other->cells.begin();
  for (std::size_t i = 0; i < count; ++i, ++it) Vzz_ListAddEltLast(list, it->elt);
}

Vzz_Cell Vzz_ListGetFirstCell(const Vzz_ListStruct *list) {
  // The const_cast lets callers of a const list get the ordinary cell handle, through which the
  // list can be changed.
  return list->cells.empty() ? nullptr : const_cast<Vzz_Cell>(&list->cells.front());
}

Vzz_Cell Vzz_ListGetLastCell(const Vzz_ListStruct *list) {
  return list->cells.empty() ? nullptr : const_cast<Vzz_Cell>(&list->cells.back());
}

Vzz_Cell Vzz_CellGetNext(Vzz_Cell cell) {
  // The stored iterator gives the next cell without a search from the front. The cell must still
  // be in its list, so fetch the next cell before removing this one.
  auto next = std::next(cell->self);
  return next == cell->list->cells.end() ? nullptr : &*next;
}

Vzz_Ptr Vzz_CellGetElt(Vzz_Cell cell) { return cell->elt; }

Vzz_Ptr Vzz_ListGetFirstElt(const Vzz_ListStruct *list) {
  return list->cells.empty() ? nullptr : list->cells.front().elt;
}

Vzz_Ptr Vzz_ListRemoveCell(Vzz_Cell cell) {
  // Read before the erase, which destroys the cell. The free callback is not called, so ownership
  // of the element passes to the caller.
  Vzz_Ptr elt = cell->elt;
  cell->list->cells.erase(cell->self);
  return elt;
}

int Vzz_ListGetFirstMatchingElt(const Vzz_ListStruct *list, Vzz_Ptr key, Vzz_Ptr *elt) {
  for (const auto &cell : list->cells) {
    // The element is passed first and the key second, which matters to a callback that treats its
    // two arguments differently.
    if (list->cmp(cell.elt, key) == 0) {
      if (elt) *elt = cell.elt;
      return 1;
    }
  }
  // Without a match *elt keeps its former value, so callers must go by the return value.
  return 0;
}

void Vzz_ListSort(Vzz_ListStruct *list, Vzz_CmpFn cmp) {
  Vzz_CmpFn by = cmp ? cmp : list->cmp;
  // std::list sorts by relinking its nodes, so cell pointers and their self iterators stay valid
  // and only the order changes. The callback must give a consistent strict order through its
  // negative results.
  list->cells.sort([by](const Vzz_CellStruct &a, const Vzz_CellStruct &b) {
    return by(a.elt, b.elt) < 0;
  });
}

void Vzz_ListReset(Vzz_ListStruct *list) { list->Release(); }

// --- Hash tables ------------------------------------------------------------------------------------------

Vzz_HashTableStruct *Vzz_HashTableCreate(Vzz_SignatureFn signature, Vzz_CmpFn cmp) {
  return new Vzz_HashTableStruct(signature ? signature : Vzz_DefaultSignatureFn,
                                 cmp ? cmp : Vzz_DefaultCmpFn);
}

Vzz_HashTableStruct *Vzz_SimpleHashTableCreate() { return Vzz_HashTableCreate(nullptr, nullptr); }

void Vzz_HashTableStruct::Release() {
  decltype(entries) gone(std::move(entries));
  // A moved-from map is left in an unspecified state, so it is cleared explicitly before the
  // callbacks run.
  entries.clear();
  if (free)
    for (auto &entry : gone) free(entry.second);
}

void Vzz_HashTableSetFreeFn(Vzz_HashTableStruct *table, Vzz_FreeFn fn) { table->free = fn; }

// When an equal key is present, the table keeps the key pointer it already has and changes just
// the value. With text keys, the first key's storage must therefore outlive the entry, even if
// later calls pass another copy.
int Vzz_HashTableAddElt(Vzz_HashTableStruct *table, Vzz_Ptr key, Vzz_Ptr value) {
  auto it = table->entries.find(key);
  if (it == table->entries.end()) {
    table->entries.emplace(key, value);
    return 1;
  }
  Vzz_Ptr old = it->second;
  it->second = value;
  // Storing the same pointer again must not free it, as the table still holds it. The new value is
  // already in place when the callback runs.
  if (table->free && old != value) table->free(old);
  return 0;
}

int Vzz_HashTableGetElt(const Vzz_HashTableStruct *table, Vzz_Ptr key, Vzz_Ptr *value) {
  auto it = table->entries.find(key);
  if (it == table->entries.end()) return 0;
  if (value) *value = it->second;
  return 1;
}

int Vzz_HashTableRemoveElt(Vzz_HashTableStruct *table, Vzz_Ptr key) {
  auto it = table->entries.find(key);
  if (it == table->entries.end()) return 0;
  // Saved first because the erase invalidates the iterator; the value is freed once the entry is
  // gone.
  Vzz_Ptr old = it->second;
  table->entries.erase(it);
  if (table->free) table->free(old);
  return 1;
}

long Vzz_HashTableGetSize(const Vzz_HashTableStruct *table) { return long(table->entries.size()); }

// The callback must not add or remove entries of this table, since that can invalidate the
// iterator of the running loop.
void Vzz_HashTableForEach(const Vzz_HashTableStruct *table, Vzz_HashTableEntryFn fn,
                          Vzz_Ptr closure) {
  for (const auto &entry : table->entries) fn(entry.first, entry.second, closure);
}

// --- Sets ---------------------------------------------------------------------------------------------------

Vzz_SetStruct *Vzz_SetCreate() { return new Vzz_SetStruct; }

int Vzz_SetAddElt(Vzz_SetStruct *set, Vzz_Ptr elt) {
  // members decides whether the element is new, and order records its position. The two must hold
  // the same elements, so a duplicate returns before touching order.
  if (!set->members.insert(elt).second) return 0;
  set->order.push_back(elt);
  return 1;
}

int Vzz_SetTestIsMember(const Vzz_SetStruct *set, Vzz_Ptr elt) {
  return set->members.count(elt) ? 1 : 0;
}

int Vzz_SetRemoveElt(Vzz_SetStruct *set, Vzz_Ptr elt) {
  if (!set->members.erase(elt)) return 0;
  // A linear search, so removal costs time in proportion to the set's size, unlike the membership
  // test. The find succeeds because the element was just erased from members.
  set->order.erase(std::find(set->order.begin(), set->order.end(), elt));
  return 1;
}

long Vzz_SetGetSize(const Vzz_SetStruct *set) { return long(set->members.size()); }

// The list is a snapshot that the caller must delete; it has no free callback, and later changes
// to the set do not reach it.
Vzz_ListStruct *Vzz_SetGetList(const Vzz_SetStruct *set) {
  Vzz_ListStruct *list = Vzz_SimpleListCreate();
  for (Vzz_Ptr elt : set->order) Vzz_ListAddEltLast(list, elt);
  return list;
}

// --- Growable arrays ----------------------------------------------------------------------------------------

void Vzz_DynArrayStruct::Release() {
  // Emptied by swap before the callbacks, so one that looks at the array finds no elements about
  // to be freed.
  std::vector<Vzz_Ptr> gone;
  gone.swap(elts);
  if (free)
    for (Vzz_Ptr elt : gone) free(elt);
}

Vzz_DynArrayStruct *Vzz_DynArrayCreate(Vzz_FreeFn free) {
  auto *array = new Vzz_DynArrayStruct;
  array->free = free;
  return array;
}

Vzz_DynArrayStruct *Vzz_SimpleDynArrayCreate() { return Vzz_DynArrayCreate(nullptr); }

Vzz_DynArrayStruct *Vzz_DynArrayCreateEmptyingList(Vzz_ListStruct *list) {
  Vzz_DynArrayStruct *array = Vzz_DynArrayCreate(list->free);
  for (const auto &cell : list->cells) array->elts.push_back(cell.elt);
  // Clearing the cells directly, without Vzz_ListReset, skips the free callback: the array owns
  // the elements now. Cells obtained from the list earlier become invalid.
  list->cells.clear();
  return array;
}

void Vzz_DynArrayAddEltLast(Vzz_DynArrayStruct *array, Vzz_Ptr elt) { array->elts.push_back(elt); }

long Vzz_DynArrayGetSize(const Vzz_DynArrayStruct *array) { return long(array->elts.size()); }

Vzz_Ptr Vzz_DynArrayGetElt(const Vzz_DynArrayStruct *array, long index) {
  // The sign is tested before the cast, which would turn -1 into a huge unsigned number.
  if (index < 0 || std::size_t(index) >= array->elts.size())
    Vzz_TransactionAbort("array index %ld out of range (size %zu)", index, array->elts.size());
  return array->elts[std::size_t(index)];
}

void Vzz_DynArrayChangeElt(Vzz_DynArrayStruct *array, long index, Vzz_Ptr elt) {
  // Reading the old element through Vzz_DynArrayGetElt also does the range check for the write
  // below.
  Vzz_Ptr old = Vzz_DynArrayGetElt(array, index);
  array->elts[std::size_t(index)] = elt;
  // Freed after the replacement, and not at all when the same pointer is stored again.
  if (array->free && old != elt) array->free(old);
}

// --- Stacks -------------------------------------------------------------------------------------------------

Vzz_StackStruct *Vzz_StackCreate() { return new Vzz_StackStruct; }

void Vzz_StackPush(Vzz_StackStruct *stack, Vzz_Ptr elt) { stack->elts.push_back(elt); }

Vzz_Ptr Vzz_StackPop(Vzz_StackStruct *stack) {
  if (stack->elts.empty()) Vzz_TransactionAbort("pop from an empty stack");
  Vzz_Ptr elt = stack->elts.back();
  stack->elts.pop_back();
  return elt;
}

Vzz_Ptr Vzz_StackGetTop(const Vzz_StackStruct *stack) {
  if (stack->elts.empty()) Vzz_TransactionAbort("top of an empty stack");
  return stack->elts.back();
}

long Vzz_StackGetSize(const Vzz_StackStruct *stack) { return long(stack->elts.size()); }

// --- Bucket priority queue ------------------------------------------------------------------------------------

Vzz_PriorityQueueStruct *Vzz_PriorityQueueCreate(long maxPriority) {
  if (maxPriority < 0) Vzz_TransactionAbort("negative highest priority %ld", maxPriority);
  auto *queue = new Vzz_PriorityQueueStruct;
  // One bucket for each priority, both ends included: a maximum of 3 makes four buckets, 0 to 3.
  queue->buckets.resize(std::size_t(maxPriority) + 1);
  // One past the last bucket marks an empty queue, so the first insertion sets lowest to its own
  // priority.
  queue->lowest = queue->buckets.size();
  return queue;
}

void Vzz_PriorityQueueInsert(Vzz_PriorityQueueStruct *queue, Vzz_Ptr elt, long priority) {
  if (priority < 0 || std::size_t(priority) >= queue->buckets.size())
    Vzz_TransactionAbort("priority %ld outside 0 to %zu", priority, queue->buckets.size() - 1);
  queue->buckets[std::size_t(priority)].push_back(elt);
  // Keeps the rule that no bucket below lowest holds an element. With four buckets, inserting at 2
  // moves lowest from 4 to 2, and a later insertion at 3 leaves it there.
  queue->lowest = std::min(queue->lowest, std::size_t(priority));
  ++queue->size;
}

int Vzz_PriorityQueueExtractMin(Vzz_PriorityQueueStruct *queue, Vzz_Ptr *elt, long *priority) {
  // Skips buckets emptied by earlier extractions. lowest moves down only on insertion, so a run of
  // extractions with no insertion between them passes each bucket at most once.
  while (queue->lowest < queue->buckets.size() && queue->buckets[queue->lowest].empty())
    ++queue->lowest;
  // Reached only when the queue is empty; *elt and *priority are left unwritten.
  if (queue->lowest >= queue->buckets.size()) return 0;
  auto &bucket = queue->buckets[queue->lowest];
  if (elt) *elt = bucket.front();
  if (priority) *priority = long(queue->lowest);
  bucket.pop_front();
  --queue->size;
  return 1;
}

long Vzz_PriorityQueueGetSize(const Vzz_PriorityQueueStruct *queue) { return queue->size; }

// --- Weak topological order ---------------------------------------------------------------------------------

void Vzz_WtoStruct::Release() {
  // A vertex record has no list, so the pointer may be null here; clearing it afterwards keeps a
  // second call from deleting the list again.
  if (list) Vzz_VzzDelete(list);
  list = nullptr;
}

Vzz_WtoStruct *Vzz_WtoCreateComponent() {
  // Vzz_ObjectFreeFn as the free callback makes the component's list the owner of the records put
  // in it.
  Vzz_ListStruct *list = Vzz_ListCreate(nullptr, Vzz_ObjectFreeFn);
  auto *wto = new Vzz_WtoStruct;
  wto->type = Vzz_cWtoComponent;
  wto->list = list;
  return wto;
}

Vzz_WtoStruct *Vzz_WtoCreateVertex(Vzz_Ptr vertex) {
  auto *wto = new Vzz_WtoStruct;
  wto->type = Vzz_cWtoVertex;
  wto->vertex = vertex;
  return wto;
}

// --- Interned names ---------------------------------------------------------------------------------------------

namespace {

// Names live as long as the process: they are compared by pointer long after any transaction. The
// texts sit one after the other in large blocks, and an open-addressing table of pointers finds
// them by their bytes: a name costs no allocation of its own, and a look-up a hash and a compare.
class NameTable {
 public:
  // Looks in the array first for small numbers. A number below tableNumbersFrom_ was never put in
  // the table, so a miss in the array settles it without a probe.
  const char *Find(std::string_view text) const {
    std::size_t number;
    if (!SmallNumber(text, &number)) return FindInTable(text);
    if (number < numbers_.size() && numbers_[number]) return numbers_[number];
    return number < tableNumbersFrom_ ? nullptr : FindInTable(text);
  }

  const char *Intern(std::string_view text) {
    std::size_t number;
    if (!SmallNumber(text, &number)) return InternInTable(text);
    if (number < numbers_.size() && numbers_[number]) return numbers_[number];
    // Limits the array's growth. With no numbers held the limit is 4096, so "5000" goes to the
    // table and tableNumbersFrom_ becomes 5000. Once 300 numbers are held, the limit is 5296 and
    // the same text passes this test.
    if (number >= 4 * numberCount_ + 4096) {
      tableNumbersFrom_ = std::min(tableNumbersFrom_, number);
      return InternInTable(text);
    }
    // A number at or past tableNumbersFrom_ may already have a copy in the table. Going through
    // the table returns that same pointer, where a plain Store would make a second copy and break
    // comparison by pointer.
    const char *interned = number < tableNumbersFrom_ ? Store(text) : InternInTable(text);
    if (number >= numbers_.size()) numbers_.resize(std::max(number + 1, 2 * numbers_.size()));
    numbers_[number] = interned;
    ++numberCount_;
    return interned;
  }

 private:
  const char *FindInTable(std::string_view text) const {
    // Before the first Grow there are no slots to index.
    if (slots_.empty()) return nullptr;
    std::size_t hash = Hash(text);
    for (std::size_t i = hash & mask_;; i = (i + 1) & mask_) {
      const Slot &slot = slots_[i];
      // An empty slot ends the search, which holds because entries are never removed. At least
      // half the slots are empty, so the loop terminates.
      if (!slot.text) return nullptr;
      if (slot.hash == hash && Same(slot.text, text)) return slot.text;
    }
  }

  const char *InternInTable(std::string_view text) {
    // Grown before the probe, since growing moves the entries and would make a slot index found
    // earlier wrong. With 1024 slots, the 513th name triggers it: 2 * 513 is 1026.
    if (2 * (count_ + 1) > slots_.size()) Grow();
    std::size_t hash = Hash(text);
    std::size_t i = hash & mask_;
    for (;; i = (i + 1) & mask_) {
      const Slot &slot = slots_[i];
      if (!slot.text) break;
      if (slot.hash == hash && Same(slot.text, text)) return slot.text;
    }
    slots_[i] = Slot{Store(text), hash};
    ++count_;
    return slots_[i].text;
  }

  // A decimal number as a count writes it ("0", or no leading zero), below a billion. The readers
  // name their nets by such numbers and meet each many times: found by value, a name is one read in
  // an array as long as the largest number, instead of a probe of the table of every name and a
  // compare of its text, both far apart in memory once the names run into millions.
  static bool SmallNumber(std::string_view text, std::size_t *number) {
    // Leading zeros are refused because "7" and "07" are different names with one value, and would
    // share an array entry. Nine digits also keep the value far from overflow.
    if (text.empty() || text.size() > 9 || (text[0] == '0' && text.size() > 1)) return false;
    std::size_t value = 0;
    for (char c : text) {
      if (c < '0' || c > '9') return false;
      value = value * 10 + std::size_t(c - '0');
    }
    *number = value;
    return true;
  }

  struct Slot {
    const char *text = nullptr;
    std::size_t hash = 0;
  };
  static std::size_t Hash(std::string_view text) { return std::hash<std::string_view>()(text); }
  static bool Same(const char *stored, std::string_view text) {
    // strncmp stops at the stored end mark, so a shorter stored text is not read past its end. The
    // second test rejects a longer one, such as "net12" for "net1". The text must hold no zero
    // byte.
    return std::strncmp(stored, text.data(), text.size()) == 0 && stored[text.size()] == 0;
  }
  // A copy of the text with its end mark, in the current block or a new one.
  const char *Store(std::string_view text) {
    std::size_t need = text.size() + 1;
    // Texts needing more than a quarter block get their own allocation, so starting a new block
    // leaves less than a quarter of the old one unused. They are kept in big_ so that the last
    // entry of blocks_ stays the block being filled.
    if (need > BlockSize / 4) {
      big_.emplace_back(new char[need]);
      char *copy = big_.back().get();
      std::memcpy(copy, text.data(), text.size());
      copy[text.size()] = 0;
      return copy;
    }
    if (blocks_.empty() || used_ + need > BlockSize) {
      blocks_.emplace_back(new char[BlockSize]);
      used_ = 0;
    }
    char *copy = blocks_.back().get() + used_;
    std::memcpy(copy, text.data(), text.size());
    copy[text.size()] = 0;
    used_ += need;
    return copy;
  }
  void Grow() {
    // Doubling from 1024 keeps the size a power of two, which the masking with mask_ requires.
    std::vector<Slot> old(std::max<std::size_t>(1024, 2 * slots_.size()));
    old.swap(slots_);
    mask_ = slots_.size() - 1;
    for (const Slot &slot : old) {
      if (!slot.text) continue;
      // The stored hash saves reading the texts again, and no compare is needed because the
      // entries are all distinct.
      std::size_t i = slot.hash & mask_;
      while (slots_[i].text) i = (i + 1) & mask_;
      slots_[i] = slot;
    }
  }
  static constexpr std::size_t BlockSize = 1 << 16;
  std::vector<Slot> slots_;  // a power of two, at most half full
  // The interned numbers by value (none: null), as many as numberCount_. A number far past four
  // times that count goes to the table instead, so that the array stays within a few times the
  // count; every number from the least of those on is looked for in the table as well.
  std::vector<const char *> numbers_;
  std::size_t numberCount_ = 0, tableNumbersFrom_ = SIZE_MAX;
  std::size_t mask_ = 0, count_ = 0, used_ = 0;
  std::vector<std::unique_ptr<char[]>> blocks_, big_;
};

NameTable &Names() {
  // Allocated once and never deleted, so names remain readable even while static objects are
  // destroyed at exit.
  static auto *names = new NameTable;
  return *names;
}

}  // namespace

// A null text is interned as the empty one, so the result is never null.
const char *Vzz_NameCreateFromName(const char *text) { return Names().Intern(text ? text : ""); }

const char *Vzz_NameFind(const char *text) { return Names().Find(text ? text : ""); }

const char *Vzz_StringGetName(const char *text) { return Vzz_NameCreateFromName(text); }

const char *Vzz_NameCreateFresh(const char *base, unsigned long *counter, Vzz_NameInUseFn inUse,
                                Vzz_Ptr closure) {
  for (;;) {
    // The counter moves on even for the accepted name, so the next call starts after it. With base
    // "n" and counter 7, if n_7 is in use, n_8 is returned and the counter is left at 9.
    std::string name = std::string(base ? base : "") + "_" + std::to_string((*counter)++);
    const char *interned = Names().Intern(name);
    // Without inUse the first candidate is returned, even if that name was interned before.
    // Rejected candidates stay interned.
    if (!inUse || !inUse(interned, closure)) return interned;
  }
}
