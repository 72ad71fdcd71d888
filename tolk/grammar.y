/* The ic grammar: modules of declaration tables and statements, built by the reader's actions. */
%code requires {
#include "tolk/parser_value.h"
}

%{
#include <cstring>

#include "tessil/hooks.h"
#include "tolk/lexer.h"
#include "tolk/messages.h"
#include "tolk/module_builder.h"
#include "tolk/reader_state.h"
#include "tolk/release.h"
#include "tolk/tables.h"

using namespace tolk;

int yylex();

/* The system's own texts and stack sizes. */
static const char *ParserText(const char *text) {
    return strcmp(text, "memory exhausted") == 0 ? "yacc stack overflow" : text;
}
#define YY_(Msgid) ParserText(Msgid)
#define YYINITDEPTH 150
#define YYMAXDEPTH 10000000

/* A number outside its table is a syntax error that names the number and its table, at the line of
   the rule: that of its last token, the one before the look-ahead once the parser has read it. The
   parser frees no value of the rule whose action fails, so the action frees them itself (each check
   comes before the values are taken). */
#define CHECK(condition)                                                     \
    do {                                                                     \
        NumberLine = yychar == YYEMPTY ? TokenLine : PreviousTokenLine;      \
        if (!(condition)) {                                                  \
            ReportRangeProblem();                                            \
            DISCARD_RULE();                                                  \
            YYERROR;                                                         \
        }                                                                    \
    } while (0)
#define DISCARD_RULE()                                                                            \
    do {                                                                                          \
        for (int yyi = 0; yyi < yylen; yyi++)                                                     \
            yydestruct("Refused", YY_ACCESSING_SYMBOL(yyssp[-yyi]), yyvsp - yyi);                 \
    } while (0)

/* A net of the kind with the incarnation; name and instance come with the net line. */
static StandardNet *NewNet(int kind, int level, int depth) {
    StandardNet *net = new StandardNet(kind, nullptr, -1);
    net->incarnation = IncarnIndex(level, depth);
    return net;
}

static StandardNet *WithAccess(StandardNet *net, NetIndexList *access, NetExpr *expr) {
    if (access != nullptr) {
        net->has_access = !access->empty();
        net->access = *access;
        delete access;
    }
    net->expr = expr;
    return net;
}

static NetExpr *NetLiteral(Index net, int sign) {
    NetExpr *e = new NetExpr;
    e->operands.push_back(SignedNetExpr{net, sign});
    return e;
}

static Index ToIndex(int value, int kind) {
    return kind == 0 ? ReturnUndefinedIndex() : kind == 1 ? ReturnPredefinedIndex(value) : ReturnDefinedIndex(value);
}
#define IDX(v) ToIndex((v).value, (v).kind)
#define ACTIONREF(v) ActionRef((v).a, (v).b)

/* The four indexes of a valued channel: value reset action, previous-value variable, its reset and update
   actions. */
static bool ChannelIndexesOk(Index reset, Index previous, Index previous_reset, Index previous_update) {
    return Refers(Section::Actions, reset) && Refers(Section::Variables, previous) &&
           Refers(Section::Actions, previous_reset) && Refers(Section::Actions, previous_update);
}
%}

%token <integer> INTEGER 257
%token <integer> LABEL 258
%token <text> IDENTIFIER 259
%token <text> STRING 260
%token <text> FLOAT 261
%token <text> DOUBLE 262
%token <pragma_text> PRAGMA 263
%token MODULE 264
%token MAIN 265
%token SORTED 266
%token ENDMODULE 267
%token INSTANCES 268
%token ROOT 269
%token TYPES 270
%token CONSTANTS 271
%token TASKS 272
%token FUNCTIONS 273
%token PROCEDURES 274
%token VARIABLES 275
%token HALTS 276
%token PAUSES 277
%token VALUE 278
%token PRE 279
%token PRE0 280
%token PRE1 281
%token AND 282
%token OR 283
%token NOT 284
%token SIGNALS 285
%token INPUT 286
%token OUTPUT 287
%token INPUTOUTPUT 288
%token SENSOR 289
%token LOCAL 290
%token EXCEPTION 291
%token TRAP 292
%token SINGLE 293
%token PURE 294
%token MULTIPLE 295
%token BOOL 296
%token NAME 297
%token PREVIOUS 298
%token FIRST 299
%token IMPLICATIONS 300
%token EXCLUSIONS 301
%token ACTIONS 302
%token ACTION 303
%token CALL 304
%token COMBINE 305
%token RESET 306
%token PRESENT 307
%token IF 308
%token DSZ 309
%token GOTO 310
%token STATEMENTS 311
%token STARTPOINT 312
%token GOLOOPS 313
%token EXITLEVELS 314
%token GOLOOP 315
%token UPDATED 316
%token EMIT 317
%token ACCESS 318
%token TEST 319
%token PRESENT_STMT 320
%token HALT_STMT 321
%token PAUSE_STMT 322
%token STAY_STMT 323
%token WATCHDOG 324
%token FORK 325
%token EXIT 326
%token PARALLEL 327
%token RUN 328
%token COPYMODULE 329
%token GOTO_STMT 330
%token BRANCHSEL 331
%token SIGSCOPE 332
%token TRAPSCOPE 333
%token ENDSCOPE 334
%token STATES 335
%token STATE 336
%token EXECS 337
%token START 338
%token KILL 339
%token SUSPEND 340
%token ACTIVATE 341
%token RETURN 342
%token END 343
%token NETS 344
%token REGISTERS 345
%token ACT 346
%token IFT 347
%token INA 348
%token SP 349
%token SU 350
%token INP 351
%token IN 352
%token INU 353
%token OUTP 354
%token OUT 355
%token OUTU 356
%token HALTIN 357
%token REG 358
%token GO 359
%token RES 360
%token K0 361
%token K1 362
%token SEL 363
%token SELINC 364
%token SELROOT 365
%token TRACE 366
%token ACCESS_NET 367
%token STAY 368
%token HALT 369

