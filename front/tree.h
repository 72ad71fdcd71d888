// The syntax tree of one source module. The parser builds it bottom-up; the checker fills the
// slots marked "checking" and the code generator walks it through the virtual operations.
// Nodes live as long as the module, apart from the operator nodes of expressions (see Expression).
// Data members are public: the checker and the generator read and fill them.
#pragma once

#include "front/identifier.h"
#include "front/lists.h"
#include "front/phase_room.h"
#include "front/signal_class.h"
#include "front/syntax_node.h"
#include "front/text_pointer.h"
#include "tessil/arena.h"

#include <vector>

// Filled by the checker and the code generator.
class Environment;
// The tree refers to these classes through pointers and references, so declaring the names is
// enough and this header does not pull in the checker or the generator.
class VirtualTypeSymbol;
class UserTypeSymbol;
class ExpressionSymbol;
class SignalSymbol;
class ExceptionSymbol;
class ExecSymbol;
class ActionSymbol;
class FunctionSymbol;
class IndexSubstitutionList;
class IndexSubstitutionArray;
class BooleanExpr;
namespace front {
class Index;
class TableIndexRef;
class TableIndexRefStack;
class SourcePragma;
}
using front::TableIndexRef;
using front::TableIndexRefStack;
using front::SourcePragma;
// The code generator's groups of targets and places (front/code.h).
namespace code {
// Used by reference, or by value in a mere declaration, for which an incomplete type will do. Code
// that calls or defines those operations needs the full definitions.
struct Place;
struct Branch;
struct TestPositions;
struct OccurrenceTargets;
}

// Named ahead of their definitions because the lists and declarations below point to nodes that
// contain such lists in turn.
class Instruction;
class Expression;
class Event;
class Delay;

// Shared by BinaryExpression and PredefinedCombineFunction. The values are written out, so they do
// not shift when an entry is moved.
enum BinaryOperator {
    TimesOperator = 0,
    DivideOperator = 1,
    PlusOperator = 2,
    MinusOperator = 3,
    ModOperator = 4,
    EqualOperator = 5,
    NotEqualOperator = 6,
    LessOperator = 7,
    GreaterOperator = 8,
    LessEqualOperator = 9,
    GreaterEqualOperator = 10,
    AndOperator = 11,
    OrOperator = 12
};

enum UnaryOperator { UnaryMinusOperator = 0, NotOperator = 1 };

// Lists of linked cells {element; next}. The parser keeps the last cell of each list it builds
// (ListInProgress), so the cells need not.
template <class T, class Self>
class CellList {
public:
    // In the arena at pointer alignment: see tessil/arena.h.
    static void *operator new(std::size_t size) { return tessil::ArenaAllocatePacked(size); }
    // Cells are not given back one by one; their room goes with the arena.
    static void operator delete(void *) {}
    // The cell keeps the element pointer as given and makes no copy of the node.
    CellList(T *element, Self *next) : element(element), next(next) {}
    // Applied to a new cell: links it after the last cell of list and returns the list (the cell
    // itself when list is null). Walks list: for short lists only.
    Self *append(Self *list) {
        // The cast holds because a list class passes itself as Self. A class that named another
        // type there would break it.
        Self *self = static_cast<Self *>(this);
        if (list == nullptr) return self;
        Self *last = list;
        while (last->next != nullptr) last = last->next;
        // With a list a, b and a new cell c, the walk stops at b, links c after it and returns a.
        // If the cell already had followers, they come along.
        last->next = self;
        return list;
    }
    // Not owned in the sense of a destructor: dropping a cell leaves the element alone.
    T *element;
    // Null ends the list.
    Self *next;
};

// Defines a list class that adds nothing but its constructor. Each use gives a distinct type, so a
// list of one kind of node cannot be passed where another is wanted. It is undefined again once
// the lists are declared.
#define FRONT_CELL_LIST(Name, Element)                                                   \
    class Name : public CellList<Element, Name> {                                        \
    public:                                                                              \
        explicit Name(Element *element, Name *next = nullptr) : CellList(element, next) {} \
    }

// These must be known before the lists below name them as element types.
class TaskDecl;
class SignalDecl;
class SensorDecl;
class RelationDecl;
class VariableDecl;
class VariableInitial;
class ExceptionDecl;
class ExceptionHandler;
class ExecCase;

FRONT_CELL_LIST(TaskDeclList, TaskDecl);
FRONT_CELL_LIST(SignalDeclList, SignalDecl);
FRONT_CELL_LIST(SensorDeclList, SensorDecl);
FRONT_CELL_LIST(RelationDeclList, RelationDecl);
FRONT_CELL_LIST(VariableDeclList, VariableDecl);
FRONT_CELL_LIST(VariableInitialList, VariableInitial);
FRONT_CELL_LIST(ExceptionDeclList, ExceptionDecl);
FRONT_CELL_LIST(ExceptionHandlerList, ExceptionHandler);
FRONT_CELL_LIST(ExecCaseList, ExecCase);
// Holds the arguments of calls and the value arguments of procedures and tasks; an empty list is
// represented by a null pointer in those nodes.
FRONT_CELL_LIST(ExpressionList, Expression);
// Same element type as InstructionList but a type of its own, which keeps parallel branches and
// sequences apart for the compiler.
FRONT_CELL_LIST(ParallelBranchList, Instruction);

// Written out instead of using the macro because it needs operations besides the constructor.
class InstructionList : public CellList<Instruction, InstructionList> {
public:
    // Codes the instructions of the list as one statement that starts at here and goes on to next;
    // the other arguments are those of Instruction::Code.
    void Code(TableIndexRef *here, TableIndexRef *next, TableIndexRef *pause, TableIndexRefStack *traps,
              unsigned depth);
    explicit InstructionList(Instruction *element, InstructionList *next = nullptr)
        : CellList(element, next) {}
    // The position of the first instruction.
    TextPointer *FirstInstructionSourceRefs();
};

#undef FRONT_CELL_LIST

// ---------------------------------------------------------------------------------------------
// Module and declarations

class Declaration;
// Needed by the typed lists below, which come before the definitions of their elements.
class SimpleDeclaration;
class Constant;
class AwaitCase;
class Substitution;
class SubstitutionList;

// Can start empty, as a module may have no declarations, unlike the lists below that demand a
// first element.
class DeclarationList : public TypedList<Declaration> {
public:
    DeclarationList() = default;
    // Hides the append of the base so that the result keeps the derived type and calls can be
    // chained.
    DeclarationList *append(Declaration *d) { TypedList::append(d); return this; }
};
// Its constructor takes the first element, so a list built this way is not empty.
class SimpleDeclarationList : public TypedList<SimpleDeclaration> {
public:
    explicit SimpleDeclarationList(SimpleDeclaration *first) : TypedList(first) {}
    SimpleDeclarationList *append(SimpleDeclaration *d) { TypedList::append(d); return this; }
};
class ConstantList : public TypedList<Constant> {
public:
    explicit ConstantList(Constant *first) : TypedList(first) {}
    ConstantList *append(Constant *c) { TypedList::append(c); return this; }
};
// Holds the cases of an await or abort in source order. It has an empty form too, but StrongAbort
// expects at least one case, because it changes the last one.
class AwaitCaseList : public TypedList<AwaitCase> {
public:
    AwaitCaseList() = default;
    explicit AwaitCaseList(AwaitCase *first) : TypedList(first) {}
    AwaitCaseList *append(AwaitCase *c) { TypedList::append(c); return this; }
    // The cases chained at the entry (from chain.here on to chain.else_ref) and under the guard
    // (from chain.test on to chain.fail); each goes on to chain.then_ref once its handler is done.
    void Code(const code::OccurrenceTargets &chain, const code::Place &place);
};

using DeclarationListIterator = TypedListIterator<Declaration>;
using SimpleDeclarationListIterator = TypedListIterator<SimpleDeclaration>;
using ConstantListIterator = TypedListIterator<Constant>;
using AwaitCaseListIterator = TypedListIterator<AwaitCase>;

// The root of the tree. The operations depend on each other: TypeCheck fills the slots that Code
// reads, and the room of most expression nodes is gone after checking, so they cannot be run in
// another order.
class Module : public AbstractSyntaxNodeWithTextPointer {
public:
    Module(Identifier *name, DeclarationList *declarations, Instruction *body, TextPointer *start,
           TextPointer *end);
    // Call it before the module is built: the constructor does the comparison, and a name set
    // afterwards has no effect on a module that exists. The pointer is kept as given, so the
    // string must remain valid.
    static void SetMainModule(const char *name) { main_module_name = name; }
    // Answers for the module built last, not for a particular object.
    static int IsMain() { return is_main_module; }

    // The checker, the code generator and the ic writer.
    int TypeCheck();
    // Reads the symbols and actions stored in the nodes by checking.
    void Code();
    void WriteCode(std::ostream &out);

    Identifier *name;
    DeclarationList *declarations;
    Instruction *body;
    // The position given for the end of the module; the start is the node's own position.
    TextPointer *end_position;

    // Null until SetMainModule is called.
    static const char *main_module_name;
    static int is_main_module;
};

// Base of the declaration groups in a module's interface. A group holds the list of what it
// declares, and its class tells the checker how to treat the entries.
class Declaration : public AbstractSyntaxNodeWithTextPointer {
public:
    explicit Declaration(TextPointer *position) : AbstractSyntaxNodeWithTextPointer(position) {}
    virtual VirtualTypeSymbol *TypeCheck();
};

// Defines a declaration group: one list, one position and a check of its own. The classes made
// with it differ in the type of the list and in what TypeCheck does.
#define FRONT_DECLARATIONS(Name, ListType)                                               \
    class Name : public Declaration {                                                    \
    public:                                                                              \
        Name(ListType *list, TextPointer *position) : Declaration(position), list(list) {} \
        VirtualTypeSymbol *TypeCheck() override;                                         \
        ListType *list;                                                                  \
    }

