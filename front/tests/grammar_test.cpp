// The parser over small sources: the trees it builds, its positions and its error recovery.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "front/keywords.h"
#include "front/lexer.h"
#include "front/messages.h"
#include "front/options.h"
#include "front/parser.h"
#include "front/tests/compile_fixture.h"
#include "front/tree.h"

namespace {

// Filled by Collect in the order the parser hands modules over, and emptied by the next ParseText.
// A test that needs a tree beyond its own parse keeps the node pointer, as Positions does with
// `assign`, since only the vector is cleared here.
std::vector<Module *> modules;
// Runs parallel to `modules`: entry i is the value of `linenum` at the moment module i was handed
// over, which shows how far the source had been read by then.
std::vector<unsigned> handover_lines;

// The callback ParseSource gets. It reads `linenum` during the call, because after the parse the
// variable would no longer tell where each module ended.
void Collect(Module *m) {
    modules.push_back(m);
    handover_lines.push_back(linenum);
}

// Parses text as one file; the modules handed over are in `modules`.
int ParseText(const std::string &text) {
    // Both vectors are cleared together so that their indexes keep matching and a failed parse
    // leaves them empty rather than with the modules of the previous text.
    modules.clear();
    handover_lines.clear();
    // The result is not a count of syntax errors: a text whose faulty module was skipped still
    // gives 0, while an empty text or one that breaks off inside a module gives 1. Tests of
    // recovery therefore compare ErrorsDetected too.
    return ParseSource(text, "test.zmbl", Collect);
}

// The body of the single module of "module M: <body> end module".
Instruction *Body(const std::string &body) {
    EXPECT_EQ(ParseText("module M:\n" + body + "\nend module\n"), 0) << body;
    EXPECT_EQ(modules.size(), 1u) << body;
    // Null when no module came out. A dynamic_cast of null is null again, so callers can cast
    // first and assert afterwards, and Show prints "null".
    return modules.empty() ? nullptr : modules[0]->body;
}

// Show turns a tree into one line of text in which each operator node has its own square brackets.
// `a + b * c` gives `[a + [b * c]]`, so a wrong precedence or associativity changes the string.
// The overload is picked by the static type of the pointer.
std::string Show(Expression *e);
std::string Show(Event *e);
std::string Show(Instruction *s);

// Indexed directly by the `op` of a BinaryExpression, so the order here must follow the numeric
// order of the operator codes. Inserting an operator in one place only would shift the names after
// it.
const char *const binary_names[] = {"*", "/", "+", "-", "mod", "=", "<>", "<", ">", "<=", ">=",
                                    "and", "or"};

// The first class that matches decides the text. A null pointer fails every cast and ends at
// "?expression", so a missing operand shows up in the compared string instead of crashing the
// test.
std::string Show(Expression *e) {
    if (auto *x = dynamic_cast<IdConstantAtom *>(e)) return x->name->str();
    // The sign is a flag beside the magnitude. "neg 1" marks a constant that absorbed its minus,
    // as in a constant renaming, while `x := -3` in an expression gives a unary node and prints
    // `[- 3]`.
    if (auto *x = dynamic_cast<IntegerConstantAtom *>(e))
        return (x->negative ? "neg " : "") + std::to_string(x->value);
    // Doubles are compared by the text they carry, so `1.5e2` must come back as "1.5e2" and not as
    // 150.
    if (auto *x = dynamic_cast<DoubleConstantAtom *>(e)) return x->text;
    if (auto *x = dynamic_cast<StringConstantAtom *>(e)) return x->text;
    if (auto *x = dynamic_cast<BooleanConstantAtom *>(e)) return x->value ? "true" : "false";
    // Parentheses in the source have a node of their own and print as round brackets, which keeps
    // them apart from the square brackets that only show nesting.
    if (auto *x = dynamic_cast<SubExpression *>(e)) return "(" + Show(x->expression) + ")";
    if (auto *x = dynamic_cast<SignalPreExpression *>(e)) return std::string("pre?") + x->signal->str();
    if (auto *x = dynamic_cast<SignalCurrentExpression *>(e)) return std::string("?") + x->signal->str();
    if (auto *x = dynamic_cast<UnaryExpression *>(e))
        return std::string("[") + (x->op == NotOperator ? "not " : "- ") + Show(x->operand) + "]";
    if (auto *x = dynamic_cast<BinaryExpression *>(e))
        return "[" + Show(x->left) + " " + binary_names[x->op] + " " + Show(x->right) + "]";
    if (auto *x = dynamic_cast<FunctionCallExpression *>(e)) {
        std::string out = std::string(x->function->str()) + "(";
        // A call without arguments may have a null list; the loop then does nothing and `g()`
        // prints as "g()". The comma is added only when another cell follows.
        for (ExpressionList *a = x->arguments; a; a = a->next)
            out += Show(a->element) + (a->next ? "," : "");
        return out + ")";
    }
    return "?expression";
}

// Works as for expressions, with "[...]" for the grouping the parser chose and "(...)" for a
// SubEvent. `not S or T and U` gives `[[not S] or [T and U]]`.
std::string Show(Event *e) {
    if (auto *x = dynamic_cast<SignalEvent *>(e)) return x->signal->str();
    if (auto *x = dynamic_cast<ExceptionEvent *>(e)) return std::string("trap ") + x->trap->str();
    if (auto *x = dynamic_cast<NotEvent *>(e)) return "[not " + Show(x->event) + "]";
    if (auto *x = dynamic_cast<PreEvent *>(e)) return "pre(" + Show(x->event) + ")";
    if (auto *x = dynamic_cast<SubEvent *>(e)) return "(" + Show(x->event) + ")";
    if (auto *x = dynamic_cast<AndEvent *>(e)) return "[" + Show(x->left) + " and " + Show(x->right) + "]";
    if (auto *x = dynamic_cast<OrEvent *>(e)) return "[" + Show(x->left) + " or " + Show(x->right) + "]";
    return "?event";
}

// The kind of delay is told by its class alone: a plain `S` prints "next S", `immediate S` prints
// "immediate S", and `2 S` prints "count 2 S" with the count shown as an expression.
std::string Show(Occurrence *o) {
    if (dynamic_cast<NextDelay *>(o->delay)) return "next " + Show(o->event);
    if (dynamic_cast<ImmediateDelay *>(o->delay)) return "immediate " + Show(o->event);
    if (auto *d = dynamic_cast<ExpressionDelay *>(o->delay))
        return "count " + Show(d->count) + " " + Show(o->event);
    return "?occurrence";
}

// Order matters where one class is also another: a test for a base class placed earlier would take
// the nodes of its derived classes.
std::string Show(Instruction *s) {
    if (s == nullptr) return "null";
    // "~" stands for an empty statement the parser supplied, "nothing" for one written in the
    // source. `emit A;` thus gives `seq(emit A; ~)`, the "~" coming from the trailing semicolon.
    if (dynamic_cast<AbbrevExpandNothing *>(s)) return "~";
    if (dynamic_cast<RealNothing *>(s)) return "nothing";
    if (dynamic_cast<Halt *>(s)) return "halt";
    if (dynamic_cast<Pause *>(s)) return "pause";
    if (auto *x = dynamic_cast<PureEmit *>(s)) return std::string("emit ") + x->signal->str();
    if (auto *x = dynamic_cast<ValuedEmit *>(s))
        return std::string("emit ") + x->signal->str() + "(" + Show(x->value) + ")";
    if (auto *x = dynamic_cast<Assignment *>(s))
        return std::string(x->variable->str()) + " := " + Show(x->expression);
    // Square brackets in the source print as braces, so `[emit A; emit B] || emit C` can be told
    // from the same statements without brackets.
    if (auto *x = dynamic_cast<SubInstruction *>(s)) return "{" + Show(x->instruction) + "}";
    if (auto *x = dynamic_cast<Sequence *>(s)) {
        std::string out = "seq(";
        for (InstructionList *l = x->instructions; l; l = l->next)
            out += Show(l->element) + (l->next ? "; " : "");
        return out + ")";
    }
    if (auto *x = dynamic_cast<Parallel *>(s)) {
        std::string out = "par(";
        for (ParallelBranchList *l = x->branches; l; l = l->next)
            out += Show(l->element) + (l->next ? " || " : "");
        return out + ")";
    }
    if (auto *x = dynamic_cast<Present *>(s))
        return "present " + Show(x->test) + " then " + Show(x->then_instruction) + " else " +
               Show(x->else_instruction);
    if (auto *x = dynamic_cast<Conditional *>(s))
        return "if " + Show(x->test) + " then " + Show(x->then_instruction) + " else " +
               Show(x->else_instruction);
    if (auto *x = dynamic_cast<LoopEach *>(s))
        return "loop " + Show(x->body) + " each " + Show(x->occurrence);
    if (auto *x = dynamic_cast<Loop *>(s)) return "loop " + Show(x->body);
    // Await, WeakAbort and Watching nodes also pass this cast, so one branch prints all four kinds
    // and the inner casts choose the word. What matches none of the three is a plain "abort".
    if (auto *x = dynamic_cast<StrongAbort *>(s)) {
        std::string out = dynamic_cast<Await *>(s)       ? "await"
                          : dynamic_cast<WeakAbort *>(s) ? "weak abort"
                          : dynamic_cast<Watching *>(s)  ? "watching"
                                                         : "abort";
        out += " " + Show(x->body) + " when";
        // Each call of the iterator returns the next case and null after the last, which ends the
        // loop. An await prints the body "halt" because the parser gives it one.
        AwaitCaseListIterator next(x->cases);
        while (AwaitCase *c = next()) out += " case " + Show(c->occurrence) + " do " + Show(c->handler);
        return out;
    }
    // The declared names are left out here; SignalNames checks them. The same goes for the traps
    // of the next branch, which TrapNames lists.
    if (auto *x = dynamic_cast<LocalSignalDecl *>(s)) return "signal in " + Show(x->body);
    if (auto *x = dynamic_cast<Exception *>(s)) {
        std::string out = "trap in " + Show(x->body);
        for (ExceptionHandlerList *h = x->handlers; h; h = h->next)
            out += " handle " + Show(h->element->event) + " do " + Show(h->element->body);
        return out;
    }
    // Only exits without a value are shown. `exit T(1)` falls through to "?instruction", and
    // SingleBranchParallels expects exactly that string, so adding a branch for valued exits means
    // changing that expectation.
    if (auto *x = dynamic_cast<PureExit *>(s)) return std::string("exit ") + x->trap->str();
    return "?instruction";
}

// The three modes are globals shared by all tests in the program. Each test calls this first,
// because an earlier test that stopped at a failed ASSERT never reached its own call at the end.
void Restore() {
    ic8_mode = 1;
    v3_mode = 0;
    unary_parallel_on_signal_decl = 0;
}

TEST(Grammar, TreesOfStatements) {
    Restore();
    // `source` is a module body and `tree` the whole string Show must give for it. A new case
    // needs no code as long as Show knows the classes its tree contains.
    struct Case {
        const char *source, *tree;
    } cases[] = {
        {"nothing", "nothing"},
        {"emit A; emit B;", "seq(emit A; emit B; ~)"},
        {"emit A; emit B", "seq(emit A; emit B)"},
        {"emit A;", "seq(emit A; ~)"},
        {"emit A || emit B || emit C", "par(emit A || emit B || emit C)"},
        {"[emit A; emit B] || emit C", "par({seq(emit A; emit B)} || emit C)"},
        {"emit A; emit B || emit C; halt", "par(seq(emit A; emit B) || seq(emit C; halt))"},
        {"x := a + b * c - d", "x := [[a + [b * c]] - d]"},
        {"x := not a and b", "x := [[not a] and b]"},
        {"x := a or b and c", "x := [a or [b and c]]"},
        {"x := - 2 * x", "x := [[- 2] * x]"},
        {"x := not a = b", "x := [not [a = b]]"},
        {"x := a = b = c", "x := [[a = b] = c]"},
        {"x := a <> b mod c / (d)", "x := [a <> [[b mod c] / (d)]]"},
        {"x := -3", "x := [- 3]"},
        {"x := f(1, g(), ?S) + pre(?T)", "x := [f(1,g(),?S) + pre?T]"},
        {"x := \"a\"\"b\" = true", "x := [\"a\"\"b\" = true]"},
        {"emit S(1.5e2)", "emit S(1.5e2)"},
        {"await 2 S", "await halt when case count 2 S do ~"},
        {"await N S", "await halt when case count N S do ~"},
        {"await f(N) S", "await halt when case count f(N) S do ~"},
        {"await S", "await halt when case next S do ~"},
        {"await S do emit T end await", "await halt when case next S do emit T"},
        {"await immediate S", "await halt when case immediate S do ~"},
        {"await [S and T]", "await halt when case next [S and T] do ~"},
        {"await [not S or T and U]", "await halt when case next [[not S] or [T and U]] do ~"},
        {"await pre(S)", "await halt when case next pre(S) do ~"},
        {"await case S do emit A case 3 T end", "await halt when case next S do emit A case count 3 T do ~"},
        {"abort halt when S do emit T end", "abort halt when case next S do emit T"},
        {"do halt watching 5 S", "watching halt when case count 5 S do ~"},
        {"weak abort halt when case S case T do nothing end weak abort",
         "weak abort halt when case next S do ~ case next T do nothing"},
        {"sustain S", "loop emit S each next tick"},
        {"loop emit S each T", "loop emit S each next T"},
        {"loop nothing end loop", "loop nothing"},
        {"present S else emit A end", "present S then ~ else emit A"},
        {"present [S and not T] then emit A end present", "present [S and [not T]] then emit A else ~"},
        {"present case S do emit A case T do emit B else emit C end",
         "present S then emit A else present T then emit B else emit C"},
        {"if a then emit A elsif b then emit B else emit C end",
         "if a then emit A else if b then emit B else emit C"},
        {"if a then emit A elsif b then emit B elsif c then emit C end if",
         "if a then emit A else if b then emit B else if c then emit C else ~"},
        {"if a end", "if a then ~ else ~"},
        // Parts inside parts, and parts after parts: each statement gets its own.
        {"present A then present B then emit X else emit Y end else emit Z end; present C then emit W end",
         "seq(present A then present B then emit X else emit Y else emit Z; present C then emit W else ~)"},
        {"if a then if b then emit B end elsif c then present S else emit D end else if d then emit E end end",
         "if a then if b then emit B else ~ else if c then present S then ~ else emit D else if d then emit E else ~"},
        {"present case S do present T then emit A end case U do emit B end",
         "present S then present T then emit A else ~ else present U then emit B else ~"},
        {"signal S, T : integer in emit S end", "signal in emit S"},
        {"trap T in exit T handle T do nothing end", "trap in exit T handle trap T do nothing"},
    };
    // EXPECT lets the remaining cases run after a mismatch, and the source text is printed to
    // identify the one that failed.
    for (const Case &c : cases) EXPECT_EQ(Show(Body(c.source)), c.tree) << c.source;
}

// The elements of a list of cells, in order, each shown by show.
template <class List, class Show>
std::string Elements(List *list, Show show) {
    // Follows the `next` links from the first cell, so a cell linked wrongly shows as a missing or
    // misplaced name. A null list gives the empty string.
    std::string all;
    for (; list != nullptr; list = list->next) all += std::string(all.empty() ? "" : " ") + show(list->element);
    return all;
}

// The instruction must be a LocalSignalDecl, as the cast is used without a test. The parameter is
// the base class so that this function and the ones below fit the one function pointer type in the
// case table.
std::string SignalNames(Instruction *i) {
    return Elements(dynamic_cast<LocalSignalDecl *>(i)->declarations,
                    [](SignalDecl *d) { return std::string(d->name->str()); });
}
std::string TrapNames(Instruction *i) {
    return Elements(dynamic_cast<Exception *>(i)->declarations,
                    [](ExceptionDecl *d) { return std::string(d->name->str()); });
}
// "?" marks a handler whose event is something other than a single trap.
std::string HandlerTraps(Instruction *i) {
    return Elements(dynamic_cast<Exception *>(i)->handlers, [](ExceptionHandler *h) {
        auto *e = dynamic_cast<ExceptionEvent *>(h->event);
        return e != nullptr ? std::string(e->trap->str()) : std::string("?");
    });
}
// One group for each type, with its variables inside: `x, y := 1, w : integer, z : boolean` gives
// "integer(x y w) boolean(z)". Initial values are not printed; plain and initialised variables are
// different classes and both must be tried to reach the name.
std::string VariableGroups(Instruction *i) {
    return Elements(dynamic_cast<LocalVariableDecl *>(i)->declarations, [](VariableDecl *d) {
        return std::string(d->type->str()) + "(" + Elements(d->variables, [](VariableInitial *v) {
                   if (auto *p = dynamic_cast<PureVariableInitial *>(v)) return std::string(p->name->str());
                   if (auto *p = dynamic_cast<ValuedVariableInitial *>(v)) return std::string(p->name->str());
                   return std::string("?");
               }) + ")";
    });
}
std::string ExecTasks(Instruction *i) {
    return Elements(dynamic_cast<MultipleExec *>(i)->cases, [](ExecCase *c) { return std::string(c->task->str()); });
}
std::string CallValues(Instruction *i) {
    return Elements(dynamic_cast<ProcedureCall *>(i)->values, [](Expression *e) { return Show(e); });
}

// Every list the parser builds cell by cell keeps the source order, with one, two and more
// elements, and ends at its last element.
TEST(Grammar, ListsKeepTheSourceOrder) {
    Restore();
    struct Case {
        const char *body;
        // Says which list of the body is read, so the same source form can be tested for its traps
        // in one case and for its handlers in another.
        std::string (*elements)(Instruction *);
        const char *expected;
    } cases[] = {
        {"signal A in nothing end", SignalNames, "A"},
        {"signal A, B, C : integer, D in nothing end", SignalNames, "A B C D"},
        {"trap A, B, C in nothing end", TrapNames, "A B C"},
        {"trap A in nothing end", HandlerTraps, ""},
        {"trap A, B in nothing handle A do nothing end", HandlerTraps, "A"},
        {"trap A, B, C in nothing handle A do nothing handle B do nothing handle C do nothing end",
         HandlerTraps, "A B C"},
        {"var x : integer in nothing end", VariableGroups, "integer(x)"},
        {"var x, y := 1, w : integer, z : boolean in nothing end", VariableGroups, "integer(x y w) boolean(z)"},
        {"exec case A()() return R case B()() return S case C()() return T end", ExecTasks, "A B C"},
        {"call P()(1)", CallValues, "1"},
        {"call P(x, y)(1, 2, a + 3)", CallValues, "1 2 [a + 3]"},
    };
    for (const Case &c : cases) {
        Instruction *body = Body(c.body);
        // Must stop the test here, since the function called next dereferences the body.
        ASSERT_NE(body, nullptr) << c.body;
        EXPECT_EQ(c.elements(body), c.expected) << c.body;
    }
}

TEST(Grammar, ModulesAndDeclarations) {
    Restore();
    // Covers both ways to close a module, "." and `end module`. The two bodies must give equal
    // text.
    ASSERT_EQ(ParseText("module M: nothing.\nmodule N : nothing end module"), 0);
    ASSERT_EQ(modules.size(), 2u);
    EXPECT_STREQ(modules[0]->name->str(), "M");
    EXPECT_TRUE(modules[0]->declarations->empty());
    EXPECT_EQ(Show(modules[0]->body), Show(modules[1]->body));
    EXPECT_EQ(modules[1]->end_position->GetLine(), 2u);
    // Column 20 is the "e" of `end`: "module N : nothing " takes the first 19 columns.
    EXPECT_EQ(modules[1]->end_position->GetColumn(), 20u);

    ASSERT_EQ(ParseText("module M:\n"
                        "type T, U;\n"
                        "constant C = -3 : integer, D, E = 2.5 : double;\n"
                        "function F(integer, T) : T;\n"
                        "procedure P(T)();\n"
                        "task K()(integer);\n"
                        "input I, J(integer), L : combine integer with +;\n"
                        "output O := 1 : integer;\n"
                        "sensor Z(integer);\n"
                        "relation I => J, I # J # L;\n"
                        "run Sub / Other [signal A / B, C / D; function + / plus; constant -1 / N]\n"
                        ".\n"),
              0);
    ASSERT_EQ(modules.size(), 1u);
    DeclarationList *declarations = modules[0]->declarations;
    // One entry for each declaration keyword from `type` to `relation`. The `run` statement is the
    // body and is not counted.
    ASSERT_EQ(declarations->size(), 9);
    // Every `next()` moves on by one declaration, so the checks below must stay in source order
    // and each may call it only once.
    DeclarationListIterator next(declarations);
    auto *types = dynamic_cast<TypeDecls *>(next());
    ASSERT_NE(types, nullptr);
    EXPECT_EQ(types->list->size(), 2);
    auto *constants = dynamic_cast<ConstantDecls *>(next());
    ASSERT_NE(constants, nullptr);
    auto *group = dynamic_cast<ConstantDecl *>(constants->list->first());
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->constants->size(), 1);
    auto *c = dynamic_cast<IntegerConstantAtom *>(group->constants->first()->value);
    ASSERT_NE(c, nullptr);
    // `-3` is kept as value 3 with the negative flag set, not as the number -3.
    EXPECT_EQ(c->value, 3);
    EXPECT_EQ(c->negative, 1);
    auto *second = dynamic_cast<ConstantDecl *>(constants->list->last());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->constants->size(), 2);
    // In `D, E = 2.5 : double` the two constants share one group and one type. D has no value of
    // its own and keeps null; it does not take over E's.
    EXPECT_EQ(second->constants->first()->value, nullptr);
    EXPECT_EQ(Show(second->constants->last()->value), "2.5");
    EXPECT_STREQ(second->type->str(), "double");
    auto *function = dynamic_cast<FunctionDecl *>(dynamic_cast<FunctionDecls *>(next())->list->first());
    EXPECT_EQ(function->argument_types->size(), 2);
    auto *procedure = dynamic_cast<ProcedureDecl *>(dynamic_cast<ProcedureDecls *>(next())->list->first());
    // An empty pair of parentheses leaves a null list, not an empty list object. `P(T)()` lacks
    // the value types, and `K()(integer)` below lacks the reference types.
    EXPECT_EQ(procedure->value_types, nullptr);
    auto *task = dynamic_cast<TaskDecls *>(next())->list->element;
    EXPECT_EQ(task->reference_types, nullptr);
    EXPECT_EQ(task->value_types->size(), 1);
    // The channel class follows from the form of the declaration: `I` is pure, `J(integer)`
    // single, and `L : combine integer with +` a combine channel that records the operator's code.
    SignalDeclList *inputs = dynamic_cast<InputDecls *>(next())->list;
    EXPECT_NE(dynamic_cast<PureChannel *>(inputs->element->channel), nullptr);
    EXPECT_NE(dynamic_cast<SingleChannel *>(inputs->next->element->channel), nullptr);
    auto *combine = dynamic_cast<CombineChannel *>(inputs->next->next->element->channel);
    ASSERT_NE(combine, nullptr);
    EXPECT_EQ(combine->predefined->code, PlusOperator);
    auto *output = dynamic_cast<SingleChannel *>(dynamic_cast<OutputDecls *>(next())->list->element->channel);
    ASSERT_NE(output, nullptr);
    EXPECT_EQ(Show(output->initial_value), "1");
    EXPECT_NE(dynamic_cast<SensorDecls *>(next()), nullptr);
    RelationDeclList *relations = dynamic_cast<RelationDecls *>(next())->list;
    EXPECT_NE(dynamic_cast<ImplicationRelation *>(relations->element), nullptr);
    auto *exclusion = dynamic_cast<IncompatibilityRelation *>(relations->next->element);
    ASSERT_NE(exclusion, nullptr);
    // `I # J # L` is one relation over three signals, not a chain of pairs.
    EXPECT_EQ(exclusion->signals->size(), 3);

    auto *run = dynamic_cast<SubstitutionCopymodule *>(modules[0]->body);
    ASSERT_NE(run, nullptr);
    // In `run Sub / Other` the new name stands first and the module to copy second, the same order
    // as in the renamings, where the actual name precedes the formal one.
    EXPECT_STREQ(run->module->str(), "Other");
    EXPECT_STREQ(run->new_name->str(), "Sub");
    ASSERT_EQ(run->renamings->size(), 3);
    // Renamings are a list of lists, one for each part between semicolons. The kind belongs to the
    // group, so `A / B, C / D` is one signal group with two entries.
    SubstitutionListListIterator groups(run->renamings);
    SubstitutionList *signals = groups();
    EXPECT_EQ(signals->kind, SignalSubstitutionKind);
    EXPECT_EQ(signals->size(), 2);
    SubstitutionList *functions = groups();
    EXPECT_EQ(functions->kind, FunctionSubstitutionKind);
    auto *plus = dynamic_cast<FunctionSubstitution *>(functions->first());
    ASSERT_NE(plus, nullptr);
    // An operator can replace a function: `+ / plus` keeps "+" as the actual name, and this flag
    // tells it from an identifier.
    EXPECT_EQ(plus->is_operator, 1);
    EXPECT_STREQ(plus->actual->str(), "+");
    EXPECT_STREQ(plus->formal->str(), "plus");
    auto *negative = dynamic_cast<ConstantSubstitution *>(groups()->first());
    ASSERT_NE(negative, nullptr);
    EXPECT_EQ(Show(negative->value), "neg 1");
}

