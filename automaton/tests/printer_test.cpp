// The printed forms of every object kind, in the oc declaration dialect (SC6) and in sc8.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "automaton/action.h"
#include "automaton/declaration.h"
#include "automaton/expression.h"
#include "automaton/net.h"
#include "automaton/signal.h"
#include "automaton/statement.h"
#include "automaton/table.h"

using namespace trov;

namespace {

// Each call allocates a new index, so two arguments with the same number are still separate
// objects. An index made here prints as the bare number: N(2) gives 2.
Index *N(int n) { return new NumIndex(n); }
// Prints with a dollar sign: P(13) reads $13. The mark keeps the two kinds of index apart when
// they stand in one list, as in (1,$2).
Index *P(int n) { return new PredefinedIndex(n); }
// An index object without a number, which is not the same as a null pointer. Its text depends on
// the field: as a signal's previous it gives "first:" in SC6 and "-" in sc8, while an undefined
// bool is left out of both.
Index *U() { return new UndefinedIndex; }
Ident *Id(const char *text) { return new Ident(text); }
PragmaList *NoPragmas() { return new PragmaList; }
// Elements are appended in the order written, and that order shows in the text: N(3), N(4) prints
// as (3,4). An empty initializer still yields a list object, not null, and a call prints it as ().
IndexList *List(std::initializer_list<Index *> indexes) {
    IndexList *list = new IndexList;
    for (Index *i : indexes) list->Append(i);
    return list;
}
// Works as List does, for call arguments. Nested calls are built by passing a FunctionCall as one
// of the elements, which then prints inside the outer parentheses, as in 4(5(#1),3).
ExprList *Exprs(std::initializer_list<Expr *> exprs) {
    ExprList *list = new ExprList;
    for (Expr *e : exprs) list->Append(e);
    return list;
}
NetRefList *Refs(std::initializer_list<NetRef *> refs) {
    NetRefList *list = new NetRefList;
    for (NetRef *r : refs) list->Append(r);
    return list;
}
// The index is deleted as soon as the reference is built, so pass a fresh one from N or P and do
// not use it afterwards. A nonzero negated puts an exclamation mark before the number: Ref(N(2),
// 1) prints !2.
NetRef *Ref(Index *index, int negated = 0) {
    NetRef *ref = new NetRef(index, negated);
    delete index;
    return ref;
}
// The instance number is wrapped in an index here, while the incarnation is handed on as the
// caller made it. Name("G", 1, Normal(0, 0)) becomes G_1_0 in SC6 and G 1 0/0 in sc8.
NetId *Name(const char *name, int instance, Incarnation *incarnation) {
    return new NetId(Id(name), N(instance), incarnation);
}
// Prints nothing in SC6, so a net name such as T_0_ ends in a bare underscore there; sc8 writes
// "trace: " in the same place.
Incarnation *Trace() { return new TraceIncarnation; }
// SC6 shows the surface number alone and sc8 shows both numbers: Normal(1, 0) gives 1 in the first
// and 1/0 in the second.
Incarnation *Normal(int surface, int incarnations) { return new NormalIncarnation(surface, incarnations); }

// One row of a printer table: a single object and the exact text expected in each dialect. Blanks
// and line ends count, including a trailing blank.
struct Case {
    const char *what;
    // A factory rather than a finished object, so that nothing is allocated until Check reaches
    // the row and Check can own the result.
    std::function<ZembrilObject *()> make;
    const char *sc6;
    const char *sc8;
};

// The dialect is not an argument of Print but a static pointer shared by the whole program. It is
// switched around the single Print call and then put back, so a caller's own choice of style
// survives.
std::string Printed(const ZembrilObject &object, Options::OutputStyle *style) {
    Options::OutputStyle *saved = Options::osOutputStyle;
    Options::osOutputStyle = style;
    std::ostringstream out;
    object.Print(out);
    Options::osOutputStyle = saved;
    return out.str();
}

// Builds each row's object once and prints it in SC6 and then in sc8, so a Print that changed its
// object would show up in the second text. The expectations do not stop the loop, and the row's
// label tells which one failed.
void Check(const Case *cases, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        // The object is deleted through its ZembrilObject base at the end of each round, together
        // with whatever it owns.
        std::unique_ptr<ZembrilObject> object(cases[i].make());
        EXPECT_EQ(Printed(*object, &Options::OUTPUTSTYLE_SC6), cases[i].sc6) << cases[i].what;
        EXPECT_EQ(Printed(*object, &Options::OUTPUTSTYLE_SC8), cases[i].sc8) << cases[i].what;
    }
}

