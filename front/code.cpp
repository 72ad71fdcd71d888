// The module's code and the instructions that neither preempt, fork nor declare traps: each
// appends its statements to statement_table in the order of the walk. An instruction codes the
// instructions it encloses, and whatever follows them, as walk steps (front/statement_walk.h).
#include "front/code.h"

#include "front/action.h"
#include "front/identifier.h"
#include "front/statement_walk.h"
#include "front/symbol_expression.h"
#include "front/symbol_function.h"
#include "front/symbol_signal.h"
#include "front/tree.h"
#include "front/type_symbol.h"
#include "tessil/hooks.h"

using front::TableIndexRefStack;

static const char unit[] = "code";

// References to the synchronisers of the enclosing scopes, innermost on top. Module::Code makes a
// new stack for the module; whoever pushes a reference must pop it once the enclosed body is
// coded.
front::TableIndexRefStack *psel_father_idx_ref_stack = nullptr;

namespace code {

// Codes an optional instruction. An absent one adds no statement: here becomes another name for
// next, so jumps to it land on what follows. The step captures copies of the references and of the
// Place, so callers may pass a temporary Place.
void CodeLater(Instruction *instruction, TableIndexRef *here, TableIndexRef *next, const Place &place) {
    if (instruction == nullptr)
        Alias(here, next);
    else
        front::Later([=] { instruction->Code(here, next, place.sel, place.traps, place.depth); });
}

TableIndexRefStack *NewTrapStack() { return new TableIndexRefStack; }

// Gives ref the address that the next appended statement will take. Nothing may be appended
// between this call and that statement, or ref would lead to the wrong one.
void BindNext(TableIndexRef *ref) { ref->SetAddress(statement_table->NextFreeAddress()); }

void AppendAt(TableIndexRef *here, Statement *statement) {
    BindNext(here);
    statement_table->AddStatement(statement);
}

// Keeps the static type of the argument, so that AddStatement is chosen for a PauseStatement
// rather than for a plain Statement.
void AppendAt(TableIndexRef *here, PauseStatement *statement) {
    BindNext(here);
    statement_table->AddStatement(statement);
}

// The expression whose value the action uses, to be coded ahead of it. For a call this covers the
// value arguments, not the references; an IfGtZeroAction is found as an IfAction. Resets, outputs
// and counter decrements give null.
ExpressionObject *AccessExpressionOf(ActionSymbol *action) {
    if (CallAction *call = dynamic_cast<CallAction *>(action)) return call->values;
    if (CombineAction *combine = dynamic_cast<CombineAction *>(action)) return combine->expression;
    if (IfAction *test = dynamic_cast<IfAction *>(action)) return test->expression;
    return nullptr;
}

// With an expression the path is here, expression code, at, action, next. Without one, at stays
// equal to here and the action is the first statement.
void CodeAction(ActionSymbol *action, TableIndexRef *here, TableIndexRef *next, TextPointer *position) {
    TableIndexRef *at = here;
    if (ExpressionObject *expression = AccessExpressionOf(action)) {
        at = Fresh();
        CodeExpression(expression, here, at);
    }
    AppendAt(at, new ActionStatement(action->MyIndex(), next, position));
}

// A null name is not tick. The identifiers are compared, not their pointers, so separately made
// ones can match.
bool IsTick(Identifier *name) {
    static const Identifier tick("tick");  // not in the arena: it outlives every module
    return name != nullptr && *name == tick;
}

// Codes a signal's resets as a chain. Here current stands for the point where the next statement
// goes, and bound tells whether here already leads into the chain. With two actions and no leading
// ResetStatement, here is aliased to the first action, the first leads to the second, and the
// second leads to next.
void CodeSignalResets(const ResetSignal &signal, TableIndexRef *here, TableIndexRef *next) {
    TextPointer *position = signal.position;
    TableIndexRef *current = Fresh();
    bool bound = false;
    // Ties here to the first link of the chain; later calls do nothing, so here keeps leading to
    // the start.
    auto enter = [&](TableIndexRef *ref) {
        if (!bound) {
            Alias(here, ref);
            bound = true;
        }
    };
    // Binds current to this action, then replaces it with a fresh reference that serves as the
    // action's successor. The statement must be made after the replacement, or it would name
    // itself as its successor.
    auto append_action = [&](ActionSymbol *action) {
        BindNext(current);
        enter(current);
        current = Fresh();
        statement_table->AddStatement(new ActionStatement(action->MyIndex(), current, position));
    };
    // This ResetStatement is bound to here directly, so bound is set by hand to stop a later alias
    // of here. The signal's own reset action is coded in this branch alone.
    if (!ic8_mode) {
        AppendAt(here, new ResetStatement(signal.symbol->MyIndex(), current, position));
        bound = true;
        if (signal.reset_action != nullptr) append_action(signal.reset_action);
    }
    VirtualTypeSymbol *type = signal.symbol->GetType();
    if (ActionSymbol *reset = type->ResetOrInitVarAction()) {
        // The initial value is coded from current to accessed, and the reset that uses it is then
        // bound at accessed. The chain must be entered at the old current, before it is replaced,
        // or the value's code would be skipped.
        if (ExpressionSymbol *initial = signal.channel->InitialValue()) {
            TableIndexRef *accessed = Fresh();
            CodeExpression(initial, current, accessed);
            enter(current);
            current = accessed;
        }
        append_action(reset);
    }
    if (ActionSymbol *reset = type->BooleanResetAction()) append_action(reset);
    if (signal.with_previous)
        if (ActionSymbol *reset = type->ResetPreVarAction()) append_action(reset);
    // Closes the chain: the last open reference becomes next. If nothing was appended, entering
    // now makes here lead to next through current.
    Alias(current, next);
    enter(current);
}

}  // namespace code

