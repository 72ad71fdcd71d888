/* The object-code reader's grammar: one module frame (header, name, thirteen declaration tables,
   body, "endmodule:") for oc, sc, ssc and the lc header form. It builds the module of the model
   and notes each part of the module it comes to, which the reader hands its caller in turn; each
   state or sub-dag of automaton code goes to the caller's sink as soon as it is read. A push
   parser: the reader gives it one token at a time and stops between the parts. */

%code requires {
#include "common/action.h"
#include "common/action_tree.h"
#include "common/equation.h"
#include "common/expression.h"
#include "common/module.h"
#include "common/net.h"
#include "common/pragma_instance.h"

struct ReadState;

struct IndexValue {
    int value;
    int kind;  // Index::IndexType
};

// What a net line says after its number and name; the net is built once its pragmas are read.
struct NetForm {
    enum Kind { Plain, Input, Output, Halting, Return, Ift, Act, Single, Selectinc, Sig, Reg, Halt };
    Kind kind;
    int first = 0, second = 0;  // signal, action, return, halt numbers or the register's initial value
    IndexList *access = nullptr;
    NetExpr *expression = nullptr;
};
}

%code {
#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "common/frame.h"
#include "common/hooks.h"
#include "common/lexer.h"
#include "common/read_state.h"
#include "common/store.h"
#include "tessil/hooks.h"
#include "tessil/sform.h"

void ocerror(ReadState &r, const char *text);

static const char *ObjectCodeParserText(const char *text) {
    return std::strcmp(text, "memory exhausted") == 0 ? "yacc stack overflow" : text;
}
#define YY_(text) ObjectCodeParserText(text)
#define YYINITDEPTH 150
#define YYMAXDEPTH 10000000

static Index MakeIndex(IndexValue v) { return Index::Make(v.value, Index::IndexType(v.kind)); }

// Refuses a number that does not fit its table: a syntax error, and the parse stops.
#define REFUSE(text) do { r.Error(text); YYABORT; } while (0)
#define CHECK(condition, text) do { if (!(condition)) REFUSE(text); } while (0)
// Refuses a row's number (out of its table or given twice) at the row's own line.
#define CHECK_ROW(condition, text) \
    do { if (!(condition)) { r.lexer.ReportFromLine(r.rowLine); REFUSE(text); } } while (0)

void ReadState::Error(const char *text) {
    if (parts.empty()) return ReaderError(text);
    parts.push_back(Part::Error);
    errors.push_back(text);
}

void ReadState::ReportErrors() {
    while (!parts.empty() && parts.front() == Part::Error) {
        std::string text = errors.front();
        parts.pop_front();
        errors.pop_front();
        ReaderError(text.c_str());
    }
}

// A numbered index that names a slot of a table of count slots.
static bool IsSlot(IndexValue v, int count) {
    return v.kind == Index::Integer && v.value >= 0 && v.value < count;
}

// The declared counts of the module's tables (0: none declared).
static int Instances() { return TableCount(TheModulePointer->instances); }
static int Types() { return TableCount(TheModulePointer->types); }
static int Constants() { return TableCount(TheModulePointer->constants); }
static int Functions() { return TableCount(TheModulePointer->functions); }
static int Procedures() { return TableCount(TheModulePointer->procedures); }
static int Signals() { return TableCount(TheModulePointer->signals); }
static int Implications() { return TableCount(TheModulePointer->implications); }
static int Exclusions() { return TableCount(TheModulePointer->exclusions); }
static int Variables() { return TableCount(TheModulePointer->variables); }
static int Tasks() { return TableCount(TheModulePointer->tasks); }
static int Execs() { return TableCount(TheModulePointer->execs); }
static int Actions() { return TableCount(TheModulePointer->actions); }
static int Halts() { return TableCount(TheModulePointer->halts); }

static void DeleteWaitingDag(WaitingDag &w) {
    if (w.items)
        for (int i = 0; i < w.items->Length(); ++i) DeleteActionTree((*w.items)[i]);
    delete w.items;
    delete w.actions;
    delete w.pragmas;
    delete w.set;
}

void ReadState::ForgetWaitingDags() {
    for (auto &waiting : waitingDags) DeleteWaitingDag(waiting.second);
    waitingDags.clear();
    if (tailCall) DeleteWaitingDag(*tailCall);
    delete tailCall;
    tailCall = nullptr;
}

void ReadState::ResetAutomaton() {
    dagsSectionRead = false;
    currentSubDag = -1;
    readDags.clear();
    dagCalls.clear();
    readStates.clear();
    largestDagStateCall = -1;
    ForgetWaitingDags();
}

// A leaf's next state: sub-dags come before the states section and are checked against it there.
bool ReadState::NoteStateCall(int number) {
    if (number < 0) return false;
    if (currentSubDag >= 0 && TheModulePointer->states == 0) {
        if (number > largestDagStateCall) largestDagStateCall = number;
        return true;
    }
    return number < TheModulePointer->states;
}

// A call of a sub-dag must name one of the section, read as the same kind (open or closed).
bool ReadState::NoteDagCall(int number, int open) {
    if (number < 0 || number >= TheModulePointer->subDags) return false;
    auto read = readDags.find(number);
    if (read != readDags.end() && read->second >= 0) return read->second == open;
    dagCalls.emplace_back(number, open);
    return true;
}

bool ReadState::DagCallsFit() {
    for (auto &call : dagCalls) {
        auto read = readDags.find(call.first);
        if (read == readDags.end() || read->second != call.second) return false;
    }
    dagCalls.clear();
    return true;
}

// A test action: one body that tests (a signal, a condition or a counter).
static bool IsTestAction(const ReadState &r, int n) {
    Action *a = n >= 0 && n < r.declaredActions ? TheModulePointer->actions->Get(n) : nullptr;
    if (!a || a->NumberOfBodies() != 1) return false;
    const ActionBody *b = a->First();
    return b->IsPresent() || b->IsIf() || b->IsDsz();
}

// An action run in sequence; a test there would move the code pointer of array code.
static bool IsSequenceAction(const ReadState &r, int n) {
    return n >= 0 && n < r.declaredActions && TheModulePointer->actions->Get(n) && !IsTestAction(r, n);
}

int ReadState::ProcessActionIndex(int n) {
    Action *action = ActionOfNum(n);
    if (action->IsIgnored()) return 1;
    action->FillPragmaSet(*listSet);
    return 0;
}

// The awaited pragma of the latest leaf goes to its state.
void ReadState::ForgetAwaitedPragma() {
    module_store::Drop(awaitedPragma);
    awaitedPragma = nullptr;
}

void ReadState::TakeAwaitedPragma(PragmaList &pragmas) {
    ForgetAwaitedPragma();
    awaitedPragma = pragmas.RemoveAwaited();
}

void ReadState::EndBranch() {
    ListSet *branch = listSet;
    listSet = branch->parent;
    delete branch;
}

// A state or sub-dag goes to the sink as soon as it is read, then is forgotten.
void ReadState::HandOn(State *state) {
    if (!sink) InternalError("reader", 0, "a state outside a body");
    sink->TakeState(*state);
    delete state;
}

void ReadState::ProcessTree(State *state) {
    HandOn(state);
    delete listSet;
    listSet = nullptr;
    ForgetAwaitedPragma();
}

/* Builds and hands on a line that ends in a call of a sub-dag of that kind, then every line that
   waited for it, and for those in turn. */
void ReadState::WriteTailCallDag(WaitingDag first, int open) {
    std::vector<std::pair<WaitingDag, int>> ready{{first, open}};
    while (!ready.empty()) {
        WaitingDag w = ready.back().first;
        open = ready.back().second;
        ready.pop_back();
        State *dag;
        if (open) {
            // An open sub-dag whose last item calls the open sub-dag, then comes to its end.
            ActionTree *call = new NewOpenDag(*w.actions, w.target, *w.pragmas, *w.set);
            if (w.items) w.items->Cons(*call);
            else w.items = new ActionTreeList(*call);
            dag = new OpenSubDag(w.number, *LinkOpenTests(*w.items, new LinearActionTree(*new IndexList)));
        } else {
            ActionTree *call = new NewClosedDag(*w.actions, w.target, *w.pragmas, *w.set, settings.countLocalEmitted);
            dag = new ClosedSubDag(w.number, *(w.items ? LinkOpenTests(*w.items, call) : call));
        }
        delete w.items;
        readDags[w.number] = open;
        HandOn(dag);
        delete w.set;
        auto waiting = waitingDags.equal_range(w.number);
        for (auto i = waiting.first; i != waiting.second; ++i) ready.emplace_back(i->second, open);
        waitingDags.erase(waiting.first, waiting.second);
    }
}

// The end of a line whose last item is a call "{j};": handed on now when j is read, else later.
void ReadState::EndTailCallDag() {
    WaitingDag w = *tailCall;
    delete tailCall;
    tailCall = nullptr;
    w.set = listSet;
    listSet = nullptr;
    ForgetAwaitedPragma();
    auto read = readDags.find(w.target);
    if (read != readDags.end() && read->second >= 0) {
        WriteTailCallDag(w, read->second);
    } else {
        readDags[w.number] = -1;
        waitingDags.emplace(w.target, w);
    }
}

// A sub-dag line read: the lines that wait for it are handed on.
void ReadState::DagLineRead(int number, int open) {
    readDags[number] = open;
    auto waiting = waitingDags.equal_range(number);
    std::vector<WaitingDag> ready;
    for (auto i = waiting.first; i != waiting.second; ++i) ready.push_back(i->second);
    waitingDags.erase(waiting.first, waiting.second);
    for (auto &w : ready) WriteTailCallDag(w, open);
}

void ReadState::ModuleStart(char *header, bool isSequential) {
    // The module before is freed before anything of this one is read.
    if (ended) InternalError("reader", 0, "a module read before the last one was freed");
    sequential = isSequential;
    lexer.ReadPragmaKinds(~0u);
    ReaderSettings::Header use = settings.header(header);
    cascade = use == ReaderSettings::Header::Cascade;
    if (use == ReaderSettings::Header::Refused) BadVersion_Fatal();
    module_store::Begin();
    InitStatistics();
    ResetAutomaton();
    PragmaList::ResetComputedFlags();
}

// Whether the token the parser has read ahead (none: YYEMPTY) carries a text of the lexer.
static bool LookAheadText(int token) {
    return token == IDENTIFIER || token == ASSIGN_IDENTIFIER || token == STRING || token == FLOAT || token == DOUBLE;
}

void ReadState::ModuleName(char *name) {
    TheModulePointer = new Module(name);
    TheModulePointer->sequential = sequential;
    TheModulePointer->cascade = cascade;
    if (settings.verbose) ProducingCodeForModule_Verb(name);
    parts.push_back(Part::Named);
}

// lookAhead: the parser has read the next token already, and it carries a text.
void ReadState::ModuleEnd(bool footer, bool lookAhead) {
    lexer.ReadPragmaKinds(~0u);
    // Pragmas read after the module's last item belong to none of its items, nor to the next
    // module's first one.
    delete lexer.TakePragmas();
    parts.push_back(footer && !cascade ? Part::EndWithFooter : Part::End);
    ended = true;
    lookAheadText = lookAhead;
}

void ReadState::ReleaseModule() {
    if (!ended) return;
    ended = false;
    delete TheModulePointer;
    TheModulePointer = nullptr;
    module_store::Release(lookAheadText);
    cascade = false;
    PrintStatistics();
    PrintMemStats();
}

void ReadState::StartActions(int count) {
    TheModulePointer->compoundActions = false;
    declaredActions = count;
    TheModulePointer->actions = new ActionTable(count + (FalseActionFlag ? 1 : 0) + (ChangeDagActionFlag ? 2 : 0));
    ActionInitializations();
}

static void EndActions() {
    CreateChangeDagAction();
    FalseAction();
    ActionRenamingIndex();
}

static void StoreAction(int number, Action *action) {
    TheModulePointer->actions->Slot(number) = action;
    action->SetOriginalIndex(Index(number, 0));
    if (!action->IsIgnored()) {
        action->GetIndexList().Append(Index(number, 0));
        ++NumberOfUsefullActions;
    }
}

void ReadState::StartEquation(int number) {
    equationBeingRead = number;
    usedWires.clear();
    usedWireList = &usedWires;
    equationHasTests = 0;
    singleWireInput = 0;
}

// The operands read, packed into their equation when each fits (the usual case), else made an
// expression.
EquationArgument ReadState::ReadArgument(int op) {
    packedOperands.clear();
    bool packs = true;
    for (const EquationTerm &t : terms) {
        packs = packs && t.Packs();
        if (packs) packedOperands.push_back(t.Packed());
    }
    if (packs) return EquationArgument(EquationArgument::Operator(op), packedOperands);
    const EquationTable &table = *TheModulePointer->equations;
    std::vector<Expression *> operands;
    for (const EquationTerm &t : terms) operands.push_back(table.TermExpression(t));
    return EquationArgument(*EquationArgument::Of(EquationArgument::Operator(op), operands));
}

// Whether a term is an equation's own value, unnegated.
static bool IsBareWire(const EquationTerm &t) { return t.kind == EquationTerm::Wire && t.negations == 0; }

// The equation numbers an equation refers to must name slots of the table.
static bool EquationNumbersFit(WireNumbers numbers) {
    int n = TheModulePointer->equations->NumberOfEquations();
    for (int w : numbers)
        if (w < 0 || w >= n) return false;
    return true;
}

// The pragmas of an equation less the kinds nobody reads (null when none is left); the dropped
// ones are freed at once.
PragmaList *ReadState::KeptEquationPragmas(PragmaList *pragmas) const {
    unsigned kinds = settings.equationPragmaKinds;
    if (kinds == ~0u || pragmas->Empty()) return pragmas;
    PragmaList *kept = nullptr;  // most equations keep none
    PragmaListIterator next(*pragmas);
    while (Pragma *p = next()) {
        if (PragmaKindIn(kinds, p->Kind())) {
            if (!kept) kept = new PragmaList;
            kept->Append(p);
        } else {
            module_store::Drop(p);
        }
    }
    delete pragmas;
    return kept;
}


static bool StoreEquation(Equation *equation) {
    EquationTable *table = TheModulePointer->equations;
    int number = equation->EquationNum();
    // Registers take the last slots of the table and nothing else does: variable allocation
    // relies on that split.
    bool registerSlot = number >= table->GetNumberOfRealWires();
    if (number < 0 || number >= table->NumberOfEquations() || table->Get(number) ||
        registerSlot != (equation->IsRegisterEquation() != 0) || !EquationNumbersFit(equation->UsedWireNumList())) {
        delete equation;
        return false;
    }
    table->SetEquation(equation);
    return true;
}

// Whether the equation a term names holds a value there: an action equation has no storage, so
// only sequential code may name it.
bool ReadState::NamesValue(const EquationTable &table, int number) const {
    return number >= 0 && number < table.NumberOfEquations() &&
           (TheModulePointer->sequential || !table.Get(number)->IsActionEquation());
}

// The equations named by the terms of every equation, of the returned and of the halting
// expression (those two may negate their equation).
bool ReadState::EquationReferencesFit(const EquationTable &table) const {
    for (int i = 0; i < table.NumberOfEquations(); ++i) {
        for (int wire : table.Get(i)->UsedWireNumList())
            if (!NamesValue(table, wire)) return false;
    }
    std::vector<const Expression *> stack{table.Returned(), table.Halting()};
    while (!stack.empty()) {
        const Expression *e = stack.back();
        stack.pop_back();
        if (!e) continue;
        if (e->IsEquationExpression()) {
            if (!NamesValue(table, static_cast<const EquationExpression *>(e)->Number())) return false;
        } else if (e->IsFunctionCallExpression()) {
            for (const Expression *argument : static_cast<const FunctionCallExpression *>(e)->Arguments())
                stack.push_back(argument);
        }
    }
    return true;
}

// "-" and the digits, in a copy that lives as long as the expression.
static char *Negated(char *digits) {
    char *text = new char[std::strlen(digits) + 2];
    text[0] = '-';
    std::strcpy(text + 1, digits);
    return module_store::Keep(text);
}

static bool IsActionSlot(int n) {
    ActionTable *actions = TheModulePointer->actions;
    return actions->Get(n) != nullptr;
}

// A net operand or access: a net of the table, or $0 (false) and $1 (true).
static bool IsNetIndex(IndexValue v) {
    int n = TheModulePointer->nets->NumberOfNets();
    if (v.kind == Index::Predefined) return v.value == 0 || v.value == 1;
    return IsSlot(v, n);
}

static NetForm *MakeNetForm(NetForm::Kind kind, IndexList *access, NetExpr *expression, int first = 0,
                            int second = 0) {
    NetForm *form = new NetForm;
    form->kind = kind;
    form->access = access;
    form->expression = expression;
    form->first = first;
    form->second = second;
    return form;
}

static Net *MakeNet(int number, char *name, const NetForm &f) {
    Index label(number, 0);
    const IndexList &a = *f.access;
    switch (f.kind) {
    case NetForm::Plain: return new Net(label, name, a, f.expression);
    case NetForm::Input: return new InputNet(label, name, f.first, f.second, a);
    case NetForm::Output: return new OutputNet(label, name, f.first, f.second, a, f.expression);
    case NetForm::Halting: return new HaltingNet(label, name, a, f.expression);
    case NetForm::Return: return new ReturnNet(label, name, f.first, a, f.expression);
    case NetForm::Ift: return new IftNet(label, name, f.first, a, f.expression);
    case NetForm::Act: return new ActionNet(label, name, f.first, a, f.expression);
    case NetForm::Single: return new SingleNet(label, name, f.first, a, f.expression);
    case NetForm::Selectinc: return new SelectincNet(label, name, a, f.expression);
    case NetForm::Sig: return new SignalNet(label, name, f.first, a, f.expression);
    case NetForm::Reg: return new RegNet(label, name, a, f.first, f.expression);
    case NetForm::Halt: return new HaltNet(label, name, f.first, a, f.second, f.expression);
    }
    return nullptr;
}

// The signal pragmas of a net name signals of the module.
static bool SignalPragmasFit(const PragmaList &pragmas) {
    PragmaListIterator next(pragmas);
    while (Pragma *p = next()) {
        int kind = p->Kind();
        if ((kind == Pragma::SiesPragmaKind || kind == Pragma::SipsPragmaKind || kind == Pragma::SiasPragmaKind) &&
            !(TheModulePointer->signals &&
              TheModulePointer->signals->Get(static_cast<SigIncarnPragma *>(p)->SignalNum())))
            return false;
    }
    return true;
}

static bool InRange(int n, int count) { return n >= 0 && n < count; }

// The numbers a line's pragmas hold fit their tables: the signals of a previous:, of a signal
// incarnation and of an awaited: or emitted: list; the halts of a haltset:; the instance of an inst:
// and of a locator (-1 there is none). Null when they fit, else what does not.
const char *ReadState::PragmaNumbersMisfit(const PragmaList &pragmas) {
    PragmaListIterator next(pragmas);
    while (Pragma *p = next())
        if (const char *misfit = PragmaNumbersMisfit(*p)) return misfit;
    return nullptr;
}

// The same for one pragma (a dropped one too).
const char *ReadState::PragmaNumbersMisfit(const Pragma &pragma) {
    const Pragma *p = &pragma;
    int kind = p->Kind();
    switch (kind) {
    case Pragma::PreviousPragmaKind:
        if (signalsDeclared && !InRange(static_cast<const PreviousPragma *>(p)->PreviousNum(), Signals()))
            return "bad signal number";
        break;
    case Pragma::SipPragmaKind: case Pragma::SiuPragmaKind: case Pragma::SiesPragmaKind:
    case Pragma::SiusPragmaKind: case Pragma::SipsPragmaKind: case Pragma::SiasPragmaKind:
        if (signalsDeclared && !InRange(static_cast<const SigIncarnPragma *>(p)->SignalNum(), Signals()))
            return "bad signal number";
        break;
    case Pragma::AwaitedPragmaKind: case Pragma::EmittedPragmaKind: case Pragma::HaltsetPragmaKind: {
        bool halts = kind == Pragma::HaltsetPragmaKind;
        if (!(halts ? haltsDeclared : signalsDeclared) && !halts) break;
        IndexListIterator indexes(static_cast<const IndexListPragma *>(p)->GetIndexList());
        while (Index *i = indexes()) {
            if (!i->IsInteger()) continue;
            // A variable's haltset comes before the halts: checked once they are read.
            if (halts && !haltsDeclared) {
                if (i->Value() < 0) return "bad halt number";
                earlyHalts.push_back(i->Value());
            } else if (!InRange(i->Value(), halts ? Halts() : Signals())) {
                return halts ? "bad halt number" : "bad signal number";
            }
        }
        break;
    }
    default:
        break;
    }
    return PragmaInstanceFits(*p, Instances()) ? nullptr : "bad instance number";
}

// The halts named before the halt table was read fit it.
bool ReadState::EarlyHaltsFit() {
    for (int halt : earlyHalts)
        if (!InRange(halt, Halts())) return false;
    earlyHalts.clear();
    return true;
}

// The signals a variable's pragmas name (its value, its previous value, its presence) are checked
// as the lexer reads each pragma, with its text: the table is the module's signals read before.
static void StartVariablePragmas(ReadState &r) {
    r.variablePragmas.ClearSignals();
    for (int i = 0; TheModulePointer->signals && i < Signals(); ++i)
        if (const GenericSignal *declared = TheModulePointer->signals->Get(i))
            r.variablePragmas.Signal(i, declared->pure);
    r.variablePragmas.NextVariable();
    r.lexer.checkRead = [&r](const Pragma &p, const char *text) { return r.variablePragmas.Misfit(p, text); };
}
}


