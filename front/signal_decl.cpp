// The declarations of interface signals, local signals and sensors, and the checks of their
// channel types. Creating a signal creates, in this order, the channel's value variable (and a
// combined channel's boolean), the signal's own presence variable and actions, the signal entry,
// and then the channel's reset or initialisation actions.
#include "front/action.h"
#include "front/check.h"
#include "front/env_tables.h"
#include "front/messages.h"
#include "front/options.h"
#include "front/pragma.h"
#include "front/symbol_expression.h"
#include "front/symbol_function.h"
#include "front/symbol_signal.h"
#include "front/tables.h"
#include "front/tree.h"
#include "tessil/hooks.h"

using namespace front;

// Handed to InternalError together with the line, to tell where an internal error arose.
static const char unit[] = "tc";

// Checks the declarations in list order under one signal class. The result of each element is
// dropped: a declaration that fails does not keep the later ones from being checked, and the
// caller gets success even then.
static VirtualTypeSymbol *CheckSignals(SignalDeclList *list, SignalClass signal_class) {
    for (SignalDeclList *cell = list; cell != nullptr; cell = cell->next)
        cell->element->TypeCheck(environment, signal_class);
    return &type_check_success;
}

VirtualTypeSymbol *InputDecls::TypeCheck() { return CheckSignals(list, InputSignalClass); }
VirtualTypeSymbol *ReturnDecls::TypeCheck() { return CheckSignals(list, ReturnSignalClass); }
VirtualTypeSymbol *OutputDecls::TypeCheck() { return CheckSignals(list, OutputSignalClass); }
VirtualTypeSymbol *InputOutputDecls::TypeCheck() { return CheckSignals(list, InputOutputSignalClass); }

static int IsTick(Identifier *name) { return TheTickSignalSymbol->IsSameSymbol(name); }

// Declares one signal in scope and returns its channel type, or a failure type. A predefined name,
// a name already in scope and a bad channel are turned down before the signal's symbol is made, so
// none of them leaves a symbol pushed or added.
VirtualTypeSymbol *SignalDecl::TypeCheck(Environment *scope, SignalClass signal_class) {
    if (IsTick(name)) {
        tc_error_PredefinedSignalRedeclared(name->GetTextPointer(), name);
        return TypeCheckFailed();
    }
    if (scope->signals->SymbolExists(name, RedeclarationMessage)) return TypeCheckFailed();
    // The channel has to come first: the symbol constructors below take its type.
    VirtualTypeSymbol *type = channel->TypeCheck(signal_class);
    if (type == nullptr || !type->TypeCheckGood()) return &type_check_failure;
    // A clash within scope was an error above. A local that shares its name with a signal of
    // environment only earns a warning, and the declaration goes on.
    if (signal_class == LocalSignalClass) CheckLocalHiding();

    // The index that goes before this signal. Each case reads it ahead of PushSymbol, so the new
    // symbol cannot be taken for its own predecessor.
    Index *previous = nullptr;
    switch (signal_class) {
    case InputSignalClass:
        symbol = new InputSignalSymbol(name, type, nullptr);
        previous = scope->PreviousIndex();
        break;
    case ReturnSignalClass:
        symbol = new ReturnSignalSymbol(name, type, nullptr);
        previous = scope->PreviousIndex();
        break;
    case OutputSignalClass:
        symbol = new OutputSignalSymbol(name, type, nullptr);
        previous = scope->PreviousIndex();
        break;
    case InputOutputSignalClass:
        symbol = new InputOutputSignalSymbol(name, type, nullptr);
        previous = scope->PreviousIndex();
        break;
    case LocalSignalClass:
        symbol = new LocalSignalSymbol(name, type, nullptr);
        previous = scope->PreviousIndex(environment);
        break;
    default:
        // Reached by ExceptionSignalClass or a value outside the enum, as the cases above cover
        // the other five classes.
        InternalError(unit, __LINE__, " in SignalDecl::TypeCheck");
        return &type_check_failure;
    }
    scope->PushSymbol(symbol);
    symbol_tables->AddSymbol(symbol);
    symbol->MakePragma(previous, GetTextPointer());
    ResetChannelVars(type, signal_class);
    return type;
}

