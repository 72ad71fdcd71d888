// Test support: a kit transaction per test, and functions of a few variables as truth tables.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <random>
#include <vector>

#include "vuzuz/vuzuz.h"

namespace vuzuz_test {

// Bit m of a table is the value at the point m: variable i of the set has the value of bit i of m.
typedef std::uint64_t Table;

class KitTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // n new variables, in creation (and order) sequence.
  std::vector<Vzz_Label> NewVars(int n);
  // Kit lists of labels, owned by the test's transaction.
  Vzz_ListStruct *List(const std::vector<Vzz_Label> &labels);
  Vzz_Bdd FromTable(const std::vector<Vzz_Label> &vars, Table table);
  Table TableOf(const std::vector<Vzz_Label> &vars, Vzz_Bdd f);
  // The value of f at point m of vars (variables outside vars at 0).
  bool Eval(const std::vector<Vzz_Label> &vars, Vzz_Bdd f, std::uint64_t m);
  // The value of f under values (by variable; absent variables are 0).
  bool Value(Vzz_Bdd f, const std::map<Vzz_Label, bool> &values);
  // sum with one more cube of the literals; sum's reference goes to the result.
  Vzz_CsStruct *AddCube(Vzz_CsStruct *sum, const std::vector<Vzz_Label> &literals);
  // The network of a blif text (none after an error).
  Vzz_NetworkStruct *ReadBlif(const std::string &text);
  // What write puts in a file.
  static std::string Written(const std::function<void(std::FILE *)> &write);
  static Table Mask(int n) { return n >= 6 ? ~Table(0) : (Table(1) << (1 << n)) - 1; }
  Table Random(int n) { return rng() & Mask(n); }
  // text with a few bytes changed, dropped or doubled, or cut short (fixed seed).
  std::string Mutated(const std::string &text);

  Vzz_Transaction transaction = nullptr;
  std::mt19937_64 rng{20261214};
};

}  // namespace vuzuz_test
