// Logic networks: vertices, declarations, orders, components and vertex functions.
#include "vuzuz/network.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "vuzuz/package.h"

using vuzuz::Node;

namespace {

// List cells and literal lists store untyped non-const pointers, so constness is cast away here;
// the pointed-to object is not changed by the cast.
Vzz_Ptr P(const void *p) { return const_cast<void *>(p); }

// Returns a copy of the elements, not a view. Callers can therefore edit the list while looping
// over the result, as the cross product does when it undeclares the outputs one by one.
std::vector<Vzz_VertexStruct *> Vertices(const Vzz_ListStruct *list) {
  std::vector<Vzz_VertexStruct *> out;
  for (const auto &cell : list->cells) out.push_back(static_cast<Vzz_VertexStruct *>(cell.elt));
  return out;
}

// Takes out the first cell holding elt and leaves the other cells in order. An absent elt is no
// error: `Vzz_VertexDelete` relies on this when it tries lists the vertex may not be in.
void RemoveFrom(Vzz_ListStruct *list, const void *elt) {
  for (Vzz_Cell c = Vzz_ListGetFirstCell(list); c; c = Vzz_CellGetNext(c)) {
    if (c->elt == elt) {
      Vzz_ListRemoveCell(c);
      return;
    }
  }
}

// The fan-out lists edited while a `Vzz_FanoutEditing` lives: each list touched is taken out of
// its vertex, a removed entry leaves a hole (none) found through the places of each vertex in the
// list, and the lists go back without their holes at the end.
struct FanoutEdits {
  // The places of one vertex in one list. Removing moves `next` on instead of erasing from `at`,
  // so a vertex's n-th removal takes its n-th entry without a scan.
  struct Places {
    std::vector<std::size_t> at;  // ascending after the first next
    std::size_t next = 0;         // those before it are removed
  };
  struct List {
    std::vector<Vzz_VertexStruct *> entries;
    bool indexed = false;  // places made at the first removal: a list only added to needs none
    std::unordered_map<const Vzz_VertexStruct *, Places> places;
  };
  // Keyed by the vertex whose fan-out was taken out. `Of` hands out references into this map; they
  // stay good when other vertices are added, since an unordered_map does not move its elements on
  // a rehash.
  std::unordered_map<const Vzz_VertexStruct *, List> lists;
  std::vector<Vzz_VertexStruct *> touched;

  // The first touch moves the fan-out out of the vertex, so until `Finish` the vertex's own
  // `fanout` reads as empty and the entries here are the real ones. Each vertex enters `touched`
  // once.
  List &Of(Vzz_VertexStruct *v) {
    auto [it, fresh] = lists.try_emplace(v);
    if (fresh) {
      touched.push_back(v);
      it->second.entries = std::move(v->fanout);
      v->fanout.clear();
    }
    return it->second;
  }
  // The first entry to of from's list, as std::find and erase would.
  void Remove(Vzz_VertexStruct *from, const Vzz_VertexStruct *to) {
    List &list = Of(from);
    if (!list.indexed) {
      list.indexed = true;
      // No removal has happened yet when the places are made, so the indexes run upward for each
      // vertex and the first place is also the first occurrence.
      for (std::size_t i = 0; i < list.entries.size(); ++i)
        if (list.entries[i]) list.places[list.entries[i]].at.push_back(i);
    }
    auto it = list.places.find(to);
    // Either the vertex was never in this list, or its entries are all removed already. Both do
    // nothing, as the direct way does when `std::find` reaches the end.
    if (it == list.places.end() || it->second.next == it->second.at.size()) return;
    // Leaving a hole keeps the other recorded places valid; erasing would shift each later entry
    // and make its index wrong.
    list.entries[it->second.at[it->second.next++]] = nullptr;
  }
  // The holes at the end go first: the last entry compared is the last one left.
  void Add(Vzz_VertexStruct *from, Vzz_VertexStruct *to) {
    // Popping holes can make an index free again. With entries a, b, removing b leaves a hole at
    // 1; adding b pops it and puts b back at 1. Its places are then 1, 1 with `next` at 1, so only
    // the second counts.
    List &list = Of(from);
    while (!list.entries.empty() && !list.entries.back()) list.entries.pop_back();
    if (!list.entries.empty() && list.entries.back() == to) return;
    // Must come before the push: the size is then the index the new entry gets. A list not indexed
    // yet needs no place, as the first removal will record them all.
    if (list.indexed) list.places[to].at.push_back(list.entries.size());
    list.entries.push_back(to);
  }
  // Closes the holes in one pass per list, which keeps the order of the remaining entries, and
  // gives each list back to its vertex. The vertices touched must still exist at this point.
  void Finish() {
    for (Vzz_VertexStruct *v : touched) {
      std::vector<Vzz_VertexStruct *> &entries = lists[v].entries;
      entries.erase(std::remove(entries.begin(), entries.end(), nullptr), entries.end());
      v->fanout = std::move(entries);
    }
  }
};

// The one set of pending edits, shared by the vertices of all networks. While it is set,
// `RemoveFanout` and `AddFanout` go through it instead of touching the vertex's list.
FanoutEdits *OpenEdits = nullptr;

// Removes one entry and keeps the order of the others. A missing entry is ignored, which a latch
// needs when one vertex is both its data input and its clock: it was added once but is removed
// twice.
void RemoveFanout(Vzz_VertexStruct *from, Vzz_VertexStruct *to) {
  if (OpenEdits) return OpenEdits->Remove(from, to);
  auto it = std::find(from->fanout.begin(), from->fanout.end(), to);
  if (it != from->fanout.end()) from->fanout.erase(it);
}

// A vertex being declared is in no fanout list yet (undeclaring takes it out of them all), and its
// fanins are added one after the other: a repeated fanin can only be the last one added.
void AddFanout(Vzz_VertexStruct *from, Vzz_VertexStruct *to) {
  if (OpenEdits) return OpenEdits->Add(from, to);
  if (from->fanout.empty() || from->fanout.back() != to) from->fanout.push_back(to);
}

// Guards the four declarations that give a vertex its kind. A defined vertex must be undeclared
// before it can take another kind; being an output is a separate mark and is not checked here.
void RequireUndefined(const Vzz_VertexStruct *v) {
  if (v->kind != Vzz_cVertexUndefined) Vzz_TransactionAbort("Vertex %s is already defined", v->name);
}

// `byVar` is indexed directly by variable number. Numbers beyond its end, and slots cleared when a
// vertex moved to another variable or was deleted, both give none.
Vzz_VertexStruct *VertexOfVar(const Vzz_NetworkStruct *network, int var) {
  return var >= 0 && std::size_t(var) < network->byVar.size() ? network->byVar[std::size_t(var)] : nullptr;
}

// Grows the array only as far as the variable needs, filling the gap with none. It is also called
// with none to clear a slot. The variable number must not be negative.
void SetVertexOfVar(Vzz_NetworkStruct *network, int var, Vzz_VertexStruct *v) {
  if (std::size_t(var) >= network->byVar.size()) network->byVar.resize(std::size_t(var) + 1, nullptr);
  network->byVar[std::size_t(var)] = v;
}

// One past the number of a name the network makes ("<network>_<number>", the number as the
// counter writes it): the made names from there on are not this name. 0 for any other name.
unsigned long MadeNameEnd(const Vzz_NetworkStruct *network, const char *name) {
  std::size_t length = std::strlen(network->name);
  if (std::strncmp(name, network->name, length) != 0 || name[length] != '_') return 0;
  const char *digits = name + length + 1;
  if (!std::isdigit(static_cast<unsigned char>(digits[0])) || (digits[0] == '0' && digits[1])) return 0;
  unsigned long number = 0;
  for (const char *c = digits; *c; ++c) {
    if (!std::isdigit(static_cast<unsigned char>(*c))) return 0;
    // Tested before the multiplication so that the number cannot wrap round. A wrapped value would
    // be too small, and a name in use could then be handed out as free.
    if (number >= ULONG_MAX / 10 - 1) return ULONG_MAX;  // beyond any count: look every made name up
    number = number * 10 + static_cast<unsigned long>(*c - '0');
  }
  return number + 1;
}

// The bound only grows: deleting or renaming a vertex does not lower it. That costs at most some
// needless look-ups in `Vzz_NetworkCreateNameText`.
void NoteMadeName(Vzz_NetworkStruct *network, const char *name) {
  network->madeNameEnd = std::max(network->madeNameEnd, MadeNameEnd(network, name));
}

// A vertex of an interned name with a given variable (none: a new one).
Vzz_VertexStruct *AddInternedVertex(Vzz_NetworkStruct *network, const char *name, Vzz_Label var) {
  if (network->byInterned.count(name))
    Vzz_TransactionAbort("Vertex %s already exists in network %s", name, network->name);
  if (!var) var = Vzz_BddVarCreate();
  if (VertexOfVar(network, var->var))
    Vzz_TransactionAbort("variable of vertex %s already belongs to network %s", name, network->name);
  auto *v = new Vzz_VertexStruct;
  v->network = network;
  v->name = name;
  v->var = var;
  // Indexes are handed out in creation order and not reused after a deletion, so two vertices of
  // one network never share one.
  v->index = network->vertexIndexEnd++;
  NoteMadeName(network, name);
  // The end is the right hint when names arrive in ascending order, as they do when a network is
  // copied. Any other name is still put in its proper place, at the cost of a search.
  network->byName.emplace_hint(network->byName.end(), name, v);
  network->byInterned.emplace(name, v);
  SetVertexOfVar(network, var->var, v);
  network->vertexListStale = true;
  return v;
}

// A vertex with a given variable (none: a new one).
Vzz_VertexStruct *AddVertex(Vzz_NetworkStruct *network, const char *name, Vzz_Label var) {
  if (!name) name = Vzz_NetworkCreateName(network);
  return AddInternedVertex(network, Vzz_NameCreateFromName(name), var);
}

// The cover with every literal of a mapped variable moved to its image.
Vzz_CsStruct *MapCover(const Vzz_CsStruct *cover, const std::unordered_map<int, int> &map) {
  if (cover->constant) return cover == Vzz_CspEmpty() ? Vzz_CspEmpty() : Vzz_CspUniversal();
  // A literal of kind 2 is negative. With the map 3 to 8, the negative literal of 3 becomes the
  // negative literal of 8.
  auto moved = [&map](Vzz_Label literal) {
    auto it = map.find(literal->var);
    if (it == map.end()) return literal;
    return literal->kind == 2 ? vuzuz::NegLabel(it->second) : vuzuz::PosLabel(it->second);
  };
  // This form stands for one cube per literal, each holding all literals but that one: the list a,
  // b, c means the cubes bc, ac and ab. Mapping the one list avoids writing out a number of
  // literals that grows with its square.
  if (cover->eachLeavingOneOut) {
    // Held in one list still, unless two literals came to one variable.
    std::vector<Vzz_Label> literals;
    std::unordered_set<int> vars;
    for (Vzz_Label literal : cover->shared) {
      Vzz_Label image = moved(literal);
      if (vars.insert(image->var).second) literals.push_back(image);
    }
    // A shorter list means two literals met on one variable. The compact form can't express that,
    // so the cubes are then written out one by one below.
    if (literals.size() == cover->shared.size()) return Vzz_CspCreateEachLeavingOneOut(literals);
  }
  std::vector<std::vector<Vzz_Label>> cubes;
  for (Vzz_CubeView cube : *cover) {
    std::vector<Vzz_Label> literals;
    for (Vzz_Label literal : cube) literals.push_back(moved(literal));
    cubes.push_back(literals);
  }
  return vuzuz::CoverFromCubes(cubes);
}

void FreeBddValue(Vzz_Ptr value) { Vzz_BddFreeFn(value); }

}  // namespace