%type <integer> module_flags first
%type <index> index opt_index
%type <pragmas> pragmas
%type <ints> int_list opt_int_list
%type <indexes> type_list index_list
%type <expr> expr const_value
%type <exprs> expr_list exprs
%type <action> action
%type <instruction> instruction
%type <bexpr> bexpr
%type <bexprs> bexprs
%type <access> access
%type <accesses> accesses
%type <rename> rename function_rename
%type <renames> renames function_renames opt_renames
%type <crename> constant_rename
%type <crenames> constant_renames opt_constant_renames
%type <pair> incarnation actionref
%type <literal> literal
%type <nexpr> nexpr literals
%type <netindexes> net_access net_indexes
%type <net> net net_body trace_body
%type <connexion> connexion
%type <connexions> connexions

%destructor { delete[] $$; } <pragma_text>
%destructor { ReleasePragmaList($$); } <pragmas>
%destructor { delete $$; } <ints> <indexes> <bexprs> <netindexes> <connexion>
%destructor { ReleaseExpression($$); } <expr>
%destructor { ReleaseExpressionList($$); } <exprs>
%destructor { ReleaseAction($$); } <action>
%destructor { ReleaseInstruction($$); } <instruction>
%destructor { DestroyTree($$); } <bexpr>
%destructor { ReleaseAccess($$); } <access>
%destructor { ReleaseAccesses($$); } <accesses>
%destructor { ReleaseRename($$); } <rename>
%destructor { ReleaseRenames($$); } <renames>
%destructor { ReleaseConstantRename($$); } <crename>
%destructor { ReleaseConstantRenames($$); } <crenames>
%destructor { delete $$; } <nexpr>
%destructor { ReleaseNet($$); } <net>
%destructor { ReleaseConnexions($$); } <connexions>

%%

input: %empty
     | input module
     ;

module: header sections body ENDMODULE { EndModuleParsing(); }
      | error ENDMODULE { RecoverParseError(); }
      ;

header: IDENTIFIER module_flags MODULE IDENTIFIER { if (!TreatModuleHeader($2, $1, $4)) YYERROR; }
      ;

module_flags: %empty { $$ = 0; }
            | MAIN { $$ = 1; }
            | SORTED { $$ = 2; }
            | MAIN SORTED { $$ = 3; }
            | SORTED MAIN { $$ = 3; }
            ;

body: statements_section
    | nets_section
    ;

sections: opt_instances opt_types opt_constants opt_functions opt_procedures opt_signals opt_implications
          opt_exclusions opt_variables opt_tasks opt_execs opt_actions opt_halts
        ;

/* Shared elements */

index: INTEGER { $$.value = $1; $$.kind = 2; }
     | '$' INTEGER { $$.value = $2; $$.kind = 1; }
     ;

opt_index: index { $$ = $1; }
         | '-' { $$.value = -1; $$.kind = 0; }
         ;

pragmas: %empty { $$ = new PragmaList; }
       | pragmas PRAGMA
           { int errors = NumberOfErrors;
             Pragma *pragma = ReadPragma($2);
             CHECK(VariablePragmaFits(pragma, $2, errors));
             delete[] $2;
             $$ = AppendPragma($1, pragma); }
       ;

int_list: INTEGER { $$ = new IntList($1); }
        | int_list ',' INTEGER { $1->Cons($3); $$ = $1; }
        ;

opt_int_list: %empty { $$ = new IntList; }
            | int_list { $$ = $1; }
            ;

type_list: %empty { $$ = new IndexDArray; }
         | index_list { $$ = $1; }
         ;

index_list: index { $$ = new IndexDArray; $$->Cons(IDX($1)); }
          | index_list ',' index { $1->Cons(IDX($3)); $$ = $1; }
          ;

expr: const_value { $$ = $1; }
    | INTEGER { CHECK(Refers(Section::Variables, $1)); $$ = new ExprVariable($1); }
    | '?' INTEGER { CHECK(Refers(Section::Signals, $2)); $$ = new ExprSensor($2); }
    ;

const_value: '#' INTEGER { $$ = new ExprInt($2); }
           | '#' '-' INTEGER { $$ = new ExprInt(-$3); }
           | '#' STRING { $$ = new ExprString($2); }
           | '#' FLOAT { $$ = new ExprFloat($2); }
           | '#' '-' FLOAT { $$ = new ExprFloat(CreateNegativeReal($3)); }
           | '#' DOUBLE { $$ = new ExprDouble($2); }
           | '#' '-' DOUBLE { $$ = new ExprDouble(CreateNegativeReal($3)); }
           | '@' index { CHECK(Refers(Section::Constants, IDX($2))); $$ = new ExprConstant(IDX($2)); }
           | index '(' expr_list ')'
               { CHECK(Refers(Section::Functions, IDX($1))); $$ = new ExprFunctionCall(IDX($1), $3); }
           ;

