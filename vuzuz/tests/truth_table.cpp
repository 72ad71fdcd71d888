/*
 * Converts between 64-bit truth tables and BDDs, and supplies lists, cubes, damaged text and
 * in-memory files to tests. FromTable ORs together one cube per set bit, and TableOf goes the
 * other way by evaluating the BDD at each point through Eval and Value. Both number the points
 * alike, so a table should survive the round trip. SetUp makes the transaction current before a
 * test body runs.
 */
#include "vuzuz/tests/truth_table.h"

#include <cstdlib>
#include <unordered_map>

namespace vuzuz_test {

void KitTest::SetUp() {
  Vzz_UtilLibInit();
  Vzz_VzzLibInit();
  transaction = Vzz_TransactionCreateFromTransaction(nullptr, -1);
  Vzz_TransactionSetCurrent(transaction);
}

void KitTest::TearDown() { Vzz_TransactionDelete(transaction); }

std::vector<Vzz_Label> KitTest::NewVars(int n) {
  std::vector<Vzz_Label> vars;
  for (int i = 0; i < n; ++i) vars.push_back(Vzz_BddVarCreate());
  return vars;
}

Vzz_ListStruct *KitTest::List(const std::vector<Vzz_Label> &labels) {
  Vzz_ListStruct *list = Vzz_SimpleListCreate();
  for (Vzz_Label l : labels) Vzz_ListAddEltLast(list, const_cast<Vzz_LabelStruct *>(l));
  return list;
}

// At most 6 variables fit, since a table has 64 bits. With two variables, table 6 has bits 1 and 2
// set, giving (v0 and not v1) or (not v0 and v1).
Vzz_Bdd KitTest::FromTable(const std::vector<Vzz_Label> &vars, Table table) {
  Vzz_Bdd f = Vzz_BddZero();
  for (std::uint64_t m = 0; m < (std::uint64_t(1) << vars.size()); ++m) {
    if (!((table >> m) & 1)) continue;
    Vzz_Bdd cube = Vzz_BddOne();
    for (std::size_t i = 0; i < vars.size(); ++i) {
      Vzz_Label literal = ((m >> i) & 1) ? Vzz_BddVarGetPosCspVar(vars[i])
                                         : Vzz_BddVarGetNegCspVar(vars[i]);
      Vzz_Bdd atom = Vzz_BddCreateAtomic(literal);
      Vzz_Bdd next = Vzz_BddAnd(cube, atom);
      Vzz_VzzDelete(atom);
      // Released only now, because next was computed from it.
      Vzz_VzzDelete(cube);
      cube = next;
    }
    Vzz_Bdd next = Vzz_BddOr(f, cube);
    Vzz_VzzDelete(cube);
    Vzz_VzzDelete(f);
    f = next;
  }
  return f;
}

bool KitTest::Eval(const std::vector<Vzz_Label> &vars, Vzz_Bdd f, std::uint64_t m) {
  std::map<Vzz_Label, bool> value;
  for (std::size_t i = 0; i < vars.size(); ++i) value[vars[i]] = (m >> i) & 1;
  return Value(f, value);
}

bool KitTest::Value(Vzz_Bdd f, const std::map<Vzz_Label, bool> &value) {
  // The walk releases each node it leaves, so it starts from a reference of its own and the caller
  // keeps f.
  Vzz_Bdd n = Vzz_VzzIdentity(f);
  while (!Vzz_BddTestIsConstant(n)) {
    Vzz_Label var;
    Vzz_Bdd high, low;
    Vzz_BddDecompose(n, &var, &high, &low);
    Vzz_VzzDelete(n);
    auto it = value.find(var);
    bool one = it != value.end() && it->second;
    n = one ? high : low;
    // Decomposing gave two references: the branch taken becomes n, the other is dropped here.
    Vzz_VzzDelete(one ? low : high);
  }
  bool result = n == Vzz_BddOne();
  Vzz_VzzDelete(n);
  return result;
}

std::string KitTest::Mutated(const std::string &text) {
  std::string out = text;
  static const char bytes[] = {'\0', '\n', ' ', ':', '!', '-', '#', '\\', '0', '1', '9', '.', 'x', '\xff'};
  int edits = 1 + int(rng() % 4);
  // Stops early once the text is empty, as a remainder by size 0 is undefined.
  for (int i = 0; i < edits && !out.empty(); ++i) {
    std::size_t at = rng() % out.size();
    switch (rng() % 4) {
      case 0: out[at] = bytes[rng() % sizeof bytes]; break;
      case 1: out.erase(at, 1 + rng() % 8); break;
      case 2: out.insert(at, out.substr(at, 1 + rng() % 16)); break;
      default: out.resize(at); break;
    }
  }
  return out;
}

Vzz_CsStruct *KitTest::AddCube(Vzz_CsStruct *sum, const std::vector<Vzz_Label> &literals) {
  Vzz_CsStruct *cube = Vzz_AndCspCreateFromCspVarList(List(literals));
  Vzz_CsStruct *next = Vzz_CspUnion(sum, cube);
  Vzz_VzzDelete(sum);
  Vzz_VzzDelete(cube);
  return next;
}

Vzz_NetworkStruct *KitTest::ReadBlif(const std::string &text) {
  // fmemopen takes a writable buffer, which must outlive the stream.
  std::string copy(text);
  std::FILE *f = fmemopen(&copy[0], copy.size(), "r");
  Vzz_NetworkStruct *n = Vzz_BlifFileRead(f);
  std::fclose(f);
  return n;
}

std::string KitTest::Written(const std::function<void(std::FILE *)> &write) {
  char *buffer = nullptr;
  std::size_t size = 0;
  std::FILE *out = open_memstream(&buffer, &size);
  try {
    write(out);
  } catch (...) {
    std::fclose(out);
    std::free(buffer);
    throw;
  }
  // Closing flushes the stream and settles buffer and size, so it comes before they are read.
  std::fclose(out);
  std::string text(buffer, size);
  std::free(buffer);
  return text;
}

Table KitTest::TableOf(const std::vector<Vzz_Label> &vars, Vzz_Bdd f) {
  Table table = 0;
  for (std::uint64_t m = 0; m < (std::uint64_t(1) << vars.size()); ++m)
    if (Eval(vars, f, m)) table |= Table(1) << m;
  return table;
}

}  // namespace vuzuz_test
