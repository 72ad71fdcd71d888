/* Grammar of the sc8 text that trov reads. Every entry is built and stored in its table as
   soon as its line is read; at "endmodule:" the module goes to Translate. Entry lists and the
   list of modules grow to the left, so their length costs no parser stack. */

%code requires {
#include "automaton/action.h"
#include "automaton/declaration.h"
#include "automaton/expression.h"
#include "automaton/module.h"
#include "automaton/net.h"
#include "automaton/pragma.h"
#include "automaton/run.h"
#include "automaton/signal.h"
#include "automaton/table.h"
}

%{
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "automaton/action.h"
#include "automaton/declaration.h"
#include "automaton/expression.h"
#include "automaton/module.h"
#include "automaton/net.h"
#include "automaton/pragma.h"
#include "automaton/run.h"
#include "automaton/signal.h"
#include "automaton/table.h"

#include "automaton/reader.h"
#include "automaton/sc8_scanner.h"

using namespace trov;

int sc8lex();
void sc8error(const char *message);
void yyerror(const char *text);

static const char *ParserText(const char *text) {
    if (std::strcmp(text, "memory exhausted") == 0) return "parser stack overflow";
    if (std::strcmp(text, "syntax error") == 0) return "parse error";
    return text;
}
#define YY_(text) ParserText(text)
#define YYINITDEPTH 200
#define YYMAXDEPTH 10000

int trov::ModulesBegun = 0;

namespace {

ScModule *CurrentModulePtr = nullptr;
ZembrilTable *CurrentTablePtr = nullptr;
Run *CurrentRunPtr = nullptr;
Index *CurrentInstance = nullptr;
int IsParsingMainModule = 0;
int IsParsingSortedModule = 0;

void Store(ZembrilObject *object) { CurrentTablePtr->Set(object); }

// What the rows of the table being read declare, for the reports.
const char *CurrentRowKind = "";

// A row's number lies within its table's count and is given once, refused at the row's colon as
// every reader of these tables refuses it: a second row of one number would leave the readers to
// choose between the two.
void CheckRow(const Index *row) {
    const int n = row->Value();
    const char *misfit = n < 0 || n >= CurrentTablePtr->Size() ? "out of range"
                         : CurrentTablePtr->PolyGet(n)          ? "given twice"
                                                                : nullptr;
    if (!misfit) return;
    char text[120];
    std::snprintf(text, sizeof text, "%s number %d %s", CurrentRowKind, n, misfit);
    yyerror(text);
}

void StoreSignal(Signal *signal) {
    const Index *index = signal->Idx();
    static_cast<SignalTable *>(CurrentTablePtr)->Set(signal);
    if (index->IsNum()) DeclareSignal(index->Value(), signal->Channel()->IsPure());
}

// The run's sub-output nets: each net keeps its own copy of the index the run line names.
void StoreSubOutput(const Index *index, const char *name, const Incarnation *incarnation) {
    Store(new SubOutputNet(index->Clone(), new NetId(new Ident(name), CurrentInstance->Clone(),
                                                     incarnation->Clone())));
}

Pragma *ParsePragma(char *text) {
    CheckVariablePragma(text);
    Pragma *pragma = Pragma::Parse(text);
    std::free(text);
    return pragma;
}

char *Negated(char *text) {
    size_t length = std::strlen(text);
    char *signed_text = static_cast<char *>(std::malloc(length + 2));
    signed_text[0] = '-';
    std::memcpy(signed_text + 1, text, length + 1);
    std::free(text);
    return signed_text;
}

// Positions the net table leaves empty hold placeholder nets. Each net given pays for at most one
// placeholder: a count announced far beyond the nets that follow is an error, not gigabytes of them.
void FillDumbNets(ZembrilTable *nets) {
    if (nets->MissingEntries() > nets->Size() - nets->MissingEntries()) {
        char text[120];
        std::snprintf(text, sizeof text, "NetTable : %d nets announced, %d given", nets->Size(),
                      nets->Size() - nets->MissingEntries());
        FatalError(text);
    }
    for (int p = 0; p < nets->Size(); ++p)
        if (!nets->PolyGet(p)) nets->SetDumb(p);
}

// A net may only refer to a position of its table (a placeholder counts) or to one of the
// constant nets: the circuit reads each referenced position.
void CheckNetReference(const ZembrilTable *nets, int from, const Index *index) {
    if (index->IsUndefined()) return;
    bool known;
    if (index->IsPredefined())
        known = index->Value() >= 0 && index->Value() < nets->NumPredefined();
    else
        known = index->Value() >= 0 && index->Value() < nets->Size();
    if (known) return;
    char text[120];
    std::snprintf(text, sizeof text, "NetTable : net %d refers to net %s%d, beyond the table", from,
                  index->IsPredefined() ? "$" : "", index->Value());
    FatalError(text);
}

void CheckNetReferences(const ZembrilTable *nets) {
    for (int k = 0; k < nets->Size(); ++k) {
        const Net *net = static_cast<Net *>(nets->PolyGet(k));
        if (net->IsDumb()) continue;
        IndexListIterator access(net->AccessList());
        while (Index *index = access()) CheckNetReference(nets, k, index);
        NetExpr *expr = net->Expr();
        if (!expr) continue;
        if (expr->IsOrNet() || expr->IsAndNet()) {
            NetRefListIterator args(static_cast<OperatorNetExpr *>(expr)->Args());
            while (NetRef *ref = args()) CheckNetReference(nets, k, ref->NetIdx());
        } else if (expr->IsNetRef()) {
            CheckNetReference(nets, k, static_cast<NetRef *>(expr)->NetIdx());
        }
    }
}

// Every other table must hold every entry it announces: the printers and the circuit read each
// position.
void CheckTablesComplete(ScModule *module) {
    const struct {
        ZembrilTable *table;
        const char *name;
    } tables[] = {
        {module->GetInstanceTable(), "instances"}, {module->GetTypeTable(), "types"},
        {module->GetConstantTable(), "constants"}, {module->GetFunctionTable(), "functions"},
        {module->GetProcedureTable(), "procedures"}, {module->GetSignalTable(), "signals"},
        {module->GetImplicationTable(), "implications"}, {module->GetExclusionTable(), "exclusions"},
        {module->GetVariableTable(), "variables"}, {module->GetTaskTable(), "tasks"},
        {module->GetExecTable(), "execs"}, {module->GetActionTable(), "actions"},
        {module->GetPauseTable(), "pauses"},
    };
    for (const auto &t : tables) {
        int missing = t.table->FirstMissingEntry();
        if (missing < 0) continue;
        char text[120];
        std::snprintf(text, sizeof text, "ZembrilTable : entry %d of the %s table is announced but missing",
                      missing, t.name);
        FatalError(text);
    }
}

}  // namespace
%}

