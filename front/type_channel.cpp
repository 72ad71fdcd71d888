// The channels of valued signals and the variables and actions that carry their values.
#include "front/action.h"
#include "front/env_tables.h"
#include "front/ic_put.h"
#include "front/index.h"
#include "front/options.h"
#include "front/pragma.h"
#include "front/symbol_expression.h"
#include "front/symbol_function.h"
#include "front/tables.h"
#include "front/type_symbol.h"
#include "tessil/hooks.h"

using namespace front;

static const char unit[] = "tables";

void PureChannelSymbol::print(std::ostream &out) { PutText(out, "pure:"); }

// The base constructor makes and registers the value variable at once, so the later steps
// (MakePragma, ResetChannelVars, NeedPreSupport, print) use it without a null check.
ValuedChannelSymbol::ValuedChannelSymbol(UserTypeSymbol *type)
    : value_type(type), value_variable(new UnnamedVariableSymbol(type, nullptr)) {
    symbol_tables->AddSymbol(value_variable);
}

const char *ValuedChannelSymbol::TypeName() { return value_type->TypeName(); }

// A plain valued channel has no presence variable, so asking for one is an internal error;
// CombineChannelSymbol is the kind that owns a boolean.
UnnamedVariableSymbol *ValuedChannelSymbol::BoolVar() {
    InternalError(unit, __LINE__, ":ValuedChannelSymbol::BoolVar should not be use");
    return nullptr;
}

// The channel has no index of its own: it answers with the index of its value type.
Index *ValuedChannelSymbol::MyIndex() { return value_type->MyIndex(); }

TypeAssignmentProcedure *ValuedChannelSymbol::AssignProcSymbol() { return value_type->AssignProcSymbol(); }

void ValuedChannelSymbol::ResetChannelVars(SignalClass, ExpressionSymbol *init, TextPointer *,
                                           TextPointer *init_position) {
    initial_value = init;
    if (init != nullptr)
        reset_or_init_action = new CallAction(value_type->AssignProcSymbol(), value_variable, init,
                                              new SourcePragma(init_position));
    else
        reset_or_init_action = new ResetAction(value_variable, value_variable->GetSourcePragma());
    symbol_tables->AddSymbol(reset_or_init_action);
}

// Adds the previous-value variable with its reset and update actions on first demand; later calls
// return at once, so nothing is registered twice. Call it after ResetChannelVars, whose
// initial_value and action decide how the new variable starts.
void ValuedChannelSymbol::NeedPreSupport(SignalSymbol *) {
    if (pre_variable != nullptr) return;
    pre_variable = new UnnamedVariableSymbol(value_type, nullptr);
    pre_variable->SetSourcePragma(value_variable->GetSourcePragma());
    if (auto *value_pragma = dynamic_cast<SigValPragma *>(value_variable->GetPragma()))
        pre_variable->SetPragma(new PreValPragma(value_pragma));
    symbol_tables->AddSymbol(pre_variable);

    if (initial_value != nullptr) {
        // The cast holds because ResetChannelVars builds a CallAction exactly when the initializer
        // is non-null. Changing that pairing there would break this line.
        auto *init = static_cast<CallAction *>(reset_or_init_action);
        pre_reset_action = new CallAction(init->procedure, pre_variable, initial_value, init->GetSourcePragma());
    } else {
        pre_reset_action = new ResetAction(pre_variable, pre_variable->GetSourcePragma());
    }
    symbol_tables->AddSymbol(pre_reset_action);

    // The update assigns the value variable to pre_variable, with the same assignment procedure
    // that an initializer uses.
    pre_update_action = new CallAction(value_type->AssignProcSymbol(), pre_variable,
                                       new IdConstantSymbol(value_variable), nullptr);
    symbol_tables->AddSymbol(pre_update_action);
}

void ValuedChannelSymbol::MakePragma(Index *signal, TextPointer *position) {
    value_variable->SetPragma(new SigValPragma(signal));
    value_variable->SetSourcePragma(new SourcePragma(position));
}

// valvar [ic8: init-or-"-", then prevar prereset preupdate or "- - -"]
void ValuedChannelSymbol::print(std::ostream &out) {
    out << value_variable->MyIndex();
    if (!ic8_mode) return;
    PutChar(out, ' ');
    PrintActionOrDash(out, reset_or_init_action);
    if (pre_variable != nullptr) {
        PutChar(out, ' ');
        out << pre_variable->MyIndex();
        PutChar(out, ' ');
        out << pre_reset_action->MyIndex();
        PutChar(out, ' ');
        out << pre_update_action->MyIndex();
    } else {
        // Three dashes stand in for the variable, reset and update indexes, so the number of
        // fields on the line stays the same with or without pre support.
        PutText(out, " - - -");
    }
}

void SingleChannelSymbol::print(std::ostream &out) {
    PutText(out, "single: ");
    ValuedChannelSymbol::print(out);
}

CombineChannelSymbol::CombineChannelSymbol(UserTypeSymbol *type, FunctionSymbol *combine)
    : ValuedChannelSymbol(type), combine_function(combine),
      bool_variable(new UnnamedVariableSymbol(TheBooleanSymbol, nullptr)) {
    symbol_tables->AddSymbol(bool_variable);
}

// The boolean's reset is made in ic8 mode for every signal class, but otherwise just for local and
// exception signals. It is registered before the value's action, which the base method adds last.
void CombineChannelSymbol::ResetChannelVars(SignalClass signal_class, ExpressionSymbol *init,
                                            TextPointer *declaration, TextPointer *init_position) {
    if (ic8_mode || signal_class == LocalSignalClass || signal_class == ExceptionSignalClass) {
        bool_reset_action = NewBooleanReset(bool_variable, new SourcePragma(declaration));
        symbol_tables->AddSymbol(bool_reset_action);
    }
    ValuedChannelSymbol::ResetChannelVars(signal_class, init, declaration, init_position);
}

void CombineChannelSymbol::MakePragma(Index *signal, TextPointer *position) {
    ValuedChannelSymbol::MakePragma(signal, position);
    bool_variable->SetPragma(new SigBoolPragma(signal));
    bool_variable->SetSourcePragma(new SourcePragma(position));
}

void CombineChannelSymbol::print(std::ostream &out) {
    PutText(out, "multiple: ");
    ValuedChannelSymbol::print(out);
    PutChar(out, ' ');
    out << combine_function->MyIndex();
    PutText(out, " bool: ");
    out << bool_variable->MyIndex();
    // Outside ic8 mode the boolean's action is left off the line, even if ResetChannelVars made
    // one for a local or exception signal.
    if (ic8_mode) {
        PutChar(out, ' ');
        PrintActionOrDash(out, bool_reset_action);
    }
}
