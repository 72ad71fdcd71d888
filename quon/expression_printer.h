// Expressions in C, and the typed assignment forms (plain, strcpy for strings, the assignment
// procedure of a user type).
#pragma once

#include <ostream>
#include <string>

#include "common/expression.h"

struct Settings;

class Equation;

void PrintExpression(std::ostream &, const Settings &, const Expression &);
void PrintExpressionList(std::ostream &, const Settings &, const ExpressionList &, const char *separator);
std::string ExpressionText(const Settings &, const Expression &);
// What an equation computes, as its expression would print.
void PrintEquationArgument(std::ostream &, const Settings &, const Equation &);
std::string EquationArgumentText(const Settings &, const Equation &);

void PrintBeginningOfAssignment(std::ostream &, const Index &type, const std::string &target);
void PrintEndOfAssignment(std::ostream &, const Index &type);
void PrintAssignmentWithExpression(std::ostream &, const Settings &, const Index &type, const Index &variable,
                                   const Expression &);
void PrintAssignmentWithString(std::ostream &, const Index &type, const std::string &target, const std::string &value);

bool IsInfixFunction(const Index &function);
bool IsAssociativeFunction(const Index &function);