// The dialects differ most for signals. SC6 moves the name and previous value into trailing
// percent-marked notes, while sc8 writes them inline. SC6 also shortens: bool 4 6 becomes bool: 4,
// and a multiple channel of 7 8 9 10 11 $13 keeps just 7 and $13.
TEST(Printers, Signals) {
    // The first index given to each constructor is the object's own number. It does not appear in
    // the text, which is why LocalSignal with N(5) shows no 5.
    const Case cases[] = {
        {"pure input", [] { return new InputSignal(N(0), Id("I"), N(0), new PureSignalChannel, nullptr, nullptr, U(), NoPragmas()); },
         "input: I 0 pure: %name: I% %previous: first:%", "input: I 0 pure: previous: -"},
        {"single output", [] { return new OutputSignal(N(1), Id("O"), N(2), new SingleSignalChannel(N(5), N(3), U(), U(), U()), N(1), NoPragmas()); },
         "output: O 2 single: 5 %name: O% %previous: 1%", "output: O 2 single: 5 3 - - - previous: 1"},
        {"output with bool", [] { return new OutputSignal(N(1), Id("O"), N(2), new PureSignalChannel, N(4), N(6), U(), NoPragmas()); },
         "output: O 2 pure: bool: 4 %name: O% %previous: first:%", "output: O 2 pure: bool: 4 6 previous: -"},
        {"undefined bool prints nothing", [] { return new SensorSignal(N(2), Id("S"), new PureSignalChannel, U(), U(), U(), NoPragmas()); },
         "sensor: S pure: %name: S% %previous: first:%", "sensor: S pure: previous: -"},
        {"multiple input-output", [] { return new InputOutputSignal(N(3), Id("X"), N(1), N(2), new MultipleSignalChannel(N(7), N(8), N(9), N(10), N(11), P(13)), U(), U(), U(), NoPragmas()); },
         "inputoutput: X 1 2 multiple: 7 $13 %name: X% %previous: first:%", "inputoutput: X 1 2 multiple: 7 8 9 10 11 $13 previous: -"},
        {"return", [] { return new ReturnSignal(N(4), Id("R"), N(3), new PureSignalChannel, N(1), N(2), U(), NoPragmas()); },
         "return: R 3 pure: bool: 1 %name: R% %previous: first:%", "return: R 3 pure: bool: 1 2 previous: -"},
        {"local", [] { return new LocalSignal(N(5), Id("L"), new PureSignalChannel, N(2), NoPragmas()); },
         "local: pure: %name: L% %previous: 2%", "local: L pure: previous: 2"},
        {"trap", [] { return new TrapSignal(N(6), Id("T"), new PureSignalChannel, NoPragmas()); },
         "exception: pure: %name: T% ", "trap: T pure: "},
    };
    Check(cases, std::size(cases));
}

// The predicates are not a plain one-of-many choice, so code that branches on them has to know
// which kinds answer to more than one.
TEST(Printers, SignalKindsAnswerTheirPredicates) {
    std::unique_ptr<Signal> io(new InputOutputSignal(N(0), Id("X"), N(1), N(2), new PureSignalChannel, U(), U(), U(), NoPragmas()));
    EXPECT_TRUE(io->IsInputOutput());
    // A combined signal answers neither single predicate, so a caller that wants everything
    // readable as input must ask IsInputOutput as well as IsInput.
    EXPECT_FALSE(io->IsInput() || io->IsOutput());
    std::unique_ptr<Signal> ret(new ReturnSignal(N(0), Id("R"), N(1), new PureSignalChannel, U(), U(), U(), NoPragmas()));
    // A return signal also counts as an input. Code that treats the two differently must ask
    // IsReturn before it settles for IsInput.
    EXPECT_TRUE(ret->IsInput() && ret->IsReturn());
    std::unique_ptr<Signal> trap(new TrapSignal(N(0), Id("T"), new PureSignalChannel, N(1), N(2), NoPragmas()));
    // The constructor takes no previous value, yet Previous gives an undefined index object rather
    // than null, so callers can ask it IsUndefined directly.
    EXPECT_TRUE(trap->Previous()->IsUndefined());
    // Cloning a trap ends the process with status 1. EXPECT_EXIT runs the call in a child process,
    // so the tests after it still run. The pattern is a regular expression, hence the escaped
    // parentheses.
    EXPECT_EXIT(trap->Clone(), testing::ExitedWithCode(1), "ZembrilObject::Clone \\(\\)");
}