// --- Networks ----------------------------------------------------------------------------------------------

void Vzz_NetworkStruct::Release() {
  for (auto &entry : byName) {
    if (entry.second->cover) Vzz_VzzDelete(entry.second->cover);
    delete entry.second;
  }
  byName.clear();
  byInterned.clear();
  byVar.clear();
  for (Vzz_ListStruct **list : {&inputs, &outputs, &latches, &clocks, &vertexList}) {
    if (*list) Vzz_VzzDelete(*list);
    *list = nullptr;
  }
}

Vzz_NetworkStruct *Vzz_NetworkCreate(const char *name) {
  auto *network = new Vzz_NetworkStruct;
  network->name = Vzz_NameCreateFromName(name ? name : "");
  network->inputs = Vzz_SimpleListCreate();
  network->outputs = Vzz_SimpleListCreate();
  network->latches = Vzz_SimpleListCreate();
  network->clocks = Vzz_SimpleListCreate();
  return network;
}

// The copy has vertices of the same names on the same BDD variables, so a BDD over one network
// reads the same over the other. Covers are shared, each copy vertex holding its own reference.
// Undefined vertices stay undefined.
Vzz_NetworkStruct *Vzz_NetworkCreateFromNetwork(const Vzz_NetworkStruct *network) {
  Vzz_NetworkStruct *copy = Vzz_NetworkCreate(network->name);
  // Made names go on from where the original stands, so the copy does not start again from numbers
  // already passed.
  copy->nameCounter = network->nameCounter;
  copy->byInterned.reserve(network->byName.size());
  copy->byVar.reserve(network->byVar.size());
  // Every vertex must exist before the first declaration: a cover finds its fan-in by variable,
  // and a latch names its input and clock.
  for (const auto &entry : network->byName) AddVertex(copy, entry.second->name, entry.second->var);
  // Names are interned for the whole kit, so the original's name pointer finds the vertex in the
  // copy. None stays none, which a latch without a clock needs.
  auto same = [copy](const Vzz_VertexStruct *v) { return v ? copy->byInterned.at(v->name) : nullptr; };
  for (const auto &entry : network->byName) {
    const Vzz_VertexStruct *v = entry.second;
    Vzz_VertexStruct *c = same(v);
    if (v->kind == Vzz_cVertexCombinational) Vzz_VertexDeclareAsCombinational(c, v->cover);
  }
  // Declarations in the original's list orders.
  for (Vzz_VertexStruct *v : Vertices(network->inputs)) Vzz_VertexDeclareAsInput(same(v));
  for (Vzz_VertexStruct *v : Vertices(network->clocks)) Vzz_VertexDeclareAsClock(same(v));
  for (Vzz_VertexStruct *v : Vertices(network->latches))
    Vzz_VertexDeclareAsLatch(same(v), same(v->latchInput), same(v->latchClock), v->initialValue);
  // Outputs come last but could come at any time, since being an output does not depend on the
  // vertex's kind.
  for (Vzz_VertexStruct *v : Vertices(network->outputs)) Vzz_VertexDeclareAsOutput(same(v));
  return copy;
}

const char *Vzz_NetworkGetName(const Vzz_NetworkStruct *network) { return network->name; }

