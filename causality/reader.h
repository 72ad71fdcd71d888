// What the sc grammar hands to the reader's builders.
#pragma once

#include <memory>
#include <vector>

#include "causality/vetch.h"

namespace vetch {

struct Literal {
    bool negative;
    const char *net;
};
// A net expression: one literal, a two-operand form of sc5_2, or a literal list.
struct NetExpression {
    enum Form { Single, And2, AndNot2, AndList, OrList };
    int form = Single;
    std::vector<Literal> literals;
};
struct Channel {
    int kind = 0;
    const char *variable = nullptr;
    const char *combine = nullptr;
};
struct SignalForm {
    int direction = 0;
    const char *name = nullptr;
    const char *in = nullptr, *out = nullptr;
    Channel channel;
    const char *boolVariable = nullptr;
};
struct ActionForm {
    int kind = 0;
    const char *word = nullptr;   // signal, variable or index
    WordList refs;
    std::vector<std::unique_ptr<Expression>> expressions;
};
struct NetForm {
    int kind = Wire;
    bool selectroot = false;
    const char *signal = nullptr, *word = nullptr;
    std::unique_ptr<WordList> access;
    std::unique_ptr<NetExpression> expression;
    int initial = 0;           // registers
    const char *halt = nullptr;
};

// Lexer and errors.
int ScLex();
[[noreturn]] void ScSyntaxError(const char *text);
// Builders called by the grammar's actions.
void NewModule(const char *name);
void SetInstances(const char *count, const char *root);
void EndInstances();
void AddInstance(const char *number, const char *module, const char *father, const char *dir,
                 const char *file, WordList *pragmas);
void SetTypes(const char *count);
void AddType(const char *number, const char *name, WordList *pragmas);
void EndTypes();
void SetSignalNumber(const char *count);
void AddSignal(const char *number, SignalForm *form, WordList *pragmas);
void EndSignals();
void SetImplicationNumber(const char *count);
void EndImplications();
void AddImplication(const char *first, const char *second, WordList *pragmas);
void SetExclusionNumber(const char *count);
void EndExclusions();
void AddExclusion(WordList *signals, WordList *pragmas);
void SetVariables(const char *count);
void AddVariable(const char *number, const char *type, WordList *pragmas);
void EndVariables();
void SetExecs(const char *count);
void EndExecs();
void AddExec(const char *number, const char *signal, WordList *refs, std::vector<std::unique_ptr<Expression>> *args);
void SetActions(const char *count);
void AddAction(const char *number, ActionForm *form, WordList *pragmas);
void EndActions();
void SetHaltNumber(const char *count);
void EndHalts();
void AddHalt(WordList *pragmas);
void SetNetNumber(const char *count, const char *registers);
void EndNets();
void AddNet(const char *number, const char *name, NetForm *form, WordList *pragmas);
void CheckExpressionFormat(const NetExpression *expression);

}  // namespace vetch