// The rows fix when an incarnation is the surface: 0 of 3 is, but 0 of 0 is not, although its
// surface number is also zero, and neither is 2 of 3. Depth is the exact opposite in all three.
TEST(Printers, Incarnations) {
    const struct {
        int surface, incarnations;
        bool isSurface;
        const char *sc6, *sc8, *string;
    } cases[] = {{0, 3, true, "0", "0/3 ", "0/3"},
                 {0, 0, false, "0", "0/0 ", "0/0"},
                 {2, 3, false, "2", "2/3 ", "2/3"}};
    for (const auto &c : cases) {
        NormalIncarnation incarnation(c.surface, c.incarnations);
        EXPECT_EQ(incarnation.IsSurface(), c.isSurface);
        EXPECT_EQ(incarnation.IsDepth(), !c.isSurface);
        // MakeString gives the slash form whatever the style and has no trailing blank, unlike the
        // sc8 output of Print: 0/3 against 0/3 followed by a blank.
        EXPECT_STREQ(incarnation.MakeString(), c.string);
        for (bool sc6 : {true, false}) {
            // The style is set directly here, without saving the old one, and the order of the two
            // rounds matters: the loop ends with sc8 selected.
            Options::osOutputStyle = sc6 ? &Options::OUTPUTSTYLE_SC6 : &Options::OUTPUTSTYLE_SC8;
            std::ostringstream out;
            incarnation.Print(out);
            EXPECT_EQ(out.str(), sc6 ? c.sc6 : c.sc8);
        }
    }
    TraceIncarnation trace;
    std::ostringstream sc8;
    // Prints in sc8 because the last round of the loop above left that style set. Reversing the
    // loop's order would break the expectation on this text.
    trace.Print(sc8);
    Options::osOutputStyle = &Options::OUTPUTSTYLE_SC6;
    std::ostringstream sc6;
    trace.Print(sc6);
    // Puts the shared style back to sc8, so the SC6 setting needed for the second trace text does
    // not reach later tests.
    Options::osOutputStyle = &Options::OUTPUTSTYLE_SC8;
    EXPECT_EQ(sc8.str(), "trace: ");
    EXPECT_EQ(sc6.str(), "");
    EXPECT_STREQ(trace.MakeString(), "trace:");
    // One buffer serves every normal incarnation.
    NormalIncarnation a(1, 2), b(3, 4);
    // This keeps the pointer, not the text. It first reads 1/2, and after the call on b the same
    // address reads 3/4, so a caller that needs two such strings must copy the first before asking
    // for the second.
    const char *first = a.MakeString();
    b.MakeString();
    EXPECT_STREQ(first, "3/4");
}

// One expected text per row, since expressions are written alike whichever style is current. The
// leading mark tells the kind: # for a literal, @ for a constant, ? for a sensor, and a bare index
// for a variable. Float and double literals keep their spelling, so 1.50f is not shortened to 1.5.
TEST(Printers, Expressions) {
    const struct {
        std::function<Expr *()> make;
        const char *text;
    } cases[] = {
        {[] { return new FunctionCall(N(4), Exprs({new VariableRef(N(2)), new IntegerAtom(7)})); }, "4(2,#7)"},
        {[] { return new FunctionCall(N(4), Exprs({})); }, "4()"},
        {[] { return new FunctionCall(N(4), Exprs({new FunctionCall(N(5), Exprs({new IntegerAtom(1)})), new VariableRef(N(3))})); }, "4(5(#1),3)"},
        {[] { return new StringAtom("ab"); }, "#\"ab\""},
        {[] { return new StringAtom(""); }, "#\"\""},
        {[] { return new FloatAtom("1.50f"); }, "#1.50f"},
        {[] { return new DoubleAtom("-2.0"); }, "#-2.0"},
        {[] { return new IntegerAtom(-3); }, "#-3"},
        {[] { return new ConstantRef(P(3)); }, "@$3"},
        {[] { return new SensorRef(N(1)); }, "?1"},
    };
    for (const auto &c : cases) {
        std::unique_ptr<Expr> e(c.make());
        std::ostringstream out;
        // Goes through the stream operator rather than Print, so this also checks that the
        // operator reaches the printer of the derived class from an Expr reference.
        out << *e;
        EXPECT_EQ(out.str(), c.text);
    }
    IntegerAtom atom(1);
    // The pattern is anchored at both ends, so the child process may write this one line to the
    // error stream and nothing else.
    EXPECT_EXIT(atom.Clone(), testing::ExitedWithCode(1),
                "^ERROR : Expr::Clone : cloning Expressions is not implemented\n$");
}