TEST(Grammar, Positions) {
    Restore();
    auto *assign = dynamic_cast<Assignment *>(Body("  x := (a <> b)"));
    ASSERT_NE(assign, nullptr);
    EXPECT_EQ(assign->GetTextPointer()->GetLine(), 2u);
    // An assignment stands at its `:=`, not at its variable: two spaces, `x` in column 3, `:=` in
    // column 5. A binary expression likewise stands at its operator.
    EXPECT_EQ(assign->GetTextPointer()->GetColumn(), 5u);
    auto *sub = dynamic_cast<SubExpression *>(assign->expression);
    EXPECT_EQ(sub->GetTextPointer()->GetColumn(), 8u);
    EXPECT_EQ(sub->expression->GetTextPointer()->GetColumn(), 11u);  // at "<"

    // Marked positions reach the nodes whole: the keyword's and the identifier's.
    auto *emit = dynamic_cast<PureEmit *>(Body("emit@7@3 S@9@4"));
    ASSERT_NE(emit, nullptr);
    struct Case {
        TextPointer *at;
        unsigned line, column;
    } marked[] = {{emit->GetTextPointer(), 7, 3}, {emit->signal->GetTextPointer(), 9, 4}};
    for (const Case &c : marked) {
        ASSERT_NE(c.at, nullptr);
        EXPECT_EQ(c.at->GetLine(), c.line);
        EXPECT_EQ(c.at->GetColumn(), c.column);
        EXPECT_EQ(c.at->ComesFromAtLineColumn(), 1);
    }
    // The counterpart without marks. `assign` comes from an earlier parse, so this also relies on
    // its nodes outliving the parses since then.
    EXPECT_EQ(assign->variable->GetTextPointer()->ComesFromAtLineColumn(), 0);

    auto *sequence = dynamic_cast<Sequence *>(Body("nothing; emit S"));
    ASSERT_NE(sequence, nullptr);
    // A sequence takes the place of its first statement, not of the semicolon.
    EXPECT_EQ(sequence->GetTextPointer()->GetColumn(), 1u);

    auto *present = dynamic_cast<Present *>(Body("present case S do nothing case T end"));
    ASSERT_NE(present, nullptr);
    EXPECT_EQ(present->GetTextPointer()->GetColumn(), 1u);  // the first case takes "present"'s place
    // In the case form, `do` plays the part of `then`: it stands in column 16, after "present case
    // S ".
    EXPECT_EQ(present->then_position->GetColumn(), 16u);
    EXPECT_EQ(present->else_position->GetColumn(), 27u);  // the next case's own position
    // Compares addresses: a switch with cases becomes nested Presents, and the outer one's else
    // position is the very object the inner one returns as its own.
    EXPECT_EQ(present->else_position, present->else_instruction->GetTextPointer());

    auto *bare = dynamic_cast<Present *>(Body("present S else nothing end"));
    // No `then` was written, so its position is null even though a then branch was supplied.
    EXPECT_EQ(bare->then_position, nullptr);
    EXPECT_EQ(bare->else_position->GetColumn(), 11u);

    auto *sustain = dynamic_cast<LoopEach *>(Body("sustain S"));
    ASSERT_NE(sustain, nullptr);
    // `sustain S` is built as `loop emit S each tick`. Neither the `each` nor the `tick` is in the
    // text, so the first has no position and the second has the shared "nowhere" object.
    EXPECT_EQ(sustain->second_position, nullptr);
    auto *tick = dynamic_cast<SignalEvent *>(sustain->occurrence->event);
    EXPECT_EQ(tick->signal->GetTextPointer(), TheNoTextPointer);
    EXPECT_EQ(sustain->occurrence->IsSimpleSignalOccurrence(), 1);

    // Without the ic8 dialect's positions, switches keep none, but the chain still links.
    v3_mode = 1;
    auto *chain = dynamic_cast<Conditional *>(
        Body("if a then nothing elsif b then nothing elsif c then nothing end"));
    ASSERT_NE(chain, nullptr);
    EXPECT_EQ(chain->then_position, nullptr);
    EXPECT_EQ(chain->else_position, nullptr);
    // `chain` is the `if a` and `inner` the `elsif b`. The outer one keeps neither position, while
    // the inner one's else position is that of the `elsif c` node linked below it.
    auto *inner = dynamic_cast<Conditional *>(chain->else_instruction);
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(inner->then_position, nullptr);
    EXPECT_EQ(inner->else_position, inner->else_instruction->GetTextPointer());
    Restore();
}