// The first four groups share one list type, so the class of the group and the class of each
// element have to agree; the compiler does not check this.
FRONT_DECLARATIONS(TypeDecls, SimpleDeclarationList);
FRONT_DECLARATIONS(ConstantDecls, SimpleDeclarationList);
FRONT_DECLARATIONS(FunctionDecls, SimpleDeclarationList);
FRONT_DECLARATIONS(ProcedureDecls, SimpleDeclarationList);
// From here on the element type is particular to the group, or to signals, which inputs, outputs
// and inputoutputs have in common.
FRONT_DECLARATIONS(TaskDecls, TaskDeclList);
FRONT_DECLARATIONS(InputDecls, SignalDeclList);
FRONT_DECLARATIONS(InputOutputDecls, SignalDeclList);
FRONT_DECLARATIONS(OutputDecls, SignalDeclList);
FRONT_DECLARATIONS(SensorDecls, SensorDeclList);
FRONT_DECLARATIONS(RelationDecls, RelationDeclList);
#undef FRONT_DECLARATIONS

// Being derived from InputDecls, it is accepted wherever an input group is expected; its own
// TypeCheck is what sets it apart.
class ReturnDecls : public InputDecls {
public:
    ReturnDecls(SignalDeclList *list, TextPointer *position) : InputDecls(list, position) {}
    VirtualTypeSymbol *TypeCheck() override;
};

// Base of the entries of the type, constant, function and procedure groups, which are checked one
// by one through the virtual TypeCheck.
class SimpleDeclaration : public AbstractSyntaxNodeWithTextPointer {
public:
    explicit SimpleDeclaration(TextPointer *position) : AbstractSyntaxNodeWithTextPointer(position) {}
    virtual VirtualTypeSymbol *TypeCheck();
};

class TypeDecl : public SimpleDeclaration {
public:
    TypeDecl(Identifier *name, TextPointer *position) : SimpleDeclaration(position), name(name) {}
    VirtualTypeSymbol *TypeCheck() override;
    Identifier *name;
};

// Several constants declared with one type. The base gets a null position, so a message about this
// node cannot rely on the node's own place.
class ConstantDecl : public SimpleDeclaration {
public:
    ConstantDecl(ConstantList *constants, Identifier *type)
        : SimpleDeclaration(nullptr), constants(constants), type(type) {}
    VirtualTypeSymbol *TypeCheck() override;
    ConstantList *constants;
    Identifier *type;
};

// Types are kept as names here; the constructor looks nothing up, so an unknown type is noticed in
// TypeCheck at the earliest.
class FunctionDecl : public SimpleDeclaration {
public:
    FunctionDecl(Identifier *name, IdentifierList *argument_types, Identifier *result_type,
                 TextPointer *position)
        : SimpleDeclaration(position), name(name), argument_types(argument_types),
          result_type(result_type) {}
    VirtualTypeSymbol *TypeCheck() override;
    Identifier *name;
    IdentifierList *argument_types;  // null for none
    Identifier *result_type;
};

// Keeps the arguments passed by reference apart from those passed by value, in the order in which
// ProcedureCall holds its actual arguments.
class ProcedureDecl : public SimpleDeclaration {
public:
    ProcedureDecl(Identifier *name, IdentifierList *reference_types, IdentifierList *value_types,
                  TextPointer *position)
        : SimpleDeclaration(position), name(name), reference_types(reference_types),
          value_types(value_types) {}
    VirtualTypeSymbol *TypeCheck() override;
    Identifier *name;
    IdentifierList *reference_types;  // null for none
    IdentifierList *value_types;      // null for none
};

// Has the same parts as ProcedureDecl but is not a SimpleDeclaration: tasks have their own list
// type, and TypeCheck is not virtual.
class TaskDecl : public AbstractSyntaxNodeWithTextPointer {
public:
    TaskDecl(Identifier *name, IdentifierList *reference_types, IdentifierList *value_types,
             TextPointer *position)
        : AbstractSyntaxNodeWithTextPointer(position), name(name), reference_types(reference_types),
          value_types(value_types) {}
    VirtualTypeSymbol *TypeCheck();
    Identifier *name;
    IdentifierList *reference_types;
    IdentifierList *value_types;
};

class Expression;
class ConstantAtom;

// What a signal or trap carries. The defaults suit a channel without a value: there are no
// variables to reset and there is no initial value, while setting one is an internal error.
class ChannelType : public AbstractSyntaxNode {
public:
    virtual VirtualTypeSymbol *TypeCheck(SignalClass signal_class);
    // Does nothing here, so callers may use it without first asking whether the channel has a
    // value.
    virtual void ResetChannelVars(VirtualTypeSymbol *, SignalClass, TextPointer *) {}
    virtual void SetInitialValueTo(Expression *value);
    // Null means that there is no initial value.
    virtual ExpressionSymbol *InitialValue() { return nullptr; }
};

// Keeps the defaults of the base for everything but the check.
class PureChannel : public ChannelType {
public:
    VirtualTypeSymbol *TypeCheck(SignalClass signal_class) override;
};

// A channel that carries a value of a named type. It holds the source form of type and initial
// value next to the checked form, and the latter is null until checking.
class ValuedChannel : public ChannelType {
public:
    explicit ValuedChannel(Identifier *type_name) : type_name(type_name) {}
    VirtualTypeSymbol *TypeCheck(SignalClass signal_class) override;
    void ResetChannelVars(VirtualTypeSymbol *type, SignalClass signal_class, TextPointer *where) override;
    // A second call replaces the first expression.
    void SetInitialValueTo(Expression *value) override { initial_value = value; }
    // Returns the checked form, so before checking the result is null even if an expression was
    // given.
    ExpressionSymbol *InitialValue() override { return initial_value_symbol; }
    Identifier *type_name;
    VirtualTypeSymbol *type_symbol = nullptr;       // checking
    Expression *initial_value = nullptr;
    ExpressionSymbol *initial_value_symbol = nullptr;  // checking
};

// Adds no data to ValuedChannel; it exists for its different check.
class SingleChannel : public ValuedChannel {
public:
    explicit SingleChannel(Identifier *type_name) : ValuedChannel(type_name) {}
    VirtualTypeSymbol *TypeCheck(SignalClass signal_class) override;
};

// An operator used to combine values, where a function name could also stand. It holds the
// operator alone; the function that goes with it depends on the type and is found in TypeCheck.
class PredefinedCombineFunction : public AbstractSyntaxNodeWithTextPointer {
public:
    PredefinedCombineFunction(BinaryOperator code, TextPointer *position)
        : AbstractSyntaxNodeWithTextPointer(position), code(code) {}
    // The predefined function of the operator on the type; none after reporting a mismatch.
    FunctionSymbol *TypeCheck(VirtualTypeSymbol *type);
    BinaryOperator code;
};

// A valued channel with a combine function, given either by name or as an operator. The
// constructor used decides which of the two pointers is set and the other stays null, so test them
// before use.
class CombineChannel : public ValuedChannel {
public:
    // The two constructors differ in the pointer type of the second argument, so a bare null
    // pointer there would be ambiguous.
    CombineChannel(Identifier *type_name, Identifier *function)
        : ValuedChannel(type_name), function(function) {}
    CombineChannel(Identifier *type_name, PredefinedCombineFunction *predefined)
        : ValuedChannel(type_name), predefined(predefined) {}
    VirtualTypeSymbol *TypeCheck(SignalClass signal_class) override;
    Identifier *function = nullptr;
    PredefinedCombineFunction *predefined = nullptr;
};

// Declares one signal. The same class serves interface and local signals; the signal class handed
// to TypeCheck tells them apart, so the node does not store it.
class SignalDecl : public AbstractSyntaxNodeWithTextPointer {
public:
    // Belongs to code generation and needs the symbol and reset action that checking stores below.
    void Code(TableIndexRef *here, TableIndexRef *next);
    SignalDecl(Identifier *name, ChannelType *channel, TextPointer *position)
        : AbstractSyntaxNodeWithTextPointer(position), name(name), channel(channel) {}
    virtual VirtualTypeSymbol *TypeCheck(Environment *environment, SignalClass signal_class);
    void CheckLocalHiding();
    // Takes the same type and signal class as the method of this name in ChannelType, which also
    // wants a position.
    void ResetChannelVars(VirtualTypeSymbol *type, SignalClass signal_class);
    Identifier *name;
    ChannelType *channel;
    SignalSymbol *symbol = nullptr;        // checking
    // Null as long as checking has set no action.
    ActionSymbol *reset_action = nullptr;  // checking
};

// A sensor has a type but no channel object, unlike a signal.
class SensorDecl : public AbstractSyntaxNodeWithTextPointer {
public:
    SensorDecl(Identifier *name, Identifier *type, TextPointer *position)
        : AbstractSyntaxNodeWithTextPointer(position), name(name), type(type) {}
    VirtualTypeSymbol *TypeCheck();
    Identifier *name;
    Identifier *type;
    // A more specific class than the type symbol of a channel, so the two slots are not
    // interchangeable.
    UserTypeSymbol *type_symbol = nullptr;  // checking
};

// Base of the two relations between signals below; each keeps names and leaves looking them up to
// its check.
class RelationDecl : public AbstractSyntaxNodeWithTextPointer {
public:
    explicit RelationDecl(TextPointer *position) : AbstractSyntaxNodeWithTextPointer(position) {}
    virtual VirtualTypeSymbol *TypeCheck();
};

// The order matters: the left signal implies the right one, as in left => right.
class ImplicationRelation : public RelationDecl {
public:
    ImplicationRelation(Identifier *left, Identifier *right, TextPointer *position)
        : RelationDecl(position), left(left), right(right) {}
    VirtualTypeSymbol *TypeCheck() override;
    Identifier *left;
    Identifier *right;
};