const char *Vzz_NetworkCreateName(Vzz_NetworkStruct *network) {
  return Vzz_NameCreateFromName(Vzz_NetworkCreateNameText(network).c_str());
}

// Each call uses up at least one number, whether or not a vertex is then made. If the counter is
// at 5 and a vertex "net_12" exists, the numbers 5 to 12 are looked up, and 13 is returned with no
// look-up.
std::string Vzz_NetworkCreateNameText(Vzz_NetworkStruct *network) {
  for (;;) {
    unsigned long number = network->nameCounter++;
    std::string name = std::string(network->name) + "_" + std::to_string(number);
    // Past the numbers of the vertices' names of this form: free without a look-up.
    if (number >= network->madeNameEnd) return name;
    // A name never interned is no vertex's.
    const char *interned = Vzz_NameFind(name.c_str());
    if (!interned || !network->byInterned.count(interned)) return name;
  }
}

long Vzz_NetworkGetVertexCount(const Vzz_NetworkStruct *network) {
  return long(network->byName.size());
}

// The list belongs to the network and is filled again in place after vertices were added, deleted
// or renamed. A caller must not release it, nor walk its cells across such a change.
const Vzz_ListStruct *Vzz_NetworkGetConstVertexList(Vzz_NetworkStruct *network) {
  if (network->vertexListStale || !network->vertexList) {
    if (!network->vertexList) network->vertexList = Vzz_SimpleListCreate();
    network->vertexList->cells.clear();
    for (auto &entry : network->byName) Vzz_ListAddEltLast(network->vertexList, entry.second);
    network->vertexListStale = false;
  }
  return network->vertexList;
}

// Only makes room in the hash table, to spare rehashing while a known number of vertices is added.
// It sets no upper limit.
void Vzz_NetworkReserve(Vzz_NetworkStruct *network, long count) {
  if (count <= 0) return;
  network->byInterned.reserve(std::size_t(count));
}

const Vzz_ListStruct *Vzz_NetworkGetConstInputList(const Vzz_NetworkStruct *n) { return n->inputs; }
const Vzz_ListStruct *Vzz_NetworkGetConstOutputList(const Vzz_NetworkStruct *n) { return n->outputs; }
const Vzz_ListStruct *Vzz_NetworkGetConstLatchList(const Vzz_NetworkStruct *n) { return n->latches; }
const Vzz_ListStruct *Vzz_NetworkGetConstClockList(const Vzz_NetworkStruct *n) { return n->clocks; }

// Inputs first, then latches, each in declaration order. Clocks are left out. The list is new and
// the caller releases it, unlike the lists the getters above return.
Vzz_ListStruct *Vzz_NetworkGetCombinationalInputList(const Vzz_NetworkStruct *network) {
  Vzz_ListStruct *list = Vzz_ListCreateFromList(network->inputs);
  Vzz_ListAddList(list, network->latches);
  return list;
}

// What the combinational logic has to deliver: the outputs, then each latch's data input and
// clock. A vertex with several of these roles is listed once, at its first place.
Vzz_ListStruct *Vzz_NetworkGetCombinationalOutputList(const Vzz_NetworkStruct *network) {
  Vzz_ListStruct *list = Vzz_SimpleListCreate();
  Vzz_VertexSet seen(network);
  auto add = [&](const Vzz_VertexStruct *v) {
    if (v && seen.Insert(v)) Vzz_ListAddEltLast(list, P(v));
  };
  for (Vzz_VertexStruct *v : Vertices(network->outputs)) add(v);
  for (Vzz_VertexStruct *v : Vertices(network->latches)) {
    add(v->latchInput);
    add(v->latchClock);
  }
  return list;
}

// The name may be any text: it is looked up among the interned names without being interned
// itself, so asking for unknown names does not fill the name table.
Vzz_VertexStruct *Vzz_NetworkGetVertexFromName(const Vzz_NetworkStruct *network, const char *name) {
  // A name never interned names no vertex.
  const char *interned = Vzz_NameFind(name);
  if (!interned) return nullptr;
  auto it = network->byInterned.find(interned);
  return it == network->byInterned.end() ? nullptr : it->second;
}

Vzz_VertexStruct *Vzz_NetworkGetVertexFromBddVar(const Vzz_NetworkStruct *network, Vzz_Label var) {
  return VertexOfVar(network, var->var);
}

// True for a network without vertices.
int Vzz_NetworkTestIsDefined(const Vzz_NetworkStruct *network) {
  for (const auto &entry : network->byName)
    if (entry.second->kind == Vzz_cVertexUndefined) return 0;
  return 1;
}

namespace {

// Depth-first walk over the combinational fan-in, iterative: calls done(v) when v's fan-in is
// finished; returns false at the first fan-in that closes a cycle.
bool WalkFanin(const std::vector<Vzz_VertexStruct *> &starts, Vzz_VertexTable<int> &state,
               const std::function<void(Vzz_VertexStruct *)> &done) {
  for (Vzz_VertexStruct *start : starts) {
    if (state[start] != 0) continue;
    std::vector<std::pair<Vzz_VertexStruct *, std::size_t>> stack{{start, 0}};
    state[start] = 1;
    while (!stack.empty()) {
      // `v` and `next` refer to the stack's last element, so they must not be used after a push,
      // which may move the elements. The loop goes round again right after one.
      auto &[v, next] = stack.back();
      if (next < v->fanin.size()) {
        Vzz_VertexStruct *u = v->fanin[next++];
        int &s = state[u];
        // This fan-in is still open on the current path, so it depends on the vertex being looked
        // at: the edge closes a cycle.
        if (s == 1) return false;
        if (s == 0) {
          s = 1;
          stack.push_back({u, 0});
        }
        continue;
      }
      state[v] = 2;
      // Called before the pop, because `v` refers to the element the pop removes.
      done(v);
      stack.pop_back();
    }
  }
  return true;
}

// The numbers 0 .. count - 1 in the order of their decimal texts ("0", "1", "10", "100", ..., "2",
// ...): a walk of the tree of decimal prefixes, each number before the numbers it begins.
std::vector<std::size_t> DecimalTextOrder(std::size_t count) {
  std::vector<std::size_t> out;
  out.reserve(count);
  if (count == 0) return out;
  // 0 stands apart: no other number's text begins with it, so it has nothing below it in the tree.
  out.push_back(0);
  std::vector<std::size_t> stack;  // the next number to visit at each depth
  // Pushed from 9 down to 1 so that the smallest digit is on top. The digits below are pushed
  // downward for the same reason.
  for (std::size_t first = 9; first >= 1; --first)
    if (first < count) stack.push_back(first);
  while (!stack.empty()) {
    std::size_t n = stack.back();
    stack.pop_back();
    out.push_back(n);
    // The division also keeps `n * 10` from overflowing below, as it is only computed once it is
    // known to be at most `count - 1`. For a count of 12, the numbers from 2 on stop here.
    if (n > (count - 1) / 10) continue;  // n * 10 is past the last number
    for (std::size_t digit = 10; digit-- > 0;)
      if (n * 10 + digit < count) stack.push_back(n * 10 + digit);
  }
  return out;
}

std::vector<Vzz_VertexStruct *> AllVertices(const Vzz_NetworkStruct *network) {
  std::vector<Vzz_VertexStruct *> out;
  for (const auto &entry : network->byName) out.push_back(entry.second);
  return out;
}

}  // namespace

// Starts from every vertex, so a cycle that no output depends on is found as well.
int Vzz_NetworkTestIsAcyclic(const Vzz_NetworkStruct *network) {
  Vzz_VertexTable<int> state(network);
  return WalkFanin(AllVertices(network), state, [](Vzz_VertexStruct *) {}) ? 1 : 0;
}