expr_list: %empty { $$ = new ExpressionList; }
         | exprs { $$ = $1; }
         ;

exprs: expr { $$ = new ExpressionList($1); }
     | exprs ',' expr { $1->append($3); $$ = $1; }
     ;

/* Declaration sections */

opt_instances: %empty
             | INSTANCES INTEGER ROOT INTEGER
                 { CreateInstancePart($2, $4); CHECK($2 == 0 || ($4 >= 0 && $4 < $2)); }
               instance_lines END
             ;
instance_lines: %empty | instance_lines instance_line ;
instance_line: LABEL IDENTIFIER '/' IDENTIFIER INTEGER STRING STRING pragmas
                 { CHECK(FillInstanceEntry($1, $2, $4, $5, $6, $7, $8)); }
             | LABEL IDENTIFIER INTEGER STRING STRING pragmas
                 { CHECK(FillInstanceEntry($1, $2, $2, $3, $4, $5, $6)); }
             ;

opt_types: %empty
         | TYPES INTEGER { CreateTypeTable($2); } type_lines END
         ;
type_lines: %empty | type_lines type_line ;
type_line: LABEL IDENTIFIER opt_index opt_index opt_index opt_index pragmas
             { CHECK(FillTypeEntry($1, $2, IDX($3), IDX($4), IDX($5), IDX($6), $7)); }
         ;

opt_constants: %empty
             | CONSTANTS INTEGER { CreateConstantTable($2); } constant_lines END
             ;
constant_lines: %empty | constant_lines constant_line ;
constant_line: LABEL IDENTIFIER index pragmas
                 { CHECK(FillConstantEntry($1, $2, IDX($3), nullptr, $4)); }
             | LABEL IDENTIFIER index VALUE expr pragmas
                 { CHECK(FillConstantEntry($1, $2, IDX($3), $5, $6)); }
             ;

opt_functions: %empty
             | FUNCTIONS INTEGER { CreateFunctionTable($2); } function_lines END
             ;
function_lines: %empty | function_lines function_line ;
function_line: LABEL IDENTIFIER '(' type_list ')' ':' index pragmas
                 { CHECK(FillFunctionEntry($1, $2, $4, IDX($7), $8)); }
             ;

opt_procedures: %empty
              | PROCEDURES INTEGER { CreateProcedureTable($2); } procedure_lines END
              ;
procedure_lines: %empty | procedure_lines procedure_line ;
procedure_line: LABEL IDENTIFIER '(' type_list ')' '(' type_list ')' pragmas
                  { CHECK(FillProcedureEntry($1, $2, $4, $7, $9)); }
              ;

opt_signals: %empty
           | SIGNALS INTEGER { CreateSignalTable($2); } signal_lines END
           ;
signal_lines: %empty | signal_lines signal_line ;
signal_line: LABEL { CHECK(FillSignalEntry($1)); } signal_kind channel opt_bool opt_name opt_previous pragmas
               { PutSignalPragmaList($8); }
           ;
signal_kind: INPUT IDENTIFIER INTEGER { PutSignalType(0x1); PutSignalName($2); PutSignalInputAction($3); }
           | RETURN IDENTIFIER INTEGER { PutSignalType(0x400); PutSignalName($2); PutSignalInputAction($3); }
           | OUTPUT IDENTIFIER INTEGER { PutSignalType(0x2); PutSignalName($2); PutSignalOutputAction($3); }
           | INPUTOUTPUT IDENTIFIER INTEGER INTEGER
               { PutSignalType(0x3); PutSignalName($2); PutSignalInputAction($3); PutSignalOutputAction($4); }
           | SENSOR IDENTIFIER { PutSignalType(0x4); PutSignalName($2); }
           | LOCAL { PutSignalType(0x8); } opt_scoped_name
           | EXCEPTION { PutSignalType(0x100); } opt_scoped_name
           | TRAP { PutSignalType(0x200); } opt_scoped_name
           ;
opt_scoped_name: %empty
               | IDENTIFIER { PutSignalType(0x1000); PutSignalName($1); }
               ;
/* The short forms carry the value variable only (and the combination function): the older dialect's lines. */
channel: PURE { PutSignalType(0x20); }
       | SINGLE INTEGER { PutSignalVariable($2, ReturnUndefinedIndex(), ReturnUndefinedIndex(),
                                            ReturnUndefinedIndex(), ReturnUndefinedIndex());
                          PutSignalType(0x40); }
       | MULTIPLE INTEGER index
           { CHECK(Refers(Section::Functions, IDX($3)));
             PutSignalVariable($2, ReturnUndefinedIndex(), ReturnUndefinedIndex(), ReturnUndefinedIndex(),
                               ReturnUndefinedIndex());
             PutSignalType(0x80); PutSignalProductFunction(IDX($3)); }
       | SINGLE INTEGER opt_index opt_index opt_index opt_index
           { CHECK(ChannelIndexesOk(IDX($3), IDX($4), IDX($5), IDX($6)));
             PutSignalVariable($2, IDX($3), IDX($4), IDX($5), IDX($6)); PutSignalType(0x40 | 0x1000); }
       | MULTIPLE INTEGER opt_index opt_index opt_index opt_index index
           { CHECK(ChannelIndexesOk(IDX($3), IDX($4), IDX($5), IDX($6)) && Refers(Section::Functions, IDX($7)));
             PutSignalVariable($2, IDX($3), IDX($4), IDX($5), IDX($6)); PutSignalType(0x80 | 0x1000);
             PutSignalProductFunction(IDX($7)); }
       ;
