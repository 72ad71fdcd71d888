// The checks of data expressions: name resolution, typing by the rules of the language, and the
// expression symbols that code generation uses in place of the tree. A check returns the type of
// its expression and sets the symbol parameter only when it typed correctly.
//
// A function call whose argument failed types as the function's result but has no symbol; every
// consumer (operators here, statements, renamings) then fails silently, since the argument has
// already reported its error and cleared type_check_ok.
#include <vector>

#include "front/env_tables.h"
#include "front/messages.h"
#include "front/shared_var.h"
#include "front/symbol_expression.h"
#include "front/symbol_function.h"
#include "front/symbol_signal.h"
#include "front/tc_expr.h"
#include "front/tc_module.h"
#include "front/tree.h"
#include "tessil/hooks.h"

static const char unit[] = "tc";
static const char numeric_types[] = "integer, float or double";

// Tries integer, float and double in that order and returns the predefined type that matched, not
// the argument, or null for a type that is none of them.
UserTypeSymbol *NumericTypeMatched(VirtualTypeSymbol *type) {
    UserTypeSymbol *numeric[] = {TheIntegerSymbol, TheFloatSymbol, TheDoubleSymbol};
    for (UserTypeSymbol *candidate : numeric)
        if (type->Match(candidate)) return candidate;
    return nullptr;
}

// Null counts as a failed type, so callers can pass the result of a TypeCheck straight in.
int IsGood(VirtualTypeSymbol *type) { return type != nullptr && type->TypeCheckGood(); }

// ---------------------------------------------------------------------------------------------
// Literals and names

VirtualTypeSymbol *ConstantAtom::TypeCheck(ExpressionSymbol *&) {
    InternalError(unit, __LINE__, ": ConstantAtom::TypeCheck should not be used");
    return &type_check_failure;
}

VirtualTypeSymbol *IntegerConstantAtom::TypeCheck(ExpressionSymbol *&symbol) {
    symbol = new IntegerConstantAtomSymbol(this);
    return TheIntegerSymbol;
}

VirtualTypeSymbol *FloatConstantAtom::TypeCheck(ExpressionSymbol *&symbol) {
    symbol = new FloatConstantAtomSymbol(this);
    return TheFloatSymbol;
}

VirtualTypeSymbol *DoubleConstantAtom::TypeCheck(ExpressionSymbol *&symbol) {
    symbol = new DoubleConstantAtomSymbol(this);
    return TheDoubleSymbol;
}

VirtualTypeSymbol *StringConstantAtom::TypeCheck(ExpressionSymbol *&symbol) {
    symbol = new StringConstantAtomSymbol(this);
    return TheStringSymbol;
}

VirtualTypeSymbol *BooleanConstantAtom::TypeCheck(ExpressionSymbol *&symbol) {
    symbol = new BooleanConstantAtomSymbol(this);
    return TheBooleanSymbol;
}

VirtualTypeSymbol *IdConstantAtom::TypeCheck(ExpressionSymbol *&symbol) {
    if (!environment->variables->SymbolExists(name, UndeclaredMessage)) return TypeCheckFailed();
    VariableSymbol *variable = environment->variables->GetSymbol(name);
    // Only variables that can be set take part in the shared-read check; a constant has no writer
    // to conflict with.
    if (variable->IsSetAble()) CheckSharedRead(variable, name);
    symbol = new IdConstantSymbol(variable, name->GetTextPointer());
    return variable->GetType();
}

// A wrapped expression has no symbol of its own: type, symbol and errors are those of the inner
// one.
VirtualTypeSymbol *SubExpression::TypeCheck(ExpressionSymbol *&symbol) { return expression->TypeCheck(symbol); }

// ---------------------------------------------------------------------------------------------
// Signal and trap values