// Among these rows the dialects differ in the input action alone, which SC6 calls present and sc8
// calls input. The action's own number, the leading N(0), is not printed.
TEST(Printers, Actions) {
    const Case cases[] = {
        {"input", [] { return new InputAction(N(0), N(2), NoPragmas()); }, "present: 2", "input: 2"},
        {"empty call", [] { return new CallAction(N(0), N(1), List({}), Exprs({}), NoPragmas()); }, "call: 1 () ()", "call: 1 () ()"},
        {"call", [] { return new CallAction(N(0), N(1), List({N(3), N(4)}), Exprs({new IntegerAtom(1), new VariableRef(N(5))}), NoPragmas()); },
         "call: 1 (3,4) (#1,5)", "call: 1 (3,4) (#1,5)"},
        {"predefined call", [] { return new CallAction(N(0), P(0), List({N(3)}), Exprs({new VariableRef(N(5))}), NoPragmas()); },
         "call: $0 (3) (5)", "call: $0 (3) (5)"},
        {"goto", [] { return new GotoAction(N(0), N(6), NoPragmas()); }, "goto: 6", "goto: 6"},
        {"if", [] { return new IftAction(N(0), new FunctionCall(P(9), Exprs({new VariableRef(N(0)), new IntegerAtom(3)})), NoPragmas()); }, "if: $9(0,#3)", "if: $9(0,#3)"},
        {"output", [] { return new OutputAction(N(0), N(1), NoPragmas()); }, "output: 1", "output: 1"},
        {"reset", [] { return new ResetAction(N(0), N(1), NoPragmas()); }, "reset: 1", "reset: 1"},
        {"combine", [] { return new CombineAction(N(0), N(1), new IntegerAtom(2), NoPragmas()); }, "combine: 1 #2", "combine: 1 #2"},
        {"start", [] { return new StartAction(N(0), N(1), NoPragmas()); }, "start: 1", "start: 1"},
        {"kill", [] { return new KillAction(N(0), N(1), NoPragmas()); }, "kill: 1", "kill: 1"},
        {"return", [] { return new ReturnAction(N(0), N(1), NoPragmas()); }, "return: 1", "return: 1"},
        {"suspend", [] { return new SuspendAction(N(0), N(1), NoPragmas()); }, "suspend: 1", "suspend: 1"},
        {"activate", [] { return new ActivateAction(N(0), N(1), NoPragmas()); }, "activate: 1", "activate: 1"},
        {"dsz", [] { return new DszAction(N(0), N(1), NoPragmas()); }, "dsz: 1", "dsz: 1"},
    };
    Check(cases, std::size(cases));
    // SC6 drops the second number but keeps the blank after the first, giving "7 " against "7 0".
    // The net table below depends on this: its SC6 lines end in "act: 1 " with that blank.
    ActionId id(N(7), 0);
    Options::osOutputStyle = &Options::OUTPUTSTYLE_SC6;
    std::ostringstream sc6;
    id.Print(sc6);
    Options::osOutputStyle = &Options::OUTPUTSTYLE_SC8;
    std::ostringstream sc8;
    id.Print(sc8);
    EXPECT_EQ(sc6.str(), "7 ");
    EXPECT_EQ(sc8.str(), "7 0");
}

// Both dialects write declarations the same way, so each row carries its text twice. A value part
// appears when the constructor was given an expression, and empty lists still print as (). A pause
// has no text of its own, because its number is not part of its print.
TEST(Printers, Declarations) {
    const Case cases[] = {
        {"type", [] { return new Type(N(0), Id("T"), P(0), P(0), P(1), P(2), NoPragmas()); }, "T $0 $0 $1 $2", "T $0 $0 $1 $2"},
        {"constant", [] { return new Constant(N(0), Id("C"), P(1), NoPragmas()); }, "C $1", "C $1"},
        {"constant with value", [] { return new Constant(N(0), Id("C"), P(1), new IntegerAtom(4), NoPragmas()); }, "C $1 value: #4", "C $1 value: #4"},
        {"function", [] { return new Function(N(0), Id("F"), List({N(1), P(2)}), P(1), NoPragmas()); }, "F (1,$2): $1", "F (1,$2): $1"},
        {"function without arguments", [] { return new Function(N(0), Id("F"), List({}), P(1), NoPragmas()); }, "F (): $1", "F (): $1"},
        {"procedure", [] { return new Procedure(N(0), Id("P"), List({N(0)}), List({P(1), P(2)}), NoPragmas()); }, "P (0) ($1,$2)", "P (0) ($1,$2)"},
        {"task", [] { return new Task(N(0), Id("K"), List({}), List({P(1)}), NoPragmas()); }, "K () ($1)", "K () ($1)"},
        {"exec", [] { return new Exec(N(0), N(1), N(2), List({N(3), N(4)}), Exprs({new IntegerAtom(5)}), NoPragmas()); }, "1 2 (3,4) (#5)", "1 2 (3,4) (#5)"},
        {"variable", [] { return new Variable(N(0), P(1), NoPragmas()); }, "$1", "$1"},
        {"variable with value", [] { return new Variable(N(0), P(1), new IntegerAtom(0), NoPragmas()); }, "$1 value: #0", "$1 value: #0"},
        {"implication", [] { return new Implication(N(0), N(3), N(5), NoPragmas()); }, "3 5", "3 5"},
        {"exclusion", [] { return new Exclusion(N(0), List({N(3), N(5), N(8)}), NoPragmas()); }, "(3,5,8)", "(3,5,8)"},
        {"pause", [] { return new Pause(N(0), NoPragmas()); }, "", ""},
        {"instance", [] { return new Instance(N(0), Id("M"), Id("Mod"), N(0), "dir", "m.zmbl", NoPragmas()); },
         "M / Mod 0 \"dir\" \"m.zmbl\"", "M / Mod 0 \"dir\" \"m.zmbl\""},
    };
    Check(cases, std::size(cases));

    // The module and its instance share the name M, the case that the merge flag affects. With the
    // flag at 0 the text is M / M, with 1 a single M. The empty directory still prints as a pair
    // of quotes.
    Instance same(N(0), Id("M"), N(0), "", "m.zmbl", NoPragmas());
    for (int merge : {0, 1}) {
        // The flag is static and so applies to all instances, including those printed by other
        // tests.
        Instance::_bMergeIdenticalNameOnPrinting = merge;
        std::ostringstream out;
        same.Print(out);
        EXPECT_EQ(out.str(), merge ? "M 0 \"\" \"m.zmbl\"" : "M / M 0 \"\" \"m.zmbl\"");
    }
    // Needed by the table test further down, which expects the unmerged M / M form.
    Instance::_bMergeIdenticalNameOnPrinting = 0;
}