// Nodes copy their keyword's position into themselves: each keeps its own token's place, however
// many nodes the scanner's one position object served before and after it.
TEST(Grammar, EachNodeKeepsItsOwnTokensPosition) {
    Restore();
    auto *sequence = dynamic_cast<Sequence *>(Body("x := 1 + 22 * -333;\nemit S(?T - ?U); exit X"));
    ASSERT_NE(sequence, nullptr);
    auto *assign = dynamic_cast<Assignment *>(sequence->instructions->element);
    auto *emit = dynamic_cast<ValuedEmit *>(sequence->instructions->next->element);
    auto *exit = dynamic_cast<PureExit *>(sequence->instructions->next->next->element);
    ASSERT_TRUE(assign != nullptr && emit != nullptr && exit != nullptr);
    auto *plus = dynamic_cast<BinaryExpression *>(assign->expression);
    ASSERT_NE(plus, nullptr);
    auto *times = dynamic_cast<BinaryExpression *>(plus->right);
    ASSERT_NE(times, nullptr);
    auto *minus = dynamic_cast<BinaryExpression *>(emit->value);
    ASSERT_NE(minus, nullptr);
    struct Case {
        const char *what;
        AbstractSyntaxNodeWithTextPointer *node;
        unsigned line, column;
    } cases[] = {
        {"assignment", assign, 2, 3},  {"1", plus->left, 2, 6},       {"+", plus, 2, 8},
        {"22", times->left, 2, 10},    {"*", times, 2, 13},          {"unary -", times->right, 2, 15},
        {"333", dynamic_cast<UnaryExpression *>(times->right)->operand, 2, 16},
        {"emit", emit, 3, 1},          {"?T", minus->left, 3, 8},    {"-", minus, 3, 11},
        {"?U", minus->right, 3, 13},   {"exit", exit, 3, 18},
    };
    for (const Case &c : cases) {
        // The operand of the unary minus comes from an unchecked chain of casts, so a tree of
        // another shape may give null here.
        ASSERT_NE(c.node, nullptr) << c.what;
        TextPointer *at = c.node->GetTextPointer();
        ASSERT_NE(at, nullptr) << c.what;
        EXPECT_EQ(at->GetLine(), c.line) << c.what;
        EXPECT_EQ(at->GetColumn(), c.column) << c.what;
    }
}