/* One conflict, meant: after "{j}" a ";" ends the call itself (the tail call of a sub-dag line or
   of a state), which the parser shifts rather than end an open sub-dag line there. */
%expect 1

%define api.pure full
%define api.push-pull push
%parse-param { ReadState &r }

%union {
    int integer;
    char *text;
    IndexValue index;
    IndexList *indexes;
    Expression *expression;
    EquationTerm term;
    ExpressionList *expressions;
    PragmaList *pragmas;
    ActionBody *body;
    Action *action;
    SignalChannel *channel;
    ActionTree *tree;
    ActionTreeList *trees;
    NetForm *netForm;
    NetExpr *netExpr;
    SignedNetList *netOperands;
}

%token <text> IDENTIFIER 257
%token <integer> INTEGER 258
%token <text> STRING 259 FLOAT 260 DOUBLE 261
%token MODULE 262 INSTANCES 263 ROOT 264 TYPES 265 CONSTANTS 266 FUNCTIONS 267 PROCEDURES 268
%token <text> ASSIGN_IDENTIFIER 269
%token TASKS 270 EXECS 271 VARIABLES 272 VALUE 273 SIGNALS 276 INPUT 277 INPUTOUTPUT 278
%token OUTPUT 279 LOCAL 280 EXCEPTION 281 SENSOR 282 SINGLE 283 PURE 284 MULTIPLE 285 BOOL 286
%token IMPLICATIONS 287 EXCLUSIONS 288 HALTS 289 ACTIONS 290 GOTO 291 PRESENT 292 CALL 293
%token COMBINE 294 RESET 295 IF 296 DSZ 297 START 298 KILL 299 SUSPEND 300 ACTIVATE 301
%token RETURN 302 ACT 303 STATEMENTS 304 NETS 305 DAGS 306 STATES 307 CALLS 308 STARTPOINT 309
%token SINK 310 IFT 311 SELECTINC 312 SIG 313 ACCESS 314 ANDNOT 315 HALT 316 SEQUENTIAL 317
%token EQUATIONS 318 REGISTERS 319 HALTING 320 WIRE 321 REG 322 REG0 323 REG1 324 COND 325
%token AND 326 OR 327 MODULES 328 EXECUTE 329 INTER 330 END 331 ENDMODULE 332

