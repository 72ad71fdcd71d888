// Tables: placement by index, the predefined parts and the printed tables.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "automaton/action.h"
#include "automaton/declaration.h"
#include "automaton/net.h"
#include "automaton/table.h"

using namespace trov;

namespace {

// Printing shows the kind of index as well as its value: a predefined index 6 gives $6, a numeric
// one just its number.
std::string Text(const Index &index) {
    std::ostringstream out;
    out << index;
    return out.str();
}

Pause *NewPause(Index *index) { return new Pause(index, new PragmaList); }

TEST(ZembrilTable, SetPlacesObjectsByTheirIndex) {
    // A table of types is filled with pauses here: Set looks at the index of an object and not at
    // its kind. The announced 3 is the size from the start, with null at places not yet filled.
    TypeTable table(3);
    EXPECT_EQ(table.Size(), 3);
    EXPECT_EQ(table.NumPredefined(), 5);
    EXPECT_EQ(table.PolyGet(1), nullptr);

    Pause *first = NewPause(new NumIndex(1));
    table.Set(first);
    EXPECT_EQ(table.PolyGet(1), first);
    Pause *second = NewPause(new NumIndex(1));
    table.Set(second);  // replaces the first
    EXPECT_EQ(table.PolyGet(1), second);

    // Index 3 equals the size, the only position at which the table may grow; afterwards the size
    // is 4.
    Pause *extra = NewPause(new NumIndex(3));
    table.Set(extra);
    EXPECT_EQ(table.Size(), 4);
    EXPECT_EQ(table.PolyGet(3), extra);
    // Lookup through an index object and lookup by plain number must lead to the same entry.
    NumIndex three(3);
    EXPECT_EQ(table.PolyGet(&three), extra);

    Pause *replacement = NewPause(new NumIndex(3));  // a position beyond the fixed array
    table.Set(replacement);
    EXPECT_EQ(table.PolyGet(3), replacement);
    EXPECT_EQ(table.Size(), 4);

    // With size 4 the next new index is 4, so 5 is refused. Each EXPECT_EXIT runs its statement in
    // a child process, so the table in this process stays as it was for the checks that follow.
    EXPECT_EXIT(table.Set(NewPause(new NumIndex(5))), testing::ExitedWithCode(1),
                "^ERROR : ZembrilTable::Set : trying to set a nonconsecutive extra object\n$");
    EXPECT_EXIT(table.Set(NewPause(new UndefinedIndex)), testing::ExitedWithCode(1),
                "^ERROR : ZembrilTable::Set : trying to set an object with an undefined index.\n$");
    // An undefined index names no place, so looking it up ends the program instead of returning
    // null. Null is kept for places inside the table that are still empty.
    UndefinedIndex none;
    EXPECT_EXIT(table.PolyGet(&none), testing::ExitedWithCode(1),
                "^ERROR : ZembrilTable::Get : trying to access an undefined index\n$");
    // Both are the first value out of range: numeric entries run from 0 to 3 and predefined ones
    // from $0 to $4. The casts give the list one common element type.
    for (const Index *beyond : {static_cast<const Index *>(new NumIndex(4)),
                                static_cast<const Index *>(new PredefinedIndex(5))}) {
        EXPECT_EXIT(table.PolyGet(beyond), testing::ExitedWithCode(1),
                    "^ERROR : ZembrilTable::Get : trying to access an index beyond the table\n$");
        delete beyond;
    }
}

TEST(ZembrilTable, EmptyTableTakesEntriesInOrderAndPrintsThem) {
    // Nothing is announced, so every entry is an extra one and must arrive with an index equal to
    // the current size.
    ActionTable actions(0);
    for (int i = 0; i < 3; ++i)
        actions.Set(new OutputAction(new NumIndex(i), new NumIndex(10 + i), new PragmaList));
    EXPECT_EQ(actions.Size(), 3);
    std::ostringstream out;
    // The header shows the current size, 3, not the 0 given to the constructor.
    actions.Print(out);
    EXPECT_EQ(out.str(),
              "actions: 3\n0: output: 10\n1: output: 11\n2: output: 12\nend:\n\n");
}

TEST(ZembrilTable, ManyEntriesBeyondTheAnnouncedCount) {
    PauseTable pauses(0);
    const int count = 100000;
    // All 100000 entries go through the growing path, one at a time; the checks below look at the
    // last and at one in the middle.
    for (int i = 0; i < count; ++i) pauses.Set(NewPause(new NumIndex(i)));
    ASSERT_EQ(pauses.Size(), count);
    EXPECT_EQ(pauses.PolyGet(count - 1)->Idx()->Value(), count - 1);
    EXPECT_EQ(pauses.PolyGet(4711)->Idx()->Value(), 4711);
}

// A count of two thousand million takes no room; entries given far apart and in any order are
// found where their index says, and the missing ones are counted.
TEST(ZembrilTable, HugeAnnouncedCountAndScatteredEntries) {
    // The count still fits a 32-bit int. The size is reported as announced although no entry
    // exists yet, so the first missing one is 0.
    PauseTable pauses(2000000000);
    EXPECT_EQ(pauses.Size(), 2000000000);
    EXPECT_EQ(pauses.FirstMissingEntry(), 0);
    // The last index comes first, so placement cannot depend on order. All seven lie below the
    // announced count and are therefore not extra entries, which would have to be consecutive.
    const int scattered[] = {1999999999, 5, 70000, 0, 4, 1000000, 1};
    for (int i : scattered) pauses.Set(NewPause(new NumIndex(i)));
    for (int i : scattered) EXPECT_EQ(pauses.PolyGet(i)->Idx()->Value(), i) << i;
    // Empty places give null both in the small gap between 1 and 4 and right before the last
    // entry.
    EXPECT_EQ(pauses.PolyGet(2), nullptr);
    EXPECT_EQ(pauses.PolyGet(1999999998), nullptr);
    // Seven different indexes were stored, which leaves 1999999993. Entries 0 and 1 are there, so
    // the first gap is at 2.
    EXPECT_EQ(pauses.MissingEntries(), 2000000000 - 7);
    EXPECT_EQ(pauses.FirstMissingEntry(), 2);
    // Filling the gap below moves the entries kept apart next to it.
    pauses.Set(NewPause(new NumIndex(2)));
    // After 2 and 3 the run from 0 to 5 is complete, as 4 and 5 were stored earlier, and the first
    // gap jumps to 6. Entry 5 must still be found once the two parts have met.
    pauses.Set(NewPause(new NumIndex(3)));
    EXPECT_EQ(pauses.FirstMissingEntry(), 6);
    EXPECT_EQ(pauses.PolyGet(5)->Idx()->Value(), 5);
}

TEST(PredefinedTables, TypesConstantsFunctionsProcedures) {
    TypeTable types(0);
    ASSERT_EQ(types.NumPredefined(), 5);
    // The assign column holds procedure numbers, equal to the type's own number. The other three
    // are function numbers that must agree with the function table: string has $22, $23 and $24,
    // which are listed below as eq, ne and cond on $2.
    const struct {
        int k;
        const char *name, *assign, *eq, *ne, *cond;
    } typeCases[] = {{0, "int", "$0", "$0", "$1", "$2"},
                     {1, "integer", "$1", "$6", "$7", "$8"},
                     {2, "string", "$2", "$22", "$23", "$24"},
                     {3, "float", "$3", "$25", "$26", "$27"},
                     {4, "double", "$4", "$37", "$38", "$39"}};
    for (const auto &c : typeCases) {
        PredefinedIndex k(c.k);
        // The dynamic_cast yields null for an object of another kind, and the ASSERT then stops
        // before it is used.
        auto *type = dynamic_cast<Type *>(types.PolyGet(&k));
        ASSERT_NE(type, nullptr);
        EXPECT_STREQ(type->Name()->String(), c.name);
        EXPECT_EQ(Text(*type->Assign()), c.assign);
        EXPECT_EQ(Text(*type->Eq()), c.eq);
        EXPECT_EQ(Text(*type->Ne()), c.ne);
        EXPECT_EQ(Text(*type->Cond()), c.cond);
    }

    FunctionTable functions(0);
    // The 49 predefined functions do not count towards the size.
    EXPECT_EQ(functions.Size(), 0);
    ASSERT_EQ(functions.NumPredefined(), 49);
    // Function line: name (argument types): result.
    const struct {
        // A dollar number in a line is a type. The positions 19 to 21 are taken by dumb functions
        // without arguments or result, which puts the first string function at 22. Comparing
        // strings gives $1, while eq on $0 gives $0.
        int k;
        const char *line;
    } functionCases[] = {
        {0, "eq ($0,$0): $0"},         {2, "cond ($0,$0,$0): $0"},  {5, "not ($0): $0"},
        {8, "cond ($0,$1,$1): $1"},    {13, "plus ($1,$1): $1"},    {15, "mult ($1,$1): $1"},
        {16, "mod ($1,$1): $1"},       {18, "uminus ($1): $1"},     {19, "dumb (): -"},
        {20, "dumb (): -"},            {21, "dumb (): -"},          {22, "eq ($2,$2): $1"},
        {23, "ne ($2,$2): $1"},        {24, "cond ($0,$2,$2): $2"}, {34, "times ($3,$3): $3"},
        {36, "uminus ($3): $3"},       {46, "times ($4,$4): $4"},   {48, "uminus ($4): $4"},
    };
    for (const auto &c : functionCases) {
        std::ostringstream out;
        functions.PolyGetPredefined(c.k)->Print(out);
        EXPECT_EQ(out.str(), c.line) << "$" << c.k;
    }

    // The two constants are named 0 and 1 and both have type $0.
    ConstantTable constants(0);
    ASSERT_EQ(constants.NumPredefined(), 2);
    for (int k = 0; k < 2; ++k) {
        std::ostringstream out;
        constants.PolyGetPredefined(k)->Print(out);
        EXPECT_EQ(out.str(), std::to_string(k) + " $0");
    }

    ProcedureTable procedures(0);
    ASSERT_EQ(procedures.NumPredefined(), 5);
    // There is one assign for each predefined type, with the same number as the type: procedure 3
    // takes a $3 in each of its two argument lists.
    for (int k = 0; k < 5; ++k) {
        std::ostringstream out;
        procedures.PolyGetPredefined(k)->Print(out);
        EXPECT_EQ(out.str(), "assign ($" + std::to_string(k) + ") ($" + std::to_string(k) + ")");
    }
}

TEST(PredefinedTables, NeverPrintedNorCounted) {
    // Four entries plus two predefined constants: the printed header must say 4, not 6, and the
    // numbering must start at the first entry of the module.
    ConstantTable constants(4);
    for (int i = 0; i < 4; ++i)
        constants.Set(new Constant(new NumIndex(i), new Ident(("c" + std::to_string(i)).c_str()),
                                   new PredefinedIndex(1), new PragmaList));
    std::ostringstream out;
    constants.Print(out);
    EXPECT_EQ(out.str(), "constants: 4\n0: c0 $1\n1: c1 $1\n2: c2 $1\n3: c3 $1\nend:\n\n");
}

TEST(NetTable, CountsAndConstantNets) {
    // The arguments are the number of nets, of registers and of signals; all three are reported
    // back before any net is stored.
    NetTable nets(5, 2, 3);
    EXPECT_EQ(nets.Size(), 5);
    EXPECT_EQ(nets.NumPredefined(), 2);
    EXPECT_EQ(nets.NumRegs(), 2);
    EXPECT_EQ(nets.NumSigs(), 3);
    for (int value = 0; value < 2; ++value) {
        PredefinedIndex k(value);
        // The constant nets $0 and $1 are reached through a predefined index and by plain number,
        // and both ways must give the same object.
        auto *constant = dynamic_cast<ConstantNet *>(nets.PolyGet(&k));
        ASSERT_NE(constant, nullptr);
        EXPECT_EQ(constant, nets.PolyGetPredefined(value));
        EXPECT_EQ(constant->Value(), value);
        EXPECT_STREQ(constant->GetNetId()->Name()->String(), value ? "$1" : "$0");
        EXPECT_TRUE(constant->GetNetId()->Incarn()->IsTrace());
        EXPECT_EQ(constant->AccessList()->Size(), 0);
        // A constant net has an empty access list but no expression at all, so code that walks
        // over nets has to expect null here.
        EXPECT_EQ(constant->Expr(), nullptr);
    }

    // Stored through the table's virtual Set, a register is not counted; through the net
    // table's own Set it is.
    auto reg = [](int n) {
        return new RegisterNet(new NumIndex(n), new NetId(new Ident("R"), new NumIndex(0), new TraceIncarnation),
                               new IndexList, new RegNetExpr(new PredefinedIndex(1), new NetRef(new PredefinedIndex(0), 0)),
                               new PragmaList);
    };
    // The cast selects the base table's Set. The count given to the constructor stays at 2, which
    // suits a caller that has announced its registers beforehand.
    static_cast<ZembrilTable &>(nets).Set(reg(0));
    EXPECT_EQ(nets.NumRegs(), 2);
    nets.Set(reg(1));
    // The net table's own Set adds to the announced number, 2 + 1 = 3. Using it for registers that
    // were already announced would count them twice.
    EXPECT_EQ(nets.NumRegs(), 3);

    nets.SetDumb(4);
    auto *dumb = static_cast<Net *>(nets.PolyGet(4));
    EXPECT_TRUE(dumb->IsDumb());
    // A dumb net is found at position 4 but does not know it: its own index is undefined, so the
    // position must come from the table.
    EXPECT_TRUE(dumb->Idx()->IsUndefined());
}

TEST(SignalTable, CountsInterfaceSignals) {
    SignalTable signals(0);
    auto id = [](const char *name) { return new Ident(name); };
    signals.Set(new InputSignal(new NumIndex(0), id("I"), new NumIndex(0), new PureSignalChannel,
                                new NumIndex(0), new NumIndex(1), new UndefinedIndex, new PragmaList));
    signals.Set(new LocalSignal(new NumIndex(1), id("L"), new PureSignalChannel, new UndefinedIndex,
                                new PragmaList));
    signals.Set(new SensorSignal(new NumIndex(2), id("S"), new PureSignalChannel, new NumIndex(1),
                                 new NumIndex(2), new UndefinedIndex, new PragmaList));
    signals.Set(new TrapSignal(new NumIndex(3), id("T"), new PureSignalChannel, new PragmaList));
    EXPECT_EQ(signals.Size(), 4);
    // The input and the sensor belong to the interface; the local signal and the trap do not,
    // although they take up indexes 1 and 3.
    EXPECT_EQ(signals.NumInterfaceSignals(), 2);
    NumIndex two(2);
    // Get returns the entry as a signal, so IsSensor can be called without the cast that PolyGet
    // would need.
    EXPECT_TRUE(signals.Get(&two)->IsSensor());
}

}  // namespace