%union {
    int integer;
    char *text;
    trov::Ident *ident;
    trov::Index *index;
    trov::IndexList *indexes;
    trov::Expr *expr;
    trov::ExprList *exprs;
    trov::PragmaList *pragmas;
    trov::SignalChannel *channel;
    trov::Incarnation *incarnation;
    trov::NetId *netId;
    trov::NetRef *netRef;
    trov::NetRefList *netRefs;
    trov::NetExpr *netExpr;
    trov::ZembrilObject *object;
    trov::Renaming *renaming;
    trov::RenamingList *renamings;
    trov::ConstantRenaming *constantRenaming;
    trov::ConstantRenamingList *constantRenamings;
}

%token <integer> INTEGER 257
%token <text> FLOAT 258 DOUBLE 259 STRING 260 IDENT 261 PRAGMA 262
%token SC8 263 INSTANCE 264 END 265 TYPE 266 MODULE 267 ENDMODULE 268 ROOT 269 CONSTANT 270
%token VALUE 271 FUNCTION 272 PROCEDURE 273 TASK 274 EXEC 275 INPUT 276 OUTPUT 277
%token INPUTOUTPUT 278 LOCAL 279 SENSOR 280 TRAP 281 RETURN 282 PREVIOUS 283 SIGNAL 284
%token BOOL 285 PURE 286 SINGLE 287 MULTIPLE 288 EXCLUSION 289 IMPLICATION 290 VARIABLE 291
%token GOTO 292 IF 293 CALL 294 RESET 295 COMBINE 296 START 297 KILL 298 SUSPEND 299
%token ACTIVATE 300 DSZ 301 PRESENT 302 ACTION 303 PAUSE 304 NET 305 REGISTER 306 SELINC 307
%token ACT 308 IFT 309 GO 310 RES 311 STAY 312 KZERO 313 KONE 314 INP 315 INU 316 OUTP 317
%token OUTU 318 PRE 319 EXT 320 SEL 321 ACCESS 322 TRACE 323 OR 324 AND 325 REG 326 SP 327
%token SU 328 RUN 329 FIRST 330 MAIN 331 SELROOT 332 SORTED 333 INA 334
%token NUL_BYTE 335 REFUSED_BLANK 336

