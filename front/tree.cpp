/*
 * Holds the constructors of the syntax tree that do more than store their arguments, and the
 * bodies of the base operations. Constructors bring variants to one form: an await becomes a
 * strong abort around a halt, a single occurrence becomes a list of one case, and a chain of
 * switches is linked through the else parts. Texts of literals are copied into the arena, so the
 * nodes do not depend on the caller's buffers. A base operation reports an internal error and,
 * where it has a result, returns null or 0, which shows a node class that lacks its own version.
 */
#include "front/tree.h"

#include <cstring>

#include "tessil/hooks.h"

// While this is null no module counts as the main one in ic8.
const char *Module::main_module_name = nullptr;
// Shared by all modules: in ic8 it describes the module built last.
int Module::is_main_module = 0;

Module::Module(Identifier *name, DeclarationList *declarations, Instruction *body, TextPointer *start,
               TextPointer *end)
    : AbstractSyntaxNodeWithTextPointer(start), name(name), declarations(declarations), body(body),
      end_position(end) {
    // Outside ic8 the flag is left as it stands. In ic8 it is computed anew for each module, so a
    // module with another name clears what the main module set.
    if (ic8_mode)
        is_main_module =
            main_module_name != nullptr && std::strcmp(main_module_name, name->str()) == 0;
}

// Looks at the first cell alone, not at later ones. A cell without an instruction is an internal
// error and gives null, so callers must be ready for a null position.
TextPointer *InstructionList::FirstInstructionSourceRefs() {
    if (element == nullptr) {
        InternalError("tree", 1145, "First instruction of Sequence has no source refs");
        return nullptr;
    }
    return element->GetTextPointer();
}

// Reached for a channel that carries no value; ValuedChannel and the classes below it store the
// expression instead.
void ChannelType::SetInitialValueTo(Expression *) {
    InternalError("tree", 310, ": ChannelType::SetInitialValueTo should not be used");
}

// The 0 returned after the report makes the delay count as not being a next delay.
int Delay::IsNextDelay() {
    InternalError("tree", 989, ": Delay::IsNextDelay should not be used");
    return 0;
}

// In v3 mode the positions of the then and else keywords are dropped at the source, so later
// stages meet null for both.
Switch::Switch(Instruction *then_instruction, Instruction *else_instruction, TextPointer *position,
               TextPointer *then_position, TextPointer *else_position)
    : Instruction(position), then_instruction(then_instruction), else_instruction(else_instruction),
      then_position(v3_mode ? nullptr : then_position),
      else_position(v3_mode ? nullptr : else_position) {}

// Replaces whatever else part was there, under the same v3 rule as the constructor.
void Switch::SetElse(Instruction *instruction, TextPointer *p) {
    else_instruction = instruction;
    else_position = v3_mode ? nullptr : p;
}

// Appending A, B and C makes B the else part of A and C that of B. The else part that the previous
// last switch had is replaced.
void SwitchList::Append(Switch *s) {
    if (first == nullptr) {
        first = s;
    } else {
        last->else_instruction = s;
        // The nested switch has no else keyword before it, so its own position stands in for one.
        last->else_position = s->GetTextPointer();
    }
    last = s;
}

// The missing handler is filled with the shared empty statement, so code that walks the cases
// finds an instruction there; the do position stays null.
StrongAbort::StrongAbort(Instruction *body, Occurrence *occurrence, TextPointer *position,
                         TextPointer *case_position, TextPointer *case_else_position)
    : Instruction(position), body(body),
      cases(new AwaitCaseList(new AwaitCase(occurrence, AbbrevExpandNothing::Shared(), case_position,
                                            nullptr, case_else_position))) {}

StrongAbort::StrongAbort(Instruction *body, Occurrence *occurrence, Instruction *handler,
                         TextPointer *position, TextPointer *case_position, TextPointer *do_position,
                         TextPointer *case_else_position)
    : Instruction(position), body(body),
      cases(new AwaitCaseList(
          new AwaitCase(occurrence, handler, case_position, do_position, case_else_position))) {}

