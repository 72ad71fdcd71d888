// Logic networks: named vertices, each with its own BDD variable, declared as input, clock,
// combinational (a cover over its fan-in's variables) or latch (data input, clock, initial value);
// any vertex may also be an output.
//
// - Names are interned (`Vzz_NameCreateFromName`) and unique in a network. The network's vertex
//   list is in name order (strcmp); its input, output, latch and clock lists are in declaration
//   order.
// - A combinational vertex's fan-in is the vertices of its cover's variables, in the order the
//   cover first names them; every variable of the cover must belong to a vertex of the network.
//   The fan-out lists hold, in declaration order, the combinational vertices a vertex feeds and the
//   latches whose data input or clock it is.
// - Combinational edges run from fan-in to vertex; a latch cuts them: a latch has no combinational
//   fan-in, its data input feeds the next state only. A network is acyclic when its combinational
//   edges form no cycle, defined when every vertex is declared input, clock, combinational or latch.
// - Declaring a vertex a second time as input, clock, combinational or latch aborts ("Vertex %s is
//   already defined"); undeclaring the cover of a combinational vertex makes it undefined again.
#pragma once

#include <cstring>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "vuzuz/cover.h"
#include "vuzuz/state_set.h"

struct Vzz_NetworkStruct;

enum {
  Vzz_cVertexUndefined = 0,
  Vzz_cVertexInput = 1,
  Vzz_cVertexClock = 2,
  Vzz_cVertexCombinational = 3,
  Vzz_cVertexLatch = 4
};

struct Vzz_VertexStruct {
  Vzz_NetworkStruct *network = nullptr;
  const char *name = nullptr;  // interned
  Vzz_Label var = nullptr;
  int kind = Vzz_cVertexUndefined;
  bool output = false;
  Vzz_CsStruct *cover = nullptr;                // combinational: a reference the vertex holds
  std::vector<Vzz_VertexStruct *> fanin;        // combinational: in cover order
  std::vector<Vzz_VertexStruct *> fanout;       // in declaration order
  Vzz_VertexStruct *latchInput = nullptr;       // latch: data input
  Vzz_VertexStruct *latchClock = nullptr;       // latch: clock
  int initialValue = 0;                         // latch: 0, 1, or 2 and 3 for free
  std::size_t index = 0;                        // its place among the vertices its network has made
};
typedef Vzz_VertexStruct *Vzz_Vertex;

// Interned names in strcmp order.
struct Vzz_NameLess {
  bool operator()(const char *a, const char *b) const { return a != b && std::strcmp(a, b) < 0; }
};

struct Vzz_NetworkStruct : Vzz_ObjectStruct {
  const char *name = nullptr;
  std::map<const char *, Vzz_VertexStruct *, Vzz_NameLess> byName;  // interned names; owns the vertices
  std::unordered_map<const char *, Vzz_VertexStruct *> byInterned;   // the same, found by pointer
  std::vector<Vzz_VertexStruct *> byVar;  // by variable number; none: null
  Vzz_ListStruct *inputs = nullptr, *outputs = nullptr, *latches = nullptr, *clocks = nullptr;
  Vzz_ListStruct *vertexList = nullptr;  // name order, made again when stale
  bool vertexListStale = true;
  unsigned long nameCounter = 0;
  unsigned long madeNameEnd = 0;  // one past the largest number of a vertex's name "<name>_<number>"
  std::size_t vertexIndexEnd = 0;  // the next vertex's index; a deleted vertex's is not used again
  void Release() override;
};
typedef Vzz_NetworkStruct *Vzz_Network;

// A value for each vertex of one network, found by the vertex's index: a look-up without hashing
// for the passes over large networks. Vertices the network makes later grow the table on use.
template <typename T>
class Vzz_VertexTable {
 public:
  // None: a table for the vertices of any one network.
  explicit Vzz_VertexTable(const Vzz_NetworkStruct *network, T initial = T())
      : network_(network), values_(network ? network->vertexIndexEnd : 0, initial), initial_(initial) {}
  T &operator[](const Vzz_VertexStruct *v) {
    Vzz_Assert(!network_ || v->network == network_);
    if (v->index >= values_.size()) values_.resize(v->index + 1, initial_);
    return values_[v->index];
  }
  T Get(const Vzz_VertexStruct *v) const {
    Vzz_Assert(!network_ || v->network == network_);
    return v->index < values_.size() ? values_[v->index] : initial_;
  }

 private:
  const Vzz_NetworkStruct *network_;
  std::vector<T> values_;
  T initial_;
};