%type <ident> ident
%type <index> row num_index predefined_index defined_index optional_index scope_index
%type <indexes> num_index_list num_index_nelist defined_index_comma_list
%type <indexes> defined_index_comma_nelist defined_index_list access_list
%type <expr> expr atom function_call
%type <exprs> expr_list expr_nelist
%type <integer> signed_integer
%type <text> signed_float signed_double
%type <pragmas> pragma_list pragma_nelist
%type <channel> signal_channel
%type <incarnation> incarnation
%type <netId> net_id
%type <netRef> net_ref
%type <netRefs> net_ref_list
%type <netExpr> net_expr reg_net_expr
%type <object> signal action
%type <renaming> renaming
%type <renamings> renaming_list renaming_nelist
%type <renamings> type_renamings function_renamings procedure_renamings task_renamings
%type <renamings> signal_renamings
%type <constantRenaming> constant_renaming
%type <constantRenamings> constant_renamings constant_renaming_list constant_renaming_nelist

%%

module_list
    : %empty
    | module_list scmodule
    ;

header
    : SC8 { IsParsingMainModule = 0; IsParsingSortedModule = 0; }
    | SC8 MAIN { IsParsingMainModule = 1; IsParsingSortedModule = 0; }
    | SC8 MAIN SORTED { IsParsingMainModule = 1; IsParsingSortedModule = 1; }
    ;

scmodule
    : header MODULE ident
        {
            ++ModulesBegun;
            CurrentModulePtr = new ScModule(new Ident("sc8"), $3, IsParsingMainModule,
                                            IsParsingSortedModule);
        }
      instance_table type_table constant_table function_table procedure_table signal_table
      implication_table exclusion_table variable_table task_table exec_table action_table
      pause_table net_table ENDMODULE
        {
            CheckTablesComplete(CurrentModulePtr);
            Translate(CurrentModulePtr);
        }
    ;

/* Declaration tables. */

instance_table
    : %empty { CurrentModulePtr->SetInstanceTable(new InstanceTable(0, new NumIndex(0))); }
    | INSTANCE INTEGER ROOT num_index { CurrentRowKind = "instance"; CurrentTablePtr = new InstanceTable($2, $4); }
      instances END { CurrentModulePtr->SetInstanceTable(CurrentTablePtr); }
    ;
instances : %empty | instances instance ;
instance
    : row ident num_index STRING STRING pragma_list
        { Store(new Instance($1, $2, $3, $4, $5, $6)); std::free($4); std::free($5); }
    | row ident '/' ident num_index STRING STRING pragma_list
        { Store(new Instance($1, $2, $4, $5, $6, $7, $8)); std::free($6); std::free($7); }
    ;

type_table
    : %empty { CurrentModulePtr->SetTypeTable(new TypeTable(0)); }
    | TYPE INTEGER { CurrentRowKind = "type"; CurrentTablePtr = new TypeTable($2); }
      types END { CurrentModulePtr->SetTypeTable(CurrentTablePtr); }
    ;
types : %empty | types type ;
type
    : row ident optional_index optional_index optional_index optional_index pragma_list
        { Store(new Type($1, $2, $3, $4, $5, $6, $7)); }
    ;

constant_table
    : %empty { CurrentModulePtr->SetConstantTable(new ConstantTable(0)); }
    | CONSTANT INTEGER { CurrentRowKind = "constant"; CurrentTablePtr = new ConstantTable($2); }
      constants END { CurrentModulePtr->SetConstantTable(CurrentTablePtr); }
    ;