// An abort's case and an await's list of cases end where the statement starts: their else
// position is the statement's own; a single await has none. Every case keeps its own place.
TEST(Grammar, PreemptionCasesKeepTheirPlaces) {
    Restore();
    struct Case {
        const char *body;
        unsigned case_column;  // of the last case
        unsigned do_column;    // 0: none
        bool else_is_own;      // else none
    } cases[] = {
        {"abort nothing when S", 15, 0, true},
        {"abort nothing when S do halt end", 15, 22, true},
        {"await S", 1, 0, false},
        {"await S do halt end", 1, 9, false},
        {"await case S case T do halt end", 14, 21, true},
    };
    for (const Case &c : cases) {
        // Works for awaits as well, because an Await is a StrongAbort too.
        auto *abort = dynamic_cast<StrongAbort *>(Body(c.body));
        ASSERT_NE(abort, nullptr) << c.body;
        ASSERT_NE(abort->GetTextPointer(), nullptr) << c.body;
        EXPECT_EQ(abort->GetTextPointer()->GetColumn(), 1u) << c.body;
        AwaitCase *last = abort->cases->last();
        // Tests for the same object, not for equal numbers, so a copy of the statement's position
        // would fail.
        EXPECT_EQ(last->else_position, c.else_is_own ? abort->GetTextPointer() : nullptr) << c.body;
        ASSERT_NE(last->GetTextPointer(), nullptr) << c.body;
        // Without the word `case`, the single case of an abort stands at `when` (column 15) and
        // that of an await at `await` itself (column 1). With several cases, the last stands at
        // its own `case`, here column 14.
        EXPECT_EQ(last->GetTextPointer()->GetColumn(), c.case_column) << c.body;
        // Zero can mean "none" because columns start at 1.
        if (c.do_column == 0) {
            EXPECT_EQ(last->do_position, nullptr) << c.body;
        } else {
            ASSERT_NE(last->do_position, nullptr) << c.body;
            EXPECT_EQ(last->do_position->GetColumn(), c.do_column) << c.body;
        }
    }
}