using namespace code;

// ---------------------------------------------------------------------------------------------
// The module

void Module::Code() {
    TableIndexRef *start = Fresh();
    statement_table = new StatementTable(new Identifier("statements"), start);
    // The table must exist before the return statement below and the pauses of the body ask for
    // their indexes.
    phalt_return_source_pragma_table = new front::SourcePragmaTable(new Identifier(ic8_mode ? "pauses" : "halts"));
    // The module's return goes in before the body, so it takes its halt index ahead of the pauses
    // in the body.
    statement_table->AddStatement(
        new ReturnStatement(statement_table->NextHaltReturnIndex(), end_position));
    // Read now, while the return is the last statement added; after the body is coded the current
    // address would be another one.
    unsigned return_address = statement_table->CurrentAddress();
    TableIndexRef *final_ref = Fresh();
    psel_father_idx_ref_stack = new TableIndexRefStack;
    // The body continues at the return statement and also has it as its outermost selection
    // father, with an empty trap stack and depth 0.
    front::Later([=] { CodeLater(body, start, final_ref, {final_ref, NewTrapStack(), 0}); });
    final_ref->SetAddress(return_address);
}

// ---------------------------------------------------------------------------------------------
// Declarations shared by instructions

SignalIndexInfo::SignalIndexInfo(SignalDecl *declaration)
    : index(declaration->symbol->MyIndex()), position(declaration->GetTextPointer()) {}

SignalIndexInfo::SignalIndexInfo(ExceptionDecl *declaration)
    : index(declaration->symbol->MyIndex()), position(declaration->GetTextPointer()) {}

// ---------------------------------------------------------------------------------------------
// Instructions

void Nothing::Code(TableIndexRef *here, TableIndexRef *next, TableIndexRef *, TableIndexRefStack *, unsigned) {
    // Needs no statement: a jump to here goes on to next.
    Alias(here, next);
}