// Each vertex comes after its whole fan-in. Latches count as having none, so a latch may well come
// before the vertex that feeds its data input.
Vzz_ListStruct *Vzz_NetworkGetTopologicalOrder(Vzz_NetworkStruct *network) {
  Vzz_VertexTable<int> state(network);
  Vzz_ListStruct *order = Vzz_SimpleListCreate();
  if (!WalkFanin(AllVertices(network), state, [order](Vzz_VertexStruct *v) { Vzz_ListAddEltLast(order, v); })) {
    // The walk may have listed some vertices before it met the cycle; the partial list is released
    // before the abort leaves this call.
    Vzz_VzzDelete(order);
    Vzz_TransactionAbort("network %s has a combinational cycle", network->name);
  }
  return order;
}

// Say a and b feed each other and a feeds c. The walk from a reaches b, which finds a on the stack
// and gets low 0, so component 0 is a, b. Then c finds a already placed and becomes component 1,
// with fan-in 0.
Vzz_SccComponents Vzz_NetworkGetSccComponents(const Vzz_NetworkStruct *network) {
  // Tarjan over the fan-in edges, iterative: a component comes out after every component that
  // feeds it, so the numbering is topological. The vertices are numbered once (name order), and
  // the walk keeps its marks in arrays of those numbers, 32 bits each: at a million vertices the
  // arrays stay a few megabytes each, and the walk's jumps between them miss the cache less.
  typedef std::uint32_t Number;
  std::vector<Vzz_VertexStruct *> all = AllVertices(network);
  // The largest 32-bit value marks a vertex not met yet, so it can't also be a vertex's number.
  if (all.size() >= UINT32_MAX) Vzz_TransactionAbort("network %s has too many vertices", network->name);
  const Number count = Number(all.size());
  Vzz_VertexTable<Number> number(network);
  for (Number i = 0; i < count; ++i) number[all[i]] = i;
  // The fan-in as numbers, once: the walk and the components' fan-in read it.
  std::vector<Number> faninStart(std::size_t(count) + 1, 0), faninOf;
  for (Number i = 0; i < count; ++i) {
    faninStart[i] = Number(faninOf.size());
    for (Vzz_VertexStruct *u : all[i]->fanin) faninOf.push_back(number[u]);
    // Checked after each vertex, before the next start is cut down to 32 bits.
    if (faninOf.size() >= UINT32_MAX) Vzz_TransactionAbort("network %s has too many edges", network->name);
  }
  faninStart[count] = Number(faninOf.size());
  const Number unseen = UINT32_MAX;
  std::vector<Number> index(count, unseen), low(count, 0), stack, componentOf(count, 0);
  std::vector<char> onStack(count, 0);
  std::vector<std::pair<Number, Number>> work;
  Vzz_SccComponents out;
  Number counter = 0;
  for (Number root = 0; root < count; ++root) {
    if (index[root] != unseen) continue;
    work.assign(1, {root, faninStart[root]});
    index[root] = low[root] = counter++;
    stack.push_back(root);
    onStack[root] = 1;
    while (!work.empty()) {
      // These refer to the last element of `work`; the push below may move it, so neither is used
      // after that.
      auto &[v, next] = work.back();
      if (next < faninStart[v + 1]) {
        Number u = faninOf[next++];
        if (index[u] == unseen) {
          index[u] = low[u] = counter++;
          stack.push_back(u);
          onStack[u] = 1;
          work.push_back({u, faninStart[u]});
        } else if (onStack[u]) {
          low[v] = std::min(low[v], index[u]);
        }
        continue;
      }
      // Copied before the pop, as `v` refers to the element that goes away.
      Number done = v;
      work.pop_back();
      // What a recursive version would do on return: the vertex below on the path also reaches
      // whatever the finished one reaches.
      if (!work.empty()) low[work.back().first] = std::min(low[work.back().first], low[done]);
      // No path leads from here to an older vertex on the stack, so this vertex is the first met
      // of its component, and the others lie above it on the stack.
      if (low[done] == index[done]) {
        std::vector<Vzz_VertexStruct *> component;
        Number w;
        do {
          w = stack.back();
          stack.pop_back();
          onStack[w] = 0;
          // The component's number is the count of those already out, so it has to be read before
          // this component is appended.
          componentOf[w] = Number(out.members.size());
          component.push_back(all[w]);
        } while (w != done);
        // The stack gives the members in an order that depends on the walk; sorting by name makes
        // it independent of that.
        std::sort(component.begin(), component.end(), [](const Vzz_VertexStruct *a, const Vzz_VertexStruct *b) {
          return std::strcmp(a->name, b->name) < 0;
        });
        out.members.push_back(std::move(component));
      }
    }
  }
  // Each component's fan-in, one after the other in one array.
  const std::size_t components = out.members.size();
  out.faninStart.reserve(components + 1);
  // Starts at a value that is no component's number. Since each component marks with its own
  // number, nothing needs clearing between two components.
  std::vector<std::size_t> seenBy(components, components);  // the component that last met it
  for (std::size_t k = 0; k < components; ++k) {
    out.faninStart.push_back(out.faninOf.size());
    for (Vzz_VertexStruct *v : out.members[k])
      for (Number j = faninStart[number[v]]; j < faninStart[number[v] + 1]; ++j) {
        std::size_t from = componentOf[faninOf[j]];
        // Leaves out edges inside the component and takes each feeding component once, however
        // many edges come from it.
        if (from != k && seenBy[from] != k) {
          seenBy[from] = k;
          out.faninOf.push_back(from);
        }
      }
  }
  out.faninStart.push_back(out.faninOf.size());
  // The graph's vertices "scc_k" in name order, each walked depth first through its fan-in and
  // listed when its fan-in is listed.
  std::vector<std::size_t> byName = DecimalTextOrder(components);
  // Met or not met is enough here: edges between different components cannot form a cycle, so no
  // check for one is needed.
  std::vector<char> state(components, 0);
  std::vector<std::pair<std::size_t, std::size_t>> walk;
  out.order.reserve(components);
  for (std::size_t start : byName) {
    if (state[start]) continue;
    walk.assign(1, {start, out.faninStart[start]});
    state[start] = 1;
    while (!walk.empty()) {
      auto &[k, next] = walk.back();
      if (next < out.faninStart[k + 1]) {
        std::size_t from = out.faninOf[next++];
        if (!state[from]) {
          state[from] = 1;
          walk.push_back({from, out.faninStart[from]});
        }
        continue;
      }
      out.order.push_back(k);
      walk.pop_back();
    }
  }
  return out;
}