%type <text> name
%type <integer> sequential slot variable_slot equation_start
%type <index> index opt_index bool variable_type
%type <indexes> index_list indexes
%type <expression> expression literal
%type <term> term
%type <integer> equation_expression
%type <expressions> expression_list expressions
%type <pragmas> pragmas
%type <body> action_body
%type <action> action_bodies
%type <channel> channel
%type <index> opt_halt
%type <index> test_index
%type <integer> opt_sink
%type <tree> closed_tree open_tree closed_end open_element closed_branch open_branch
%type <trees> open_elements
%type <indexes> action_numbers
%type <index> net_index
%type <indexes> access net_indexes
%type <netForm> net_form
%type <netExpr> net_expression
%type <netOperands> signed_nets signed_net
%type <integer> net_label register_init net_signal net_action

%%

/* Every input holds a module at least: an empty one would give an empty output without a word. */
file
    : { r.moduleInInput = false; } input { if (!r.moduleInInput) ocerror(r, "no module"); }
    ;

input
    : %empty
    | input module
    ;

module
    : module_start MODULE name { r.ModuleName($3); r.signalsDeclared = r.haltsDeclared = false; r.earlyHalts.clear(); }
      declarations
      {
          const char *what = nullptr;
          CHECK(CheckModuleReferences(what), what);
          r.parts.push_back(ReadState::Part::Declared);
      }
      module_end
    ;

