// The presence tests of Present statements: boolean expressions over signal and trap indexes,
// built from an instruction's event, simplified, then stored in the statement or, when they
// fold to a constant, replaced by a jump.
//
//   BooleanExpr *test = event->ToBooleanExpr();
//   BooleanExpr *swept = test->Sweep();
//   if (swept != test) delete test;
//
// The classes extend the shared expression core with the front end's simplification; every
// expression owns its operands.
#pragma once

#include <ostream>

#include "tolk/boolexpr.h"

namespace front {

class Index;

// A tested signal or trap.
class BooleanVariable : public ::BooleanExpr {
public:
    explicit BooleanVariable(Index *index) : index(index) { kind = VariableKind; }
    void print(std::ostream &out) override;
    Index *GetIndex() const { return index; }

private:
    Index *index;
};

using BooleanConstant = ::BooleanConstant;

// Removes double negation and folds a negated constant.
class BooleanNot : public ::BooleanNot {
public:
    explicit BooleanNot(BooleanExpr *operand) : ::BooleanNot(operand) {}
    BooleanExpr *Sweep() override;
};

// A previous value is never folded; only its operand is simplified.
class BooleanPre : public ::BooleanPre {
public:
    explicit BooleanPre(BooleanExpr *operand) : ::BooleanPre(operand) {}
    BooleanExpr *Sweep() override;
};

// And and or fold their constants and take in the operands of nested nodes of their own kind;
// operands keep their order and repeats stay.
class BooleanAnd : public ::BooleanAnd {
public:
    BooleanAnd() = default;
    BooleanExpr *Sweep() override;
};

class BooleanOr : public ::BooleanOr {
public:
    BooleanOr() = default;
    BooleanExpr *Sweep() override;
};

// True when the expression tests the previous value of a constant (a "pre" of the predefined
// tick): such a test has no ic form.
bool HasPreOfConstant(BooleanExpr *expression);

}  // namespace front