opt_bool: %empty
        | BOOL INTEGER { PutSignalBoolean($2); }
        | BOOL INTEGER index { CHECK(Refers(Section::Actions, IDX($3))); PutSignalBoolean($2, IDX($3)); }
        ;
opt_name: %empty
        | NAME IDENTIFIER { PutSignalType(0x1000); PutSignalName($2); }
        ;
opt_previous: %empty
            | PREVIOUS INTEGER { PutSignalType(0x1000); PutSignalPrevious($2); }
            | PREVIOUS FIRST { PutSignalType(0x1000); PutSignalPrevious(-1); }
            | PREVIOUS '-' { PutSignalType(0x1000); PutSignalPrevious(-1); }
            ;

opt_implications: %empty
                | IMPLICATIONS INTEGER { CreateImplicationTable($2); } implication_lines END
                ;
implication_lines: %empty | implication_lines implication_line ;
implication_line: LABEL index index pragmas { CHECK(FillImplicationEntry($1, IDX($2), IDX($3), $4)); }
                ;

opt_exclusions: %empty { CreateExclusionTable(0); }
              | EXCLUSIONS INTEGER { CreateExclusionTable($2); } exclusion_lines END
              ;
exclusion_lines: %empty | exclusion_lines exclusion_line ;
exclusion_line: LABEL '(' index_list ')' pragmas { CHECK(FillExclusionEntry($1, $3, $5)); }
              ;

opt_variables: %empty
             | VARIABLES INTEGER { CreateVariableTable($2); } variable_lines END { EndVariableTable(); }
             ;
variable_lines: %empty | variable_lines variable_line { NextVariable(); } ;
variable_line: LABEL index pragmas
                 { CHECK(FillVariableEntry($1, IDX($2), nullptr, $3)); }
             | LABEL index VALUE pragmas
                 { CHECK(FillVariableEntry($1, IDX($2), nullptr, $4)); }
             | LABEL index VALUE expr pragmas
                 { CHECK(FillVariableEntry($1, IDX($2), $4, $5)); }
             ;

opt_tasks: %empty
         | TASKS INTEGER { CreateTaskTable($2); } task_lines END
         ;
task_lines: %empty | task_lines task_line ;
task_line: LABEL IDENTIFIER '(' type_list ')' '(' type_list ')' pragmas
             { CHECK(FillTaskEntry($1, $2, $4, $7, $9)); }
         ;

opt_execs: %empty
         | EXECS INTEGER { CreateExecTable($2); } exec_lines END
         ;
exec_lines: %empty | exec_lines exec_line ;
exec_line: LABEL index INTEGER '(' opt_int_list ')' '(' expr_list ')' pragmas
             { CHECK(FillExecEntry($1, IDX($2), $3, $5, $8, $10)); }
         ;

opt_actions: %empty { CreateActionTable(0); }
           | ACTIONS INTEGER { CreateActionTable($2); } action_lines END
           ;
action_lines: %empty | action_lines action_line ;
action_line: LABEL action pragmas { CHECK(FillActionEntry($1, $2, $3)); }
           ;
action: GOTO { $$ = new GotoAction; }
      | CALL index '(' opt_int_list ')' '(' expr_list ')'
          { CHECK(IsProcedure(IDX($2)) && AreVariables($4)); $$ = new CallAction(IDX($2), $4, $7); }
      | PRESENT index { CHECK(IsSignal(IDX($2))); $$ = new PresentAction(IDX($2)); }
      | INPUT index { CHECK(IsSignal(IDX($2))); $$ = new InputAction(IDX($2)); }
      | OUTPUT index { CHECK(IsSignal(IDX($2))); $$ = new OutAction(IDX($2)); }
      | RESET INTEGER { CHECK(IsVariable($2)); $$ = new ResetAction($2); }
      | COMBINE index expr { CHECK(IsSignal(IDX($2))); $$ = new CombAction(IDX($2), $3); }
      | IF expr { $$ = new TestAction($2); }
      | DSZ INTEGER { CHECK(IsVariable($2)); $$ = new DszAction($2); }
      | START INTEGER { CHECK(IsExec($2)); $$ = new StartAction($2); }
      | KILL INTEGER { CHECK(IsExec($2)); $$ = new KillAction($2); }
      | RETURN INTEGER { CHECK(IsExec($2)); $$ = new ReturnAction($2); }
      | SUSPEND INTEGER { CHECK(IsExec($2)); $$ = new SuspendAction($2); }
      | ACTIVATE INTEGER { CHECK(IsExec($2)); $$ = new ActivateAction($2); }
      ;

opt_halts: %empty { CreateHaltTable(0); }
         | HALTS INTEGER { CreateHaltTable($2); } halt_lines END
         | PAUSES INTEGER { CreateHaltTable($2); } halt_lines END
         ;
