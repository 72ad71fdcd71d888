// The instance tree, its ports and the distribution of the equations over it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blesk/distribute.h"
#include "blesk/instance.h"
#include "blesk/module.h"
#include "blesk/settings.h"
#include "blesk/tests/test_reader.h"

namespace blesk {

using blesk_test::Read;

namespace {

// Root 0; 2 a son of the root, read after its own son 1; 3 another son of the root.
const char *const tree =
    "ssc5:\nmodule: t\ninstances: 4\nroot: 0\n"
    "0: t 0 \".\" \"t.zmbl\"\n1: x/X 2 \".\" \"x.zmbl\"\n2: y/Y 0 \".\" \"y.zmbl\"\n3: z/Z 0 \".\" \"z.zmbl\"\nend:\n"
    "signals: 2\n0: input: I 0 pure:\n1: output: O 1 pure:\nend:\n"
    "actions: 2\n0: present: 0\n1: output: 1\nend:\n";

// The equations text has to close its own section with end:, as only endmodule: is added after it.
std::string Tree(const std::string &equations) { return tree + equations + "endmodule:\n"; }

// Collects the port texts in the order the table hands them out. The loop runs on to the null that
// ends a pass; stopping earlier would leave the table in the middle of one.
std::vector<std::string> Texts(PortHTable &table) {
    std::vector<std::string> texts;
    while (Port *p = table()) texts.push_back(p->Text());
    return texts;
}

// Outside soft mode.
void Distribute(Module &m) {
    // The tree is linked first, then the equations are spread over it. Emptiness comes last, as it
    // depends on which instances received equations, their own or a descendant's.
    LinkInstances(m);
    DistributeCode(Settings(), m);
    CheckEmptyness(m);
}

// n is the row number in the instance table, not a position in the tree, and the entry is
// dereferenced unchecked, so with this tree n must be 0 to 3.
Instance &InstanceNumber(Module &m, int n) { return *m.instances->Get(n); }

}  // namespace

TEST(BleskInstances, TreePathsAndFlags) {
    std::string text = Tree("equations: 2\nregisters: 1\nreturn: 0 0\nhalting: 0\n"
                            "0: wire: 1 %name: W%%inst: 0%\n1: reg0: 0 %name: R%%inst: 1%\nend:\n");
    ASSERT_TRUE(Read(text, [](Module &m) {
        Distribute(m);
        Instance &root = InstanceNumber(m, 0), &x = InstanceNumber(m, 1), &y = InstanceNumber(m, 2), &z = InstanceNumber(m, 3);
        ASSERT_EQ(root.sons.size(), 2u);
        EXPECT_EQ(root.sons[0], &y);
        EXPECT_EQ(root.sons[1], &z);
        // A path lists instance numbers from the root down to the instance itself: 0, then Y as 2,
        // then X as 1.
        EXPECT_EQ(x.path, (std::vector<int>{0, 2, 1}));
        EXPECT_EQ(root.path, (std::vector<int>{0}));
        // Y has no equation of its own but X below it has one; Z has none at all.
        EXPECT_FALSE(y.empty);
        EXPECT_TRUE(y.noOwnEquations);
        EXPECT_TRUE(z.empty);
        EXPECT_TRUE(x.leaf);
        EXPECT_FALSE(y.leaf);
        // Y holds no register itself; its count of 1 is R in X below. The second call checks that
        // asking again does not add the registers below once more.
        EXPECT_EQ(y.Latches(), 1);
        EXPECT_EQ(y.Latches(), 1);
        EXPECT_EQ(z.Latches(), 0);
        EXPECT_EQ(root.Latches(), 1);
    }, false, true));
}

TEST(BleskInstances, WirePortsGoUpToTheCommonAncestor) {
    // W in the root is used in X (below Y); V in X is used in Z, a son of the root.
    std::string text = Tree("equations: 3\nregisters: 0\nreturn: 0 0\nhalting: 0\n"
                            "0: wire: $1 %name: W%%inst: 0%\n1: wire: 0 %name: V%%inst: 1%\n"
                            "2: wire: 1 %name: U%%inst: 3%\nend:\n");
    // W is computed in the root and goes down through Y to X, an input of both. V goes out of X,
    // out of Y and then into Z. The root is the common ancestor in both cases, so neither wire is
    // among its input or output ports.
    ASSERT_TRUE(Read(text, [](Module &m) {
        Distribute(m);
        Instance &root = InstanceNumber(m, 0), &x = InstanceNumber(m, 1), &y = InstanceNumber(m, 2), &z = InstanceNumber(m, 3);
        EXPECT_EQ(Texts(root.inputPorts), std::vector<std::string>{});
        EXPECT_EQ(Texts(root.outputPorts), std::vector<std::string>{});
        EXPECT_EQ(Texts(root.localOutputPorts), std::vector<std::string>{"W"});
        EXPECT_EQ(Texts(y.inputPorts), std::vector<std::string>{"W"});
        EXPECT_EQ(Texts(y.outputPorts), std::vector<std::string>{"V"});
        EXPECT_EQ(Texts(x.inputPorts), std::vector<std::string>{"W"});
        // The local lists name what an instance's own equations read or compute: equation 1 in X
        // reads W and computes V.
        EXPECT_EQ(Texts(x.localInputPorts), std::vector<std::string>{"W"});
        EXPECT_EQ(Texts(x.outputPorts), std::vector<std::string>{"V"});
        EXPECT_EQ(Texts(x.localOutputPorts), std::vector<std::string>{"V"});
        EXPECT_EQ(Texts(z.inputPorts), std::vector<std::string>{"V"});
        EXPECT_EQ(Texts(z.localInputPorts), std::vector<std::string>{"V"});
    }, false, true));
}

TEST(BleskInstances, SignalsTestsAndTheBootWire) {
    std::string text = Tree("equations: 3\nregisters: 1\nreturn: 0 0\nhalting: 0\n"
                            "0: wire: and:(2, @0) %name: GO%%inst: 1%\n1: act:1 cond:0 %name: E%%inst: 1%\n"
                            "2: reg1: $0 %name: GLOBAL_BOOT_%%inst: 0%\nend:\n");
    ASSERT_TRUE(Read(text, [](Module &m) {
        Distribute(m);
        Instance &root = InstanceNumber(m, 0), &x = InstanceNumber(m, 1), &y = InstanceNumber(m, 2);
        EXPECT_EQ(Texts(root.inputPorts), std::vector<std::string>{"I"});
        EXPECT_EQ(Texts(root.outputPorts), std::vector<std::string>{"O"});
        EXPECT_EQ(Texts(y.inputPorts), (std::vector<std::string>{"GLOBAL_BOOT_", "I"}));
        EXPECT_EQ(Texts(x.localInputPorts), (std::vector<std::string>{"GLOBAL_BOOT_", "I"}));
        // Equation 0 in X reads the boot register of the root, which is a direct use. Y only
        // passes it down, so it needs the wire without using it.
        EXPECT_TRUE(x.directUseOfBoot);
        EXPECT_TRUE(x.needsBoot);
        EXPECT_TRUE(y.needsBoot);
        EXPECT_FALSE(y.directUseOfBoot);
        EXPECT_TRUE(m.outputs[0]->emitted);
    }, false, true));
}

TEST(BleskInstances, PortsSortByTypeNumberAndName) {
    std::string text = Tree("equations: 1\nregisters: 0\nreturn: 0 0\nhalting: 0\n0: wire: $1 %name: W%\nend:\n");
    ASSERT_TRUE(Read(text, [](Module &m) {
        Distribute(m);
        PortHTable table;
        table += new ActionPort(m, Index(0, 0), Index(1, 0));
        table += new TestCallPort(m, Index(0, 0), Index(0, 0), false);
        table += new OutSignalPort(m, Index(1, 0));
        // A new object for a signal already in the table is a duplicate: += answers 1 and the
        // count stays 3.
        EXPECT_EQ(table += new OutSignalPort(m, Index(1, 0)), 1);
        EXPECT_EQ(table.NbEntries(), 3);
        std::vector<Port *> sorted = table.Dump(true);
        ASSERT_EQ(sorted.size(), 3u);
        EXPECT_EQ(sorted[0]->Type(), Port::OutSignalPortType);
        EXPECT_EQ(sorted[1]->Type(), Port::TestCallPortType);
        EXPECT_EQ(sorted[2]->Type(), Port::ActionPortType);
        // A pass ends with one null; a dump in the middle of a pass gives nothing.
        ASSERT_NE(table(), nullptr);
        EXPECT_TRUE(table.Dump(false).empty());
        // One port was taken above, so this takes the other two and the closing null; only then
        // does a dump give all three again.
        while (table()) {}
        EXPECT_EQ(table.Dump(false).size(), 3u);
    }));
}

TEST(BleskInstances, RefusedDistributions) {
    struct Case {
        const char *what;
        std::string equations;
        const char *report;
    };
    const std::vector<Case> cases = {
        {"no equations", "equations: 0\nregisters: 0\nreturn: $0 0\nhalting: $0\nend:\n", "no equations"},
        {"one test twice in an equation",
         "equations: 1\nregisters: 0\nreturn: 0 0\nhalting: 0\n0: wire: and:(@2, @2)\nend:\n",
         "test action 2 appears twice within the equation 0"},
    };
    for (const Case &c : cases) {
        // Tree declares no variables, so this module brings its own: variable 0 is a counter,
        // action 1 sets it up with 2 and action 2 is the dsz on it.
        std::string text = "ssc5:\nmodule: t\ninstances: 1\nroot: 0\n0: t 0 \".\" \"t.zmbl\"\nend:\n"
                           "variables: 1\n0: $1 %count:%\nend:\nactions: 3\n0: goto:\n1: call: $1 (0) (#2)\n"
                           "2: dsz: 0\nend:\n" + c.equations + "endmodule:\n";
        std::string reports;
        EXPECT_FALSE(Read(text, [](Module &m) { Distribute(m); }, false, false, nullptr, &reports)) << c.what;
        EXPECT_NE(reports.find(c.report), std::string::npos) << c.what << ": " << reports;
    }
}

TEST(BleskInstances, APortOnBothSidesOfOneInstanceIsRefused) {
    std::string text = Tree("equations: 1\nregisters: 0\nreturn: 0 0\nhalting: 0\n0: wire: $1 %name: W%\nend:\n");
    std::string reports;
    EXPECT_FALSE(Read(text, [](Module &m) {
        Distribute(m);
        Instance &x = InstanceNumber(m, 1);
        // Two separate objects stand for the same signal 0, so the clash is found by what a port
        // names and not by its address.
        x.AddInputPort(new InSignalPort(m, Index(0, 0)), Index(0, 0));
        x.AddOutputPort(new InSignalPort(m, Index(0, 0)), Index(0, 0));
    }, false, true, nullptr, &reports));
    EXPECT_NE(reports.find("I in equation 0 used as input and output in instance 1"), std::string::npos) << reports;
}

}  // namespace blesk
