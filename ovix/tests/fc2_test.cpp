// Minimisation and the FC2 writer against brute force: random small machines are written as
// netlists, loaded, minimised and written; an explicit simulation of the same machines gives their
// reachable states, their transitions and their bisimulation classes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "ovix/fc2.h"
#include "ovix/loading.h"
#include "ovix/messages.h"
#include "ovix/options.h"
#include "ovix/ovix_fsm.h"

namespace ovix {
namespace {

// A function of a few of the machine's bits (latches first, then inputs): the bits it reads and its
// truth table over them.
struct Function {
    std::vector<int> support;
    std::vector<int> table;
    int Eval(unsigned state, unsigned inputs, int latches) const {
        int row = 0;
        for (std::size_t k = 0; k < support.size(); k++) {
            int bit = support[k];
            int value = bit < latches ? (state >> bit) & 1 : (inputs >> (bit - latches)) & 1;
            row |= value << k;
        }
        return table[std::size_t(row)];
    }
};

struct Machine {
    int latches = 0, inputs = 0, outputs = 0;
    unsigned initial = 0;
    std::vector<Function> next, out;
    std::set<int> hiddenInputs, hiddenOutputs;

    std::string Name(int bit) const {
        return bit < latches ? "l" + std::to_string(bit) : "i" + std::to_string(bit - latches);
    }
    std::string Blif() const {
        std::ostringstream text;
        text << ".model r\n.inputs";
        for (int i = 0; i < inputs; i++) text << " i" << i;
        text << "\n.outputs";
        for (int o = 0; o < outputs; o++) text << " o" << o;
        text << "\n";
        for (int l = 0; l < latches; l++) text << ".latch n" << l << " l" << l << " " << ((initial >> l) & 1) << "\n";
        auto names = [&](const Function &f, const std::string &target) {
            // A cover without rows is the constant 0, written without inputs.
            bool zero = std::find(f.table.begin(), f.table.end(), 1) == f.table.end();
            text << ".names";
            if (!zero)
                for (int bit : f.support) text << " " << Name(bit);
            text << " " << target << "\n";
            for (std::size_t row = 0; row < f.table.size(); row++) {
                if (!f.table[row]) continue;
                for (std::size_t k = 0; k < f.support.size(); k++) text << ((row >> k) & 1);
                text << " 1\n";
            }
        };
        for (int l = 0; l < latches; l++) names(next[std::size_t(l)], "n" + std::to_string(l));
        for (int o = 0; o < outputs; o++) names(out[std::size_t(o)], "o" + std::to_string(o));
        text << ".end\n";
        return text.str();
    }
    unsigned Step(unsigned state, unsigned in) const {
        unsigned s = 0;
        for (int l = 0; l < latches; l++) s |= unsigned(next[std::size_t(l)].Eval(state, in, latches)) << l;
        return s;
    }
    // The visible outputs present, as a bit set over all outputs.
    unsigned Visible(unsigned state, unsigned in) const {
        unsigned o = 0;
        for (int k = 0; k < outputs; k++)
            if (!hiddenOutputs.count(k)) o |= unsigned(out[std::size_t(k)].Eval(state, in, latches)) << k;
        return o;
    }
    unsigned VisibleInputs(unsigned in) const {
        for (int i : hiddenInputs) in &= ~(1u << i);
        return in;
    }
    std::vector<unsigned> Reachable() const {
        std::vector<unsigned> order{initial};
        std::set<unsigned> seen{initial};
        for (std::size_t k = 0; k < order.size(); k++)
            for (unsigned in = 0; in < (1u << inputs); in++) {
                unsigned s = Step(order[k], in);
                if (seen.insert(s).second) order.push_back(s);
            }
        return order;
    }
    // Transitions as (visible inputs, visible outputs, successor) of one state.
    std::set<std::tuple<unsigned, unsigned, unsigned>> Moves(unsigned state) const {
        std::set<std::tuple<unsigned, unsigned, unsigned>> moves;
        for (unsigned in = 0; in < (1u << inputs); in++)
            moves.insert({VisibleInputs(in), Visible(state, in), Step(state, in)});
        return moves;
    }
    // Classes of strong bisimulation over the reachable states, refined naively until stable.
    std::size_t BisimulationClasses() const {
        std::vector<unsigned> states = Reachable();
        std::map<unsigned, int> block;
        for (unsigned s : states) block[s] = 0;
        std::size_t count = 1;
        while (true) {
            std::map<std::pair<int, std::set<std::tuple<unsigned, unsigned, int>>>, int> signatures;
            std::map<unsigned, int> refined;
            for (unsigned s : states) {
                std::set<std::tuple<unsigned, unsigned, int>> signature;
                for (auto &[in, o, t] : Moves(s)) signature.insert({in, o, block[t]});
                auto key = std::make_pair(block[s], signature);
                auto found = signatures.emplace(key, int(signatures.size())).first;
                refined[s] = found->second;
            }
            block = refined;
            if (signatures.size() == count) return count;
            count = signatures.size();
        }
    }
};

Function RandomFunction(std::mt19937 &random, int bits) {
    Function f;
    int size = 1 + int(random() % 3);
    while (int(f.support.size()) < size) {
        int bit = int(random() % unsigned(bits));
        if (std::find(f.support.begin(), f.support.end(), bit) == f.support.end()) f.support.push_back(bit);
    }
    f.table.resize(std::size_t(1) << size);
    for (int &v : f.table) v = int(random() % 2);
    return f;
}

Machine RandomMachine(std::mt19937 &random, bool hideOutputs) {
    Machine m;
    m.latches = 2 + int(random() % 5);
    m.inputs = 1 + int(random() % 3);
    m.outputs = 1 + int(random() % 3);
    m.initial = unsigned(random() % (1u << m.latches));
    int bits = m.latches + m.inputs;
    for (int l = 0; l < m.latches; l++) m.next.push_back(RandomFunction(random, bits));
    for (int o = 0; o < m.outputs; o++) m.out.push_back(RandomFunction(random, bits));
    if (hideOutputs) m.hiddenOutputs.insert(int(random() % unsigned(m.outputs)));
    if (random() % 3 == 0) m.hiddenInputs.insert(int(random() % unsigned(m.inputs)));
    return m;
}

class Fc2Test : public ::testing::Test {
protected:
    void SetUp() override {
        InitializeVzzEnvironment();
        transaction = Vzz_TransactionCreateFromTransaction(Vzz_TransactionGetCurrent(), -1);
        Vzz_TransactionSetCurrent(transaction);
        char pattern[] = "/tmp/fc2-test-XXXXXX";
        folder = mkdtemp(pattern);
        ovixVerboseHandler.SetStream(nullptr);
        // The reachable-state banner and the blank lines of the minimisation stay out of the log.
        coutBuffer = std::cout.rdbuf(quiet.rdbuf());
        cerrBuffer = std::cerr.rdbuf(quiet.rdbuf());
    }
    void TearDown() override {
        std::cout.rdbuf(coutBuffer);
        std::cerr.rdbuf(cerrBuffer);
        delete TheOvixFsmPtr;
        TheOvixFsmPtr = nullptr;
        Vzz_TransactionDelete(transaction);
        std::string rm = "rm -rf " + folder;
        EXPECT_EQ(std::system(rm.c_str()), 0);
    }
    OvixFsm *Load(const Machine &m) {
        std::string path = folder + "/r.blif";
        std::ofstream(path) << m.Blif();
        EXPECT_EQ(InitialiseOvixFsm(BREFA_PROCESSOR, path.c_str(), nullptr), 0);
        OvixFsm *fsm = TheOvixFsmPtr;
        for (int i : m.hiddenInputs) NameListAdd(fsm->GetInputNameList(HiddenNames), ("i" + std::to_string(i)).c_str());
        for (int o : m.hiddenOutputs) NameListAdd(fsm->GetOutputNameList(HiddenNames), ("o" + std::to_string(o)).c_str());
        return fsm;
    }
    // Runs write on m loaded in a child process, since every netlist adds its variables to the kit
    // for good; the child's exit status (0: the file is written).
    template <class Fn> int InChild(const Machine &m, Fn &&write) {
        std::cout.flush();
        pid_t child = fork();
        if (child == 0) _exit(write(Load(m)));
        int status = -1;
        if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
        return WEXITSTATUS(status);
    }
    std::string Read(const std::string &name) {
        std::ifstream in(folder + "/" + name);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    Vzz_Transaction transaction = nullptr;
    std::string folder;
    std::ostringstream quiet;
    std::streambuf *coutBuffer = nullptr, *cerrBuffer = nullptr;
};

// An FC2 file read back: latch and signal names by index, state words by number, and the edges.
struct Fc2File {
    std::vector<std::string> latchNames, signalNames;
    long declaredStates = -1, initial = -1;
    std::map<long, std::string> literals;  // the "s" part of each vertex line
    struct Edge {
        long from, to;
        std::string labels;
    };
    std::vector<Edge> edges;