halt_lines: %empty | halt_lines halt_line ;
halt_line: LABEL pragmas { CHECK(FillHaltEntry($1, $2)); }
         ;

/* Statements */

statements_section: STATEMENTS INTEGER STARTPOINT INTEGER GOLOOPS INTEGER EXITLEVELS INTEGER
                      { CreateStatementTable($2, $4, $6, $8); CHECK(IsStartpoint($2, $4)); }
                    statement_lines END
                  ;
statement_lines: statement_line | statement_lines statement_line ;
statement_line: LABEL instruction pragmas { CHECK(FillStatement($1, $2, $3)); }
              | LABEL RUN { CHECK(CreateRunStatement($1)); } run
              | LABEL COPYMODULE { CHECK(CreateRunStatement($1)); } run
              ;

instruction:
    ACTION '[' INTEGER ']' '(' INTEGER ')'
      { CHECK(IsAction($3) && IsStatement($6)); $$ = new ActionInst($3, $6); }
  | GOTO_STMT '(' INTEGER ')' { CHECK(IsStatement($3)); $$ = new Goto($3); }
  | GOLOOP '(' INTEGER ')' { CHECK(IsStatement($3)); $$ = new Goloop($3); }
  | EMIT '[' index ']' '(' INTEGER ')'
      { CHECK(IsSignal(IDX($3)) && IsStatement($6)); $$ = new Emit(IDX($3), $6); }
  | UPDATED '[' index ']' '(' INTEGER ')'
      { CHECK(IsSignal(IDX($3)) && IsStatement($6)); $$ = new Updated(IDX($3), $6); }
  | RESET '[' index ']' '(' INTEGER ')'
      { CHECK(IsSignal(IDX($3)) && IsStatement($6)); $$ = new Reset(IDX($3), $6); }
  | ACCESS '[' accesses ']' '(' INTEGER ')'
      { CHECK(AreSignals($3) && IsStatement($6)); $$ = new Access($3, $6); }
  | TEST '[' INTEGER ']' '(' INTEGER pragmas ',' INTEGER pragmas ')'
      { CHECK(IsAction($3) && IsStatement($6) && IsStatement($9));
        $$ = new Test($3, *$7, *$10, $6, $9); delete $7; delete $10; }
  | PRESENT_STMT '[' bexpr ']' '(' INTEGER pragmas ',' INTEGER pragmas ')'
      { CHECK(IsStatement($6) && IsStatement($9));
        $$ = new Present($3, *$7, *$10, $6, $9); delete $7; delete $10; }
  | PAUSE_STMT '(' INTEGER ')' '<' INTEGER '>' INTEGER
      { CHECK(IsStatement($3) && IsStatement($6) && IsHalt($8)); $$ = new Pause(nullptr, $3, $6, $8); }
  | PAUSE_STMT '[' int_list ']' '(' INTEGER ')' '<' INTEGER '>' INTEGER
      { CHECK(AreExecs($3) && IsStatement($6) && IsStatement($9) && IsHalt($11)); $$ = new Pause($3, $6, $9, $11); }
  | HALT_STMT '<' INTEGER '>' INTEGER
      { CHECK(IsStatement($3) && IsHalt($5)); $$ = new Halt($3, $5, nullptr); }
  | HALT_STMT '<' INTEGER '>' INTEGER '{' int_list '}'
      { CHECK(IsStatement($3) && IsHalt($5) && AreExecs($7)); $$ = new Halt($3, $5, $7); }
  | STAY_STMT '<' INTEGER '>' { CHECK(IsStatement($3)); $$ = new Stay($3); }
  | BRANCHSEL '[' INTEGER ']' '<' INTEGER '>' { CHECK(IsStatement($6)); $$ = new Branchsel($3, $6); }
  | WATCHDOG '{' INTEGER '}' '<' INTEGER '>'
      { CHECK(IsStatement($3) && IsStatement($6)); $$ = new Watchdog($3, $6); }
  /* The halt is checked by the binder: one outside the table stays readable. */
  | RETURN INTEGER { $$ = MakeReturn($2); }
  | FORK '{' INTEGER '}' '(' opt_int_list ')'
      { CHECK(IsStatement($3) && AreStatements($6)); $$ = new Fork($3, $6); }
  | EXIT '{' INTEGER '}' INTEGER { CHECK(IsStatement($3)); $$ = new Exit($3, $5); }
  | EXIT '[' INTEGER ']' '{' INTEGER '}' { CHECK(IsStatement($6)); $$ = new Exit($6, $3); }
  | PARALLEL '{' INTEGER '}' '(' opt_int_list ')' '<' INTEGER '>'
      { CHECK(AreStatements($6) && IsStatement($9)); $$ = new Parallel($3, $6, $9); }
  | PARALLEL '[' INTEGER ']' '(' opt_int_list ')' '<' INTEGER '>'
      { CHECK(AreStatements($6) && IsStatement($9)); $$ = new Parallel($3, $6, $9); }
  | PARALLEL '(' opt_int_list ')' '<' INTEGER '>' { CHECK(false); $$ = nullptr; }
  | ENDSCOPE '[' INTEGER ']' '(' opt_int_list ')' '<' INTEGER '>'
      { CHECK(AreStatements($6) && IsStatement($9)); $$ = new EndScope($3, $6, $9); }
  | SIGSCOPE '[' accesses ']' '{' INTEGER '}' '(' INTEGER ')'
      { CHECK(AreSignals($3) && IsStatement($6) && IsStatement($9)); $$ = new Sigscope($3, $6, $9); }
  | TRAPSCOPE '[' accesses ']' '{' INTEGER '}' '(' INTEGER ')'
      { CHECK(AreSignals($3) && IsStatement($6) && IsStatement($9)); $$ = new Trapscope($3, $6, $9); }
  ;

