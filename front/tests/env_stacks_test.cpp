// The environment: lookups in the three report modes on each of the eight stacks, shadowing and
// marks, merging a block environment, growth, the previous-signal chain and the bookkeeping of
// return signals.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <sstream>
#include <string>

#include "front/env_tables.h"
#include "front/identifier.h"
#include "front/index.h"
#include "front/lists.h"
#include "front/messages.h"
#include "front/tests/compile_fixture.h"
#include "front/text_pointer.h"

// Leaks kept: the front end keeps its symbols, trees and tables until the run ends and frees none
// of them; the tests build them as the front end does.

namespace {

// A symbol with a name and, for the signal stack, the signal properties.
class Named : public Symbol {
public:
    explicit Named(const char *text, int in_previous_tree = 0, int is_return = 0)
        : name(new Identifier(text)), index(new front::TableIndex(0)),
          in_previous_tree(in_previous_tree), is_return(is_return) {}
    int IsSameSymbol(Identifier *other) override { return *name == *other; }
    front::Index *MyIndex() override { return index; }
    int IsInPreviousTree() override { return in_previous_tree; }
    int IsReturn() override { return is_return; }
    Identifier *GetName() override { return name; }
    TextPointerList *GetExecPositions() override { return uses; }
    void SetExecPositions(TextPointerList *list) override { uses = list; }
    void print(std::ostream &out) override { out << name; }

    Identifier *name;
    front::Index *index;
    int in_previous_tree;
    int is_return;
    TextPointerList *uses = nullptr;
};

// A use of a name at a position of its own, as the parser makes it.
Identifier *Use(const char *text, unsigned line = 7, unsigned column = 3) {
    return new Identifier(text, new TextPointer(line, column));
}

// Collects what the error package prints and how many errors were counted.
class Reports : public ::testing::Test {
protected:
    void SetUp() override {
        front::error.SetStream(&printed);
        errors_before = ErrorsDetected;
    }
    void TearDown() override { front::error.SetStream(&std::cerr); }
    std::string Printed() {
        std::string text = printed.str();
        printed.str("");
        return text;
    }
    int Counted() const { return ErrorsDetected - errors_before; }

