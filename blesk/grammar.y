/* Grammar of ssc ("ssc5:" and "ssc4_2:") as blesk reads it: the sections in one fixed order, each
   optional; nothing after "endmodule:" is read. No recovery: the first error ends the run. */

%code requires {
#include "blesk/reader.h"
}

%{
#include <cstring>

#include "blesk/names.h"
#include "blesk/reader.h"
#include "common/store.h"
#include "support/lexer.h"
#include "tessil/pragma.h"

using blesk::IndexValue;

void sscerror(blesk::Reader &, const char *text) { blesk::ReaderError(text); }

static const char *SscParserText(const char *text) {
    return std::strcmp(text, "memory exhausted") == 0 ? "yacc stack overflow" : text;
}
#define YY_(text) SscParserText(text)
#define YYINITDEPTH 150

static IndexValue Numbered(int n) { return IndexValue{n, Index::Integer}; }
%}

%define api.pure full
%parse-param { blesk::Reader &reader }
%lex-param { blesk::Reader &reader }

%code {
int ssclex(YYSTYPE *value, blesk::Reader &reader);
}

%union {
    int integer;
    char *text;
    blesk::IndexValue index;
    IndexList *indexes;
    blesk::Expression *expression;
    blesk::ExpressionList *expressions;
    PragmaList *pragmas;
    blesk::ActionBody *body;
    SignalChannel *channel;
    blesk::Signal *signal;
}

%token <text> IDENT 257
%token <integer> INTEGER 258
%token <text> STRING 259 FLOAT 260 DOUBLE 261
%token MODULE 262 SEQUENTIAL 263 INSTANCES 264 ROOT 265 TYPES 266 CONSTANTS 267 FUNCTIONS 268
%token PROCEDURES 269
%token <text> ASSIGN_IDENT 270
%token TASKS 271 EXECS 272 VARIABLES 273 VALUE 274 SIGNALS 275 INPUT 276 INPUTOUTPUT 277 OUTPUT 278
%token LOCAL 279 EXCEPTION 280 SENSOR 281 SINGLE 282 PURE 283 MULTIPLE 284 BOOL 285 IMPLICATIONS 286
%token EXCLUSIONS 287 HALTS 288 ACTIONS 289 CALL 290 COMBINE 291 PRESENT 292 RESET 293 IF 294 DSZ 295
%token GOTO 296 START 297 KILL 298 RETURN 299 SUSPEND 300 ACTIVATE 301 EQUATIONS 302 REGISTERS 303
%token HALTING 304 WIRE 305 ACT 306 COND 307 REG0 308 REG1 309 AND 311 OR 312 HALT 313
%token <text> PRAGMA 314
%token END 315 ENDMODULE 316

%type <text> name procedure_name
%type <index> index index_or_dash equation_start
%type <indexes> index_list index_items
%type <expression> expression value signed_wire wire
%type <expressions> expression_list expression_items signed_wire_list
%type <pragmas> pragmas
%type <body> action_body
%type <channel> channel
%type <index> boolean
%type <signal> signal_body
%type <integer> halt

%%

module
    : header sequential module_start instances types constants functions procedures signals implications
      exclusions variables tasks execs actions halts equations ENDMODULE { YYACCEPT; }
    ;

header
    : name { reader.CheckHeader($1); delete[] $1; }
    ;

sequential
    : %empty
    | SEQUENTIAL { reader.SetSequential(); }
    ;

module_start
    : MODULE name { reader.StartModule($2); }
    ;

name
    : IDENT { $$ = $1; }
    ;

index
    : INTEGER { $$ = Numbered($1); }
    | '$' INTEGER { $$ = IndexValue{$2, Index::Predefined}; }
    ;

index_or_dash
    : '-' { $$ = IndexValue{-1, Index::Undefined}; }
    | index { $$ = $1; }
    ;

index_list
    : %empty { $$ = new IndexList; }
    | index_items { $$ = $1; }
    ;

index_items
    : index { $$ = new IndexList; $$->Append($1.Get()); }
    | index_items ',' index { $$ = $1; $$->Append($3.Get()); }
    ;

expression_list
    : %empty { $$ = new blesk::ExpressionList; }
    | expression_items { $$ = $1; }
    ;

