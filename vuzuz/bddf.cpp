// The BDD file writer and reader.
#include "vuzuz/bddf.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "vuzuz/package.h"

using vuzuz::Node;

namespace {

// Turns an FSM into BDDF text and back. The writer numbers vertices by variable order and BDD
// nodes children first, collects the whole text in a string and then writes it out. The reader is
// a recursive-descent parser with one token of lookahead: it rebuilds the nodes bottom up in a
// slot table, fills a network and a vertex-to-BDD table on the way, and at the end picks the FSM
// constructor that fits what the text supplied. Sections before the care set have a fixed order,
// because later ones refer to variables, nodes and vertices by what earlier ones defined.
const char *const keywords[] = {".bddf",    ".vars",         ".clocks",       ".bdds",
                                ".cOutputs", ".inputs",      ".outputs",      ".latches",
                                ".combVertices", ".inputCareSet", ".reachableStates",
                                ".reachableTrace", ".end"};

// Matches whole words, so a vertex may still be called ".foo"; a name equal to a keyword would be
// taken by the reader as the start of a section.
bool IsKeyword(const std::string &w) {
  for (const char *k : keywords)
    if (w == k) return true;
  return false;
}

// Rejects names that the reader's tokenizer would split or take for something else: "12" would
// come back as a number, "!a" as a negation followed by "a", and "#a" as a comment. "12a" and
// "a-b" pass, since those characters matter only at the start of a token.
bool Readable(const char *name) {
  std::string w(name);
  if (w.empty() || IsKeyword(w) || std::strchr("!-#", w[0])) return false;
  bool digits = true;
  for (char c : w) {
    if (c == ':' || c == ' ' || c == '\t' || c == '\n' || c == '\0') return false;
    if (!std::isdigit(static_cast<unsigned char>(c))) digits = false;
  }
  return !digits;
}

std::vector<Vzz_VertexStruct *> Vertices(const Vzz_ListStruct *list) {
  std::vector<Vzz_VertexStruct *> out;
  for (const auto &cell : list->cells) out.push_back(static_cast<Vzz_VertexStruct *>(cell.elt));
  return out;
}

// The combinational outputs a file carries BDDs of: the kit's list without the clocks.
std::vector<Vzz_VertexStruct *> CombinationalOutputs(const Vzz_NetworkStruct *network) {
  Vzz_ListStruct *list = Vzz_NetworkGetCombinationalOutputList(network);
  std::vector<Vzz_VertexStruct *> out;
  for (Vzz_VertexStruct *v : Vertices(list))
    if (v->kind != Vzz_cVertexClock) out.push_back(v);
  Vzz_VzzDelete(list);
  return out;
}

// Builds the text for one FSM and is used once: the numbering in number_ and next_ runs through
// all roots, so shared nodes are written a single time.
class Writer {
 public:
  explicit Writer(Vzz_FsmStruct *fsm) : fsm_(fsm), network_(fsm->network) {}