// Holds a list because the relation is among several signals at once and has no left or right.
class IncompatibilityRelation : public RelationDecl {
public:
    IncompatibilityRelation(IdentifierList *signals, TextPointer *position)
        : RelationDecl(position), signals(signals) {}
    VirtualTypeSymbol *TypeCheck() override;
    IdentifierList *signals;
};

// One name in a ConstantDecl, which holds the type for it. The node has no position of its own,
// though its value, if present, is an expression with one.
class Constant : public AbstractSyntaxNode {
public:
    Constant(Identifier *name, ConstantAtom *value) : name(name), value(value) {}
    virtual VirtualTypeSymbol *TypeCheck(Environment *environment, VirtualTypeSymbol *type);
    Identifier *name;
    ConstantAtom *value;  // null when none is given
};

// ---------------------------------------------------------------------------------------------
// Local declarations

class VariableDecl : public AbstractSyntaxNode {
public:
    VirtualTypeSymbol *TypeCheck(Environment *local);
    void Code(TableIndexRef *here, TableIndexRef *next);
    // Several variables can share one type, so the type is stored here once and reaches each
    // variable as an argument of its TypeCheck.
    VariableDecl(VariableInitialList *variables, Identifier *type) : variables(variables), type(type) {}
    VariableInitialList *variables;
    Identifier *type;
};

// One variable in a declaration. The two classes below split on whether a value is given, so code
// can call the virtual operations without testing for one.
class VariableInitial : public AbstractSyntaxNodeWithTextPointer {
public:
    explicit VariableInitial(TextPointer *position) : AbstractSyntaxNodeWithTextPointer(position) {}
    virtual VirtualTypeSymbol *TypeCheck(Environment *environment, VirtualTypeSymbol *type);
    virtual void Code(TableIndexRef *here, TableIndexRef *next);
};

// A variable without an initial value: the action kept for it resets the variable.
class PureVariableInitial : public VariableInitial {
public:
    VirtualTypeSymbol *TypeCheck(Environment *local, VirtualTypeSymbol *type) override;
    void Code(TableIndexRef *here, TableIndexRef *next) override;
    PureVariableInitial(Identifier *name, TextPointer *position) : VariableInitial(position), name(name) {}
    Identifier *name;
    // Set by checking, so Code cannot run on an unchecked node.
    ActionSymbol *reset_action = nullptr;  // checking
};

// A variable with an initial value; the action kept here replaces the reset action of the pure
// form.
class ValuedVariableInitial : public VariableInitial {
public:
    VirtualTypeSymbol *TypeCheck(Environment *local, VirtualTypeSymbol *type) override;
    void Code(TableIndexRef *here, TableIndexRef *next) override;
    ValuedVariableInitial(Identifier *name, Expression *value, TextPointer *position)
        : VariableInitial(position), name(name), value(value) {}
    Identifier *name;
    // The expression as parsed. Its operator nodes do not survive checking, so it must not be
    // walked during code generation.
    Expression *value;
    ActionSymbol *init_action = nullptr;  // checking
};

// One trap of a trap statement. It resembles SignalDecl, with a channel for an optional value, but
// its code also needs the nesting depth.
class ExceptionDecl : public AbstractSyntaxNodeWithTextPointer {
public:
    VirtualTypeSymbol *TypeCheck(Environment *traps);
    void ResetChannelVars(VirtualTypeSymbol *type, SignalClass signal_class);
    // Read by Code in ic6/ic7 when the trap is reset; in ic8 that path is not taken.
    ActionSymbol *reset_action = nullptr;  // checking
    ExceptionDecl(Identifier *name, ChannelType *channel, TextPointer *position)
        : AbstractSyntaxNodeWithTextPointer(position), name(name), channel(channel) {}
    Identifier *name;
    ChannelType *channel;
    // Also the key under which the depth of the trap is recorded, so exits must refer to this same
    // symbol object.
    ExceptionSymbol *symbol = nullptr;  // checking
    // Records depth as the trap's depth; in ic6/ic7 also resets the trap.
    void Code(TableIndexRef *here, TableIndexRef *next, unsigned depth);
};

// A handler of a trap statement: an event over the traps and the statement to run when it holds.
class ExceptionHandler : public AbstractSyntaxNodeWithTextPointer {
public:
    VirtualTypeSymbol *TypeCheck(Environment *traps, Environment *handled, int single);
    ExceptionHandler(Event *event, Instruction *body, TextPointer *position, TextPointer *do_position)
        : AbstractSyntaxNodeWithTextPointer(position), event(event), body(body),
          do_position(do_position) {}
    // May be null, in which case Code runs the body without a test.
    Event *event;
    Instruction *body;
    // Passed on with the test of the event, not with the code of the body.
    TextPointer *do_position;
    // Tests the handler's event, then runs its statement.
    void Code(TableIndexRef *here, TableIndexRef *next, TableIndexRef *pause, TableIndexRefStack *traps,
              unsigned depth);
};

// ---------------------------------------------------------------------------------------------
// Instructions

class Instruction : public AbstractSyntaxNodeWithTextPointer {
public:
    // The usual form; the default constructor below is for nodes that stand nowhere in the text
    // or, like Annotated, keep a position elsewhere.
    explicit Instruction(TextPointer *position) : AbstractSyntaxNodeWithTextPointer(position) {}
    Instruction() = default;
    // 1 for a statement the user wrote. AbbrevExpandNothing and AnonymousExit answer 0, so a
    // caller can leave out places that do not exist in the source.
    virtual int OccuredInText() { return 1; }
    virtual VirtualTypeSymbol *TypeCheck();
    // Codes the statement from here on to next. The reference called pause is the selector around
    // the statement, and traps with depth let an exit find its target: see CodeTrapExit. A
    // subclass that binds no target for here would leave the statement before it dangling.
    virtual void Code(TableIndexRef *here, TableIndexRef *next, TableIndexRef *pause,
                      TableIndexRefStack *traps, unsigned depth);
};

// The empty statement. It can be built with or without a position, for written and filled-in uses.
class Nothing : public Instruction {
public:
    void Code(TableIndexRef *here, TableIndexRef *next, TableIndexRef *pause, TableIndexRefStack *traps,
              unsigned depth) override;
    explicit Nothing(TextPointer *position) : Instruction(position) {}
    Nothing() = default;
    VirtualTypeSymbol *TypeCheck() override;
};

// Behaves as Nothing in each operation; the separate type marks an empty statement that has a
// position.
class RealNothing : public Nothing {
public:
    explicit RealNothing(TextPointer *position) : Nothing(position) {}
};

// An empty statement that stands nowhere in the text. It holds nothing of its own: one object,
// outside the modules' room, serves every place the parser fills with one.
class AbbrevExpandNothing : public Nothing {
public:
    AbbrevExpandNothing() = default;
    // Hands out the same object to all callers, so nothing particular to one place may be written
    // into the result.
    static AbbrevExpandNothing *Shared();
    int OccuredInText() override { return 0; }
};

// Has an empty check, which Halt inherits.
class Pause : public Instruction {
public:
    void Code(TableIndexRef *here, TableIndexRef *next, TableIndexRef *pause, TableIndexRefStack *traps,
              unsigned depth) override;
    explicit Pause(TextPointer *position) : Instruction(position) {}
    VirtualTypeSymbol *TypeCheck() override;
};

// Derives from Pause for its check and replaces the code. Await uses it as the body that is
// aborted.
class Halt : public Pause {
public:
    void Code(TableIndexRef *here, TableIndexRef *next, TableIndexRef *pause, TableIndexRefStack *traps,
              unsigned depth) override;
    explicit Halt(TextPointer *position) : Pause(position) {}
};

// An exit that names no trap and carries a number instead, so there is nothing to look up and its
// check is empty.
class AnonymousExit : public Instruction {
public:
    AnonymousExit(unsigned number, TextPointer *position) : Instruction(position), number(number) {}
    int OccuredInText() override { return 0; }
    VirtualTypeSymbol *TypeCheck() override;
    void Code(TableIndexRef *here, TableIndexRef *next, TableIndexRef *pause, TableIndexRefStack *traps,
              unsigned depth) override;
    unsigned number;
};

// Carries a then, else or do part and its keyword's position up to the parent node.
// A part's room is served again for the next part while the statement that took the part still
// holds its keyword position, so the part keeps a pointer to that position, not a copy.
class Annotated : public Instruction {
public:
    // The base is default-constructed on purpose: the position goes into keyword alone.
    Annotated(Instruction *instruction, TextPointer *position)
        : instruction(instruction), keyword(position) {}
    // Reads and writes the keyword's position, not the position held by the base class.
    TextPointer *GetTextPointer() const { return keyword; }
    void SetTextPointer(TextPointer *position) { keyword = position; }
    // The part itself. Annotated replaces neither TypeCheck nor Code, so a parent has to take this
    // pointer out; an Annotated left in the tree would end in the error bodies of Instruction.
    Instruction *instruction;

private:
    TextPointer *keyword;
};

// Wraps one statement under a position of its own, so the position of the wrapper and that of the
// inner statement can both be used.
class SubInstruction : public Instruction {
public:
    VirtualTypeSymbol *TypeCheck() override;
    void Code(TableIndexRef *here, TableIndexRef *next, TableIndexRef *pause, TableIndexRefStack *traps,
              unsigned depth) override;
    SubInstruction(Instruction *instruction, TextPointer *position)
        : Instruction(position), instruction(instruction) {}
    Instruction *instruction;
};