accesses: access { $$ = new SignalAccessList($1); }
        | accesses ',' access { $1->append($3); $$ = $1; }
        ;
access: INTEGER pragmas { $$ = new SignalAccess($1, *$2); delete $2; }
      ;

bexpr: index { CHECK(IsSignal(IDX($1))); $$ = new BooleanVariable(IDX($1)); }
     | PRE '(' bexpr ')' { $$ = new BooleanPre($3); }
     | PRE0 '(' bexpr ')' { $$ = new BooleanPre0($3); }
     | PRE1 '(' bexpr ')' { $$ = new BooleanPre1($3); }
     | NOT '(' bexpr ')' { $$ = new BooleanNot($3); }
     | AND '(' bexprs ')' { $$ = new BooleanAnd(*$3); }
     | OR '(' bexprs ')' { $$ = new BooleanOr(*$3); }
     ;
bexprs: bexpr { $$ = new BooleanExprList($1); }
      | bexprs ',' bexpr { $1->Append($3); $$ = $1; }
      ;

/* Nets */

/* Registers are nets: no more of them than nets. */
nets_section: NETS INTEGER REGISTERS INTEGER SIGNALS INTEGER
                { CreateNetTable($2, $4, $6); CHECK($4 >= 0 && $4 <= $2); }
              net_lines END
            ;
net_lines: net_line | net_lines net_line ;
net_line: LABEL net pragmas { CHECK(FillNet($1, $2, $3)); }
        | INTEGER '-' LABEL RUN { CHECK(CreateRunNet($1, $3)); } net_run
        ;

/* A level or depth beyond the module's nets could name no net. */
incarnation: INTEGER '/' INTEGER { CHECK(IsNetLevel($1) && IsNetLevel($3)); $$.a = $1; $$.b = $3; } ;
actionref: INTEGER INTEGER { CHECK(IsAction($1)); $$.a = $1; $$.b = $2; } ;

net_access: %empty { $$ = new NetIndexList; }
          | ACCESS_NET '(' net_indexes ')' { CHECK(AreNets($3)); $$ = $3; }
          ;
/* Stored in the reverse of the text. */
net_indexes: index { $$ = new NetIndexList; $$->push_back(IDX($1)); }
           | net_indexes index { $1->insert($1->begin(), IDX($2)); $$ = $1; }
           ;

literal: index { $$.value = $1.value; $$.kind = $1.kind; $$.sign = 0; }
       | NOT index { $$.value = $2.value; $$.kind = $2.kind; $$.sign = 1; }
       | '!' index { $$.value = $2.value; $$.kind = $2.kind; $$.sign = 1; }
       ;
literals: literal { $$ = NetLiteral(IDX($1), $1.sign); }
        | literals literal { $1->operands.push_back(SignedNetExpr{IDX($2), $2.sign}); $$ = $1; }
        ;
nexpr: literal
         { $$ = NetLiteral(IDX($1), $1.sign);
           if (!NetExprOk($$)) {
               delete $$;
               CHECK(false);
           } }
     | AND '(' literals ')' { $3->type = NetExpr::AndType; $$ = $3; CHECK(NetExprOk($$)); }
     | OR '(' literals ')' { $3->type = NetExpr::OrType; $$ = $3; CHECK(NetExprOk($$)); }
     ;

net: IDENTIFIER INTEGER net_body { $3->name = $1; $3->instance = $2; $$ = $3; }
   | IDENTIFIER INTEGER TRACE trace_body { $4->name = $1; $4->instance = $2; $$ = $4; }
   ;