/* The automaton generator writes its header once, before the first module of its output: a later
   module without header word takes the previous one's. */
module_start
    : IDENTIFIER sequential
      {
          r.moduleInInput = true;
          r.lastHeader = $1;
          r.lastSequential = $2;
          r.ModuleStart($1, $2);
      }
    | %empty
      {
          CHECK(!r.lastHeader.empty(), "module without header");
          char *header = module_store::Keep(new char[r.lastHeader.size() + 1]);
          std::strcpy(header, r.lastHeader.c_str());
          r.ModuleStart(header, r.lastSequential);
      }
    ;

sequential
    : %empty { $$ = 0; }
    | SEQUENTIAL { $$ = 1; }
    ;

name
    : IDENTIFIER { $$ = $1; }
    ;

module_end
    : body ENDMODULE { r.ModuleEnd(true, LookAheadText(yychar)); }
    | STATEMENTS
      {
          r.parts.push_back(ReadState::Part::Statements);
          r.skipToEndmodule = true;
      }
      ENDMODULE { r.ModuleEnd(false, LookAheadText(yychar)); }
    | error ENDMODULE { r.ModuleEnd(false, LookAheadText(yychar)); }
    ;

/* Common constructs. */

index
    : INTEGER { $$ = IndexValue{$1, Index::Integer}; }
    | '$' INTEGER { $$ = IndexValue{$2, Index::Predefined}; }
    ;

opt_index
    : '-' { $$ = IndexValue{-1, Index::Undefined}; }
    | index { $$ = $1; }
    ;

index_list
    : %empty { $$ = new IndexList; }
    | indexes { $$ = $1; }
    ;

indexes
    : index { $$ = new IndexList(MakeIndex($1)); }
    | indexes ',' index { $1->Append(MakeIndex($3)); $$ = $1; }
    ;

pragmas
    : %empty
      {
          // Once the token after the item is read, its pragmas are read too; reading on would take
          // those of the token after it, and its line.
          if (yychar == YYEMPTY) r.lexer.ReadRemainingPragmas();
          $$ = r.lexer.TakePragmas();
          // The report names the line of the pragmas, not that of the token read after them.
          const char *misfit = r.PragmaNumbersMisfit(*$$);
          if (misfit) r.lexer.ReportFromLine(r.lexer.PragmaLine());
          else misfit = r.lexer.TakePragmaMisfit();
          if (misfit) REFUSE(misfit);
      }
    ;

/* The entry number of a line. */
slot
    : INTEGER ':' { r.rowLine = r.lexer.Line(); $$ = $1; }
    ;

declarations
    : instances types constants functions procedures signals implications exclusions variables tasks
      execs actions halts
    ;

instances
    : %empty
    | INSTANCES INTEGER ROOT index
      {
          CHECK($2 >= 0, "bad table count");
          CHECK($2 == 0 || IsSlot($4, $2), "bad root instance");
          if ($2 != 0) TheModulePointer->instances = new InstanceTable($2, MakeIndex($4));
      }
      instance_lines END
      { CHECK(Whole(TheModulePointer->instances), "missing instance"); }
    ;

instance_lines
    : %empty
    | instance_lines instance_line
    ;

instance_line
    : slot name opt_index STRING STRING pragmas
      {
          CHECK_ROW($1 >= 0 && $1 < Instances() && !TheModulePointer->instances->Get($1), "bad instance number");
          CHECK($3.kind == Index::Undefined || IsSlot($3, Instances()), "bad father instance");
          TheModulePointer->instances->Slot($1) =
              new Instance(Index($1, 0), $2, $2, MakeIndex($3), $4, $5, $6);
      }
    | slot name '/' name opt_index STRING STRING pragmas
      {
          CHECK_ROW($1 >= 0 && $1 < Instances() && !TheModulePointer->instances->Get($1), "bad instance number");
          CHECK($5.kind == Index::Undefined || IsSlot($5, Instances()), "bad father instance");
          TheModulePointer->instances->Slot($1) =
              new Instance(Index($1, 0), $2, $4, MakeIndex($5), $6, $7, $8);
      }
    ;

types
    : %empty
    | TYPES INTEGER
      {
          CHECK($2 >= 0, "bad table count");
          if ($2 != 0) TheModulePointer->types = new TypeTable($2);
      }
      type_lines END
      { CHECK(Whole(TheModulePointer->types), "missing type"); }
    ;

type_lines
    : %empty
    | type_lines slot name opt_index opt_index opt_index opt_index pragmas
      {
          CHECK_ROW($2 >= 0 && $2 < Types() && !TheModulePointer->types->Get($2), "bad type number");
          TheModulePointer->types->Slot($2) =
              new Type(Index($2, 0), $3, MakeIndex($4), MakeIndex($5), MakeIndex($6), MakeIndex($7), $8);
      }
    ;

constants
    : %empty
    | CONSTANTS INTEGER
      {
          CHECK($2 >= 0, "bad table count");
          if ($2 != 0) TheModulePointer->constants = new ConstantTable($2);
      }
      constant_lines END
      {
          // The writers walk every entry of the table.
          CHECK(Whole(TheModulePointer->constants), "missing constant");
      }
    ;

constant_lines
    : %empty
    | constant_lines slot name index pragmas
      {
          CHECK_ROW($2 >= 0 && $2 < Constants() && !TheModulePointer->constants->Get($2), "bad constant number");
          TheModulePointer->constants->Slot($2) = new Constant(Index($2, 0), $3, MakeIndex($4), nullptr, $5);
      }
    | constant_lines slot name index VALUE expression pragmas
      {
          CHECK_ROW($2 >= 0 && $2 < Constants() && !TheModulePointer->constants->Get($2), "bad constant number");
          TheModulePointer->constants->Slot($2) = new Constant(Index($2, 0), $3, MakeIndex($4), $6, $7);
      }
    ;

functions
    : %empty
    | FUNCTIONS INTEGER
      {
          CHECK($2 >= 0, "bad table count");
          if ($2 != 0) TheModulePointer->functions = new FunctionTable($2);
      }
      function_lines END
      {
          // The writers walk every entry of the table.
          CHECK(Whole(TheModulePointer->functions), "missing function");
      }
    ;

function_lines
    : %empty
    | function_lines slot name '(' index_list ')' ':' index pragmas
      {
          CHECK_ROW($2 >= 0 && $2 < Functions() && !TheModulePointer->functions->Get($2), "bad function number");
          TheModulePointer->functions->Slot($2) = new Function(Index($2, 0), $3, *$5, MakeIndex($8), $9);
          delete $5;
      }
    ;

procedures
    : %empty
    | PROCEDURES INTEGER
      {
          CHECK($2 >= 0, "bad table count");
          if ($2 != 0) TheModulePointer->procedures = new ProcedureTable($2);
      }
      procedure_lines END
      {
          // The writers walk every entry of the table.
          CHECK(Whole(TheModulePointer->procedures), "missing procedure");
      }
    ;

procedure_lines
    : %empty
    | procedure_lines slot name '(' index_list ')' '(' index_list ')' pragmas
      {
          CHECK_ROW($2 >= 0 && $2 < Procedures() && !TheModulePointer->procedures->Get($2), "bad procedure number");
          TheModulePointer->procedures->Slot($2) = new Procedure(Index($2, 0), $3, *$5, *$8, 0, $10);
          delete $5;
          delete $8;
      }
    | procedure_lines slot ASSIGN_IDENTIFIER '(' index_list ')' '(' index_list ')' pragmas
      {
          CHECK_ROW($2 >= 0 && $2 < Procedures() && !TheModulePointer->procedures->Get($2), "bad procedure number");
          TheModulePointer->procedures->Slot($2) = new Procedure(Index($2, 0), $3, *$5, *$8, 1, $10);
          delete $5;
          delete $8;
      }
    ;

signals
    : %empty { r.signalsDeclared = true; }
    | SIGNALS INTEGER
      {
          CHECK($2 >= 0, "bad table count");
          r.signalsDeclared = true;
          if ($2 != 0) TheModulePointer->signals = new SignalTable($2);
      }
      signal_lines END
      {
          // The writers walk every entry of the table.
          CHECK(Whole(TheModulePointer->signals), "missing signal");
      }
    ;

signal_lines
    : %empty
    | signal_lines signal_line
    ;