// The list must hold at least one case, since its last case is changed at once.
StrongAbort::StrongAbort(Instruction *body, AwaitCaseList *cases, TextPointer *position,
                         TextPointer *else_position)
    : Instruction(position), body(body), cases(cases) {
    // Replaces the else position that the last case was built with.
    cases->last()->SetElseTextPointer(else_position);
}

// Awaiting is aborting a body that does not end by itself, hence the halt. The halt, the statement
// and its one case share the same position.
Await::Await(Occurrence *occurrence, Instruction *handler, TextPointer *position,
             TextPointer *do_position, TextPointer *else_position)
    : StrongAbort(new Halt(position), occurrence, handler, position, position, do_position,
                  else_position) {}

// The last case's else position is the statement's own.
Await::Await(AwaitCaseList *cases, TextPointer *position)
    : StrongAbort(new Halt(position), cases, position, nullptr) {
    // The base constructor has just set this position to null, so the assignment has to come after
    // it.
    cases->last()->SetElseTextPointer(GetTextPointer());
}

// The texts of constants live as long as their atoms: in the arena, given back with the module.
static char *ArenaCopy(const char *text) {
    // One more byte for the terminating zero, which the copy below takes along.
    std::size_t size = std::strlen(text) + 1;
    return static_cast<char *>(std::memcpy(tessil::ArenaAllocatePacked(size), text, size));
}

// The atom points at its own copy, so the caller may reuse its buffer as soon as the constructor
// returns.
StringConstantAtom::StringConstantAtom(const char *text, TextPointer *position)
    : ConstantAtom(position), text(ArenaCopy(text)) {}

// The text is kept as written, not converted to a number; a sign is held apart, in negative.
FloatConstantAtom::FloatConstantAtom(const char *text, TextPointer *position)
    : NumberConstantAtom(position), text(ArenaCopy(text)) {}

DoubleConstantAtom::DoubleConstantAtom(const char *text, TextPointer *position)
    : NumberConstantAtom(position), text(ArenaCopy(text)) {}

// Base operations that every subclass the checker and the generator handle replaces.

VirtualTypeSymbol *Declaration::TypeCheck() {
    InternalError("tc", __LINE__, ": Declaration::TypeCheck should not be used");
    return nullptr;
}

VirtualTypeSymbol *SimpleDeclaration::TypeCheck() {
    InternalError("tc", __LINE__, ": SimpleDeclaration::TypeCheck should not be used");
    return nullptr;
}

VirtualTypeSymbol *ChannelType::TypeCheck(SignalClass) {
    InternalError("tc", __LINE__, ": ChannelType::TypeCheck should not be used");
    return nullptr;
}

VirtualTypeSymbol *RelationDecl::TypeCheck() {
    InternalError("tc", __LINE__, ": RelationDecl::TypeCheck should not be used");
    return nullptr;
}

// PureVariableInitial and ValuedVariableInitial have their own versions, so a report from here
// points at some other kind of initial.
VirtualTypeSymbol *VariableInitial::TypeCheck(Environment *, VirtualTypeSymbol *) {
    InternalError("tc", __LINE__, ": VariableInitial::TypeCheck should not be used");
    return nullptr;
}

void VariableInitial::Code(TableIndexRef *, TableIndexRef *) {
    InternalError("code", __LINE__, " in VariableInitial::Code");
}

VirtualTypeSymbol *Instruction::TypeCheck() {
    InternalError("tc", __LINE__, ": Instruction::TypeCheck should not be used");
    return nullptr;
}

// Adds no statement and binds no reference, so here would stay without a target after the report.
void Instruction::Code(TableIndexRef *, TableIndexRef *, TableIndexRef *, TableIndexRefStack *,
                       unsigned) {
    InternalError("code", __LINE__, ": Instruction::Code should not be used");
}