// The value of a signal found in the environment: refused for a pure signal.
static VirtualTypeSymbol *CheckSignalValue(SignalExpression *expression, SignalSymbol *signal,
                                           ExpressionSymbol *&symbol) {
    Identifier *name = expression->signal;
    VirtualTypeSymbol *type = signal->GetType();
    // The type is the channel's; a pure one carries no value, so the check ends before symbol is
    // set.
    if (type->IsPureChannel()) {
        tc_error_CurrentOnPureSignal(name->GetTextPointer(), name);
        return TypeCheckFailed();
    }
    if (signal->WarningOnCurrent()) tc_Warning_CurrentOnOutputSignal(name->GetTextPointer(), name);
    // SignalCurrentExpression and SignalPreExpression share this check and differ here in the
    // symbol they build; the type returned next is that of the carried value.
    symbol = expression->GetExpressionSymbol(signal);
    return type->GetUserTypeSymbol();
}

VirtualTypeSymbol *SignalExpression::TypeCheck(ExpressionSymbol *&symbol) {
    if (!environment->signals->SymbolExists(signal, UndeclaredMessage)) return TypeCheckFailed();
    return CheckSignalValue(this, environment->signals->GetSymbol(signal), symbol);
}

ExpressionSymbol *SignalCurrentExpression::GetExpressionSymbol(SignalSymbol *symbol) {
    return new CurrentExpressionSymbol(symbol, GetTextPointer());
}

VirtualTypeSymbol *SignalPreExpression::TypeCheck(ExpressionSymbol *&symbol) {
    if (!environment->signals->SymbolExists(signal, UndeclaredMessage)) return TypeCheckFailed();
    SignalSymbol *found = environment->signals->GetSymbol(signal);
    // The sensor test comes before the shared value check, so a sensor gives this error alone,
    // whatever its channel.
    if (!found->MayBeInAwait()) {
        tc_error_SensorUsedInPre(signal->GetTextPointer(), signal);
        return TypeCheckFailed();
    }
    return CheckSignalValue(this, found, symbol);
}

ExpressionSymbol *SignalPreExpression::GetExpressionSymbol(SignalSymbol *symbol) {
    return new PreExpressionSymbol(symbol, GetTextPointer());
}

// "??T": only the traps whose handler is being checked are current.
VirtualTypeSymbol *ExcpCurrentExpression::TypeCheck(ExpressionSymbol *&symbol) {
    if (!environment->current_exceptions->SymbolExists(signal, UndeclaredMessage)) return TypeCheckFailed();
    // current_exceptions holds entries that point at the trap; the trap itself supplies the type
    // and is what the symbol refers to.
    ExceptionSymbol *trap = environment->current_exceptions->GetSymbol(signal)->trap;
    VirtualTypeSymbol *type = trap->GetType();
    if (type->IsPureChannel()) {
        tc_error_CurrentOnPureException(signal->GetTextPointer(), signal);
        return TypeCheckFailed();
    }
    symbol = new CurrentExpressionSymbol(trap, GetTextPointer());
    return type->GetUserTypeSymbol();
}

// ---------------------------------------------------------------------------------------------
// Operators

VirtualTypeSymbol *UnaryExpression::TypeCheck(ExpressionSymbol *&symbol) {
    ExpressionSymbol *operand_symbol = nullptr;
    VirtualTypeSymbol *type = operand->TypeCheck(operand_symbol);
    // type_check_failure is returned directly, without TypeCheckFailed, because the operand has
    // already reported its error.
    if (!IsGood(type)) return &type_check_failure;
    if (operand_symbol == nullptr) return &type_check_failure;  // a call whose argument failed
    UserTypeSymbol *result = nullptr;
    switch (op) {
    case UnaryMinusOperator:
        result = NumericTypeMatched(type);
        if (result == nullptr) tc_error_TypeMismatchInExpression(operand->GetTextPointer(), numeric_types);
        break;
    case NotOperator:
        if (type->Match(static_cast<UserTypeSymbol *>(TheBooleanSymbol))) result = TheBooleanSymbol;
        else tc_error_TypeMismatchInExpression(operand->GetTextPointer(), "boolean");
        break;
    default:
        InternalError(unit, __LINE__, " in UnaryExpression::TypeCheck");
        return TypeCheckFailed();
    }
    if (result == nullptr) return TypeCheckFailed();
    // The operator's function comes from the result type, which both operators share with their
    // operand.
    symbol = new UnaryExpressionSymbol(result->UnOpFunctionIndex(op), operand_symbol, GetTextPointer());
    return result;
}