void Pause::Code(TableIndexRef *here, TableIndexRef *next, TableIndexRef *sel, TableIndexRefStack *traps,
                 unsigned depth) {
    if (ic8_mode) {
        AppendAt(here, new PauseStatement(sel, next, statement_table->NextHaltReturnIndex(), position));
        return;
    }
    // The older dialects have no pause of their own: it is an await of tick.
    Identifier *tick = new Identifier("tick", position);
    // The await is built on the spot and coded with the same references and place, so it begins at
    // here and continues at next like the pause it replaces.
    Await *await = new Await(new Occurrence(new NextDelay(position), new SignalEvent(tick, position)),
                             new AbbrevExpandNothing, position, nullptr, nullptr);
    await->Code(here, next, sel, traps, depth);
}

void Halt::Code(TableIndexRef *here, TableIndexRef *, TableIndexRef *sel, TableIndexRefStack *traps,
                unsigned depth) {
    // A pause that resumes at itself; the older dialects print it as their Halt.
    int saved = ic8_mode;
    // Forces Pause::Code to append a pause instead of expanding to an await. Restoring the mode
    // right after the call is enough, because that branch appends its statement at once and
    // schedules no step that would run under the restored mode.
    ic8_mode = 1;
    Pause::Code(here, here, sel, traps, depth);
    ic8_mode = saved;
}

void Assignment::Code(TableIndexRef *here, TableIndexRef *next, TableIndexRef *, TableIndexRefStack *, unsigned) {
    CodeAction(action, here, next, position);
}

void ProcedureCall::Code(TableIndexRef *here, TableIndexRef *next, TableIndexRef *, TableIndexRefStack *,
                         unsigned) {
    CodeAction(action, here, next, position);
}

void Emit::Code(TableIndexRef *, TableIndexRef *, TableIndexRef *, TableIndexRefStack *, unsigned) {
    InternalError(unit, __LINE__, ": Emit::Code should not be used");
}

void PureEmit::Code(TableIndexRef *here, TableIndexRef *next, TableIndexRef *, TableIndexRefStack *, unsigned) {
    // An emission of tick changes nothing, as tests of tick fold to true, so it is coded as a
    // plain passage to next.
    if (IsTick(signal))
        Alias(here, next);
    else
        AppendAt(here, new EmitStatement(signal_symbol->MyIndex(), next, position));
}

void ValuedEmit::Code(TableIndexRef *here, TableIndexRef *next, TableIndexRef *, TableIndexRefStack *,
                      unsigned) {
    front::Index *index = signal_symbol->MyIndex();
    // Here the value is computed and stored before the signal is emitted: expression, action,
    // emit.
    if (Ic6()) {
        TableIndexRef *accessed = Fresh(), *acted = Fresh();
        CodeExpression(value_symbol, here, accessed);
        AppendAt(accessed, new ActionStatement(action->MyIndex(), acted, position));
        AppendAt(acted, new EmitStatement(index, next, position));
        return;
    }
    // Otherwise the emission comes first: emit, expression, action, updated. The UpdatedStatement
    // closes the chain and so follows the action that stores the value.
    TableIndexRef *emitted = Fresh(), *accessed = Fresh(), *acted = Fresh();
    AppendAt(here, new EmitStatement(index, emitted, position));
    CodeExpression(value_symbol, emitted, accessed);
    AppendAt(accessed, new ActionStatement(action->MyIndex(), acted, position));
    AppendAt(acted, new UpdatedStatement(index, next, position));
}

void Switch::Code(TableIndexRef *, TableIndexRef *, TableIndexRef *, TableIndexRefStack *, unsigned) {
    InternalError(unit, __LINE__, ": Switch::Code should not be used");
}

// An elsif chain is as long as the source makes it: each test, its then part, then the chained
// test in a step of its own.
void Present::Code(TableIndexRef *here, TableIndexRef *next, TableIndexRef *sel, TableIndexRefStack *traps,
                   unsigned depth) {
    // Both branches continue at next. A missing branch has its reference aliased to next by
    // CodeLater, so the test can name both references without checking which parts exist.
    TableIndexRef *then_ref = Fresh(), *else_ref = Fresh();
    test->Code({here, then_ref, else_ref}, {position, then_position, else_position});
    CodeLater(then_instruction, then_ref, next, {sel, traps, depth});
    CodeLater(else_instruction, else_ref, next, {sel, traps, depth});
}