// Statements run one after the other. The position belongs to the sequence; that of the first
// statement is found through the list.
class Sequence : public Instruction {
public:
    VirtualTypeSymbol *TypeCheck() override;
    void Code(TableIndexRef *here, TableIndexRef *next, TableIndexRef *pause, TableIndexRefStack *traps,
              unsigned depth) override;
    Sequence(InstructionList *instructions, TextPointer *position)
        : Instruction(position), instructions(instructions) {}
    InstructionList *instructions;
};

// Statements run side by side, one per cell of the list.
class Parallel : public Instruction {
public:
    VirtualTypeSymbol *TypeCheck() override;
    Parallel(ParallelBranchList *branches, TextPointer *position)
        : Instruction(position), branches(branches) {}
    ParallelBranchList *branches;
    void Code(TableIndexRef *here, TableIndexRef *next, TableIndexRef *pause, TableIndexRefStack *traps,
              unsigned depth) override;
};

// Holds the body alone; there is no condition or count, unlike Repeat.
class Loop : public Instruction {
public:
    VirtualTypeSymbol *TypeCheck() override;
    void Code(TableIndexRef *here, TableIndexRef *next, TableIndexRef *pause, TableIndexRefStack *traps,
              unsigned depth) override;
    Loop(Instruction *body, TextPointer *position) : Instruction(position), body(body) {}
    Instruction *body;
};

// The action stands for the whole assignment once checked, so code generation does not need to go
// back to the expression.
class Assignment : public Instruction {
public:
    VirtualTypeSymbol *TypeCheck() override;
    void Code(TableIndexRef *here, TableIndexRef *next, TableIndexRef *pause, TableIndexRefStack *traps,
              unsigned depth) override;
    Assignment(Identifier *variable, Expression *expression, TextPointer *position)
        : Instruction(position), variable(variable), expression(expression) {}
    Identifier *variable;
    Expression *expression;
    ActionSymbol *action = nullptr;  // checking
};

// Reference arguments are names, since they must denote variables, while value arguments are
// expressions.
class ProcedureCall : public Instruction {
public:
    VirtualTypeSymbol *TypeCheck() override;
    void Code(TableIndexRef *here, TableIndexRef *next, TableIndexRef *pause, TableIndexRefStack *traps,
              unsigned depth) override;
    ProcedureCall(Identifier *procedure, IdentifierList *references, ExpressionList *values,
                  TextPointer *position)
        : Instruction(position), procedure(procedure), references(references), values(values) {}
    Identifier *procedure;
    IdentifierList *references;  // null for none
    ExpressionList *values;      // null for none
    // Null before checking; covers the call with its arguments.
    ActionSymbol *action = nullptr;  // checking
};

// Common part of the two emissions. The signal's symbol is kept here so that both find it in the
// same slot, whichever form was written.
class Emit : public Instruction {
public:
    VirtualTypeSymbol *TypeCheck() override;
    void Code(TableIndexRef *here, TableIndexRef *next, TableIndexRef *pause, TableIndexRefStack *traps,
              unsigned depth) override;
    explicit Emit(TextPointer *position) : Instruction(position) {}
    SignalSymbol *signal_symbol = nullptr;  // checking
};

// Emission without a value: the name is enough and no action is stored.
class PureEmit : public Emit {
public:
    VirtualTypeSymbol *TypeCheck() override;
    void Code(TableIndexRef *here, TableIndexRef *next, TableIndexRef *pause, TableIndexRefStack *traps,
              unsigned depth) override;
    PureEmit(Identifier *signal, TextPointer *position) : Emit(position), signal(signal) {}
    Identifier *signal;
};

// Emission with a value. Checking leaves two results: the checked expression and an action.
class ValuedEmit : public Emit {
public:
    VirtualTypeSymbol *TypeCheck() override;
    void Code(TableIndexRef *here, TableIndexRef *next, TableIndexRef *pause, TableIndexRefStack *traps,
              unsigned depth) override;
    ValuedEmit(Identifier *signal, Expression *value, TextPointer *position)
        : Emit(position), signal(signal), value(value) {}
    Identifier *signal;
    // The source form, for checking; code generation has value_symbol for the same value.
    Expression *value;
    ActionSymbol *action = nullptr;             // checking
    ExpressionSymbol *value_symbol = nullptr;  // checking
};

// Common part of the two exits. Its own Code is an internal error, so what reaches the generator
// must be a PureExit or a ValuedExit.
class Exit : public Instruction {
public:
    VirtualTypeSymbol *TypeCheck() override;
    explicit Exit(TextPointer *position) : Instruction(position) {}
    // Gives the exit both the index to emit and, through the recorded depth, the distance to the
    // trap; it must be set before Code runs.
    ExceptionSymbol *exception_symbol = nullptr;  // checking
    void Code(TableIndexRef *here, TableIndexRef *next, TableIndexRef *pause, TableIndexRefStack *traps,
              unsigned depth) override;
};

// Exit without a value: the trap is emitted and control leaves at once.
class PureExit : public Exit {
public:
    VirtualTypeSymbol *TypeCheck() override;
    PureExit(Identifier *trap, TextPointer *position) : Exit(position), trap(trap) {}
    Identifier *trap;
    void Code(TableIndexRef *here, TableIndexRef *next, TableIndexRef *pause, TableIndexRefStack *traps,
              unsigned depth) override;
};

// Exit with a value: its code reads the value and runs the action before it emits the trap.
class ValuedExit : public Exit {
public:
    VirtualTypeSymbol *TypeCheck() override;
    ValuedExit(Identifier *trap, Expression *value, TextPointer *position)
        : Exit(position), trap(trap), value(value) {}
    Identifier *trap;
    Expression *value;
    // Its index is read without a test when the exit is coded, so it must not be null by then.
    ActionSymbol *action = nullptr;             // checking
    // Coded ahead of the action, so that what the expression accesses is ready when the action
    // runs.
    ExpressionSymbol *value_symbol = nullptr;  // checking
    void Code(TableIndexRef *here, TableIndexRef *next, TableIndexRef *pause, TableIndexRefStack *traps,
              unsigned depth) override;
};

// present and if: a test with a then and an else instruction.
class Switch : public Instruction {
public:
    VirtualTypeSymbol *TypeCheck() override;
    void Code(TableIndexRef *here, TableIndexRef *next, TableIndexRef *pause, TableIndexRefStack *traps,
              unsigned depth) override;
    // The positions of then and else are ignored in v3 mode, whatever is passed.
    Switch(Instruction *then_instruction, Instruction *else_instruction, TextPointer *position,
           TextPointer *then_position, TextPointer *else_position);
    // Lets the parser add an else part after the switch was built, as a chain of tests needs.
    void SetElse(Instruction *instruction, TextPointer *position);
    Instruction *then_instruction;
    Instruction *else_instruction;
    // Null in v3 mode, so users have to allow for that.
    TextPointer *then_position;
    // For a switch chained by SwitchList::Append this is the position of the nested switch.
    TextPointer *else_position;
};

// Tests an event, which has branching code of its own, so no action is needed for the test.
class Present : public Switch {
public:
    VirtualTypeSymbol *TypeCheck() override;
    void Code(TableIndexRef *here, TableIndexRef *next, TableIndexRef *pause, TableIndexRefStack *traps,
              unsigned depth) override;
    Present(Event *test, Instruction *then_instruction, Instruction *else_instruction,
            TextPointer *position, TextPointer *then_position, TextPointer *else_position)
        : Switch(then_instruction, else_instruction, position, then_position, else_position),
          test(test) {}
    Event *test;
};

// Tests an expression. Checking turns it into test_action, which remains when the nodes of the
// expression are gone.
class Conditional : public Switch {
public:
    VirtualTypeSymbol *TypeCheck() override;
    void Code(TableIndexRef *here, TableIndexRef *next, TableIndexRef *pause, TableIndexRefStack *traps,
              unsigned depth) override;
    Conditional(Expression *test, Instruction *then_instruction, Instruction *else_instruction,
                TextPointer *position, TextPointer *then_position, TextPointer *else_position)
        : Switch(then_instruction, else_instruction, position, then_position, else_position),
          test(test) {}
    Expression *test;
    ActionSymbol *test_action = nullptr;  // checking
};

// A chain of switches linked through their else instructions.
class SwitchList : public AbstractSyntaxNode {
public:
    // Ask this before Last or SetElse: on an empty list Last is null.
    bool IsEmpty() const { return first == nullptr; }
    // The head stands for the whole chain, as the other switches hang from its else part.
    Switch *First() const { return first; }
    Switch *Last() const { return last; }
    // Keeps the last switch at hand, so adding one does not walk the chain.
    void Append(Switch *s);
    // Gives the chain its final else part. The list must not be empty, since last is used without
    // a test; after this call, Append would replace that part.
    void SetElse(Instruction *instruction, TextPointer *position) { last->SetElse(instruction, position); }

private:
    // Either both pointers are null or both are set; with one switch they are equal.
    Switch *first = nullptr;
    Switch *last = nullptr;
};

// Local variables around a body. The declarations come in cells, each with its own type and one or
// more variables.
class LocalVariableDecl : public Instruction {
public:
    VirtualTypeSymbol *TypeCheck() override;
    void Code(TableIndexRef *here, TableIndexRef *next, TableIndexRef *pause, TableIndexRefStack *traps,
              unsigned depth) override;
    LocalVariableDecl(VariableDeclList *declarations, Instruction *body, TextPointer *position)
        : Instruction(position), declarations(declarations), body(body) {}
    VariableDeclList *declarations;
    Instruction *body;
};

// Local signals around a body; here a cell declares one signal, not a group.
class LocalSignalDecl : public Instruction {
public:
    VirtualTypeSymbol *TypeCheck() override;
    void Code(TableIndexRef *here, TableIndexRef *next, TableIndexRef *pause, TableIndexRefStack *traps,
              unsigned depth) override;
    // Takes no traps, selector or depth: setting up the signals is a straight run from here to
    // next that cannot exit.
    void CodeSignalInitializations(TableIndexRef *here, TableIndexRef *next);
    LocalSignalDecl(SignalDeclList *declarations, Instruction *body, TextPointer *position)
        : Instruction(position), declarations(declarations), body(body) {}
    SignalDeclList *declarations;
    Instruction *body;
};

