// The selectinc tree read from small sc modules: its shape, and the register states its BDD allows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "causality/tests/network_fixture.h"
#include "causality/vetch.h"

using namespace vetch;

namespace {

// An sc module with registers 0 and 5 to 9 and the given selection nets 1 to 4 (and 10 when given).
std::string Module(const std::string &boot, const std::string &selections) {
    // Six registers plus one net for each newline, so each selection line must end in one: Nested
    // has four lines and gives 10 nets.
    long nets = 6 + std::count(selections.begin(), selections.end(), '\n');
    return "sc6:\nmodule: tree\n\ninstances: 1\nroot: 0\n"
           "0: tree 0 \"\" \"tree.zmbl\" %lc: 1 1 0% %lc_end: 9 1 0%\nend:\n\n"
           "nets: " + std::to_string(nets) + "\nregisters: 6\nsignals: 0\n\n"
           "0: " + boot + " reg: $1 $0\n" + selections +
           "5: R1 reg: $0 0\n6: R2 reg: $0 0\n7: R3 reg: $0 0\n8: R4 reg: $0 0\n9: R5 reg: $0 0\nend:\n\nendmodule:\n";
}

// Net 1 selects between net 2 and register 9. Net 2 is a plain or, so its two selections,
// registers 5 or 6 and registers 7 or 8, run in parallel.
const char *const Nested = "1: TOP selectinc: or: (2 9)\n2: BOTH or: (3 4)\n3: SEL_A selectinc: or: (5 6)\n"
                           "4: SEL_B selectinc: or: (7 8)\n";

class SelectincTest : public vetch_test::KitTest {
protected:
    void SetUp() override {
        KitTest::SetUp();
    }
    // The module entry is reached through the network and so goes first. The null test serves
    // tests that have already released their network.
    void TearDown() override {
        if (network) {
            MEDelete(network->moduleEntry);
            ScNetworkDelete(network);
        }
        KitTest::TearDown();
    }
    // Overwrites the network pointer without releasing what it held, so a test that reads twice
    // must delete the first network itself. A failed assertion here leaves this helper, not the
    // calling test.
    void Read(const std::string &text) {
        FILE *input = fmemopen(const_cast<char *>(text.data()), text.size(), "r");
        ASSERT_NE(input, nullptr);
        network = ScFileRead(settings, input, nullptr);
        std::fclose(input);
        BuildSelectincTree(network);
    }
    // The stream sets buffer and size when it is closed, so the text is copied after fclose. The
    // buffer comes from malloc and is freed here.
    std::string Printed() {
        char *buffer = nullptr;
        std::size_t size = 0;
        FILE *out = open_memstream(&buffer, &size);
        PrintSelectincTree(out, network);
        std::fclose(out);
        std::string text(buffer, size);
        std::free(buffer);
        return text;
    }
    // Whether the BDD allows the state where exactly the named registers (net numbers) are on.
    bool Allows(Vzz_Bdd states, const std::vector<int> &on) {
        // Each register gets a constant, one if it is named in the list and zero if not. With no
        // variable left the BDD must reduce to a constant, which the test below checks. The net
        // numbers fit the networks made by Module.
        Vzz_ListStruct *pairs = Vzz_SubstListCreate();
        for (int net : {0, 5, 6, 7, 8, 9}) {
            Vzz_Vertex latch = Vzz_NetworkGetVertexFromName(network->network, std::to_string(net).c_str());
            bool value = std::find(on.begin(), on.end(), net) != on.end();
            Vzz_ListAddEltLast(pairs, Vzz_SubstPairCreate(Vzz_VertexGetBddVar(latch), value ? Vzz_BddOne() : Vzz_BddZero()));
        }
        Vzz_Bdd value = Vzz_BddSubst(states, pairs);
        Vzz_VzzDelete(pairs);
        EXPECT_TRUE(Vzz_BddTestIsConstant(value));
        // Constants are compared by handle, and before the value is released.
        bool allowed = value == Vzz_BddOne();
        Vzz_VzzDelete(value);
        return allowed;
    }
    ScNetwork *network = nullptr;
};

// "#" prints a selection and "||" a parallel wire. A selection right under another merges into it:
// in the third case net 3 appears as (# R1 R2) under the parallel wire, but as plain R1 R2 under
// the root. In the fourth case R5 stands in for the boot register and still keeps its own place at
// the end.
TEST_F(SelectincTest, Shapes) {
    struct Case {
        const char *what;
        std::string module;
        const char *tree;
    } cases[] = {
        {"nested selections under a parallel wire", Module("BOOT_REGISTER_", Nested),
         "Selectinc tree (# BOOT_REGISTER_ (|| (# R1 R2) (# R3 R4)) R5)\n"},
        {"a selectroot, even last, starts the tree; its single literal is skipped",
         Module("BOOT_REGISTER_", std::string(Nested) + "10: ROOT selectroot: 2\n"),
         "Selectinc tree (# BOOT_REGISTER_ (|| (# R1 R2) (# R3 R4)))\n"},
        {"a net reached twice is expanded twice",
         Module("BOOT_REGISTER_", "1: TOP selectinc: or: (2 3)\n2: W or: (3 9)\n3: S selectinc: or: (5 6)\n4: U $0\n"),
         "Selectinc tree (# BOOT_REGISTER_ (|| (# R1 R2) R5) R1 R2)\n"},
        {"without a boot register the last register stands for it", Module("START_", Nested),
         "Selectinc tree (# R5 (|| (# R1 R2) (# R3 R4)) R5)\n"},
        {"no selectinc net: the boot register alone", Module("BOOT_REGISTER_", "1: A $0\n2: B $0\n3: C $0\n4: D $0\n"),
         "Selectinc tree (# BOOT_REGISTER_)\n"},
    };
    for (auto &c : cases) {
        Read(c.module);
        EXPECT_EQ(Printed(), c.tree) << c.what;
        // Each case releases its network and clears the pointer, so that TearDown doesn't delete
        // the last one again.
        MEDelete(network->moduleEntry);
        ScNetworkDelete(network);
        network = nullptr;
    }
}

// A selection allows at most one active son, not exactly one, so the state with no register on is
// allowed. A parallel wire puts no limit between its branches: 5 with 7 passes, while 5 with 6
// breaks the selection they share.
TEST_F(SelectincTest, AllowedStates) {
    Read(Module("BOOT_REGISTER_", Nested));
    Vzz_Bdd states = ComputeSelectincBdd(network);
    struct Case {
        std::vector<int> on;
        bool allowed;
    } cases[] = {
        {{}, true},
        {{0}, true},
        {{9}, true},
        {{0, 9}, false},        // two sons of the root
        {{5, 7}, true},         // one register of each parallel branch
        {{6, 8}, true},
        {{5, 6}, false},        // two sons of one selection
        {{7, 8}, false},
        {{0, 5}, false},        // the boot register with a branch of the root's selection
        {{9, 8}, false},
        {{5, 6, 7}, false},
    };
    for (auto &c : cases) {
        std::string on;
        for (int net : c.on) on += std::to_string(net) + " ";
        EXPECT_EQ(Allows(states, c.on), c.allowed) << "registers on: " << on;
    }
    Vzz_VzzDelete(states);
}

// The only net is a constant and not a register, so the tree is an empty selection and its BDD is
// the constant one: nothing is excluded.
TEST_F(SelectincTest, NoRegisterNoConstraint) {
    const std::string module = "sc6:\nmodule: none\n\ninstances: 1\nroot: 0\n"
                               "0: none 0 \"\" \"none.zmbl\" %lc: 1 1 0% %lc_end: 2 1 0%\nend:\n\n"
                               "nets: 1\nregisters: 0\nsignals: 0\n\n0: X $1\nend:\n\nendmodule:\n";
    Read(module);
    EXPECT_EQ(Printed(), "Selectinc tree (#)\n");
    Vzz_Bdd states = ComputeSelectincBdd(network);
    EXPECT_EQ(states, Vzz_BddOne());
    Vzz_VzzDelete(states);
}

}  // namespace