expression_items
    : expression { $$ = new blesk::ExpressionList{$1}; }
    | expression_items ',' expression { $$ = $1; $$->push_back($3); }
    ;

pragmas
    : %empty { $$ = new PragmaList; }
    | pragmas PRAGMA {
          $$ = $1;
          char *cursor = $2;
          if (Pragma *pragma = Pragma::Parse(cursor)) {
              reader.CheckVariablePragma(*pragma, $2);
              reader.CheckPragmaInstance(*pragma);
              if (pragma->IsOfKind(Pragma::InstanceNumPragmaKind) && !$$->IsPragmaInList(Pragma::InstanceNumPragmaKind))
                  reader.NoteInstancePragma();
              // Kept with the module's, so that a list dropped once read (an instance's, a halt's)
              // frees its pragmas with it.
              $$->Append(module_store::Keep(pragma));
          }
          delete[] $2;
      }
    ;

instances
    : %empty
    | INSTANCES INTEGER ROOT index { reader.StartInstances($2, $4); } instance_rows END { reader.EndInstances(); }
    ;

instance_rows
    : %empty
    | instance_rows instance_row
    ;

instance_row
    : index ':' name index STRING STRING pragmas { reader.AddInstance($1, nullptr, $3, $4, $5, $6, $7); }
    | index ':' name '/' name index STRING STRING pragmas { reader.AddInstance($1, $3, $5, $6, $7, $8, $9); }
    ;

types
    : %empty
    | TYPES INTEGER { reader.StartTypes($2); } type_rows END { reader.EndTable(); reader.Whole(reader.GetModule()->types); }
    ;

type_rows
    : %empty
    | type_rows index ':' name index_or_dash index_or_dash index_or_dash index_or_dash pragmas
          { reader.AddType($2, $4, $5, $6, $7, $8, $9); }
    ;

constants
    : %empty
    | CONSTANTS INTEGER { reader.StartConstants($2); } constant_rows END { reader.Whole(reader.GetModule()->constants); }
    ;

constant_rows
    : %empty
    | constant_rows index ':' name index value pragmas { reader.AddConstant($2, $4, $5, $6, $7); }
    ;

value
    : %empty { $$ = nullptr; }
    | VALUE expression { $$ = $2; }
    ;

functions
    : %empty
    | FUNCTIONS INTEGER { reader.StartFunctions($2); } function_rows END
          { reader.EndTable(); reader.Whole(reader.GetModule()->functions); }
    ;

function_rows
    : %empty
    | function_rows index ':' name '(' index_list ')' ':' index pragmas { reader.AddFunction($2, $4, $6, $9, $10); }
    ;

procedures
    : %empty
    | PROCEDURES INTEGER { reader.StartProcedures($2); } procedure_rows END
          { reader.EndTable(); reader.Whole(reader.GetModule()->procedures); }
    ;

procedure_rows
    : %empty
    | procedure_rows index ':' procedure_name '(' index_list ')' '(' index_list ')' pragmas
          { reader.AddProcedure($2, $4, !std::strncmp($4, "_assign_", 8), $6, $9, $11); }
    ;

procedure_name
    : name { $$ = $1; }
    | ASSIGN_IDENT { $$ = $1; }
    ;

signals
    : %empty
    | SIGNALS INTEGER { reader.StartSignals($2); } signal_rows END { reader.EndSignals(); }
    ;

signal_rows
    : %empty
    | signal_rows index ':' signal_body { reader.AddSignal($2, $4); }
    ;