  std::string Write() {
    if (!(fsm_->status & Vzz_cFsmBdds))
      Vzz_TransactionAbort("Cannot write in BDDF format an FSM with no BDDs\n");
    if (!Readable(network_->name))
      Vzz_TransactionAbort("Vertex %s cannot be written in BDDF format", network_->name);
    std::vector<Vzz_VertexStruct *> all;
    for (auto &entry : network_->byName) {
      if (!Readable(entry.second->name))
        Vzz_TransactionAbort("Vertex %s cannot be written in BDDF format", entry.second->name);
      all.push_back(entry.second);
    }
    // The position in this order becomes the variable's number in the file, so the .vars section
    // also records the variable order.
    std::sort(all.begin(), all.end(), [](const Vzz_VertexStruct *a, const Vzz_VertexStruct *b) {
      return Vzz_LabelCompareOrder(a->var, b->var) < 0;
    });
    for (std::size_t i = 0; i < all.size(); ++i) varNumber_[all[i]->var->var] = i;
    // Roots in file order; numbered from the last.
    std::vector<Vzz_VertexStruct *> outputs = CombinationalOutputs(network_);
    std::vector<int> roots;
    for (Vzz_VertexStruct *v : outputs) {
      Vzz_Bdd f = 0;
      if (!Vzz_FsmGetVertexBdd(fsm_, v, &f)) Vzz_TransactionAbort("No BDD associated with vertex %s\n", v->name);
      roots.push_back(int(f));
    }
    roots.push_back(fsm_->care);
    // The sets are converted into plain BDDs here; the handles keep them referenced until their
    // edges are written. Element 0 is the reached set and the rest are the trace rings in list
    // order.
    std::vector<Node> held;  // equivalent BDDs of the sets
    bool reached = fsm_->status & Vzz_cFsmReached;
    if (reached) {
      held.push_back(Equivalent(fsm_->reached));
      for (const auto &cell : Vzz_FsmGetConstReachableTrace(fsm_)->cells)
        held.push_back(Equivalent(static_cast<Vzz_CbfStruct *>(cell.elt)));
      for (const Node &n : held) roots.push_back(n.get());
    }
    // Node lines go to a separate string because the .bdds header, which precedes them, needs the
    // final count in next_.
    std::string nodes;
    for (auto it = roots.rbegin(); it != roots.rend(); ++it) Number(*it, &nodes);
    out_ = "# BDDF generated from fsm\n";
    Line(".bddf: " + std::string(network_->name));
    Line(".vars: " + std::to_string(all.size()));
    for (std::size_t i = 0; i < all.size(); ++i) Line(std::to_string(i) + ": " + all[i]->name);
    // The count includes node 0, the constant, which has no line of its own; a machine with
    // constant BDDs alone gives 1, the least the reader accepts.
    Line(".bdds: " + std::to_string(next_));
    out_ += nodes;
    Line(".cOutputs: " + std::to_string(outputs.size()));
    for (std::size_t i = 0; i < outputs.size(); ++i)
      Line(std::to_string(i) + ": " + outputs[i]->name + " " + Edge(roots[i]));
    Names(".clocks", network_->clocks);
    Names(".inputs", network_->inputs);
    Names(".outputs", network_->outputs);
    std::vector<Vzz_VertexStruct *> latches = Vertices(network_->latches);
    Line(".latches: " + std::to_string(latches.size()));
    for (std::size_t i = 0; i < latches.size(); ++i) {
      const Vzz_VertexStruct *l = latches[i];
      // The latch line has a mandatory clock field, which the reader looks up by name.
      if (!l->latchClock) Vzz_TransactionAbort("Latch %s has no control / clock vertex\n", l->name);
      Line(std::to_string(i) + ": " + l->latchInput->name + " " + l->name + " " + l->latchClock->name + " " +
           std::to_string(l->initialValue));
    }
    std::vector<const Vzz_VertexStruct *> combinational;
    for (auto &entry : network_->byName)
      if (entry.second->kind == Vzz_cVertexCombinational) combinational.push_back(entry.second);
    Line(".combVertices: " + std::to_string(combinational.size()));
    for (std::size_t i = 0; i < combinational.size(); ++i) {
      std::string line = std::to_string(i) + ": " + combinational[i]->name;
      // Each cube stands between two dashes: the cubes (0 and not 2) and (1) give " - 0 !2 - - 1
      // -". An empty cube gives " - -", while a cover without cubes adds nothing after the name.
      for (Vzz_CubeView cube : *combinational[i]->cover) {
        line += " -";
        for (Vzz_Label literal : cube)
          line += std::string(" ") + (literal->kind == 2 ? "!" : "") + std::to_string(VarNumber(literal->var));
        line += " -";
      }
      Line(line);
    }
    Line(".inputCareSet: 1");
    Line("0: " + Edge(fsm_->care));
    if (reached) {
      Line(".reachableStates: 1");
      Line("0: " + Edge(held[0].get()));
      Line(".reachableTrace: " + std::to_string(held.size() - 1));
      for (std::size_t i = 1; i < held.size(); ++i) Line(std::to_string(i - 1) + ": " + Edge(held[i].get()));
    }
    Line(".end");
    return out_;
  }