void Conditional::Code(TableIndexRef *here, TableIndexRef *next, TableIndexRef *sel, TableIndexRefStack *traps,
                       unsigned depth) {
    // The expression runs from here to accessed, where the test is bound; the test then picks a
    // branch, and both branches meet at next.
    TableIndexRef *accessed = Fresh(), *then_ref = Fresh(), *else_ref = Fresh();
    CodeExpression(AccessExpressionOf(test_action), here, accessed);
    AppendAt(accessed, NewTestStatement(test_action->MyIndex(), then_ref, else_ref, position, then_position,
                                        else_position));
    CodeLater(then_instruction, then_ref, next, {sel, traps, depth});
    CodeLater(else_instruction, else_ref, next, {sel, traps, depth});
}

// One instruction after the other; a step codes the next one once the one before is coded, so a
// long sequence keeps one step waiting, not one per instruction.
void InstructionList::Code(TableIndexRef *here, TableIndexRef *next, TableIndexRef *sel,
                           TableIndexRefStack *traps, unsigned depth) {
    // The last element continues straight at next; the others get a fresh reference that the
    // following element starts from. For A; B, A runs from here to exit and B from exit to next.
    // The parameter next hides the member, hence this->next.
    TableIndexRef *exit = this->next != nullptr ? Fresh() : next;
    CodeLater(element, here, exit, {sel, traps, depth});
    if (InstructionList *rest = this->next)
        front::Later([=] { rest->Code(exit, next, sel, traps, depth); });
}

void Sequence::Code(TableIndexRef *here, TableIndexRef *next, TableIndexRef *sel, TableIndexRefStack *traps,
                    unsigned depth) {
    if (instructions == nullptr) {
        InternalError(unit, __LINE__, " in Sequence::Code");
        return;
    }
    instructions->Code(here, next, sel, traps, depth);
}

void SubInstruction::Code(TableIndexRef *here, TableIndexRef *next, TableIndexRef *sel, TableIndexRefStack *traps,
                          unsigned depth) {
    CodeLater(instruction, here, next, {sel, traps, depth});
}

void Loop::Code(TableIndexRef *here, TableIndexRef *, TableIndexRef *sel, TableIndexRefStack *traps,
                unsigned depth) {
    // The end of the body leads to a goloop back to here, so control does not fall through to next
    // and that parameter is unused.
    TableIndexRef *end = Fresh();
    CodeLater(body, here, end, {sel, traps, depth});
    // Appended in a step after the body's, so that the goloop follows the body's statements and
    // takes its number after the loops inside it.
    front::Later([=] {
        AppendAt(end, new GoloopStatement(here, statement_table->TakeGoloopNumber(), position));
    });
}

void Repeat::Code(TableIndexRef *here, TableIndexRef *next, TableIndexRef *sel, TableIndexRefStack *traps,
                  unsigned depth) {
    // The path is initialisation, optional test of the count, body, decrement and test, then next
    // or back to the body. With a count of 3 the decrement gives 2 and 1, which repeat the body,
    // then 0, which leaves: three runs.
    TableIndexRef *counted = Fresh();
    CodeExpression(AccessExpressionOf(init_action), here, counted);
    TableIndexRef *body_entry = Fresh();
    AppendAt(counted, new ActionStatement(init_action->MyIndex(), body_entry, position));
    // Unless the count is marked positive, a test before the body sends a failing count to next.
    // Without it a count of 0 would run the body and be decremented to -1, which is not zero, and
    // repeat.
    if (!positive) {
        TableIndexRef *positive_count = Fresh();
        AppendAt(body_entry, new TestStatement(test_action->MyIndex(), positive_count, next, position));
        body_entry = positive_count;
    }
    TableIndexRef *body_end = Fresh();
    CodeLater(body, body_entry, body_end, {sel, traps, depth});
    front::Later([=] {
        // The goloop is appended ahead of the test and its address noted at once. AppendAt then
        // binds body_end to the test, so the body reaches the decrement first and the goloop only
        // through again, when the counter is not yet zero.
        statement_table->AddStatement(new GoloopStatement(body_entry, statement_table->TakeGoloopNumber(), position));
        unsigned goloop = statement_table->CurrentAddress();
        TableIndexRef *again = Fresh();
        AppendAt(body_end, new TestStatement(decrement_action->MyIndex(), next, again, position));
        again->SetAddress(goloop);
    });
}