// Nothing, pause and the anonymous exit have nothing to check.
AbbrevExpandNothing *AbbrevExpandNothing::Shared() {
    // Built at the first call and kept until the program ends. Being static, it does not go
    // through the arena's operator new and outlives each module.
    static AbbrevExpandNothing nothing;
    return &nothing;
}

// Here null does not stand for a failure, although the error bodies in this file return null too.
VirtualTypeSymbol *Nothing::TypeCheck() { return nullptr; }
VirtualTypeSymbol *Pause::TypeCheck() { return nullptr; }
VirtualTypeSymbol *AnonymousExit::TypeCheck() { return nullptr; }

// The symbol passed by reference is left as the caller had it.
VirtualTypeSymbol *Expression::TypeCheck(ExpressionSymbol *&) {
    InternalError("tc", __LINE__, ": Expression::TypeCheck should not be used");
    return nullptr;
}

// Used by the signal reads that share a check and differ in the symbol they make;
// SignalCurrentExpression and SignalPreExpression replace it.
ExpressionSymbol *SignalExpression::GetExpressionSymbol(SignalSymbol *) {
    InternalError("tc", __LINE__, ": SignalExpression::GetExpressionSymbol should not be used");
    return nullptr;
}

VirtualTypeSymbol *Event::TypeCheck() {
    InternalError("tc", __LINE__, ": Event::TypeCheck should not be used");
    return nullptr;
}

VirtualTypeSymbol *Event::TypeCheck(Environment *, Environment *, int) {
    InternalError("tc", __LINE__, ": Event::TypeCheck should not be used");
    return nullptr;
}

// UnaryEvent and BinaryEvent do not replace this, so their concrete subclasses have to.
void Event::Code(const code::Branch &, const code::TestPositions &) {
    InternalError("code", __LINE__, ": Event::Code should not be used");
}

void Event::CodeAccesses(TableIndexRef *, TableIndexRef *) {
    InternalError("code", __LINE__, ": Event::CodeAccesses should not be used");
}

BooleanExpr *Event::ToBooleanExpr() {
    InternalError("boolexpr", __LINE__, ": Event::operator should not be used");
    return nullptr;
}

VirtualTypeSymbol *Delay::TypeCheck() {
    InternalError("tc", __LINE__, ": Delay::TypeCheck should not be used");
    return nullptr;
}

// Next and immediate delays have nothing to check.
VirtualTypeSymbol *NextDelay::TypeCheck() { return nullptr; }
VirtualTypeSymbol *ImmediateDelay::TypeCheck() { return nullptr; }

// Each of the four contexts of a delay has its own operation, so a new kind of delay has to
// replace four methods, not just this one.
void Delay::Code(const code::OccurrenceTargets &, Event *, const code::TestPositions &) {
    InternalError("code", __LINE__, ":: Delay::Code should not be used");
}

void Delay::EveryCode(const code::OccurrenceTargets &, Event *, const code::TestPositions &) {
    InternalError("code", __LINE__, ":: Delay::EveryCode should not be used");
}

void Delay::LoopeachCode(const code::OccurrenceTargets &, Event *, const code::TestPositions &) {
    InternalError("code", __LINE__, ":: LoopeachDelay::Code should not be used");
}

void Delay::SuspendCode(const code::OccurrenceTargets &, TableIndexRef *, Event *, const code::TestPositions &) {
    InternalError("suspend_code", __LINE__, ":: SuspendDelay::Code should not be used");
}

VirtualTypeSymbol *Substitution::TypeCheck(Environment *, Environment *) {
    InternalError("substitution_tc", __LINE__, " in Substitution::TypeCheck");
    return nullptr;
}

void Substitution::Code(IndexSubstitutionList &) {
    InternalError("code", __LINE__, " in Substitution::Code");
}
