/*
 * Prints expression trees and frees them. Atoms print behind #, constants behind @, sensors behind
 * ? and variables bare, while a call prints its function and then its argument list, which calls
 * Print on each element in turn. Printing therefore recurses with the nesting, whereas the call
 * destructor walks nested calls with a work list.
 */
#include "automaton/expression.h"

#include <cstring>
#include <vector>

namespace trov {

std::ostream &operator<<(std::ostream &out, const Expr &expr) {
    expr.Print(out);
    return out;
}

// None of the classes declared in expression.h overrides this, so cloning one of them ends in the
// fatal error.
Expr *Expr::Clone() const { FatalError("Expr::Clone : cloning Expressions is not implemented"); }

void ExprList::Print(std::ostream &out, int style) const {
    const char *separator = ListSeparator(style);
    for (Cell *c = first_; c != nullptr; c = c->next) {
        if (c != first_) out << separator;
        c->element->Print(out);
    }
}

void ExprList::DeleteElements() {
    // The cells stay linked with null elements, so the list must not be printed afterwards: Print
    // dereferences each element.
    for (Cell *c = first_; c != nullptr; c = c->next) {
        delete c->element;
        c->element = nullptr;
    }
}

void IntegerAtom::Print(std::ostream &out) const { out << "#" << value_; }

TextAtom::TextAtom(const char *text) : text_(new char[std::strlen(text) + 1]) {
    std::strcpy(text_, text);
}

TextAtom::~TextAtom() { delete[] text_; }

void StringAtom::Print(std::ostream &out) const { out << "#\"" << text_ << "\""; }
void FloatAtom::Print(std::ostream &out) const { out << "#" << text_; }
void DoubleAtom::Print(std::ostream &out) const { out << "#" << text_; }

void ConstantRef::Print(std::ostream &out) const { out << "@" << *index_; }
void SensorRef::Print(std::ostream &out) const { out << "?" << *index_; }
void VariableRef::Print(std::ostream &out) const { out << *index_; }

// Calls nest as deep as the input writes them; they are freed without recursion.
FunctionCall::~FunctionCall() {
    delete function_;
    std::vector<ExprList *> pending{arguments_};
    while (!pending.empty()) {
        ExprList *list = pending.back();
        pending.pop_back();
        if (!list) continue;
        ExprListIterator next(list);
        while (Expr *e = next()) {
            // For f(g(1), 2), the first round queues the list of g, then deletes g and 2; the
            // second round deletes 1. Detaching the list first matters: the destructor of g then
            // finds null and neither recurses nor frees the list twice.
            if (e->IsFunctionCall()) {
                FunctionCall *call = static_cast<FunctionCall *>(e);
                pending.push_back(call->arguments_);
                call->arguments_ = nullptr;
            }
            delete e;
        }
        delete list;
    }
}

void FunctionCall::Print(std::ostream &out) const {
    out << *function_ << "(";
    if (arguments_) arguments_->Print(out, 1);
    out << ")";
}

}  // namespace trov