constants : %empty | constants constant ;
constant
    : row ident defined_index pragma_list { Store(new Constant($1, $2, $3, $4)); }
    | row ident defined_index VALUE expr pragma_list
        { Store(new Constant($1, $2, $3, $5, $6)); }
    ;

function_table
    : %empty { CurrentModulePtr->SetFunctionTable(new FunctionTable(0)); }
    | FUNCTION INTEGER { CurrentRowKind = "function"; CurrentTablePtr = new FunctionTable($2); }
      functions END { CurrentModulePtr->SetFunctionTable(CurrentTablePtr); }
    ;
functions : %empty | functions function ;
function
    : row ident '(' defined_index_comma_list ')' ':' defined_index pragma_list
        { Store(new Function($1, $2, $4, $7, $8)); }
    ;

procedure_table
    : %empty { CurrentModulePtr->SetProcedureTable(new ProcedureTable(0)); }
    | PROCEDURE INTEGER { CurrentRowKind = "procedure"; CurrentTablePtr = new ProcedureTable($2); }
      procedures END { CurrentModulePtr->SetProcedureTable(CurrentTablePtr); }
    ;
procedures : %empty | procedures procedure ;
procedure
    : row ident '(' defined_index_comma_list ')' '(' defined_index_comma_list ')'
      pragma_list
        { Store(new Procedure($1, $2, $4, $7, $9)); }
    ;

signal_table
    : %empty
        {
            StartSignals();
            CurrentModulePtr->SetSignalTable(new SignalTable(0));
        }
    | SIGNAL INTEGER
        {
            StartSignals();
            CurrentRowKind = "signal";
            CurrentTablePtr = new SignalTable($2);
        }
      signals END { CurrentModulePtr->SetSignalTable(CurrentTablePtr); }
    ;
signals : %empty | signals signal { StoreSignal(static_cast<Signal *>($2)); } ;
signal
    : row INPUT ident num_index signal_channel BOOL num_index num_index PREVIOUS
      optional_index pragma_list
        { $$ = new InputSignal($1, $3, $4, $5, $7, $8, $10, $11); }
    | row OUTPUT ident num_index signal_channel BOOL num_index num_index PREVIOUS
      optional_index pragma_list
        { $$ = new OutputSignal($1, $3, $4, $5, $7, $8, $10, $11); }
    | row OUTPUT ident num_index signal_channel PREVIOUS optional_index pragma_list
        { $$ = new OutputSignal($1, $3, $4, $5, $7, $8); }
    | row INPUTOUTPUT ident num_index num_index signal_channel BOOL num_index
      num_index PREVIOUS optional_index pragma_list
        { $$ = new InputOutputSignal($1, $3, $4, $5, $6, $8, $9, $11, $12); }
    | row RETURN ident num_index signal_channel BOOL num_index num_index PREVIOUS
      optional_index pragma_list
        { $$ = new ReturnSignal($1, $3, $4, $5, $7, $8, $10, $11); }
    | row SENSOR ident signal_channel BOOL num_index num_index PREVIOUS
      optional_index pragma_list
        { $$ = new SensorSignal($1, $3, $4, $6, $7, $9, $10); }
    | row LOCAL ident signal_channel BOOL num_index num_index PREVIOUS optional_index
      pragma_list
        { $$ = new LocalSignal($1, $3, $4, $6, $7, $9, $10); }
    | row LOCAL ident signal_channel PREVIOUS optional_index pragma_list
        { $$ = new LocalSignal($1, $3, $4, $6, $7); }
    | row TRAP ident signal_channel BOOL num_index num_index pragma_list
        { $$ = new TrapSignal($1, $3, $4, $6, $7, $8); }
    | row TRAP ident signal_channel pragma_list
        { $$ = new TrapSignal($1, $3, $4, $5); }
    ;
signal_channel
    : PURE { $$ = new PureSignalChannel; }
    | SINGLE num_index optional_index optional_index optional_index optional_index
        { $$ = new SingleSignalChannel($2, $3, $4, $5, $6); }
    | MULTIPLE num_index num_index optional_index optional_index optional_index defined_index
        { $$ = new MultipleSignalChannel($2, $3, $4, $5, $6, $7); }
    ;