// The brackets tell the fields of a statement apart, since most of them are plain numbers. In the
// action row, N(1) prints as [1], while N(2), the statement that follows, prints as (2).
TEST(Printers, Statements) {
    const Case cases[] = {
        {"parallel", [] { return new Parallel(N(0), 2, List({N(5), N(9)}), N(1), NoPragmas()); }, "Parallel: {2} (5,9) <1>", "Parallel: {2} (5,9) <1>"},
        {"pause", [] { return new PauseStatement(N(0), N(3), 0, NoPragmas()); }, "Pause: <3> 0", "Pause: <3> 0"},
        {"return", [] { return new Return(N(0), 4, NoPragmas()); }, "Return: 4", "Return: 4"},
        {"exit", [] { return new Exit(N(0), N(6), 1, NoPragmas()); }, "Exit: {6} 1", "Exit: {6} 1"},
        {"present", [] { return new Present(N(0), P(0), N(2), N(3), NoPragmas()); }, "Present: [$0] (2,3)", "Present: [$0] (2,3)"},
        {"test", [] { return new TestStmt(N(0), N(1), N(2), N(3), NoPragmas()); }, "Test: [1] (2,3)", "Test: [1] (2,3)"},
        {"watchdog", [] { return new Watchdog(N(0), N(4), N(2), NoPragmas()); }, "Watchdog: {4} <2>", "Watchdog: {4} <2>"},
        {"emit", [] { return new Emit(N(0), N(1), N(7), NoPragmas()); }, "Emit: [1] (7)", "Emit: [1] (7)"},
        {"fork", [] { return new Fork(N(0), N(3), List({N(4), N(5)}), NoPragmas()); }, "Fork: {3} (4,5)", "Fork: {3} (4,5)"},
        {"goto", [] { return new GotoStmt(N(0), N(8), NoPragmas()); }, "Goto: (8)", "Goto: (8)"},
        {"goloop", [] { return new GoloopStmt(N(0), N(8), NoPragmas()); }, "Goloop: (8)", "Goloop: (8)"},
        {"access", [] { return new AccessStmt(N(0), N(1), N(2), NoPragmas()); }, "Access: [1] (2)", "Access: [1] (2)"},
        {"update", [] { return new UpdateStmt(N(0), N(1), N(2), NoPragmas()); }, "Update: [1] (2)", "Update: [1] (2)"},
        {"action", [] { return new ActionStmt(N(0), N(1), N(2), NoPragmas()); }, "Action: [1] (2)", "Action: [1] (2)"},
        {"reset", [] { return new Reset(N(0), N(1), N(2), NoPragmas()); }, "Reset: [1] (2)", "Reset: [1] (2)"},
    };
    Check(cases, std::size(cases));
    Fork fork(N(0), N(3), List({N(4)}), NoPragmas());
    // IsSequential is a broader class that a fork and an action both belong to, so it cannot
    // replace the predicate for the exact kind.
    EXPECT_TRUE(fork.IsSequential() && fork.IsFork() && !fork.IsReconstruction());
    ActionStmt action(N(0), N(1), N(2), NoPragmas());
    EXPECT_TRUE(action.IsSequential() && action.IsAction() && !action.IsUpdate());
    EXPECT_EQ(action.Continuation()->Value(), 2);
}