// A set of vertices of one network, a mark for each.
class Vzz_VertexSet {
 public:
  explicit Vzz_VertexSet(const Vzz_NetworkStruct *network) : marks_(network) {}
  // False when the vertex was in already.
  bool Insert(const Vzz_VertexStruct *v) {
    char &mark = marks_[v];
    if (mark) return false;
    mark = 1;
    return true;
  }
  bool Contains(const Vzz_VertexStruct *v) const { return marks_.Get(v) != 0; }

 private:
  Vzz_VertexTable<char> marks_;
};

// --- Networks --------------------------------------------------------------------------------------------------

Vzz_NetworkStruct *Vzz_NetworkCreate(const char *name);
// A copy with the same names, covers, declarations and variables: a vertex of the copy has the
// variable of the vertex it copies.
Vzz_NetworkStruct *Vzz_NetworkCreateFromNetwork(const Vzz_NetworkStruct *network);
const char *Vzz_NetworkGetName(const Vzz_NetworkStruct *network);
// "%s_%lu" of the network's name and its counter, skipping names of vertices of the network.
const char *Vzz_NetworkCreateName(Vzz_NetworkStruct *network);
// The same name as text, not kept among the interned names (the counter advances alike): for a name
// that is only written out.
std::string Vzz_NetworkCreateNameText(Vzz_NetworkStruct *network);
long Vzz_NetworkGetVertexCount(const Vzz_NetworkStruct *network);
// Room for count vertices in all, made at once rather than the look-up tables growing step by step.
void Vzz_NetworkReserve(Vzz_NetworkStruct *network, long count);
const Vzz_ListStruct *Vzz_NetworkGetConstVertexList(Vzz_NetworkStruct *network);
const Vzz_ListStruct *Vzz_NetworkGetConstInputList(const Vzz_NetworkStruct *network);
const Vzz_ListStruct *Vzz_NetworkGetConstOutputList(const Vzz_NetworkStruct *network);
const Vzz_ListStruct *Vzz_NetworkGetConstLatchList(const Vzz_NetworkStruct *network);
const Vzz_ListStruct *Vzz_NetworkGetConstClockList(const Vzz_NetworkStruct *network);
// The combinational inputs (inputs, then latches) and outputs (outputs, then the latches' data
// inputs and clocks, without repetition), as new lists.
Vzz_ListStruct *Vzz_NetworkGetCombinationalInputList(const Vzz_NetworkStruct *network);
Vzz_ListStruct *Vzz_NetworkGetCombinationalOutputList(const Vzz_NetworkStruct *network);
// none when no vertex has the name or variable.
Vzz_VertexStruct *Vzz_NetworkGetVertexFromName(const Vzz_NetworkStruct *network, const char *name);
Vzz_VertexStruct *Vzz_NetworkGetVertexFromBddVar(const Vzz_NetworkStruct *network, Vzz_Label var);
int Vzz_NetworkTestIsDefined(const Vzz_NetworkStruct *network);
int Vzz_NetworkTestIsAcyclic(const Vzz_NetworkStruct *network);
// Every vertex with its combinational fan-in first (the network must be acyclic), ties in name order.
Vzz_ListStruct *Vzz_NetworkGetTopologicalOrder(Vzz_NetworkStruct *network);
// The graph of strongly connected components of the combinational edges, as a new network named
// after this one followed by "_scc": one vertex per component, named "scc_%lu" (numbered in
// topological order from 0), whose fan-in is the components feeding it. A component that nothing
// feeds is an input of that network; the others are combinational with one cube of their fan-in's
// positive literals. *table maps each component vertex to a new list of the component's vertices
// (name order); the table and the lists belong to the current transaction.
void Vzz_NetworkGetSccGraph(Vzz_NetworkStruct *network, Vzz_NetworkStruct **sccGraph,
                            Vzz_HashTableStruct **table);