implication_table
    : %empty { CurrentModulePtr->SetImplicationTable(new ImplicationTable(0)); }
    | IMPLICATION INTEGER { CurrentRowKind = "implication"; CurrentTablePtr = new ImplicationTable($2); }
      implications END { CurrentModulePtr->SetImplicationTable(CurrentTablePtr); }
    ;
implications : %empty | implications implication ;
implication
    : row num_index num_index pragma_list { Store(new Implication($1, $2, $3, $4)); }
    ;

exclusion_table
    : %empty { CurrentModulePtr->SetExclusionTable(new ExclusionTable(0)); }
    | EXCLUSION INTEGER { CurrentRowKind = "exclusion"; CurrentTablePtr = new ExclusionTable($2); }
      exclusions END { CurrentModulePtr->SetExclusionTable(CurrentTablePtr); }
    ;
exclusions : %empty | exclusions exclusion ;
exclusion
    : row '(' defined_index_comma_list ')' pragma_list
        { Store(new Exclusion($1, $3, $5)); }
    ;

variable_table
    : %empty { CurrentModulePtr->SetVariableTable(new VariableTable(0)); }
    | VARIABLE INTEGER
        {
            CurrentRowKind = "variable";
            CurrentTablePtr = new VariableTable($2);
            StartVariablePragmas();
        }
      variables END
        {
            EndVariablePragmas();
            CurrentModulePtr->SetVariableTable(CurrentTablePtr);
        }
    ;
variables : %empty | variables variable { NextVariable(); } ;
variable
    : row defined_index VALUE expr pragma_list { Store(new Variable($1, $2, $4, $5)); }
    | row defined_index pragma_list { Store(new Variable($1, $2, $3)); }
    ;

task_table
    : %empty { CurrentModulePtr->SetTaskTable(new TaskTable(0)); }
    | TASK INTEGER { CurrentRowKind = "task"; CurrentTablePtr = new TaskTable($2); }
      tasks END { CurrentModulePtr->SetTaskTable(CurrentTablePtr); }
    ;
tasks : %empty | tasks task ;
task
    : row ident '(' defined_index_comma_list ')' '(' defined_index_comma_list ')'
      pragma_list
        { Store(new Task($1, $2, $4, $7, $9)); }
    ;

exec_table
    : %empty { CurrentModulePtr->SetExecTable(new ExecTable(0)); }
    | EXEC INTEGER { CurrentRowKind = "exec"; CurrentTablePtr = new ExecTable($2); }
      execs END { CurrentModulePtr->SetExecTable(CurrentTablePtr); }
    ;
execs : %empty | execs exec ;
exec
    : row num_index num_index '(' num_index_list ')' '(' expr_list ')' pragma_list
        { Store(new Exec($1, $2, $3, $5, $8, $10)); }
    ;

action_table
    : %empty { CurrentModulePtr->SetActionTable(new ActionTable(0)); }
    | ACTION INTEGER { CurrentRowKind = "action"; CurrentTablePtr = new ActionTable($2); }
      actions END { CurrentModulePtr->SetActionTable(CurrentTablePtr); }
    ;
actions : %empty | actions action { Store($2); } ;
action
    : row GOTO defined_index pragma_list { $$ = new GotoAction($1, $3, $4); }
    | row IF expr pragma_list { $$ = new IftAction($1, $3, $4); }
    | row CALL defined_index '(' num_index_list ')' '(' expr_list ')' pragma_list
        { $$ = new CallAction($1, $3, $5, $8, $10); }
    | row OUTPUT num_index pragma_list { $$ = new OutputAction($1, $3, $4); }
    | row RESET num_index pragma_list { $$ = new ResetAction($1, $3, $4); }
    | row COMBINE num_index expr pragma_list { $$ = new CombineAction($1, $3, $4, $5); }
    | row START num_index pragma_list { $$ = new StartAction($1, $3, $4); }
    | row KILL num_index pragma_list { $$ = new KillAction($1, $3, $4); }
    | row RETURN num_index pragma_list { $$ = new ReturnAction($1, $3, $4); }
    | row SUSPEND num_index pragma_list { $$ = new SuspendAction($1, $3, $4); }
    | row ACTIVATE num_index pragma_list { $$ = new ActivateAction($1, $3, $4); }
    | row DSZ num_index pragma_list { $$ = new DszAction($1, $3, $4); }
    | row INPUT num_index pragma_list { $$ = new InputAction($1, $3, $4); }
    ;