// SC6 joins name, instance and incarnation with underscores and repeats the instance in a closing
// note: name GO_1, instance 0 and surface 0 give GO_1_0_0. In sc8 the parts stay separate, so the
// underscore inside the name causes no confusion.
TEST(Printers, Nets) {
    // The access line appears just when the list has elements, and a net without an expression
    // gets no line for one. Some kinds carry a mark in sc8 alone: updated, extensible, par and
    // root selection nets look like standard nets in SC6, and a trace action loses its act part
    // there.
    const Case cases[] = {
        {"standard, no access", [] { return new StandardNet(N(3), Name("GO_1", 0, Normal(0, 0)), List({}), new AndNetExpr(Refs({Ref(N(1)), Ref(N(2), 1)})), NoPragmas()); },
         "GO_1_0_0 \nand: (1 !2)\n%inst: 0%\n", "GO_1 0 0/0  \nand: (1 !2)\n"},
        {"access list", [] { return new StandardNet(N(3), Name("G", 1, Normal(0, 0)), List({N(0), N(4)}), Ref(N(1)), NoPragmas()); },
         "G_1_0 \naccess: (0 4)\n\n1\n%inst: 1%\n", "G 1 0/0  \naccess: (0 4)\n\n1\n"},
        {"or with one operand", [] { return new StandardNet(N(3), Name("G", 0, Normal(0, 0)), List({}), new OrNetExpr(Refs({Ref(P(1))})), NoPragmas()); },
         "G_0_0 \nor: ($1)\n%inst: 0%\n", "G 0 0/0  \nor: ($1)\n"},
        {"no expression", [] { return new GoNet(N(3), Name("G", 0, Normal(0, 0)), NoPragmas()); },
         "G_0_0 go:\n%inst: 0%\n", "G 0 0/0  go:\n"},
        {"register", [] { return new RegisterNet(N(2), Name("BOOT", 0, Normal(0, 0)), List({}), new RegNetExpr(P(1), Ref(P(0), 1)), NoPragmas()); },
         "BOOT_0_0 \nreg: $1 $0\n%inst: 0%\n", "BOOT 0 0/0  \nreg: $1 $0\n"},
        {"trace action", [] { return new ActionNet(N(5), Name("T", 0, Trace()), new ActionId(N(1), 0), List({}), Ref(P(0)), NoPragmas()); },
         "T_0_ \n$0\n%inst: 0%\n", "T 0 trace:  act: 1 0\n$0\n"},
        {"action", [] { return new ActionNet(N(5), Name("A", 0, Normal(0, 0)), new ActionId(N(1), 2), List({}), Ref(N(4)), NoPragmas()); },
         "A_0_0 act: 1 \n4\n%inst: 0%\n", "A 0 0/0  act: 1 2\n4\n"},
        {"trace test", [] { return new IftNet(N(5), Name("T", 0, Trace()), new ActionId(N(1), 0), List({}), Ref(N(4)), NoPragmas()); },
         "T_0_ \n4\n%inst: 0%\n", "T 0 trace:  ift: 1 0\n4\n"},
        {"acquire", [] { return new AcquireNet(N(5), Name("Q", 0, Normal(0, 0)), N(2), new ActionId(N(1), 0), List({}), Ref(N(4)), NoPragmas()); },
         "Q_0_0  act: 1 \n4\n%inst: 0%\n", "Q 0 0/0  ina: 2 act: 1 0\n4\n"},
        {"K0", [] { return new K0Net(N(5), Name("K", 0, Normal(0, 0)), List({}), Ref(N(4)), NoPragmas()); },
         "K_0_0 return: 0\n4\n%inst: 0%\n", "K 0 0/0  K0:\n4\n"},
        {"K1", [] { return new K1Net(N(5), Name("K", 0, Normal(0, 0)), List({}), Ref(N(4)), NoPragmas()); },
         "K_0_0 halting:\n4\n%inst: 0%\n", "K 0 0/0  K1:\n4\n"},
        {"single presence", [] { return new PresenceNet(N(5), Name("P", 0, Normal(0, 0)), N(2), List({}), Ref(N(4)), NoPragmas(), 1); },
         "P_0_0 single: 2\n4\n%inst: 0%\n", "P 0 0/0  sp: 2 single:\n4\n"},
        {"trace presence", [] { return new PresenceNet(N(5), Name("P", 0, Trace()), N(2), List({}), Ref(N(4)), NoPragmas()); },
         "P_0_ sig: 2 \n4\n%inst: 0%\n", "P 0 trace:  sp: 2 \n4\n"},
        {"updated", [] { return new UpdatedNet(N(5), Name("U", 0, Normal(0, 0)), N(2), List({}), Ref(N(4)), NoPragmas()); },
         "U_0_0 \n4\n%inst: 0%\n", "U 0 0/0  su: 2\n4\n"},
        {"input presence", [] { return new InputPresenceNet(N(0), Name("I", 0, Normal(0, 0)), N(2), new ActionId(N(1), 0), NoPragmas()); },
         "I_0_0 in: 2 ift: 1 \n%inst: 0%\n", "I 0 0/0  inp: 2 ift: 1 0\n"},
        {"input presence without action", [] { return new InputPresenceNet(N(0), Name("I", 0, Normal(0, 0)), N(2), NoPragmas()); },
         "I_0_0 in: 2\n%inst: 0%\n", "I 0 0/0  inp: 2\n"},
        {"input updated", [] { return new InputUpdatedNet(N(0), Name("I", 0, Normal(0, 0)), N(2), NoPragmas()); },
         "I_0_0 inu: 2\n%inst: 0%\n", "I 0 0/0  inu: 2\n"},
        {"output presence", [] { return new OutputPresenceNet(N(0), Name("O", 0, Normal(0, 0)), N(2), new ActionId(N(1), 0), List({}), Ref(N(4)), NoPragmas()); },
         "O_0_0 out: 2 act: 1 \n4\n%inst: 0%\n", "O 0 0/0  outp: 2 act: 1 0\n4\n"},
        {"output updated", [] { return new OutputUpdatedNet(N(0), Name("O", 0, Normal(0, 0)), N(2), new ActionId(N(1), 0), List({}), Ref(N(4)), NoPragmas()); },
         "O_0_0 outu: 2 act: 1 \n4\n%inst: 0%\n", "O 0 0/0  outu: 2 act: 1 0\n4\n"},
        {"pause", [] { return new PauseNet(N(0), Name("R", 0, Normal(0, 0)), N(1), List({}), new RegNetExpr(P(0), Ref(N(4))), NoPragmas()); },
         "R_0_0 halt: 1\nreg: $0 4\n%inst: 0%\n", "R 0 0/0  pause: 1\nreg: $0 4\n"},
        {"pre", [] { return new PreNet(N(0), Name("R", 0, Normal(0, 0)), N(1), List({}), new RegNetExpr(P(0), Ref(N(4))), NoPragmas()); },
         "R_0_0 pre: 1\nreg: $0 4\n%inst: 0%\n", "R 0 0/0  pre: 1\nreg: $0 4\n"},
        {"extensible", [] { return new ExtensibleNet(N(0), Name("E", 0, Normal(0, 0)), List({}), Ref(N(4)), NoPragmas()); },
         "E_0_0 \n4\n%inst: 0%\n", "E 0 0/0  ext: \n4\n"},
        {"selection", [] { return new SelectionParNet(N(0), Name("S", 0, Normal(0, 0)), List({}), Ref(N(4)), NoPragmas()); },
         "S_0_0 \n4\n%inst: 0%\n", "S 0 0/0  sel:\n4\n"},
        {"selection inc", [] { return new SelectionIncNet(N(0), Name("S", 0, Normal(0, 0)), List({}), Ref(N(4)), NoPragmas()); },
         "S_0_0 selectinc:\n4\n%inst: 0%\n", "S 0 0/0  selinc:\n4\n"},
        {"selection root", [] { return new SelectionRootNet(N(0), Name("S", 0, Normal(0, 0)), List({}), Ref(N(4)), NoPragmas()); },
         "S_0_0 \n4\n%inst: 0%\n", "S 0 0/0  selroot:\n4\n"},
        {"sub output", [] { return new SubOutputNet(N(0), Name("SUB_K0", 1, Normal(1, 0))); },
         "SUB_K0_1_1 suboutput:\n%inst: 1%\n", "SUB_K0 1 1/0  suboutput:\n"},
        {"constant", [] { return new ConstantNet(N(0), Name("Z", 0, Trace()), 0, NoPragmas()); },
         "Z_0_ one:\n%inst: 0%\n", "Z 0 trace:  one:\n"},
    };
    Check(cases, std::size(cases));
}