// The statements the parser supplies where the text has none stand nowhere and are not in the
// text, in every module, also after the earlier modules' room is given back.
TEST(Grammar, SuppliedEmptyStatementsStandNowhere) {
    Restore();
    ASSERT_EQ(ParseText("module A:\nawait S\nend module\nmodule B:\npresent S then emit T end;\n"
                        "abort halt when U\nend module\n"),
              0);
    ASSERT_EQ(modules.size(), 2u);
    // The first module's tree is examined only after the second module was parsed, so a supplied
    // statement that did not survive the first module would show here.
    auto *await = dynamic_cast<StrongAbort *>(modules[0]->body);
    auto *sequence = dynamic_cast<Sequence *>(modules[1]->body);
    ASSERT_TRUE(await != nullptr && sequence != nullptr);
    auto *present = dynamic_cast<Present *>(sequence->instructions->element);
    auto *abort = dynamic_cast<StrongAbort *>(sequence->instructions->next->element);
    ASSERT_TRUE(present != nullptr && abort != nullptr);
    struct Case {
        const char *what;
        Instruction *empty;
    } cases[] = {
        {"await's handler", await->cases->first()->handler},
        {"present's else", present->else_instruction},
        {"abort's handler", abort->cases->first()->handler},
    };
    for (const Case &c : cases) {
        ASSERT_NE(c.empty, nullptr) << c.what;
        EXPECT_NE(dynamic_cast<Nothing *>(c.empty), nullptr) << c.what;
        EXPECT_EQ(c.empty->OccuredInText(), 0) << c.what;
        // "Nowhere" is one shared object compared by address. It differs from null, which means
        // that no position was given.
        EXPECT_EQ(c.empty->GetTextPointer(), TheNoTextPointer) << c.what;
    }
}

