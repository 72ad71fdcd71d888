// BDD files: byte-for-byte round trips, stored reachability, and the reader's refusals.
#include <cstdio>
#include <string>

#include "vuzuz/tests/truth_table.h"

namespace vuzuz_test {
namespace {

// Checks that a machine written as BDDF text reads back unchanged, that writer and reader turn
// down bad input with set messages, and that damaged text ends in a machine or a reported error.
// FromBlif builds the machine, Write turns it into text, and Read hands that text, often altered,
// to the reader. BDDs must exist before Write, which fails without them. In this netlist d is en
// XOR q and p follows q one step late, so q=0, p=1 with en=1 goes to q=1, p=0.
const char *const toggleText =
    ".model tog\n.inputs en\n.outputs q\n.clock ck\n.latch d q 0\n.latch q p 1\n"
    ".names en q d\n10 1\n01 1\n.end\n";

class BddfTest : public KitTest {
 protected:
  // Gives up its own handles to the state set and the network once the machine exists; tests that
  // need the network later ask the machine for it through Vzz_FsmGetConstNetwork.
  Vzz_FsmStruct *FromBlif(const char *text) {
    Vzz_NetworkStruct *n = ReadBlif(text);
    Vzz_CbfStruct *initial = Vzz_NetworkGetInitialStateSet(n);
    Vzz_FsmStruct *fsm = Vzz_FsmCreateUsingDefinedNetwork(n, initial, Vzz_BddOne());
    Vzz_VzzDelete(initial);
    Vzz_VzzDelete(n);
    return fsm;
  }
  std::string Write(Vzz_FsmStruct *fsm) {
    return Written([fsm](std::FILE *out) { Vzz_BddfFileWrite(out, fsm); });
  }
  // A null fsm with failed false means the reader returned null after a refusal; failed true means
  // it threw Vzz_Failure.
  struct Outcome {
    Vzz_FsmStruct *fsm = nullptr;
    std::string err;
    bool failed = false;
  };
  Outcome Read(const std::string &text) {
    Outcome o;
    // The explicit size lets a NUL byte inside the text reach the reader. Mode r does not write,
    // so the const_cast leaves the caller's string unchanged.
    std::FILE *f = fmemopen(const_cast<char *>(text.data()), text.size(), "r");
    testing::internal::CaptureStderr();
    // The failure is caught here so that the capture is always ended and the stream closed; Google
    // Test allows only one stderr capture at a time.
    try {
      o.fsm = Vzz_BddfFileRead(f);
    } catch (const Vzz_Failure &) {
      o.failed = true;
    }
    o.err = testing::internal::GetCapturedStderr();
    std::fclose(f);
    return o;
  }
};

TEST_F(BddfTest, RoundTripIsByteForByteAndKeepsReachability) {
  Vzz_FsmStruct *fsm = FromBlif(toggleText);
  // Only the BDDs are built at this point, so the first text must hold no reachability section;
  // the same machine is written again once its states are explored.
  Vzz_FsmBuildVertexToBddTable(fsm);
  std::string before = Write(fsm);
  EXPECT_EQ(before.find(".reachableStates"), std::string::npos);
  Vzz_FsmBuildReachabilityInfo(fsm);
  std::string first = Write(fsm);
  EXPECT_EQ(first.rfind("# BDDF generated from fsm\n.bddf: tog\n.vars: 5\n", 0), 0u) << first;
  Outcome o = Read(first);
  ASSERT_NE(o.fsm, nullptr) << o.err;
  EXPECT_EQ(o.err, "");
  // Both flags are in the mask and both must come back, so a machine with BDDs but no stored
  // reachability would fail here.
  EXPECT_EQ(Vzz_FsmGetStatus(o.fsm, Vzz_cFsmReached | Vzz_cFsmBdds), unsigned(Vzz_cFsmReached | Vzz_cFsmBdds));
  EXPECT_EQ(Vzz_ListGetSize(Vzz_FsmGetConstReachableTrace(o.fsm)),
            Vzz_ListGetSize(Vzz_FsmGetConstReachableTrace(fsm)));
  std::string second = Write(o.fsm);
  EXPECT_EQ(second, first);
  // The last newline may be missing; a long name reads like a short one.
  Outcome cut = Read(first.substr(0, first.size() - 1));
  ASSERT_NE(cut.fsm, nullptr) << cut.err;
  EXPECT_EQ(Write(cut.fsm), first);
  std::string longName(100000, 'n');
  std::string renamed = first;
  // Adding 1 skips the space, and 2 is the length of en. The loop ends because the new name, all
  // n, cannot match the pattern again.
  for (std::size_t at; (at = renamed.find(" en\n")) != std::string::npos;) renamed.replace(at + 1, 2, longName);
  Outcome wide = Read(renamed);
  ASSERT_NE(wide.fsm, nullptr) << wide.err.substr(0, 200);
  EXPECT_NE(Vzz_NetworkGetVertexFromName(Vzz_FsmGetConstNetwork(wide.fsm), longName.c_str()), nullptr);
  // Without reachability the file reads back unexplored.
  Outcome plain = Read(before);
  ASSERT_NE(plain.fsm, nullptr) << plain.err;
  EXPECT_EQ(Vzz_FsmGetStatus(plain.fsm, Vzz_cFsmReached), 0u);
  EXPECT_EQ(Write(plain.fsm), before);
}

TEST_F(BddfTest, TheWriterRefusesWhatItsReaderCannotRead) {
  Vzz_FsmStruct *fsm = FromBlif(toggleText);
  // Each capture is opened just before the call expected to throw and ended right after it, so the
  // exact comparison sees that one message alone.
  testing::internal::CaptureStderr();
  EXPECT_THROW(Write(fsm), Vzz_Failure) << "no BDDs yet";
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "\t<VuZuZ Error>: Cannot write in BDDF format an FSM with no BDDs\n");
  Vzz_FsmBuildVertexToBddTable(fsm);
  // Several of these names clash with marks seen in the format itself, such as the colon after an
  // index, the ! in a reference like !0, or the .end line.
  for (const char *bad : {"a:b", "!x", "-y", "#z", "123", ".end"}) {
    Vzz_VertexStruct *v = Vzz_NetworkGetVertexFromName(Vzz_FsmGetConstNetwork(fsm), "en");
    Vzz_VertexChangeName(v, bad);
    testing::internal::CaptureStderr();
    EXPECT_THROW(Write(fsm), Vzz_Failure) << bad;
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              std::string("\t<VuZuZ Error>: Vertex ") + bad + " cannot be written in BDDF format\n");
    // The old name must return before the next round, which looks the vertex up as en, and before
    // the last write, which must succeed.
    Vzz_VertexChangeName(v, "en");
  }
  EXPECT_NO_THROW(Write(fsm));
}