pause_table
    : %empty { CurrentModulePtr->SetPauseTable(new PauseTable(0)); }
    | PAUSE INTEGER { CurrentRowKind = "pause"; CurrentTablePtr = new PauseTable($2); }
      pauses END { CurrentModulePtr->SetPauseTable(CurrentTablePtr); }
    ;
pauses : %empty | pauses pause ;
pause
    : row pragma_list { Store(new Pause($1, $2)); }
    ;

/* Nets and runs. */

net_table
    : %empty { CurrentModulePtr->SetNetTable(new NetTable(0, 0, 0)); }
    | NET INTEGER REGISTER INTEGER SIGNAL INTEGER { CurrentRowKind = "net"; CurrentTablePtr = new NetTable($2, $4, $6); }
      nets END
        {
            CurrentModulePtr->SetNetTable(CurrentTablePtr);
            FillDumbNets(CurrentTablePtr);
            CheckNetReferences(CurrentTablePtr);
        }
    ;
nets : %empty | nets net ;
net
    : row net_id access_list net_expr pragma_list
        { Store(new StandardNet($1, $2, $3, $4, $5)); }
    | row net_id access_list reg_net_expr pragma_list
        { Store(new RegisterNet($1, $2, $3, $4, $5)); }
    | row net_id ACT defined_index INTEGER access_list net_expr pragma_list
        { Store(new ActionNet($1, $2, new ActionId($4, $5), $6, $7, $8)); }
    | row net_id INA num_index ACT num_index INTEGER access_list net_expr pragma_list
        { Store(new AcquireNet($1, $2, $4, new ActionId($6, $7), $8, $9, $10)); }
    | row net_id IFT defined_index INTEGER access_list net_expr pragma_list
        { Store(new IftNet($1, $2, new ActionId($4, $5), $6, $7, $8)); }
    | row net_id GO pragma_list { Store(new GoNet($1, $2, $4)); }
    | row net_id RES pragma_list { Store(new ResNet($1, $2, $4)); }
    | row net_id KILL pragma_list { Store(new KillNet($1, $2, $4)); }
    | row net_id STAY pragma_list { Store(new StayNet($1, $2, $4)); }
    | row net_id KZERO access_list net_expr pragma_list
        { Store(new K0Net($1, $2, $4, $5, $6)); }
    | row net_id KONE access_list net_expr pragma_list
        { Store(new K1Net($1, $2, $4, $5, $6)); }
    | row net_id SP num_index SINGLE access_list net_expr pragma_list
        { Store(new PresenceNet($1, $2, $4, $6, $7, $8, 1)); }
    | row net_id SP num_index access_list net_expr pragma_list
        { Store(new PresenceNet($1, $2, $4, $5, $6, $7)); }
    | row net_id SU num_index access_list net_expr pragma_list
        { Store(new UpdatedNet($1, $2, $4, $5, $6, $7)); }
    | row net_id INP num_index IFT num_index INTEGER pragma_list
        { Store(new InputPresenceNet($1, $2, $4, new ActionId($6, $7), $8)); }
    | row net_id INP num_index pragma_list
        { Store(new InputPresenceNet($1, $2, $4, $5)); }
    | row net_id INU num_index pragma_list
        { Store(new InputUpdatedNet($1, $2, $4, $5)); }
    | row net_id OUTP num_index ACT num_index INTEGER access_list net_expr pragma_list
        { Store(new OutputPresenceNet($1, $2, $4, new ActionId($6, $7), $8, $9, $10)); }
    | row net_id OUTP num_index access_list net_expr pragma_list
        { Store(new OutputPresenceNet($1, $2, $4, $5, $6, $7)); }
    | row net_id OUTU num_index ACT defined_index INTEGER access_list net_expr
      pragma_list
        { Store(new OutputUpdatedNet($1, $2, $4, new ActionId($6, $7), $8, $9, $10)); }
    | row net_id PAUSE num_index access_list reg_net_expr pragma_list
        { Store(new PauseNet($1, $2, $4, $5, $6, $7)); }
    | row net_id PRE num_index access_list reg_net_expr pragma_list
        { Store(new PreNet($1, $2, $4, $5, $6, $7)); }
    | row net_id EXT access_list net_expr pragma_list
        { Store(new ExtensibleNet($1, $2, $4, $5, $6)); }
    | row net_id SELROOT access_list net_expr pragma_list
        { Store(new SelectionRootNet($1, $2, $4, $5, $6)); }
    | row net_id SELINC access_list net_expr pragma_list
        { Store(new SelectionIncNet($1, $2, $4, $5, $6)); }
    | row net_id SEL access_list net_expr pragma_list
        { Store(new SelectionParNet($1, $2, $4, $5, $6)); }
    | run
    ;

