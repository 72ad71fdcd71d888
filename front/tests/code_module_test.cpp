// Code generation of a module on hand-built trees: the statements and their wiring, the binding of
// every reference before anything is written, and the faults that end the run.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "front/code.h"
#include "front/identifier.h"
#include "front/tables.h"
#include "front/tree.h"

// Leaks kept: the front end keeps its symbols, trees and tables until the run ends and frees none
// of them; the tests build them as the front end does.

namespace {

TextPointer *At(unsigned line, unsigned column) { return new TextPointer(line, column); }

// The "statements" block of the module after coding.
std::string Statements(Module *module) {
    module->Code();
    unsigned where = 0;
    EXPECT_FALSE(statement_table->FindUnboundReference(where)) << "statement " << where;
    std::ostringstream out;
    out << statement_table;
    return out.str();
}

Module *ModuleOf(Instruction *body) {
    return new Module(new Identifier("M"), nullptr, body, At(1, 1), At(9, 1));
}

InstructionList *ListOf(std::initializer_list<Instruction *> instructions) {
    InstructionList *list = nullptr;
    for (Instruction *i : instructions) {
        InstructionList *cell = new InstructionList(i);
        list = cell->append(list);
    }
    return list;
}

Event *Tick(unsigned line, unsigned column) { return new SignalEvent(new Identifier("tick"), At(line, column)); }

class CodeModule : public ::testing::Test {
protected:
    void SetUp() override { symbol_tables = new SymbolTables; }
    void TearDown() override {
        ic8_mode = 1;
        v3_mode = 0;
    }
};

TEST_F(CodeModule, NothingStartsAtTheReturnStatement) {
    EXPECT_EQ(Statements(ModuleOf(new Nothing(At(2, 1)))),
              "statements: 1\nstartpoint: 0\ngoloops: 0\nexitlevels: 0\n0: Return: 0 %lc: 9 1 0%\nend:\n");
    EXPECT_EQ(phalt_return_source_pragma_table->Count(), 1u);
}

TEST_F(CodeModule, EmptyInstructionsAliasThroughASequence) {
    // nothing; loop (nothing; halt) end; pause -- the loop is entered at the halt.
    Module *module = ModuleOf(new Sequence(
        ListOf({new Nothing(At(2, 1)),
                new Loop(new Sequence(ListOf({new AbbrevExpandNothing, new Halt(At(3, 9))}), At(3, 6)), At(3, 1)),
                new Pause(At(4, 1))}),
        At(2, 1)));
    EXPECT_EQ(Statements(module),
              "statements: 4\nstartpoint: 1\ngoloops: 1\nexitlevels: 0\n"
              "0: Return: 0 %lc: 9 1 0%\n"
              "1: Pause: (1) <0> 1 %lc: 3 9 0%\n"
              "2: Goloop: (1) %lc: 3 1 0%\n"
              "3: Pause: (0) <0> 2 %lc: 4 1 0%\n"
              "end:\n");
    EXPECT_EQ(phalt_return_source_pragma_table->Count(), 3u);
}

TEST_F(CodeModule, ConstantEventsBecomeJumps) {
    // present tick then pause else halt end; present not tick then halt else pause end
    Module *module = ModuleOf(new Sequence(
        ListOf({new Present(Tick(2, 9), new Pause(At(2, 19)), new Halt(At(2, 30)), At(2, 1), At(2, 14), At(2, 25)),
                new Present(new NotEvent(Tick(3, 13), At(3, 9)), new Halt(At(3, 23)), new Pause(At(3, 33)), At(3, 1),
                            At(3, 18), At(3, 28))}),
        At(2, 1)));
    EXPECT_EQ(Statements(module),
              "statements: 5\nstartpoint: 1\ngoloops: 0\nexitlevels: 0\n"
              "0: Return: 0 %lc: 9 1 0%\n"
              "1: Pause: (4) <0> 1 %lc: 2 19 0%\n"
              "2: Pause: (2) <0> 2 %lc: 2 30 0%\n"
              "3: Pause: (3) <0> 3 %lc: 3 23 0%\n"
              "4: Pause: (0) <0> 4 %lc: 3 33 0%\n"
              "end:\n");
}

TEST_F(CodeModule, HaltInTheOlderDialectsKeepsTheirFlag) {
    ic8_mode = 0;
    EXPECT_EQ(Statements(ModuleOf(new Halt(At(2, 1)))),
              "statements: 2\nstartpoint: 1\ngoloops: 0\nexitlevels: 0\n"
              "0: Return: 0 %lc: 9 1 0%\n1: Halt: <0> 1 %lc: 2 1 0%\nend:\n");
    EXPECT_EQ(ic8_mode, 0);
}

TEST_F(CodeModule, SuspensionOfAPauseUnderTick) {
    // suspend pause when tick: the Watchdog's test always leads to the Stay statement.
    Module *module = ModuleOf(
        new Suspend(new Pause(At(2, 9)), new Occurrence(new NextDelay(At(2, 20)), Tick(2, 20)), At(2, 1), At(2, 15)));
    EXPECT_EQ(Statements(module),
              "statements: 4\nstartpoint: 1\ngoloops: 0\nexitlevels: 0\n"
              "0: Return: 0 %lc: 9 1 0%\n"
              "1: Pause: (0) <3> 1 %lc: 2 9 0%\n"
              "2: Watchdog: {3} <0> %lc: 2 15 0%\n"
              "3: Stay: <2> %lc: 2 1 0%\n"
              "end:\n");
}

// An instruction that forgets to bind its entry.
class Forgetful : public Instruction {
public:
    Forgetful() : Instruction(At(2, 1)) {}
    void Code(TableIndexRef *, TableIndexRef *next, TableIndexRef *, TableIndexRefStack *, unsigned) override {
        statement_table->AddStatement(new StayStatement(next, nullptr));
    }
};

TEST_F(CodeModule, AnUnboundReferenceIsFoundBeforeAnythingIsWritten) {
    Module *module = ModuleOf(new Forgetful);
    module->Code();
    unsigned where = 0;
    ASSERT_TRUE(statement_table->FindUnboundReference(where));
    EXPECT_EQ(where, 2u);  // the start point, which the body never bound
    EXPECT_EXIT(
        {
            std::ostringstream out;
            module->WriteCode(out);
            std::cerr << "written: [" << out.str() << "]";
            std::exit(0);
        },
        ::testing::ExitedWithCode(1), "Internal error #2\\.6\\.1: \"ic_writer\"");
}

// A buffer that keeps what it is given and counts the flushes.
class CountingBuffer : public std::stringbuf {
public:
    int syncs = 0;

protected:
    int sync() override {
        ++syncs;
        return std::stringbuf::sync();
    }
};

// On a terminal (unitbuf) each module is pushed out when written; elsewhere the writer leaves
// the buffer to fill, and the whole module is still in it, ending the module.
TEST_F(CodeModule, AModuleIsFlushedOnlyWhereEachWriteIsWanted) {
    for (bool unit_buffered : {true, false}) {
        symbol_tables = new SymbolTables;
        Module *module = ModuleOf(new Nothing(At(2, 1)));
        module->Code();
        CountingBuffer buffer;
        std::ostream out(&buffer);
        if (unit_buffered) out.setf(std::ios::unitbuf);
        module->WriteCode(out);
        EXPECT_TRUE(out.good()) << unit_buffered;
        EXPECT_EQ(buffer.syncs > 0, unit_buffered) << buffer.syncs;
        const std::string text = buffer.str();
        EXPECT_EQ(text.rfind("ic8:\nmodule: M\n", 0), 0u) << text;
        EXPECT_NE(text.find("\nendmodule:\n\n"), std::string::npos) << text;
    }
}

TEST_F(CodeModule, MissingListsAreInternalErrors) {
    const char fault[] = "Internal error #2\\.6\\.1: \"code\"";
    EXPECT_EXIT(Statements(ModuleOf(new Sequence(nullptr, At(2, 1)))), ::testing::ExitedWithCode(1), fault);
    EXPECT_EXIT(Statements(ModuleOf(new LocalSignalDecl(nullptr, new Pause(At(3, 1)), At(2, 1)))),
                ::testing::ExitedWithCode(1), fault);
    EXPECT_EXIT(Statements(ModuleOf(new LocalVariableDecl(nullptr, new Pause(At(3, 1)), At(2, 1)))),
                ::testing::ExitedWithCode(1), fault);
}

}  // namespace
