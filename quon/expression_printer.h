// Expressions in C, and the typed assignment forms (plain, strcpy for strings, the assignment
// procedure of a user type).
#pragma once

#include <ostream>
#include <string>

#include "common/expression.h"

void PrintExpression(std::ostream &, const Expression &);
void PrintExpressionList(std::ostream &, const ExpressionList &, const char *separator);
std::string ExpressionText(const Expression &);

void PrintBeginningOfAssignment(std::ostream &, const Index &type, const std::string &target);
void PrintEndOfAssignment(std::ostream &, const Index &type);
void PrintAssignmentWithExpression(std::ostream &, const Index &type, const Index &variable, const Expression &);
void PrintAssignmentWithString(std::ostream &, const Index &type, const std::string &target, const std::string &value);

bool IsInfixFunction(const Index &function);
bool IsAssociativeFunction(const Index &function);
