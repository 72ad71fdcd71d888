// Statement lines in the three dialects, the "statements" block, and the check that finds a
// reference nobody bound before the table is written.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "front/boolexpr.h"
#include "front/identifier.h"
#include "front/statement.h"
#include "front/text_pointer.h"

// Leaks kept: the front end keeps its symbols, trees and tables until the run ends and frees none
// of them; the tests build them as the front end does.

extern int v3_mode;

using namespace front;

namespace {

// The dialect lives in two global flags: ic8 sets ic8_mode alone, ic6 sets v3_mode alone, and ic7
// is the state with both clear.
enum Dialect { ic8, ic7, ic6 };

void SetDialect(Dialect d) {
    ic8_mode = d == ic8;
    v3_mode = d == ic6;
}

class StatementPrint : public ::testing::Test {
protected:
    // The dialect flags and the position-mark flag are global to the process, so a test that
    // changed them would alter what later tests print. TearDown also runs after a failed ASSERT,
    // which a reset at the end of a test body would not.
    void TearDown() override {
        SetDialect(ic8);
        TextPointer::FileContainsAtLineColumnPragma = 0;
    }
};

// Gives a reference already bound to address n, which prints as the plain number n. An unbound
// reference is a bare TableIndexRef.
TableIndexRef *At(unsigned n) {
    TableIndexRef *ref = new TableIndexRef;
    ref->SetAddress(n);
    return ref;
}

TextPointer *Src(unsigned line, unsigned column) { return new TextPointer(line, column); }

// The writer reads the dialect flags while it prints, so they are set first; a statement built
// under one dialect can be printed under another.
std::string Print(Statement *s, Dialect d) {
    SetDialect(d);
    std::ostringstream out;
    out << s;
    return out.str();
}

SignalIndexInfoList *Signals(std::initializer_list<unsigned> numbers) {
    SignalIndexInfoList *list = new SignalIndexInfoList;
    unsigned column = 1;
    for (unsigned n : numbers) list->append(new SignalIndexInfo(new TextPointer(2, column++), new TableIndex(n)));
    return list;
}

TEST_F(StatementPrint, LinesByDialect) {
    IndexSubstitutionArray *signals_only = new IndexSubstitutionArray;
    (*signals_only)[5]->append(new IndexToNameSubstitution(new TableIndex(3), new Identifier("O")));
    (*signals_only)[5]->append(new IndexToNameSubstitution(new TableIndex(4), new Identifier("P")));
    // Slot 2 is filled before slot 1, yet the expected line has types ahead of functions, so the
    // printed order does not follow the order of filling. A predefined type prints as $2 and a
    // predefined function as its quoted name.
    IndexSubstitutionArray *mixed = new IndexSubstitutionArray;
    (*mixed)[2]->append(new PredefinedFunctionSubstitution(new Identifier("mod"), new Identifier("f")));
    (*mixed)[1]->append(new IndexToNameSubstitution(new PredefinedSymbolIndex(2), new Identifier("T")));
    IndexList *execs = new IndexList(new TableIndex(2));
    execs->cons(new TableIndex(1));
    // The second argument fixes the number of branches, and that many must be appended before the
    // fork is printed; StatementFaults shows that too few or too many end the run.
    ForkStatement *fork = new ForkStatement(At(9), 2, Src(1, 1));
    fork->AppendToBranchList(At(3));
    fork->AppendToBranchList(At(6));
    TableIndexRefStack *no_traps = new TableIndexRefStack, *one_trap = new TableIndexRefStack,
                       *two_traps = new TableIndexRefStack;
    one_trap->Push(At(12));
    two_traps->Push(At(20));  // the outer trap
    // The trap pushed last is printed first, so this stack gives (7, 21, 20) when the statement's
    // own reference is 7.
    two_traps->Push(At(21));

    // Some arguments do not reach the line as given. The first number of a Parallel prints in ic8
    // as [0] for 0, [2] for 1 and [3] for 2; ic7 writes it in braces and ic6 leaves it out.
    // Sigscope and Trapscope receive position 9 9 but print just the positions of their signals.
    struct Case {
        Statement *statement;
        // One statement class can change shape with the dialect: a PauseStatement is "Pause: (2)
        // <0> 1" in ic8 but "Halt: <2> 1" in ic7, where its second reference is left out.
        Dialect dialect;
        const char *line;
    } cases[] = {
        {new ActionStatement(new TableIndex(4), At(0), Src(3, 3)), ic8, "Action: [4] (0) %lc: 3 3 0%"},
        {new ActionStatement(new TableIndex(4), At(0), nullptr), ic7, "Action: [4] (0) "},
        {new TestStatement(new TableIndex(2), At(5), At(6), Src(4, 1)), ic8,
         "Test: [2] (5,6) %lc: 4 1 0%"},
        {NewTestStatement(new TableIndex(2), At(5), At(6), Src(4, 1), nullptr, nullptr), ic8,
         "Test: [2] (5,6) %lc: 4 1 0%"},
        {NewTestStatement(new TableIndex(2), At(5), At(6), Src(4, 1), Src(5, 2), nullptr), ic7,
         "Test: [2] (5 %lc: 5 2 0%,6) %lc: 4 1 0%"},
        {NewTestStatement(new TableIndex(2), At(5), At(6), Src(4, 1), Src(5, 2), Src(6, 2)), ic8,
         "Test: [2] (5 %lc: 5 2 0%,6 %lc: 6 2 0%) %lc: 4 1 0%"},
        {NewPresentStatement(new BooleanVariable(new TableIndex(1)), At(2), At(3), Src(1, 2), nullptr, Src(7, 1)),
         ic8, "Present: [1] (2,3 %lc: 7 1 0%) %lc: 1 2 0%"},
        {NewPresentStatement(new BooleanVariable(new TableIndex(4)), At(5), At(6), Src(2, 3), nullptr, nullptr),
         ic7, "Present: [4] (5,6) %lc: 2 3 0%"},
        {new PresentStatement(new BooleanVariable(new TableIndex(4)), At(5), At(6), Src(2, 3)), ic7,
         "Present: [4] (5,6) %lc: 2 3 0%"},
        {new SignalPresentStatement(new TableIndex(4), At(5), At(6), nullptr), ic6, "Present: [4] (5,6) "},
        {new AccessStatement(new TableIndex(3), At(4), Src(2, 2)), ic7, "Access: [3] (4) %lc: 2 2 0%"},
        {new AccessStatement(Signals({1, 2}), At(4)), ic8, "Access: [\n   1 %lc: 2 1 0%,\n   2 %lc: 2 2 0%\n] (4)"},
        {new EmitStatement(new TableIndex(0), At(0), Src(3, 3)), ic8, "Emit: [0] (0) %lc: 3 3 0%"},
        {new UpdatedStatement(new TableIndex(1), At(7), Src(3, 3)), ic8, "Updated: [1] (7) %lc: 3 3 0%"},
        {new ResetStatement(new TableIndex(1), At(7), Src(3, 3)), ic6, "Reset: [1] (7) %lc: 3 3 0%"},
        {new GoloopStatement(At(1), 1, Src(2, 1)), ic8, "Goloop: (1) %lc: 2 1 0%"},
        {new ReturnStatement(0, Src(3, 10)), ic8, "Return: 0 %lc: 3 10 0%"},
        {new PauseStatement(At(0), At(2), 1, Src(2, 1)), ic8, "Pause: (2) <0> 1 %lc: 2 1 0%"},
        {new PauseStatement(At(2), At(1), 1, Src(2, 1)), ic7, "Halt: <2> 1 %lc: 2 1 0%"},
        {new ExecPauseStatement(At(2), At(1), new TableIndex(0), 3, Src(2, 1)), ic8,
         "Pause: [0] (1) <2> 3 %lc: 2 1 0%"},
        {new ExecPauseStatement(At(2), At(1), execs, 3, Src(2, 1)), ic7, "Halt: <2> 3  {1, 2}%lc: 2 1 0%"},
        {new StayStatement(At(2), Src(5, 5)), ic8, "Stay: <2> %lc: 5 5 0%"},
        {new WatchdogStatement(At(3), At(0), Src(5, 5)), ic8, "Watchdog: {3} <0> %lc: 5 5 0%"},
        {new WeakdogStatement(At(3), At(0), nullptr), ic8, "Weakdog: {3} <0> "},
        {fork, ic8, "Fork: {9} (3, 6) %lc: 1 1 0%"},
        {new ParallelStatement(0, At(0), no_traps, At(0), Src(1, 1)), ic8, "Parallel: [0] (0) <0> %lc: 1 1 0%"},
        {new ParallelStatement(1, At(0), one_trap, At(0), Src(1, 1)), ic8, "Parallel: [2] (0, 12) <0> %lc: 1 1 0%"},
        {new ParallelStatement(1, At(0), one_trap, At(0), Src(1, 1)), ic7, "Parallel: {2} (0, 12) <0> %lc: 1 1 0%"},
        {new ParallelStatement(1, At(0), one_trap, At(0), Src(1, 1)), ic6, "Parallel: (0, 12) <0> %lc: 1 1 0%"},
        {new ParallelStatement(2, At(7), two_traps, At(0), nullptr), ic8, "Parallel: [3] (7, 21, 20) <0> "},
        {new EndScopeStatement(2, At(0), one_trap, At(4), nullptr), ic8, "Endscope: [3] (0, 12) <4> "},
        {new BranchselStatement(At(2), 1), ic8, "Branchsel: [1] <2>"},
        {new ExitStatement(At(2), 0, Src(3, 1)), ic8, "Exit: [0] {2} %lc: 3 1 0%"},
        {new ExitStatement(At(2), 3, Src(3, 1)), ic7, "Exit: {2} 3 %lc: 3 1 0%"},
        {new SigScopeStatement(Signals({0}), At(2), At(3), Src(9, 9)), ic8, "Sigscope: [\n   0 %lc: 2 1 0%\n] {2} (3)"},
        {new TrapScopeStatement(Signals({4, 5}), At(2), At(3), Src(9, 9)), ic8,
         "Trapscope: [\n   4 %lc: 2 1 0%,\n   5 %lc: 2 2 0%\n] {2} (3)"},
        {new CopymoduleStatement(nullptr, new Identifier("Sub"), nullptr, new FirstIndex, At(0), At(0), Src(4, 2)),
         ic8, "Run: Sub [ -] (0) <0> %lc: 4 2 0%"},
        {new CopymoduleStatement(new Identifier("Inst"), new Identifier("Sub"), signals_only, new TableIndex(2),
                                 At(5), At(0), Src(4, 2)),
         ic8, "Run: Inst / Sub [ signals: O = 3, P = 4 ; 2] (5) <0> %lc: 4 2 0%"},
        {new CopymoduleStatement(nullptr, new Identifier("Sub"), mixed, new FirstIndex, At(5), At(0), Src(4, 2)), ic7,
         "Run: Sub [ types: T = $2 ; functions: f = \"mod\" ; first:] <0> (5) %lc: 4 2 0%"},
    };
    for (const Case &c : cases) EXPECT_EQ(Print(c.statement, c.dialect), c.line);
}

// In a file with position marks a statement writes only the positions read from a mark; a branch
// position that writes nothing keeps its blank, and the pause table keeps the same entries.
TEST_F(StatementPrint, PositionsOfAMarkedFile) {
    SetDialect(ic8);
    // With this flag on, a position prints when its third argument is 1. The positions from
    // Signals, built with two arguments, print nothing, which is why the Access case ends its
    // signal line in a bare blank.
    TextPointer::FileContainsAtLineColumnPragma = 1;
    TextPointer *marked = new TextPointer(5, 2, 1), *unmarked = new TextPointer(6, 2, 0);
    struct Case {
        Statement *statement;
        const char *line;
    } cases[] = {
        {NewTestStatement(new TableIndex(2), At(5), At(6), marked, unmarked, marked),
         "Test: [2] (5 ,6 %lc: 5 2 0%) %lc: 5 2 0%"},
        {new EmitStatement(new TableIndex(0), At(1), unmarked), "Emit: [0] (1) "},
        {new ReturnStatement(0, marked), "Return: 0 %lc: 5 2 0%"},
        {new AccessStatement(Signals({1}), At(4)), "Access: [\n   1 \n] (4)"},
    };
    for (const Case &c : cases) EXPECT_EQ(Print(c.statement, ic8), c.line);

    // The statement table is handed the pause table and adds a row to it for each return or pause
    // it receives; nothing here fills the pause table directly.
    SourcePragmaTable *pauses = new SourcePragmaTable(new Identifier("pauses"));
    StatementTable *table = new StatementTable(new Identifier("statements"), At(0), pauses);
    table->AddStatement(new ReturnStatement(0, unmarked));
    table->AddStatement(new PauseStatement(At(1), At(1), 1, marked));
    // A statement without a position still takes a row. Skipping it would shift later positions
    // away from their halt numbers.
    table->AddStatement(new PauseStatement(At(1), At(1), 2, nullptr));
    ASSERT_EQ(pauses->Count(), 3u);
    // Pointers are compared because an unmarked position and a null one print the same empty row,
    // as rows 0 and 2 of the text below show.
    EXPECT_EQ(pauses->Ith(0), unmarked);
    EXPECT_EQ(pauses->Ith(1), marked);
    EXPECT_EQ(pauses->Ith(2), nullptr);
    std::ostringstream out;
    out << pauses;
    EXPECT_EQ(out.str(), "pauses: 3\n0: \n1: %lc: 5 2 0%\n2: \nend:\n\n");
}

TEST(SignalIndexInfoList, KeepsFirstAppearanceOfEachIndex) {
    // Columns run from 1 to 5 here. The second 3 and the second 1, at columns 3 and 4, are
    // dropped, and 2 keeps column 5. Signals makes a new TableIndex for each number, so duplicates
    // are recognised by value, not by object.
    SignalIndexInfoList *list = Signals({3, 1, 3, 1, 2});
    EXPECT_EQ(list->size(), 3);
    std::ostringstream out;
    out << list;
    EXPECT_EQ(out.str(), "3 %lc: 2 1 0%,\n   1 %lc: 2 2 0%,\n   2 %lc: 2 5 0%");
}

// Each index once, in the order of first appearance; a gather given nothing has no list, and a
// list grown by appending keeps its entries.
TEST(SignalIndexInfoGather, KeepsFirstAppearanceOfEachIndex) {
    SignalIndexInfoGather none;
    // Callers must be ready for a null list. An empty list object is a different case: an
    // AccessStatement given one ends the run when it is printed.
    EXPECT_EQ(none.List(), nullptr);

    SignalIndexInfoGather reads;
    TableIndex *three = new TableIndex(3), *one = new TableIndex(1), *two = new TableIndex(2);
    reads.Add(new TextPointer(2, 1), three);
    reads.Add(new TextPointer(2, 2), one);
    reads.Add(new TextPointer(2, 3), new TableIndex(3));  // another index object, the same number
    // Position 1 1 lies before the others in the source, yet index 2 comes out third: the order is
    // that of the Add calls, not of the positions.
    reads.Add(SignalIndexInfo(new TextPointer(1, 1), two));
    reads.Add(SignalIndexInfo(new TextPointer(9, 9), one));
    // Gathering must be finished by now, because an Add after List ends the run with an internal
    // error.
    SignalIndexInfoList *list = reads.List();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(reads.List(), list);
    EXPECT_EQ(list->size(), 3);
    std::ostringstream out;
    out << list;
    EXPECT_EQ(out.str(), "3 %lc: 2 1 0%,\n   1 %lc: 2 2 0%,\n   2 %lc: 1 1 0%");
    SignalIndexInfoListIterator next(list);
    EXPECT_EQ(next()->index, three);
    EXPECT_EQ(next()->index, one);
    EXPECT_EQ(next()->index, two);
    EXPECT_EQ(next(), nullptr);

    for (unsigned n = 10; n < 30; ++n) list->append(new SignalIndexInfo(new TextPointer(n, 1), new TableIndex(n)));
    list->append(new SignalIndexInfo(new TextPointer(7, 7), new TableIndex(12)));  // already there
    ASSERT_EQ(list->size(), 23);
    EXPECT_EQ(list->Entry(0)->index, three);
    for (int i = 3; i < 23; ++i) {
        EXPECT_EQ(list->Entry(i)->index->IndexClass()->Value(), unsigned(i + 7));
        EXPECT_EQ(list->Entry(i)->position->GetLine(), unsigned(i + 7));
    }
}

// Statements are kept in fixed chunks: numbers, lines and the search for unbound references hold
// across the chunk boundaries of a large table.
TEST(StatementTable, LargeTablesKeepTheirNumbers) {
    SetDialect(ic8);
    const unsigned statements = 5000;
    TableIndexRef *start = At(0);
    StatementTable *table = new StatementTable(new Identifier("statements"), start,
                                               new SourcePragmaTable(new Identifier("pauses")));
    std::vector<Statement *> added;
    std::vector<TableIndexRef *> nexts;
    for (unsigned i = 0; i < statements; ++i) {
        // The next free address is the number the next added statement will have, which is how a
        // reference can be bound to a statement not yet added.
        EXPECT_EQ(table->NextFreeAddress(), i);
        nexts.push_back(new TableIndexRef);
        added.push_back(new EmitStatement(new TableIndex(i), nexts.back(), nullptr));
        table->AddStatement(added.back());
    }
    EXPECT_EQ(table->Count(), statements);
    EXPECT_GE(table->Capacity(), statements);
    for (unsigned i = 0; i < statements; ++i) ASSERT_EQ(table->Ith(i), added[i]);
    // Number 4000 is left out, far from the start, so the search has to pass through thousands of
    // bound statements and report exactly that one.
    for (unsigned i = 0; i < statements; ++i)
        if (i != 4000) nexts[i]->SetAddress(i);
    unsigned where = 0;
    ASSERT_TRUE(table->FindUnboundReference(where));
    EXPECT_EQ(where, 4000u);
    nexts[4000]->SetAddress(0);
    EXPECT_FALSE(table->FindUnboundReference(where));
    std::ostringstream out;
    out << table;
    EXPECT_NE(out.str().find("\n1023: Emit: [1023] (1023) \n1024: Emit: [1024] (1024) \n"), std::string::npos);
    EXPECT_NE(out.str().find("\n4999: Emit: [4999] (4999) \nend:\n"), std::string::npos);
}

TEST(StatementTable, BlockCountsGoloopsExitLevelsAndPauses) {
    SetDialect(ic8);
    SourcePragmaTable *pauses = new SourcePragmaTable(new Identifier("pauses"));
    TableIndexRef *start = new TableIndexRef;
    StatementTable *table = new StatementTable(new Identifier("statements"), start, pauses);
    // Asking for the halt number does not use it up: the next line asks again and the return still
    // gets 0. The number moves on when a return or pause is added.
    EXPECT_EQ(table->NextHaltReturnIndex(), 0u);
    table->AddStatement(new ReturnStatement(table->NextHaltReturnIndex(), Src(4, 1)));
    start->SetAddress(table->NextFreeAddress());
    TableIndexRef *loop = new TableIndexRef;
    // The loop reference is passed while still unbound, since its target does not exist yet. It is
    // bound to 2 before the goloop is added and prints as (2).
    table->AddStatement(new PauseStatement(At(0), loop, table->NextHaltReturnIndex(), Src(2, 3)));
    EXPECT_EQ(table->CurrentAddress(), 1u);
    loop->SetAddress(table->NextFreeAddress());
    table->AddStatement(new GoloopStatement(At(1), table->TakeGoloopNumber(), Src(2, 1)));
    // The level is kept as a maximum: the later call with 2 does not lower it, and the header says
    // exitlevels: 3.
    table->SetMaxExitLevel(3);
    table->SetMaxExitLevel(2);
    EXPECT_EQ(pauses->Count(), 2u);
    unsigned where = 99;
    EXPECT_FALSE(table->FindUnboundReference(where));
    std::ostringstream out;
    out << table;
    EXPECT_EQ(out.str(),
              "statements: 3\nstartpoint: 1\ngoloops: 1\nexitlevels: 3\n"
              "0: Return: 0 %lc: 4 1 0%\n1: Pause: (2) <0> 1 %lc: 2 3 0%\n2: Goloop: (1) %lc: 2 1 0%\nend:\n");
    std::ostringstream pause_lines;
    pause_lines << pauses;
    EXPECT_EQ(pause_lines.str(), "pauses: 2\n0: %lc: 4 1 0%\n1: %lc: 2 3 0%\nend:\n\n");
}

TEST(StatementTable, FindsTheFirstStatementWithAnUnboundReference) {
    SourcePragmaTable *pauses = new SourcePragmaTable(new Identifier("pauses"));
    // The start reference stays unbound until the end of the test. It is reported after the
    // statements, so the search names statements 2, 3 and 4 first.
    TableIndexRef *start = new TableIndexRef;
    StatementTable *table = new StatementTable(new Identifier("statements"), start, pauses);
    table->AddStatement(new ReturnStatement(0, nullptr));
    TableIndexRef *then_ref = new TableIndexRef, *alias = new TableIndexRef, *else_ref = new TableIndexRef;
    // An alias has no address of its own here; it counts as bound once the reference it leads to
    // is bound.
    alias->SetReferenceIndex(else_ref);
    table->AddStatement(new EmitStatement(new TableIndex(0), At(0), nullptr));
    table->AddStatement(new TestStatement(new TableIndex(0), then_ref, alias, nullptr));
    unsigned where = 0;
    ASSERT_TRUE(table->FindUnboundReference(where));
    // Statement 0 has no reference and statement 1 is bound, so 2 is the first hit. Both then_ref
    // and else_ref must be bound before the search moves past it.
    EXPECT_EQ(where, 2u);
    then_ref->SetAddress(0);
    ASSERT_TRUE(table->FindUnboundReference(where));  // the alias leads to nothing yet
    EXPECT_EQ(where, 2u);
    else_ref->SetAddress(1);
    TableIndexRefStack traps;
    TableIndexRef *trap = new TableIndexRef;
    traps.Push(trap);
    table->AddStatement(new ParallelStatement(1, At(0), &traps, At(0), nullptr));
    traps.Pop();  // the synchroniser keeps the exits it was made with
    ASSERT_TRUE(table->FindUnboundReference(where));  // an exit of the synchroniser
    EXPECT_EQ(where, 3u);
    trap->SetAddress(2);
    ForkStatement *fork = new ForkStatement(At(3), 2, nullptr);
    TableIndexRef *second_branch = new TableIndexRef;
    fork->AppendToBranchList(At(5));
    fork->AppendToBranchList(second_branch);
    table->AddStatement(fork);
    ASSERT_TRUE(table->FindUnboundReference(where));  // a branch of the fork
    EXPECT_EQ(where, 4u);
    second_branch->SetAddress(3);
    ASSERT_TRUE(table->FindUnboundReference(where));  // the start point
    // Statements run from 0 to 4, so 5 is the statement count and stands for the start point
    // rather than for a statement.
    EXPECT_EQ(where, 5u);
    start->SetAddress(1);
    EXPECT_FALSE(table->FindUnboundReference(where));
}

// EXPECT_EXIT runs its statement in a child process, so the exit does not end the test run, and
// then checks the exit code and matches the text written to stderr against the pattern.
TEST(StatementFaults, EndTheRunWithAnInternalError) {
    // The line number is matched as any digits so that edits to the reporting source do not break
    // the test.
    const char fault[] = "Internal error #2\\.6\\.1: \"statement\", line [0-9]+";
    EXPECT_EXIT(Print(new ForkStatement(At(1), 2, nullptr), ic8), ::testing::ExitedWithCode(1), fault);
    EXPECT_EXIT(
        {
            SignalIndexInfoGather reads;
            reads.Add(new TextPointer(1, 1), new TableIndex(1));
            reads.List();
            reads.Add(new TextPointer(1, 2), new TableIndex(2));
        },
        ::testing::ExitedWithCode(1), fault);
    // Here the second append exceeds the count of 1 and fails at once, without any printing.
    EXPECT_EXIT(
        {
            ForkStatement *fork = new ForkStatement(At(1), 1, nullptr);
            fork->AppendToBranchList(At(2));
            fork->AppendToBranchList(At(3));
        },
        ::testing::ExitedWithCode(1), fault);
    EXPECT_EXIT(Print(new AccessStatement(new SignalIndexInfoList, At(1)), ic8), ::testing::ExitedWithCode(1), fault);
    IndexSubstitutionArray *bad = new IndexSubstitutionArray;
    (*bad)[2]->append(new PredefinedFunctionSubstitution(new Identifier("xor"), new Identifier("f")));
    EXPECT_EXIT(Print(new CopymoduleStatement(nullptr, new Identifier("M"), bad, new FirstIndex, At(0), At(0), nullptr),
                      ic8),
                ::testing::ExitedWithCode(1), fault);
    // The start reference was left unbound, so the table cannot be written. A caller can find this
    // beforehand with FindUnboundReference.
    EXPECT_EXIT(
        {
            StatementTable *table = new StatementTable(new Identifier("statements"), new TableIndexRef,
                                                       new SourcePragmaTable(new Identifier("pauses")));
            std::ostringstream out;
            out << table;
        },
        ::testing::ExitedWithCode(1), fault);
}

// A test expression that counts its destructions.
class CountedTest : public ::BooleanExpr {
public:
    explicit CountedTest(int &gone) : gone(gone) { kind = VariableKind; }
    ~CountedTest() override { ++gone; }
    void print(std::ostream &out) override { out << "t"; }

private:
    // Refers to the caller's counter, which must therefore outlive the expressions that count into
    // it.
    int &gone;
};

// A presence test of one signal keeps the signal's index and owns nothing; a test of several
// signals owns its expression, whatever room its branches' positions take.
TEST(PresentStatements, OnlyATestOfSeveralSignalsOwnsItsExpression) {
    struct Case {
        const char *what;
        bool several;
        TextPointer *then_position;
        bool owns;
    } cases[] = {
        {"one signal", false, nullptr, false},
        {"one signal, a branch's position", false, Src(3, 1), false},
        {"two signals", true, nullptr, true},
        {"two signals, a branch's position", true, Src(3, 1), true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        BooleanExpr *test = new BooleanVariable(new TableIndex(1));
        if (c.several) {
            front::BooleanOr *either = new front::BooleanOr;
            either->Append(test);
            either->Append(new BooleanVariable(new TableIndex(2)));
            test = either;
        }
        SwitchStatement *statement = NewPresentStatement(test, At(4), At(5), Src(2, 2), c.then_position, nullptr);
        EXPECT_EQ(statement->OwnsParts(), c.owns);
        EXPECT_EQ(statement->ThenPosition(), c.then_position);
        std::string printed = Print(statement, ic8);
        // Searching with rfind from 0 can match just at the beginning, so this tests the prefix.
        // One signal prints as its index, several as an expression that begins with or.
        EXPECT_EQ(printed.rfind(c.several ? "Present: [or" : "Present: [1] (4", 0), 0u) << printed;
        if (c.owns) delete statement;
    }
}

// The table owns its statements: destroying it destroys each of them, and a presence test its
// whole expression (the module's room is given back afterwards, where no destructor runs).
TEST(StatementTable, DestroysItsStatementsAndTheirTests) {
    int gone = 0;
    StatementTable *table = new StatementTable(new Identifier("statements"), At(0),
                                               new SourcePragmaTable(new Identifier("pauses")));
    table->AddStatement(new ReturnStatement(0, nullptr));
    // Four CountedTest objects go in: one here, two inside the and below (one of them under a
    // not), and one after the long run of emits.
    table->AddStatement(new PresentStatement(new CountedTest(gone), At(0), At(0), nullptr));
    front::BooleanAnd *both = new front::BooleanAnd;
    both->Append(new front::BooleanNot(new CountedTest(gone)));
    both->Append(new CountedTest(gone));
    table->AddStatement(NewPresentStatement(both, At(0), At(0), nullptr, Src(1, 1), nullptr));
    table->AddStatement(new EmitStatement(new TableIndex(0), At(0), nullptr));
    // The emits put the last presence test far behind the others, so destruction has to cover the
    // table's later part as well.
    for (int i = 0; i < 3000; ++i) table->AddStatement(new EmitStatement(new TableIndex(0), At(0), nullptr));
    table->AddStatement(new PresentStatement(new CountedTest(gone), At(0), At(0), nullptr));
    EXPECT_EQ(gone, 0);
    delete table;
    EXPECT_EQ(gone, 4);
}

}  // namespace