// The node's own position stands for three more cases: none, no place, and marked positions
// whatever their numbers.
TEST(Grammar, KeptPositionsTellAbsentAndNowhereApart) {
    // The largest line number with an ordinary column, and below it the largest line with the
    // largest column and the mark set: values that would collide with any code the node used
    // inside itself for "absent" or "nowhere".
    TextPointer last_line(~0u, 5);
    TextPointer marked(~0u, SourcePosition::MaxColumn, 1);
    struct Case {
        const char *what;
        TextPointer *given;
        bool same_object;  // the node hands back the given object itself
    } cases[] = {
        {"absent", nullptr, true},
        {"no place", TheNoTextPointer, true},
        {"last line", &last_line, false},
        {"marked", &marked, false},
    };
    for (const Case &c : cases) {
        RealNothing node(c.given);
        TextPointer *at = node.GetTextPointer();
        // Null and the nowhere object must come back as the same pointers, since other code
        // compares against them. Every other position is copied into the node, so a different
        // object with equal numbers is expected.
        if (c.same_object) {
            EXPECT_EQ(at, c.given) << c.what;
            continue;
        }
        ASSERT_NE(at, nullptr) << c.what;
        EXPECT_NE(at, c.given) << c.what;
        EXPECT_NE(at, TheNoTextPointer) << c.what;
        EXPECT_EQ(at->GetLine(), c.given->GetLine()) << c.what;
        EXPECT_EQ(at->GetColumn(), c.given->GetColumn()) << c.what;
        EXPECT_EQ(at->ComesFromAtLineColumn(), c.given->ComesFromAtLineColumn()) << c.what;
    }
    // A marked position with the largest numbers reaches the node whole.
    auto *emit = dynamic_cast<PureEmit *>(Body("emit@4294967295@2147483646 S"));
    ASSERT_NE(emit, nullptr);
    ASSERT_NE(emit->GetTextPointer(), nullptr);
    // 4294967295 is the largest 32-bit unsigned number, so the line must come through the scanner
    // without wrapping. The column is one below the limit.
    EXPECT_EQ(emit->GetTextPointer()->GetLine(), ~0u);
    EXPECT_EQ(emit->GetTextPointer()->GetColumn(), SourcePosition::MaxColumn - 1);
}

