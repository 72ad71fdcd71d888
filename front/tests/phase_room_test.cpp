// The phase room: what it serves while open and while closed, what a restart gives back, and
// which objects of a module take their room there (those that die with a phase) and which do not
// (those the symbols or the written module still read).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <sstream>
#include <vector>

#include "front/index.h"
#include "front/phase_room.h"
#include "front/statement.h"
#include "front/symbol_expression.h"
#include "front/symbol_variable.h"
#include "front/tree.h"
#include "tessil/allocate.h"
#include "tessil/arena.h"

// Leaks kept: the front end keeps its symbols, trees and tables until the run ends and frees none
// of them; the tests build them as the front end does.

namespace {

// Every test leaves the room closed, as a run starts.
class PhaseRoom : public ::testing::Test {
protected:
    void TearDown() override { front::ClosePhaseRoom(); }
};

struct Piece {
    unsigned char *at;
    std::size_t size;
};

// Fills each piece with a byte of its own, then checks that none was written over by another.
void ExpectApart(const std::vector<Piece> &pieces) {
    for (std::size_t i = 0; i < pieces.size(); ++i) std::memset(pieces[i].at, int(i % 251 + 1), pieces[i].size);
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        const Piece &p = pieces[i];
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p.at) % alignof(void *), 0u) << "piece " << i;
        bool intact = true;
        for (std::size_t b = 0; b < p.size; ++b) intact = intact && p.at[b] == i % 251 + 1;
        EXPECT_TRUE(intact) << "piece " << i << " of " << p.size << " bytes";
    }
}

TEST_F(PhaseRoom, ClosedItServesFromTheArenaAndARestartLeavesThat) {
    std::size_t arena = tessil::ArenaBytes();
    auto *kept = static_cast<unsigned char *>(front::PhaseAllocate(13));
    EXPECT_EQ(tessil::ArenaBytes() - arena, 16u);
    EXPECT_EQ(front::PhaseRoomBytes(), 0u);
    std::memset(kept, 0x5a, 13);
    front::OpenPhaseRoom();
    front::RestartPhaseRoom();
    front::ClosePhaseRoom();
    for (int i = 0; i < 13; ++i) EXPECT_EQ(kept[i], 0x5a);  // under the sanitizer: no use after free
}

// Sizes rounded to pointers, small and large ones, enough of them to fill several blocks; a
// restart gives all back, and the room serves again.
TEST_F(PhaseRoom, OpenItCountsWhatItServesUntilARestart) {
    const std::size_t sizes[] = {1, 8, 13, 24, 100, std::size_t(1) << 20, 7};
    front::OpenPhaseRoom();
    std::size_t arena = tessil::ArenaBytes();
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        std::vector<Piece> pieces;
        std::size_t expected = 0;
        for (int repeat = 0; repeat < 6; ++repeat)
            for (std::size_t size : sizes) {
                pieces.push_back({static_cast<unsigned char *>(front::PhaseAllocate(size)), size});
                expected += (size + 7) / 8 * 8;
                EXPECT_EQ(front::PhaseRoomBytes(), expected);
            }
        ExpectApart(pieces);
        EXPECT_EQ(tessil::ArenaBytes(), arena);  // nothing came from the arena
        front::RestartPhaseRoom();
        EXPECT_EQ(front::PhaseRoomBytes(), 0u);
    }
}

#ifndef TESSIL_ADDRESS_SANITIZER
// The blocks outlive a restart: the next phase takes the same room instead of fresh memory.
TEST_F(PhaseRoom, ARestartServesTheSameRoomAgain) {
    front::OpenPhaseRoom();
    std::vector<void *> first;
    for (int i = 0; i < 100000; ++i) first.push_back(front::PhaseAllocate(40));
    front::RestartPhaseRoom();
    for (int i = 0; i < 100000; ++i) ASSERT_EQ(front::PhaseAllocate(40), first[i]) << i;
}
#endif

