/* The lc grammar: reads every module of one input, builds the reader's tables, writes the head of
   each sc text and controls the copy of the declarations. */
%code requires {
#include <vector>

#include "brame/signal.h"
#include "brame/statement.h"
#include "support/lexer.h"
#include "tessil/pragma_list.h"
}

%{
#include <cstdlib>
#include <cstring>

#include "support/errors.h"
#include "brame/exit_set.h"
#include "brame/signal.h"
#include "brame/statement.h"
#include "support/lexer.h"
#include "brame/module.h"
#include "brame/reader.h"
#include "brame/settings.h"

int lclex(LineLexer &lexer);
void lcerror(LineLexer &lexer, const char *text);

// The system's own stack sizes and messages.
#define YYINITDEPTH 150
#define YYMAXDEPTH 100000000
#define YY_(text) (std::strcmp(text, "memory exhausted") == 0 ? "yacc stack overflow" : text)

static void Store(brame::Statement *statement) { brame::StoreStatement(CurrentStatementNum, statement); }
static void StoreFork(brame::Fork *fork) {
    Store(fork);
    brame::AppendFork(fork);
}

// A number read that lies outside its table: reported, then the module is skipped.
#define CHECK(n, count, what) do { if (!CheckNumber((n), (count), (what))) YYERROR; } while (0)
// A number a line of the same table gave already: reported, then the module is skipped.
#define FRESH(given, n, what) do { if (!CheckFresh((given), (n), (what))) YYERROR; } while (0)

// Set while the variables are read: the signal a variable's pragma names (its value, its previous
// value, its presence) is checked as the pragma is read, so that a misfit names the pragma's line.
static bool ReadingVariables = false;

// The module of a run line, refused once its pragmas are read: the report names the run's place.
static const char *RunLeftModule = nullptr;
%}

/* The lexer the reader owns, handed to the lexer function, the error report and the actions that
   switch its echo. */
%parse-param { LineLexer &lexer }
%lex-param { LineLexer &lexer }

%union {
    int ival;
    char *text;
    PragmaList *pragmas;
    brame::SignalExpr *sexpr;
    brame::SignalExprList *sexprs;
    std::vector<int> *ints;
    brame::SignalNumPragmasList *signals;
}

%token <ival> INT 257
%token <text> FLOAT 258 DOUBLE 259 IDENT 260 STRING 261 PRAGMA 262
%token <text> MODULE 263 ENDMODULE 264 INSTANCES 265 ROOT 266 TYPES 267 CONSTANTS 268
%token <text> TASKS 269 FUNCTIONS 270 PROCEDURES 271 VARIABLES 272 EXECS 273 PAUSES 274
%token <text> VALUE 275 SIGNALS 276 INPUT 277 OUTPUT 278 INPUTOUTPUT 279 SENSOR 280 LOCAL 281
%token <text> TRAP 282 SINGLE 283 PURE 284 PREVIOUS 285 FIRST 286 MULTIPLE 287 BOOL 288
%token <text> IMPLICATIONS 289 EXCLUSIONS 290 SENSORS 291 ACTIONS 292 ACTION 293 CALL 294
%token <text> COMBINE 295 RESET 296 IF 297 PRESENT 298 DSZ 299 GOTO 300 RUN 301 START 302
%token <text> KILL 303 SUSPEND 304 RETURN 305 ACTIVATE 306 STATEMENTS 307 STARTPOINT 308
%token <text> GOLOOPS 309 EXITLEVELS 310 GOLOOP 311 EMIT 312 UPDATED 313 ACCESS 314 TEST 315
%token <text> PAUSE 316 WATCHDOG 317 STAY 318 RETURNSTAT 319 FORK 320 SIGSCOPE 321
%token <text> TRAPSCOPE 322 EXIT 323 PARALLEL 324 BRANCHSEL 325 ENDSCOPE 326 STATES 327
%token <text> STATE 328 NAME 329 SIGBOOL 330 SIGVAL 331 COUNT 332 NOT 333 AND 334 OR 335
%token <text> PRE 336 LC 337 INSTANCE 338 END 339

%type <ival> line_num index opt stat signal exec_num action_num
%type <text> run_name
%type <pragmas> pragmas
%type <sexpr> signal_expr
%type <sexprs> signal_exprs
%type <ints> stat_list stats exec_list
%type <signals> signal_list signal_items