 private:
  // The conversion returns a reference of its own; the handle takes another before that one is
  // released.
  static Node Equivalent(const Vzz_CbfStruct *set) {
    Vzz_Bdd e = Vzz_CbfGetEquivalentBdd(set);
    Node n = vuzuz::Hold(e);
    Vzz_VzzDelete(e);
    return n;
  }
  // Maps a package variable to its .vars position. Aborts on a variable that belongs to no vertex,
  // since the file has no way to name it.
  std::size_t VarNumber(int var) {
    auto it = varNumber_.find(var);
    if (it == varNumber_.end()) Vzz_TransactionAbort("a BDD of the machine depends on a variable of no vertex");
    return it->second;
  }
  void Line(const std::string &text) { out_ += text + "\n"; }
  void Names(const char *keyword, const Vzz_ListStruct *list) {
    std::vector<Vzz_VertexStruct *> vs = Vertices(list);
    Line(std::string(keyword) + ": " + std::to_string(vs.size()));
    for (std::size_t i = 0; i < vs.size(); ++i) Line(std::to_string(i) + ": " + vs[i]->name);
  }
  // Node 0 of the file is the constant 1, so the zero leaf is written as its complement "!0". Any
  // inner node must have been through Number first, or the lookup throws.
  std::string Edge(int node) {
    if (node == 0) return "!0";
    if (node == 1) return "0";
    return std::to_string(number_.at(node));
  }
  // Else child, then then child, then the node itself; iterative.
  void Number(int root, std::string *lines) {
    // The second value of an entry is the step: 0 visits the else child, 1 the then child, 2
    // numbers the node. With a before b at positions 0 and 1, a fresh numbering of (a and b) gives
    // "1: 1 !0 0" for b, then "2: 0 !0 1" for a. Children thus have lower numbers than their
    // parents, which the reader's single pass relies on.
    std::vector<std::pair<int, int>> stack{{root, 0}};
    while (!stack.empty()) {
      // These are references into the stack, so the step is advanced before the push that may move
      // the storage.
      auto &[n, step] = stack.back();
      if (n <= 1 || (step == 0 && number_.count(n))) {
        stack.pop_back();
        continue;
      }
      if (step < 2) {
        int child = step == 0 ? bdd_low(n) : bdd_high(n);
        ++step;
        stack.push_back({child, 0});
        continue;
      }
      // Copied because n refers to the entry about to be popped.
      int node = n;
      stack.pop_back();
      number_[node] = next_++;
      *lines += std::to_string(number_[node]) + ": " + std::to_string(VarNumber(bdd_var(node))) + " " +
                Edge(bdd_low(node)) + " " + Edge(bdd_high(node)) + "\n";
    }
  }

  Vzz_FsmStruct *fsm_;
  Vzz_NetworkStruct *network_;
  // From the package's variable number to the position in .vars.
  std::unordered_map<int, std::size_t> varNumber_;
  std::unordered_map<int, long> number_;
  // Starts at 1 because 0 stands for the constant.
  long next_ = 1;
  std::string out_;
};

// Thrown once a message has been printed; Vzz_BddfFileRead turns it into a null result.
struct Stop {};

// Owns what it has built so far, so leaving Read by an exception at any point still releases it
// through the destructor. The methods expect the current token in kind_, word_ and number_, and
// move past what they accept.
class Reader {
 public:
  explicit Reader(std::string text) : text_(std::move(text)) {}
  ~Reader() {
    for (Vzz_Bdd b : nodes_) Vzz_VzzDelete(b);
    if (care_) Vzz_VzzDelete(*care_);
    for (Vzz_ObjectStruct *o : {static_cast<Vzz_ObjectStruct *>(table_), static_cast<Vzz_ObjectStruct *>(reached_),
                                static_cast<Vzz_ObjectStruct *>(rings_), static_cast<Vzz_ObjectStruct *>(network_)})
      if (o) Vzz_VzzDelete(o);
  }

