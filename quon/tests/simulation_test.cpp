#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/module.h"
#include "common/reader.h"
#include "quon/options.h"
#include "quon/simulation_printer.h"

// Leaks kept: the model the tests build (module tables, names, pragmas) is kept for the whole run,
// as the reader keeps what it reads.

namespace {

std::string Structures(bool ansi) {
    Settings settings;
    settings.ansiC = ansi;
    std::ostringstream out;
    PrintSimulationStructures(out, settings);
    return out.str();
}

std::vector<std::string> Lines(const std::string &text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The header that simulators include holds the very text the generator writes.
TEST(SimulationInterface, HeaderHoldsTheLayoutTheGeneratorWrites) {
    std::ifstream file(ZEMBRIL_SIMULATION_HEADER);
    ASSERT_TRUE(file) << ZEMBRIL_SIMULATION_HEADER;
    std::stringstream buffer;
    buffer << file.rdbuf();
    const std::string header = buffer.str();
    // The begin marker includes its newline and the text is cut where the end marker starts, so
    // the extracted layout keeps its own last newline, as the generated text does.
    const std::string begin = "/* record layout begin */\n", end = "/* record layout end */\n";
    const size_t from = header.find(begin), to = header.find(end);
    // Both markers must be found before the cut: npos plus the marker's length wraps round to a
    // small offset, and substr would return unrelated text.
    ASSERT_NE(from, std::string::npos);
    ASSERT_NE(to, std::string::npos);
    const std::string layout = header.substr(from + begin.size(), to - from - begin.size());
    EXPECT_EQ(layout, Structures(1));
}

// The K&R form differs only in the fields that hold functions with parameters.
TEST(SimulationInterface, KrLayoutDiffersOnlyInFunctionFields) {
    const std::vector<std::string> ansi = Lines(Structures(1)), kr = Lines(Structures(0));
    // The loop indexes both lists with one counter, so a length mismatch has to stop the test
    // here.
    ASSERT_EQ(ansi.size(), kr.size());
    std::vector<std::pair<std::string, std::string>> differences;
    for (size_t i = 0; i < ansi.size(); ++i)
        if (ansi[i] != kr[i]) differences.emplace_back(ansi[i], kr[i]);
    // Pairs stand in layout order. The p_check_input pair comes twice because two lines of the
    // layout declare it.
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"int (*p_check_input)(char*);", "int (*p_check_input)();"},
        {"int (*p_check_input)(char*);", "int (*p_check_input)();"},
        {"char *(*show_variable)(int);", "char *(*show_variable)();"},
        {"void (*set_variable)(int, char*, char*);", "void (*set_variable)();"},
        {"int (*check_value)(int, char*);", "int (*check_value)();"},
    };
    EXPECT_EQ(differences, expected);
}

TEST(SimulationInterface, TypeCodes) {
    // An undefined index gives -1, the predefined types -2 to -6, and other types their own
    // number, so Index(7, 0) gives 7.
    const std::pair<Index, int> cases[] = {
        {Index(), -1},        {BooleanTypeIndex, -2}, {IntegerTypeIndex, -3}, {StringTypeIndex, -4},
        {FloatTypeIndex, -5}, {DoubleTypeIndex, -6},  {Index(0, 0), 0},       {Index(7, 0), 7},
    };
    for (auto &c : cases) EXPECT_EQ(TypeCode(c.first), c.second) << c.first.Value();
}

TEST(SimulationInterface, HashIsTheSignedSumModulo101) {
    // "GO" sums to 150 and leaves 49; the eight letters sum to 548 and leave 43. C's remainder
    // keeps the sign of the sum, so a hash can be negative.
    const std::pair<const char *, int> cases[] = {
        {"GO", (71 + 79) % 101},
        {"", 0},
        {"A", 65},
        {"\xe9", -23},  // a signed char, as the simulator sums it in C
        {"ABCDEFGH", (65 + 66 + 67 + 68 + 69 + 70 + 71 + 72) % 101},
    };
    for (auto &c : cases) EXPECT_EQ(Hash(c.first), c.second) << c.first;
}

TEST(SimulationInterface, SourcePointsNeedLineColumnAndInstance) {
    // The first field says whether the point is known. Instance 0 counts as known, but a negative
    // line or instance turns the whole point into zeros.
    const std::pair<LcPragma, const char *> cases[] = {
        {LcPragma(3, 7, 0), "{1,3,7,0}"},
        {LcPragma(12, 1, 4), "{1,12,1,4}"},
        {LcPragma(), "{0,0,0,0}"},
        {LcPragma(3, 7, -1), "{0,0,0,0}"},
        {LcPragma(-1, 7, 0), "{0,0,0,0}"},
    };
    for (auto &c : cases) EXPECT_EQ(SourcePoint(c.first), c.second);
}

