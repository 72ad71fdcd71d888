// The kit's containers: lists, pointer-keyed hash tables, sets, growable arrays, stacks, a bucket
// priority queue and the weak-topological-order record. Each is a counted kit object
// (vuzuz/kit.h) over a standard container. Elements are untyped pointers (`Vzz_Ptr`).
#pragma once

#include <cstddef>
#include <list>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "vuzuz/kit.h"

// Compare callbacks return 0 when the element matches the key, and order elements like strcmp
// when a list is sorted. Free callbacks release an element the container owns.
typedef int (*Vzz_CmpFn)(Vzz_Ptr, Vzz_Ptr);
typedef void (*Vzz_FreeFn)(Vzz_Ptr);
typedef unsigned long (*Vzz_SignatureFn)(Vzz_Ptr);

// Pointer identity, and its hash.
int Vzz_DefaultCmpFn(Vzz_Ptr a, Vzz_Ptr b);
unsigned long Vzz_DefaultSignatureFn(Vzz_Ptr key);
// Texts compared with strcmp, hashed by their bytes.
int Vzz_StringCmpFn(Vzz_Ptr a, Vzz_Ptr b);
unsigned long Vzz_StringSignatureFn(Vzz_Ptr key);

// --- Lists: elements in insertion order ------------------------------------------------------------

struct Vzz_ListStruct;

// One element's place in a list; stays valid until its element is removed.
struct Vzz_CellStruct {
  Vzz_Ptr elt;
  Vzz_ListStruct *list;
  std::list<Vzz_CellStruct>::iterator self;
};
typedef Vzz_CellStruct *Vzz_Cell;

struct Vzz_ListStruct : Vzz_ObjectStruct {
  std::list<Vzz_CellStruct> cells;
  Vzz_CmpFn cmp = Vzz_DefaultCmpFn;
  Vzz_FreeFn free = nullptr;
  void Release() override;
};
typedef Vzz_ListStruct *Vzz_List;

// cmp none: pointer identity. free none: the list owns nothing.
Vzz_ListStruct *Vzz_ListCreate(Vzz_CmpFn cmp, Vzz_FreeFn free);
Vzz_ListStruct *Vzz_SimpleListCreate();
// A new list with the same elements and compare callback; it owns nothing (no free callback).
Vzz_ListStruct *Vzz_ListCreateFromList(const Vzz_ListStruct *list);
void Vzz_ListDelete(Vzz_ListStruct *list);
long Vzz_ListGetSize(const Vzz_ListStruct *list);
Vzz_Cell Vzz_ListAddEltLast(Vzz_ListStruct *list, Vzz_Ptr elt);
Vzz_Cell Vzz_ListAddEltFirst(Vzz_ListStruct *list, Vzz_Ptr elt);
// Appends the elements of other (unchanged) at the end of list.
void Vzz_ListAddList(Vzz_ListStruct *list, const Vzz_ListStruct *other);
Vzz_Cell Vzz_ListGetFirstCell(const Vzz_ListStruct *list);
Vzz_Cell Vzz_ListGetLastCell(const Vzz_ListStruct *list);
Vzz_Cell Vzz_CellGetNext(Vzz_Cell cell);
Vzz_Ptr Vzz_CellGetElt(Vzz_Cell cell);
// The first element; none on an empty list.
Vzz_Ptr Vzz_ListGetFirstElt(const Vzz_ListStruct *list);
// Takes the cell's element out of its list without freeing it; returns it.
Vzz_Ptr Vzz_ListRemoveCell(Vzz_Cell cell);
// 1 and the element in *elt when some element matches key by the list's compare callback.
int Vzz_ListGetFirstMatchingElt(const Vzz_ListStruct *list, Vzz_Ptr key, Vzz_Ptr *elt);
// Stable sort by cmp, or by the list's compare callback when cmp is none.
void Vzz_ListSort(Vzz_ListStruct *list, Vzz_CmpFn cmp);
// Removes every element, freeing each through the free callback.
void Vzz_ListReset(Vzz_ListStruct *list);