  Vzz_FsmStruct *Read() {
    Next();
    Section(".bddf");
    if (kind_ != Name) SyntaxError();
    network_ = Vzz_NetworkCreate(word_.c_str());
    table_ = Vzz_SimpleHashTableCreate();
    // The table takes over the references that the .cOutputs section stores in it, so it needs a
    // function to release them.
    Vzz_HashTableSetFreeFn(table_, Vzz_BddFreeFn);
    Next();
    if (IsWord(".vars")) {
      unsigned long count = Count();
      // Entries may come in any order and some may be missing; a gap stays null and is reported
      // when a node or literal uses it.
      vars_.assign(count, nullptr);
      while (kind_ == Number) {
        unsigned long i = Index();
        if (kind_ != Name) SyntaxError();
        if (i >= count) Fail("incorrect combinational input reference: " + std::to_string(i));
        // A second entry with the same name is refused, since the vertex already exists.
        if (Vzz_NetworkGetVertexFromName(network_, word_.c_str())) SyntaxError();
        vars_[i] = Vzz_VertexGetBddVar(Vzz_VertexCreateInNetwork(network_, word_.c_str()));
        Next();
      }
    }
    if (!IsWord(".bdds")) SyntaxError();
    unsigned long count = Count();
    if (count == 0) SyntaxError();
    // Slots start as the zero function, so an edge to a node not yet defined reads as 0. Slot 0 is
    // the constant 1, and "!0" therefore gives 0.
    nodes_.assign(count, Vzz_BddZero());
    nodes_[0] = Vzz_BddOne();
    while (kind_ == Number) {
      unsigned long n = Index();
      // Node 0 is the constant 1 and an index past the count has no slot.
      if (n == 0 || n >= nodes_.size()) Fail("incorrect bdd reference: " + std::to_string(n));
      unsigned long v = NumberToken();
      if (v >= vars_.size()) Fail("incorrect combinational input reference: " + std::to_string(v));
      if (!vars_[v]) Fail("combimational input #" + std::to_string(v) + " undefined");
      Vzz_Bdd e0 = EdgeToken();
      Vzz_Bdd e1 = 0;
      // The second edge may be malformed and throw while the first is held by nothing but this
      // local.
      try {
        e1 = EdgeToken();
      } catch (...) {
        Vzz_VzzDelete(e0);
        throw;
      }
      Vzz_Bdd x = Vzz_BddCreateAtomic(vars_[v]);
      // The file gives the else edge first, hence e1 before e0 here. Going through if-then-else
      // keeps the function right even if the package orders the variables differently from the
      // file.
      Vzz_Bdd node = Vzz_BddIte(x, e1, e0);
      // The slot's old value goes too, be it the initial zero or an earlier definition of the same
      // index.
      for (Vzz_Bdd b : {x, e0, e1, nodes_[n]}) Vzz_VzzDelete(b);
      nodes_[n] = node;
    }
    if (IsWord(".cOutputs")) {
      // The declared count is read but not compared with the entries; the section ends at the
      // first token that is not a number. The same holds for the sections below.
      Count();
      while (kind_ == Number) {
        Index();
        if (kind_ != Name) SyntaxError();
        Vzz_VertexStruct *v = Vzz_VertexFindOrCreateInNetwork(network_, word_.c_str());
        Next();
        Vzz_Bdd f = EdgeToken();
        // The BDD handle itself is stored in the pointer-sized value, and its reference passes to
        // the table.
        Vzz_HashTableAddElt(table_, v, reinterpret_cast<Vzz_Ptr>(std::uintptr_t(f)));
      }
    }
    // Each section may be absent, but one out of order is not recognized and ends in the syntax
    // error after the last section.
    for (const char *keyword : {".clocks", ".inputs", ".outputs"}) {
      if (!IsWord(keyword)) continue;
      Count();
      while (kind_ == Number) {
        Index();
        Vzz_VertexStruct *v = Existing(true);
        // The letter after the dot tells the three keywords apart.
        if (keyword[1] == 'c') Vzz_VertexDeclareAsClock(v);
        if (keyword[1] == 'i') Vzz_VertexDeclareAsInput(v);
        if (keyword[1] == 'o') Vzz_VertexDeclareAsOutput(v);
        Next();
      }
    }
    if (IsWord(".latches")) {
      Count();
      while (kind_ == Number) {
        Index();
        // Undefined data and latch names are reported without stopping, so one run can list
        // several of them; Complete stops afterwards.
        Vzz_VertexStruct *data = Existing(false);
        Next();
        Vzz_VertexStruct *latch = Existing(false);
        Next();
        if (kind_ != Name) SyntaxError();
        Vzz_VertexStruct *clock = Vzz_NetworkGetVertexFromName(network_, word_.c_str());
        if (!clock) Vzz_TransactionAbort("Latch %s has no control / clock vertex\n", latch ? latch->name : "");
        Next();
        unsigned long value = NumberToken();
        if (value > 3) Fail("incorrect initial value: " + std::to_string(value));
        // After an earlier error the line is still parsed but declares nothing.
        if (data && latch && !failed_) Vzz_VertexDeclareAsLatch(latch, data, clock, int(value));
      }
    }
    if (IsWord(".combVertices")) {
      Count();
      while (kind_ == Number) {
        Index();
        Vzz_VertexStruct *v = Existing(true);
        Next();
        std::vector<std::vector<Vzz_Label>> cubes;
        // The opening and closing dash are the same token, so each round must consume both; the
        // next dash then opens another cube.
        while (kind_ == Dash) {
          Next();
          std::vector<Vzz_Label> literals;
          while (kind_ == Number || kind_ == Bang) {
            bool negative = kind_ == Bang;
            if (negative) Next();
            unsigned long var = NumberToken();
            if (var >= vars_.size() || !vars_[var]) Fail("incorrect bdd index: " + std::to_string(var));
            literals.push_back(negative ? Vzz_BddVarGetNegCspVar(vars_[var]) : Vzz_BddVarGetPosCspVar(vars_[var]));
          }
          if (kind_ != Dash) SyntaxError();
          Next();
          cubes.push_back(literals);
        }
        if (!failed_) {
          Vzz_CsStruct *cover = vuzuz::CoverFromCubes(cubes);
          Vzz_VertexDeclareAsCombinational(v, cover);
          Vzz_VzzDelete(cover);
        }
      }
    }
    // These three sections may come in any order and repeat, except that a trace needs reachable
    // states before it and a second care set fails an assertion.
    for (;;) {
      if (IsWord(".inputCareSet")) {
        Set(&care_, 740);
      } else if (IsWord(".reachableStates")) {
        Vzz_Bdd states = 0;
        std::optional<Vzz_Bdd> slot;
        // The fresh local slot is empty, so a repeated section is accepted and replaces the
        // earlier states together with their rings.
        Set(&slot, 0);
        states = *slot;
        if (reached_) Vzz_VzzDelete(reached_);
        if (rings_) Vzz_VzzDelete(rings_);
        reached_ = Vzz_CbfCreate(states, nullptr);
        Vzz_VzzDelete(states);
        // Made even if no trace follows, so that Complete has a list, perhaps empty, whenever it
        // has reachable states.
        rings_ = Vzz_ListCreate(nullptr, Vzz_ObjectFreeFn);
      } else if (IsWord(".reachableTrace")) {
        // Rings belong to the reachable states they explore: without them the file is damaged, not the kit.
        if (!rings_) Fail("reachable trace without reachable states");
        Count();
        while (kind_ == Number) {
          Index();
          Vzz_Bdd ring = EdgeToken();
          Vzz_ListAddEltLast(rings_, Vzz_CbfCreate(ring, nullptr));
          Vzz_VzzDelete(ring);
        }
      } else {
        break;
      }
    }
    // The end marker is optional: the test itself steps past it, and anything after it is a syntax
    // error.
    if (IsWord(".end")) {
    }
    if (kind_ != End) SyntaxError();
    return Complete();
  }