// A module with a signal of every kind and variables that hold their values.
class SimulationModel : public ::testing::Test {
protected:
    void SetUp() override {
        static char name[] = "M";
        TheModulePointer = new Module(name);
    }
    void TearDown() override {
        delete TheModulePointer;
        TheModulePointer = nullptr;
    }
    static char *Copy(const char *text) {
        char *copy = new char[std::strlen(text) + 1];
        std::strcpy(copy, text);
        return copy;
    }
    // The pragmas of a text such as "%sigval: 0% %name: x%".
    static PragmaList *Pragmas(const char *text) {
        PragmaList *list = new PragmaList;
        char *copy = Copy(text), *cursor = copy;
        while (*cursor) {
            if (*cursor == '%') list->Append(Pragma::Parse(cursor));
            else ++cursor;
        }
        delete[] copy;
        return list;
    }
};

TEST_F(SimulationModel, SignalCodes) {
    struct Case {
        SignalType kind;
        SignalChannel channel;
        unsigned code;
    };
    // The kinds have the bits 1 input, 2 output, 4 sensor, 8 local, 16 exception and 128 return.
    // An empty channel adds 32 and a second index in it adds 64, so the input-output case gives
    // 67.
    const Case cases[] = {
        {InputSignalType, SignalChannel(), 1 | 32},
        {OutputSignalType, SignalChannel(Index(0, 0)), 2},
        {InputOutputSignalType, SignalChannel(Index(0, 0), Index(13, 1)), 1 | 2 | 64},
        {SensorSignalType, SignalChannel(Index(0, 0)), 4},
        {LocalSignalType, SignalChannel(), 8 | 32},
        {ExceptionSignalType, SignalChannel(), 16 | 32},
        {ReturnSignalType, SignalChannel(), 128 | 32},
    };
    for (const Case &c : cases) {
        Signal s(Index(0, 0), Copy("S"), c.kind, Index(), Index(), Index(), c.channel, new PragmaList);
        EXPECT_EQ(SignalCode(s), c.code) << c.kind;
    }
    Signal rendezvous(Index(0, 0), Copy("R"), ReturnSignalType, Index(), Index(), Index(), SignalChannel(),
                      new PragmaList);
    // The return signal alone gives 160; attaching an exec adds 256, which makes 416.
    rendezvous.AddRdvExec(Index(0, 0));
    EXPECT_EQ(SignalCode(rendezvous), 128u | 32u | 256u);
}

TEST_F(SimulationModel, VariableKindsAndSourceNames) {
    Module &m = *TheModulePointer;
    m.signals = new SignalTable(3);
    const SignalType kinds[] = {InputSignalType, SensorSignalType, ReturnSignalType};
    const char *names[] = {"IN", "SENSE", "RET"};
    for (int i = 0; i < 3; ++i)
        m.signals->Slot(i) = new Signal(Index(i, 0), Copy(names[i]), kinds[i], Index(), Index(), Index(),
                                        SignalChannel(Index(0, 0)), new PragmaList);
    struct Case {
        const char *pragmas;
        int kind;
        const char *source;
    };
    const Case cases[] = {
        {"%sigval: 0%", 1, "IN"},
        {"%sigval: 1%", 4, "SENSE"},
        {"%sigval: 2%", 7, "RET"},
        {"%preval: 0%", 10, "IN"},
        {"%sigbool: 0%", 2, "IN"},
        {"%sigbool: 1%", 5, "SENSE"},
        {"%sigbool: 2%", 6, "RET"},
        {"%count:% %name: c%", 3, "0"},
        {"%wire:% %name: w%", 8, "w"},
        {"%register:% %name: r%", 9, "r"},
        {"%name: x%", 0, "x"},
        {"", 0, ""},
        {"%sigval: 0% %sigbool: 1%", 1, "IN"},  // the value comes first
    };
    for (const Case &c : cases) {
        Variable v(Index(0, 0), IntegerTypeIndex, nullptr, Pragmas(c.pragmas));
        EXPECT_EQ(VariableKind(v), c.kind) << c.pragmas;
        EXPECT_EQ(VariableCommentName(v), c.source) << c.pragmas;
    }
}

}  // namespace