namespace {

TEST(ZembrilTable, LinkTellsSignalsTheirPresenceNets) {
    SignalTable signals(2);
    for (int s = 0; s < 2; ++s)
        signals.Set(new LocalSignal(new NumIndex(s), new Ident("S"), new PureSignalChannel, new UndefinedIndex,
                                    new PragmaList));
    NetTable nets(4, 0, 2);
    auto presence = [](int n, int signal) {
        PredefinedIndex falseNet(0);
        return new PresenceNet(new NumIndex(n), new NetId(new Ident("P"), new NumIndex(0), new TraceIncarnation),
                               new NumIndex(signal), new IndexList, new NetRef(&falseNet, 0), new PragmaList);
    };
    // Nets 0 and 2 name signal 1 and net 3 names signal 0. The order is crossed so that a mix-up
    // of net and signal numbers shows.
    nets.Set(presence(0, 1));
    // This net stands between the others and refers to no signal, so linking has to pass over it.
    nets.Set(new GoNet(new NumIndex(1), new NetId(new Ident("G"), new NumIndex(0), new TraceIncarnation), new PragmaList));
    nets.Set(presence(2, 1));
    nets.Set(presence(3, 0));
    // Both tables are complete at this point: linking goes through the nets already stored and
    // enters each presence net's index at its signal.
    ZembrilTable::Link(&signals, &nets);
    const struct {
        int signal;
        const char *nets;
    } cases[] = {{0, "3"}, {1, "0 2"}};
    // A signal with several presence nets lists them all in ascending order, so signal 1 has 0 and
    // 2, and the go net appears nowhere.
    for (const auto &c : cases) {
        NumIndex s(c.signal);
        IndexList *list = signals.Get(&s)->PresenceNets();
        ASSERT_NE(list, nullptr);
        std::ostringstream out;
        list->Print(out, 0);
        EXPECT_EQ(out.str(), c.nets);
    }
}

}  // namespace
