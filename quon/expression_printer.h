// Expressions in C, and the typed assignment forms (plain, strcpy for strings, the assignment
// procedure of a user type).
#pragma once

#include <ostream>
#include <cstddef>
#include <string>
#include <vector>

#include "common/expression.h"

class Equation;

void PrintExpression(std::ostream &, const Expression &);
void PrintExpressionList(std::ostream &, const ExpressionList &, const char *separator);
std::string ExpressionText(const Expression &);
// What an equation computes, as its expression would print.
void PrintEquationArgument(std::ostream &, const Equation &);
std::string EquationArgumentText(const Equation &);
// An argument that prints as one chain of "&&" or "||" of more than minimum operands: the
// operator's text, and the text of each operand as it stands inside the chain (the chain's text is
// these joined by the operator). Null for any other argument, texts then empty.
const char *EquationChainOperands(const Equation &, std::size_t minimum, std::vector<std::string> &texts);

void PrintBeginningOfAssignment(std::ostream &, const Index &type, const std::string &target);
void PrintEndOfAssignment(std::ostream &, const Index &type);
void PrintAssignmentWithExpression(std::ostream &, const Index &type, const Index &variable, const Expression &);
void PrintAssignmentWithString(std::ostream &, const Index &type, const std::string &target, const std::string &value);

bool IsInfixFunction(const Index &function);
bool IsAssociativeFunction(const Index &function);