/* What the error recovery drops. Names and strings belong to the module's texts, expressions and
   pragma lists to the module; a number's text is the lexer's own buffer. */
%destructor { delete[] $$; } PRAGMA
%destructor { delete $$; } <ints> <signals> <sexprs>

%%

input
    : /* empty */
    | input module
    | input error ENDMODULE { lexer.echoing = false; }
    ;

module
    : header MODULE IDENT { StartModule(lexer, $3); ReadingVariables = false; }
      instances types constants functions procedures signals
      implications exclusions variables tasks execs actions pauses statements
      ENDMODULE { EndModule(lexer); }
    ;

header
    : IDENT { CheckHeader($1); }
    ;

line_num
    : INT ':' { $$ = $1; }
    ;

index
    : INT { $$ = $1; }
    | '$' INT { $$ = -1 - $2; }  // never overflows: INT is not negative
    ;

opt
    : INT { $$ = $1; }
    | '-' { $$ = -1; }
    ;

pragmas
    : /* empty */ { $$ = brame::EmptyPragmaList(); }
    | pragmas PRAGMA
      { char *text = $2;
        if ($1 == brame::EmptyPragmaList()) $1 = brame::NewModulePragmaList();
        int errors = NumberOfErrors;
        Pragma *pragma = brame::ReadPragma(text);
        // A text the pragma reader refused is reported once, by it.
        bool fits = !ReadingVariables || NumberOfErrors != errors || VariablePragmaFits(*pragma, text);
        delete[] $2;
        $1->Append(pragma);
        if (!fits) YYERROR;
        $$ = $1; }
    ;

number
    : INT | FLOAT | DOUBLE
    ;

value
    : '#' number
    | '#' '-' number
    | '#' STRING
    | '@' index
    | INT
    | '?' INT
    | index '(' values ')'
    ;

values
    : /* empty */
    | value_list
    ;

value_list
    : value
    | value_list ',' value
    ;

indexes
    : /* empty */
    | index_list
    ;

index_list
    : index
    | index_list ',' index
    ;

ints
    : /* empty */
    | int_list
    ;

int_list
    : INT
    | int_list ',' INT
    ;

/* Instances */

instances
    : INSTANCES INT ROOT INT
      { if ($2 < 0) { CheckNumber($2, 0, "instance count"); YYERROR; }
        CHECK($4, $2, "root instance");
        CreateInstanceTable($2, $4); }
      instance_lines END
    ;

instance_lines
    : instance_line
    | instance_lines instance_line
    ;

instance_line
    : line_num IDENT INT STRING STRING pragmas
      { CHECK($1, NumberOfInstances, "instance");
        FRESH(InstanceOfNum($1) != nullptr, $1, "instance");
        StoreInstance($1, new Instance($1, $2, $3, $4, $5, PragmaList(*$6, 1)));
        brame::ReuseModulePragmaList($6); }
    | line_num IDENT '/' IDENT INT STRING STRING pragmas
      { CHECK($1, NumberOfInstances, "instance");
        FRESH(InstanceOfNum($1) != nullptr, $1, "instance");
        StoreInstance($1, new Instance($1, $2, $4, $5, $6, $7, PragmaList(*$8, 1)));
        brame::ReuseModulePragmaList($8); }
    ;

/* Declarations read and dropped */

types
    : /* empty */
    | TYPES INT type_lines END
    ;
type_lines
    : /* empty */
    | type_lines line_num IDENT opt_index opt_index opt_index opt_index pragmas
    ;
opt_index
    : index
    | '-'
    ;

constants
    : /* empty */
    | CONSTANTS INT constant_lines END
    ;
constant_lines
    : /* empty */
    | constant_lines line_num IDENT index pragmas
    | constant_lines line_num IDENT index VALUE value pragmas
    ;

functions
    : /* empty */
    | FUNCTIONS INT function_lines END
    ;
function_lines
    : /* empty */
    | function_lines line_num IDENT '(' indexes ')' ':' index pragmas
    ;

procedures
    : /* empty */
    | PROCEDURES INT procedure_lines END
    ;
procedure_lines
    : /* empty */
    | procedure_lines line_num IDENT '(' indexes ')' '(' indexes ')' pragmas
    ;

/* Signals: in sc6 the parser writes them itself */