// Runs a body a counted number of times. Checking breaks the counter into three actions, one to
// set it, one to test it and one to lower it, and code generation works with those.
class Repeat : public Instruction {
public:
    VirtualTypeSymbol *TypeCheck() override;
    void Code(TableIndexRef *here, TableIndexRef *next, TableIndexRef *pause, TableIndexRefStack *traps,
              unsigned depth) override;
    Repeat(Expression *count, Instruction *body, TextPointer *position, int positive)
        : Instruction(position), count(count), body(body), positive(positive) {}
    // The count as written; after checking it lives on in the actions.
    Expression *count;
    Instruction *body;
    ActionSymbol *init_action = nullptr;       // checking
    ActionSymbol *test_action = nullptr;       // checking
    ActionSymbol *decrement_action = nullptr;  // checking
    // Stored as the parser passes it, without a check of its range.
    int positive;
};

class Occurrence;

// A body with an occurrence that ends it. Two positions are kept, one for the statement and one
// for the second keyword.
class Upto : public Instruction {
public:
    VirtualTypeSymbol *TypeCheck() override;
    Upto(Instruction *body, Occurrence *occurrence, TextPointer *position, TextPointer *second)
        : Instruction(position), body(body), occurrence(occurrence), second_position(second) {}
    Instruction *body;
    Occurrence *occurrence;
    TextPointer *second_position;
    void Code(TableIndexRef *here, TableIndexRef *next, TableIndexRef *pause, TableIndexRefStack *traps,
              unsigned depth) override;
};

// Same parts as Upto; the difference lies in the check and the code, where the occurrence restarts
// the body.
class LoopEach : public Instruction {
public:
    VirtualTypeSymbol *TypeCheck() override;
    LoopEach(Instruction *body, Occurrence *occurrence, TextPointer *position, TextPointer *second)
        : Instruction(position), body(body), occurrence(occurrence), second_position(second) {}
    Instruction *body;
    Occurrence *occurrence;
    TextPointer *second_position;
    void Code(TableIndexRef *here, TableIndexRef *next, TableIndexRef *pause, TableIndexRefStack *traps,
              unsigned depth) override;
};

// Takes the occurrence before the body, the reverse of Upto and LoopEach. The types differ, so
// swapped arguments do not compile.
class Every : public Instruction {
public:
    VirtualTypeSymbol *TypeCheck() override;
    Every(Occurrence *occurrence, Instruction *body, TextPointer *position, TextPointer *second)
        : Instruction(position), occurrence(occurrence), body(body), second_position(second) {}
    Occurrence *occurrence;
    Instruction *body;
    TextPointer *second_position;
    void Code(TableIndexRef *here, TableIndexRef *next, TableIndexRef *pause, TableIndexRefStack *traps,
              unsigned depth) override;
};

// The constructor takes the body first, although the occurrence is declared first among the
// members.
class Suspend : public Instruction {
public:
    VirtualTypeSymbol *TypeCheck() override;
    void Code(TableIndexRef *here, TableIndexRef *next, TableIndexRef *pause, TableIndexRefStack *traps,
              unsigned depth) override;
    Suspend(Instruction *body, Occurrence *occurrence, TextPointer *position, TextPointer *second)
        : Instruction(position), occurrence(occurrence), body(body), second_position(second) {}
    Occurrence *occurrence;
    Instruction *body;
    TextPointer *second_position;
};

// One case of an await or abort: an occurrence and its handler.
class AwaitCase : public Instruction {
public:
    VirtualTypeSymbol *TypeCheck() override;
    // The handler is stored as it comes. StrongAbort passes the shared empty statement when none
    // was written, so its single cases have a handler to code.
    AwaitCase(Occurrence *occurrence, Instruction *handler, TextPointer *position,
              TextPointer *do_position, TextPointer *else_position)
        : Instruction(position), occurrence(occurrence), handler(handler), do_position(do_position),
          else_position(else_position) {}
    // One link of the chain of cases: targets.else_ref and targets.fail lead to the next case.
    virtual void Code(const code::OccurrenceTargets &targets, const code::Place &place);
    using Instruction::Code;
    // The constructors of StrongAbort and Await call it on the last case, whose else position is
    // known only when the whole statement is.
    void SetElseTextPointer(TextPointer *p) { else_position = p; }
    Occurrence *occurrence;
    Instruction *handler;
    // Null for a case built without a handler.
    TextPointer *do_position;
    TextPointer *else_position;
};

// A case of a weak abort needs a reference to its handler that outlasts the coding of the case,
// hence the extra slot; the constructors are those of AwaitCase.
class WeakAbortCase : public AwaitCase {
public:
    using AwaitCase::AwaitCase;
    TableIndexRef *handler_ref = nullptr;  // set by code generation
};

class StrongAbort : public Instruction {
public:
    // Shared by Await, Watching and WeakAbort, none of which declares a check of its own.
    VirtualTypeSymbol *TypeCheck() override;
    // One case without handler.
    StrongAbort(Instruction *body, Occurrence *occurrence, TextPointer *position,
                TextPointer *case_position, TextPointer *case_else_position);
    // One case with a handler.
    StrongAbort(Instruction *body, Occurrence *occurrence, Instruction *handler, TextPointer *position,
                TextPointer *case_position, TextPointer *do_position, TextPointer *case_else_position);
    // A list of cases; the last one gets the else position.
    StrongAbort(Instruction *body, AwaitCaseList *cases, TextPointer *position,
                TextPointer *else_position);
    // Virtual so that WeakAbort can put a different guard in place.
    virtual void GuardStatement(TableIndexRef *here, TableIndexRef *next, TextPointer *position);
    // Await and Watching use this version as it is.
    void Code(TableIndexRef *here, TableIndexRef *next, TableIndexRef *pause, TableIndexRefStack *traps,
              unsigned depth) override;
    Instruction *body;
    // Holds at least one case after construction, whichever constructor was used, so the last case
    // can be used without a test.
    AwaitCaseList *cases;
};

// A strong abort whose body is a halt: it waits until one of the cases occurs. It adds
// constructors and no behaviour.
class Await : public StrongAbort {
public:
    Await(Occurrence *occurrence, Instruction *handler, TextPointer *position,
          TextPointer *do_position, TextPointer *else_position);
    Await(AwaitCaseList *cases, TextPointer *position);
};

// Same constructors and same behaviour as StrongAbort; the type records which statement was
// written.
class Watching : public StrongAbort {
public:
    using StrongAbort::StrongAbort;
};

// An abort that lets the body finish its instant, so its code works through implicit traps instead
// of a plain guard. The constructors follow the three of StrongAbort, with the position of the
// weak keyword added.
class WeakAbort : public StrongAbort {
public:
    WeakAbort(Instruction *body, Occurrence *occurrence, TextPointer *position,
              TextPointer *case_position, TextPointer *case_else_position, TextPointer *weak)
        : StrongAbort(body, occurrence, position, case_position, case_else_position),
          weak_position(weak) {}
    WeakAbort(Instruction *body, Occurrence *occurrence, Instruction *handler, TextPointer *position,
              TextPointer *case_position, TextPointer *do_position, TextPointer *case_else_position,
              TextPointer *weak)
        : StrongAbort(body, occurrence, handler, position, case_position, do_position,
                      case_else_position),
          weak_position(weak) {}
    WeakAbort(Instruction *body, AwaitCaseList *cases, TextPointer *position,
              TextPointer *else_position, TextPointer *weak)
        : StrongAbort(body, cases, position, else_position), weak_position(weak) {}
    // Kept in addition to the position of the abort, which the base holds.
    TextPointer *weak_position;
    void Code(TableIndexRef *here, TableIndexRef *next, TableIndexRef *pause, TableIndexRefStack *traps,
              unsigned depth) override;
    // Replaces the guard of the strong form when called through the base.
    void GuardStatement(TableIndexRef *test, TableIndexRef *sel, TextPointer *position) override;
    // One implicit trap per case and one for the body's end; the body becomes body; exit.
    void DeclareHandlers(TableIndexRef *next, TableIndexRefStack *traps, unsigned &depth, AwaitCaseList &watched);
    // Takes the cases from watched, the list that DeclareHandlers also receives, rather than from
    // the member cases.
    void CodeParallel(TableIndexRef *here, TableIndexRef *next, const code::Place &place, AwaitCaseList &watched);
    // Empties the case list: a weak abortion is coded once. place.depth counts the implicit traps.
    void CodeHandlers(TableIndexRef *next, code::Place place);
    std::vector<TableIndexRef *> handler_refs;  // per case, set by code generation
};