TEST(Grammar, SingleBranchParallels) {
    Restore();
    unary_parallel_on_signal_decl = 1;
    // With the switch on, a local signal declaration is wrapped in a parallel of one branch.
    EXPECT_EQ(Show(Body("signal S in nothing end")), "par(signal in nothing)");
    // A trap is wrapped when valued declarations were seen since "trap" and it has a handler.
    EXPECT_EQ(Show(Body("trap T : integer in exit T(1) handle T do nothing end")),
              "par(trap in ?instruction handle trap T do nothing)");
    // The two cases that are not wrapped: here there is a handler but no valued trap, and below a
    // valued trap but no handler.
    EXPECT_EQ(Show(Body("trap T in nothing handle T do nothing end")),
              "trap in nothing handle trap T do nothing");
    EXPECT_EQ(Show(Body("trap T : integer in nothing end")), "trap in nothing");
    Restore();
}

TEST(Grammar, HandsOverEachModuleAtItsLastToken) {
    Restore();
    ASSERT_EQ(ParseText("module A: nothing.\n\n\nmodule B: nothing\nend module\n\n"), 0);
    ASSERT_EQ(handover_lines.size(), 2u);
    EXPECT_EQ(handover_lines[0], 1u);  // B's tokens not yet read
    EXPECT_EQ(handover_lines[1], 5u);
}