// The result type of a binary operator on two matching operand types; none when the operator
// does not apply to them.
static VirtualTypeSymbol *BinaryResult(BinaryOperator op, VirtualTypeSymbol *left, int *known) {
    *known = 1;
    // A null result has two meanings that known tells apart: with 1 the operator does not apply to
    // this type and the caller reports a mismatch; with 0 the operator is missing from the switch
    // and the caller raises an internal error.
    switch (op) {
    case TimesOperator:
    case DivideOperator:
    case PlusOperator:
    case MinusOperator:
        // The operands match, so the left type is the result: dividing an integer by an integer
        // gives an integer.
        return NumericTypeMatched(left) ? left : nullptr;
    case ModOperator:
        return left->Match(static_cast<UserTypeSymbol *>(TheIntegerSymbol)) ? TheIntegerSymbol : nullptr;
    case EqualOperator:
    case NotEqualOperator:
        // Equality applies to any two matching types, user types included, so this case yields no
        // null.
        return TheBooleanSymbol;
    case LessOperator:
    case LessEqualOperator:
    case GreaterOperator:
    case GreaterEqualOperator:
        return NumericTypeMatched(left) ? TheBooleanSymbol : nullptr;
    case AndOperator:
    case OrOperator:
        return left->Match(static_cast<UserTypeSymbol *>(TheBooleanSymbol)) ? TheBooleanSymbol : nullptr;
    }
    *known = 0;
    return nullptr;
}

// One operator of a chain, its left operand already checked: checks the right operand and types
// the operation. symbol is the left operand's symbol on entry and the operation's on return.
static VirtualTypeSymbol *CheckBinary(BinaryExpression *expression, VirtualTypeSymbol *left_type,
                                      ExpressionSymbol *&symbol) {
    // symbol is both input and output: the left symbol is saved before it is cleared, so that the
    // failing returns leave null behind.
    ExpressionSymbol *left_symbol = symbol, *right_symbol = nullptr;
    symbol = nullptr;
    // A failed left operand stops here, before the right one is checked. In a + b + c with a
    // undeclared, neither b nor c is looked at and the one error stands alone.
    if (!IsGood(left_type)) return &type_check_failure;
    Expression *left = expression->left, *right = expression->right;
    BinaryOperator op = expression->op;
    VirtualTypeSymbol *right_type = right->TypeCheck(right_symbol);
    if (!IsGood(right_type)) return &type_check_failure;

    int known = 1;
    VirtualTypeSymbol *result = nullptr;
    // Nothing is converted: an integer and a double do not match, result stays null and the
    // mismatch is reported below.
    if (left_type->Match(right_type)) {
        result = BinaryResult(op, left_type, &known);
        if (!known) {
            InternalError(unit, __LINE__, " in BinaryExpression::TypeCheck");
            return TypeCheckFailed();
        }
    }
    if (result != nullptr) {
        // A call whose argument failed leaves no symbol to build on.
        if (left_symbol == nullptr || right_symbol == nullptr) return &type_check_failure;
        // The function is looked up in the operands' type, not the result's: comparing two floats
        // gives a boolean but needs the float comparison.
        symbol = new BinaryExpressionSymbol(left_type->BinOpFunctionIndex(op), left_symbol, right_symbol);
        return result;
    }

    UserTypeSymbol *integer = TheIntegerSymbol, *boolean = TheBooleanSymbol;
    // Reached when the operands differ in type or the operator does not apply to them; the cases
    // choose which side to blame.
    switch (op) {
    case ModOperator:
        // The sides are tested separately, so two booleans give two errors and an integer with a
        // boolean gives one, at the boolean.
        if (!left_type->Match(integer)) tc_error_TypeMismatchInExpression(left->GetTextPointer(), "integer");
        if (!right_type->Match(integer)) tc_error_TypeMismatchInExpression(right->GetTextPointer(), "integer");
        break;
    case EqualOperator:
    case NotEqualOperator:
        // Matching types have already succeeded, so the types differ and neither side is more at
        // fault: the whole expression is blamed.
        tc_error_TypeMismatchInEqualityTest(expression->GetTextPointer());
        break;
    case AndOperator:
    case OrOperator:
        if (!left_type->Match(boolean)) tc_error_TypeMismatchInExpression(left->GetTextPointer(), "boolean");
        if (!right_type->Match(boolean)) tc_error_TypeMismatchInExpression(right->GetTextPointer(), "boolean");
        break;
    default:
        // Arithmetic and order comparisons. A numeric left operand sets the expected type: integer
        // + float blames the right and asks for integer, while boolean + integer blames the left.
        // With no numeric side, both are blamed.
        if (NumericTypeMatched(left_type)) {
            tc_error_TypeMismatchInExpression(right->GetTextPointer(), left_type->GetUserTypeSymbol()->TypeName());
        } else if (NumericTypeMatched(right_type)) {
            tc_error_TypeMismatchInExpression(left->GetTextPointer(), right_type->GetUserTypeSymbol()->TypeName());
        } else {
            tc_error_TypeMismatchInExpression(left->GetTextPointer(), numeric_types);
            tc_error_TypeMismatchInExpression(right->GetTextPointer(), numeric_types);
        }
        break;
    }
    return TypeCheckFailed();
}