// ---------------------------------------------------------------------------------------------
// Local variables

void LocalVariableDecl::Code(TableIndexRef *here, TableIndexRef *next, TableIndexRef *sel,
                             TableIndexRefStack *traps, unsigned depth) {
    if (declarations == nullptr) {
        InternalError(unit, __LINE__, " in LocalVariableDec::Code");
        return;
    }
    // The declarations are coded at once, in order, and the body is left to a step, so the
    // initialisations precede the body's statements. The last fresh reference becomes the body's
    // entry.
    TableIndexRef *current = here;
    for (VariableDeclList *cell = declarations; cell != nullptr; cell = cell->next) {
        TableIndexRef *initialised = Fresh();
        cell->element->Code(current, initialised);
        current = initialised;
    }
    CodeLater(body, current, next, {sel, traps, depth});
}

void VariableDecl::Code(TableIndexRef *here, TableIndexRef *next) {
    if (variables == nullptr) {
        InternalError(unit, __LINE__, " in VariableDecl::Code");
        return;
    }
    // Chains the variables in order; the last one exits to next itself, so no extra reference is
    // needed.
    TableIndexRef *entry = here;
    for (VariableInitialList *cell = variables; cell != nullptr; cell = cell->next) {
        TableIndexRef *exit = cell->next != nullptr ? Fresh() : next;
        cell->element->Code(entry, exit);
        entry = exit;
    }
}

void ValuedVariableInitial::Code(TableIndexRef *here, TableIndexRef *next) {
    CodeAction(init_action, here, next, position);
}

void PureVariableInitial::Code(TableIndexRef *here, TableIndexRef *next) {
    // A reset has no expression to access, so the action can be bound directly to here.
    AppendAt(here, new ActionStatement(reset_action->MyIndex(), next, position));
}

// ---------------------------------------------------------------------------------------------
// Local signals

void LocalSignalDecl::Code(TableIndexRef *here, TableIndexRef *next, TableIndexRef *sel,
                           TableIndexRefStack *traps, unsigned depth) {
    if (declarations == nullptr) {
        InternalError(unit, __LINE__, " in LocalSignalDec::Code");
        return;
    }
    // Without scope statements the resets run first and the body follows in the surrounding place,
    // with the same selection father and traps.
    if (!ic8_mode) {
        TableIndexRef *initialised = Fresh();
        CodeSignalInitializations(here, initialised);
        CodeLater(body, initialised, next, {sel, traps, depth});
        return;
    }
    // A scope that ends at its own synchroniser.
    SignalIndexInfoGather declared;
    for (SignalDeclList *cell = declarations; cell != nullptr; cell = cell->next)
        declared.Add(SignalIndexInfo(cell->element));
    TableIndexRef *end = Fresh(), *body_entry = Fresh();
    // Both scope statements go in before the body. The end statement keeps the outer next, traps
    // and selection father, through which control leaves the scope.
    AppendAt(here, new SigScopeStatement(declared.List(), end, body_entry, position));
    AppendAt(end, new EndScopeStatement(int(depth), next, traps, sel, position));
    // Must be pushed before the body is coded, so that the body finds this scope's end on top.
    psel_father_idx_ref_stack->Push(end);
    TableIndexRef *body_end = Fresh();
    // Inside the scope, end is the selection father and the trap stack starts empty; the outer
    // traps are held by the end statement.
    CodeLater(body, body_entry, body_end, {end, NewTrapStack(), depth});
    front::Later([=] {
        // By now inner scopes have popped their own entries, so the top is this scope's end again.
        // The normal end of the body exits to it at level 0, and the pop must come after that
        // read.
        AppendAt(body_end, new ExitStatement(psel_father_idx_ref_stack->Top(), 0, position));
        psel_father_idx_ref_stack->Pop();
    });
}