TEST(Grammar, ErrorRecoveryAtModuleLevel) {
    Restore();
    // ErrorsDetected counts over the whole run, so each part takes the current value first and
    // checks only the increase.
    int errors = ErrorsDetected;
    EXPECT_EQ(ParseText("module A: nothing.\n"
                        "module B: emit ; loop nothing end loop end module\n"
                        "module C: nothing end module\n"),
              0);
    EXPECT_EQ(ErrorsDetected, errors + 1);
    // B is dropped as a whole for one error. The `end loop` inside it must not be taken for the
    // end of the module, or C would be lost or more errors counted.
    ASSERT_EQ(modules.size(), 2u);
    EXPECT_STREQ(modules[1]->name->str(), "C");

    errors = ErrorsDetected;
    // The only module is faulty, yet the result is 0: the skip reached the final "." and the parse
    // ended normally, with nothing handed over.
    EXPECT_EQ(ParseText("module A: nothing;; nothing."), 0);
    EXPECT_EQ(ErrorsDetected, errors + 1);
    EXPECT_TRUE(modules.empty());

    errors = ErrorsDetected;
    // Three texts that cannot be completed: empty, only a comment, and cut off before the end of
    // the module. Each gives 1 and counts exactly one error.
    EXPECT_EQ(ParseText(""), 1);
    EXPECT_EQ(ParseText("% only a comment\n"), 1);
    EXPECT_EQ(ParseText("module A: nothing"), 1);
    EXPECT_EQ(ErrorsDetected, errors + 3);

    // A module left inside its then part: the next module's parts are its own.
    errors = ErrorsDetected;
    EXPECT_EQ(ParseText("module A: present S then emit ; else emit T end.\n"
                        "module B: present U then emit V else emit W end; if a then emit X end.\n"),
              0);
    EXPECT_EQ(ErrorsDetected, errors + 1);
    ASSERT_EQ(modules.size(), 1u);
    // A was left in the middle of its then part. If the parser kept that half-built state, A's
    // parts would turn up in B's tree.
    EXPECT_EQ(Show(modules[0]->body), "seq(present U then emit V else emit W; if a then emit X else ~)");

    // Keywords are lower case: the erroneous module is skipped up to its ".".
    errors = ErrorsDetected;
    EXPECT_EQ(ParseText("Module A: nothing."), 0);
    EXPECT_EQ(ErrorsDetected, errors + 1);

    // A NUL byte is rejected and is the last token read: nothing after it is read.
    errors = ErrorsDetected;
    // The length is given because a C string would stop at the NUL: 17 characters, the NUL, ".", a
    // line break and 18 more make 38. Without it the text would be just an unfinished module,
    // which also gives 1 and one error, and the test would prove nothing.
    EXPECT_EQ(ParseText(std::string("module A: nothing\0.\nmodule B: nothing.", 38)), 1);
    EXPECT_EQ(ErrorsDetected, errors + 1);
    EXPECT_TRUE(modules.empty());
}

TEST(Grammar, PreNeedsTheIc8Dialect) {
    Restore();
    ic8_mode = 0;
    int errors = ErrorsDetected;
    EXPECT_EQ(ParseText("module A: await pre(S).\nmodule B: x := pre(?S).\n"), 0);
    // Only `pre` on an event is refused in this mode. Module B uses `pre(?S)` in an expression and
    // must still be accepted.
    EXPECT_EQ(ErrorsDetected, errors + 1);
    ASSERT_EQ(modules.size(), 1u);
    EXPECT_STREQ(modules[0]->name->str(), "B");
    Restore();
}

TEST(Grammar, DeepAndLongInputs) {
    Restore();
    const int depth = 20000;
    std::string nested = std::string(depth, '[') + "nothing" + std::string(depth, ']');
    Instruction *body = Body(nested);
    int levels = 0;
    // Walks down in a loop instead of calling Show, which would go one call deeper for each of the
    // 20000 levels.
    while (auto *sub = dynamic_cast<SubInstruction *>(body)) {
        body = sub->instruction;
        ++levels;
    }
    EXPECT_EQ(levels, depth);
    EXPECT_NE(dynamic_cast<RealNothing *>(body), nullptr);

    std::string expression = "x := ";
    for (int i = 0; i < depth; ++i) expression += "(";
    expression += "1" + std::string(depth, ')');
    // Only the outermost node is checked; the point is that 20000 nested parentheses are parsed at
    // all.
    EXPECT_NE(dynamic_cast<Assignment *>(Body(expression)), nullptr);

    const int count = 100000;
    std::string sequence;
    for (int i = 0; i < count; ++i) sequence += "emit S;\n";
    auto *long_sequence = dynamic_cast<Sequence *>(Body(sequence));
    ASSERT_NE(long_sequence, nullptr);
    int length = 0;
    for (InstructionList *l = long_sequence->instructions; l; l = l->next) ++length;
    // One more than the number of emits, because the semicolon after the last one adds a supplied
    // empty statement.
    EXPECT_EQ(length, count + 1);
    std::string branches = "nothing";
    // Starts at 1 since the first branch is already in the string. With no trailing separator, the
    // parallel has exactly `count` branches.
    for (int i = 1; i < count; ++i) branches += " || nothing";
    auto *parallel = dynamic_cast<Parallel *>(Body(branches));
    ASSERT_NE(parallel, nullptr);
    length = 0;
    for (ParallelBranchList *l = parallel->branches; l; l = l->next) ++length;
    EXPECT_EQ(length, count);
}

}  // namespace