signal_line
    : slot INPUT name opt_index channel bool pragmas
      {
          CHECK_ROW($1 >= 0 && $1 < Signals() && !TheModulePointer->signals->Get($1), "bad signal number");
          TheModulePointer->signals->Slot($1) = new Signal(Index($1, 0), $3, InputSignalType, MakeIndex($4),
                                                           Index(), MakeIndex($6), *$5, $7);
          delete $5;
          ++TheModulePointer->inputOrSensorSignals;
          PragmaList::AppendToAwaitedDefaultList(Index($1, 0));
      }
    | slot OUTPUT name opt_index channel bool pragmas
      {
          CHECK_ROW($1 >= 0 && $1 < Signals() && !TheModulePointer->signals->Get($1), "bad signal number");
          TheModulePointer->signals->Slot($1) = new Signal(Index($1, 0), $3, OutputSignalType, Index(),
                                                           MakeIndex($4), MakeIndex($6), *$5, $7);
          delete $5;
          ++TheModulePointer->outputSignals;
      }
    | slot INPUTOUTPUT name opt_index opt_index channel bool pragmas
      {
          CHECK_ROW($1 >= 0 && $1 < Signals() && !TheModulePointer->signals->Get($1), "bad signal number");
          TheModulePointer->signals->Slot($1) = new Signal(Index($1, 0), $3, InputOutputSignalType, MakeIndex($4),
                                                           MakeIndex($5), MakeIndex($7), *$6, $8);
          delete $6;
          ++TheModulePointer->inputOrSensorSignals;
          ++TheModulePointer->outputSignals;
          PragmaList::AppendToAwaitedDefaultList(Index($1, 0));
      }
    | slot LOCAL channel bool pragmas
      {
          CHECK_ROW($1 >= 0 && $1 < Signals() && !TheModulePointer->signals->Get($1), "bad signal number");
          TheModulePointer->signals->Slot($1) = new Signal(Index($1, 0), $5->GetName(), LocalSignalType, Index(),
                                                           Index(), MakeIndex($4), *$3, $5);
          delete $3;
          ++TheModulePointer->locals;
      }
    | slot EXCEPTION channel bool pragmas
      {
          CHECK_ROW($1 >= 0 && $1 < Signals() && !TheModulePointer->signals->Get($1), "bad signal number");
          TheModulePointer->signals->Slot($1) = new Signal(Index($1, 0), $5->GetName(), ExceptionSignalType,
                                                           Index(), Index(), MakeIndex($4), *$3, $5);
          delete $3;
          ++TheModulePointer->exceptions;
      }
    | slot SENSOR name channel bool pragmas
      {
          CHECK_ROW($1 >= 0 && $1 < Signals() && !TheModulePointer->signals->Get($1), "bad signal number");
          TheModulePointer->signals->Slot($1) = new Signal(Index($1, 0), $3, SensorSignalType, Index(), Index(),
                                                           MakeIndex($5), *$4, $6);
          delete $4;
          ++TheModulePointer->inputOrSensorSignals;
          ++TheModulePointer->sensors;
      }
    | slot RETURN name opt_index channel bool pragmas
      {
          CHECK_ROW($1 >= 0 && $1 < Signals() && !TheModulePointer->signals->Get($1), "bad signal number");
          TheModulePointer->signals->Slot($1) = new Signal(Index($1, 0), $3, ReturnSignalType, MakeIndex($4),
                                                           Index(), MakeIndex($6), *$5, $7);
          delete $5;
          ++TheModulePointer->returnSignals;
          PragmaList::AppendToAwaitedDefaultList(Index($1, 0));
      }
    ;

channel
    : PURE { $$ = new SignalChannel(); }
    | SINGLE index { $$ = new SignalChannel(MakeIndex($2)); }
    | MULTIPLE index index { $$ = new SignalChannel(MakeIndex($2), MakeIndex($3)); }
    ;

bool
    : %empty { $$ = IndexValue{-1, Index::Undefined}; }
    | BOOL index { $$ = $2; }
    ;

implications
    : %empty
    | IMPLICATIONS INTEGER
      {
          CHECK($2 >= 0, "bad table count");
          if ($2 != 0) TheModulePointer->implications = new ImplicationTable($2);
      }
      implication_lines END
      { CHECK(Whole(TheModulePointer->implications), "missing implication"); }
    ;

implication_lines
    : %empty
    | implication_lines slot index index pragmas
      {
          CHECK_ROW($2 >= 0 && $2 < Implications() && !TheModulePointer->implications->Get($2),
                "bad implication number");
          CHECK(IsSlot($3, Signals()) && IsSlot($4, Signals()), "bad signal number");
          TheModulePointer->implications->Slot($2) =
              new Implication(Index($2, 0), MakeIndex($3), MakeIndex($4), $5);
      }
    ;

exclusions
    : %empty
    | EXCLUSIONS INTEGER
      {
          CHECK($2 >= 0, "bad table count");
          if ($2 != 0) TheModulePointer->exclusions = new ExclusionTable($2);
      }
      exclusion_lines END
      { CHECK(Whole(TheModulePointer->exclusions), "missing exclusion"); }
    ;

exclusion_lines
    : %empty
    | exclusion_lines slot '(' index_list ')' pragmas
      {
          CHECK_ROW($2 >= 0 && $2 < Exclusions() && !TheModulePointer->exclusions->Get($2),
                "bad exclusion number");
          IndexListIterator next(*$4);
          while (Index *s = next()) CHECK(s->IsInteger() && s->Value() < Signals(), "bad signal number");
          TheModulePointer->exclusions->Slot($2) = new Exclusion(Index($2, 0), *$4, $6);
          delete $4;
      }
    ;

variables
    : %empty
    | VARIABLES INTEGER
      {
          CHECK($2 >= 0, "bad table count");
          if ($2 != 0) TheModulePointer->variables = new VariableTable($2);
          StartVariablePragmas(r);
      }
      variable_lines END
      {
          r.lexer.checkRead = nullptr;
          // The writers walk every entry of the table.
          CHECK(Whole(TheModulePointer->variables), "missing variable");
          // A valued signal takes the type of the variable that holds its value.
          for (int i = 0; i < Signals(); ++i) {
              Signal *s = TheModulePointer->signals->Get(i);
              if (!s || s->pure) continue;
              Variable *v = s->variable.IsInteger() ? TheModulePointer->variables
                                                      ? TheModulePointer->variables->Get(s->variable.Value())
                                                      : nullptr
                                                  : nullptr;
              CHECK(v, "bad signal variable");
              s->type = v->type;
          }
      }
    ;

variable_lines
    : %empty
    | variable_lines variable_slot variable_type pragmas
      {
          CHECK_ROW($2 >= 0 && $2 < Variables() && !TheModulePointer->variables->Get($2), "bad variable number");
          r.variablePragmas.NextVariable();
          TheModulePointer->variables->Slot($2) = new Variable(Index($2, 0), MakeIndex($3), nullptr, $4);
      }
    | variable_lines variable_slot variable_type VALUE expression pragmas
      {
          CHECK_ROW($2 >= 0 && $2 < Variables() && !TheModulePointer->variables->Get($2), "bad variable number");
          r.variablePragmas.NextVariable();
          TheModulePointer->variables->Slot($2) = new Variable(Index($2, 0), MakeIndex($3), $5, $6);
      }
    ;

/* Each reduced as soon as its last token is read, before a look-ahead: the pragmas read in between
   stand between the row's number and the end of its type. */
variable_slot
    : INTEGER { r.pragmasBeforeVariable = r.lexer.PragmasRead(); } ':' { r.rowLine = r.lexer.Line(); $$ = $1; }
    ;

variable_type
    : index
      {
          CHECK(r.lexer.PragmasRead() == r.pragmasBeforeVariable, "pragma before the variable's type");
          $$ = $1;
      }
    ;

tasks
    : %empty
    | TASKS INTEGER
      {
          CHECK($2 >= 0, "bad table count");
          if ($2 != 0) TheModulePointer->tasks = new TaskTable($2);
      }
      task_lines END
      {
          // The writers walk every task.
          CHECK(Whole(TheModulePointer->tasks), "missing task");
      }
    ;

task_lines
    : %empty
    | task_lines slot name '(' index_list ')' '(' index_list ')' pragmas
      {
          CHECK_ROW($2 >= 0 && $2 < Tasks() && !TheModulePointer->tasks->Get($2), "bad task number");
          TheModulePointer->tasks->Slot($2) = new Task(Index($2, 0), $3, *$5, *$8, $10);
          delete $5;
          delete $8;
      }
    ;

execs
    : %empty
    | EXECS INTEGER
      {
          CHECK($2 >= 0, "bad table count");
          if ($2 != 0) TheModulePointer->execs = new ExecTable($2);
      }
      exec_lines END
      {
          // The writers walk every exec.
          CHECK(Whole(TheModulePointer->execs), "missing exec");
      }
    ;