// Makes one vertex "scc_k" for each component. The table maps it to the list of the original
// vertices in it, each list being released with the table. Neither the graph nor the table is
// released here: both go to the caller.
void Vzz_NetworkGetSccGraph(Vzz_NetworkStruct *network, Vzz_NetworkStruct **sccGraph,
                            Vzz_HashTableStruct **table) {
  Vzz_SccComponents components = Vzz_NetworkGetSccComponents(network);
  std::string name = std::string(network->name) + "_scc";
  Vzz_NetworkStruct *graph = Vzz_NetworkCreate(name.c_str());
  Vzz_HashTableStruct *members = Vzz_SimpleHashTableCreate();
  Vzz_HashTableSetFreeFn(members, Vzz_ObjectFreeFn);
  std::vector<Vzz_VertexStruct *> componentVertex;
  for (std::size_t k = 0; k < components.members.size(); ++k) {
    std::string vertexName = "scc_" + std::to_string(k);
    componentVertex.push_back(Vzz_VertexCreateInNetwork(graph, vertexName.c_str()));
    Vzz_ListStruct *list = Vzz_SimpleListCreate();
    for (Vzz_VertexStruct *v : components.members[k]) Vzz_ListAddEltLast(list, v);
    Vzz_HashTableAddElt(members, componentVertex[k], list);
  }
  for (std::size_t k = 0; k < components.members.size(); ++k) {
    // A component nothing else feeds has no cover to make and becomes an input of the graph.
    if (components.Fanin(k).empty()) {
      Vzz_VertexDeclareAsInput(componentVertex[k]);
      continue;
    }
    // The conjunction of the feeding components only records which ones they are. It says nothing
    // about the logic function of the members.
    Vzz_ListStruct *literals = Vzz_SimpleListCreate();
    for (std::size_t from : components.Fanin(k))
      Vzz_ListAddEltLast(literals, P(Vzz_BddVarGetPosCspVar(componentVertex[from]->var)));
    Vzz_CsStruct *cover = Vzz_AndCspCreateFromCspVarList(literals);
    Vzz_VertexDeclareAsCombinational(componentVertex[k], cover);
    // The vertex took its own reference to the cover when it was declared, so the one made here is
    // dropped.
    Vzz_VzzDelete(cover);
    Vzz_VzzDelete(literals);
  }
  *sccGraph = graph;
  *table = members;
}

long Vzz_NetworkGetLiteralCount(const Vzz_NetworkStruct *network) {
  long count = 0;
  for (const auto &entry : network->byName)
    if (entry.second->cover) count += Vzz_CspGetLiteralCount(entry.second->cover);
  return count;
}

Vzz_CbfStruct *Vzz_NetworkGetInitialStateSet(const Vzz_NetworkStruct *network) {
  // The literals conjoined from the bottom of the order up: each one then goes on top of the
  // product made so far, where the latch order could walk the whole product for every latch.
  std::vector<std::pair<int, Vzz_VertexStruct *>> literals;
  // Only 0 and 1 fix a latch. The other accepted values, 2 and 3, add no literal and leave the
  // latch free; if no latch is fixed, the result is the set of all states.
  for (Vzz_VertexStruct *latch : Vertices(network->latches))
    if (latch->initialValue == 0 || latch->initialValue == 1)
      literals.push_back({vuzuz::Level(latch->var->var), latch});
  std::stable_sort(literals.begin(), literals.end(),
                   [](const auto &a, const auto &b) { return a.first > b.first; });
  Node states = vuzuz::One();
  for (auto &[level, latch] : literals) {
    if (latch->initialValue == 0) states = vuzuz::And(states, vuzuz::NVar(latch->var->var));
    if (latch->initialValue == 1) states = vuzuz::And(states, vuzuz::Var(latch->var->var));
  }
  return vuzuz::SetOf(states, nullptr);
}

// Lists an input or latch when it is first met, going down the first fan-in before the second, so
// those feeding the same logic tend to stand together. Unlike `WalkFanin` it does not mind cycles:
// a vertex met before is skipped.
Vzz_ListStruct *Vzz_VertexListGetCombinationalInputOrder(const Vzz_ListStruct *vertices) {
  Vzz_ListStruct *order = Vzz_SimpleListCreate();
  std::vector<Vzz_VertexStruct *> starts = Vertices(vertices);
  // The marks are made for the network of the first vertex, so the vertices given must all be of
  // one network.
  Vzz_VertexSet seen(starts.empty() ? nullptr : starts.front()->network);
  for (Vzz_VertexStruct *start : starts) {
    std::vector<std::pair<Vzz_VertexStruct *, std::size_t>> stack;
    if (seen.Insert(start)) {
      if (Vzz_VertexTestIsCombinationalInput(start)) Vzz_ListAddEltLast(order, start);
      stack.push_back({start, 0});
    }
    while (!stack.empty()) {
      auto &[v, next] = stack.back();
      if (next >= v->fanin.size()) {
        stack.pop_back();
        continue;
      }
      Vzz_VertexStruct *u = v->fanin[next++];
      if (!seen.Insert(u)) continue;
      if (Vzz_VertexTestIsCombinationalInput(u)) Vzz_ListAddEltLast(order, u);
      stack.push_back({u, 0});
    }
  }
  return order;
}

Vzz_ListStruct *Vzz_NetworkForceCombinationalInputOrder(Vzz_NetworkStruct *network,
                                                        const Vzz_ListStruct *order) {
  return Vzz_NetworkForceCombinationalInputOrderWith(network, order, nullptr, nullptr);
}

// Gives the listed vertices fresh variables, made in list order, and rewrites the covers to match.
// The returned list pairs each old variable with the BDD of its new one, for the caller to apply
// to BDDs built before, and is the caller's to release.
Vzz_ListStruct *Vzz_NetworkForceCombinationalInputOrderWith(Vzz_NetworkStruct *network,
                                                            const Vzz_ListStruct *order, Vzz_NewVarFn fn,
                                                            Vzz_Ptr closure) {
  std::unordered_map<int, int> moved;
  Vzz_VertexSet movedVertices(network);
  Vzz_ListStruct *substitution = Vzz_SubstListCreate();
  // Room for the new variables in one step: made one by one, the first would double the package's
  // variables (and its node table) for a few.
  Vzz_BddVarReserveUnlessReordering(Vzz_ListGetSize(order));
  for (Vzz_VertexStruct *v : Vertices(order)) {
    if (v->network != network || moved.count(v->var->var)) continue;
    movedVertices.Insert(v);
    Vzz_Label fresh = Vzz_BddVarCreate();
    Vzz_Bdd atom = Vzz_BddCreateAtomic(fresh);
    Vzz_ListAddEltLast(substitution, Vzz_SubstPairCreate(v->var, atom));
    Vzz_VzzDelete(atom);
    moved[v->var->var] = fresh->var;
    // The old variable's slot is cleared while the vertex still holds it; once `var` is
    // overwritten below, the old number would be lost.
    SetVertexOfVar(network, v->var->var, nullptr);
    v->var = fresh;
    SetVertexOfVar(network, fresh->var, v);
    // At this point the vertex already has its new variable, but the covers still name the old
    // ones: they are rewritten only after the loop.
    if (fn) fn(v, fresh, closure);
  }
  for (auto &entry : network->byName) {
    Vzz_VertexStruct *v = entry.second;
    if (!v->cover) continue;
    // A cover names only its fan-in's variables: one without a moved vertex there stays as it is
    // (a long cover would otherwise be made again literal by literal).
    bool names = false;
    // The fan-in lists themselves need no change, since they point to vertices and not to
    // variables.
    for (const Vzz_VertexStruct *u : v->fanin) names = names || movedVertices.Contains(u);
    if (!names) continue;
    // The new cover is made before the old one is released, as it is read from it.
    Vzz_CsStruct *mapped = MapCover(v->cover, moved);
    Vzz_VzzDelete(v->cover);
    v->cover = mapped;
  }
  return substitution;
}

Vzz_ListStruct *Vzz_NetworkOrderCombinationalInputs(Vzz_NetworkStruct *network) {
  return Vzz_NetworkOrderCombinationalInputsWith(network, nullptr, nullptr);
}

