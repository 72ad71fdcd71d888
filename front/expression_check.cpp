// The checks of data expressions: name resolution, typing by the rules of the language, and the
// expression symbols that code generation uses in place of the tree. A check returns the type of
// its expression and sets the symbol parameter only when it typed correctly.
//
// A function call whose argument failed types as the function's result but has no symbol; every
// consumer (operators here, statements, renamings) then fails silently, since the argument has
// already reported its error and cleared type_check_ok.
#include <climits>
#include <vector>

#include "front/check.h"
#include "front/env_tables.h"
#include "front/expression_check.h"
#include "front/messages.h"
#include "front/shared_var.h"
#include "front/symbol_expression.h"
#include "front/symbol_function.h"
#include "front/symbol_signal.h"
#include "front/tree.h"
#include "tessil/hooks.h"

static const char unit[] = "tc";
static const char numeric_types[] = "integer, float or double";

UserTypeSymbol *NumericTypeMatched(VirtualTypeSymbol *type) {
    UserTypeSymbol *numeric[] = {TheIntegerSymbol, TheFloatSymbol, TheDoubleSymbol};
    for (UserTypeSymbol *candidate : numeric)
        if (type->Match(candidate)) return candidate;
    return nullptr;
}

int IsGood(VirtualTypeSymbol *type) { return type != nullptr && type->TypeCheckGood(); }

// ---------------------------------------------------------------------------------------------
// Literals and names

VirtualTypeSymbol *ConstantAtom::TypeCheck(ExpressionSymbol *&) {
    InternalError(unit, __LINE__, ": ConstantAtom::TypeCheck should not be used");
    return &type_check_failure;
}

// A literal's symbol holds nothing but its value and sign, and most literals of a module are
// small: one symbol per small value and sign serves the whole module.
static constexpr int SharedIntegers = 256;
static IntegerConstantAtomSymbol *integer_symbols[2][SharedIntegers];

void ForgetIntegerSymbols() {
    for (auto &by_sign : integer_symbols)
        for (IntegerConstantAtomSymbol *&shared : by_sign) shared = nullptr;
}

VirtualTypeSymbol *IntegerConstantAtom::TypeCheck(ExpressionSymbol *&symbol) {
    if (value < 0 || value >= SharedIntegers) {
        symbol = new IntegerConstantAtomSymbol(this);
        return TheIntegerSymbol;
    }
    IntegerConstantAtomSymbol *&shared = integer_symbols[negative != 0][value];
    if (shared == nullptr) shared = new IntegerConstantAtomSymbol(this);
    symbol = shared;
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
    if (variable->IsSetAble()) CheckSharedRead(variable, name);
    symbol = new IdConstantSymbol(variable);
    return variable->GetType();
}

VirtualTypeSymbol *SubExpression::TypeCheck(ExpressionSymbol *&symbol) { return CheckExpression(this, symbol); }

// Parentheses and unary operators keep the constancy of what they enclose.
static Expression *UnderUnary(Expression *expression) {
    for (;;) {
        if (expression->GetShape() == Expression::SubShape)
            expression = static_cast<SubExpression *>(expression)->expression;
        else if (expression->GetShape() == Expression::UnaryShape)
            expression = static_cast<UnaryExpression *>(expression)->operand;
        else
            return expression;
    }
}

int SubExpression::IsConstant() { return UnderUnary(this)->IsConstant(); }
int UnaryExpression::IsConstant() { return UnderUnary(this)->IsConstant(); }

// ---------------------------------------------------------------------------------------------
// Signal and trap values