// Covers what the printed text does not show: which general kinds a net also answers to, and what
// Aux and SignalIdx return for it.
TEST(Nets, KindPredicatesAndAuxiliaryIndexes) {
    std::unique_ptr<Net> pause(new PauseNet(N(0), Name("R", 0, Normal(0, 0)), N(7), List({}), new RegNetExpr(P(0), Ref(N(4))), NoPragmas()));
    EXPECT_TRUE(pause->IsRegister() && pause->IsPause() && !pause->IsPre());
    EXPECT_EQ(pause->Aux()->Value(), 7);
    // A net that has no signal gives null here, so check the result before asking for its value.
    EXPECT_EQ(pause->SignalIdx(), nullptr);
    std::unique_ptr<Net> acquire(new AcquireNet(N(0), Name("Q", 0, Normal(0, 0)), N(2), new ActionId(N(1), 0), List({}), Ref(N(4)), NoPragmas()));
    EXPECT_TRUE(acquire->IsAction() && acquire->IsAcquire() && !acquire->IsIft());
    // An acquire net holds two numbers. Aux gives that of its action, 1, and SignalIdx gives the 2
    // passed before it; swapping the calls would yield a plausible but wrong index.
    EXPECT_EQ(acquire->Aux()->Value(), 1);
    EXPECT_EQ(acquire->SignalIdx()->Value(), 2);
    std::unique_ptr<Net> root(new SelectionRootNet(N(0), Name("S", 0, Normal(0, 0)), List({}), Ref(N(4)), NoPragmas()));
    // A root also answers IsSelectionInc, though not IsSelectionPar. A chain of tests must
    // therefore ask for the root before the inc kind, or it never reaches the root case.
    EXPECT_TRUE(root->IsSelection() && root->IsSelectionInc() && root->IsSelectionRoot() && !root->IsSelectionPar());
    std::unique_ptr<Net> kill(new KillNet(N(0), Name("K", 0, Normal(0, 0)), NoPragmas()));
    EXPECT_TRUE(kill->IsControl() && kill->IsKill() && !kill->IsGo());
    std::unique_ptr<Net> input(new InputPresenceNet(N(0), Name("I", 0, Normal(0, 0)), N(2), NoPragmas()));
    // An input presence net may be built without an action, and then Aux stops the process on an
    // assertion instead of returning null. Callers have to know that an action is present first.
    EXPECT_DEATH(input->Aux(), "failed assertion `_action != NULL'");
    std::unique_ptr<Net> dumb(new DumbNet);
    EXPECT_TRUE(dumb->IsDumb());
    // Built without arguments, a dumb net still has an identity, so code that reads a net's name
    // needs no special case for it.
    EXPECT_STREQ(dumb->GetNetId()->Name()->String(), "Dumb");

    NetRefList list;
    // Append returns the list, which allows the calls to be chained.
    list.Append(Ref(N(1)))->Append(Ref(N(2), 1));
    // The code picks what stands between the references: 0 a blank, 1 a comma, 2 nothing. With 2,
    // just the negation mark separates the numbers in 1!2.
    for (int code : {0, 1, 2}) {
        std::ostringstream out;
        list.Print(out, code);
        EXPECT_EQ(out.str(), code == 1 ? "1,!2" : code == 2 ? "1!2" : "1 !2");
    }
    // The list lives on the stack, but the two references came from the heap through Ref and are
    // freed here.
    list.DeleteElements();
}