// Orders the inputs and latches by a walk from the combinational outputs. Those that feed none of
// them are added behind in list order, so they get new variables too.
Vzz_ListStruct *Vzz_NetworkOrderCombinationalInputsWith(Vzz_NetworkStruct *network, Vzz_NewVarFn fn,
                                                        Vzz_Ptr closure) {
  Vzz_ListStruct *outputs = Vzz_NetworkGetCombinationalOutputList(network);
  Vzz_ListStruct *order = Vzz_VertexListGetCombinationalInputOrder(outputs);
  std::unordered_set<const void *> met;
  for (const auto &cell : order->cells) met.insert(cell.elt);
  Vzz_ListStruct *all = Vzz_NetworkGetCombinationalInputList(network);
  for (const auto &cell : all->cells)
    if (!met.count(cell.elt)) Vzz_ListAddEltLast(order, cell.elt);
  Vzz_ListStruct *substitution = Vzz_NetworkForceCombinationalInputOrderWith(network, order, fn, closure);
  for (Vzz_ListStruct *l : {outputs, order, all}) Vzz_VzzDelete(l);
  return substitution;
}

// Builds each function from those of its fan-in, over the variables of the inputs and latches. A
// cycle aborts only if it lies in the fan-in of the given vertices. The caller owns the table.
Vzz_HashTableStruct *Vzz_VertexListGetVertexToBddTable(const Vzz_ListStruct *vertices, Vzz_Bdd care) {
  Node careNode = vuzuz::Hold(care);
  std::unordered_map<const Vzz_VertexStruct *, Node> function;
  std::vector<Vzz_VertexStruct *> starts = Vertices(vertices);
  Vzz_VertexTable<int> state(starts.empty() ? nullptr : starts.front()->network);
  bool acyclic = WalkFanin(starts, state, [&function](Vzz_VertexStruct *v) {
    // An input or latch is its own variable. A clock or undefined vertex gets no function, which
    // aborts as soon as a cover names it.
    if (v->kind == Vzz_cVertexInput || v->kind == Vzz_cVertexLatch) {
      function[v] = vuzuz::Var(v->var->var);
    } else if (v->kind == Vzz_cVertexCombinational) {
      auto literalFunction = [&](Vzz_Label literal) {
        const Vzz_VertexStruct *u = VertexOfVar(v->network, literal->var);
        if (!u) Vzz_TransactionAbort("Vertex %s names a variable of no vertex", v->name);
        auto it = function.find(u);
        if (it == function.end())
          Vzz_TransactionAbort("Vertex %s has no function (fan-in %s undefined)", v->name, u->name);
        return literal->kind == 2 ? vuzuz::Not(it->second) : it->second;
      };
      // A sum of cubes that each leave out one literal holds when at most one literal is false.
      // For a, b, c that is bc + ac + ab, built here without going through the cubes.
      if (v->cover->eachLeavingOneOut) {
        function[v] = vuzuz::AtMostOneFalse(v->cover->shared, literalFunction);
        return;
      }
      // A cover without cubes stays zero, and a cube without literals counts as one.
      Node sum = vuzuz::Zero();
      for (Vzz_CubeView cube : *v->cover) {
        Node product = vuzuz::One();
        for (Vzz_Label literal : cube) product = vuzuz::And(product, literalFunction(literal));
        sum = vuzuz::Or(sum, product);
      }
      function[v] = sum;
    }
  });
  if (!acyclic) Vzz_TransactionAbort("the network has a combinational cycle");
  Vzz_HashTableStruct *table = Vzz_SimpleHashTableCreate();
  Vzz_HashTableSetFreeFn(table, FreeBddValue);
  for (Vzz_VertexStruct *v : starts) {
    auto it = function.find(v);
    // A vertex asked for that has no function, such as a clock, is simply missing from the table.
    if (it == function.end()) continue;
    // Only the results are simplified against the care set; the functions they were built from
    // stay exact. A simplified result may differ from the true function outside the care set.
    Node f = careNode.IsOne() ? it->second
                              : Node::Take(bdd_simplify(it->second.get(), careNode.get()));
    // The reference moves into the table, whose free callback drops it.
    Vzz_HashTableAddElt(table, v, reinterpret_cast<Vzz_Ptr>(std::uintptr_t(f.Give())));
  }
  return table;
}

// Returns 0, after a message on standard error, when the two networks do not fit; all such checks
// come before anything is made, so `product` and `substitutions` are then untouched. On success
// the pairs are added to the list given, or to a new one if it is none, so the caller must set
// that pointer beforehand.
int Vzz_NetworkSerialCrossProduct(const Vzz_NetworkStruct *first, const Vzz_NetworkStruct *second,
                                  Vzz_NetworkStruct **product, Vzz_ListStruct **substitutions) {
  // Joined: an input of second whose name is an input or an output of first; and second's clocks
  // with first's one clock, so that one clock drives every latch of the product.
  Vzz_VertexStruct *firstClock = Vzz_ListGetSize(first->clocks) == 1
                                     ? static_cast<Vzz_VertexStruct *>(Vzz_ListGetFirstElt(first->clocks))
                                     : nullptr;
  // second watches first: it may not drive one of first's inputs, and each of its inputs must be
  // something first offers.
  for (Vzz_VertexStruct *i : Vertices(first->inputs)) {
    Vzz_VertexStruct *s = Vzz_NetworkGetVertexFromName(second, i->name);
    if (s && s->output) {
      std::fprintf(stderr, "Input vertex %s of network %s is an output of network %s\n", i->name, first->name,
                   second->name);
      return 0;
    }
  }
  for (Vzz_VertexStruct *s : Vertices(second->inputs)) {
    Vzz_VertexStruct *f = Vzz_NetworkGetVertexFromName(first, s->name);
    if (!f || !(f->kind == Vzz_cVertexInput || f->output)) {
      std::fprintf(stderr, "Input vertex %s of network %s is not an input or output of network %s\n", s->name,
                   second->name, first->name);
      return 0;
    }
  }
  std::unordered_map<const Vzz_VertexStruct *, Vzz_VertexStruct *> joined;
  for (const auto &entry : second->byName) {
    Vzz_VertexStruct *s = entry.second;
    Vzz_VertexStruct *f = Vzz_NetworkGetVertexFromName(first, s->name);
    // A clock of second joins first's clock whatever its name, unless that name belongs to a
    // different vertex of first. In that case it falls through to the name clash below.
    if (s->kind == Vzz_cVertexClock && firstClock && (!f || f == firstClock)) {
      joined[s] = firstClock;
    } else if (f && s->kind == Vzz_cVertexInput) {
      joined[s] = f;
    } else if (f) {
      // Two vertices of one name would be one vertex of the product.
      std::fprintf(stderr, "Vertex %s of network %s is also a vertex of network %s\n", s->name, second->name,
                   first->name);
      return 0;
    }
  }
  Vzz_NetworkStruct *made = Vzz_NetworkCreateFromNetwork(first);
  std::unordered_map<int, int> moved;
  // Second's covers name second's variables; this sends those of the joined vertices to the
  // variables first uses for them.
  for (auto &[s, f] : joined) moved[s->var->var] = f->var->var;
  // The other vertices of second keep their names and variables. They must all be in place before
  // the covers below look up their fan-in.
  for (const auto &entry : second->byName)
    if (!joined.count(entry.second)) AddVertex(made, entry.second->name, entry.second->var);
  auto same = [&](const Vzz_VertexStruct *v) -> Vzz_VertexStruct * {
    if (!v) return nullptr;
    auto it = joined.find(v);
    // A joined vertex goes under first's name, which differs from its own when clocks of different
    // names were joined.
    return made->byInterned.at(it != joined.end() ? it->second->name : v->name);
  };
  for (const auto &entry : second->byName) {
    const Vzz_VertexStruct *v = entry.second;
    if (joined.count(v) || v->kind != Vzz_cVertexCombinational) continue;
    Vzz_CsStruct *cover = MapCover(v->cover, moved);
    Vzz_VertexDeclareAsCombinational(same(v), cover);
    Vzz_VzzDelete(cover);
  }
  for (Vzz_VertexStruct *v : Vertices(second->inputs))
    if (!joined.count(v)) Vzz_VertexDeclareAsInput(same(v));
  for (Vzz_VertexStruct *v : Vertices(second->clocks))
    if (!joined.count(v)) Vzz_VertexDeclareAsClock(same(v));
  for (Vzz_VertexStruct *v : Vertices(second->latches))
    Vzz_VertexDeclareAsLatch(same(v), same(v->latchInput), same(v->latchClock), v->initialValue);
  // The product's outputs are second's.
  for (Vzz_VertexStruct *v : Vertices(made->outputs)) Vzz_OutputVertexUndeclare(v);
  // An output of second that was joined becomes an output again here, on the vertex it was joined
  // with.
  for (Vzz_VertexStruct *v : Vertices(second->outputs)) Vzz_VertexDeclareAsOutput(same(v));
  if (!*substitutions) *substitutions = Vzz_SubstListCreate();
  // Each pair leads from second's variable to the one used in the product, so that BDDs built over
  // second can be carried over. The order of the pairs is not fixed, as `joined` is a hash table.
  for (auto &[s, f] : joined) {
    Vzz_Bdd atom = Vzz_BddCreateAtomic(f->var);
    Vzz_ListAddEltLast(*substitutions, Vzz_SubstPairCreate(s->var, atom));
    Vzz_VzzDelete(atom);
  }
  *product = made;
  return 1;
}