// Operators are left-associative, so long sums and conjunctions are chains down the left
// operands: they are walked with a stack of their own, innermost operation first.
VirtualTypeSymbol *BinaryExpression::TypeCheck(ExpressionSymbol *&symbol) {
    // For a + b + c the chain holds the outer sum, then a + b, and leftmost ends at a. Walked in
    // reverse, a + b is checked first and its type and symbol become the left operand of the outer
    // sum.
    std::vector<BinaryExpression *> chain;
    Expression *leftmost = this;
    while (auto *operation = dynamic_cast<BinaryExpression *>(leftmost)) {
        chain.push_back(operation);
        leftmost = operation->left;
    }
    ExpressionSymbol *chain_symbol = nullptr;
    VirtualTypeSymbol *type = leftmost->TypeCheck(chain_symbol);
    for (auto operation = chain.rbegin(); operation != chain.rend(); ++operation)
        type = CheckBinary(*operation, type, chain_symbol);
    // The caller's symbol is written only on success and otherwise left as it was.
    if (chain_symbol != nullptr) symbol = chain_symbol;
    return type;
}

// ---------------------------------------------------------------------------------------------
// Function calls

VirtualTypeSymbol *FunctionCallExpression::TypeCheck(ExpressionSymbol *&symbol) {
    if (!environment->functions->SymbolExists(function, UndeclaredMessage)) return TypeCheckFailed();
    UserFunctionSymbol *called = environment->functions->GetSymbol(function);
    ExpressionSymbolList *arguments_symbols = nullptr, *last = nullptr;
    UserTypeSymbolList *declared = called->argument_types;
    ExpressionList *argument = arguments;
    unsigned number = 1;
    for (; declared != nullptr && argument != nullptr;
         declared = declared->next, argument = argument->next, ++number) {
        // The first failing argument ends the check, so later arguments and the argument count go
        // unreported. With a wrong type the call fails; with an argument that failed itself, the
        // result type is still returned.
        ExpressionSymbol *argument_symbol = nullptr;
        VirtualTypeSymbol *type = argument->element->TypeCheck(argument_symbol);
        // The argument reported its own error: the call keeps its result type, without a symbol.
        if (!IsGood(type) || argument_symbol == nullptr) return called->result_type;
        if (!type->Match(declared->type)) {
            tc_error_TypeMismatchInFunctionCall(argument->element->GetTextPointer(), function, number);
            return TypeCheckFailed();
        }
        auto *cell = new ExpressionSymbolList(argument_symbol, nullptr);
        if (last != nullptr) last->next = cell;
        else arguments_symbols = cell;
        last = cell;
    }
    // The loop stops at the shorter list: three parameters and two arguments leave declared at the
    // third. Both are null for a call that fits, including one with no parameters and no
    // arguments.
    if (declared != nullptr) {
        tc_error_MissingArgumentsInFunctionCall(function->GetTextPointer(), function);
        return TypeCheckFailed();
    }
    if (argument != nullptr) {
        tc_error_TooManyArgumentsInFunctionCall(function->GetTextPointer(), function);
        return TypeCheckFailed();
    }
    symbol = new FunctionCallExpressionSymbol(called, arguments_symbols);
    return called->result_type;
}