TEST(Tables, PrintedWithTheirHeads) {
    // Set by hand because two tables and two styles go into one stream, which Printed cannot do.
    Options::osOutputStyle = &Options::OUTPUTSTYLE_SC6;
    InstanceTable instances(1, N(0));
    // Set takes no position: the entry goes by its own index, N(0), and prints on the line that
    // starts with 0. The source reference shows up as the closing %lc: note.
    instances.Set(new Instance(N(0), Id("M"), Id("M"), N(0), "", "m.zmbl", new PragmaList(new SourceRefPragma(1, 1, 0, 0))));
    PauseTable pauses(1);
    pauses.Set(new Pause(N(0), NoPragmas()));
    std::ostringstream out;
    instances.Print(out);
    pauses.Print(out);
    Options::osOutputStyle = &Options::OUTPUTSTYLE_SC8;
    // The same table again, now in sc8. Just the head word changes, from halts to pauses; the row
    // and the end line stay the same.
    pauses.Print(out);
    EXPECT_EQ(out.str(),
              "instances: 1\nroot: 0\n0: M / M 0 \"\" \"m.zmbl\" %lc: 1 1 0%\nend:\n\n"
              "halts: 1\n0: \nend:\n\n"
              "pauses: 1\n0: \nend:\n\n");
    // The arguments come out in the head in this order: one instruction, start point 0, 2 goloops
    // and 3 exit levels. The style is still the sc8 set above.
    StatementTable statements(1, N(0), 2, 3);
    statements.Set(new Return(N(0), 4, NoPragmas()));
    std::ostringstream st;
    statements.Print(st);
    EXPECT_EQ(st.str(), "instructions: 1\nstartpoint: 0\ngoloops: 2\nexitlevels: 3\n0: Return: 4\nend:\n\n");
}

}  // namespace