exec_lines
    : %empty
    | exec_lines slot index index '(' index_list ')' '(' expression_list ')' pragmas
      {
          CHECK_ROW($2 >= 0 && $2 < Execs() && !TheModulePointer->execs->Get($2), "bad exec number");
          CHECK(IsSlot($3, Tasks()) && TheModulePointer->tasks->Get($3.value), "bad task number");
          CHECK(IsSlot($4, Signals()) && TheModulePointer->signals->Get($4.value), "bad signal number");
          Exec *exec = new Exec(Index($2, 0), MakeIndex($3), MakeIndex($4), *$6, *$9, $11);
          delete $6;
          TheModulePointer->execs->Slot($2) = exec;
          Task *task = TheModulePointer->tasks->Get($3.value);
          Signal *signal = TheModulePointer->signals->Get($4.value);
          exec->ordinal = task->numberOfExecs;
          task->AddExec(MakeIndex($4));
          if (task->IsRdvTask()) signal->AddRdvExec(Index($2, 0));
          else signal->AddExec(Index($2, 0));
      }
    ;

actions
    : %empty { r.StartActions(0); EndActions(); }
    | ACTIONS INTEGER
      {
          // The reader adds up to three actions of its own after the declared ones.
          CHECK($2 >= 0 && $2 <= INT_MAX - 3, "bad table count");
          r.StartActions($2);
      }
      action_lines END
      { EndActions(); }
    ;

action_lines
    : %empty
    | action_lines slot action_bodies
      {
          CHECK_ROW($2 >= 0 && $2 < Actions() && !TheModulePointer->actions->Get($2), "bad action number");
          if ($3) StoreAction($2, $3);
      }
    ;

action_bodies
    : action_body { $$ = $1 ? new Action($1) : nullptr; }
    | action_bodies action_body
      {
          $$ = $1;
          if ($2) {
              if ($1) {
                  $1->Append($2);
                  TheModulePointer->compoundActions = true;
              } else {
                  $$ = new Action($2);
              }
          }
      }
    ;

action_body
    : GOTO pragmas { delete $2; $$ = nullptr; }
    | PRESENT index pragmas
      { CHECK(IsSlot($2, Signals()), "bad signal number"); $$ = new Present(MakeIndex($2), $3); }
    | OUTPUT index pragmas
      { CHECK(IsSlot($2, Signals()), "bad signal number"); $$ = new Output(MakeIndex($2), $3); }
    | CALL index '(' index_list ')' '(' expression_list ')' pragmas
      {
          CHECK($2.kind == Index::Predefined ? $2.value >= 0 && $2.value <= LastPredefinedProcedure
                                             : IsSlot($2, Procedures()) &&
                                                   TheModulePointer->procedures->Get($2.value),
                "bad procedure number");
          $$ = new Call(MakeIndex($2), *$4, *$7, $9);
          delete $4;
      }
    | COMBINE index expression pragmas
      { CHECK(IsSlot($2, Signals()), "bad signal number"); $$ = new Combine(MakeIndex($2), *$3, $4); }
    | RESET index pragmas
      {
          CHECK(IsSlot($2, Variables()) && TheModulePointer->variables->Get($2.value), "bad variable number");
          $$ = new Reset(MakeIndex($2), $3);
      }
    | IF expression pragmas { $$ = new If(*$2, $3); }
    | DSZ index pragmas
      { CHECK(IsSlot($2, Variables()), "bad variable number"); $$ = new Dsz(MakeIndex($2), $3); }
    | START index pragmas
      {
          CHECK(IsSlot($2, Execs()) && TheModulePointer->execs->Get($2.value), "bad exec number");
          $$ = new Start(MakeIndex($2), $3);
      }
    | KILL index pragmas
      { CHECK(IsSlot($2, Execs()), "bad exec number"); $$ = new Kill(MakeIndex($2), $3); }
    | SUSPEND index pragmas
      { CHECK(IsSlot($2, Execs()), "bad exec number"); $$ = new Suspend(MakeIndex($2), $3); }
    | ACTIVATE index pragmas
      { CHECK(IsSlot($2, Execs()), "bad exec number"); $$ = new Activate(MakeIndex($2), $3); }
    | RETURN index pragmas
      {
          CHECK(IsSlot($2, Execs()) && TheModulePointer->execs->Get($2.value), "bad exec number");
          $$ = new Return(MakeIndex($2), $3);
      }
    | ACT index pragmas
      { CHECK(IsSlot($2, Actions()), "bad action number"); $$ = new ActionRef(MakeIndex($2), $3); }
    ;

halts
    : %empty { r.haltsDeclared = true; CHECK(r.EarlyHaltsFit(), "bad halt number"); }
    | HALTS INTEGER
      {
          CHECK($2 >= 0, "bad table count");
          r.haltsDeclared = true;
          if ($2 != 0) TheModulePointer->halts = new HaltTable($2);
      }
      halt_lines END
      {
          // The C declares one halt per announced entry.
          CHECK(Whole(TheModulePointer->halts), "missing halt");
          CHECK(r.EarlyHaltsFit(), "bad halt number");
      }
    ;

halt_lines
    : %empty
    | halt_lines slot pragmas
      {
          CHECK_ROW($2 >= 0 && $2 < Halts() && !TheModulePointer->halts->Get($2), "bad halt number");
          TheModulePointer->halts->Slot($2) = new Halt(Index($2, 0), $3);
      }
    ;

/* Expressions. */

expression
    : '#' literal { $$ = $2; }
    | '#' STRING { $$ = new StringExpression($2); }
    | '@' index { $$ = new ConstantExpression(MakeIndex($2)); }
    | '?' index { $$ = new SensorExpression(MakeIndex($2)); }
    | index { $$ = new VariableExpression(MakeIndex($1)); }
    | index '(' expression_list ')' { $$ = new FunctionCallExpression(MakeIndex($1), *$3); }
    | expression '.' IDENTIFIER { $$ = new ReferenceExpression($1, $3); }
    ;

literal
    : INTEGER { $$ = new IntegerExpression($1); }
    | '-' INTEGER { $$ = new IntegerExpression(-$2); }
    | FLOAT { $$ = new FloatExpression($1); }
    | '-' FLOAT { $$ = new FloatExpression(Negated($2)); }
    | DOUBLE { $$ = new DoubleExpression($1); }
    | '-' DOUBLE { $$ = new DoubleExpression(Negated($2)); }
    ;

expression_list
    : %empty { $$ = new ExpressionList; }
    | expressions { $$ = $1; }
    ;

expressions
    : expression { $$ = new ExpressionList(*$1); }
    | expressions ',' expression { $1->Append(*$3); $$ = $1; }
    ;

/* Bodies. */

body
    : equations_body { r.parts.push_back(ReadState::Part::Engine); }
    | automaton_body { r.parts.push_back(ReadState::Part::Engine); }
    | nets_body { r.parts.push_back(ReadState::Part::Engine); }
    | unsupported_body
    ;

unsupported_body
    : MODULES
      {
          r.parts.push_back(ReadState::Part::Cascade);
          r.skipToEndmodule = true;
      }
    ;

/* The nets of an sc module. */

nets_body
    : NETS INTEGER REGISTERS INTEGER SIGNALS INTEGER
      {
          // The false and true nets take the two slots after the declared ones.
          CHECK($2 >= 0 && $2 <= INT_MAX - 2 && $4 >= 0 && $6 >= 0, "bad net count");
          TheModulePointer->nets = new NetTable($2, $4, $6);
      }
      net_lines END
      {
          NetTable *table = TheModulePointer->nets;
          int registers = 0;
          for (int i = 0; i < table->NumberOfNets(); ++i) {
              Net *net = table->Get(i);
              CHECK(net, "missing net");
              registers += net->IsRegNet();
          }
          CHECK(table->HaltingIndex().IsDefined(), "missing halting net");
          // The code written sizes its register array by the declared count.
          CHECK(registers == table->NumberOfRegisters(), "bad register count");
      }
    ;

net_lines
    : %empty
    | net_lines net_line
    ;

net_label
    : INTEGER ':'
      {
          CHECK($1 >= 0 && $1 < TheModulePointer->nets->NumberOfNets() && !TheModulePointer->nets->Get($1),
                "bad net number");
          $$ = $1;
      }
    ;