// The same components without the graph: members[k] is the list of component k of that graph
// ("scc_k"), in name order; Fanin(k) the components feeding it, in the order of its cover (none
// for a source); order holds the component numbers in the order `Vzz_NetworkGetTopologicalOrder`
// gives the vertices of that graph.
struct Vzz_SccComponents {
  struct Range {
    const std::size_t *first, *last;
    const std::size_t *begin() const { return first; }
    const std::size_t *end() const { return last; }
    bool empty() const { return first == last; }
  };
  std::vector<std::vector<Vzz_VertexStruct *>> members;
  std::vector<std::size_t> faninStart, faninOf;  // Fanin(k): faninOf from faninStart[k] to faninStart[k + 1]
  std::vector<std::size_t> order;
  Range Fanin(std::size_t k) const {
    return Range{faninOf.data() + faninStart[k], faninOf.data() + faninStart[k + 1]};
  }
};
Vzz_SccComponents Vzz_NetworkGetSccComponents(const Vzz_NetworkStruct *network);
// The sum of the literal counts of the covers.
long Vzz_NetworkGetLiteralCount(const Vzz_NetworkStruct *network);
// The initial states: the conjunction over the latches of the negative literal of their variable
// (initial value 0) or the positive one (1); a free latch adds nothing.
Vzz_CbfStruct *Vzz_NetworkGetInitialStateSet(const Vzz_NetworkStruct *network);

// The combinational inputs met by a walk from the listed vertices through the combinational fan-in
// (depth first, fan-in in order, each vertex once), in the order they are met; a latch met is not
// walked through.
Vzz_ListStruct *Vzz_VertexListGetCombinationalInputOrder(const Vzz_ListStruct *vertices);
// Gives the combinational inputs of the list, in its order, new variables placed last in the
// variable order one after the other (the others keep theirs), and rewrites every cover. Returns
// the substitution from each old variable to the new one's BDD, to carry BDDs over.
Vzz_ListStruct *Vzz_NetworkForceCombinationalInputOrder(Vzz_NetworkStruct *network,
                                                        const Vzz_ListStruct *order);
// The same, calling fn with each vertex and its new variable as soon as the variable is made, before
// the next one: variables fn makes right after it (`Vzz_BddVarCreateAfterBddVar`) are made in place.
typedef void (*Vzz_NewVarFn)(Vzz_VertexStruct *vertex, Vzz_Label var, Vzz_Ptr closure);
Vzz_ListStruct *Vzz_NetworkForceCombinationalInputOrderWith(Vzz_NetworkStruct *network,
                                                            const Vzz_ListStruct *order, Vzz_NewVarFn fn,
                                                            Vzz_Ptr closure);
// The order the kit chooses: the walk from the combinational outputs, then the combinational
// inputs the walk did not meet, in network order.
Vzz_ListStruct *Vzz_NetworkOrderCombinationalInputs(Vzz_NetworkStruct *network);
// The same, calling fn with each vertex and its new variable (`Vzz_NetworkForceCombinationalInputOrderWith`).
Vzz_ListStruct *Vzz_NetworkOrderCombinationalInputsWith(Vzz_NetworkStruct *network, Vzz_NewVarFn fn,
                                                        Vzz_Ptr closure);
// For each listed vertex, the BDD of its function of the combinational inputs' variables, restricted
// (`Vzz_BddRestrict`) to care: a new table from vertex to BDD reference (the table releases its
// references when deleted). A combinational input gives its variable; an undefined vertex or a
// clock has no entry.
Vzz_HashTableStruct *Vzz_VertexListGetVertexToBddTable(const Vzz_ListStruct *vertices, Vzz_Bdd care);

// The serial cross product: a new network holding copies of both networks' vertices (with their
// variables), where every input of second is joined to the input or output of first of the same
// name, and, when first has one clock, second's clocks are joined to it. The product's inputs are
// first's, its outputs second's outputs, its latches both networks' latches; its name is first's.
// Refused (0, nothing made, a line on standard error) when
//   - an input of first has the name of an output of second:
//     "Input vertex %s of network %s is an output of network %s\n" (first's input, first, second);
//   - an input of second names no input or output of first (an inner vertex, a latch, or nothing):
//     "Input vertex %s of network %s is not an input or output of network %s\n" (second's input,
//     second, first);
//   - another vertex of second has the name of a vertex of first:
//     "Vertex %s of network %s is also a vertex of network %s\n" (the name, second, first).
// For each joined vertex the pair (second's variable, the BDD of first's vertex's variable) is
// appended to *substitutions (a new substitution list when it is none).
int Vzz_NetworkSerialCrossProduct(const Vzz_NetworkStruct *first, const Vzz_NetworkStruct *second,
                                  Vzz_NetworkStruct **product, Vzz_ListStruct **substitutions);

// --- Vertices --------------------------------------------------------------------------------------------------

