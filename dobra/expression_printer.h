// Expressions as the dump writes them: operators between their operands in parentheses, calls of
// the other functions with their arguments, equations by name (an inlined wire by its own
// expression, in parentheses) and tests of actions by the action's name.
#pragma once

#include <ostream>
#include <string>

#include "common/expression.h"

namespace dobra {

struct Options;

void PrintExpression(std::ostream &, const Options &, const Expression &);
// The expressions separated by the text given.
void PrintExpressionList(std::ostream &, const Options &, const ExpressionList &, const char *separator);
std::string ExpressionText(const Options &, const Expression &);

}  // namespace dobra