net_line
    : net_label name net_form pragmas
      {
          CHECK(SignalPragmasFit(*$4), "bad signal number");
          Net *net = MakeNet($1, $2, *$3);
          delete $3->access;
          NetForm::Kind kind = $3->kind;
          delete $3;
          TheModulePointer->nets->SetNet(net, *$4);
          delete $4;
          if (kind == NetForm::Halting) TheModulePointer->nets->SetHaltingNet(Index($1, 0));
          if (kind == NetForm::Return) TheModulePointer->nets->SetReturnNet(Index($1, 0));
      }
    ;

net_form
    : access net_expression { $$ = MakeNetForm(NetForm::Plain, $1, $2); }
    | INPUT net_signal IFT net_action access { $$ = MakeNetForm(NetForm::Input, $5, nullptr, $2, $4); }
    | OUTPUT net_signal ACT net_action access net_expression
      { $$ = MakeNetForm(NetForm::Output, $5, $6, $2, $4); }
    | HALTING access net_expression { $$ = MakeNetForm(NetForm::Halting, $2, $3); }
    | RETURN INTEGER access net_expression { $$ = MakeNetForm(NetForm::Return, $3, $4, $2); }
    | IFT net_action access net_expression { $$ = MakeNetForm(NetForm::Ift, $3, $4, $2); }
    | ACT net_action access net_expression { $$ = MakeNetForm(NetForm::Act, $3, $4, $2); }
    | SINGLE net_signal access net_expression { $$ = MakeNetForm(NetForm::Single, $3, $4, $2); }
    | SELECTINC access net_expression { $$ = MakeNetForm(NetForm::Selectinc, $2, $3); }
    | SIG net_signal access net_expression { $$ = MakeNetForm(NetForm::Sig, $3, $4, $2); }
    | access register_init net_expression { $$ = MakeNetForm(NetForm::Reg, $1, $3, $2); }
    | HALT INTEGER access register_init net_expression
      {
          CHECK($2 >= 0 && $2 < Halts(), "bad halt number");
          $$ = MakeNetForm(NetForm::Halt, $3, $5, $2, $4);
      }
    ;

net_signal
    : INTEGER { CHECK($1 >= 0 && $1 < Signals(), "bad signal number"); $$ = $1; }
    ;

net_action
    : INTEGER { CHECK(IsActionSlot($1), "bad action number"); $$ = $1; }
    ;

register_init
    : REG '$' INTEGER { CHECK($3 == 0 || $3 == 1, "bad register value"); $$ = $3; }
    ;

access
    : %empty { $$ = new IndexList; }
    | ACCESS '(' net_indexes ')' { $$ = $3; }
    ;

net_indexes
    : %empty { $$ = new IndexList; }
    | net_indexes net_index { $1->Append(MakeIndex($2)); $$ = $1; }
    ;

net_index
    : index { CHECK(IsNetIndex($1), "bad net number"); $$ = $1; }
    ;

net_expression
    : signed_net { $$ = new OrNetExpr(*$1); delete $1; }
    | OR '(' signed_nets ')' { $$ = new OrNetExpr(*$3); delete $3; }
    | AND '(' signed_nets ')' { $$ = new AndNetExpr(*$3); delete $3; }
    ;

signed_nets
    : %empty { $$ = new SignedNetList; }
    | signed_nets signed_net { $1->push_back($2->front()); delete $2; $$ = $1; }
    ;

signed_net
    : net_index { $$ = new SignedNetList{SignedNet(MakeIndex($1), 0)}; }
    | '!' net_index { $$ = new SignedNetList{SignedNet(MakeIndex($2), 1)}; }
    ;

/* Automaton bodies: optional shared sub-dags, then the states, each line one tree. */

automaton_body
    : states_section
    | dags_section states_section
    ;

dags_section
    : DAGS INTEGER CALLS INTEGER pragmas
      {
          delete $5;
          if (r.cascade) BadVersion_Fatal();
          CHECK($2 >= 0 && $4 >= 0, "bad table count");
          r.dagsSectionRead = 1;
          TheModulePointer->subDags = $2;
          if ($2 > 0 && !r.settings.acceptSubDags) CannotHandleSubDags_Fatal();
      }
      dag_lines END
      {
          // A line still waiting calls a sub-dag missing from the section, or one that waits for it.
          CHECK(r.waitingDags.empty() && int(r.readDags.size()) == TheModulePointer->subDags && r.DagCallsFit(),
                "missing sub-dag");
      }
    ;

dag_lines
    : %empty
    | dag_lines dag_line
    ;

dag_start
    : slot
      {
          CHECK($1 >= 0 && $1 < TheModulePointer->subDags && !r.readDags.count($1), "bad sub-dag number");
          r.currentSubDag = $1;
          r.listSet = new ListSet(nullptr);
      }
    ;

dag_line
    : dag_start closed_tree
      {
          // No tree: the line ends in a call "{j};" that takes sub-dag j's kind.
          if (!$2) {
              r.EndTailCallDag();
          } else {
              r.ProcessTree(new ClosedSubDag(r.currentSubDag, *$2));
              r.DagLineRead(r.currentSubDag, 0);
          }
      }
    | dag_start open_tree ';'
      {
          r.ProcessTree(new OpenSubDag(r.currentSubDag, *$2));
          r.DagLineRead(r.currentSubDag, 1);
      }
    ;

states_section
    : STATES INTEGER STARTPOINT INTEGER opt_sink CALLS INTEGER pragmas
      {
          delete $8;
          if (!r.dagsSectionRead && r.cascade) BadVersion_Fatal();
          CHECK($2 > 0 && $7 >= 0, "bad table count");
          CHECK($4 >= 0 && $4 < $2 && $5 < $2 && r.largestDagStateCall < $2, "bad state number");
          CHECK(r.DagCallsFit(), "bad sub-dag number");
          TheModulePointer->states = $2;
          r.currentSubDag = -1;
          TheModulePointer->initialState = $4;
          TheModulePointer->sinkState = $5;
      }
      state_lines END
      { CHECK(int(r.readStates.size()) == TheModulePointer->states, "missing state"); }
    ;

opt_sink
    : %empty { $$ = -1; }
    | SINK INTEGER { $$ = $2; }
    ;

state_lines
    : %empty
    | state_lines state_line
    ;

state_line
    : slot pragmas
      {
          CHECK($1 >= 0 && $1 < TheModulePointer->states && r.readStates.insert($1).second, "bad state number");
          r.listSet = new ListSet(nullptr);
          r.ForgetAwaitedPragma();
      }
      closed_tree pragmas
      {
          if (r.awaitedPragma) $5->Append(r.awaitedPragma);
          r.awaitedPragma = nullptr;
          r.ProcessTree(new State($1, *$4, *$2, *$5));
      }
    ;

/* A closed tree ends in a leaf or in a test of two closed branches; an open tree ends in a bare
   sequence of actions. Open items before the end are chained by their continuations. */

closed_tree
    : open_elements closed_end
      {
          if ($2) {
              $$ = $1 ? LinkOpenTests(*$1, $2) : $2;
              delete $1;
          } else {
              // The call that ends a sub-dag line is linked once its kind is known.
              r.tailCall->items = $1;
              $$ = nullptr;
          }
      }
    ;

open_tree
    : open_elements action_numbers
      {
          ActionTree *last = new LinearActionTree(*$2);
          $$ = $1 ? LinkOpenTests(*$1, last) : last;
          delete $1;
      }
    ;

open_elements
    : %empty { $$ = nullptr; }
    | open_elements open_element
      {
          if ($1) $1->Cons(*$2);
          $$ = $1 ? $1 : new ActionTreeList(*$2);
      }
    ;

closed_end
    : action_numbers '<' INTEGER '>' pragmas
      {
          CHECK(r.NoteStateCall($3), "bad state number");
          r.TakeAwaitedPragma(*$5);
          $$ = new NewState(*$1, $3, *$5, *r.listSet, r.settings.countLocalEmitted);
      }
    | action_numbers '[' INTEGER ']' pragmas
      {
          CHECK(r.NoteDagCall($3, 0), "bad sub-dag number");
          r.TakeAwaitedPragma(*$5);
          $$ = new NewClosedDag(*$1, $3, *$5, *r.listSet, r.settings.countLocalEmitted);
      }
    | action_numbers '{' INTEGER '}' ';' pragmas
      {
          /* The reaction goes on in sub-dag j to its end. Inside a state or a branch j must end
             in leaves; at the top level of a sub-dag line the line takes j's kind. */
          r.TakeAwaitedPragma(*$6);
          if (r.currentSubDag >= 0 && !r.listSet->parent) {
              CHECK($3 >= 0 && $3 < TheModulePointer->subDags, "bad sub-dag number");
              r.tailCall = new WaitingDag{r.currentSubDag, nullptr, $1, $3, $6, nullptr};
              $$ = nullptr;
          } else {
              CHECK(r.NoteDagCall($3, 0), "bad sub-dag number");
              $$ = new NewClosedDag(*$1, $3, *$6, *r.listSet, r.settings.countLocalEmitted);
          }
      }
    | action_numbers test_index closed_branch closed_branch
      { $$ = new ClosedTest(*$1, MakeIndex($2), $3, $4); }
    ;