signal_body
    : INPUT name index channel boolean pragmas
          { $$ = reader.NewSignal(InputSignalType, IndexValue{-1, 0}, $2, $3, IndexValue{-1, 0}, $4, $5, $6); }
    | OUTPUT name index channel boolean pragmas
          { $$ = reader.NewSignal(OutputSignalType, IndexValue{-1, 0}, $2, $3, IndexValue{-1, 0}, $4, $5, $6); }
    | INPUTOUTPUT name index index channel boolean pragmas
          { $$ = reader.NewSignal(InputOutputSignalType, IndexValue{-1, 0}, $2, $3, $4, $5, $6, $7); }
    | LOCAL channel boolean pragmas
          { $$ = reader.NewSignal(LocalSignalType, IndexValue{-1, 0}, nullptr, IndexValue{-1, 0}, IndexValue{-1, 0}, $2, $3, $4); }
    | EXCEPTION channel boolean pragmas
          { $$ = reader.NewSignal(ExceptionSignalType, IndexValue{-1, 0}, nullptr, IndexValue{-1, 0}, IndexValue{-1, 0}, $2, $3, $4); }
    | SENSOR name channel boolean pragmas
          { $$ = reader.NewSignal(SensorSignalType, IndexValue{-1, 0}, $2, IndexValue{-1, 0}, IndexValue{-1, 0}, $3, $4, $5); }
    | RETURN name index channel boolean pragmas
          { $$ = reader.NewSignal(ReturnSignalType, IndexValue{-1, 0}, $2, $3, IndexValue{-1, 0}, $4, $5, $6); }
    ;

channel
    : PURE { $$ = new SignalChannel(); }
    | SINGLE index { $$ = new SignalChannel($2.Get()); }
    | MULTIPLE index index { $$ = new SignalChannel($2.Get(), $3.Get()); }
    ;

boolean
    : %empty { $$ = IndexValue{-1, Index::Undefined}; }
    | BOOL index { $$ = $2; }
    ;

implications
    : %empty
    | IMPLICATIONS INTEGER { reader.StartImplications($2); } implication_rows END
          { reader.Whole(reader.GetModule()->implications); }
    ;

implication_rows
    : %empty
    | implication_rows index ':' index index pragmas { reader.AddImplication($2, $4, $5, $6); }
    ;

exclusions
    : %empty
    | EXCLUSIONS INTEGER { reader.StartExclusions($2); } exclusion_rows END
          { reader.Whole(reader.GetModule()->exclusions); }
    ;

exclusion_rows
    : %empty
    | exclusion_rows index ':' '(' index_list ')' pragmas { reader.AddExclusion($2, $5, $7); }
    ;

variables
    : %empty
    | VARIABLES INTEGER { reader.StartVariables($2); } variable_rows END
          { reader.EndVariables(); reader.Whole(reader.GetModule()->variables); }
    ;

variable_rows
    : %empty
    | variable_rows index ':' index value pragmas { reader.AddVariable($2, $4, $5, $6); }
    ;

tasks
    : %empty
    | TASKS INTEGER { reader.StartTasks($2); } task_rows END { reader.EndTable(); reader.Whole(reader.GetModule()->tasks); }
    ;

task_rows
    : %empty
    | task_rows index ':' name '(' index_list ')' '(' index_list ')' pragmas { reader.AddTask($2, $4, $6, $9, $11); }
    ;

execs
    : %empty
    | EXECS INTEGER { reader.StartExecs($2); } exec_rows END { reader.EndTable(); reader.Whole(reader.GetModule()->execs); }
    ;

exec_rows
    : %empty
    | exec_rows index ':' index index '(' index_list ')' '(' expression_list ')' pragmas
          { reader.AddExec($2, $4, $5, $7, $10, $12); }
    ;

actions
    : %empty
    | ACTIONS INTEGER { reader.StartActions($2); } action_rows END
    ;

action_rows
    : %empty
    | action_rows index ':' action_body pragmas { reader.AddAction($2, $4, $5); }
    ;

action_body
    : GOTO { $$ = new blesk::Goto; }
    | PRESENT index { $$ = reader.NewSignalBody(blesk::PresentKind, $2); }
    | OUTPUT index { $$ = reader.NewSignalBody(blesk::OutputKind, $2); }
    | CALL index '(' index_list ')' '(' expression_list ')' { $$ = reader.NewCall($2, $4, $7); }
    | RESET index { $$ = reader.NewVariableBody(blesk::ResetKind, $2); }
    | COMBINE index expression { $$ = reader.NewCombine($2, $3); }
    | IF expression { $$ = new blesk::If($2); }
    | DSZ index { $$ = reader.NewVariableBody(blesk::DszKind, $2); }
    | START index { $$ = reader.NewExecBody(blesk::StartKind, $2); }
    | KILL index { $$ = reader.NewExecBody(blesk::KillKind, $2); }
    | RETURN index { $$ = reader.NewExecBody(blesk::ReturnKind, $2); }
    | SUSPEND index { $$ = reader.NewExecBody(blesk::SuspendKind, $2); }
    | ACTIVATE index { $$ = reader.NewExecBody(blesk::ActivateKind, $2); }
    ;

