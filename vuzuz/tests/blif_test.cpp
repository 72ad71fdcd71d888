// The blif reader and writer: texts and the networks or exact messages they give.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "vuzuz/tests/truth_table.h"

namespace vuzuz_test {
namespace {

// Reads blif text with the kit and compares the resulting network, as a plain string, with an
// expected one, along with both output streams. Read parses and captures, then Describe flattens
// the network, so two networks are equal here when their descriptions are. Write goes the other
// way and also runs the text through two external tools, so berkeley-abc and yosys must be on the
// path and /tmp writable. The tests cover exact messages, long names, round trips, clocks, damaged
// text and netlists meant for other readers.
class BlifTest : public KitTest {
 protected:
  struct Outcome {
    std::string network;  // described, or "none"
    std::string err, out;
    bool failed = false;  // the kit's failure path
  };
  Outcome Read(const std::string &text) {
    Outcome o;
    // Passing the size keeps NUL bytes part of the input, which one case below depends on.
    std::FILE *f = fmemopen(const_cast<char *>(text.data()), text.size(), "r");
    testing::internal::CaptureStderr();
    testing::internal::CaptureStdout();
    Vzz_NetworkStruct *n = nullptr;
    // A throw leaves n null, so the network is reported as none, just as for a returned null; only
    // failed tells the two apart.
    try {
      n = Vzz_BlifFileRead(f);
    } catch (const Vzz_Failure &) {
      o.failed = true;
    }
    o.out = testing::internal::GetCapturedStdout();
    o.err = testing::internal::GetCapturedStderr();
    std::fclose(f);
    o.network = n ? Describe(n) : "none";
    return o;
  }
  // The blif of n, after berkeley-abc and yosys have read it: every netlist these tests write goes
  // through both.
  std::string Write(Vzz_NetworkStruct *n) {
    std::string text = Written([n](std::FILE *out) { Vzz_BlifFileWrite(out, n); });
    // mkstemp overwrites the six X characters with a unique suffix and creates the file, so runs
    // side by side do not share a path. The array must therefore be writable.
    char path[] = "/tmp/vuzuz-blif-XXXXXX";
    int fd = mkstemp(path);
    EXPECT_GE(fd, 0);
    // Without a file the tools cannot run; the failure is already recorded, and the text still
    // goes back to the caller.
    if (fd < 0) return text;
    EXPECT_EQ(write(fd, text.data(), text.size()), ssize_t(text.size()));
    close(fd);
    // Standard error is folded into the output so that messages on either stream can be searched.
    // The pipe is read to its end before pclose, which waits for the command and yields its
    // status.
    auto run = [](const std::string &command, int *status) {
      std::string output;
      std::FILE *p = popen((command + " 2>&1").c_str(), "r");
      char buffer[4096];
      std::size_t got;
      while ((got = std::fread(buffer, 1, sizeof buffer, p)) > 0) output.append(buffer, got);
      *status = pclose(p);
      return output;
    };
    int status = 0;
    // berkeley-abc exits 0 whatever happened: its output tells.
    std::string abc = run(std::string("berkeley-abc -c 'read_blif ") + path + "; print_stats'", &status);
    // The i/o count is printed by print_stats, so finding it shows that a network was really
    // loaded.
    EXPECT_NE(abc.find("i/o ="), std::string::npos) << text << abc;
    // Leaving off the first letter matches both Error and error.
    EXPECT_EQ(abc.find("rror"), std::string::npos) << text << abc;
    // With -assert, check turns any problem it finds into a failing exit status, so here the
    // status can be tested as well as the output.
    std::string yosys = run(std::string("yosys -q -p 'read_blif ") + path + "; hierarchy; check -assert'", &status);
    EXPECT_EQ(status, 0) << text << yosys;
    EXPECT_EQ(yosys.find("ERROR"), std::string::npos) << text << yosys;
    std::remove(path);
    return text;
  }
  // One line per vertex in name order: name, kind, "+out", and the cover as planes over the fan-in
  // or the latch's data input, clock and initial value.
  static std::string Describe(Vzz_NetworkStruct *n) {
    // Vertices appear in the order of the network's own list, and the expected strings rely on
    // that order.
    std::string d = std::string("model ") + Vzz_NetworkGetName(n) + "\n";
    const Vzz_ListStruct *all = Vzz_NetworkGetConstVertexList(n);
    for (Vzz_Cell c = Vzz_ListGetFirstCell(all); c; c = Vzz_CellGetNext(c)) {
      auto *v = static_cast<Vzz_VertexStruct *>(Vzz_CellGetElt(c));
      d += v->name;
      if (Vzz_VertexTestIsInput(v)) d += " input";
      if (Vzz_VertexTestIsClock(v)) d += " clock";
      // A latch with no clock shows a dash in the clock's place, so the line always has the same
      // number of fields.
      if (Vzz_VertexTestIsLatch(v))
        d += std::string(" latch ") + v->latchInput->name + " " +
             (v->latchClock ? v->latchClock->name : "-") + " " + std::to_string(v->initialValue);
      if (Vzz_VertexTestIsCombinational(v)) {
        d += " comb(";
        for (auto *u : v->fanin) d += std::string(" ") + u->name;
        d += " ):";
        // Each cube adds a space and its plane, even when the plane is empty. A constant one, with
        // a single cube and no fan-in, thus ends in a space after the colon, while a constant zero
        // has no cubes and ends at the colon.
        for (Vzz_CubeView cube : *v->cover) {
          // Columns start as dashes, and each literal fills the column of the fan-in that shares
          // its BDD variable. With fan-in en q, the cube en AND NOT q gives 10; a fan-in the cube
          // does not mention stays a dash.
          std::string plane(v->fanin.size(), '-');
          for (Vzz_Label l : cube)
            for (std::size_t i = 0; i < v->fanin.size(); ++i)
              if (Vzz_VertexGetBddVar(v->fanin[i]) == Vzz_CspVarGetBddVar(l))
                plane[i] = Vzz_LabelTestIsNegCspVar(l) ? '0' : '1';
          d += " " + plane;
        }
      }
      if (Vzz_VertexTestIsOutput(v)) d += " +out";
      d += "\n";
    }
    return d;
  }
};

TEST_F(BlifTest, TextsGiveTheirNetworkOrTheirMessages) {
  const std::string counter =
      "# a toggle\n.model t\n.inputs en\n.outputs q\n.latch nq q 0\n.names en q nq\n10 1\n01 1\n.end\n";
  // An empty network field stands for whatever the counter text yields, and the failed flag marks
  // cases where the reader throws instead of returning null.
  struct Case {
    const char *name;
    std::string text;
    std::string network, err, out;
    bool failed;
  };
  // The off-set row 11 0 says c is 0 when a and b are both 1, so the cover becomes NOT a OR NOT b,
  // printed 0- -0. In the don't-care case the fan-in comes out as b a, so row -1 prints as 1-, and
  // 12, where 2 acts like a dash, prints as -1. Errors about a table carry the line after its last
  // row, and undefined vertices are reported at .end.
  const Case cases[] = {
      {"a latch without clock gets the created clock", counter,
       "model t\nen input\nnq comb( en q ): 10 01\nq latch nq t_vzz_created_clock 0 +out\n"
       "t_vzz_created_clock clock\n",
       "", "", false},
      {"text after .end is ignored", counter + ".subckt junk\n\x01garbage", "", "", "", false},
      {"a .subckt where a statement is expected",
       ".model m\n.inputs a\n.subckt x a=a\n.end\n", "none",
       "***SYNTAX ERROR at line 3: syntax error\n", "", false},
      {".end without a newline", ".model m\n.inputs a\n.outputs a\n.end", "none",
       "***SYNTAX ERROR at line 4: syntax error\n", "", false},
      {"a second .model", ".model m\n.model n\n.end\n", "none",
       "***SYNTAX ERROR at line 2: syntax error\n", "", false},
      {"a dash as a constant", ".model m\n.names z\n-\n.end\n", "none",
       "***SYNTAX ERROR at line 4: A dash is an invalid constant\n\n", "", false},
      {"constants", ".model m\n.names z\n.names o\n1\n.names p\n0\n.end\n",
       "model m\no comb( ): \np comb( ):\nz comb( ):\n", "", "", false},
      {"an output declared twice warns",
       ".model m\n.inputs a\n.outputs a\n.outputs a\n.end\n", "model m\na input +out\n", "",
       "Warning: Vertex a is already declared as output\n", false},
      {"an off-set table gives the complement",
       ".model m\n.inputs a b\n.names a b c\n11 0\n.end\n",
       "model m\na input\nb input\nc comb( a b ): 0- -0\n", "", "", false},
      {"don't-care columns and a line joined by a backslash",
       ".model m\n.inputs a \\\n b\n.names a b c # comment\n-1 1\n12 1\n.end\n",
       "model m\na input\nb input\nc comb( b a ): 1- -1\n", "", "", false},
      {"an undefined vertex", ".model m\n.outputs x y\n.end\n", "none",
       "***SYNTAX ERROR at line 4: Vertex x is undefined\n"
       "***SYNTAX ERROR at line 4: Vertex y is undefined\n",
       "", false},
      {"ah with an unknown clock", ".model m\n.latch d q ah ck 0\n.end\n", "none",
       "***SYNTAX ERROR at line 3: No clock named ck in network\n\n", "", false},
      {"a latch's value of two characters", ".model m\n.latch d q 00\n.end\n", "none",
       "***SYNTAX ERROR at line 3: incorrect literal definition: 00\n", "", false},
      {"two clocks and a latch without ah",
       ".model m\n.clock a\n.clock b\n.latch d q 1\n.end\n", "none",
       "***SYNTAX ERROR at line 5: Clock definition required in latch declaration\n", "", false},
      {"the created clock's name taken",
       ".model m\n.inputs m_vzz_created_clock\n.latch d q 1\n.end\n", "none",
       "***SYNTAX ERROR at line 4: Cannot create default clock named m_vzz_created_clock in network\n",
       "", false},
      {"a plane of the wrong length", ".model m\n.inputs a b\n.names a b c\n1 1\n.end\n", "none",
       "***SYNTAX ERROR at line 5: incorrect PLA definition.\n", "", true},
      {"mixed output values", ".model m\n.inputs a\n.names a c\n1 1\n0 0\n.end\n", "none",
       "***SYNTAX ERROR at line 6: incorrect PLA definition.\n", "", true},
      {"a vertex defined twice", ".model m\n.inputs a\n.names a\n1\n.end\n", "none",
       "***SYNTAX ERROR at line 5: Vertex a is already defined\n", "", true},
      {"a NUL byte", std::string(".model m\n.inputs a\0b\n.end\n", 23), "none",
       "***SYNTAX ERROR at line 2: syntax error\n", "", false},
      {"a backslash before another character", ".model m\n.inputs a\\b\n.end\n", "none",
       "***SYNTAX ERROR at line 2: syntax error\n", "", false},
      {"a literal word as the model name", ".model 01\n.end\n", "none",
       "***SYNTAX ERROR at line 1: syntax error\n", "", false},
      {"an empty file", "", "none", "***SYNTAX ERROR at line 1: syntax error\n", "", false},
  };
  std::string first;
  for (const Case &c : cases) {
    Outcome o = Read(c.text);
    std::string expected = c.network.empty() ? Read(counter).network : c.network;
    EXPECT_EQ(o.network, expected) << c.name;
    // For thrown failures only the start of the message is fixed, since more may follow; every
    // other case must match exactly, which the next check adds.
    EXPECT_EQ(o.err.substr(0, c.err.size()), c.err) << c.name;
    if (!c.failed) { EXPECT_EQ(o.err, c.err) << c.name; }
    EXPECT_EQ(o.out, c.out) << c.name;
    EXPECT_EQ(o.failed, c.failed) << c.name;
  }
}

TEST_F(BlifTest, LongWordsAndLines) {
  // The full name appears in the description, so a word cut short or split in two would change the
  // result.
  std::string name(200000, 'x');
  std::string text = ".model m\n.inputs " + name + "\n.outputs " + name + "\n.end\n";
  Outcome o = Read(text);
  EXPECT_EQ(o.network, "model m\n" + name + " input +out\n");
}

TEST_F(BlifTest, WrittenNetworksReadBack) {
  // Covers a four-input table with dashes, a constant one, a constant zero, and latches with no
  // clock.
  const std::string text =
      ".model w\n.inputs en rst\n.outputs q1 c\n.latch n0 q0 0\n.latch n1 q1 1\n"
      ".names en q0 n0\n10 1\n01 1\n.names q0 en q1 rst n1\n11-0 1\n0-10 1\n-010 1\n"
      ".names c\n1\n.names zero\n.end\n";
  Outcome first = Read(text);
  ASSERT_NE(first.network, "none") << first.err;
  // Read hands back only the description, so the text is parsed a second time to get a network
  // that can be written.
  Vzz_NetworkStruct *n = ReadBlif(text);
  std::string written = Write(n);
  Outcome again = Read(written);
  // Neither text names a clock, so both readings create one from the model name; the descriptions
  // can match only if the writer keeps that name.
  EXPECT_EQ(again.network, first.network) << written;
  EXPECT_EQ(again.err, "");
  // Names the reader cannot read back are refused before anything is written.
  for (const char *bad : {"a b", "x#y", ".end", "back\\slash", ""}) {
    Vzz_NetworkStruct *m = Vzz_NetworkCreate("m");
    Vzz_VertexDeclareAsInput(Vzz_VertexCreateInNetwork(m, bad));
    // The assignment happens only if Written returns, so the old value still being there shows
    // that the call ended by throwing.
    std::string partial = "untouched";
    testing::internal::CaptureStderr();
    EXPECT_THROW(partial = Written([m](std::FILE *out) { Vzz_BlifFileWrite(out, m); }), Vzz_Failure) << bad;
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              std::string("\t<VuZuZ Error>: Vertex ") + bad + " cannot be written in blif\n");
    EXPECT_EQ(partial, "untouched");
  }
}

TEST_F(BlifTest, ClocksReadBackAsTheCreatedClock) {
  Vzz_NetworkStruct *n = ReadBlif(".model k\n.inputs a\n.clock ck\n.latch a q 1\n.outputs q\n.end\n");
  ASSERT_NE(n, nullptr);
  // The latch line names no clock, yet with a single declared clock the reader attaches ck to it.
  EXPECT_EQ(Describe(n), "model k\na input\nck clock\nq latch a ck 1 +out\n");
  std::string written = Write(n);
  // The clock's name does not survive writing: no .clock line comes out, and reading the text back
  // creates a clock called k plus the suffix _vzz_created_clock. Initial value and data input are
  // kept.
  EXPECT_EQ(written, ".model k\n.inputs a\n.outputs q\n.latch a q 1\n.end\n");
  EXPECT_EQ(Read(written).network, "model k\na input\nk_vzz_created_clock clock\nq latch a k_vzz_created_clock 1 +out\n");
}

TEST_F(BlifTest, DamagedTextsGiveANetworkOrAnErrorAndNeverCrash) {
  // One latch names its clock and the other relies on there being just one, so damage can strike
  // either form.
  const std::string text =
      ".model w\n.inputs en rst\n.outputs q1 c\n.clock ck\n.latch n0 q0 ah ck 0\n.latch n1 q1 1\n"
      ".names en q0 n0\n10 1\n01 1\n.names q0 en q1 rst n1\n11-0 1\n0-10 1\n-010 1\n"
      ".names c\n1\n.names zero\n.end\n";
  int read = 0, refused = 0;
  for (int round = 0; round < 300; ++round) {
    Outcome o = Read(Mutated(text));
    if (o.network != "none") {
      ++read;
      // The warning for a repeated output goes to standard output, so a text that was read must
      // leave standard error empty.
      EXPECT_EQ(o.err, "");
    } else {
      ++refused;
      // A refusal counts as proper if it threw or if its message opens with the line-numbered
      // form.
      EXPECT_TRUE(o.failed || o.err.rfind("***SYNTAX ERROR at line ", 0) == 0) << o.err;
    }
  }
  EXPECT_GT(refused, 0);
  EXPECT_GT(read, 0) << "some damage leaves a readable text";
}

// Other readers of blif take what the writer writes: berkeley-abc and yosys.
TEST_F(BlifTest, OtherBlifReadersTakeTheWrittenNetlists) {
  // In the first text the row -10 always holds, since one is constant 1 and zero constant 0, so o
  // is 1 whatever p is. The second gives only rows where y is 0, which makes y 1 when c is 0 and a
  // or b is 0. The third names vertices 0, 1 and 01, words that could pass for table rows.
  const std::string texts[] = {
      std::string(".model tog\n.inputs en\n.outputs q o\n.latch d q 0\n.latch q p 3\n.names en q d\n10 1\n01 1\n") +
          ".names one\n1\n.names zero\n.names p one zero o\n1-- 1\n-10 1\n.end\n",
      ".model offset\n.inputs a b c\n.outputs y\n.names a b c y\n11- 0\n--1 0\n.end\n",
      ".model 1x\n.inputs 0 1\n.outputs 01\n.names 0 1 01\n10 1\n.end\n",
  };
  for (const std::string &source : texts) {
    Vzz_NetworkStruct *n = ReadBlif(source);
    ASSERT_NE(n, nullptr) << source;
    // The returned text is not needed, because the checks against both tools happen inside Write.
    Write(n);
  }
}

}  // namespace
}  // namespace vuzuz_test