net_id
    : ident num_index incarnation { $$ = new NetId($1, $2, $3); }
    ;
incarnation
    : TRACE { $$ = new TraceIncarnation; }
    | INTEGER '/' INTEGER { $$ = new NormalIncarnation($1, $3); }
    ;
access_list
    : %empty { $$ = new IndexList; }
    | ACCESS '(' defined_index_list ')' { $$ = $3; }
    ;
net_expr
    : net_ref { $$ = $1; }
    | OR '(' net_ref_list ')' { $$ = new OrNetExpr($3); }
    | AND '(' net_ref_list ')' { $$ = new AndNetExpr($3); }
    ;
net_ref
    : defined_index { $$ = new NetRef($1, 0); delete $1; }
    | '!' defined_index { $$ = new NetRef($2, 1); delete $2; }
    ;
net_ref_list
    : %empty { $$ = new NetRefList; }
    | net_ref_list net_ref { $$ = $1->Append($2); }
    ;
reg_net_expr
    : REG predefined_index net_ref { $$ = new RegNetExpr($2, $3); }
    ;

run
    : index_range ':' RUN ident { CurrentRunPtr = new Run($4); } run_body
    | index_range ':' RUN ident '/' ident { CurrentRunPtr = new Run($4, $6); } run_body
    ;
run_body
    : '[' renamings scope_index ']' '{' num_index { CurrentInstance = $6; } depth surface_list '}'
      pragma_list
        {
            CurrentRunPtr->SetPragmaList($11);
            CurrentRunPtr->SetScopeRoot($3);
            CurrentModulePtr->SetRun(CurrentRunPtr);
            delete CurrentInstance;
            CurrentInstance = nullptr;
        }
    ;
index_range
    : INTEGER '-' INTEGER
    ;
scope_index
    : num_index { $$ = $1; }
    | FIRST { $$ = new UndefinedIndex; }
    ;
renamings
    : type_renamings constant_renamings function_renamings procedure_renamings task_renamings
      signal_renamings
        {
            CurrentRunPtr->SetConstantRenamings($2);
            CurrentRunPtr->SetTypeRenamings($1);
            CurrentRunPtr->SetFunctionRenamings($3);
            CurrentRunPtr->SetProcedureRenamings($4);
            CurrentRunPtr->SetTaskRenamings($5);
            CurrentRunPtr->SetSignalRenamings($6);
        }
    ;
type_renamings
    : %empty { $$ = new RenamingList; }
    | TYPE renaming_list ';' { $$ = $2; }
    ;
constant_renamings
    : %empty { $$ = new ConstantRenamingList; }
    | CONSTANT constant_renaming_list ';' { $$ = $2; }
    ;
function_renamings
    : %empty { $$ = new RenamingList; }
    | FUNCTION renaming_list ';' { $$ = $2; }
    ;
procedure_renamings
    : %empty { $$ = new RenamingList; }
    | PROCEDURE renaming_list ';' { $$ = $2; }
    ;
task_renamings
    : %empty { $$ = new RenamingList; }
    | TASK renaming_list ';' { $$ = $2; }
    ;
signal_renamings
    : %empty { $$ = new RenamingList; }
    | SIGNAL renaming_list ';' { $$ = $2; }
    ;
renaming_list
    : %empty { $$ = new RenamingList; }
    | renaming_nelist { $$ = $1; }
    ;
renaming_nelist
    : renaming { $$ = new RenamingList($1); }
    | renaming_nelist ',' renaming { $$ = $1->Append($3); }
    ;
renaming
    : ident '=' num_index { $$ = new Renaming($1, $3); }
    ;
