// Checked expressions: trees whose leaves are literals, references to variables and constants,
// current and previous values of signals, and whose inner nodes are operators (resolved to the
// function index of the operator on the operand type) and calls of declared functions.
// They are what actions carry and what the ic writer prints.
#pragma once

#include <ostream>

#include "front/identifier.h"
#include "front/text_pointer.h"
#include "tessil/arena.h"

namespace front {
class Index;
}  // namespace front

class AllVariableSymbol;
class SignalSymbol;
class UserFunctionSymbol;
class IntegerConstantAtom;
class FloatConstantAtom;
class DoubleConstantAtom;
class StringConstantAtom;
class BooleanConstantAtom;
class SignalIndexInfoGather;

class ExpressionObject {
public:
    // In the arena at pointer alignment: see tessil/arena.h.
    static void *operator new(std::size_t size) { return tessil::ArenaAllocatePacked(size); }
    static void operator delete(void *) {}
    virtual ~ExpressionObject() = default;
    // Adds the signal values the expression reads, in reading order.
    virtual void CodeAccesses(SignalIndexInfoGather &reads) = 0;
};

// Operators and calls nest as deep as the source does: every walk over their operands (printing,
// signal accesses, constancy) keeps its own stack rather than the call stack.
// Only signal reads keep a source position: nothing reads the others' once checked, and a module
// makes one symbol per operator and literal.
class ExpressionSymbol : public ExpressionObject {
public:
    // Which node this is, for the walks: one virtual call where a dynamic_cast per candidate
    // class would compare type names.
    enum Shape { LeafShape, UnaryShape, BinaryShape, CallShape };
    virtual Shape GetShape() const { return LeafShape; }
    void CodeAccesses(SignalIndexInfoGather &) override {}
    virtual int ExpressionIsConstant() { return 1; }
    virtual void print(std::ostream &out);
};

std::ostream &operator<<(std::ostream &out, ExpressionSymbol *expression);

class ConstantAtomSymbol : public ExpressionSymbol {
public:
    void print(std::ostream &out) override;
};

// A reference to a variable (n) or to a constant ("@n").
class IdConstantSymbol : public ConstantAtomSymbol {
public:
    explicit IdConstantSymbol(AllVariableSymbol *symbol) : symbol(symbol) {}
    int ExpressionIsConstant() override;
    void print(std::ostream &out) override;
    AllVariableSymbol *symbol;
};

class IntegerConstantAtomSymbol : public ConstantAtomSymbol {
public:
    // Copies the literal's value and sign: the literal goes once the module is checked.
    explicit IntegerConstantAtomSymbol(IntegerConstantAtom *literal);
    void print(std::ostream &out) override;
    int value;
    int negative;
};

class FloatConstantAtomSymbol : public ConstantAtomSymbol {
public:
    explicit FloatConstantAtomSymbol(FloatConstantAtom *literal);
    void print(std::ostream &out) override;
    FloatConstantAtom *literal;
};

class DoubleConstantAtomSymbol : public ConstantAtomSymbol {
public:
    explicit DoubleConstantAtomSymbol(DoubleConstantAtom *literal);
    void print(std::ostream &out) override;
    DoubleConstantAtom *literal;
};

class StringConstantAtomSymbol : public ConstantAtomSymbol {
public:
    explicit StringConstantAtomSymbol(StringConstantAtom *literal);
    void print(std::ostream &out) override;
    StringConstantAtom *literal;
};

class BooleanConstantAtomSymbol : public ConstantAtomSymbol {
public:
    explicit BooleanConstantAtomSymbol(BooleanConstantAtom *literal);
    void print(std::ostream &out) override;
    BooleanConstantAtom *literal;
};

// "?S" or "??T".
class CurrentExpressionSymbol : public ExpressionSymbol {
public:
    explicit CurrentExpressionSymbol(SignalSymbol *signal, TextPointer *position = TheNoTextPointer)
        : signal(signal), position(position) {}
    void CodeAccesses(SignalIndexInfoGather &reads) override;
    int ExpressionIsConstant() override { return 0; }
    void print(std::ostream &out) override;
    TextPointer *GetTextPointer() const { return position; }
    SignalSymbol *signal;

private:
    TextPointer *position;
};

// "pre(?S)": building it makes the signal's type create its previous-value support.
class PreExpressionSymbol : public CurrentExpressionSymbol {
public:
    explicit PreExpressionSymbol(SignalSymbol *signal, TextPointer *position = TheNoTextPointer);
    // Previous values are read from their own variables.
    void CodeAccesses(SignalIndexInfoGather &) override {}
    void print(std::ostream &out) override;
};

class UnaryExpressionSymbol : public ExpressionSymbol {
public:
    UnaryExpressionSymbol(front::Index *function, ExpressionSymbol *operand)
        : function(function), operand(operand) {}
    Shape GetShape() const override { return UnaryShape; }
    void CodeAccesses(SignalIndexInfoGather &reads) override;
    int ExpressionIsConstant() override;
    void print(std::ostream &out) override;
    front::Index *function;
    ExpressionSymbol *operand;
};

class BinaryExpressionSymbol : public ExpressionSymbol {
public:
    BinaryExpressionSymbol(front::Index *function, ExpressionSymbol *left, ExpressionSymbol *right)
        : function(function), left(left), right(right) {}
    Shape GetShape() const override { return BinaryShape; }
    void CodeAccesses(SignalIndexInfoGather &reads) override;
    int ExpressionIsConstant() override;
    void print(std::ostream &out) override;
    front::Index *function;
    ExpressionSymbol *left;
    ExpressionSymbol *right;
};

class ExpressionSymbolList;

class FunctionCallExpressionSymbol : public ExpressionSymbol {
public:
    FunctionCallExpressionSymbol(UserFunctionSymbol *function, ExpressionSymbolList *arguments);
    Shape GetShape() const override { return CallShape; }
    void CodeAccesses(SignalIndexInfoGather &reads) override;
    int ExpressionIsConstant() override { return 0; }
    void print(std::ostream &out) override;
    UserFunctionSymbol *function;
    ExpressionSymbolList *arguments;  // null for none
};

class ExpressionSymbolList : public ExpressionObject {
public:
    ExpressionSymbolList(ExpressionSymbol *expression, ExpressionSymbolList *next)
        : expression(expression), next(next) {}
    void CodeAccesses(SignalIndexInfoGather &reads) override;
    // Links this list at the end of list; returns the head of the result.
    ExpressionSymbolList *append(ExpressionSymbolList *list);

    ExpressionSymbol *expression;
    ExpressionSymbolList *next;
};

// The expressions joined by ",".
std::ostream &operator<<(std::ostream &out, ExpressionSymbolList *list);