// --- Vertices ----------------------------------------------------------------------------------------------

Vzz_VertexStruct *Vzz_VertexCreateInNetwork(Vzz_NetworkStruct *network, const char *name) {
  return AddVertex(network, name, nullptr);
}

Vzz_VertexStruct *Vzz_VertexFindOrCreateInNetwork(Vzz_NetworkStruct *network, const char *name) {
  if (!name) return AddVertex(network, nullptr, nullptr);
  // Readers pass names they have interned: found by the pointer, the text is not hashed again.
  auto it = network->byInterned.find(name);
  if (it != network->byInterned.end()) return it->second;
  const char *interned = Vzz_NameCreateFromName(name);
  // The same pointer was just looked up without success, so a second look-up is only needed when
  // interning gave another one.
  if (interned != name) {
    it = network->byInterned.find(interned);
    if (it != network->byInterned.end()) return it->second;
  }
  return AddInternedVertex(network, interned, nullptr);
}

const char *Vzz_VertexGetName(const Vzz_VertexStruct *vertex) { return vertex->name; }

// Changes only the name tables: covers refer to variables and fan-ins to vertices, so neither is
// affected. A name taken by another vertex aborts before anything is changed.
void Vzz_VertexChangeName(Vzz_VertexStruct *vertex, const char *name) {
  Vzz_NetworkStruct *network = vertex->network;
  name = Vzz_NameCreateFromName(name);
  if (name == vertex->name) return;
  if (network->byInterned.count(name))
    Vzz_TransactionAbort("Vertex %s already exists in network %s", name, network->name);
  // The old entries must go while `vertex->name` still holds the key they are filed under.
  network->byName.erase(vertex->name);
  network->byInterned.erase(vertex->name);
  vertex->name = name;
  NoteMadeName(network, name);
  network->byName[name] = vertex;
  network->byInterned[name] = vertex;
  network->vertexListStale = true;
}

Vzz_Label Vzz_VertexGetBddVar(const Vzz_VertexStruct *vertex) { return vertex->var; }
Vzz_NetworkStruct *Vzz_VertexGetNetwork(const Vzz_VertexStruct *vertex) { return vertex->network; }
const std::vector<Vzz_VertexStruct *> &Vzz_VertexGetFanin(const Vzz_VertexStruct *v) { return v->fanin; }
const std::vector<Vzz_VertexStruct *> &Vzz_VertexGetFanout(const Vzz_VertexStruct *v) { return v->fanout; }

void Vzz_VertexDeclareAsInput(Vzz_VertexStruct *vertex) {
  RequireUndefined(vertex);
  vertex->kind = Vzz_cVertexInput;
  Vzz_ListAddEltLast(vertex->network->inputs, vertex);
}

void Vzz_VertexDeclareAsClock(Vzz_VertexStruct *vertex) {
  RequireUndefined(vertex);
  vertex->kind = Vzz_cVertexClock;
  Vzz_ListAddEltLast(vertex->network->clocks, vertex);
}

// A mark beside the kind: any vertex can carry it, even one not defined yet. Returns 1 if it was
// set now and 0 if the vertex was an output already.
int Vzz_VertexDeclareAsOutput(Vzz_VertexStruct *vertex) {
  if (vertex->output) return 0;
  vertex->output = true;
  Vzz_ListAddEltLast(vertex->network->outputs, vertex);
  return 1;
}

// Derives the fan-in from the cover's variables: each vertex once, in the order first met. A
// variable without a vertex aborts before the vertex is changed, so it stays undefined.
void Vzz_VertexDeclareAsCombinational(Vzz_VertexStruct *vertex, Vzz_CsStruct *cover) {
  RequireUndefined(vertex);
  std::vector<Vzz_VertexStruct *> fanin;
  // A fan-in is short as a rule: a scan of it finds a repeat at less cost than a set, which is
  // made only once the fan-in grows long.
  const std::size_t scanned = 16;
  std::unordered_set<const Vzz_VertexStruct *> seen;
  auto add = [&](Vzz_Label literal) {
    Vzz_VertexStruct *u = Vzz_NetworkGetVertexFromBddVar(vertex->network, literal);
    if (!u)
      Vzz_TransactionAbort("the cover of vertex %s names a variable of no vertex of network %s",
                           vertex->name, vertex->network->name);
    if (fanin.size() < scanned) {
      if (std::find(fanin.begin(), fanin.end(), u) != fanin.end()) return;
      fanin.push_back(u);
      // The set takes over at 16 entries: the 16th distinct vertex fills it with all found so far,
      // and from the 17th on only the set is asked.
      if (fanin.size() == scanned) seen.insert(fanin.begin(), fanin.end());
    } else if (seen.insert(u).second) {
      fanin.push_back(u);
    }
  };
  // For the literals a, b, c the cubes are bc, ac, ab, so the order met is b, c, a: the same
  // fan-in order as if the cubes were written out.
  if (cover->eachLeavingOneOut) {
    // In the order the cubes meet them: the first cube holds all but the first literal.
    for (std::size_t i = 1; i < cover->shared.size(); ++i) add(cover->shared[i]);
    add(cover->shared[0]);
  } else {
    for (Vzz_CubeView cube : *cover)
      for (Vzz_Label literal : cube) add(literal);
  }
  vertex->kind = Vzz_cVertexCombinational;
  vertex->cover = Vzz_VzzIdentity(cover);
  vertex->fanin = fanin;
  for (Vzz_VertexStruct *u : fanin) AddFanout(u, vertex);
}