 private:
  // Number is a word made of digits alone; Name is any other word, keywords included. End repeats
  // for as long as Next is called at the end of the text.
  enum Kind { Name, Number, Colon, Bang, Dash, End };

  // Uses the BDD table when it has as many entries as the network has combinational outputs; with
  // 2 entries for 3 outputs it warns and builds from the network alone, which must then be
  // defined. An empty table takes that second way without a warning.
  Vzz_FsmStruct *Complete() {
    Vzz_Bdd care = care_ ? *care_ : Vzz_BddOne();
    std::vector<Vzz_VertexStruct *> outputs = CombinationalOutputs(network_);
    long size = Vzz_HashTableGetSize(table_);
    if (size != 0 && size != long(outputs.size())) std::fprintf(stderr, "incomple BDD information is ignored\n");
    bool useTable = size != 0 && size == long(outputs.size());
    // As many BDDs as combinational outputs, but one of them given to another vertex: a machine
    // whose latch or output would have no function.
    if (useTable)
      for (Vzz_VertexStruct *v : outputs) {
        Vzz_Ptr f;
        if (!Vzz_HashTableGetElt(table_, v, &f)) Error(std::string("No BDD associated with vertex ") + v->name);
      }
    bool defined = Vzz_NetworkTestIsDefined(network_);
    if (!useTable && !defined) Error("Cannot build FSM with no BDD and no network");
    // Errors that did not stop the parse are collected up to here, before any FSM is built.
    if (failed_) throw Stop();
    Vzz_CbfStruct *initial = Vzz_NetworkGetInitialStateSet(network_);
    Vzz_FsmStruct *fsm = nullptr;
    try {
      if (useTable)
        fsm = defined ? Vzz_FsmCreateUsingBddsAndDefinedNetwork(network_, initial, care, table_)
                      : Vzz_FsmCreateUsingBddsAndSkeletonNetwork(network_, initial, care, table_);
      else
        fsm = Vzz_FsmCreateUsingDefinedNetwork(network_, initial, care);
    } catch (...) {
      Vzz_VzzDelete(initial);
      throw;
    }
    Vzz_VzzDelete(initial);
    if (reached_) Vzz_FsmStoreReachabilityInfo(fsm, reached_, rings_);
    return fsm;
  }