net_body:
    incarnation net_access nexpr { $$ = WithAccess(NewNet(StandardNet::Standard, $1.a, $1.b), $2, $3); }
  | incarnation ACT actionref net_access nexpr
      { $$ = WithAccess(NewNet(StandardNet::ActionKind, $1.a, $1.b), $4, $5); $$->action = ACTIONREF($3); }
  | incarnation IFT actionref net_access INTEGER
      { CHECK(IsNet(Index($5, 0)));
        $$ = WithAccess(NewNet(StandardNet::Ift, $1.a, $1.b), $4, NetLiteral(Index($5, 0), 0));
        $$->action = ACTIONREF($3); }
  | incarnation INA index ACT actionref net_access nexpr
      { CHECK(IsSignal(IDX($3)));
        $$ = WithAccess(NewNet(StandardNet::Aquire, $1.a, $1.b), $6, $7);
        $$->action = ACTIONREF($5); $$->signal = IDX($3); }
  | incarnation SP index net_access nexpr
      { CHECK(IsSignal(IDX($3)));
        $$ = WithAccess(NewNet(StandardNet::PresenceSignal, $1.a, $1.b), $4, $5); $$->signal = IDX($3); }
  | incarnation SP index SINGLE net_access nexpr
      { CHECK(IsSignal(IDX($3)));
        $$ = WithAccess(NewNet(StandardNet::PresenceSignal, $1.a, $1.b), $5, $6); $$->signal = IDX($3);
        $$->single = 1; }
  | incarnation SU index net_access nexpr
      { CHECK(IsSignal(IDX($3)));
        $$ = WithAccess(NewNet(StandardNet::UpdatedSignal, $1.a, $1.b), $4, $5); $$->signal = IDX($3); }
  | incarnation INP index
      { CHECK(IsSignal(IDX($3))); $$ = NewNet(StandardNet::PresenceInput, $1.a, $1.b); $$->signal = IDX($3); }
  | incarnation INP index IFT actionref
      { CHECK(IsSignal(IDX($3))); $$ = NewNet(StandardNet::PresenceInput, $1.a, $1.b); $$->signal = IDX($3);
        $$->action = ACTIONREF($5); }
  | incarnation INU index
      { CHECK(IsSignal(IDX($3))); $$ = NewNet(StandardNet::UpdatedInput, $1.a, $1.b); $$->signal = IDX($3); }
  | incarnation OUTP index net_access nexpr
      { CHECK(IsSignal(IDX($3)));
        $$ = WithAccess(NewNet(StandardNet::PresenceOutput, $1.a, $1.b), $4, $5); $$->signal = IDX($3); }
  | incarnation OUTP index ACT actionref net_access INTEGER
      { CHECK(IsSignal(IDX($3)) && IsNet(Index($7, 0)));
        $$ = WithAccess(NewNet(StandardNet::PresenceOutput, $1.a, $1.b), $6, NetLiteral(Index($7, 0), 0));
        $$->signal = IDX($3); $$->action = ACTIONREF($5); }
  | incarnation OUTU index net_access nexpr
      { CHECK(IsSignal(IDX($3)));
        $$ = WithAccess(NewNet(StandardNet::UpdatedOutput, $1.a, $1.b), $4, $5); $$->signal = IDX($3); }
  | incarnation OUTU index ACT actionref net_access nexpr
      { CHECK(IsSignal(IDX($3)));
        $$ = WithAccess(NewNet(StandardNet::UpdatedOutput, $1.a, $1.b), $6, $7); $$->signal = IDX($3);
        $$->action = ACTIONREF($5); }
  | incarnation HALTIN index net_access nexpr
      { CHECK(!IDX($3).IsInteger() || IsHalt($3.value));
        $$ = WithAccess(NewNet(StandardNet::Haltin, $1.a, $1.b), $4, $5); $$->halt = IDX($3); }
  | incarnation SEL net_access nexpr { $$ = WithAccess(NewNet(StandardNet::Sel, $1.a, $1.b), $3, $4); }
  | incarnation SELINC net_access nexpr { $$ = WithAccess(NewNet(StandardNet::Selinc, $1.a, $1.b), $3, $4); }
  | incarnation net_access REG index index
      { CHECK(IsNet(IDX($5)));
        $$ = WithAccess(NewNet(StandardNet::Register, $1.a, $1.b), $2, nullptr);
        $$->init = IDX($4); $$->input = IDX($5); }
  | incarnation HALT INTEGER net_access REG index index
      { CHECK(IsHalt($3) && IsNet(IDX($7)));
        $$ = WithAccess(NewNet(StandardNet::Register, $1.a, $1.b), $4, nullptr);
        $$->init = IDX($6); $$->input = IDX($7); $$->halt = Index($3, 0); }
  | incarnation GO { $$ = NewNet(StandardNet::Control, $1.a, $1.b); $$->control = NetGo; }
  | incarnation RES { $$ = NewNet(StandardNet::Control, $1.a, $1.b); $$->control = NetRes; }
  | incarnation STAY { $$ = NewNet(StandardNet::Control, $1.a, $1.b); $$->control = NetStay; }
  | incarnation KILL { $$ = NewNet(StandardNet::Control, $1.a, $1.b); $$->control = NetKill; }
  | incarnation K0 nexpr { $$ = NewNet(StandardNet::Control, $1.a, $1.b); $$->control = NetK0; $$->expr = $3; }
  | incarnation K1 nexpr { $$ = NewNet(StandardNet::Control, $1.a, $1.b); $$->control = NetK1; $$->expr = $3; }
  | incarnation SELROOT nexpr
      { $$ = NewNet(StandardNet::Control, $1.a, $1.b); $$->control = NetSel; $$->expr = $3; }
  ;

trace_body:
    net_access nexpr { $$ = WithAccess(new StandardNet(StandardNet::Trace, nullptr, -1), $1, $2); }
  | SP index net_access nexpr
      { CHECK(IsSignal(IDX($2)));
        $$ = WithAccess(new StandardNet(StandardNet::SignalTrace, nullptr, -1), $3, $4); $$->signal = IDX($2); }
  | ACT actionref net_access nexpr
      { $$ = WithAccess(new StandardNet(StandardNet::ActionTrace, nullptr, -1), $3, $4); $$->action = ACTIONREF($2); }
  | IFT actionref net_access nexpr
      { $$ = WithAccess(new StandardNet(StandardNet::IftTrace, nullptr, -1), $3, $4); $$->action = ACTIONREF($2); }
  ;

