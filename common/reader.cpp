// The object-code reader: one push parser per input, given tokens until the grammar comes to the
// part of a module the caller asks for; and the check of every index the declarations and actions
// hold once the tables are read (a bad number is a syntax error, never a read outside a table).
#include "common/reader.h"

#include <vector>

#include "common/frame.h"
#include "common/hooks.h"
#include "common/read_state.h"
#include "object_code_grammar.h"
#include "tessil/hooks.h"

ReadState::~ReadState() {
    ForgetWaitingDags();  // what a refused module left waiting
    delete listSet;
}

struct ObjectCodeReader::Parse {
    Parse(const ReaderSettings &given, FILE *input, const char *name) : settings(given), state(settings, input, name) {}
    ~Parse() {
        state.lexer.BecomeReported();
        // Errors after parts the caller left.
        while (!state.parts.empty()) {
            state.ReportErrors();
            if (!state.parts.empty() && state.parts.front() != ReadState::Part::Error) state.parts.pop_front();
        }
        state.ReleaseModule();
        ocpstate_delete(parser);
    }

    // The next part of a module the grammar comes to, left pending; null once the parse is over.
    const ReadState::Part *Peek() {
        state.lexer.BecomeReported();
        state.ReportErrors();
        while (state.parts.empty()) {
            if (over) return nullptr;
            result = PushNextToken(state, parser);
            over = result != YYPUSH_MORE;
            state.ReportErrors();
        }
        return &state.parts.front();
    }
    bool Take(ReadState::Part part) {
        const ReadState::Part *next = Peek();
        if (!next || *next != part) return false;
        state.parts.pop_front();
        return true;
    }

    ReaderSettings settings;
    ReadState state;
    ocpstate *parser = ocpstate_new();
    bool over = false;  // the input is read whole, or the parse stopped at an error
    int result = 0;     // of the parse once over: 0 when the input was read to its end
};

ObjectCodeReader::ObjectCodeReader(const ReaderSettings &settings, FILE *input, const char *name) {
    if (settings.format) {
        // The whole input is held to its format first: every reader of the format refuses the same
        // files at the same line, before it writes anything of them.
        FILE *checked = input ? input : stdin;
        if (auto fault = formatcheck::CheckInput(*settings.format, checked)) {
            SyntaxError_Syntax(name, fault->line, fault->token.c_str());
            parse = std::make_unique<Parse>(settings, input, name);
            parse->over = true;  // a report that returned: the input gives no module
            parse->result = 1;
            return;
        }
        if (checked != (input ? input : stdin)) copy = input = checked;
    }
    parse = std::make_unique<Parse>(settings, input, name);
}

ObjectCodeReader::~ObjectCodeReader() {
    parse.reset();
    if (copy) std::fclose(copy);
}

Module *ObjectCodeReader::NextModule() {
    parse->state.ReleaseModule();
    const ReadState::Part *next = parse->Peek();
    if (!next) return nullptr;
    if (*next != ReadState::Part::Named) InternalError("reader", 0, "a module asked for before the last one ended");
    parse->state.parts.pop_front();
    return TheModulePointer;
}

bool ObjectCodeReader::ReadDeclarations() { return parse->Take(ReadState::Part::Declared); }

ObjectCodeReader::Body ObjectCodeReader::ReadBody(StateSink &sink) {
    parse->state.sink = &sink;
    const ReadState::Part *next = parse->Peek();
    parse->state.sink = nullptr;
    if (!next) return Body::None;
    switch (*next) {
    case ReadState::Part::Engine:
        parse->state.parts.pop_front();
        return Body::Engine;
    case ReadState::Part::Statements:
        parse->state.parts.pop_front();
        TheModulePointer->sinkState = 0;
        TheModulePointer->initialState = 1;
        return Body::Statements;
    case ReadState::Part::Cascade:
        parse->state.parts.pop_front();
        if (!TheModulePointer->cascade) BadVersion_Fatal();
        return Body::Cascade;
    default:
        return Body::None;  // a syntax error: the module ends without a body
    }
}

bool ObjectCodeReader::ReadToEnd() const { return parse->over && parse->result == 0; }

bool ObjectCodeReader::EndModule() {
    if (parse->Take(ReadState::Part::EndWithFooter)) return true;
    parse->Take(ReadState::Part::End);
    return false;
}