  // ".inputCareSet" or ".reachableStates": ":" number number ":" edge.
  void Set(std::optional<Vzz_Bdd> *slot, int line) {
    if (kind_ != Colon) SyntaxError();
    Next();
    NumberToken();
    NumberToken();
    if (kind_ != Colon) SyntaxError();
    Next();
    Vzz_Bdd f = EdgeToken();
    if (line && *slot) {
      // Released first, as the slot has not taken it over.
      Vzz_VzzDelete(f);
      Vzz_AssertionFailed("Vzz_TheInputCareSet == (Vzz_Bdd) NULL", "iorbddf", line);
    }
    *slot = f;
  }

  // Steps past the word on a match and leaves the token alone otherwise, so callers can try one
  // keyword after another.
  bool IsWord(const char *keyword) {
    // The kind must be tested as well, because word_ keeps the last word while the current token
    // is punctuation.
    if (kind_ != Name || word_ != keyword) return false;
    Next();
    return true;
  }
  void Section(const char *keyword) {
    if (!IsWord(keyword)) SyntaxError();
    if (kind_ != Colon) SyntaxError();
    Next();
  }
  unsigned long Count() {
    if (kind_ != Colon) SyntaxError();
    Next();
    return NumberToken();
  }
  unsigned long Index() {
    unsigned long i = NumberToken();
    if (kind_ != Colon) SyntaxError();
    Next();
    return i;
  }
  unsigned long NumberToken() {
    if (kind_ != Number) SyntaxError();
    // Saved before Next, which may overwrite it with the following number.
    unsigned long n = number_;
    Next();
    return n;
  }
  // A new reference to the node of an edge.
  Vzz_Bdd EdgeToken() {
    bool negative = kind_ == Bang;
    if (negative) Next();
    unsigned long n = NumberToken();
    if (n >= nodes_.size()) Fail("incorrect bdd reference: " + std::to_string(n));
    // Both branches give the caller a reference to release, independent of the slot's own.
    return negative ? Vzz_BddNot(nodes_[n]) : Vzz_VzzIdentity(nodes_[n]);
  }
  // The vertex named by the current token; none (after the message) when it does not exist.
  Vzz_VertexStruct *Existing(bool stop) {
    if (kind_ != Name) SyntaxError();
    Vzz_VertexStruct *v = Vzz_NetworkGetVertexFromName(network_, word_.c_str());
    if (!v) {
      if (stop) Fail("undefined vertex: " + word_);
      Error("undefined vertex: " + word_);
    }
    return v;
  }