void LocalSignalDecl::CodeSignalInitializations(TableIndexRef *here, TableIndexRef *next) {
    TableIndexRef *entry = here;
    for (SignalDeclList *cell = declarations; cell != nullptr; cell = cell->next) {
        // Links the signals' reset chains in declaration order, the last one leading to next.
        TableIndexRef *exit = cell->next != nullptr ? Fresh() : next;
        cell->element->Code(entry, exit);
        entry = exit;
    }
}

void SignalDecl::Code(TableIndexRef *here, TableIndexRef *next) {
    // The true asks for the reset of the previous value too, where the signal's type has such an
    // action.
    CodeSignalResets({symbol, channel, reset_action, position, true}, here, next);
}

// ---------------------------------------------------------------------------------------------
// Runs of submodules

void Copymodule::Code(TableIndexRef *, TableIndexRef *, TableIndexRef *, TableIndexRefStack *, unsigned) {
    InternalError(unit, __LINE__, ": Copymodule::Code sould not be used");
}

static void CodeRun(Copymodule *run, IndexSubstitutionArray *substitutions, TableIndexRef *here,
                    TableIndexRef *next, TableIndexRef *sel) {
    // A run without its previous index is an internal error and appends nothing, leaving here
    // unbound.
    if (run->previous_index == nullptr) {
        InternalError(unit, __LINE__, " in Copymodule::Code");
        return;
    }
    AppendAt(here, new CopymoduleStatement(run->new_name, run->module, substitutions, run->previous_index, next,
                                           sel, run->GetTextPointer()));
}

void SimpleCopymodule::Code(TableIndexRef *here, TableIndexRef *next, TableIndexRef *sel, TableIndexRefStack *,
                            unsigned) {
    CodeRun(this, nullptr, here, next, sel);
}

void SubstitutionCopymodule::Code(TableIndexRef *here, TableIndexRef *next, TableIndexRef *sel,
                                  TableIndexRefStack *, unsigned) {
    // The array is made even when there are no renamings, so this statement gets an array without
    // entries, whereas a simple run passes null.
    IndexSubstitutionArray *substitutions = new IndexSubstitutionArray;
    if (renamings != nullptr) renamings->Code(substitutions);
    CodeRun(this, substitutions, here, next, sel);
}

// All the lists fill the same array, so two lists of one kind add to the same entry, in source
// order.
void SubstitutionListList::Code(IndexSubstitutionArray *lists) {
    SubstitutionListListIterator next(this);
    while (SubstitutionList *list = next()) list->Code(lists);
}

void SubstitutionList::Code(IndexSubstitutionArray *lists) {
    // The kind is used as an array index below, so it must lie from 0 to kinds - 1; a list outside
    // that range is reported and dropped whole.
    if (kind < 0 || kind >= IndexSubstitutionArray::kinds) {
        InternalError(unit, __LINE__, " in SubstitutionList::Code");
        return;
    }
    SubstitutionListIterator next(this);
    while (Substitution *substitution = next()) substitution->Code(*(*lists)[int(kind)]);
}

void ConstantSubstitution::Code(IndexSubstitutionList &list) {
    // A constant is passed as its value symbol, not as a table index like the actuals given by
    // name.
    list.append(new ConstantToNameSubstitution(value_symbol, formal));
}

void SubstitutionByName::Code(IndexSubstitutionList &list) {
    list.append(new IndexToNameSubstitution(actual_symbol_index, formal));
}

void FunctionSubstitution::Code(IndexSubstitutionList &list) {
    // An operator is passed as the actual itself rather than through actual_symbol_index; an
    // ordinary function is handled like any other actual given by name.
    if (is_operator)
        list.append(new PredefinedFunctionSubstitution(actual, formal));
    else
        SubstitutionByName::Code(list);
}