    explicit Fc2File(const std::string &text) {
        std::istringstream in(text);
        std::string line;
        std::vector<std::string> *names = nullptr;
        long current = -1;
        while (std::getline(in, line)) {
            if (line.rfind("S ", 0) == 0) names = &latchNames;
            else if (line.rfind("B ", 0) == 0) names = &signalNames;
            else if (line.rfind(":", 0) == 0 && names) {
                std::size_t quote = line.find('"');
                names->push_back(line.substr(quote + 1, line.size() - quote - 2));
            } else if (line.rfind("h \"automaton\" l\"initial\">", 0) == 0) {
                initial = std::stol(line.substr(25));
            } else if (line.rfind("V ", 0) == 0) {
                declaredStates = std::stol(line.substr(2));
            } else if (line.rfind("v", 0) == 0) {
                current = std::stol(line.substr(1));
                std::size_t s = line.find(" s ") + 3, e = line.find(" E");
                literals[current] = line.substr(s, e == std::string::npos ? std::string::npos : e - s);
            } else if (line.rfind("e b ", 0) == 0) {
                std::size_t r = line.rfind(" r ");
                edges.push_back({current, std::stol(line.substr(r + 3)), line.substr(4, r - 4)});
            }
        }
    }
    // The state of vertex n as latch bits, latch "lK" giving bit K.
    unsigned State(long n) const {
        unsigned state = 0;
        std::istringstream in(literals.at(n));
        std::string item;
        while (std::getline(in, item, ',')) {
            if (item[0] == '~') continue;
            state |= 1u << std::stoi(latchNames[std::size_t(std::stol(item))].substr(1));
        }
        return state;
    }
    // The transitions of the edges as (visible inputs, visible outputs, successor) with every input
    // that a label leaves free expanded.
    std::set<std::tuple<unsigned, unsigned, unsigned>> Moves(long n, const Machine &m) const {
        std::set<std::tuple<unsigned, unsigned, unsigned>> moves;
        for (const Edge &edge : edges) {
            if (edge.from != n) continue;
            std::istringstream labels(edge.labels);
            std::string label;
            while (std::getline(labels, label, '+')) {
                unsigned fixed = 0, value = 0, outputs = 0;
                std::istringstream items(label == "tau" ? "" : label);
                std::string item;
                while (std::getline(items, item, '.')) {
                    const std::string &name = signalNames[std::size_t(std::stol(item.substr(1)))];
                    unsigned bit = 1u << std::stoi(name.substr(1));
                    if (item[0] == '!') outputs |= bit;
                    else fixed |= bit, value |= item[0] == '?' ? bit : 0;
                }
                for (unsigned in = 0; in < (1u << m.inputs); in++)
                    if ((in & fixed) == value && m.VisibleInputs(in) == in)
                        moves.insert({in, outputs, State(edge.to)});
            }
        }
        return moves;
    }
};

// The random rounds in twenty parts, each a test of its own that ctest can run beside the others. A part
// draws the machines of the rounds before it as well, so that every part checks the machines the
// whole run would.
const int Parts = 20;

class Fc2Rounds : public Fc2Test, public ::testing::WithParamInterface<int> {
protected:
    bool InPart(int round, int rounds) const { return round * Parts / rounds == GetParam(); }
};

TEST_P(Fc2Rounds, ClassCountsMatchBruteForceBisimulation) {
    std::mt19937 random(20261214);
    for (int round = 0; round < 200; round++) {
        for (bool hideOutputs : {false, true}) {
            Machine m = RandomMachine(random, hideOutputs);
            if (!InPart(round, 200)) continue;
            SCOPED_TRACE(m.Blif());
            int status = InChild(m, [&](OvixFsm *fsm) {
                if (SymbolicBisimulation(*fsm, (folder + "/q.fc2").c_str()) != 0) return 1;
                // Hidden outputs come back once the minimisation is over.
                for (Vzz_VertexStruct *o : fsm->GetWorkOutputVtxList())
                    if (!Vzz_VertexTestIsOutput(o)) return 2;
                return Vzz_ListGetSize(fsm->GetHiddenOutputVarList()) == 0 ? 0 : 3;
            });
            ASSERT_EQ(status, 0) << "round " << round;
            Fc2File quotient(Read("q.fc2"));
            EXPECT_EQ(quotient.declaredStates, long(m.BisimulationClasses())) << "round " << round;
            EXPECT_EQ(quotient.literals.size(), std::size_t(quotient.declaredStates));
            EXPECT_EQ(quotient.initial, 0);
        }
    }
}

TEST_P(Fc2Rounds, ReachableAutomatonHasTheSimulatedTransitions) {
    std::mt19937 random(7);
    for (int round = 0; round < 60; round++) {
        Machine m = RandomMachine(random, round % 2 == 1);
        if (!InPart(round, 60)) continue;
        SCOPED_TRACE(m.Blif());
        ASSERT_EQ(InChild(m, [&](OvixFsm *fsm) { return WriteReachableFc2(*fsm, (folder + "/m.fc2").c_str()); }), 0);
        Fc2File file(Read("m.fc2"));
        std::vector<unsigned> reachable = m.Reachable();
        ASSERT_EQ(file.declaredStates, long(reachable.size()));
        ASSERT_EQ(file.literals.size(), reachable.size());
        EXPECT_EQ(file.State(file.initial), m.initial);
        // The B table lists every work output, hidden ones too; labels name only the visible ones.
        EXPECT_EQ(file.signalNames.size(), std::size_t(m.inputs + m.outputs));
        std::set<unsigned> seen;
        for (auto &[number, word] : file.literals) {
            unsigned state = file.State(number);
            EXPECT_TRUE(seen.insert(state).second) << "state " << state << " written twice";
            EXPECT_EQ(file.Moves(number, m), m.Moves(state)) << "state " << state;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Part, Fc2Rounds, ::testing::Range(0, Parts));

TEST_F(Fc2Test, AbandonedMinimisationRestoresHiddenOutputs) {
    std::mt19937 random(3);
    Machine m = RandomMachine(random, true);
    m.outputs = 2;
    m.out.resize(2, m.out[0]);
    m.hiddenOutputs = {1};
    int status = InChild(m, [&](OvixFsm *fsm) {
        fsm->SetReachableInfo();
        fsm->BuildRegisterAndOutputRelations();
        Vzz_VzzStateRequestAbort();
        try {
            SymbolicBisimulation(*fsm, (folder + "/q.fc2").c_str());
            return 1;
        } catch (const Vzz_Failure &) {
        }
        for (Vzz_VertexStruct *o : fsm->GetWorkOutputVtxList())
            if (!Vzz_VertexTestIsOutput(o)) return 2;
        if (Vzz_ListGetSize(fsm->GetHiddenOutputVarList()) != 0) return 3;
        // The machine answers again once the abort is over.
        return SymbolicBisimulation(*fsm, (folder + "/q.fc2").c_str()) == 0 ? 0 : 4;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(Fc2File(Read("q.fc2")).declaredStates, long(m.BisimulationClasses()));
}

}  // namespace
}  // namespace ovix