signals
    : /* empty */ { CreateSignalTable(0); }
    | SIGNALS INT
      { if ($2 < 0) { CheckNumber($2, 0, "signal count"); YYERROR; }
        CreateSignalTable($2);
        if (Sc6Flag) lexer.echoing = false; }
      signal_lines END { EndSignalSection(lexer); }
    ;

signal_lines
    : /* empty */
    | signal_lines signal_line
    ;

signal_line
    : line_num
      { CHECK($1, NumberOfSignals, "signal");
        FRESH(SignalTable.count($1) != 0, $1, "signal");
        StartSignal($1); }
      signal_kind signal_type signal_bool signal_previous pragmas
      { SetCurrentSignalPragmaList($7); }
    ;

signal_kind
    : INPUT IDENT INT { SetCurrentSignalKind(SignalDeclaration::Input, $2, $3, -1); }
    | OUTPUT IDENT INT { SetCurrentSignalKind(SignalDeclaration::Output, $2, $3, -1); }
    | INPUTOUTPUT IDENT INT INT { SetCurrentSignalKind(SignalDeclaration::InputOutput, $2, $3, $4); }
    | SENSOR IDENT { SetCurrentSignalKind(SignalDeclaration::Sensor, $2, -1, -1); }
    | LOCAL IDENT { SetCurrentSignalKind(SignalDeclaration::Local, $2, -1, -1); }
    | TRAP IDENT { SetCurrentSignalKind(SignalDeclaration::Trap, $2, -1, -1); }
    | RETURN IDENT INT { SetCurrentSignalKind(SignalDeclaration::Return, $2, $3, -1); }
    ;

signal_type
    : PURE { SetCurrentSignalPure(); }
    | SINGLE INT opt opt opt opt
      { if (!CheckResetAction($3)) YYERROR;
        SetCurrentSignalSingle($2, $3, $4, $5, $6); }
    | MULTIPLE INT INT opt opt opt index
      { if (!CheckResetAction($3)) YYERROR;
        SetCurrentSignalMultiple($2, $3, $4, $5, $6, $7); }
    ;

signal_bool
    : /* empty */
    | BOOL INT INT { SetCurrentSignalBool($2, $3); }
    ;

signal_previous
    : /* empty */
    | PREVIOUS opt
      { if ($2 != -1) CHECK($2, NumberOfSignals, "signal");
        SetCurrentSignalPreviousSignalNum($2); }
    ;

/* More declarations read and dropped */

implications
    : /* empty */
    | IMPLICATIONS INT implication_lines END
    ;
implication_lines
    : /* empty */
    | implication_lines line_num index index pragmas
    ;

exclusions
    : /* empty */
    | EXCLUSIONS INT exclusion_lines END
    ;
exclusion_lines
    : /* empty */
    | exclusion_lines line_num '(' index ',' index_list ')' pragmas
    ;

variables
    : /* empty */
    | VARIABLES INT { ReadingVariables = true; StartVariables(); } variable_lines END { ReadingVariables = false; }
    ;
variable_lines
    : /* empty */
    | variable_lines line_num index pragmas { NextVariable(); }
    | variable_lines line_num index VALUE value pragmas { NextVariable(); }
    ;

tasks
    : /* empty */
    | TASKS INT task_lines END
    ;
task_lines
    : /* empty */
    | task_lines line_num IDENT '(' indexes ')' '(' indexes ')' pragmas
    ;

/* Execs and actions */

execs
    : /* empty */ { CreateExecTable(0); }
    | EXECS INT
      { if ($2 < 0) { CheckNumber($2, 0, "exec count"); YYERROR; }
        CreateExecTable($2); }
      exec_lines END
    ;
exec_lines
    : /* empty */
    | exec_lines line_num INT INT '(' ints ')' '(' values ')' pragmas
      { CHECK($2, NumberOfExecs, "exec");
        FRESH(ExecOfNum($2) != nullptr, $2, "exec");
        StoreExec($2, $3, $4, $11); }
    ;

exec_num
    : INT { CHECK($1, NumberOfExecs, "exec"); $$ = $1; }
    ;

actions
    : /* empty */
    | ACTIONS INT
      { if ($2 < 0) { CheckNumber($2, 0, "action count"); YYERROR; }
        CreateActionRankTable($2); ActionsFlag = 1; }
      action_lines { ActionsFlag = 0; } END
    ;
action_lines
    : /* empty */
    | action_lines line_num { $<ival>$ = $2; } action_kind pragmas
    ;
