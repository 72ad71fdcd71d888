// The numbered tables: appending numbers a symbol by its position, the ic block frame, growth,
// and the order in which SymbolTables writes its eleven tables.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "front/identifier.h"
#include "front/index.h"
#include "front/tables.h"
#include "front/tests/compile_fixture.h"

// Leaks kept: the front end keeps its symbols, trees and tables until the run ends and frees none
// of them; the tests build them as the front end does.

namespace {

// An entry that prints its text and keeps the index its table gives.
class Entry : public Symbol {
public:
    explicit Entry(const char *text) : text(text) {}
    void SetTableIndex(front::TableIndex *given) override { index = given; }
    front::Index *MyIndex() override { return index; }
    void print(std::ostream &out) override { out << text; }

    const char *text;
    front::TableIndex *index = nullptr;
};

TEST(SymbolTable, AppendingNumbersByPosition) {
    SymbolTable *table = new SymbolTable(new Identifier("functions"));
    EXPECT_EQ(Print(table), "");

    Entry *f = new Entry("f (): $1 %lc: 2 3 0%");
    Entry *g = new Entry("");
    table->Append(f);
    table->Append(g);
    EXPECT_EQ(f->index->Value(), 0u);
    EXPECT_EQ(g->index->Value(), 1u);
    EXPECT_EQ(table->Entry(1), g);
    // An entry with an empty text still has its line.
    EXPECT_EQ(Print(table), "functions: 2\n0: f (): $1 %lc: 2 3 0%\n1: \nend:\n\n");
}

TEST(SymbolTable, TheHundredAndFirstEntryGrowsTheTable) {
    SymbolTable *table = new SymbolTable(new Identifier("variables"));
    Entry *entries[101];
    for (unsigned i = 0; i < 101; ++i) {
        entries[i] = new Entry("$1");
        table->Append(entries[i]);
        EXPECT_EQ(table->Capacity(), i < 100 ? 100u : 200u);
    }
    for (unsigned i = 0; i < 101; ++i) {
        EXPECT_EQ(table->Entry(i), entries[i]);
        EXPECT_EQ(entries[i]->index->Value(), i);
    }
    std::string printed = Print(table);
    EXPECT_EQ(printed.substr(0, 16), "variables: 101\n0");
    EXPECT_NE(printed.find("\n99: $1\n100: $1\nend:\n\n"), std::string::npos);
}

// Past the first growth a large table grows with its size, not by a fixed step.
TEST(SymbolTable, LargeTablesKeepTheirNumbers) {
    SymbolTable *table = new SymbolTable(new Identifier("actions"));
    Entry *entries[5000];
    for (unsigned i = 0; i < 5000; ++i) {
        entries[i] = new Entry("x");
        table->Append(entries[i]);
        if (i == 200) {
            EXPECT_EQ(table->Capacity(), 400u);
        }
    }
    EXPECT_EQ(table->Count(), 5000u);
    EXPECT_GE(table->Capacity(), 5000u);
    EXPECT_LT(table->Capacity(), 10000u);
    for (unsigned i = 0; i < 5000; ++i) {
        ASSERT_EQ(table->Entry(i), entries[i]);
        ASSERT_EQ(entries[i]->index->Value(), i);
    }
}

// A table class that forgot how to print its entries.
class Unprintable : public Table {
public:
    Unprintable() : Table(new Identifier("types")) { count = 1; }
};

TEST(TableDeathTest, BaseEntryPrinterIsNeverMeantToRun) {
    EXPECT_EXIT(Print(new Unprintable), ::testing::ExitedWithCode(1),
                "Internal error #2\\.6\\.1: \"tables\", line [0-9]+");
}

TEST(SymbolDeathTest, OperationsAKindMustReplace) {
    const char fault[] = "Internal error #2\\.6\\.1: \"tables\", line [0-9]+";
    EXPECT_EXIT((new SymbolTable(new Identifier("x")))->Append(new Symbol), ::testing::ExitedWithCode(1), fault);
    std::ostringstream out;
    EXPECT_EXIT(out << new Symbol, ::testing::ExitedWithCode(1), fault);
    EXPECT_EXIT((new Symbol)->MyIndex(), ::testing::ExitedWithCode(1), fault);
    EXPECT_EXIT((new Symbol)->SetExecPositions(nullptr), ::testing::ExitedWithCode(1), fault);
}

TEST(Symbol, DefaultsAnswerNothing) {
    Symbol *symbol = new Symbol;
    EXPECT_EQ(symbol->IsSameSymbol(new Identifier("x")), 0);
    EXPECT_EQ(symbol->IsInPreviousTree(), 0);
    EXPECT_EQ(symbol->IsReturn(), 0);
    EXPECT_EQ(symbol->GetName(), nullptr);
    EXPECT_EQ(symbol->GetExecPositions(), nullptr);
}

TEST(SymbolTables, TablesInIcOrderAndOnlyNonEmptyOnes) {
    SymbolTables *tables = new SymbolTables;
    std::ostringstream empty;
    empty << tables;
    EXPECT_EQ(empty.str(), "");

    // One entry in every table but "tasks", added in holding order; each is numbered 0 in its own.
    struct Row {
        SymbolTable *table;
        const char *name;
    } rows[] = {
        {tables->types, "types"},         {tables->variables, "variables"},
        {tables->constants, "constants"}, {tables->signals, "signals"},
        {tables->implications, "implications"}, {tables->exclusions, "exclusions"},
        {tables->functions, "functions"}, {tables->procedures, "procedures"},
        {tables->execs, "execs"},         {tables->actions, "actions"},
    };
    for (const Row &row : rows) {
        Entry *entry = new Entry(row.name);
        row.table->Append(entry);
        EXPECT_EQ(entry->index->Value(), 0u);
        std::ostringstream name;
        name << row.table->Name();
        EXPECT_EQ(name.str(), row.name);
    }
    std::ostringstream out;
    out << tables;
    std::string expected;
    for (const char *name : {"types", "constants", "functions", "procedures", "signals", "implications",
                             "exclusions", "variables", "execs", "actions"})
        expected += std::string(name) + ": 1\n0: " + name + "\nend:\n\n";
    EXPECT_EQ(out.str(), expected);
}

}  // namespace