// --- Hash tables keyed by pointer (or by the callbacks given) -----------------------------------------

struct Vzz_HashKeyHash {
  Vzz_SignatureFn signature;
  std::size_t operator()(Vzz_Ptr key) const { return signature(key); }
};
struct Vzz_HashKeyEqual {
  Vzz_CmpFn cmp;
  bool operator()(Vzz_Ptr a, Vzz_Ptr b) const { return cmp(a, b) == 0; }
};
struct Vzz_HashTableStruct : Vzz_ObjectStruct {
  Vzz_HashTableStruct(Vzz_SignatureFn signature, Vzz_CmpFn cmp)
      : entries(16, Vzz_HashKeyHash{signature}, Vzz_HashKeyEqual{cmp}) {}
  std::unordered_map<Vzz_Ptr, Vzz_Ptr, Vzz_HashKeyHash, Vzz_HashKeyEqual> entries;
  Vzz_FreeFn free = nullptr;  // of the values
  void Release() override;
};
typedef Vzz_HashTableStruct *Vzz_HashTable;

Vzz_HashTableStruct *Vzz_HashTableCreate(Vzz_SignatureFn signature, Vzz_CmpFn cmp);
Vzz_HashTableStruct *Vzz_SimpleHashTableCreate();
// The table owns its values from now on: they are freed through fn when replaced, removed or
// when the table goes.
void Vzz_HashTableSetFreeFn(Vzz_HashTableStruct *table, Vzz_FreeFn fn);
// Sets key's value; 1 when key was new, 0 when an earlier value was replaced.
int Vzz_HashTableAddElt(Vzz_HashTableStruct *table, Vzz_Ptr key, Vzz_Ptr value);
// 1 and the value in *value (when value is not none) when key is in the table.
int Vzz_HashTableGetElt(const Vzz_HashTableStruct *table, Vzz_Ptr key, Vzz_Ptr *value);
// 1 when key was in the table and is removed.
int Vzz_HashTableRemoveElt(Vzz_HashTableStruct *table, Vzz_Ptr key);
long Vzz_HashTableGetSize(const Vzz_HashTableStruct *table);
// Calls fn on every entry, in no fixed order: output must not follow it.
typedef void (*Vzz_HashTableEntryFn)(Vzz_Ptr key, Vzz_Ptr value, Vzz_Ptr closure);
void Vzz_HashTableForEach(const Vzz_HashTableStruct *table, Vzz_HashTableEntryFn fn, Vzz_Ptr closure);

// --- Sets of pointers, listed in insertion order ------------------------------------------------------

struct Vzz_SetStruct : Vzz_ObjectStruct {
  std::unordered_set<Vzz_Ptr> members;
  std::vector<Vzz_Ptr> order;
};
Vzz_SetStruct *Vzz_SetCreate();
// 1 when elt was not yet a member.
int Vzz_SetAddElt(Vzz_SetStruct *set, Vzz_Ptr elt);
int Vzz_SetTestIsMember(const Vzz_SetStruct *set, Vzz_Ptr elt);
int Vzz_SetRemoveElt(Vzz_SetStruct *set, Vzz_Ptr elt);
long Vzz_SetGetSize(const Vzz_SetStruct *set);
// The members in insertion order, as a new list.
Vzz_ListStruct *Vzz_SetGetList(const Vzz_SetStruct *set);

// --- Growable arrays ------------------------------------------------------------------------------------

struct Vzz_DynArrayStruct : Vzz_ObjectStruct {
  std::vector<Vzz_Ptr> elts;
  Vzz_FreeFn free = nullptr;
  void Release() override;
};
typedef Vzz_DynArrayStruct *Vzz_DynArray;