action_kind
    : GOTO
    | CALL index '(' ints ')' '(' values ')'
    | INPUT index
    | OUTPUT index
    | RESET INT
    | COMBINE index value
    | IF value
    | DSZ INT
    | START exec_num { SetExecAction($2, 0, $<ival>0); }
    | KILL exec_num { SetExecAction($2, 1, $<ival>0); }
    | SUSPEND exec_num { SetExecAction($2, 2, $<ival>0); }
    | ACTIVATE exec_num { SetExecAction($2, 3, $<ival>0); }
    | RETURN exec_num { SetExecAction($2, 4, $<ival>0); }
    ;

/* Pauses: the copy of the declarations ends with them */

pauses
    : /* empty */ { NumberOfPauses = 0; }
    | PAUSES INT pause_lines END { NumberOfPauses = $2; lexer.echoing = false; }
    ;
pause_lines
    : /* empty */
    | pause_lines line_num pragmas
    ;

/* Statements: checked, never copied */

statements
    : STATEMENTS { lexer.echoing = false; } INT STARTPOINT INT GOLOOPS INT EXITLEVELS INT
      { if ($3 < 0 || $7 < 0) { CheckNumber($3 < 0 ? $3 : $7, 0, "statement or goloop count"); YYERROR; }
        StatementsHeader($3, $5, $7);
        CHECK($5, NumberOfStatements, "start point statement"); }
      statement_lines END { EndStatements(); }
    ;

statement_lines
    : statement_line
    | statement_lines statement_line
    ;

statement_line
    : line_num
      { CHECK($1, NumberOfStatements, "statement");
        FRESH(brame::StatementOrNull($1) != nullptr, $1, "statement");
        CurrentStatementNum = $1;
        RunLeftModule = nullptr; }
      statement pragmas
      { if (RunLeftModule) RunLeft(RunLeftModule, *$4);
        brame::StatementOrNull(CurrentStatementNum)->SetPragmaList(*$4);
        brame::ReuseModulePragmaList($4); }
    ;

stat
    : INT { CHECK($1, NumberOfStatements, "statement"); $$ = $1; }
    ;

signal
    : INT { CHECK($1, NumberOfSignals, "signal"); $$ = $1; }
    ;

action_num
    : INT { CHECK($1, NumberOfActions, "action"); $$ = $1; }
    ;

statement
    : ACTION '[' action_num ']' '(' stat ')'
      { Store(new brame::ActionStatement(CurrentStatementNum, $6, $3, ActionRankTable[$3]++)); }
    | GOLOOP '(' stat ')'
      { CHECK(CurrentGoloopIndex, NumberOfGoloops, "goloop");
        Store(new brame::Goloop(CurrentStatementNum, $3, CurrentGoloopIndex));
        AddGoloop(CurrentStatementNum); }
    | EMIT '[' signal ']' '(' stat ')' { Store(new brame::Emit(CurrentStatementNum, $6, $3)); }
    | UPDATED '[' signal ']' '(' stat ')' { Store(new brame::Updated(CurrentStatementNum, $6, $3)); }
    | ACCESS '[' signal_list ']' '(' stat ')' { Store(new brame::Access(CurrentStatementNum, $6, *$3)); delete $3; }
    | TEST '[' action_num ']' '(' stat pragmas ',' stat pragmas ')'
      { Store(new brame::Test(CurrentStatementNum, $6, *$7, $9, *$10, $3, ActionRankTable[$3]++));
        brame::ReuseModulePragmaList($7);
        brame::ReuseModulePragmaList($10); }
    | PRESENT '[' signal_expr ']' '(' stat pragmas ',' stat pragmas ')'
      { Store(new brame::Present(CurrentStatementNum, $6, *$7, $9, *$10, *$3));
        brame::ReuseModulePragmaList($7);
        brame::ReuseModulePragmaList($10); }
    | PAUSE '(' stat ')' '<' stat '>' INT { Store(new brame::Pause(CurrentStatementNum, $3, $6, $8)); }
    | PAUSE '[' exec_list ']' '(' stat ')' '<' stat '>' INT
      { Store(new brame::ExecPause(CurrentStatementNum, *$3, $6, $9, $11)); delete $3; }
    | WATCHDOG '{' stat '}' '<' stat '>' { Store(new brame::Watchdog(CurrentStatementNum, $6, $3)); }
    | STAY '<' stat '>' { Store(new brame::Stay(CurrentStatementNum, $3)); }
    | RETURNSTAT INT { Store(new brame::Root(CurrentStatementNum, $2)); RootNum = CurrentStatementNum; }
    | FORK '{' stat '}' '(' stat_list ')' { StoreFork(new brame::Fork(CurrentStatementNum, $3, *$6)); delete $6; }
    | SIGSCOPE '[' signal_list ']' '{' stat '}' '(' stat_list ')'
      { StoreFork(new brame::SigScope(CurrentStatementNum, *$3, $6, *$9)); delete $3; delete $9; }
    | TRAPSCOPE '[' signal_list ']' '{' stat '}' '(' stat_list ')'
      { StoreFork(new brame::TrapScope(CurrentStatementNum, *$3, $6, *$9)); delete $3; delete $9; }
    | EXIT '[' INT ']' '{' stat '}'
      { Store(new brame::Exit(CurrentStatementNum, brame::TrueExitLevel($3), $6)); }
    | PARALLEL '[' INT ']' '(' stat_list ')' '<' stat '>'
      { Store(new brame::Parallel(CurrentStatementNum, brame::ParallelCodes($3), $9, *$6)); delete $6; }
    | BRANCHSEL '[' INT ']' '<' stat '>' { Store(new brame::BranchSel(CurrentStatementNum, $3, $6)); }
    | ENDSCOPE '[' INT ']' '(' stat_list ')' '<' stat '>'
      { Store(new brame::EndScope(CurrentStatementNum, brame::ParallelCodes($3), $9, *$6)); delete $6; }
    | GOTO '(' stat ')' { Store(new brame::Goto(CurrentStatementNum, $3)); }
    | RUN run_name '[' renamings run_signal ']' '(' INT ')' '<' INT '>' { RunLeftModule = $2; }
    ;