constant_renaming_list
    : %empty { $$ = new ConstantRenamingList; }
    | constant_renaming_nelist { $$ = $1; }
    ;
constant_renaming_nelist
    : constant_renaming { $$ = new ConstantRenamingList($1); }
    | constant_renaming_nelist ',' constant_renaming { $$ = $1->Append($3); }
    ;
constant_renaming
    : ident '=' expr { $$ = new ConstantRenaming($1, $3); }
    ;
depth
    : incarnation ':' RES defined_index STAY defined_index SEL num_index KILL defined_index
      KZERO num_index KONE num_index
        {
            CurrentRunPtr->SetDepth(new Depth($1, $4, $6, $8, $10, $12, $14));
            StoreSubOutput($8, "SUB_SEL", $1);
            StoreSubOutput($12, "SUB_K0", $1);
            StoreSubOutput($14, "SUB_K1", $1);
        }
    ;
surface_list
    : %empty
    | surface_list surface
    ;
surface
    : incarnation ':' GO defined_index KILL defined_index KZERO num_index KONE num_index
        {
            CurrentRunPtr->SetSurface(new Surface($1, $4, $6, $8, $10));
            StoreSubOutput($8, "SUB_K0", $1);
            StoreSubOutput($10, "SUB_K1", $1);
        }
    ;

/* Indexes, names and lists. */

/* A table's row: its number and colon. */
row : num_index ':' { CheckRow($1); $$ = $1; } ;
num_index : INTEGER { $$ = new NumIndex($1); } ;
predefined_index : '$' INTEGER { $$ = new PredefinedIndex($2); } ;
defined_index : num_index | predefined_index ;
optional_index
    : '-' { $$ = new UndefinedIndex; }
    | defined_index
    ;
ident : IDENT { $$ = new Ident($1); std::free($1); } ;

num_index_list
    : %empty { $$ = new IndexList; }
    | num_index_nelist
    ;
num_index_nelist
    : num_index { $$ = new IndexList($1); }
    | num_index_nelist ',' num_index { $$ = $1->Append($3); }
    ;
defined_index_comma_list
    : %empty { $$ = new IndexList; }
    | defined_index_comma_nelist
    ;
defined_index_comma_nelist
    : defined_index { $$ = new IndexList($1); }
    | defined_index_comma_nelist ',' defined_index { $$ = $1->Append($3); }
    ;
defined_index_list
    : %empty { $$ = new IndexList; }
    | defined_index_list defined_index { $$ = $1->Append($2); }
    ;
expr_list
    : %empty { $$ = new ExprList; }
    | expr_nelist
    ;
expr_nelist
    : expr { $$ = new ExprList($1); }
    | expr_nelist ',' expr { $$ = $1->Append($3); }
    ;

/* Expressions. */

expr
    : atom
    | '@' defined_index { $$ = new ConstantRef($2); }
    | '?' num_index { $$ = new SensorRef($2); }
    | num_index { $$ = new VariableRef($1); }
    | function_call
    ;
atom
    : '#' signed_integer { $$ = new IntegerAtom($2); }
    | '#' STRING { $$ = new StringAtom($2); std::free($2); }
    | '#' signed_float { $$ = new FloatAtom($2); std::free($2); }
    | '#' signed_double { $$ = new DoubleAtom($2); std::free($2); }
    ;
signed_integer
    : INTEGER
    | '-' INTEGER { $$ = -$2; }
    ;
signed_float
    : FLOAT
    | '-' FLOAT { $$ = Negated($2); }
    ;
signed_double
    : DOUBLE
    | '-' DOUBLE { $$ = Negated($2); }
    ;
function_call
    : defined_index '(' expr_list ')' { $$ = new FunctionCall($1, $3); }
    ;

/* Pragmas. */

pragma_list
    : %empty { $$ = new PragmaList; }
    | pragma_nelist
    ;
pragma_nelist
    : PRAGMA { $$ = new PragmaList(ParsePragma($1)); }
    | pragma_nelist PRAGMA { $$ = $1->Append(ParsePragma($2)); }
    ;

%%

// The parser names its report sc8error; the program answers it through the support library's hook.
#undef yyerror
void yyerror(const char *text);
void sc8error(const char *message) { yyerror(message); }