// A trap statement.
class Exception : public Instruction {
public:
    VirtualTypeSymbol *TypeCheck() override;
    // The declarations must not be null by the time Code runs, which reports an internal error
    // otherwise; the handlers may be.
    Exception(ExceptionDeclList *declarations, Instruction *body, ExceptionHandlerList *handlers,
              TextPointer *position)
        : Instruction(position), declarations(declarations), body(body), handlers(handlers) {}
    // Decides where exits to the traps go: past the block, or to the code of the handlers.
    int NoHandler() const { return handlers == nullptr; }
    // The cells are coded in order, and their traps share one depth.
    ExceptionDeclList *declarations;
    Instruction *body;
    ExceptionHandlerList *handlers;  // null when none
    void Code(TableIndexRef *here, TableIndexRef *next, TableIndexRef *pause, TableIndexRefStack *traps,
              unsigned depth) override;
    // Chains the declarations from here to next and records depth for each trap. In ic8 it runs
    // inside the scope; in ic6/ic7 Code chains the same declarations directly.
    void CodeSignalInitializations(TableIndexRef *here, TableIndexRef *next, unsigned depth);
    // Call it with at least one handler, and after the block's trap has been popped from traps.
    void CodeHandlers(TableIndexRef *here, TableIndexRef *next, TableIndexRef *pause, TableIndexRefStack *traps,
                      unsigned depth);
    // Opens a Parallel statement of its own, so the handlers cannot jump directly to the traps
    // around the block.
    void CodeMultipleHandlers(TableIndexRef *here, TableIndexRef *next, TableIndexRef *pause,
                              TableIndexRefStack *traps, unsigned depth);
    // Used with OneHandler to skip the test of the event. An empty list gives 0.
    int OneTrap() const { return declarations != nullptr && declarations->next == nullptr; }
    // Gives 0 both for no handler and for several, so NoHandler has to be asked first.
    int OneHandler() const { return handlers != nullptr && handlers->next == nullptr; }
};

// Starts a task with arguments and waits for the occurrence tied to its return, then runs the
// body. References and values are split as in ProcedureCall.
class Exec : public Instruction {
public:
    VirtualTypeSymbol *TypeCheck() override;
    Exec(Identifier *task, IdentifierList *references, ExpressionList *values, Occurrence *occurrence,
         Instruction *body, TextPointer *position)
        : Instruction(position), task(task), references(references), values(values),
          occurrence(occurrence), body(body) {}
    Identifier *task;
    IdentifierList *references;  // null for none
    ExpressionList *values;      // null for none
    Occurrence *occurrence;
    Instruction *body;
    // Stands for the task's execution in the checked program; the action below belongs to its
    // return.
    ExecSymbol *exec_symbol = nullptr;   // checking
    ActionSymbol *return_action = nullptr;  // checking
    void Code(TableIndexRef *here, TableIndexRef *next, TableIndexRef *pause, TableIndexRefStack *traps,
              unsigned depth) override;
};

// The same data as Exec. It needs a type of its own because a case is coded as a link in a chain,
// through CodeCase, not as a complete statement.
class ExecCase : public Exec {
public:
    using Exec::Exec;
    // A case of a multiple exec, chained like an await case.
    void CodeCase(const code::OccurrenceTargets &targets, const code::Place &place);
};

// Several task executions in one statement; whether one or many, they are held as a list of cases.
class MultipleExec : public Instruction {
public:
    VirtualTypeSymbol *TypeCheck() override;
    MultipleExec(ExecCaseList *cases, TextPointer *position) : Instruction(position), cases(cases) {}
    ExecCaseList *cases;
    void Code(TableIndexRef *here, TableIndexRef *next, TableIndexRef *pause, TableIndexRefStack *traps,
              unsigned depth) override;
};

// Carries two names from the parser to the constructor of Copymodule, which copies the pointers
// and does not keep this node.
class CopyModuleNames : public AbstractSyntaxNode {
public:
    CopyModuleNames(Identifier *module, Identifier *new_name) : module(module), new_name(new_name) {}
    Identifier *module;
    Identifier *new_name;  // null when none
};

// Instantiates a module by name. The base holds what a copy with renamings and one without have in
// common, and the two classes below bring their own check and code.
class Copymodule : public Instruction {
public:
    VirtualTypeSymbol *TypeCheck() override;
    front::Index *previous_index = nullptr;  // checking
    void Code(TableIndexRef *here, TableIndexRef *next, TableIndexRef *pause, TableIndexRefStack *traps,
              unsigned depth) override;
    // Reads through names at once, so it must not be null; the new name inside it may be.
    Copymodule(CopyModuleNames *names, TextPointer *position)
        : Instruction(position), module(names->module), new_name(names->new_name) {}
    Identifier *module;
    // Null when the copy was not given a name.
    Identifier *new_name;
    int index = 0;  // checking
};

// A copy without renamings; it takes over the constructor of Copymodule.
class SimpleCopymodule : public Copymodule {
public:
    VirtualTypeSymbol *TypeCheck() override;
    void Code(TableIndexRef *here, TableIndexRef *next, TableIndexRef *pause, TableIndexRefStack *traps,
              unsigned depth) override;
    using Copymodule::Copymodule;
};

class SubstitutionListList;

// A copy with renamings, held as a list of groups, each group being of one kind.
class SubstitutionCopymodule : public Copymodule {
public:
    VirtualTypeSymbol *TypeCheck() override;
    void Code(TableIndexRef *here, TableIndexRef *next, TableIndexRef *pause, TableIndexRefStack *traps,
              unsigned depth) override;
    SubstitutionCopymodule(CopyModuleNames *names, SubstitutionListList *renamings,
                           TextPointer *position)
        : Copymodule(names, position), renamings(renamings) {}
    SubstitutionListList *renamings;
};

// ---------------------------------------------------------------------------------------------
// Expressions

// Parentheses, unary operators and calls nest as deep as the source does: the checks walk them
// with a stack of their own. The nodes of parentheses, operators, calls and names of constants or
// variables are read by the checker only: they live in the phase room (front/phase_room.h) and
// are gone once the module is checked, as are integer literals. The other literals and the signal
// reads stay: their checked forms keep the literal's text and the read's position.
class Expression : public AbstractSyntaxNodeWithTextPointer {
public:
    // The position is kept for messages, and for those nodes whose checked form still refers to
    // it.
    explicit Expression(TextPointer *position) : AbstractSyntaxNodeWithTextPointer(position) {}
    // Which node this is, for the walks: one virtual call where a dynamic_cast per candidate
    // class would compare type names.
    enum Shape { LeafShape, SubShape, UnaryShape, BinaryShape, CallShape };
    // A new class with operands has to replace this, or the walks take it for a leaf and do not go
    // down into it.
    virtual Shape GetShape() const { return LeafShape; }
    // 0 unless a class says otherwise. BinaryExpression and FunctionCallExpression do not, so 1 +
    // 2 is not constant in this sense.
    virtual int IsConstant() { return 0; }
    // Hands back two results: the type as the return value and the checked expression through the
    // reference.
    virtual VirtualTypeSymbol *TypeCheck(ExpressionSymbol *&symbol);
};

// Base of the literals and of constants given by name; these count as constant without a look at
// their value.
class ConstantAtom : public Expression {
public:
    VirtualTypeSymbol *TypeCheck(ExpressionSymbol *&symbol) override;
    explicit ConstantAtom(TextPointer *position) : Expression(position) {}
    int IsConstant() override { return 1; }
};

class IdConstantAtom : public ConstantAtom {
public:
    // Takes the place of the allocation that Expression provides. Pointers to such a node become
    // stale when the phase room is reused, so what outlives checking must not keep one.
    static void *operator new(std::size_t size) { return front::PhaseAllocate(size); }
    VirtualTypeSymbol *TypeCheck(ExpressionSymbol *&symbol) override;
    IdConstantAtom(Identifier *name, TextPointer *position) : ConstantAtom(position), name(name) {}
    Identifier *name;
};

// Not in the phase room, unlike integer literals, so the node may still be used after checking.
class BooleanConstantAtom : public ConstantAtom {
public:
    VirtualTypeSymbol *TypeCheck(ExpressionSymbol *&symbol) override;
    BooleanConstantAtom(int value, TextPointer *position) : ConstantAtom(position), value(value) {}
    // The truth value as an int, as the parser passes it.
    int value;
};

class StringConstantAtom : public ConstantAtom {
public:
    VirtualTypeSymbol *TypeCheck(ExpressionSymbol *&symbol) override;
    StringConstantAtom(const char *text, TextPointer *position);
    // The node's own copy in the arena, released with it and not to be freed singly.
    char *text;
};

// Base of the numeric literals. The sign is a separate flag, because the value or text is stored
// as it was scanned.
class NumberConstantAtom : public ConstantAtom {
public:
    explicit NumberConstantAtom(TextPointer *position) : ConstantAtom(position) {}
    // Sets the sign and does not toggle it: a second call leaves the number negative.
    void Negate() { negative = 1; }
    int negative = 0;
};

class IntegerConstantAtom : public NumberConstantAtom {
public:
    // Its symbol copies the value and sign: the phase room serves it (see Expression).
    static void *operator new(std::size_t size) { return front::PhaseAllocate(size); }
    VirtualTypeSymbol *TypeCheck(ExpressionSymbol *&symbol) override;
    IntegerConstantAtom(int value, TextPointer *position) : NumberConstantAtom(position), value(value) {}
    // For a literal with no place in the source. It points to the shared empty position instead of
    // null, so code that reads the position needs no test.
    explicit IntegerConstantAtom(int value) : IntegerConstantAtom(value, TheNoTextPointer) {}
    // The magnitude as given; combine it with negative to get the number meant.
    int value;
};

// Stays after checking, because its symbol goes on using the text.
class FloatConstantAtom : public NumberConstantAtom {
public:
    VirtualTypeSymbol *TypeCheck(ExpressionSymbol *&symbol) override;
    FloatConstantAtom(const char *text, TextPointer *position);
    explicit FloatConstantAtom(const char *text) : FloatConstantAtom(text, TheNoTextPointer) {}
    // Kept as text so that the digits reach the output as written, with no rounding on the way.
    char *text;
};

// Same build as FloatConstantAtom; a separate class because the check gives it another type.
class DoubleConstantAtom : public NumberConstantAtom {
public:
    VirtualTypeSymbol *TypeCheck(ExpressionSymbol *&symbol) override;
    DoubleConstantAtom(const char *text, TextPointer *position);
    explicit DoubleConstantAtom(const char *text) : DoubleConstantAtom(text, TheNoTextPointer) {}
    char *text;
};