  // Reads one token ahead; line_ therefore belongs to the token about to be used, and an error
  // found after an entry has been consumed may name the next entry's line.
  void Next() {
    for (;;) {
      if (pos_ >= text_.size()) {
        kind_ = End;
        return;
      }
      char c = text_[pos_];
      if (c == ' ' || c == '\t' || c == '\r') {
        ++pos_;
      } else if (c == '\n') {
        ++pos_;
        ++line_;
      } else if (c == '#') {
        while (pos_ < text_.size() && text_[pos_] != '\n') ++pos_;
      } else if (c == ':') {
        ++pos_;
        kind_ = Colon;
        return;
      } else if (c == '!') {
        ++pos_;
        kind_ = Bang;
        return;
      } else if (c == '-') {
        ++pos_;
        kind_ = Dash;
        return;
      } else if (c == '\0') {
        SyntaxError();
      } else {
        // The word has at least one character, since the branches above took every character that
        // could end it at once. A dash, "!" or "#" inside it is kept as part of the word.
        std::size_t start = pos_;
        while (pos_ < text_.size() && !std::strchr(" \t\n\r:", text_[pos_]) && text_[pos_] != '\0') ++pos_;
        word_.assign(text_, start, pos_ - start);
        bool digits = std::isdigit(static_cast<unsigned char>(word_[0]));
        for (char d : word_)
          if (!std::isdigit(static_cast<unsigned char>(d))) digits = false;
        if (digits) {
          // Eighteen digits stay below 2^64, so the conversion cannot overflow a 64-bit unsigned
          // long.
          if (word_.size() > 18) SyntaxError();
          number_ = std::stoul(word_);
          kind_ = Number;
        } else {
          kind_ = Name;
        }
        return;
      }
    }
  }

  // Prints and lets the parse go on; failed_ makes sure that no FSM comes out of it.
  void Error(const std::string &message) {
    std::fprintf(stderr, "***SYNTAX ERROR at line %lu: %s\n", line_, message.c_str());
    failed_ = true;
  }
  [[noreturn]] void Fail(const std::string &message) {
    Error(message);
    throw Stop();
  }
  [[noreturn]] void SyntaxError() { Fail("syntax error"); }

  std::string text_;
  std::size_t pos_ = 0;
  unsigned long line_ = 1;
  Kind kind_ = End;
  std::string word_;
  unsigned long number_ = 0;
  bool failed_ = false;
  Vzz_NetworkStruct *network_ = nullptr;
  Vzz_HashTableStruct *table_ = nullptr;
  std::vector<Vzz_Label> vars_;
  // Holds a reference per slot, released by the destructor; the index is the node number in the
  // file.
  std::vector<Vzz_Bdd> nodes_;
  // Empty means that no care set was given, which Complete treats as the constant 1.
  std::optional<Vzz_Bdd> care_;
  Vzz_CbfStruct *reached_ = nullptr;
  Vzz_ListStruct *rings_ = nullptr;
};

}  // namespace

void Vzz_BddfFileWrite(std::FILE *file, Vzz_FsmStruct *fsm) {
  // Sorting by order and walking the nodes by their raw numbers both need the order to stay put
  // until the text is complete.
  vuzuz::ReorderPause pause;
  // The text is finished before the first byte is written, so an FSM that cannot be expressed
  // leaves the file untouched.
  std::string text = Writer(fsm).Write();
  // The flush brings out write errors that buffering would otherwise delay past this check.
  if (std::fwrite(text.data(), 1, text.size(), file) != text.size() || std::fflush(file) != 0)
    Vzz_TransactionAbort("bddf write error");
}

Vzz_FsmStruct *Vzz_BddfFileRead(std::FILE *file) {
  // Declared before the reader so that it outlasts the reader's destructor, which releases the
  // BDDs.
  vuzuz::ReorderOff off;
  Reader reader(vuzuz::ReadText(file));
  try {
    return reader.Read();
  } catch (const Stop &) {
    return nullptr;
  }
}