open_element
    : action_numbers '{' INTEGER '}' pragmas
      {
          CHECK(r.NoteDagCall($3, 1), "bad sub-dag number");
          r.TakeAwaitedPragma(*$5);
          $$ = new NewOpenDag(*$1, $3, *$5, *r.listSet);
      }
    | action_numbers test_index open_branch closed_branch
      { $$ = new OpenTest(*$1, MakeIndex($2), $3, $4, nullptr); }
    | action_numbers test_index closed_branch open_branch
      { $$ = new OpenTest(*$1, MakeIndex($2), $3, $4, nullptr); }
    | action_numbers test_index open_branch open_branch
      { $$ = new OpenTest(*$1, MakeIndex($2), $3, $4, nullptr); }
    ;

/* The test keeps its number even when its action has nothing to add to the path's lists. */
test_index
    : index
      {
          CHECK($1.kind == Index::Integer && IsTestAction(r, $1.value), "bad test action");
          r.ProcessActionIndex($1.value);
          $$ = $1;
      }
    ;

closed_branch
    : branch_start closed_tree ')' { $$ = $2; r.EndBranch(); }
    ;

open_branch
    : branch_start open_tree ')' { $$ = $2; r.EndBranch(); }
    ;

/* Each branch gathers what its actions do in a set of its own, below the enclosing one. */
branch_start
    : '(' { r.listSet = new ListSet(r.listSet); }
    ;

action_numbers
    : %empty { $$ = new IndexList; }
    | action_numbers INTEGER
      {
          CHECK(IsSequenceAction(r, $2), "bad action number");
          if (!r.ProcessActionIndex($2)) $1->Append(Index($2, 0));
          $$ = $1;
      }
    ;

equations_body
    : EQUATIONS INTEGER REGISTERS INTEGER RETURN
      {
          CHECK($2 >= 0 && $4 >= 0 && $4 <= $2, "bad equation count");
          r.firstRegisterEquation = $2 - $4;
          r.equationCount = $2;
          r.usedWireList = nullptr;
          r.registerRank = 0;
          // The equations' pragmas of kinds nobody reads are not even kept for the moment.
          r.lexer.ReadPragmaKinds(r.settings.equationPragmaKinds);
          r.lexer.checkDropped = [&r](const Pragma &p) { return r.PragmaNumbersMisfit(p); };
      }
      term index HALTING term
      {
          CHECK($8.kind == Index::Integer, "bad halt index");
          TheModulePointer->equations =
              new EquationTable($2, $4, *NewTermExpression($7), MakeIndex($8), *NewTermExpression($10));
          CHECK(!IsBareWire($7) || $7.value < $2, "bad equation number");
          CHECK(IsBareWire($10) && $10.value < $2,
                "bad halting equation");
      }
      equation_lines END
      {
          r.lexer.ReadPragmaKinds(~0u);
          EquationTable *table = TheModulePointer->equations;
          for (int i = 0; i < table->NumberOfEquations(); ++i) CHECK(table->Get(i), "missing equation");
          CHECK(r.EquationReferencesFit(*table), "bad equation reference");
          r.usedWireList = nullptr;
          table->AllocateVariables();
      }
    ;

equation_lines
    : %empty
    | equation_lines equation
    ;

equation_start
    : INTEGER ':'
      {
          EquationTable *table = TheModulePointer->equations;
          r.rowLine = r.lexer.Line();
          CHECK_ROW($1 >= 0 && $1 < table->NumberOfEquations() && !table->Get($1), "bad equation number");
          r.StartEquation($1);
          $$ = $1;
      }
    ;

equation
    : equation_start WIRE equation_expression pragmas
      {
          CHECK(StoreEquation(new WireEquation($1, r.ReadArgument($3), *r.usedWireList, r.equationHasTests,
                                                r.KeptEquationPragmas($4))),
                "bad equation number");
      }
    | equation_start ACT INTEGER COND term pragmas
      {
          CHECK(IsActionSlot($3), "bad action number");
          r.terms.assign(1, $5);
          CHECK(StoreEquation(new ActionEquation($1, $3, r.ReadArgument(EquationArgument::Single),
                                                 *r.usedWireList,
                                                 r.equationHasTests, r.KeptEquationPragmas($6))),
                "bad equation number");
      }
    | equation_start REG0 equation_expression opt_halt pragmas
      {
          CHECK(r.usedWireList->size() <= 1, "bad register input");
          CHECK(StoreEquation(new RegisterEquation($1, FalseInitialValue, r.ReadArgument($3), MakeIndex($4), *r.usedWireList,
                                                   r.equationHasTests, r.singleWireInput, r.KeptEquationPragmas($5),
                                                   r.registerRank)),
                "bad equation number");
          ++r.registerRank;
      }
    | equation_start REG1 equation_expression opt_halt pragmas
      {
          CHECK(r.usedWireList->size() <= 1, "bad register input");
          CHECK(StoreEquation(new RegisterEquation($1, TrueInitialValue, r.ReadArgument($3), MakeIndex($4), *r.usedWireList,
                                                   r.equationHasTests, r.singleWireInput, r.KeptEquationPragmas($5),
                                                   r.registerRank)),
                "bad equation number");
          ++r.registerRank;
      }
    ;

opt_halt
    : %empty { $$ = IndexValue{-1, Index::Undefined}; }
    | HALT INTEGER { CHECK($2 >= 0 && $2 < Halts(), "bad halt number"); $$ = IndexValue{$2, Index::Integer}; }
    ;

/* The operator of the operands gathered in r.terms (terms never nest). */
equation_expression
    : term { r.terms.assign(1, $1); $$ = EquationArgument::Single; }
    | AND '(' terms ')' { $$ = EquationArgument::And; r.singleWireInput = 0; }
    | OR '(' terms ')' { $$ = EquationArgument::Or; r.singleWireInput = 0; }
    ;

terms
    : term { r.terms.clear(); r.terms.push_back($1); }
    | terms ',' term { r.terms.push_back($3); }
    ;

term
    : INTEGER
      {
          CHECK($1 >= 0, "bad equation number");
          $$ = EquationTerm{EquationTerm::Wire, 0, $1};
          if (r.usedWireList) {
              CHECK($1 < r.equationCount, "bad equation number");
              // Itself or a later wire: a cycle the code written could not compute.
              CHECK($1 < r.equationBeingRead || $1 >= r.firstRegisterEquation, "unsorted equation");
              r.usedWireList->push_back($1);
              r.singleWireInput = 1;
          }
      }
    | '$' INTEGER { $$ = EquationTerm{EquationTerm::Constant, 0, $2 != 0 ? 1 : 0}; }
    | '@' INTEGER
      {
          CHECK(IsActionSlot($2), "bad action number");
          $$ = EquationTerm{EquationTerm::Test, 0, $2};
          r.equationHasTests = 1;
      }
    | '!' term
      {
          $$ = $2;
          ++$$.negations;
          r.singleWireInput = 0;
      }
    ;

%%

// The next token of the input and its value. In a module's skipped rest, the tokens are read
// (so its pragmas and lexical errors are met) and dropped up to "endmodule:".
static int NextToken(ReadState &r, YYSTYPE &value) {
    if (r.skipToEndmodule) {
        r.skipToEndmodule = false;
        for (;;) {
            int token = r.lexer.Next();
            if (token == ENDMODULE) return token;
            if (token == 0) {
                r.silentError = true;
                return 0;
            }
        }
    }
    int token = r.lexer.Next();
    switch (token) {
    case IntegerToken:
        value.integer = r.lexer.Value().integer;
        break;
    case IdentifierToken:
    case AssignIdentifierToken:
    case StringToken:
    case FloatToken:
    case DoubleToken:
        value.text = r.lexer.Value().text;
        break;
    default:
        value.text = nullptr;
        break;
    }
    return token;
}

void ocerror(ReadState &r, const char *text) {
    if (r.silentError) return;
    r.Error(text);
}

int PushNextToken(ReadState &r, ocpstate *parser) {
    YYSTYPE value;
    int token = NextToken(r, value);
    return ocpush_parse(parser, token, &value, r);
}