    std::ostringstream printed;
    int errors_before = 0;
};

struct StackKind {
    const char *name;
    SymbolStack *(*of)(Environment *);
    const char *redeclared;  // message of mode 1
    const char *undeclared;  // message of mode 2
};

const StackKind kinds[] = {
    {"types", [](Environment *e) -> SymbolStack * { return e->types; }, "#2.4.1:", "already declared type: x"},
    {"variables", [](Environment *e) -> SymbolStack * { return e->variables; }, "#2.4.2:",
     "already declared constant or variable: x"},
    {"signals", [](Environment *e) -> SymbolStack * { return e->signals; }, "#2.4.3:", "already declared signal: x"},
    {"functions", [](Environment *e) -> SymbolStack * { return e->functions; }, "#2.4.5:",
     "already declared function: x"},
    {"procedures", [](Environment *e) -> SymbolStack * { return e->procedures; }, "#2.4.6:",
     "already declared procedure: x"},
    {"tasks", [](Environment *e) -> SymbolStack * { return e->tasks; }, "#2.4.7:", "already declared task: x"},
    {"exceptions", [](Environment *e) -> SymbolStack * { return e->exceptions; }, "#2.4.4:",
     "already declared exception: x"},
    {"current exceptions", [](Environment *e) -> SymbolStack * { return e->current_exceptions; }, "#2.4.4:",
     "already declared exception: x"},
};

const char *const undeclared[][2] = {
    {"#2.4.8:", "undeclared type: y"},      {"#2.4.9:", "undeclared variable: y"},
    {"#2.4.10:", "undeclared signal: y"},   {"#2.4.12:", "undeclared function: y"},
    {"#2.4.13:", "undeclared procedure: y"}, {"#2.4.14:", "undeclared task: y"},
    {"#2.4.11:", "undeclared exception: y"}, {"#2.4.11:", "undeclared exception: y"},
};

using Lookup = Reports;

// Each mode reports what it says on each stack, and only that.
TEST_F(Lookup, ModesOnEveryStack) {
    for (int k = 0; k < 8; ++k) {
        SCOPED_TRACE(kinds[k].name);
        Environment *env = new Environment;
        SymbolStack *stack = kinds[k].of(env);
        stack->PushEntry(new Named("x"));

        // Mode 0: the answer, nothing printed.
        EXPECT_EQ(stack->SymbolExists(Use("x"), NoMessage), 1);
        EXPECT_EQ(stack->SymbolExists(Use("y"), NoMessage), 0);
        EXPECT_EQ(Printed(), "");
        EXPECT_EQ(Counted(), 0);

        // Mode 1: found is a redeclaration, at the searched name's position; absent is silent.
        EXPECT_EQ(stack->SymbolExists(Use("x", 4, 9), RedeclarationMessage), 1);
        std::string text = Printed();
        EXPECT_NE(text.find(std::string("Error ") + kinds[k].redeclared), std::string::npos) << text;
        EXPECT_NE(text.find(kinds[k].undeclared), std::string::npos) << text;
        EXPECT_NE(text.find("line 4, col 9"), std::string::npos) << text;
        EXPECT_EQ(stack->SymbolExists(Use("y"), RedeclarationMessage), 0);
        EXPECT_EQ(Printed(), "");
        EXPECT_EQ(Counted(), 1);

        // Mode 2: absent is an undeclared name; found is silent.
        EXPECT_EQ(stack->SymbolExists(Use("y", 5, 1), UndeclaredMessage), 0);
        text = Printed();
        EXPECT_NE(text.find(std::string("Error ") + undeclared[k][0]), std::string::npos) << text;
        EXPECT_NE(text.find(undeclared[k][1]), std::string::npos) << text;
        EXPECT_NE(text.find("line 5, col 1"), std::string::npos) << text;
        EXPECT_EQ(stack->SymbolExists(Use("x"), UndeclaredMessage), 1);
        EXPECT_EQ(Printed(), "");
        EXPECT_EQ(Counted(), 2);
        errors_before = ErrorsDetected;
    }
}

TEST(Shadowing, NewestOfTheNameWinsAndKindsDoNotClash) {
    Environment *env = new Environment;
    Named *old_x = new Named("x"), *y = new Named("y"), *new_x = new Named("x");
    Named *signal_x = new Named("x");
    env->variables->PushEntry(old_x);
    env->variables->PushEntry(y);
    env->variables->PushEntry(new_x);
    env->signals->PushEntry(signal_x);

    EXPECT_EQ(env->variables->SymbolExists(Use("x"), NoMessage), 1);
    EXPECT_EQ(env->variables->GetEntry(Use("x")), new_x);
    // A lookup of another name than the one just searched scans again.
    EXPECT_EQ(env->variables->GetEntry(Use("y")), y);
    EXPECT_EQ(env->signals->GetEntry(Use("x")), signal_x);
    EXPECT_EQ(env->types->SymbolExists(Use("x"), NoMessage), 0);

    // A name found, then hidden by a later push, denotes the later symbol.
    EXPECT_EQ(env->variables->SymbolExists(Use("y"), NoMessage), 1);
    Named *hiding_y = new Named("y");
    env->variables->PushEntry(hiding_y);
    EXPECT_EQ(env->variables->GetEntry(Use("y")), hiding_y);
}

// A symbol that answers to a name it does not give by GetName is still found.
class Nameless : public Symbol {
public:
    explicit Nameless(const char *text) : name(new Identifier(text)) {}
    int IsSameSymbol(Identifier *other) override { return *name == *other; }
    void print(std::ostream &out) override { out << "nameless " << name; }
    Identifier *name;
};

TEST(Shadowing, NamedAndNamelessSymbolsInPushingOrder) {
    Environment *env = new Environment;
    Named *first = new Named("x");
    Nameless *second = new Nameless("x");
    Named *third = new Named("x");
    env->functions->PushEntry(first);
    env->functions->PushEntry(second);
    EXPECT_EQ(env->functions->GetEntry(Use("x")), second);
    env->functions->PushMark();
    env->functions->PushEntry(third);
    EXPECT_EQ(env->functions->GetEntry(Use("x")), third);
    env->functions->PopMark();
    EXPECT_EQ(env->functions->SymbolExists(Use("x"), NoMessage), 1);
    EXPECT_EQ(env->functions->GetEntry(Use("x")), second);
    EXPECT_EQ(env->functions->SymbolExists(Use("y"), NoMessage), 0);
}

// A symbol that gives its name to the stack but answers no lookup, as a kind that must not be
// found by name: the lookup goes on to the older symbols of that name.
class Silent : public Named {
public:
    using Named::Named;
    int IsSameSymbol(Identifier *) override { return 0; }
};

// Several symbols of one name at several depths, with a silent one between them: every pop
// brings back the symbol that was newest before the mark, and a lookup skips the silent one.
TEST(Shadowing, OneNameAcrossMarksAndASilentSymbol) {
    Environment *env = new Environment;
    Named *bottom = new Named("x"), *other = new Named("w"), *middle = new Named("x");
    Silent *silent = new Silent("x");
    Named *top = new Named("x");
    SymbolStack *stack = env->variables;
    stack->PushEntry(bottom);
    stack->PushEntry(other);
    stack->PushMark();
    stack->PushEntry(middle);
    stack->PushMark();
    stack->PushEntry(silent);
    EXPECT_EQ(stack->GetEntry(Use("x")), middle);
    stack->PushMark();
    stack->PushEntry(top);
    EXPECT_EQ(stack->GetEntry(Use("x")), top);
    stack->PopMark();
    EXPECT_EQ(stack->GetEntry(Use("x")), middle);
    stack->PopMark();
    EXPECT_EQ(stack->GetEntry(Use("x")), middle);
    stack->PopMark();
    EXPECT_EQ(stack->GetEntry(Use("x")), bottom);
    EXPECT_EQ(stack->GetEntry(Use("w")), other);
    // After the pops the name is pushed again from the bottom's place.
    Named *again = new Named("x");
    stack->PushEntry(again);
    EXPECT_EQ(stack->GetEntry(Use("x")), again);
    EXPECT_EQ(stack->Top(), 3u);
}

TEST(LookupDeathTest, GetSymbolOfAnAbsentNameIsAnInternalError) {
    EXPECT_EXIT((new Environment)->signals->GetEntry(Use("z")), ::testing::ExitedWithCode(1),
                "Internal error #2\\.6\\.1: \"env_tables\", line [0-9]+");
    EXPECT_EXIT((new Environment)->tasks->GetEntry(Use("z")), ::testing::ExitedWithCode(1),
                "Internal error #2\\.6\\.1: \"task_tables\", line [0-9]+");
    EXPECT_EXIT((new Environment)->PopMark(), ::testing::ExitedWithCode(1),
                "Internal error #2\\.6\\.1: \"env_tables\", line [0-9]+");
}

// The scoping of a block: declared into its own environment, pushed over the module's, dropped.
TEST(Marks, PopMarkRestoresShadowedNames) {
    Environment *module = new Environment;
    Named *outer_x = new Named("x"), *outer_s = new Named("s");
    module->variables->PushEntry(outer_x);
    module->signals->PushEntry(outer_s);

    Environment *block = new Environment;
    Named *inner_x = new Named("x"), *inner_t = new Named("t");
    block->variables->PushEntry(inner_x);
    block->types->PushEntry(inner_t);

    module->PushMark();
    module->PushSymbol(block);
    EXPECT_EQ(module->variables->GetEntry(Use("x")), inner_x);
    EXPECT_EQ(module->types->SymbolExists(Use("t"), NoMessage), 1);
    EXPECT_EQ(module->signals->GetEntry(Use("s")), outer_s);

    // Nested block over the first.
    Environment *nested = new Environment;
    Named *nested_x = new Named("x");
    nested->variables->PushEntry(nested_x);
    module->PushMark();
    module->PushSymbol(nested);
    EXPECT_EQ(module->variables->GetEntry(Use("x")), nested_x);
    module->PopMark();
    EXPECT_EQ(module->variables->GetEntry(Use("x")), inner_x);

    // The search above remembered inner_x's position; after the pop it lies above the top.
    EXPECT_EQ(module->variables->SymbolExists(Use("x"), NoMessage), 1);
    module->PopMark();
    EXPECT_EQ(module->variables->GetEntry(Use("x")), outer_x);
    EXPECT_EQ(module->variables->Top(), 1u);
    EXPECT_EQ(module->types->SymbolExists(Use("t"), NoMessage), 0);
    EXPECT_EQ(block->variables->Top(), 1u);  // the block's environment is unchanged
}

// Blocks one after the other, as in a long module: each declares names of its own and some the
// blocks before it declared too. A name a block drops is gone unless an outer one still has it,
// and a later block that declares it again is the one found.
TEST(Marks, SiblingBlocksDropAndRedeclareNames) {
    SymbolStack *stack = (new Environment)->signals;
    Named *outer = new Named("s");
    stack->PushEntry(outer);
    struct Block {
        const char *names[3];
    };
    const Block blocks[] = {
        {{"a", "b", nullptr}},
        {{"a", "s", nullptr}},   // a again once the first block dropped it; s shadows the outer one
        {{"b", "b", "c"}},       // twice in one block: the second is found, both go at the pop
        {{"c", nullptr, nullptr}},
    };
    for (const Block &block : blocks) {
        stack->PushMark();
        Named *newest[3] = {};
        for (int i = 0; i < 3 && block.names[i] != nullptr; ++i) {
            newest[i] = new Named(block.names[i]);
            stack->PushEntry(newest[i]);
        }
        for (int i = 0; i < 3 && block.names[i] != nullptr; ++i) {
            SCOPED_TRACE(block.names[i]);
            Symbol *found = stack->GetEntry(Use(block.names[i]));
            // The newest of the block's symbols of that name.
            Symbol *expected = newest[i];
            for (int j = i + 1; j < 3 && block.names[j] != nullptr; ++j)
                if (std::string(block.names[j]) == block.names[i]) expected = newest[j];
            EXPECT_EQ(found, expected);
        }
        stack->PopMark();
        EXPECT_EQ(stack->Top(), 1u);
        for (const char *name : {"a", "b", "c"}) EXPECT_EQ(stack->SymbolExists(Use(name), NoMessage), 0) << name;
        EXPECT_EQ(stack->GetEntry(Use("s")), outer);
    }
}

TEST(Marks, MergingKeepsOrderOnEveryStack) {
    Environment *target = new Environment;
    Environment *other = new Environment;
    SymbolStack *(*stacks[])(Environment *) = {
        [](Environment *e) -> SymbolStack * { return e->types; },
        [](Environment *e) -> SymbolStack * { return e->variables; },
        [](Environment *e) -> SymbolStack * { return e->signals; },
        [](Environment *e) -> SymbolStack * { return e->functions; },
        [](Environment *e) -> SymbolStack * { return e->procedures; },
        [](Environment *e) -> SymbolStack * { return e->tasks; },
        [](Environment *e) -> SymbolStack * { return e->exceptions; },
        [](Environment *e) -> SymbolStack * { return e->current_exceptions; },
    };
    for (auto of : stacks) {
        of(target)->PushEntry(new Named("a"));
        of(other)->PushEntry(new Named("b"));
        of(other)->PushEntry(new Named("c"));
    }
    target->PushSymbol(other);
    for (auto of : stacks) {
        ASSERT_EQ(of(target)->Top(), 3u);
        EXPECT_EQ(of(target)->At(1), of(other)->At(0));
        EXPECT_EQ(of(target)->At(2), of(other)->At(1));
        EXPECT_EQ(of(other)->Top(), 2u);
    }
    // Merging a stack into itself doubles it in order.
    target->signals->PushEntries(target->signals);
    EXPECT_EQ(target->signals->Top(), 6u);
    EXPECT_EQ(target->signals->At(5), target->signals->At(2));
}

TEST(Marks, TheHundredAndFirstSymbolGrowsTheStack) {
    Environment *env = new Environment;
    Named *symbols[101];
    for (int i = 0; i < 101; ++i) {
        symbols[i] = new Named(("v" + std::to_string(i)).c_str());
        env->variables->PushEntry(symbols[i]);
        EXPECT_EQ(env->variables->Capacity(), i < 100 ? 100u : 200u);
    }
    for (unsigned i = 0; i < 101; ++i) EXPECT_EQ(env->variables->At(i), symbols[i]);
    EXPECT_EQ(env->variables->GetEntry(Use("v0")), symbols[0]);
}

// The numbers by name a stack keeps: set, replaced and erased in a mixed order that fills,
// grows and empties the table, with keys that share a home slot, against a plain map.
TEST(KeyedNumbers, AgreesWithAPlainMapThroughGrowthAndErasure) {
    KeyedNumbers numbers;
    std::map<std::uint64_t, unsigned> expected;
    std::uint64_t state = 12345;
    auto next_key = [&state] {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        // Few distinct keys, many of them in the same bucket or with the same index.
        return (state >> 60) << 32 | ((state >> 20) & 0x3FF);
    };
    for (int step = 0; step < 200000; ++step) {
        std::uint64_t key = next_key();
        unsigned had = expected.count(key) ? expected[key] : 0;
        if (step % 3 == 2 || (step > 150000 && step % 3 != 0)) {
            numbers.Erase(key);
            expected.erase(key);
        } else {
            unsigned number = unsigned(step) + 1;
            ASSERT_EQ(numbers.Exchange(key, number), had) << step;
            expected[key] = number;
        }
        ASSERT_EQ(numbers.Count(), expected.size()) << step;
        if (step % 1000 == 0) {
            for (const auto &entry : expected) ASSERT_EQ(numbers.Find(entry.first), entry.second) << step;
        }
    }
    for (const auto &entry : expected) EXPECT_EQ(numbers.Find(entry.first), entry.second);
    for (std::uint64_t absent : {std::uint64_t(0) - 1, std::uint64_t(1) << 63, std::uint64_t(0x7FFFFFFF)})
        EXPECT_EQ(numbers.Find(absent), expected.count(absent) ? expected[absent] : 0u);
    KeyedNumbers empty;
    EXPECT_EQ(empty.Find(7), 0u);
    empty.Erase(7);
    EXPECT_EQ(empty.Count(), 0u);
}

TEST(PreviousSignal, NewestSignalOfTheChainOrAFirstIndex) {
    Environment *module = new Environment;
    Named *tick = new Named("tick");  // not in the chain
    module->signals->PushEntry(tick);
    EXPECT_EQ(Print(module->PreviousIndex()), "-");
    ic8_mode = 0;
    EXPECT_EQ(Print(module->PreviousIndex()), "first:");
    ic8_mode = 1;

    Named *input = new Named("I", 1), *output = new Named("O", 1), *trap = new Named("T", 0);
    module->signals->PushEntry(input);
    module->signals->PushEntry(output);
    module->signals->PushEntry(trap);
    EXPECT_EQ(module->PreviousIndex(), output->index);  // the very object, not a copy

    // A block falls back on the enclosing environment until it has a signal of its own.
    Environment *block = new Environment;
    EXPECT_EQ(block->PreviousIndex(module), output->index);
    Named *local = new Named("L", 1);
    block->signals->PushEntry(local);
    EXPECT_EQ(block->PreviousIndex(module), local->index);
}

using ReturnSignals = Reports;

TEST_F(ReturnSignals, EachReturnSignalServesOneExec) {
    Environment *env = new Environment;
    Named *r = new Named("R", 1, 1), *s = new Named("S", 1, 0), *q = new Named("Q", 1, 1);
    env->signals->PushEntry(r);
    env->signals->PushEntry(s);
    env->signals->PushEntry(q);

    EXPECT_EQ(env->signals->ReturnSymbolExistsAndIsNotUsed(Use("Z"), UndeclaredMessage, new TextPointer(1, 1)), 0);
    EXPECT_NE(Printed().find("#2.4.68:"), std::string::npos);
    EXPECT_EQ(env->signals->ReturnSymbolExistsAndIsNotUsed(Use("S"), UndeclaredMessage, new TextPointer(1, 1)), 0);
    EXPECT_NE(Printed().find("#2.4.69:"), std::string::npos);
    EXPECT_EQ(s->uses, nullptr);

    EXPECT_EQ(env->signals->ReturnSymbolExistsAndIsNotUsed(Use("Q"), UndeclaredMessage, new TextPointer(8, 2)), 1);
    EXPECT_EQ(env->signals->CheckReturnSymbols(), 1);
    EXPECT_EQ(Printed(), "");

    EXPECT_EQ(env->signals->ReturnSymbolExistsAndIsNotUsed(Use("R"), UndeclaredMessage, new TextPointer(9, 4)), 1);
    EXPECT_EQ(env->signals->ReturnSymbolExistsAndIsNotUsed(Use("R"), UndeclaredMessage, new TextPointer(11, 4)), 1);
    ASSERT_NE(r->uses, nullptr);
    EXPECT_EQ(r->uses->size(), 2);
    EXPECT_EQ(q->uses->size(), 1);
    EXPECT_EQ(Counted(), 2);

    EXPECT_EQ(env->signals->CheckReturnSymbols(), 0);
    std::string text = Printed();
    EXPECT_NE(text.find("#2.4.70:"), std::string::npos) << text;
    EXPECT_NE(text.find("line 9, col 4"), std::string::npos) << text;
    EXPECT_NE(text.find("line 11, col 4"), std::string::npos) << text;
    EXPECT_NE(text.find("R"), std::string::npos) << text;
    EXPECT_EQ(Counted(), 3);
}

TEST(Predeclared, FiveTypesInOrderAndTickOnTheSignals) {
    environment = new Environment;
    const char *names[] = {"boolean", "integer", "string", "float", "double"};
    Symbol *types[5];
    for (int i = 0; i < 5; ++i) types[i] = new Named(names[i]);
    Named *tick = new Named("tick");
    PushPredeclaredSymbols(types, tick);

    ASSERT_EQ(environment->types->Top(), 5u);
    for (unsigned i = 0; i < 5; ++i) EXPECT_EQ(environment->types->At(i), types[i]);
    EXPECT_EQ(environment->signals->Top(), 1u);
    EXPECT_EQ(environment->signals->GetEntry(Use("tick")), tick);
    EXPECT_EQ(environment->variables->Top(), 0u);
}

}  // namespace