// The data input and clock go in their own fields and not in `fanin`, so walks over the fan-in
// stop at a latch. The clock may be none, the data input may not.
void Vzz_VertexDeclareAsLatch(Vzz_VertexStruct *vertex, Vzz_VertexStruct *input,
                              Vzz_VertexStruct *clock, int initialValue) {
  RequireUndefined(vertex);
  if (!input) Vzz_TransactionAbort("Latch %s has no data input", vertex->name);
  if (initialValue < 0 || initialValue > 3)
    Vzz_TransactionAbort("incorrect initial value: %d", initialValue);
  vertex->kind = Vzz_cVertexLatch;
  vertex->latchInput = input;
  vertex->latchClock = clock;
  vertex->initialValue = initialValue;
  AddFanout(input, vertex);
  // When the clock is also the data input, the latch is already the last entry of that fan-out and
  // is not added twice.
  if (clock) AddFanout(clock, vertex);
  Vzz_ListAddEltLast(vertex->network->latches, vertex);
}

// Changes a latch in place: its variable, its place in the latch list and its output mark stay,
// which undeclaring and declaring again would not promise.
void Vzz_LatchVertexRedeclare(Vzz_VertexStruct *latch, Vzz_VertexStruct *input,
                              Vzz_VertexStruct *clock, int initialValue) {
  if (latch->kind != Vzz_cVertexLatch) Vzz_TransactionAbort("Vertex %s is no latch", latch->name);
  // The old entries go before the new ones are added, as `AddFanout` only compares with the last
  // entry and would miss an older one.
  RemoveFanout(latch->latchInput, latch);
  if (latch->latchClock) RemoveFanout(latch->latchClock, latch);
  latch->latchInput = input;
  latch->latchClock = clock;
  latch->initialValue = initialValue;
  AddFanout(input, latch);
  if (clock) AddFanout(clock, latch);
}

// Only the outermost of nested editing scopes opens the edits and owns them; inner ones join in
// and leave them open when they end.
Vzz_FanoutEditing::Vzz_FanoutEditing() {
  if (!OpenEdits) OpenEdits = new FanoutEdits, owner_ = true;
}

Vzz_FanoutEditing::~Vzz_FanoutEditing() {
  if (!owner_) return;
  OpenEdits->Finish();
  delete OpenEdits;
  OpenEdits = nullptr;
}

void Vzz_OutputVertexUndeclare(Vzz_VertexStruct *vertex) {
  if (!vertex->output) Vzz_TransactionAbort("Vertex %s is not an output", vertex->name);
  vertex->output = false;
  RemoveFrom(vertex->network->outputs, vertex);
}

// Frees the vertex for a new declaration. Its own fan-out stays, because the covers using it name
// its variable, and its output mark stays too.
void Vzz_CombinationalVertexUndeclare(Vzz_VertexStruct *vertex) {
  if (vertex->kind != Vzz_cVertexCombinational)
    Vzz_TransactionAbort("Vertex %s is not combinational", vertex->name);
  for (Vzz_VertexStruct *u : vertex->fanin) RemoveFanout(u, vertex);
  vertex->fanin.clear();
  Vzz_VzzDelete(vertex->cover);
  vertex->cover = nullptr;
  vertex->kind = Vzz_cVertexUndefined;
}

int Vzz_VertexTestIsInput(const Vzz_VertexStruct *v) { return v->kind == Vzz_cVertexInput; }
int Vzz_VertexTestIsOutput(const Vzz_VertexStruct *v) { return v->output ? 1 : 0; }
int Vzz_VertexTestIsClock(const Vzz_VertexStruct *v) { return v->kind == Vzz_cVertexClock; }
int Vzz_VertexTestIsCombinational(const Vzz_VertexStruct *v) {
  return v->kind == Vzz_cVertexCombinational;
}
int Vzz_VertexTestIsLatch(const Vzz_VertexStruct *v) { return v->kind == Vzz_cVertexLatch; }
int Vzz_VertexTestIsDefined(const Vzz_VertexStruct *v) { return v->kind != Vzz_cVertexUndefined; }
int Vzz_VertexTestIsCombinationalInput(const Vzz_VertexStruct *v) {
  return v->kind == Vzz_cVertexInput || v->kind == Vzz_cVertexLatch;
}

// Hands out the vertex's own cover without a new reference, or none if the vertex has no cover. A
// caller that keeps it past an undeclaration must take a reference first.
Vzz_CsStruct *Vzz_CombinationalVertexGetConstCsp(const Vzz_VertexStruct *vertex) {
  return vertex->cover;
}

// Index 0 is the data input; any other index gives the clock, which may be none.
Vzz_VertexStruct *Vzz_LatchVertexGetInput(const Vzz_VertexStruct *latch, int index) {
  if (latch->kind != Vzz_cVertexLatch) Vzz_TransactionAbort("Vertex %s is no latch", latch->name);
  return index == 0 ? latch->latchInput : latch->latchClock;
}

int Vzz_LatchVertexGetInitialValue(const Vzz_VertexStruct *latch) { return latch->initialValue; }

void Vzz_VertexDelete(Vzz_VertexStruct *vertex) {
  if (!vertex->fanout.empty() || vertex->output)
    Vzz_TransactionAbort("Vertex %s is still used and cannot be deleted", vertex->name);
  Vzz_NetworkStruct *network = vertex->network;
  // This leaves the kind undefined, so the latch case below does not apply afterwards.
  if (vertex->kind == Vzz_cVertexCombinational) Vzz_CombinationalVertexUndeclare(vertex);
  if (vertex->kind == Vzz_cVertexLatch) {
    RemoveFanout(vertex->latchInput, vertex);
    if (vertex->latchClock) RemoveFanout(vertex->latchClock, vertex);
  }
  // The output list needs no look, since an output was refused above.
  for (Vzz_ListStruct *list : {network->inputs, network->latches, network->clocks}) RemoveFrom(list, vertex);
  // The entries are removed before the vertex is freed, as both the key and the variable are read
  // from it.
  network->byName.erase(vertex->name);
  network->byInterned.erase(vertex->name);
  SetVertexOfVar(network, vertex->var->var, nullptr);
  network->vertexListStale = true;
  delete vertex;
}

// Drops the logic and keeps the vertices with their names and variables, as well as inputs,
// latches, clocks and output marks. The table being walked is not changed, only the vertices in
// it.
void Vzz_DefinedNetworkDeclareAsSkeleton(Vzz_NetworkStruct *network) {
  for (auto &entry : network->byName)
    if (entry.second->kind == Vzz_cVertexCombinational) Vzz_CombinationalVertexUndeclare(entry.second);
}

void Vzz_VertexReplaceInput(Vzz_VertexStruct *vertex, Vzz_VertexStruct *oldInput,
                            Vzz_VertexStruct *newInput) {
  // Either role, or both, is switched if it was held by the old input. If neither was, the latch
  // is declared again with what it had and no error is raised.
  if (vertex->kind == Vzz_cVertexLatch) {
    Vzz_LatchVertexRedeclare(vertex, vertex->latchInput == oldInput ? newInput : vertex->latchInput,
                             vertex->latchClock == oldInput ? newInput : vertex->latchClock,
                             vertex->initialValue);
    return;
  }
  if (vertex->kind != Vzz_cVertexCombinational ||
      std::find(vertex->fanin.begin(), vertex->fanin.end(), oldInput) == vertex->fanin.end())
    Vzz_TransactionAbort("Vertex %s is no input of vertex %s", oldInput->name, vertex->name);
  // Made before the undeclaration, which drops the vertex's reference to the old cover. The fan-in
  // is then derived again, so a new input that was already in it appears only once.
  Vzz_CsStruct *mapped = MapCover(vertex->cover, {{oldInput->var->var, newInput->var->var}});
  Vzz_CombinationalVertexUndeclare(vertex);
  Vzz_VertexDeclareAsCombinational(vertex, mapped);
  Vzz_VzzDelete(mapped);
}
