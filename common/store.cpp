#include "common/store.h"

#include <vector>

#include "common/expression.h"
#include "tessil/pragma.h"

namespace module_store {

namespace {

std::vector<Pragma *> pragmas;
std::vector<char *> texts;
std::vector<Expression *> expressions;
std::vector<ExpressionList *> lists;

// How far back Drop looks for a pragma: those of one item and its look-ahead.
const size_t DropReach = 256;

}  // namespace

Pragma *Keep(Pragma *pragma) {
    if (pragma) pragmas.push_back(pragma);
    return pragma;
}

char *Keep(char *text) {
    if (text) texts.push_back(text);
    return text;
}

Expression *Keep(Expression *expression) {
    expressions.push_back(expression);
    return expression;
}

ExpressionList *Keep(ExpressionList *list) {
    lists.push_back(list);
    return list;
}

void Drop(Pragma *pragma) {
    if (!pragma) return;
    size_t stop = pragmas.size() > DropReach ? pragmas.size() - DropReach : 0;
    for (size_t i = pragmas.size(); i > stop; --i) {
        if (pragmas[i - 1] != pragma) continue;
        pragmas[i - 1] = pragmas.back();
        pragmas.pop_back();
        delete pragma;
        return;
    }
}

void Release(bool keepLastText) {
    char *last = keepLastText && !texts.empty() ? texts.back() : nullptr;
    if (last) texts.pop_back();
    for (Pragma *p : pragmas) delete p;
    for (char *t : texts) delete[] t;
    for (Expression *e : expressions) delete e;
    for (ExpressionList *l : lists) delete l;
    // A large module's arrays are not kept for the next ones.
    std::vector<Pragma *>().swap(pragmas);
    std::vector<char *>().swap(texts);
    std::vector<Expression *>().swap(expressions);
    std::vector<ExpressionList *>().swap(lists);
    if (last) texts.push_back(last);
}

Counts Kept() { return {pragmas.size(), texts.size(), expressions.size(), lists.size()}; }

}  // namespace module_store