net_run: IDENTIFIER '[' renamings first ']' { FillRunNet(nullptr, $1, $4); } opt_connexions
       | IDENTIFIER '/' IDENTIFIER '[' renamings first ']' { FillRunNet($1, $3, $6); } opt_connexions
       ;
opt_connexions: %empty
              | '{' INTEGER connexion_sets '}' { AddRunInstanceNum($2); }
              ;
connexion_sets: %empty | connexion_sets connexion_set ;
connexion_set: INTEGER '/' LABEL connexions { CHECK(IsNetLevel($1) && IsNetLevel($3)); AddConnexionSet($1, $3, $4); } ;
connexions: connexion { $$ = new ConnexionList; $$->push_back($1); }
          | connexions connexion { $1->push_back($2); $$ = $1; }
          ;
connexion: GO index { CHECK(IsNet(IDX($2))); $$ = new Connexion{NetGo, IDX($2)}; }
         | RES index { CHECK(IsNet(IDX($2))); $$ = new Connexion{NetRes, IDX($2)}; }
         | STAY index { CHECK(IsNet(IDX($2))); $$ = new Connexion{NetStay, IDX($2)}; }
         | KILL index { CHECK(IsNet(IDX($2))); $$ = new Connexion{NetKill, IDX($2)}; }
         | K0 index { CHECK(IsNet(IDX($2))); $$ = new Connexion{NetK0, IDX($2)}; }
         | K1 index { CHECK(IsNet(IDX($2))); $$ = new Connexion{NetK1, IDX($2)}; }
         | SEL index { CHECK(IsNet(IDX($2))); $$ = new Connexion{NetSel, IDX($2)}; }
         ;

/* Run statements */

run: IDENTIFIER '/' IDENTIFIER '[' renamings first ']' '<' INTEGER '>' '(' INTEGER ')' pragmas
       { CHECK(IsStatement($9) && IsStatement($12)); FillRunStatement($1, $3, $6, $9, $12, $14); }
   | IDENTIFIER '/' IDENTIFIER '[' renamings first ']' '(' INTEGER ')' '<' INTEGER '>' pragmas
       { CHECK(IsStatement($9) && IsStatement($12)); FillRunStatement($1, $3, $6, $12, $9, $14); }
   | IDENTIFIER '[' renamings first ']' '<' INTEGER '>' '(' INTEGER ')' pragmas
       { CHECK(IsStatement($7) && IsStatement($10)); FillRunStatement($1, $1, $4, $7, $10, $12); }
   | IDENTIFIER '[' renamings first ']' '(' INTEGER ')' '<' INTEGER '>' pragmas
       { CHECK(IsStatement($7) && IsStatement($10)); FillRunStatement($1, $1, $4, $10, $7, $12); }
   | IDENTIFIER '[' short_renamings first ']' '<' INTEGER '>' '(' INTEGER ')' pragmas
       { CHECK(IsStatement($7) && IsStatement($10)); FillRunStatement($1, $1, $4, $7, $10, $12); }
   ;

first: FIRST { $$ = -1; }
     | '-' { $$ = -1; }
     | INTEGER { CHECK(Refers(Section::Signals, $1)); $$ = $1; }
     ;

renamings: %empty
         | renamings rename_group
         ;
rename_group: TYPES renames ';' { CHECK(AllRefer(Section::Types, $2)); PutTypeRenameList($2); }
            | CONSTANTS constant_renames ';' { PutConstantRenameList($2); }
            | FUNCTIONS function_renames ';' { CHECK(AllRefer(Section::Functions, $2)); PutFunctionRenameList($2); }
            | PROCEDURES renames ';' { CHECK(AllRefer(Section::Procedures, $2)); PutProcedureRenameList($2); }
            | TASKS renames ';' { CHECK(AllRefer(Section::Tasks, $2)); PutTaskRenameList($2); }
            | SIGNALS renames ';' { CHECK(AllRefer(Section::Signals, $2)); PutSignalRenameList($2); }
            ;
short_renamings: opt_constant_renames ';' opt_renames ';'
                   { CHECK($3 == nullptr || AllRefer(Section::Signals, $3));
                     if ($1) PutConstantRenameList($1); if ($3) PutSignalRenameList($3); }
               ;
opt_constant_renames: %empty { $$ = nullptr; }
                    | constant_renames { $$ = $1; }
                    ;
opt_renames: %empty { $$ = nullptr; }
           | renames { $$ = $1; }
           ;

renames: rename { $$ = new RenameList($1); }
       | renames ',' rename { $1->append($3); $$ = $1; }
       ;
rename: IDENTIFIER '=' index { $$ = new RenameEntry($1, IDX($3)); }
      ;
function_renames: function_rename { $$ = new RenameList($1); }
                | function_renames ',' function_rename { $1->append($3); $$ = $1; }
                ;
function_rename: IDENTIFIER '=' index { $$ = new RenameEntry($1, IDX($3)); }
               | IDENTIFIER '=' STRING { $$ = new RenameEntry($1, $3); }
               ;
constant_renames: constant_rename { $$ = new ConstantRenameList($1); }
                | constant_renames ',' constant_rename { $1->append($3); $$ = $1; }
                ;
constant_rename: IDENTIFIER '=' const_value { $$ = new ConstantRenameEntry($1, $3); }
               ;

%%