// Parentheses around an expression. They keep a node of their own, with their own position, and
// the walks step through it by its shape.
class SubExpression : public Expression {
public:
    static void *operator new(std::size_t size) { return front::PhaseAllocate(size); }
    VirtualTypeSymbol *TypeCheck(ExpressionSymbol *&symbol) override;
    SubExpression(Expression *expression, TextPointer *position)
        : Expression(position), expression(expression) {}
    Shape GetShape() const override { return SubShape; }
    // Defined here, so parentheses are not treated as non-constant by the default of Expression.
    int IsConstant() override;
    Expression *expression;
};

// Reads the value of a signal. The check is shared, and the one step that differs, making the
// symbol, is left to GetExpressionSymbol.
class SignalExpression : public Expression {
public:
    VirtualTypeSymbol *TypeCheck(ExpressionSymbol *&symbol) override;
    SignalExpression(Identifier *signal, TextPointer *position) : Expression(position), signal(signal) {}
    // Not for direct use: the version of this class reports an internal error.
    virtual ExpressionSymbol *GetExpressionSymbol(SignalSymbol *symbol);
    Identifier *signal;
};

// Reads the current value, and needs to replace no more than the making of the symbol.
class SignalCurrentExpression : public SignalExpression {
public:
    ExpressionSymbol *GetExpressionSymbol(SignalSymbol *symbol) override;
    using SignalExpression::SignalExpression;
};

// Reads the previous value. It also has its own check, besides its own symbol.
class SignalPreExpression : public SignalExpression {
public:
    VirtualTypeSymbol *TypeCheck(ExpressionSymbol *&symbol) override;
    ExpressionSymbol *GetExpressionSymbol(SignalSymbol *symbol) override;
    using SignalExpression::SignalExpression;
};

// Reads the value of a trap. Its own check looks for a trap instead of a signal, and it does not
// replace GetExpressionSymbol, so that method must not be called on it.
class ExcpCurrentExpression : public SignalExpression {
public:
    VirtualTypeSymbol *TypeCheck(ExpressionSymbol *&symbol) override;
    using SignalExpression::SignalExpression;
};

// Minus or not applied to one operand; op tells which.
class UnaryExpression : public Expression {
public:
    static void *operator new(std::size_t size) { return front::PhaseAllocate(size); }
    VirtualTypeSymbol *TypeCheck(ExpressionSymbol *&symbol) override;
    UnaryExpression(UnaryOperator op, Expression *operand, TextPointer *position)
        : Expression(position), op(op), operand(operand) {}
    Shape GetShape() const override { return UnaryShape; }
    // Needed so that an operator on a constant is not taken as non-constant by default.
    int IsConstant() override;
    UnaryOperator op;
    Expression *operand;
};

// Two operands and an operator. Because the node lives in the phase room, the checked symbol has
// to hold whatever is needed later.
class BinaryExpression : public Expression {
public:
    static void *operator new(std::size_t size) { return front::PhaseAllocate(size); }
    VirtualTypeSymbol *TypeCheck(ExpressionSymbol *&symbol) override;
    BinaryExpression(BinaryOperator op, Expression *left, Expression *right, TextPointer *position)
        : Expression(position), op(op), left(left), right(right) {}
    Shape GetShape() const override { return BinaryShape; }
    BinaryOperator op;
    Expression *left;
    Expression *right;
};

// A call of a function by name. As with binary operators, the call does not count as constant,
// whatever its arguments are.
class FunctionCallExpression : public Expression {
public:
    static void *operator new(std::size_t size) { return front::PhaseAllocate(size); }
    VirtualTypeSymbol *TypeCheck(ExpressionSymbol *&symbol) override;
    FunctionCallExpression(Identifier *function, ExpressionList *arguments, TextPointer *position)
        : Expression(position), function(function), arguments(arguments) {}
    Shape GetShape() const override { return CallShape; }
    Identifier *function;
    ExpressionList *arguments;  // null for none
};

// ---------------------------------------------------------------------------------------------
// Events, delays and occurrences

class Event : public AbstractSyntaxNodeWithTextPointer {
public:
    explicit Event(TextPointer *position) : AbstractSyntaxNodeWithTextPointer(position) {}
    // There are two checks: this one, and one that is given environments of traps for the event of
    // a trap handler. A concrete event needs both.
    virtual VirtualTypeSymbol *TypeCheck();
    virtual VirtualTypeSymbol *TypeCheck(Environment *traps, Environment *current, int single);
    // Answers for the node itself: a signal inside parentheses or under an operator gives 0,
    // because those nodes keep this default.
    virtual int IsSignalEvent() { return 0; }
    virtual int IsExceptionEvent() { return 0; }
    // Tests the event from the entry of branch, going to one target when it holds and to the other
    // when it does not, as ExceptionHandler::Code shows with run and next.
    virtual void Code(const code::Branch &branch, const code::TestPositions &positions);
    // Codes what the event reads without branching on it, hence a single continuation.
    virtual void CodeAccesses(TableIndexRef *here, TableIndexRef *next);
    // Gives the event as a boolean formula, as an alternative to code that branches.
    virtual BooleanExpr *ToBooleanExpr();
};

// The presence of one signal, a leaf of an event.
class SignalEvent : public Event {
public:
    VirtualTypeSymbol *TypeCheck() override;
    VirtualTypeSymbol *TypeCheck(Environment *traps, Environment *handled, int single) override;
    void Code(const code::Branch &branch, const code::TestPositions &positions) override;
    void CodeAccesses(TableIndexRef *here, TableIndexRef *next) override;
    BooleanExpr *ToBooleanExpr() override;
    SignalEvent(Identifier *signal, TextPointer *position) : Event(position), signal(signal) {}
    int IsSignalEvent() override { return 1; }
    Identifier *signal;
    // Separate from the exception symbol of ExceptionEvent, so code must know which kind of leaf
    // it holds.
    SignalSymbol *signal_symbol = nullptr;  // checking
};

// The presence of one trap, a leaf used in the events of trap handlers.
class ExceptionEvent : public Event {
public:
    VirtualTypeSymbol *TypeCheck() override;
    VirtualTypeSymbol *TypeCheck(Environment *traps, Environment *handled, int single) override;
    void Code(const code::Branch &branch, const code::TestPositions &positions) override;
    void CodeAccesses(TableIndexRef *here, TableIndexRef *next) override;
    BooleanExpr *ToBooleanExpr() override;
    ExceptionEvent(Identifier *trap, TextPointer *position) : Event(position), trap(trap) {}
    int IsExceptionEvent() override { return 1; }
    Identifier *trap;
    ExceptionSymbol *exception_symbol = nullptr;  // checking
};

// Shares the checks and accesses of the events with one operand. It provides neither Code nor
// ToBooleanExpr, so an object of this class itself could not be coded.
class UnaryEvent : public Event {
public:
    VirtualTypeSymbol *TypeCheck() override;
    VirtualTypeSymbol *TypeCheck(Environment *traps, Environment *handled, int single) override;
    void CodeAccesses(TableIndexRef *here, TableIndexRef *next) override;
    UnaryEvent(Event *event, TextPointer *position) : Event(position), event(event) {}
    Event *event;
};

// Parentheses around an event. The node is not a signal event, even when it encloses one.
class SubEvent : public UnaryEvent {
public:
    void Code(const code::Branch &branch, const code::TestPositions &positions) override;
    BooleanExpr *ToBooleanExpr() override;
    using UnaryEvent::UnaryEvent;
};

// Negation; what it adds to UnaryEvent is its own test and formula.
class NotEvent : public UnaryEvent {
public:
    void Code(const code::Branch &branch, const code::TestPositions &positions) override;
    BooleanExpr *ToBooleanExpr() override;
    using UnaryEvent::UnaryEvent;
};

class PreEvent : public UnaryEvent {
public:
    // A previous value of an event that folds to a constant has no test: checking refuses it.
    bool HasConstantOperand();
    // Relies on checking having refused a constant operand, since there would be nothing to test.
    void Code(const code::Branch &branch, const code::TestPositions &positions) override;
    BooleanExpr *ToBooleanExpr() override;
    using UnaryEvent::UnaryEvent;
};

// Shares the checks and accesses of events with two operands and, like UnaryEvent, leaves Code and
// ToBooleanExpr to its subclasses.
class BinaryEvent : public Event {
public:
    VirtualTypeSymbol *TypeCheck() override;
    VirtualTypeSymbol *TypeCheck(Environment *traps, Environment *handled, int single) override;
    void CodeAccesses(TableIndexRef *here, TableIndexRef *next) override;
    BinaryEvent(Event *left, Event *right, TextPointer *position)
        : Event(position), left(left), right(right) {}
    Event *left;
    Event *right;
};

// Holds when both operands do; the class brings just the test and the formula.
class AndEvent : public BinaryEvent {
public:
    void Code(const code::Branch &branch, const code::TestPositions &positions) override;
    BooleanExpr *ToBooleanExpr() override;
    using BinaryEvent::BinaryEvent;
};

// Holds when at least one operand does; otherwise built like AndEvent.
class OrEvent : public BinaryEvent {
public:
    void Code(const code::Branch &branch, const code::TestPositions &positions) override;
    BooleanExpr *ToBooleanExpr() override;
    using BinaryEvent::BinaryEvent;
};

