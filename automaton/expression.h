// Data expressions: constant values, test conditions, combined values and call arguments.
#pragma once

#include <ostream>

#include "automaton/object.h"

namespace trov {

// Base of the expression tree. Code that needs the concrete class asks a predicate and then uses
// static_cast, as the destructor of FunctionCall does. All predicates answer false here, so a new
// kind of expression has to override its own to be recognised.
class Expr {
public:
    virtual void Print(std::ostream &out) const = 0;
    virtual ~Expr() = default;
    virtual bool IsAtom() const { return false; }
    virtual bool IsIntegerAtom() const { return false; }
    virtual bool IsStringAtom() const { return false; }
    virtual bool IsFloatAtom() const { return false; }
    virtual bool IsDoubleAtom() const { return false; }
    virtual bool IsConstantRef() const { return false; }
    virtual bool IsSensorRef() const { return false; }
    virtual bool IsVariableRef() const { return false; }
    virtual bool IsFunctionCall() const { return false; }
    virtual Expr *Clone() const;
};
std::ostream &operator<<(std::ostream &out, const Expr &expr);

using ExprCell = ChainCell<Expr>;
using ExprListIterator = ChainIterator<Expr>;

// Frees its cells, not the expressions.
class ExprList : public Chain<Expr> {
public:
    ExprList() = default;
    explicit ExprList(Expr *expr) : Chain(expr) {}
    // Hides the Append of Chain so that the result is an ExprList and calls can be chained, as in
    // list->Append(a)->Append(b).
    ExprList *Append(Expr *expr) {
        Chain::Append(expr);
        return this;
    }
    // The style only selects the separator, through ListSeparator; FunctionCall prints its
    // arguments with style 1.
    void Print(std::ostream &out, int style) const;
    // For a list whose expressions belong to nobody else: call it before deleting the list, which
    // frees the cells alone.
    void DeleteElements();
};

class Atom : public Expr {
public:
    bool IsAtom() const override { return true; }
};

class IntegerAtom : public Atom {
public:
    explicit IntegerAtom(int value) : value_(value) {}
    void Print(std::ostream &out) const override;
    bool IsIntegerAtom() const override { return true; }
    int Value() const { return value_; }

private:
    int value_;
};

// String, float and double atoms keep their own copy of the literal's text.
class TextAtom : public Atom {
public:
    explicit TextAtom(const char *text);
    ~TextAtom() override;
    const char *Text() const { return text_; }

protected:
    // Allocated with new[] to the length of the literal plus its terminator, hence the delete[] in
    // the destructor.
    char *text_;
};

class StringAtom : public TextAtom {
public:
    explicit StringAtom(const char *text) : TextAtom(text) {}
    void Print(std::ostream &out) const override;
    bool IsStringAtom() const override { return true; }
};

class FloatAtom : public TextAtom {
public:
    explicit FloatAtom(const char *text) : TextAtom(text) {}
    void Print(std::ostream &out) const override;
    bool IsFloatAtom() const override { return true; }
};

// Prints exactly as FloatAtom does, so the two can be told apart only by their predicates. Both
// keep the literal as text, which avoids any rounding between reading and printing.
class DoubleAtom : public TextAtom {
public:
    explicit DoubleAtom(const char *text) : TextAtom(text) {}
    void Print(std::ostream &out) const override;
    bool IsDoubleAtom() const override { return true; }
};

// Owns its index: the pointer must come from new and must not be shared with another reference,
// since each destructor deletes its own. Derived classes differ in the printed prefix and the
// predicate.
class IndexRef : public Expr {
public:
    explicit IndexRef(Index *index) : index_(index) {}
    ~IndexRef() override { delete index_; }
    Index *Idx() const { return index_; }

protected:
    Index *index_;
};

class ConstantRef : public IndexRef {
public:
    explicit ConstantRef(Index *index) : IndexRef(index) {}
    void Print(std::ostream &out) const override;
    bool IsConstantRef() const override { return true; }
};

class SensorRef : public IndexRef {
public:
    explicit SensorRef(Index *index) : IndexRef(index) {}
    void Print(std::ostream &out) const override;
    bool IsSensorRef() const override { return true; }
};

class VariableRef : public IndexRef {
public:
    explicit VariableRef(Index *index) : IndexRef(index) {}
    void Print(std::ostream &out) const override;
    bool IsVariableRef() const override { return true; }
};

// Owns the function index, the argument list and also the argument expressions, although an
// ExprList by itself frees no expression. An argument must therefore belong to one call only.
class FunctionCall : public Expr {
public:
    FunctionCall(Index *function, ExprList *arguments) : function_(function), arguments_(arguments) {}
    ~FunctionCall() override;
    void Print(std::ostream &out) const override;
    bool IsFunctionCall() const override { return true; }
    Index *Function() const { return function_; }
    ExprList *Arguments() const { return arguments_; }

private:
    Index *function_;
    // Null is accepted for a call without arguments and prints as empty parentheses, so users of
    // Arguments() have to test for it. The destructor of an enclosing call also sets it to null
    // when it takes the list over.
    ExprList *arguments_;
};

}  // namespace trov