TEST_F(BddfTest, ReaderChecksEveryReference) {
  Vzz_FsmStruct *fsm = FromBlif(toggleText);
  Vzz_FsmBuildVertexToBddTable(fsm);
  const std::string good = Write(fsm);
  // Works on a fresh copy, so each case carries a single edit, and changes the first match only.
  // If the pattern is absent the expectation records it, and replace then throws
  // std::out_of_range.
  auto replaced = [&good](const std::string &from, const std::string &to) {
    std::string t = good;
    std::size_t at = t.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return t.replace(at, from.size(), to);
  };
  struct Case {
    const char *name;
    std::string text;
    std::string err;
    bool failed;
  };
  // The first edit puts 99 in front of the reference already there, so a 5 would become 995; the
  // expected text is therefore searched for, not compared whole. In the second, adding 4 skips the
  // newline, index, colon and space, leaving the first field of node 1 to be replaced.
  const Case cases[] = {
      {"an edge past the nodes", replaced(".cOutputs: 2\n0: q ", ".cOutputs: 2\n0: q 99"),
       "incorrect bdd reference: 99", false},
      {"a variable past the count", std::string(good).replace(good.find("\n1: ", good.find(".bdds:")) + 4, 1, "77"),
       "incorrect combinational input reference: 77", false},
      {"a node index past the count", replaced(".cOutputs:", "9999: 0 0 0\n.cOutputs:"),
       "incorrect bdd reference: 9999", false},
      {"a node numbered 0, the constant", replaced(".cOutputs:", "0: 0 !0 0\n.cOutputs:"),
       "incorrect bdd reference: 0", false},
      {"a latch input's BDD given to an input", replaced(" d ", " en "), "No BDD associated with vertex d", false},
      {"an unknown vertex", replaced(".inputs: 1\n0: en", ".inputs: 1\n0: nobody"),
       "undefined vertex: nobody", false},
      {"an initial value past 3", replaced(" ck 0\n", " ck 7\n"), "incorrect initial value: 7", false},
      {"words after .end", good + "junk\n", "syntax error", false},
      {"a NUL byte", replaced(".end", std::string("\0.end", 5)), "syntax error", false},
      {"a trace and no states", replaced(".end", ".reachableTrace: 1\n0: 0\n.end"),
       "reachable trace without reachable states", false},
      {"a trace before its states", replaced(".end", ".reachableTrace: 1\n0: 0\n.reachableStates: 1\n0: 0\n.end"),
       "reachable trace without reachable states", false},
      {"two care sets", replaced(".end", ".inputCareSet: 1\n0: 0\n.end"),
       "Assertion failed: Vzz_TheInputCareSet == (Vzz_Bdd) NULL, file iorbddf, line 740", true},
  };
  for (const Case &c : cases) {
    Outcome o = Read(c.text);
    EXPECT_EQ(o.fsm, nullptr) << c.name;
    EXPECT_EQ(o.failed, c.failed) << c.name;
    EXPECT_NE(o.err.find(c.err), std::string::npos) << c.name << ": " << o.err;
    // Ordinary refusals must begin with the line-numbered message, while the assertion case takes
    // the throwing path and is exempt.
    if (!c.failed) { EXPECT_EQ(o.err.rfind("***SYNTAX ERROR at line ", 0), 0u) << c.name << ": " << o.err; }
  }
  // A table with an entry missing is dropped; the covers alone make the machine.
  std::string t = good;
  // Finds the end of the section header. If that newline is at 100 and the next at 110, ten
  // characters from 101 go, which removes one entry with its newline while the header still
  // announces two.
  std::size_t line = t.find("\n", t.find(".cOutputs:") + 1);
  t.erase(line + 1, t.find("\n", line + 1) - line);
  Outcome dropped = Read(t);
  ASSERT_NE(dropped.fsm, nullptr) << dropped.err;
  EXPECT_EQ(dropped.err, "incomple BDD information is ignored\n");
  EXPECT_EQ(Vzz_FsmGetStatus(dropped.fsm, Vzz_cFsmBdds), 0u);
}

TEST_F(BddfTest, DamagedFilesGiveAMachineOrAnErrorAndNeverCrash) {
  Vzz_FsmStruct *fsm = FromBlif(toggleText);
  Vzz_FsmBuildReachabilityInfo(fsm);
  // Write refuses a machine without BDDs, so this relies on the reachability build having left
  // them in place.
  const std::string good = Write(fsm);
  int refused = 0;
  for (int round = 0; round < 300; ++round) {
    Outcome o = Read(Mutated(good));
    // A machine that was read is accepted as it is; only refusals are examined for a proper error.
    if (o.fsm) continue;
    ++refused;
    EXPECT_TRUE(o.failed || o.err.find("***SYNTAX ERROR at line ") != std::string::npos ||
                o.err.find("incomple BDD information") != std::string::npos)
        << o.err;
  }
  EXPECT_GT(refused, 0);
}

}  // namespace
}  // namespace vuzuz_test