// A new undefined vertex with a new variable (last in the order); name none: a fresh name of the
// network. A name in use aborts.
Vzz_VertexStruct *Vzz_VertexCreateInNetwork(Vzz_NetworkStruct *network, const char *name);
Vzz_VertexStruct *Vzz_VertexFindOrCreateInNetwork(Vzz_NetworkStruct *network, const char *name);
const char *Vzz_VertexGetName(const Vzz_VertexStruct *vertex);
// A name in use by another vertex aborts.
void Vzz_VertexChangeName(Vzz_VertexStruct *vertex, const char *name);
Vzz_Label Vzz_VertexGetBddVar(const Vzz_VertexStruct *vertex);
Vzz_NetworkStruct *Vzz_VertexGetNetwork(const Vzz_VertexStruct *vertex);
const std::vector<Vzz_VertexStruct *> &Vzz_VertexGetFanin(const Vzz_VertexStruct *vertex);
const std::vector<Vzz_VertexStruct *> &Vzz_VertexGetFanout(const Vzz_VertexStruct *vertex);

void Vzz_VertexDeclareAsInput(Vzz_VertexStruct *vertex);
void Vzz_VertexDeclareAsClock(Vzz_VertexStruct *vertex);
// Declaring an output twice changes nothing and returns 0; else 1.
int Vzz_VertexDeclareAsOutput(Vzz_VertexStruct *vertex);
// The vertex takes its own reference to cover.
void Vzz_VertexDeclareAsCombinational(Vzz_VertexStruct *vertex, Vzz_CsStruct *cover);
// clock may be none (a latch without clock); initial value 0, 1, 2 or 3.
void Vzz_VertexDeclareAsLatch(Vzz_VertexStruct *vertex, Vzz_VertexStruct *input,
                              Vzz_VertexStruct *clock, int initialValue);
// Aborts when the vertex is not an output.
void Vzz_OutputVertexUndeclare(Vzz_VertexStruct *vertex);
// Takes the cover away; the vertex is undefined again.
void Vzz_CombinationalVertexUndeclare(Vzz_VertexStruct *vertex);
// A latch declared again with new values, its kind kept.
void Vzz_LatchVertexRedeclare(Vzz_VertexStruct *latch, Vzz_VertexStruct *input,
                              Vzz_VertexStruct *clock, int initialValue);
// While one lives, the declarations, undeclarations and redeclarations of vertices edit the fan-out
// lists in bulk: taking a vertex out of a long list costs no shifting of it, and the lists become
// at the end what the same edits one by one make. The fan-out lists are not to be read meanwhile
// (nor a vertex deleted, which reads its own).
// One made while another lives changes nothing.
class Vzz_FanoutEditing {
 public:
  Vzz_FanoutEditing();
  ~Vzz_FanoutEditing();
  Vzz_FanoutEditing(const Vzz_FanoutEditing &) = delete;
  Vzz_FanoutEditing &operator=(const Vzz_FanoutEditing &) = delete;

 private:
  bool owner_ = false;
};
int Vzz_VertexTestIsInput(const Vzz_VertexStruct *vertex);
int Vzz_VertexTestIsOutput(const Vzz_VertexStruct *vertex);
int Vzz_VertexTestIsClock(const Vzz_VertexStruct *vertex);
int Vzz_VertexTestIsCombinational(const Vzz_VertexStruct *vertex);
int Vzz_VertexTestIsLatch(const Vzz_VertexStruct *vertex);
int Vzz_VertexTestIsDefined(const Vzz_VertexStruct *vertex);
int Vzz_VertexTestIsCombinationalInput(const Vzz_VertexStruct *vertex);
Vzz_CsStruct *Vzz_CombinationalVertexGetConstCsp(const Vzz_VertexStruct *vertex);
// index 0: the data input, 1: the clock.
Vzz_VertexStruct *Vzz_LatchVertexGetInput(const Vzz_VertexStruct *latch, int index);
int Vzz_LatchVertexGetInitialValue(const Vzz_VertexStruct *latch);
// Takes the vertex out of its network; it must feed nothing (no fan-out) and not be an output.
void Vzz_VertexDelete(Vzz_VertexStruct *vertex);
// Makes the network a skeleton: every combinational vertex loses its cover and is undefined again
// (a state machine then takes its functions from a vertex-to-BDD table).
void Vzz_DefinedNetworkDeclareAsSkeleton(Vzz_NetworkStruct *network);
// Puts newInput in the place of oldInput: the data input or clock of a latch, or a fan-in of a
// combinational vertex (its cover's literals move to newInput's variable).
void Vzz_VertexReplaceInput(Vzz_VertexStruct *vertex, Vzz_VertexStruct *oldInput,
                            Vzz_VertexStruct *newInput);