// The lookup uses NoMessage because finding nothing is an ordinary outcome here. The kind of
// signal found picks the warning.
void SignalDecl::CheckLocalHiding() {
    if (!environment->signals->SymbolExists(name, NoMessage)) return;
    if (environment->signals->GetSymbol(name)->IsLocalSignal())
        tc_warning_LocalSignalRedeclaration(name->GetTextPointer(), name);
    else
        tc_warning_ExternalSignalRedeclaration(name->GetTextPointer(), name);
}

// The channel sets up its own variables first. A further ResetAction on the value variable is then
// added when three things hold: the mode is not ic8, the signal is local, and the channel has an
// initial value.
void SignalDecl::ResetChannelVars(VirtualTypeSymbol *type, SignalClass signal_class) {
    channel->ResetChannelVars(type, signal_class, GetTextPointer());
    if (!ic8_mode && signal_class == LocalSignalClass && channel->InitialValue() != nullptr) {
        UnnamedVariableSymbol *value = type->ChannelValueVar();
        reset_action = new ResetAction(value, value->GetSourcePragma());
        symbol_tables->AddSymbol(reset_action);
    }
}

// ---------------------------------------------------------------------------------------------
// Channel types

VirtualTypeSymbol *PureChannel::TypeCheck(SignalClass) { return new PureChannelSymbol(); }

// The step single and combined channels share: the type and the initial value. Interface
// signals only take constant initial values (a literal or a name).
VirtualTypeSymbol *ValuedChannel::TypeCheck(SignalClass signal_class) {
    // GetSymbol needs no test here because SingleChannel and CombineChannel look type_name up
    // first. A new caller must do the same. They read type_symbol back after this step succeeds.
    auto *type = environment->types->GetSymbol(type_name);
    type_symbol = type;
    if (initial_value == nullptr) return &type_check_success;
    // Local signals and exceptions may start from any expression. The other four classes are held
    // to IsConstant, tested before the expression itself is type checked.
    if (signal_class != LocalSignalClass && signal_class != ExceptionSignalClass && !initial_value->IsConstant()) {
        tc_error_NonConstantInitialValue(initial_value->GetTextPointer());
        return TypeCheckFailed();
    }
    // ResetChannelVars later passes initial_value_symbol on, so this check has to run before it.
    VirtualTypeSymbol *value_type = initial_value->TypeCheck(initial_value_symbol);
    if (value_type == nullptr || !value_type->TypeCheckGood()) return TypeCheckFailed();
    if (!type->Match(value_type)) {
        tc_error_TypeMismatchInSignalInitialization(initial_value->GetTextPointer(), type->Name());
        return TypeCheckFailed();
    }
    return &type_check_success;
}

void ValuedChannel::ResetChannelVars(VirtualTypeSymbol *type, SignalClass signal_class, TextPointer *where) {
    type->ResetChannelVars(signal_class, initial_value_symbol, where,
                           initial_value != nullptr ? initial_value->GetTextPointer() : nullptr);
}

// The success answer of the shared step serves only as a flag. The type handed back is a new
// SingleChannelSymbol around the type that step stored.
VirtualTypeSymbol *SingleChannel::TypeCheck(SignalClass signal_class) {
    if (!environment->types->SymbolExists(type_name, UndeclaredMessage)) return TypeCheckFailed();
    if (!ValuedChannel::TypeCheck(signal_class)->TypeCheckGood()) return &type_check_failure;
    auto *type = static_cast<UserTypeSymbol *>(type_symbol);
    type->AssignProcSymbol();
    return new SingleChannelSymbol(type);
}

