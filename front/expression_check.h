// Helpers the expression and statement checks share.
#pragma once

class VirtualTypeSymbol;
class UserTypeSymbol;

// 1 for a type that a check may go on with (not null, not the failure marker).
int IsGood(VirtualTypeSymbol *type);
// The first of integer, float and double that the type matches; none when it matches none.
UserTypeSymbol *NumericTypeMatched(VirtualTypeSymbol *type);

class Expression;
class ExpressionSymbol;
// The check of any expression; sets symbol only when the expression typed to a symbol.
VirtualTypeSymbol *CheckExpression(Expression *expression, ExpressionSymbol *&symbol);

// Empties the literals' symbols kept for the module being checked: they live in its room.
void ForgetIntegerSymbols();