stat_list
    : /* empty */ { $$ = new std::vector<int>; }
    | stats
    ;
stats
    : stat { $$ = new std::vector<int>(1, $1); }
    | stats ',' stat { $1->push_back($3); $$ = $1; }
    ;

exec_list
    : exec_num { $$ = new std::vector<int>(1, $1); }
    | exec_list ',' exec_num { $1->push_back($3); $$ = $1; }
    ;

signal_list
    : /* empty */ { $$ = new brame::SignalNumPragmasList; }
    | signal_items
    ;
signal_items
    : signal pragmas
      { $$ = new brame::SignalNumPragmasList(1, brame::SignalNumPragmas{$1, *$2});
        brame::ReuseModulePragmaList($2); }
    | signal_items ',' signal pragmas
      { $1->push_back(brame::SignalNumPragmas{$3, *$4});
        brame::ReuseModulePragmaList($4);
        $$ = $1; }
    ;

signal_expr
    : '$' INT { $$ = brame::KeepSignalExpr(new brame::ConstantSignalExpr($2)); }
    | signal { $$ = brame::KeepSignalExpr(new brame::SignalSignalExpr($1)); }
    | NOT '(' signal_expr ')' { $$ = brame::KeepSignalExpr(new brame::NotSignalExpr(*$3)); }
    | AND '(' signal_exprs ')' { $$ = brame::KeepSignalExpr(new brame::AndSignalExpr($3)); }
    | OR '(' signal_exprs ')' { $$ = brame::KeepSignalExpr(new brame::OrSignalExpr($3)); }
    | PRE '(' signal_expr ')' { $$ = brame::KeepSignalExpr(new brame::PreSignalExpr(*$3)); }
    ;
signal_exprs
    : signal_expr { $$ = new brame::SignalExprList(1, $1); }
    | signal_exprs ',' signal_expr { $1->push_back($3); $$ = $1; }
    ;

/* Run lines are refused once read: brame translates fully expanded programs only */

run_name
    : IDENT { $$ = $1; }
    | IDENT '/' IDENT { $$ = $3; }
    ;

renamings
    : /* empty */
    | renamings renaming_keyword renaming_items ';'
    ;
renaming_keyword
    : TYPES | CONSTANTS | FUNCTIONS | PROCEDURES | TASKS | SIGNALS
    ;
renaming_items
    : renaming_item
    | renaming_items ',' renaming_item
    ;
renaming_item
    : IDENT '=' value
    | IDENT '=' '$' INT
    | IDENT '=' STRING
    ;
run_signal
    : '-'
    | INT
    ;
