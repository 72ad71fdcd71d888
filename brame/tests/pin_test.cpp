// Pins and wires: the optimisation chains of numbering, pragma moves and the phase checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

#include "brame/pin.h"
#include "tessil/test_hooks.h"

using namespace brame;

namespace {

// The lock on wrapping is shared by all pins and outlives a test, so it is opened before and after
// each one; a test may then end while locked. The counter starts at 0 because the framework builds
// a new fixture for each test.
class Pins : public ::testing::Test {
protected:
    void SetUp() override { UnlockWrapping(); }
    void TearDown() override { UnlockWrapping(); }
    int counter = 0;
};

// A gate without inputs is a constant: an or gate is false, an and gate is true. Neither takes a
// number, so the one gate marked to be kept gets 0 and the counter ends at 1.
TEST_F(Pins, ConstantGates) {
    OrPin falseGate("F");
    AndPin trueGate("T");
    OrPin kept("K");
    // The mark has to be set before the lock; afterwards the call is an internal error.
    kept.DoNotOptimize();
    LockWrapping();
    falseGate.SetNum(counter);
    trueGate.SetNum(counter);
    kept.SetNum(counter);
    EXPECT_EQ(falseGate.WireNum(), FalseNum);
    EXPECT_STREQ(falseGate.WireName(), "FALSE_");
    EXPECT_EQ(trueGate.WireNum(), TrueNum);
    EXPECT_STREQ(trueGate.WireName(), "TRUE_");
    EXPECT_TRUE(falseGate.Optimized());
    EXPECT_EQ(kept.WireNum(), 0);
    EXPECT_EQ(counter, 1);
    // A constant has no surviving wire to point to, hence null.
    EXPECT_EQ(falseGate.POptimizedWire(), nullptr);
}

// A gate with a single positive input adds nothing to its input, so it takes over the name and
// number of that wire. The register gets 0, the gate takes none, and the reader with two inputs
// gets 1.
TEST_F(Pins, UnaryGateCollapsesOntoRegister) {
    Reg0Pin reg("R");
    AndPin gate("G");
    OrPin reader("X");
    gate.Wrap(SignedWire(reg.OutWire(), 0));
    reader.Wrap(SignedWire(gate.OutWire(), 0));
    reader.Wrap(SignedWire(reg.OutWire(), 1));
    LcPragma where(3, 4, 0);
    gate.OutWire().AppendPragma(where);
    LockWrapping();
    reg.SetNum(counter);
    gate.SetNum(counter);
    reader.SetNum(counter);
    EXPECT_TRUE(gate.Optimized());
    EXPECT_EQ(gate.WireNum(), 0);
    EXPECT_STREQ(gate.WireName(), "R");
    EXPECT_EQ(reader.WireNum(), 1);
    EXPECT_EQ(gate.POptimizedWire(), &reg.OutWire());
    EXPECT_EQ(reg.OutWire().GetPragmaList().Length(), 1);  // moved to the register
    EXPECT_EQ(reg.OutWire().ReaderCount(), 2);
    gate.AssertOptimized();
}

// Three reasons for a gate to keep its own net: its only input is negated, its wire carries an
// access wire, or it has more than one input.
TEST_F(Pins, GatesThatStay) {
    Pin input("I");
    OrPin negated("N"), accessed("A"), twice("T");
    negated.WrapNot(input.OutWire());
    accessed.Wrap(SignedWire(input.OutWire(), 0));
    accessed.OutWire().AddAccessWire(input.OutWire());
    twice.Wrap(SignedWire(input.OutWire(), 0));
    // The same wire with the same sign counts again; inputs are not merged, so the arity is 2 and
    // the gate stays.
    twice.Wrap(SignedWire(input.OutWire(), 0));
    EXPECT_EQ(twice.Arity(), 2);
    LockWrapping();
    input.SetNum(counter);
    negated.SetNum(counter);
    accessed.SetNum(counter);
    twice.SetNum(counter);
    EXPECT_EQ(negated.WireNum(), 1);
    EXPECT_EQ(accessed.WireNum(), 2);
    EXPECT_EQ(twice.WireNum(), 3);
    EXPECT_FALSE(twice.Optimized());
}

// A reads B and B reads C, each through one positive input, so both collapse onto C and only C
// takes a number.
TEST_F(Pins, ChainResolvesToFirstSurvivor) {
    Pin c("C");
    OrPin b("B");
    AndPin a("A");
    b.Wrap(SignedWire(c.OutWire(), 0));
    a.Wrap(SignedWire(b.OutWire(), 0));
    LcPragma pa(1, 1, 0), pb(2, 2, 0);
    a.OutWire().AppendPragma(pa);
    b.OutWire().AppendPragma(pb);
    LockWrapping();
    c.SetNum(counter);
    // A is numbered before B, the gate it reads, so the result must not depend on B having been
    // numbered first.
    a.SetNum(counter);
    b.SetNum(counter);
    EXPECT_EQ(counter, 1);
    EXPECT_EQ(a.WireNum(), c.PinNum());
    EXPECT_STREQ(a.WireName(), "C");
    EXPECT_EQ(a.POptimizedWire(), &c.OutWire());
    EXPECT_EQ(c.OutWire().GetPragmaList().Length(), 2);
    // Once locked, the collapsed gates take the survivor as their input: the same net, one step.
    EXPECT_EQ(a.FirstInput().Target(), &c.OutWire());
    EXPECT_EQ(b.FirstInput().Target(), &c.OutWire());
    EXPECT_EQ(a.FirstInput().Negated(), 0);
}

// A gate's kind, its marks and its reader count share one word: setting one leaves the others.
TEST_F(Pins, KindMarksAndReadersShareAWordWithoutMixing) {
    Pin input("I");
    struct Case {
        bool keep;   // DoNotOptimize
        int readers;
        bool or_gate;
    };
    // The rows mix both kinds of gate with and without the mark, and with no, an odd and an
    // even-signed mixture of readers.
    const Case cases[] = {{false, 0, true}, {true, 0, false}, {true, 3, true}, {false, 5, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.readers);
        OrPin o("O");
        AndPin a("A");
        // The cast gives both branches the common base type, so the reference binds to the gate
        // itself.
        InPin &gate = c.or_gate ? static_cast<InPin &>(o) : a;
        // One positive input makes the gate ready to collapse, so only the mark decides whether it
        // stays.
        gate.Wrap(SignedWire(input.OutWire(), 0));
        if (c.keep) gate.DoNotOptimize();
        std::vector<std::unique_ptr<OrPin>> readers;
        for (int i = 0; i < c.readers; i++) {
            readers.push_back(std::make_unique<OrPin>("R"));
            // The sign alternates, and positive and negated readers count alike.
            readers.back()->Wrap(SignedWire(gate.OutWire(), i % 2));
        }
        EXPECT_EQ(gate.OutWire().ReaderCount(), c.readers);
        EXPECT_EQ(gate.IsOrPin(), c.or_gate);
        EXPECT_EQ(gate.PinKind(), c.or_gate ? Pin::OrKind : Pin::AndKind);
        LockWrapping();
        input.SetNum(counter);
        gate.SetNum(counter);
        EXPECT_EQ(gate.Optimized(), !c.keep);
        EXPECT_EQ(gate.IsOrPin(), c.or_gate);
        EXPECT_EQ(gate.OutWire().ReaderCount(), c.readers);
        EXPECT_EQ(gate.Arity(), 1);
        if (c.keep) {
            // The gate was numbered last, so its number is one below the counter.
            EXPECT_EQ(gate.WireNum(), counter - 1);
            EXPECT_STREQ(gate.WireName(), c.or_gate ? "O" : "A");
        } else {
            EXPECT_EQ(gate.WireNum(), input.PinNum());
        }
        // The next round wires new gates, which is an internal error while the lock is on.
        UnlockWrapping();
        counter = 0;
    }
}

TEST_F(Pins, InputsAreVisitedInWiringOrder) {
    Pin x("X"), y("Y"), z("Z");
    // Each wire comes with both signs and not side by side, so grouping by wire or sorting by sign
    // would break the expected order.
    const std::vector<std::pair<Wire *, int>> wired = {
        {&x.OutWire(), 0}, {&y.OutWire(), 1}, {&x.OutWire(), 1}, {&z.OutWire(), 0}, {&y.OutWire(), 0}, {&z.OutWire(), 1}};
    // Tries every prefix of the list, from no input to all six, so that each change in the number
    // of inputs is covered.
    for (std::size_t n = 0; n <= wired.size(); n++) {
        SCOPED_TRACE(n);
        OrPin gate("G");
        for (std::size_t i = 0; i < n; i++) gate.Wrap(SignedWire(*wired[i].first, wired[i].second));
        std::vector<std::pair<Wire *, int>> seen;
        gate.EachInput([&](SignedWire input) { seen.emplace_back(input.Target(), input.Negated()); });
        const std::vector<std::pair<Wire *, int>> expected(wired.begin(), wired.begin() + n);
        EXPECT_EQ(seen, expected);
        EXPECT_EQ(gate.Arity(), int(n));
        // The limited count stops at the limit: with six inputs, a limit of 4 answers 4 and a
        // limit of 7 answers 6.
        for (int limit = 1; limit <= 7; limit++) EXPECT_EQ(gate.ArityUpTo(limit), std::min(int(n), limit)) << limit;
        // The first input is asked for only when there is one.
        if (n > 0) {
            EXPECT_EQ(gate.FirstInput().Target(), &x.OutWire());
        }
    }
}

TEST_F(Pins, ChainEndingInConstantDropsPragmas) {
    OrPin none("Z");
    AndPin a("A");
    a.Wrap(SignedWire(none.OutWire(), 0));
    LcPragma p(1, 1, 0);
    a.OutWire().AppendPragma(p);
    LockWrapping();
    none.SetNum(counter);
    a.SetNum(counter);
    EXPECT_EQ(a.WireNum(), FalseNum);
    EXPECT_EQ(a.POptimizedWire(), nullptr);
    EXPECT_EQ(none.OutWire().GetPragmaList().Length(), 0);
}

// Only the base is numbered, so asking the last gate has to follow 200000 links to reach number 0.
// One nested call for each link could use up the stack.
TEST_F(Pins, LongChainIsWalkedWithoutRecursion) {
    Pin base("B");
    std::vector<std::unique_ptr<AndPin>> gates;
    Wire *previous = &base.OutWire();
    for (int i = 0; i < 200000; i++) {
        gates.emplace_back(new AndPin("G"));
        gates.back()->Wrap(SignedWire(*previous, 0));
        previous = &gates.back()->OutWire();
    }
    LockWrapping();
    base.SetNum(counter);
    EXPECT_EQ(gates.back()->WireNum(), 0);
}

TEST_F(Pins, AppendPragmaSkipsOnlyARepeatOfTheLast) {
    Pin p("P");
    LcPragma a(1, 2, 0), b(3, 4, 0), a2(1, 2, 0);
    p.OutWire().AppendPragma(a);
    p.OutWire().AppendPragma(a2);
    EXPECT_EQ(p.OutWire().GetPragmaList().Length(), 1);
    p.OutWire().AppendPragma(b);
    p.OutWire().AppendPragma(a2);
    EXPECT_EQ(p.OutWire().GetPragmaList().Length(), 3);
}

// The pragmas after the first grow in one block: order and the skip of a repeated last pragma hold
// across every growth, and a copy to another wire keeps them all.
TEST_F(Pins, ManyPragmasKeepTheirOrderAcrossGrowth) {
    struct Case {
        int distinct;   // pragmas of distinct places, each appended twice in a row
        int interleave; // then the first one again (not a repeat of the last, so kept)
    };
    const Case cases[] = {{1, 0}, {2, 0}, {4, 0}, {5, 1}, {7, 0}, {13, 1}, {40, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.distinct);
        std::vector<std::unique_ptr<LcPragma>> pragmas;
        for (int i = 0; i < c.distinct; i++) pragmas.push_back(std::make_unique<LcPragma>(i + 1, 2 * i + 1, 0));
        Pin p("P");
        std::vector<Pragma *> expected;
        for (auto &pragma : pragmas) {
            p.OutWire().AppendPragma(*pragma);
            LcPragma again(pragma->LineNum(), pragma->ColumnNum(), 0);
            p.OutWire().AppendPragma(again);  // equal to the last: skipped
            expected.push_back(pragma.get());
        }
        if (c.interleave) {
            p.OutWire().AppendPragma(*pragmas.front());
            expected.push_back(pragmas.front().get());
        }
        Pin copy("C");
        copy.OutWire().AppendPragmasOf(p.OutWire());
        for (Pin *wire : {&p, &copy}) {
            PragmaList list = wire->OutWire().GetPragmaList();
            ASSERT_EQ(list.Length(), int(expected.size()));
            PragmaListIterator next(list);
            for (Pragma *want : expected) EXPECT_EQ(next(), want);
        }
    }
}

// A wire's one pragma is kept in place of its rare parts; whatever comes next keeps it first.
TEST_F(Pins, OnePragmaStaysFirstWhenOtherPartsCome) {
    LcPragma a(1, 2, 0), b(3, 4, 0);
    Pin target("T");
    struct Case {
        const char *what;
        void (*then)(Pin &, Pragma &, Wire &);
        int pragmas;
        int access;
        const char *annotation;
    };
    const Case cases[] = {
        {"nothing", [](Pin &, Pragma &, Wire &) {}, 1, 0, nullptr},
        {"an access wire", [](Pin &p, Pragma &, Wire &t) { p.OutWire().AddAccessWire(t); }, 1, 1, nullptr},
        {"an annotation", [](Pin &p, Pragma &, Wire &) { p.SetAnnotation("act: 4"); }, 1, 0, "act: 4"},
        {"a second pragma", [](Pin &p, Pragma &second, Wire &) { p.OutWire().AppendPragma(second); }, 2, 0, nullptr},
        {"all three",
         [](Pin &p, Pragma &second, Wire &t) {
             p.SetAnnotation("x");
             p.OutWire().AddAccessWire(t);
             p.OutWire().AppendPragma(second);
         },
         2, 1, "x"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Pin p("P");
        p.OutWire().AppendPragma(a);
        c.then(p, b, target.OutWire());
        PragmaList list = p.OutWire().GetPragmaList();
        ASSERT_EQ(list.Length(), c.pragmas);
        PragmaListIterator next(list);
        EXPECT_EQ(next(), &a);
        if (c.pragmas == 2) {
            EXPECT_EQ(next(), &b);
        }
        EXPECT_EQ(p.OutWire().AccessWireList().Length(), c.access);
        EXPECT_EQ(p.OutWire().EmptyAccessWireList(), c.access == 0);
        if (c.annotation)
            EXPECT_STREQ(p.Annotation(), c.annotation);
        else
            EXPECT_EQ(p.Annotation(), nullptr);
        // The pragmas move on whole to a wire that holds one already.
        Pin q("Q");
        q.OutWire().AppendPragma(b);
        q.OutWire().AppendPragmasOf(p.OutWire());
        EXPECT_EQ(q.OutWire().GetPragmaList().Length(), c.pragmas == 2 ? 3 : 2);
    }
}

// Calls through a plain Pin reach the behaviour of the pin's kind.
TEST_F(Pins, CallsThroughPinFollowTheKind) {
    Pin plain("P");
    Reg1Pin reg("R");
    OrPin orGate("O");
    AndPin andGate("A");
    Pin source("S");
    orGate.Wrap(SignedWire(source.OutWire(), 0));  // one positive input: collapses onto S
    // What each pin must answer when it is reached through a Pin pointer. The last field counts
    // the internal errors of wrapping a bare wire, which only the register accepts.
    struct Case {
        Pin *pin;
        Pin::Kind kind;
        bool gate, reg;
        int wrap_errors;  // of Wrap(Wire &)
    };
    const Case cases[] = {
        {&plain, Pin::PlainKind, false, false, 1},
        {&reg, Pin::RegisterKind, false, true, 0},
        {&orGate, Pin::OrKind, true, false, 1},
        {&andGate, Pin::AndKind, true, false, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.pin->PinName());
        EXPECT_EQ(c.pin->PinKind(), c.kind);
        EXPECT_EQ(c.pin->IsGate(), c.gate);
        EXPECT_EQ(c.pin->AsInPin() != nullptr, c.gate);
        EXPECT_EQ(c.pin->AsRegPin() != nullptr, c.reg);
        // The error count runs on across the whole program, so only the difference is compared.
        int before = tessil_test::internal_errors;
        // On the or gate the refused call must add no input: the gate still has to collapse onto S
        // further down.
        c.pin->Wrap(source.OutWire());
        EXPECT_EQ(tessil_test::internal_errors, before + c.wrap_errors);
    }
    EXPECT_EQ(reg.InputWire(), &source.OutWire());
    EXPECT_TRUE(orGate.IsOrPin());
    EXPECT_FALSE(andGate.IsOrPin());
    // Without the mark, an and gate with no input would turn into the constant true and take no
    // number.
    static_cast<Pin &>(andGate).DoNotOptimize();  // kept with no input: a net of its own
    static_cast<Pin &>(plain).DoNotOptimize();    // nothing to keep
    LockWrapping();
    int before = tessil_test::internal_errors;
    Pin *const all[] = {&source, &plain, &reg, &orGate, &andGate};
    for (Pin *p : all) p->SetNum(counter);
    EXPECT_EQ(tessil_test::internal_errors, before);
    // The source, the plain pin, the register and the marked and gate take one number each.
    EXPECT_EQ(counter, 4);  // the or gate is dropped
    Pin &asPin = orGate;
    EXPECT_STREQ(asPin.WireName(), "S");
    EXPECT_EQ(asPin.WireNum(), source.PinNum());
    EXPECT_EQ(asPin.POptimizedWire(), &source.OutWire());
    Pin &kept = andGate;
    EXPECT_STREQ(kept.WireName(), "A");
    EXPECT_EQ(kept.WireNum(), andGate.PinNum());
    // A plain pin is not optimised away, so the wire that stands for it is its own.
    EXPECT_EQ(static_cast<Pin &>(plain).POptimizedWire(), &plain.OutWire());
}

// Each case builds its own pins and breaks one rule of the order: wire while unlocked, then lock,
// then number, then ask for numbers. Cases that lock also unlock, so the next one starts open.
TEST_F(Pins, PhaseViolationsAreInternalErrors) {
    struct {
        void (*run)();
        const char *text;
    } cases[] = {
        {[] { Pin p("P"); p.Wrap(p.OutWire()); }, "Pin::Wrapped called"},
        {[] { Pin p("P"); int n = 0; p.SetNum(n); }, "Calling Pin::SetNum for P before locking wrapping"},
        {[] { OrPin p("O"); int n = 0; p.SetNum(n); }, "Calling InPin::SetNum for O before locking wrapping"},
        {[] { OrPin p("O"); p.WireNum(); }, "Calling InPin::WireNum for O before locking wrapping"},
        {[] { Reg0Pin r("R"); Pin i("I"); r.Wrap(i.OutWire()); r.Wrap(i.OutWire()); },
         "attempt to wrap register R twice"},
        {[] { OrPin p("O"); p.AssertOptimized(); }, "InPin O should have been optimized"},
        {[] { LockWrapping(); Pin p("P"); p.PinNum(); UnlockWrapping(); }, "Calling Pin::Num for unnumbered pin P"},
        {[] { LockWrapping(); OrPin p("O"); Pin i("I"); p.Wrap(SignedWire(i.OutWire(), 0)); UnlockWrapping(); },
         "attempt to wrap InPin O after locking wrapping"},
        {[] { LockWrapping(); OrPin p("O"); p.DoNotOptimize(); UnlockWrapping(); },
         "Calling InPin::DoNotOptimize for O after locking wrapping"},
    };
    for (auto &c : cases) {
        int before = tessil_test::internal_errors;
        c.run();
        // One wrong call may report more than one error, so the count has to rise but not by a
        // fixed step. The text compared is that of the last report.
        EXPECT_GT(tessil_test::internal_errors, before) << c.text;
        EXPECT_EQ(tessil_test::last_text, c.text);
    }
}

TEST_F(Pins, ConstantPinsAreMadeOnce) {
    // The constant pins are shared by the whole program, so this holds only if no earlier test has
    // left one behind.
    EXPECT_FALSE(InPin::TruePinCreated());
    InPin *t = InPin::TruePin();
    EXPECT_EQ(InPin::TruePin(), t);
    EXPECT_TRUE(InPin::TruePinCreated());
    EXPECT_FALSE(t->IsOrPin());
    EXPECT_TRUE(InPin::FalsePin()->IsOrPin());
    EXPECT_STREQ(InPin::FalsePin()->PinName(), "FALSE_");
}

TEST_F(Pins, SignedWireKeepsWireAndSign) {
    Pin p("P");
    for (int negated : {0, 1}) {
        SignedWire s(p.OutWire(), negated);
        EXPECT_EQ(s.Target(), &p.OutWire());
        EXPECT_EQ(s.Negated(), negated);
        // Not flips the sign and keeps the wire: sign 0 becomes 1 and sign 1 becomes 0.
        EXPECT_EQ(Not(s).Target(), &p.OutWire());
        EXPECT_EQ(Not(s).Negated(), 1 - negated);
    }
}

// A collapse must not outlast a change of the inputs. After unlocking, the gate keeps B as its
// first input, gains two more, and has to be judged afresh at the next lock.
TEST_F(Pins, RewiringAfterUnlockKeepsEveryInputAndForgetsTheSurvivor) {
    Pin b("B"), c("C");
    AndPin a("A");
    a.Wrap(SignedWire(b.OutWire(), 0));
    LockWrapping();
    b.SetNum(counter);
    a.SetNum(counter);
    // Asking for the name here makes the gate resolve to B before it is rewired, so an answer that
    // was kept too long would show at the end.
    EXPECT_STREQ(a.WireName(), "B");  // collapsed onto B, the answer kept
    UnlockWrapping();
    a.Wrap(SignedWire(c.OutWire(), 1));
    a.Wrap(SignedWire(b.OutWire(), 0));
    EXPECT_EQ(a.Arity(), 3);
    std::vector<std::pair<const Wire *, int>> inputs;
    a.EachInput([&](SignedWire input) { inputs.emplace_back(input.Target(), input.Negated()); });
    std::vector<std::pair<const Wire *, int>> expected = {{&b.OutWire(), 0}, {&c.OutWire(), 1}, {&b.OutWire(), 0}};
    EXPECT_EQ(inputs, expected);
    LockWrapping();
    c.SetNum(counter);
    a.SetNum(counter);
    // With three inputs the gate stays, so it answers with its own name and number, no longer with
    // those of B.
    EXPECT_STREQ(a.WireName(), "A");
    EXPECT_EQ(a.WireNum(), a.PinNum());
}

// The rare parts of a wire that come to hold blocks of their own (pragmas past the second, access
// wires, an annotation) are freed once with the module's pins, whatever order the parts came in.
TEST_F(Pins, RarePartsHoldingBlocksAreFreedOnceWithTheModule) {
    // Frees what earlier tests left, such as the constant pins, so that the count at the end
    // covers only the gates made here.
    FreeModulePins();
    LcPragma pragmas[] = {{1, 1, 0}, {2, 1, 0}, {3, 1, 0}, {4, 1, 0}};
    Pin target("T");
    // Each step: p pragma (the next one), a access wire, n annotation.
    const char *orders[] = {"pppan", "nap", "ppppaann", "apnpp", "pp"};
    for (const char *order : orders) {
        SCOPED_TRACE(order);
        // The gate belongs to the module and is released by FreeModulePins, so the test must not
        // delete it.
        OrPin *gate = NewPin<OrPin>("G");
        int pragmaCount = 0, accessCount = 0;
        for (const char *step = order; *step; step++) {
            // No order has more than four p steps, which is the size of the array.
            if (*step == 'p') gate->OutWire().AppendPragma(pragmas[pragmaCount++]);
            if (*step == 'a') {
                gate->OutWire().AddAccessWire(target.OutWire());
                accessCount++;
            }
            // Looks one step ahead: an n followed by another n writes "first", which the next step
            // must replace. At the end of the string the next character is the terminating zero,
            // so "last" is written.
            if (*step == 'n') gate->SetAnnotation(step[1] == 'n' ? "first" : "last");
        }
        PragmaList list = gate->OutWire().GetPragmaList();
        ASSERT_EQ(list.Length(), pragmaCount);
        PragmaListIterator next(list);
        for (int i = 0; i < pragmaCount; i++) EXPECT_EQ(next(), &pragmas[i]);
        EXPECT_EQ(gate->OutWire().AccessWireList().Length(), accessCount);
        if (std::strchr(order, 'n'))
            EXPECT_STREQ(gate->Annotation(), "last");
        else
            EXPECT_EQ(gate->Annotation(), nullptr);
    }
    // One gate for each of the five orders. The target pin is a local and is not counted.
    EXPECT_EQ(ModulePinCount(), 5u);
    FreeModulePins();  // a block freed twice fails here under the address sanitizer
    EXPECT_EQ(ModulePinCount(), 0u);
}

TEST_F(Pins, ModulePinsAreFreedTogetherWithTheConstantPins) {
    // Starts from an empty module, since the checks below count exactly the pins made here.
    FreeModulePins();
    EXPECT_FALSE(InPin::TruePinCreated());
    InPin *t = InPin::TruePin();
    OrPin *o = NewPin<OrPin>("N");
    o->Wrap(SignedWire(t->OutWire(), 0));
    EXPECT_STREQ(o->PinName(), "N");
    // The constant pin is counted with the gate, so it is owned by the module as well.
    EXPECT_EQ(ModulePinCount(), 2u);
    EXPECT_EQ(t->OutWire().ReaderCount(), 1);
    // Both pointers dangle after this call. The constant pins count as not created again, so a
    // later request makes a new one.
    FreeModulePins();
    EXPECT_EQ(ModulePinCount(), 0u);
    EXPECT_FALSE(InPin::TruePinCreated());
    EXPECT_FALSE(InPin::FalsePinCreated());
}

}  // namespace
