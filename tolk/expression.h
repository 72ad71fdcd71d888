// Data expressions of an ic module, and the signal test of the boolean expressions.
#pragma once

#include <ostream>

#include "tessil/index.h"
#include "tolk/boolexpr.h"
#include "tolk/plain_out.h"
#include "tolk/slist.h"

namespace tolk {

// Declared ahead because the CheckValue overloads and the argument pointer of a call name these
// classes before they are defined.
class ExprInt;
class ExprString;
class ExprFloat;
class ExprDouble;
class ExprConstant;
class ExpressionList;

// The defaults answer 0 to every test, so a kind overrides only what can succeed for it.
// Variables, sensors and calls keep all the CheckValue defaults and never compare equal, even to
// themselves.
class Expression {
public:
    // Kind codes, so printers walk expressions without run-time type tests.
    enum Kind { BaseKind = 0, IntKind, StringKind, FloatKind, DoubleKind, ConstantKind, VariableKind, SensorKind, CallKind };
    virtual ~Expression() = default;
    virtual int giveType() { return BaseKind; }
    virtual int IsAConstant() { return 0; }
    virtual int CheckType(Index) { return 0; }
    virtual void print(std::ostream &out) { out << "+++"; }
    // Value equality by double dispatch: each literal kind hands itself to the other's overload.
    virtual int CheckValue(Expression &) { return 0; }
    // Reached on the second step, when the first operand's kind is known; a kind without the
    // matching override answers 0, so unlike kinds are unequal.
    virtual int CheckValue(ExprInt &) { return 0; }
    virtual int CheckValue(ExprString &) { return 0; }
    virtual int CheckValue(ExprFloat &) { return 0; }
    virtual int CheckValue(ExprDouble &) { return 0; }
    virtual int CheckValue(ExprConstant &) { return 0; }
};

class ExprInt : public Expression {
public:
    int giveType() override { return IntKind; }
    ExprInt() : value(0) {}
    explicit ExprInt(int v) : value(v) {}
    int CheckType(Index type) override;
    void print(std::ostream &out) override { PlainOut(out) << "#" << value; }
    // The static type of *this picks the overload, so each literal kind repeats this line. With
    // two ExprInt of value 3, the first calls the second's ExprInt overload and 3 == 3 gives 1; an
    // ExprString as the second inherits the base overload and gives 0.
    int CheckValue(Expression &other) override { return other.CheckValue(*this); }
    int CheckValue(ExprInt &other) override { return value == other.value; }
    int value;
};

// A literal kept as text: string (quotes included), float (suffix included) or double.
class ExprText : public Expression {
public:
    // Keeps the pointer without copying, so the text must outlive the expression.
    explicit ExprText(const char *t) : text(t) {}
    void print(std::ostream &out) override { PlainOut(out) << "#" << (text ? text : ""); }
    const char *text;

protected:
    // The derived kinds call it only from the overload for their own kind, so a float and a double
    // of one spelling stay unequal.
    int SameText(const ExprText &other) const;
};

class ExprString : public ExprText {
public:
    int giveType() override { return StringKind; }
    explicit ExprString(const char *t = nullptr) : ExprText(t) {}
    int CheckType(Index type) override;
    int CheckValue(Expression &other) override { return other.CheckValue(*this); }
    int CheckValue(ExprString &other) override { return SameText(other); }
};

class ExprFloat : public ExprText {
public:
    int giveType() override { return FloatKind; }
    explicit ExprFloat(const char *t = nullptr) : ExprText(t) {}
    int CheckType(Index type) override;
    int CheckValue(Expression &other) override { return other.CheckValue(*this); }
    int CheckValue(ExprFloat &other) override { return SameText(other); }
};

class ExprDouble : public ExprText {
public:
    int giveType() override { return DoubleKind; }
    explicit ExprDouble(const char *t = nullptr) : ExprText(t) {}
    int CheckType(Index type) override;
    int CheckValue(Expression &other) override { return other.CheckValue(*this); }
    int CheckValue(ExprDouble &other) override { return SameText(other); }
};

// Compares by index, not by the value behind it, and keeps the default CheckType, which answers 0
// for any type.
class ExprConstant : public Expression {
public:
    int giveType() override { return ConstantKind; }
    ExprConstant() {}
    explicit ExprConstant(Index c) : constant(c) {}
    // The literal kinds keep the default 0, even though their values are fixed too.
    int IsAConstant() override { return 1; }
    void print(std::ostream &out) override { PlainOut(out) << "@" << constant; }
    int CheckValue(Expression &other) override { return other.CheckValue(*this); }
    int CheckValue(ExprConstant &other) override { return constant == other.constant; }
    Index constant;
};

class ExprVariable : public Expression {
public:
    int giveType() override { return VariableKind; }
    // Without an argument the number is -1, and print writes it as it stands.
    explicit ExprVariable(int v = -1) : variable(v) {}
    void print(std::ostream &out) override { PlainOut(out) << variable; }
    int variable;
};

class ExprSensor : public Expression {
public:
    int giveType() override { return SensorKind; }
    explicit ExprSensor(int s = -1) : sensor(s) {}
    void print(std::ostream &out) override { PlainOut(out) << "?" << sensor; }
    int sensor;
};

class ExprFunctionCall : public Expression {
public:
    int giveType() override { return CallKind; }
    ExprFunctionCall() : arguments(nullptr) {}
    ExprFunctionCall(Index f, ExpressionList *args) : function(f), arguments(args) {}
    void print(std::ostream &out) override;
    Index function;
    // Null means no arguments and prints as (). Destroying the call does not delete the list.
    ExpressionList *arguments;
};

// Expressions in argument order.
class ExpressionList : public slist {
public:
    ExpressionList() {}
    explicit ExpressionList(Expression *e) : slist(e) {}
};

std::ostream &operator<<(std::ostream &out, Expression &e);
// Elements separated by ",".
std::ostream &operator<<(std::ostream &out, ExpressionList &list);

// Presence of a signal in a boolean expression.
class BooleanVariable : public BooleanExpr {
public:
    // kind is inherited, so it is set in the body and not in the initializer list; VariableKind
    // here is not Expression's enumerator of that name.
    explicit BooleanVariable(Index s) : signal(s) { kind = VariableKind; }
    void print(std::ostream &out) override { PlainOut(out) << signal; }
    Index signal;
};

}  // namespace tolk