// Says which occurrence of an event counts: the next, an immediate one, or one after a count. The
// event is not stored here but passed to each operation, so a delay and an event can be combined
// freely.
class Delay : public AbstractSyntaxNodeWithTextPointer {
public:
    explicit Delay(TextPointer *position) : AbstractSyntaxNodeWithTextPointer(position) {}
    virtual VirtualTypeSymbol *TypeCheck();
    // Has no default answer: a delay class must replace it or asking is an internal error.
    virtual int IsNextDelay();
    // The delay's code in each context, testing event. A suspension's targets go on to then_ref
    // when the body is held and to else_ref when it runs; its selector is the one around it.
    virtual void Code(const code::OccurrenceTargets &targets, Event *event, const code::TestPositions &positions);
    // The every statement and the loop-each statement have entry points of their own because they
    // test the event again after it has occurred.
    virtual void EveryCode(const code::OccurrenceTargets &targets, Event *event,
                           const code::TestPositions &positions);
    virtual void LoopeachCode(const code::OccurrenceTargets &targets, Event *event,
                              const code::TestPositions &positions);
    // Takes the selector as an extra argument, which the other three contexts do not need.
    virtual void SuspendCode(const code::OccurrenceTargets &targets, TableIndexRef *selector, Event *event,
                             const code::TestPositions &positions);
};

// The plain delay, with no count and no immediate keyword; it holds no data beyond its position.
class NextDelay : public Delay {
public:
    void Code(const code::OccurrenceTargets &targets, Event *event, const code::TestPositions &positions) override;
    void EveryCode(const code::OccurrenceTargets &targets, Event *event,
                   const code::TestPositions &positions) override;
    void LoopeachCode(const code::OccurrenceTargets &targets, Event *event,
                      const code::TestPositions &positions) override;
    void SuspendCode(const code::OccurrenceTargets &targets, TableIndexRef *selector, Event *event,
                     const code::TestPositions &positions) override;
    explicit NextDelay(TextPointer *position) : Delay(position) {}
    VirtualTypeSymbol *TypeCheck() override;
    // The one delay that answers 1, which makes it the one Occurrence can treat as simple.
    int IsNextDelay() override { return 1; }
};

// Also counts an occurrence in the starting instant, so its code has to test the event at the
// entry as well.
class ImmediateDelay : public Delay {
public:
    void Code(const code::OccurrenceTargets &targets, Event *event, const code::TestPositions &positions) override;
    void EveryCode(const code::OccurrenceTargets &targets, Event *event,
                   const code::TestPositions &positions) override;
    void LoopeachCode(const code::OccurrenceTargets &targets, Event *event,
                      const code::TestPositions &positions) override;
    void SuspendCode(const code::OccurrenceTargets &targets, TableIndexRef *selector, Event *event,
                     const code::TestPositions &positions) override;
    ImmediateDelay(TextPointer *position, TextPointer *immediate)
        : Delay(position), immediate_position(immediate) {}
    VirtualTypeSymbol *TypeCheck() override;
    int IsNextDelay() override { return 0; }
    // The place of the immediate keyword, apart from the delay's own position.
    TextPointer *immediate_position;
};

// Waits for a given number of occurrences. Checking supplies two actions, one to set the counter
// and one to lower it, and the code uses them in place of the expression.
class ExpressionDelay : public Delay {
public:
    VirtualTypeSymbol *TypeCheck() override;
    void Code(const code::OccurrenceTargets &targets, Event *event, const code::TestPositions &positions) override;
    void EveryCode(const code::OccurrenceTargets &targets, Event *event,
                   const code::TestPositions &positions) override;
    void LoopeachCode(const code::OccurrenceTargets &targets, Event *event,
                      const code::TestPositions &positions) override;
    void SuspendCode(const code::OccurrenceTargets &targets, TableIndexRef *selector, Event *event,
                     const code::TestPositions &positions) override;
    ExpressionDelay(Expression *count, TextPointer *position) : Delay(position), count(count) {}
    int IsNextDelay() override { return 0; }
    // Belongs to checking; its nodes may be gone when code is generated.
    Expression *count;
    ActionSymbol *init_action = nullptr;       // checking
    ActionSymbol *decrement_action = nullptr;  // checking
};

// Pairs a delay with the event it applies to. The four code operations correspond to those of
// Delay, with the stored event as the one to test.
class Occurrence : public AbstractSyntaxNode {
public:
    VirtualTypeSymbol *TypeCheck();
    // The code of the delay, testing the event.
    void Code(const code::OccurrenceTargets &targets, const code::TestPositions &positions);
    void EveryCode(const code::OccurrenceTargets &targets, const code::TestPositions &positions);
    void LoopeachCode(const code::OccurrenceTargets &targets, const code::TestPositions &positions);
    void SuspendCode(const code::OccurrenceTargets &targets, TableIndexRef *selector,
                     const code::TestPositions &positions);
    // Both parts are used without a test later on, so neither may be null.
    Occurrence(Delay *delay, Event *event) : delay(delay), event(event) {}
    // True for a plain next occurrence of a signal, such as S. A count, an immediate delay, not S
    // or S in parentheses gives 0.
    int IsSimpleSignalOccurrence() { return delay->IsNextDelay() && event->IsSignalEvent(); }
    Delay *delay;
    Event *event;
};

// ---------------------------------------------------------------------------------------------
// Renamings of a module instantiation

class Substitution : public AbstractSyntaxNode {
public:
    // Keeps the name on the side of the instantiated module; what takes its place is stored by the
    // subclasses.
    explicit Substitution(Identifier *formal) : formal(formal) {}
    // Every concrete renaming replaces both.
    virtual VirtualTypeSymbol *TypeCheck(Environment *outer, Environment *inner);
    // Contributes to a list of index substitutions owned by the caller.
    virtual void Code(IndexSubstitutionList &list);
    Identifier *formal;
};

// Renames a constant. What replaces it is an expression, not a name, so the class stands beside
// SubstitutionByName and not below it.
class ConstantSubstitution : public Substitution {
public:
    VirtualTypeSymbol *TypeCheck(Environment *actuals, Environment *formals) override;
    void Code(IndexSubstitutionList &list) override;
    ExpressionSymbol *value_symbol = nullptr;  // checking
    // The actual comes first and the formal second, the order used by all the renamings here.
    ConstantSubstitution(Expression *value, Identifier *formal) : Substitution(formal), value(value) {}
    Expression *value;
};

// Base of the renamings that replace one name by another. The code is shared, and the subclasses
// add the check that knows in which kind of symbol to look.
class SubstitutionByName : public Substitution {
public:
    void Code(IndexSubstitutionList &list) override;
    front::Index *actual_symbol_index = nullptr;  // checking
    SubstitutionByName(Identifier *actual, Identifier *formal) : Substitution(formal), actual(actual) {}
    // The result of the check beside actual_symbol_index; 0 until then.
    int actual_index = 0;  // checking
    Identifier *actual;
};

// This and the next three classes differ solely in their check; data, constructor and code come
// from the base.
class SignalSubstitution : public SubstitutionByName {
public:
    VirtualTypeSymbol *TypeCheck(Environment *actuals, Environment *formals) override;
    using SubstitutionByName::SubstitutionByName;
};
class ProcedureSubstitution : public SubstitutionByName {
public:
    VirtualTypeSymbol *TypeCheck(Environment *actuals, Environment *formals) override;
    using SubstitutionByName::SubstitutionByName;
};
class TaskSubstitution : public SubstitutionByName {
public:
    VirtualTypeSymbol *TypeCheck(Environment *actuals, Environment *formals) override;
    using SubstitutionByName::SubstitutionByName;
};
class TypeSubstitution : public SubstitutionByName {
public:
    VirtualTypeSymbol *TypeCheck(Environment *actuals, Environment *formals) override;
    using SubstitutionByName::SubstitutionByName;
};

// A function may also be replaced by an operator, so this renaming has a flag for that and code of
// its own.
class FunctionSubstitution : public SubstitutionByName {
public:
    VirtualTypeSymbol *TypeCheck(Environment *actuals, Environment *formals) override;
    void Code(IndexSubstitutionList &list) override;
    FunctionSubstitution(Identifier *actual, Identifier *formal, int is_operator)
        : SubstitutionByName(actual, formal), is_operator(is_operator) {}
    // Tells how the actual is to be read: as an operator when it is not 0.
    int is_operator;
};

// Kinds of a renaming group.
enum SubstitutionKind {
    // The values are fixed because SubstitutionList stores them in a char.
    ConstantSubstitutionKind = 0,
    TypeSubstitutionKind = 1,
    FunctionSubstitutionKind = 2,
    ProcedureSubstitutionKind = 3,
    TaskSubstitutionKind = 4,
    SignalSubstitutionKind = 5
};

// One group of renamings, which share a kind and a position. It is built from its first renaming,
// and the kind is added afterwards with SetType.
class SubstitutionList : public TypedList<Substitution> {
public:
    // Receives an array of lists instead of the single list given to a renaming, so the group's
    // kind can pick the one to fill.
    void Code(IndexSubstitutionArray *lists);
    explicit SubstitutionList(Substitution *first) : TypedList(first) {}
    SubstitutionList *append(Substitution *s) { TypedList::append(s); return this; }
    // To be called once the group is complete; append leaves kind and position alone, so the order
    // of the two does not matter.
    void SetType(char k, TextPointer *p) { kind = k; position = p; }
    // The initial 0 equals ConstantSubstitutionKind, so a group whose kind was not set looks like
    // a group of constants.
    char kind = 0;
    TextPointer *position = nullptr;
};

// The groups of one instantiation in source order. The same array is passed on for the whole
// instantiation, so several groups of one kind can meet in it.
class SubstitutionListList : public TypedList<SubstitutionList> {
public:
    void Code(IndexSubstitutionArray *lists);
    explicit SubstitutionListList(SubstitutionList *first) : TypedList(first) {}
    SubstitutionListList *append(SubstitutionList *s) { TypedList::append(s); return this; }
};

using SubstitutionListIterator = TypedListIterator<Substitution>;
using SubstitutionListListIterator = TypedListIterator<SubstitutionList>;

// Option flags read by the tree and the parser.
extern int ic8_mode;
// When set, Switch keeps no positions for its then and else keywords, so it must have its value
// before parsing starts.
extern int v3_mode;
