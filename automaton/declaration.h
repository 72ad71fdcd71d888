// Declaration objects of an sc module's tables.
#pragma once

#include <ostream>

#include "automaton/expression.h"
#include "automaton/object.h"
#include "automaton/pragma.h"

namespace trov {

// A named instance of a module with the index of its father. It owns both names and the father
// index, so each must be a separate heap object that nobody else deletes.
class Instance : public ZembrilObject {
public:
    Instance(Index *index, Ident *name, Ident *moduleName, Index *father, const char *directory,
             const char *file, PragmaList *pragmas);
    // One name: the module name is a copy of it.
    Instance(Index *index, Ident *name, Index *father, const char *directory, const char *file,
             PragmaList *pragmas);
    ~Instance() override;
    void Print(std::ostream &out) const override;
    Ident *Name() const { return name; }
    Ident *ModuleName() const { return moduleName; }
    Index *Father() const { return father; }
    const char *Directory() const { return directory; }
    const char *File() const { return file; }

    // Set by trov: an instance named after its module prints the name once.
    static int _bMergeIdenticalNameOnPrinting;

private:
    Ident *name;
    Ident *moduleName;
    Index *father;
    // Private copies made by the constructor, so the caller's strings need not outlive the call.
    char *directory;
    char *file;
};

// A type with the indexes of its assignment, its two comparisons and its condition. Print
// dereferences all four, so none may be null if the object is to be printed.
class Type : public ZembrilObject {
public:
    Type(Index *index, Ident *name, Index *assign, Index *eq, Index *ne, Index *cond,
         PragmaList *pragmas)
        : ZembrilObject(index, pragmas), name(name), assign(assign), eq(eq), ne(ne), cond(cond) {}
    ~Type() override;
    void Print(std::ostream &out) const override;
    Ident *Name() const { return name; }
    Index *Assign() const { return assign; }
    Index *Eq() const { return eq; }
    Index *Ne() const { return ne; }
    Index *Cond() const { return cond; }

private:
    Ident *name;
    // Each is deleted on its own: one Index object passed for two of them would be deleted twice.
    Index *assign, *eq, *ne, *cond;
};

// A constant with or without a value, depending on the constructor used.
class Constant : public ZembrilObject {
public:
    Constant(Index *index, Ident *name, Index *type, PragmaList *pragmas)
        : ZembrilObject(index, pragmas), name(name), type(type) {}
    Constant(Index *index, Ident *name, Index *type, Expr *value, PragmaList *pragmas)
        : ZembrilObject(index, pragmas), name(name), type(type), value(value) {}
    ~Constant() override;
    void Print(std::ostream &out) const override;
    Ident *Name() const { return name; }
    Index *GetType() const { return type; }
    Expr *Value() const { return value; }

private:
    Ident *name;
    Index *type;
    // Stays null after the shorter constructor; Print then leaves the value out and the
    // destructor's delete does nothing.
    Expr *value = nullptr;
};

// A function's name, argument types and result type, all owned by the object.
class Function : public ZembrilObject {
public:
    Function(Index *index, Ident *name, IndexList *argumentTypes, Index *resultType,
             PragmaList *pragmas)
        : ZembrilObject(index, pragmas), name(name), argumentTypes(argumentTypes),
          resultType(resultType) {}
    ~Function() override;
    void Print(std::ostream &out) const override;
    Ident *Name() const { return name; }
    IndexList *ArgumentTypes() const { return argumentTypes; }
    Index *ResultType() const { return resultType; }

private:
    Ident *name;
    // Owned together with its elements. Print calls the list directly, so a function without
    // arguments needs an empty list rather than null.
    IndexList *argumentTypes;
    Index *resultType;
};

// Procedures and tasks: a name, the types passed by reference and those passed by value.
class Routine : public ZembrilObject {
public:
    Routine(Index *index, Ident *name, IndexList *referenceTypes, IndexList *valueTypes,
            PragmaList *pragmas)
        : ZembrilObject(index, pragmas), name(name), referenceTypes(referenceTypes),
          valueTypes(valueTypes) {}
    ~Routine() override;
    void Print(std::ostream &out) const override;
    Ident *Name() const { return name; }
    IndexList *ReferenceTypes() const { return referenceTypes; }
    IndexList *ValueTypes() const { return valueTypes; }

private:
    Ident *name;
    // Two separate lists: the destructor deletes the elements of both, so an Index object may
    // stand in one of them only.
    IndexList *referenceTypes;
    IndexList *valueTypes;
};

// Adds no data or behaviour to Routine; the separate type tells procedures and tasks apart where
// an object's class matters.
class Procedure : public Routine {
public:
    using Routine::Routine;
};

class Task : public Routine {
public:
    using Routine::Routine;
};

// One execution of a task: the task, the signal it returns through, and its arguments by reference
// and by value. The object owns both lists and what they hold.
class Exec : public ZembrilObject {
public:
    Exec(Index *index, Index *task, Index *returnSignal, IndexList *refArgs, ExprList *valArgs,
         PragmaList *pragmas)
        : ZembrilObject(index, pragmas), task(task), returnSignal(returnSignal), refArgs(refArgs),
          valArgs(valArgs) {}
    ~Exec() override;
    void Print(std::ostream &out) const override;
    Index *GetTask() const { return task; }
    Index *ReturnSignal() const { return returnSignal; }
    IndexList *RefArgs() const { return refArgs; }
    ExprList *ValArgs() const { return valArgs; }

private:
    Index *task;
    Index *returnSignal;
    // Reference arguments are indexes, whereas the value arguments below are whole expressions and
    // are freed by their list's own DeleteElements.
    IndexList *refArgs;
    ExprList *valArgs;
};

// A variable has a type and perhaps a first value, but no name of its own here.
class Variable : public ZembrilObject {
public:
    Variable(Index *index, Index *type, Expr *init, PragmaList *pragmas)
        : ZembrilObject(index, pragmas), type(type), init(init) {}
    Variable(Index *index, Index *type, PragmaList *pragmas)
        : ZembrilObject(index, pragmas), type(type) {}
    ~Variable() override;
    void Print(std::ostream &out) const override;
    Index *GetType() const { return type; }
    Expr *Init() const { return init; }

private:
    Index *type;
    // Null when no initial value was given; Print tests it before writing.
    Expr *init = nullptr;
};

// An ordered pair of indexes: Print writes from before to, so swapping the constructor arguments
// reverses the relation.
class Implication : public ZembrilObject {
public:
    Implication(Index *index, Index *from, Index *to, PragmaList *pragmas)
        : ZembrilObject(index, pragmas), from(from), to(to) {}
    ~Implication() override;
    void Print(std::ostream &out) const override;
    Index *From() const { return from; }
    Index *To() const { return to; }

private:
    Index *from;
    Index *to;
};

// A group of signals kept as one list of indexes instead of as pairs; the list and its elements
// belong to this object.
class Exclusion : public ZembrilObject {
public:
    Exclusion(Index *index, IndexList *signals, PragmaList *pragmas)
        : ZembrilObject(index, pragmas), signals(signals) {}
    ~Exclusion() override;
    void Print(std::ostream &out) const override;
    IndexList *Signals() const { return signals; }

private:
    IndexList *signals;
};

class Pause : public ZembrilObject {
public:
    Pause(Index *index, PragmaList *pragmas) : ZembrilObject(index, pragmas) {}
    // Overridden to write nothing, as there is no field to show.
    void Print(std::ostream &) const override {}
};

}  // namespace trov