Vzz_DynArrayStruct *Vzz_DynArrayCreate(Vzz_FreeFn free);
Vzz_DynArrayStruct *Vzz_SimpleDynArrayCreate();
// The list's elements in order, taken out of the list (which is left empty); the array takes the
// list's free callback with them.
Vzz_DynArrayStruct *Vzz_DynArrayCreateEmptyingList(Vzz_ListStruct *list);
void Vzz_DynArrayAddEltLast(Vzz_DynArrayStruct *array, Vzz_Ptr elt);
long Vzz_DynArrayGetSize(const Vzz_DynArrayStruct *array);
// Index from 0; out of range aborts.
Vzz_Ptr Vzz_DynArrayGetElt(const Vzz_DynArrayStruct *array, long index);
// Replaces element index, freeing the old one through the free callback.
void Vzz_DynArrayChangeElt(Vzz_DynArrayStruct *array, long index, Vzz_Ptr elt);

// --- Stacks -------------------------------------------------------------------------------------------------

struct Vzz_StackStruct : Vzz_ObjectStruct {
  std::vector<Vzz_Ptr> elts;
};
Vzz_StackStruct *Vzz_StackCreate();
void Vzz_StackPush(Vzz_StackStruct *stack, Vzz_Ptr elt);
// Popping or reading an empty stack aborts.
Vzz_Ptr Vzz_StackPop(Vzz_StackStruct *stack);
Vzz_Ptr Vzz_StackGetTop(const Vzz_StackStruct *stack);
long Vzz_StackGetSize(const Vzz_StackStruct *stack);

// --- Bucket priority queue over priorities 0 to p ---------------------------------------------------------

// The least priority comes out first; elements of one priority in insertion order.
struct Vzz_PriorityQueueStruct : Vzz_ObjectStruct {
  std::vector<std::list<Vzz_Ptr>> buckets;
  std::size_t lowest = 0;  // no bucket below holds an element
  long size = 0;
};
Vzz_PriorityQueueStruct *Vzz_PriorityQueueCreate(long maxPriority);
// A priority outside 0 to p aborts.
void Vzz_PriorityQueueInsert(Vzz_PriorityQueueStruct *queue, Vzz_Ptr elt, long priority);
// 1 with the element and its priority when the queue was not empty.
int Vzz_PriorityQueueExtractMin(Vzz_PriorityQueueStruct *queue, Vzz_Ptr *elt, long *priority);
long Vzz_PriorityQueueGetSize(const Vzz_PriorityQueueStruct *queue);

// --- Weak topological order ---------------------------------------------------------------------------------

// A record is a component (a list of records, the head's vertex record first) or one vertex. The
// whole order is a component whose list is the top-level sequence. A component owns its records.
enum { Vzz_cWtoComponent = 0, Vzz_cWtoVertex = 1 };
struct Vzz_WtoStruct : Vzz_ObjectStruct {
  int type = Vzz_cWtoComponent;
  Vzz_ListStruct *list = nullptr;  // component: its records
  Vzz_Ptr vertex = nullptr;        // vertex record: its vertex
  void Release() override;
};
Vzz_WtoStruct *Vzz_WtoCreateComponent();
Vzz_WtoStruct *Vzz_WtoCreateVertex(Vzz_Ptr vertex);

// --- Interned names ---------------------------------------------------------------------------------------------

// The one copy of text, kept as long as the kit: names are compared by pointer.
const char *Vzz_NameCreateFromName(const char *text);
const char *Vzz_StringGetName(const char *text);
// The one copy of text when some call made it, else none (nothing is made).
const char *Vzz_NameFind(const char *text);
// "%s_%lu" of base and *counter, the counter advancing until inUse says no; the name is interned.
typedef int (*Vzz_NameInUseFn)(const char *name, Vzz_Ptr closure);
const char *Vzz_NameCreateFresh(const char *base, unsigned long *counter, Vzz_NameInUseFn inUse,
                                Vzz_Ptr closure);