// Which nodes and code objects the room holds while it is open.
TEST_F(PhaseRoom, OperatorsIntegersAndCodeComeFromItSignalReadsAndNamesDoNot) {
    struct Case {
        const char *what;
        std::function<void()> make;
        bool in_room;
    };
    TextPointer *at = new TextPointer(3, 4);
    const Case cases[] = {
        {"binary operator", [&] { new BinaryExpression(PlusOperator, nullptr, nullptr, at); }, true},
        {"unary operator", [&] { new UnaryExpression(NotOperator, nullptr, at); }, true},
        {"parentheses", [&] { new SubExpression(nullptr, at); }, true},
        {"name of a variable", [&] { new IdConstantAtom(nullptr, at); }, true},
        {"function call", [&] { new FunctionCallExpression(nullptr, nullptr, at); }, true},
        {"statement reference", [] { new front::TableIndexRef; }, true},
        {"statement", [&] { new EmitStatement(nullptr, nullptr, at); }, true},
        {"trap stack", [] { new front::TableIndexRefStack; }, true},
        {"integer literal", [&] { new IntegerConstantAtom(5, at); }, true},
        {"branch of a variable's use", [] { new ParallelBranchIdList(ParallelBranchId(), nullptr); }, true},
        // The checked forms of these keep the node or its position until the module is written.
        {"boolean literal", [&] { new BooleanConstantAtom(1, at); }, false},
        {"signal read", [&] { new SignalCurrentExpression(nullptr, at); }, false},
        {"identifier", [&] { new Identifier("x", at); }, false},
        {"source pragma", [&] { new front::SourcePragma(at); }, false},
    };
    front::OpenPhaseRoom();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::size_t before = front::PhaseRoomBytes();
        c.make();
        EXPECT_EQ(front::PhaseRoomBytes() > before, c.in_room);
    }
}

// A source pragma keeps its own copy of the position: it prints it after the node it was made
// from is given back with its phase.
TEST_F(PhaseRoom, ASourcePragmaOutlivesTheOperatorItsPositionCameFrom) {
    front::OpenPhaseRoom();
    TextPointer position(12, 5);
    auto *minus = new UnaryExpression(UnaryMinusOperator, nullptr, &position);
    front::SourcePragma *pragma = new front::SourcePragma(minus->GetTextPointer());
    front::SourcePragma *none = new front::SourcePragma(nullptr);
    front::RestartPhaseRoom();
    // Fresh room over the operator's.
    for (int i = 0; i < 64; ++i) std::memset(front::PhaseAllocate(32), 0xee, 32);
    ASSERT_NE(pragma->GetTextPointer(), nullptr);
    EXPECT_EQ(pragma->GetTextPointer()->GetLine(), 12u);
    EXPECT_EQ(pragma->GetTextPointer()->GetColumn(), 5u);
    EXPECT_EQ(none->GetTextPointer(), nullptr);
    front::SourcePragma *nowhere = new front::SourcePragma(TheNoTextPointer);
    EXPECT_EQ(nowhere->GetTextPointer(), TheNoTextPointer);
}

// A trap stack's items come from the room as it grows, and keep their order.
TEST_F(PhaseRoom, ATrapStackGrowsInTheRoom) {
    front::OpenPhaseRoom();
    auto *stack = new front::TableIndexRefStack;
    std::vector<front::TableIndexRef *> pushed;
    std::size_t before = front::PhaseRoomBytes();
    for (int i = 0; i < 1000; ++i) {
        pushed.push_back(new front::TableIndexRef);
        stack->Push(pushed.back());
    }
    // The references, and items for at least the thousand of them.
    EXPECT_GE(front::PhaseRoomBytes() - before, 1000 * (sizeof(front::TableIndexRef) + sizeof(void *)));
    for (unsigned depth = 0; depth < 1000; ++depth) ASSERT_EQ(stack->GetFromTop(depth), pushed[999 - depth]);
}

// An integer's checked form prints its value and sign once the literal is given back.
TEST_F(PhaseRoom, AnIntegerSymbolOutlivesItsLiteral) {
    front::OpenPhaseRoom();
    struct Case {
        int value;
        bool negative;
        const char *printed;
    } cases[] = {{0, false, "#0"}, {7, true, "#-7"}, {2147483647, false, "#2147483647"}};
    std::vector<IntegerConstantAtomSymbol *> symbols;
    for (const Case &c : cases) {
        auto *literal = new IntegerConstantAtom(c.value, TheNoTextPointer);
        if (c.negative) literal->Negate();
        symbols.push_back(new IntegerConstantAtomSymbol(literal));
    }
    front::RestartPhaseRoom();
    for (int i = 0; i < 64; ++i) std::memset(front::PhaseAllocate(24), 0xee, 24);
    for (std::size_t i = 0; i < symbols.size(); ++i) {
        std::ostringstream out;
        symbols[i]->print(out);
        EXPECT_EQ(out.str(), cases[i].printed);
    }
}

}  // namespace