// The value of a signal found in the environment: refused for a pure signal.
static VirtualTypeSymbol *CheckSignalValue(SignalExpression *expression, SignalSymbol *signal,
                                           ExpressionSymbol *&symbol) {
    Identifier *name = expression->signal;
    VirtualTypeSymbol *type = signal->GetType();
    if (type->IsPureChannel()) {
        tc_error_CurrentOnPureSignal(name->GetTextPointer(), name);
        return TypeCheckFailed();
    }
    if (signal->WarningOnCurrent()) tc_Warning_CurrentOnOutputSignal(name->GetTextPointer(), name);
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

VirtualTypeSymbol *UnaryExpression::TypeCheck(ExpressionSymbol *&symbol) { return CheckExpression(this, symbol); }

// A unary operator whose operand checked to type and operand_symbol.
static VirtualTypeSymbol *CheckUnary(UnaryExpression *expression, VirtualTypeSymbol *type,
                                     ExpressionSymbol *operand_symbol, ExpressionSymbol *&symbol) {
    if (!IsGood(type)) return &type_check_failure;
    if (operand_symbol == nullptr) return &type_check_failure;  // a call whose argument failed
    Expression *operand = expression->operand;
    UserTypeSymbol *result = nullptr;
    switch (expression->op) {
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
    symbol = new UnaryExpressionSymbol(result->UnOpFunctionIndex(expression->op), operand_symbol);
    return result;
}

// The result type of a binary operator on two matching operand types; none when the operator
// does not apply to them.
static VirtualTypeSymbol *BinaryResult(BinaryOperator op, VirtualTypeSymbol *left, int *known) {
    *known = 1;
    switch (op) {
    case TimesOperator:
    case DivideOperator:
    case PlusOperator:
    case MinusOperator:
        return NumericTypeMatched(left) ? left : nullptr;
    case ModOperator:
        return left->Match(static_cast<UserTypeSymbol *>(TheIntegerSymbol)) ? TheIntegerSymbol : nullptr;
    case EqualOperator:
    case NotEqualOperator:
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

// One binary operator whose operands checked (the right one only when the left one typed):
// types the operation. symbol is set to the operation's symbol when it types.
static VirtualTypeSymbol *CheckBinary(BinaryExpression *expression, VirtualTypeSymbol *left_type,
                                      ExpressionSymbol *left_symbol, VirtualTypeSymbol *right_type,
                                      ExpressionSymbol *right_symbol, ExpressionSymbol *&symbol) {
    Expression *left = expression->left, *right = expression->right;
    BinaryOperator op = expression->op;

    int known = 1;
    VirtualTypeSymbol *result = nullptr;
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
        symbol = new BinaryExpressionSymbol(left_type->BinOpFunctionIndex(op), left_symbol, right_symbol);
        return result;
    }

    UserTypeSymbol *integer = TheIntegerSymbol, *boolean = TheBooleanSymbol;
    switch (op) {
    case ModOperator:
        if (!left_type->Match(integer)) tc_error_TypeMismatchInExpression(left->GetTextPointer(), "integer");
        if (!right_type->Match(integer)) tc_error_TypeMismatchInExpression(right->GetTextPointer(), "integer");
        break;
    case EqualOperator:
    case NotEqualOperator:
        tc_error_TypeMismatchInEqualityTest(expression->GetTextPointer());
        break;
    case AndOperator:
    case OrOperator:
        if (!left_type->Match(boolean)) tc_error_TypeMismatchInExpression(left->GetTextPointer(), "boolean");
        if (!right_type->Match(boolean)) tc_error_TypeMismatchInExpression(right->GetTextPointer(), "boolean");
        break;
    default:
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

VirtualTypeSymbol *BinaryExpression::TypeCheck(ExpressionSymbol *&symbol) { return CheckExpression(this, symbol); }

// ---------------------------------------------------------------------------------------------
// Function calls

VirtualTypeSymbol *FunctionCallExpression::TypeCheck(ExpressionSymbol *&symbol) { return CheckExpression(this, symbol); }

// ---------------------------------------------------------------------------------------------
// The walk

namespace {

// The value of an integer expression made of literals only, as the walk computes it bottom-up, so
// that an overflow or a division by zero the C would meet at run time is told at compile time.
struct Folded {
    bool known = false;
    long long value = 0;
};

Folded LiteralValue(Expression *leaf) {
    auto *literal = dynamic_cast<IntegerConstantAtom *>(leaf);
    if (literal == nullptr) return {};
    return {true, literal->negative ? -static_cast<long long>(literal->value) : literal->value};
}

// The value of -operand, or none with a warning when it leaves the int range.
Folded FoldMinus(UnaryExpression *expression, Folded operand) {
    if (!operand.known || expression->op != UnaryMinusOperator) return {};
    if (-operand.value > INT_MAX || -operand.value < INT_MIN) {
        tc_Warning_ConstantOverflow(expression->GetTextPointer());
        return {};
    }
    return {true, -operand.value};
}

// The value of an integer operation on two values, or none with a warning when the C would meet
// an overflow or a division by zero. Division and remainder go toward zero, as in the C.
// A float operation has no value here: its literals are no IntegerConstantAtom.
Folded FoldBinary(BinaryExpression *expression, Folded left, Folded right) {
    bool divides = expression->op == DivideOperator || expression->op == ModOperator;
    // A literal 0 divides badly whatever it divides.
    if (divides && right.known && right.value == 0) {
        tc_Warning_ConstantDivisionByZero(expression->GetTextPointer());
        return {};
    }
    if (!left.known || !right.known) return {};
    long long value;
    switch (expression->op) {
    case PlusOperator: value = left.value + right.value; break;
    case MinusOperator: value = left.value - right.value; break;
    case TimesOperator: value = left.value * right.value; break;
    case DivideOperator: value = left.value / right.value; break;
    case ModOperator: value = left.value % right.value; break;
    default: return {};
    }
    if (value > INT_MAX || value < INT_MIN) {
        tc_Warning_ConstantOverflow(expression->GetTextPointer());
        return {};
    }
    return {true, value};
}

// An operator or call whose operands are being checked.
struct Pending {
    Expression *expression;
    int right_next = 0;  // binary: the left operand has typed, the right one is being checked
    VirtualTypeSymbol *left_type = nullptr;
    ExpressionSymbol *left_symbol = nullptr;
    Folded left_value = {};
    // calls
    UserFunctionSymbol *called = nullptr;
    UserTypeSymbolList *declared = nullptr;
    ExpressionList *argument = nullptr;
    ExpressionSymbolList *arguments_symbols = nullptr, *last = nullptr;
    unsigned number = 1;
};
}  // namespace

// The end of a call whose arguments all typed and matched as far as both lists went.
static VirtualTypeSymbol *FinishCall(Pending &call, ExpressionSymbol *&symbol) {
    auto *expression = static_cast<FunctionCallExpression *>(call.expression);
    if (call.declared != nullptr) {
        tc_error_MissingArgumentsInFunctionCall(expression->function->GetTextPointer(), expression->function);
        return TypeCheckFailed();
    }
    if (call.argument != nullptr) {
        tc_error_TooManyArgumentsInFunctionCall(expression->function->GetTextPointer(), expression->function);
        return TypeCheckFailed();
    }
    symbol = new FunctionCallExpressionSymbol(call.called, call.arguments_symbols);
    return call.called->result_type;
}

// Checks an expression in the order of a recursive descent (left before right, arguments in
// order, stopping where a failed operand stops its operator) with an explicit stack.
VirtualTypeSymbol *CheckExpression(Expression *root, ExpressionSymbol *&root_symbol) {
    std::vector<Pending> stack;
    Expression *next = root;
    VirtualTypeSymbol *type = nullptr;
    ExpressionSymbol *symbol = nullptr;
    Folded value;  // of the operand just checked, when it is an integer made of literals
    for (;;) {
        // Down to a leaf, or to a call that ends before any argument.
        while (next != nullptr) {
            Expression *expression = next;
            next = nullptr;
            symbol = nullptr;
            Expression::Shape shape = expression->GetShape();
            if (shape == Expression::SubShape) {
                stack.push_back({expression});
                next = static_cast<SubExpression *>(expression)->expression;
            } else if (shape == Expression::UnaryShape) {
                stack.push_back({expression});
                next = static_cast<UnaryExpression *>(expression)->operand;
            } else if (shape == Expression::BinaryShape) {
                stack.push_back({expression});
                next = static_cast<BinaryExpression *>(expression)->left;
            } else if (shape == Expression::CallShape) {
                auto *call = static_cast<FunctionCallExpression *>(expression);
                if (!environment->functions->SymbolExists(call->function, UndeclaredMessage)) {
                    type = TypeCheckFailed();
                    break;
                }
                Pending pending{expression};
                pending.called = environment->functions->GetSymbol(call->function);
                pending.declared = pending.called->argument_types;
                pending.argument = call->arguments;
                if (pending.declared != nullptr && pending.argument != nullptr) {
                    next = pending.argument->element;
                    stack.push_back(pending);
                } else {
                    type = FinishCall(pending, symbol);
                }
            } else {
                type = expression->TypeCheck(symbol);
                value = IsGood(type) ? LiteralValue(expression) : Folded();
            }
        }
        // Up with the type and symbol of the operand just checked.
        while (next == nullptr) {
            if (stack.empty()) {
                if (symbol != nullptr) root_symbol = symbol;
                return type;
            }
            Pending &top = stack.back();
            Expression *expression = top.expression;
            ExpressionSymbol *result = nullptr;
            Expression::Shape shape = expression->GetShape();
            if (shape == Expression::SubShape) {
                stack.pop_back();
                continue;
            }
            if (shape == Expression::UnaryShape) {
                auto *unary = static_cast<UnaryExpression *>(expression);
                type = CheckUnary(unary, type, symbol, result);
                value = IsGood(type) ? FoldMinus(unary, value) : Folded();
            } else if (shape == Expression::BinaryShape) {
                auto *binary = static_cast<BinaryExpression *>(expression);
                if (!top.right_next) {
                    if (IsGood(type)) {
                        top.right_next = 1;
                        top.left_type = type;
                        top.left_symbol = symbol;
                        top.left_value = value;
                        next = binary->right;
                        break;
                    }
                    type = &type_check_failure;
                    value = {};
                } else if (IsGood(type)) {
                    type = CheckBinary(binary, top.left_type, top.left_symbol, type, symbol, result);
                    value = IsGood(type) ? FoldBinary(binary, top.left_value, value) : Folded();
                } else {
                    type = &type_check_failure;
                    value = {};
                }
            } else {
                value = {};
                auto *call = static_cast<FunctionCallExpression *>(expression);
                if (!IsGood(type) || symbol == nullptr) {
                    // The argument reported its own error: the call keeps its result type, without a symbol.
                    type = top.called->result_type;
                } else if (!type->Match(top.declared->type)) {
                    tc_error_TypeMismatchInFunctionCall(top.argument->element->GetTextPointer(), call->function,
                                                        top.number);
                    type = TypeCheckFailed();
                } else {
                    auto *cell = new ExpressionSymbolList(symbol, nullptr);
                    if (top.last != nullptr) top.last->next = cell;
                    else top.arguments_symbols = cell;
                    top.last = cell;
                    top.declared = top.declared->next;
                    top.argument = top.argument->next;
                    ++top.number;
                    if (top.declared != nullptr && top.argument != nullptr) {
                        next = top.argument->element;
                        break;
                    }
                    type = FinishCall(top, result);
                }
            }
            symbol = result;
            stack.pop_back();
        }
    }
}