// A named function takes precedence over a predefined operator. A channel with neither is an
// internal error, not a user error.
VirtualTypeSymbol *CombineChannel::TypeCheck(SignalClass signal_class) {
    if (!environment->types->SymbolExists(type_name, UndeclaredMessage)) return TypeCheckFailed();
    if (!ValuedChannel::TypeCheck(signal_class)->TypeCheckGood()) return &type_check_failure;
    auto *type = static_cast<UserTypeSymbol *>(type_symbol);
    if (function != nullptr) {
        if (!environment->functions->SymbolExists(function, UndeclaredMessage)) return TypeCheckFailed();
        UserFunctionSymbol *combine = environment->functions->GetSymbol(function);
        // The count and the match are both needed. A function without arguments leaves
        // arguments_match at 1 and is refused because arguments is 0; one with three arguments of
        // the right type ends with 3 and 1 and is refused for its count alone.
        int arguments = 0, arguments_match = 1;
        for (UserTypeSymbolList *cell = combine->argument_types; cell != nullptr; cell = cell->next) {
            ++arguments;
            if (!type->Match(static_cast<UserTypeSymbol *>(cell->type))) arguments_match = 0;
        }
        if (!type->Match(static_cast<UserTypeSymbol *>(combine->result_type)) || arguments != 2 || !arguments_match) {
            tc_error_ProductFunctionBad(function->GetTextPointer(), function, type->Name());
            return TypeCheckFailed();
        }
        type->AssignProcSymbol();
        return new CombineChannelSymbol(type, combine);
    }
    if (predefined != nullptr) {
        // A null answer has already been reported by the callee, so no second message is given.
        FunctionSymbol *combine = predefined->TypeCheck(type);
        if (combine == nullptr) return TypeCheckFailed();
        return new CombineChannelSymbol(type, combine);
    }
    InternalError(unit, __LINE__, "NULL PredefinedCombineFunction*");
    return &type_check_failure;
}

// "*" and "+" combine integers, floats or doubles; "and" and "or" booleans.
FunctionSymbol *PredefinedCombineFunction::TypeCheck(VirtualTypeSymbol *type) {
    // Still null after the switch when the channel's type does not suit the operator, for example
    // "and" on a type that does not match boolean. That leads to the error at the end.
    UserTypeSymbol *operand = nullptr;
    const char *text = nullptr;
    switch (code) {
    case TimesOperator:
    case PlusOperator: {
        text = code == TimesOperator ? "*" : "+";
        UserTypeSymbol *numeric[] = {TheIntegerSymbol, TheFloatSymbol, TheDoubleSymbol};
        // The first match wins. If integer does not match and float does, operand becomes
        // TheFloatSymbol and Match is not called for double.
        for (UserTypeSymbol *candidate : numeric)
            if (operand == nullptr && type->Match(candidate)) operand = candidate;
        break;
    }
    case AndOperator:
    case OrOperator:
        text = code == AndOperator ? "and" : "or";
        if (type->Match(static_cast<UserTypeSymbol *>(TheBooleanSymbol))) operand = TheBooleanSymbol;
        break;
    default:
        InternalError(unit, __LINE__, ": PredefinedCombineFunction::TheFunctionSymbol: bad operator");
        return nullptr;
    }
    if (operand != nullptr) return new FunctionSymbol(operand->BinOpFunctionIndex(code), NewSourcePragma(GetTextPointer()));
    tc_error_ProductFunctionBad(GetTextPointer(), text, type->GetUserTypeSymbol()->Name());
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Sensors: a single channel that is never reset, and a presence boolean.

VirtualTypeSymbol *SensorDecls::TypeCheck() {
    // As with signals, a failed sensor neither stops those after it nor shows in the answer.
    for (SensorDeclList *cell = list; cell != nullptr; cell = cell->next) cell->element->TypeCheck();
    return &type_check_success;
}

// Runs like SignalDecl::TypeCheck but works in environment alone, and returns the type of the
// value rather than the channel's. The name and the type are both checked before the sensor is
// created.
VirtualTypeSymbol *SensorDecl::TypeCheck() {
    if (IsTick(name)) {
        tc_error_PredefinedSignalRedeclared(name->GetTextPointer(), name);
        return TypeCheckFailed();
    }
    if (environment->signals->SymbolExists(name, RedeclarationMessage)) return TypeCheckFailed();
    if (!environment->types->SymbolExists(type, UndeclaredMessage)) return TypeCheckFailed();
    type_symbol = environment->types->GetSymbol(type);
    type_symbol->AssignProcSymbol();
    auto *sensor = new SensorSymbol(name, new SingleChannelSymbol(type_symbol), nullptr);
    // Read before PushSymbol so that the sensor is not its own predecessor.
    Index *previous = environment->PreviousIndex();
    environment->PushSymbol(sensor);
    symbol_tables->AddSymbol(sensor);
    sensor->MakePragma(previous, GetTextPointer());
    return type_symbol;
}
