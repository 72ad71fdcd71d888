// Data expressions of the object code: arguments of calls and task starts, combine and test
// expressions, initial values, and in ssc every equation's right-hand side. Built by the reader,
// never changed afterwards, and kept for the whole run (several places may share one).
#pragma once

#include <cstddef>

#include "tessil/arena.h"

#include <utility>
#include <vector>

#include "tessil/index.h"

class Action;
class ExpressionList;

// Expressions are many and small, and live as long as the module read: they take their room from
// the arena, which gives back all of a module's at once when it is written (module_store).
class Expression {
public:
    virtual ~Expression() = default;
    static void *operator new(std::size_t size) { return tessil::ArenaAllocatePacked(size); }
    static void operator delete(void *) {}
    virtual int IsIntegerExpression() const { return 0; }
    virtual int IsStringExpression() const { return 0; }
    virtual int IsFloatExpression() const { return 0; }
    virtual int IsDoubleExpression() const { return 0; }
    virtual int IsConstantExpression() const { return 0; }
    virtual int IsSensorExpression() const { return 0; }
    virtual int IsVariableExpression() const { return 0; }
    virtual int IsFunctionCallExpression() const { return 0; }
    virtual int IsReferenceExpression() const { return 0; }
    virtual int IsEquationExpression() const { return 0; }
    virtual int IsTestExpression() const { return 0; }
    // The variables evaluating the expression reads, duplicates kept; a new list the caller owns.
    virtual IndexList *ReadVariableList() const { return new IndexList; }
};

class IntegerExpression : public Expression {
public:
    explicit IntegerExpression(int value) : value(value) {}
    int IsIntegerExpression() const override { return 1; }
    int Value() const { return value; }

private:
    int value;
};

// Real and string literals keep the text they are given (the reader passes fresh copies).
class TextExpression : public Expression {
public:
    explicit TextExpression(char *text) : text(text) {}
    const char *Text() const { return text; }

private:
    char *text;
};

class FloatExpression : public TextExpression {
public:
    using TextExpression::TextExpression;
    int IsFloatExpression() const override { return 1; }
};

class DoubleExpression : public TextExpression {
public:
    using TextExpression::TextExpression;
    int IsDoubleExpression() const override { return 1; }
};

class StringExpression : public TextExpression {
public:
    using TextExpression::TextExpression;
    int IsStringExpression() const override { return 1; }
};

class ConstantExpression : public Expression {
public:
    explicit ConstantExpression(const Index &index) : index(index) {}
    ConstantExpression(int value, int predefined) : index(value, predefined) {}
    int IsConstantExpression() const override { return 1; }
    const Index &GetIndex() const { return index; }

private:
    Index index;
};

class SensorExpression : public Expression {
public:
    explicit SensorExpression(const Index &signal) : index(signal) {}
    int IsSensorExpression() const override { return 1; }
    IndexList *ReadVariableList() const override;
    const Index &GetIndex() const { return index; }

private:
    Index index;
};

class VariableExpression : public Expression {
public:
    explicit VariableExpression(const Index &variable) : index(variable) {}
    int IsVariableExpression() const override { return 1; }
    IndexList *ReadVariableList() const override;
    const Index &GetIndex() const { return index; }

private:
    Index index;
};


class ReferenceExpression : public Expression {
public:
    ReferenceExpression(Expression *expression, char *field) : expression(expression), field(field) {}
    int IsReferenceExpression() const override { return 1; }
    IndexList *ReadVariableList() const override { return expression->ReadVariableList(); }
    const Expression &Referred() const { return *expression; }
    const char *Field() const { return field; }

private:
    Expression *expression;
    char *field;
};

class EquationExpression : public Expression {
public:
    explicit EquationExpression(int number) : number(number) {}
    int IsEquationExpression() const override { return 1; }
    int Number() const { return number; }

private:
    int number;
};

class TestExpression : public Expression {
public:
    explicit TestExpression(Action &action) : action(&action) {}
    int IsTestExpression() const override { return 1; }
    Action &GetAction() const { return *action; }

private:
    Action *action;
};

// Ordered expressions; the list never owns or frees them. A list and its slots take their room
// from the arena, as the expressions do, and go with the module's (module_store): an equation's
// operands cost no heap block.
class ExpressionList {
public:
    static void *operator new(std::size_t size) { return tessil::ArenaAllocatePacked(size); }
    static void operator delete(void *) {}
    ExpressionList() = default;
    explicit ExpressionList(Expression &first) { Append(first); }
    // Exactly the room for the elements given, in that order.
    ExpressionList(Expression *const *first, int count);
    // Takes the other's elements over, leaving it empty.
    ExpressionList(ExpressionList &&other) noexcept
        : items(other.items), length(other.length), capacity(other.capacity) {
        other.items = nullptr;
        other.length = other.capacity = 0;
    }
    ExpressionList(const ExpressionList &) = delete;
    ExpressionList &operator=(const ExpressionList &) = delete;
    void Append(Expression &expression) {
        if (length == capacity) Grow();
        items[length++] = &expression;
    }
    int Length() const { return length; }
    bool Empty() const { return length == 0; }
    Expression *Nth(int i) const { return items[i]; }
    Expression *const *begin() const { return items; }
    Expression *const *end() const { return items + length; }
    // The lists of the elements joined in element order.
    IndexList *ReadVariableList() const;

private:
    // Twice the room (most lists hold one or two operands); the old slots stay in the arena.
    void Grow();

    Expression **items = nullptr;
    int length = 0;
    int capacity = 0;
};

// The arguments are held in the call itself: the list given hands its elements over and is left
// empty.
class FunctionCallExpression : public Expression {
public:
    FunctionCallExpression(const Index &function, ExpressionList &arguments)
        : function(function), arguments(std::move(arguments)) {}
    FunctionCallExpression(const Index &function, ExpressionList &&arguments)
        : function(function), arguments(std::move(arguments)) {}
    int IsFunctionCallExpression() const override { return 1; }
    IndexList *ReadVariableList() const override;
    const Index &GetFunctionIndex() const { return function; }
    const ExpressionList &Arguments() const { return arguments; }

private:
    Index function;
    ExpressionList arguments;
};

// The constant initial values of registers, for the whole run.
extern const ConstantExpression FalseInitialValue;
extern const ConstantExpression TrueInitialValue;

// Expressions and their lists take packed room from the arena, at pointer alignment: none of their
// classes may need more (a long double or an over-aligned member would land misaligned).
template <class... Classes> constexpr bool PointerAligned() {
    return ((alignof(Classes) <= alignof(void *)) && ...);
}
static_assert(PointerAligned<Expression, IntegerExpression, TextExpression, FloatExpression, DoubleExpression,
                             StringExpression, ConstantExpression, SensorExpression, VariableExpression,
                             ReferenceExpression, EquationExpression, TestExpression, ExpressionList,
                             FunctionCallExpression>(),
              "an expression class needs more than pointer alignment: it cannot take packed arena room");
