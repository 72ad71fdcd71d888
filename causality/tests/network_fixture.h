// A network fixture for the analyser's unit tests: a kit transaction, an empty network and a
// small text form of vertices.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "causality/vetch.h"

namespace vetch_test {

using namespace vetch;

// The thread list as text: "[(a b)(c)]" for a component of two threads.
inline std::string ThreadListText(const ScNetwork *scNetwork) {
    std::string out;
    for (auto &entry : scNetwork->sccThreadList) {
        out += "[";
        for (auto &thread : entry) {
            out += "(";
            for (Vzz_Vertex v : thread) out += std::string(Vzz_VertexGetName(v)) + (v == thread.back() ? "" : " ");
            out += ")";
        }
        out += "]";
    }
    return out;
}

// The kit started and a root transaction made current, deleted at the end of each test; the
// settings the networks read are the fixture's, the defaults unless a test changes them.
class KitTest : public ::testing::Test {
 public:
    void SetUp() override {
        settings = Settings();
        Vzz_UtilLibInit();
        Vzz_VzzLibInit();
        transaction = Vzz_TransactionCreateFromTransaction(nullptr, -1);
        Vzz_TransactionSetCurrent(transaction);
    }
    void TearDown() override { Vzz_TransactionDelete(transaction); }

    Vzz_Transaction transaction = nullptr;
    Settings settings;
};

class NetworkTest : public KitTest {
 public:
    void SetUp() override {
        KitTest::SetUp();
        scNetwork = ScNetworkCreate("m", settings);
    }
    void TearDown() override {
        ScNetworkDelete(scNetwork);
        KitTest::TearDown();
    }

    Vzz_Vertex V(const std::string &name) {
        return Vzz_VertexFindOrCreateInNetwork(scNetwork->network, Vzz_NameCreateFromName(name.c_str()));
    }

    // One line per vertex, declared in order: "x <" an input, "x @ d" a register of data input d,
    // "x = a b ..." the conjunction of its fan-in (fanouts then follow the order of the lines).
    void Build(const std::vector<std::string> &lines) {
        for (const std::string &line : lines) {
            std::istringstream in(line);
            std::string name, kind, word;
            in >> name >> kind;
            Vzz_Vertex vertex = V(name);
            if (kind == "<") {
                Vzz_VertexDeclareAsInput(vertex);
            } else if (kind == "@") {
                in >> word;
                Vzz_VertexDeclareAsLatch(vertex, V(word), ScNetworkGetClock(scNetwork), 0);
            } else {
                Vzz_ListStruct *literals = Vzz_SimpleListCreate();
                while (in >> word)
                    Vzz_ListAddEltLast(literals, const_cast<Vzz_LabelStruct *>(LiteralOf(V(word), false)));
                Vzz_CsStruct *cover = Vzz_AndCspCreateFromCspVarList(literals);
                Vzz_VertexDeclareAsCombinational(vertex, cover);
                Vzz_VzzDelete(cover);
                Vzz_VzzDelete(literals);
            }
        }
    }

    void Roots(const std::vector<std::string> &names) {
        for (const std::string &name : names) scNetwork->rootList.push_back(V(name));
    }

    ScNetwork *scNetwork = nullptr;
};

}  // namespace vetch_test