expression
    : '#' INTEGER { $$ = new blesk::IntegerExpression($2); }
    | '#' '-' INTEGER { $$ = new blesk::IntegerExpression(-$3); }
    | '#' FLOAT { $$ = new blesk::FloatExpression($2); }
    | '#' '-' FLOAT { $$ = new blesk::FloatExpression(blesk::Form("-%s", $3)); }
    | '#' DOUBLE { $$ = new blesk::DoubleExpression($2); }
    | '#' '-' DOUBLE { $$ = new blesk::DoubleExpression(blesk::Form("-%s", $3)); }
    | '#' STRING { $$ = new blesk::StringExpression($2); }
    | '@' index { $$ = reader.NewConstantExpression($2); }
    | '?' index { $$ = reader.NewSensorExpression($2); }
    | expression '.' name { $$ = new blesk::ReferenceExpression($1, $3); }
    | index { $$ = reader.NewVariableExpression($1); }
    | index '(' expression_list ')' { $$ = new blesk::FunctionCallExpression($1.Get(), std::move(*$3)); delete $3; }
    ;

/* The actions the signals name are checked where the object-code reader checks them: once the halts are read. */
halts
    : %empty { reader.EndActions(); }
    | HALTS INTEGER { reader.StartHalts($2); } halt_rows END { reader.Whole(reader.GetModule()->halts); reader.EndActions(); }
    ;

halt_rows
    : %empty
    | halt_rows index ':' pragmas { reader.AddHalt($2, $4); }
    ;

equations
    : %empty
    | EQUATIONS INTEGER { reader.StartEquations($2); } REGISTERS INTEGER { reader.SetRegisters($5); }
      RETURN index INTEGER { reader.SetReturn($8, $9); } HALTING index { reader.SetHalting($12); } equation_rows END
          { reader.EndEquations(); }
    ;

equation_rows
    : %empty
    | equation_rows equation_start WIRE wire pragmas { reader.AddWireEquation($2, $4, $5); }
    | equation_rows equation_start ACT INTEGER COND signed_wire pragmas { reader.AddActionEquation($2, $4, $6, $7); }
    | equation_rows equation_start REG0 wire halt pragmas { reader.AddRegisterEquation($2, 0, $4, $5, $6); }
    | equation_rows equation_start REG1 wire halt pragmas { reader.AddRegisterEquation($2, 1, $4, $5, $6); }
    ;

/* The row's number, known before its wires are read: each must be an earlier equation's. */
equation_start
    : index ':' { reader.StartEquation($1); $$ = $1; }
    ;

wire
    : signed_wire { $$ = $1; }
    | AND '(' signed_wire_list ')' { $$ = new blesk::AndExpression(std::move(*$3)); delete $3; }
    | OR '(' signed_wire_list ')' { $$ = new blesk::OrExpression(std::move(*$3)); delete $3; }
    ;

signed_wire_list
    : signed_wire { $$ = new blesk::ExpressionList{$1}; }
    | signed_wire_list ',' signed_wire { $$ = $1; $$->push_back($3); }
    ;

signed_wire
    : INTEGER { $$ = reader.NewWire($1); }
    | '$' INTEGER { $$ = reader.NewPredefinedWire($2); }
    | '@' INTEGER { $$ = reader.NewActionWire($2); }
    | '!' signed_wire { $$ = $2; static_cast<blesk::EquationExpression *>($$)->Negate(); }
    ;

halt
    : %empty { $$ = -1; }
    | HALT INTEGER { $$ = $2; }
    ;

%%

blesk::Module *blesk::ReadModule(FILE *input, const char *name, const Settings &settings, std::ostream *echo) {
    Reader reader(input, name, settings, echo);
    sscparse(reader);
    return reader.GetModule();
}