namespace {

template <class T> bool Filled(const Table<T> *table, const Index &index) {
    return index.IsInteger() && table && table->Get(index.Value());
}

bool IsType(const Index &i) {
    return i.IsPredefined() ? i.Value() >= 0 && i.Value() <= LastPredefinedType
                            : Filled(TheModulePointer->types, i);
}
bool IsConstant(const Index &i) {
    return i.IsPredefined() ? i.Value() >= 0 && i.Value() <= LastPredefinedConstant
                            : Filled(TheModulePointer->constants, i);
}
bool IsFunction(const Index &i) {
    return i.IsPredefined() ? i.Value() >= 0 && i.Value() <= LastPredefinedFunction
                            : Filled(TheModulePointer->functions, i);
}
bool IsProcedure(const Index &i) {
    return i.IsPredefined() ? i.Value() >= 0 && i.Value() <= LastPredefinedProcedure
                            : Filled(TheModulePointer->procedures, i);
}
bool IsVariable(const Index &i) { return Filled(TheModulePointer->variables, i); }
bool IsSignal(const Index &i) { return Filled(TheModulePointer->signals, i); }
bool IsAction(const Index &i) { return i.IsInteger() && i.Value() >= 0 && i.Value() < TableCount(TheModulePointer->actions); }
bool IsOptionalAction(const Index &i) { return i.IsUndefined() || IsAction(i); }

bool AllTypes(const IndexList &list) {
    IndexListIterator next(list);
    while (Index *i = next())
        if (!IsType(*i)) return false;
    return true;
}
bool AllVariables(const IndexList &list) {
    IndexListIterator next(list);
    while (Index *i = next())
        if (!IsVariable(*i)) return false;
    return true;
}

// Every index an expression holds, walked with a stack of our own (expressions nest as deep as
// the input says).
bool GoodExpression(const Expression *root) {
    std::vector<const Expression *> stack;
    if (root) stack.push_back(root);
    while (!stack.empty()) {
        const Expression *e = stack.back();
        stack.pop_back();
        if (e->IsConstantExpression()) {
            if (!IsConstant(static_cast<const ConstantExpression *>(e)->GetIndex())) return false;
        } else if (e->IsSensorExpression()) {
            const Index &s = static_cast<const SensorExpression *>(e)->GetIndex();
            if (!IsSignal(s) || !IsVariable(SignalOfIndex(s)->variable)) return false;
        } else if (e->IsVariableExpression()) {
            if (!IsVariable(static_cast<const VariableExpression *>(e)->GetIndex())) return false;
        } else if (e->IsFunctionCallExpression()) {
            auto call = static_cast<const FunctionCallExpression *>(e);
            if (!IsFunction(call->GetFunctionIndex())) return false;
            for (const Expression *argument : call->Arguments()) stack.push_back(argument);
        } else if (e->IsReferenceExpression()) {
            stack.push_back(&static_cast<const ReferenceExpression *>(e)->Referred());
        }
    }
    return true;
}

bool GoodExpressions(const ExpressionList *list) {
    if (!list) return true;
    for (const Expression *e : *list)
        if (!GoodExpression(e)) return false;
    return true;
}

bool GoodBody(const ActionBody *b) {
    if (auto call = dynamic_cast<const Call *>(b)) return AllVariables(call->References()) && GoodExpressions(call->values);
    if (auto combine = dynamic_cast<const Combine *>(b))
        return IsVariable(SignalOfIndex(combine->signal)->variable) && GoodExpression(combine->expression);
    if (auto test = dynamic_cast<const If *>(b)) return GoodExpression(test->expression);
    return true;
}

}  // namespace

bool CheckModuleReferences(const char *&what) {
    Module *m = TheModulePointer;
    // Only the entries read are walked: a declared count costs nothing here.
    what = "bad type declaration";
    // A user type's first index is its assignment procedure, which assignments of the type call.
    if (!AllEntries(m->types, [](Type *t) { return !t->auxiliary[0].IsDefined() || IsProcedure(t->auxiliary[0]); }))
        return false;
    what = "bad type number";
    if (!AllEntries(m->constants, [](Constant *c) { return IsType(c->type); }) ||
        !AllEntries(m->functions, [](Function *f) { return AllTypes(f->arguments) && IsType(f->result); }) ||
        !AllEntries(m->procedures, [](Procedure *p) { return AllTypes(p->references) && AllTypes(p->values); }) ||
        !AllEntries(m->tasks, [](Task *t) { return AllTypes(t->references) && AllTypes(t->values); }) ||
        !AllEntries(m->variables, [](Variable *v) { return IsType(v->type); }))
        return false;

    what = "bad signal declaration";
    if (!AllEntries(m->signals, [](Signal *s) {
            if (!s->pure && !IsVariable(s->variable)) return false;
            if (s->multiple && !IsFunction(s->combine)) return false;
            if (s->boolean.IsDefined() && !IsVariable(s->boolean)) return false;
            return IsOptionalAction(s->inputAction) && IsOptionalAction(s->outputAction);
        }))
        return false;

    what = "bad expression";
    if (!AllEntries(m->constants, [](Constant *c) { return GoodExpression(c->value); }) ||
        !AllEntries(m->variables, [](Variable *v) { return GoodExpression(v->initialValue); }) ||
        !AllEntries(m->execs, [](Exec *e) { return AllVariables(e->references) && GoodExpressions(e->values); }))
        return false;

    what = "bad action";
    return AllEntries(m->actions, [](Action *a) {
        for (const ActionBody *b = a->First(); b; b = b->next)
            if (!GoodBody(b)) return false;
        return true;
    });
}

void ReaderError(const char *text) { yyerror(text); }
