/* Grammar of the sc that vetch reads (headers "sc5_2:", "sc6:" and "scs6:"). The lexer skips the
   content of the sections vetch does not interpret and switches the echo of the declarations. */

%code requires {
#include "causality/reader.h"
}

%define api.pure full
%parse-param {vetch::ScReader &reader}
%lex-param {vetch::ScReader &reader}

%code {
#include <cstring>

using namespace vetch;

static const char *ScParserText(const char *text) {
    return std::strcmp(text, "memory exhausted") == 0 ? "yacc stack overflow" : text;
}
#define YY_(text) ScParserText(text)
#define YYINITDEPTH 150
static int vetch_sclex(YYSTYPE *value, ScReader &reader) { return reader.Lex(&value->text); }
static void vetch_scerror(ScReader &reader, const char *text) { reader.SyntaxError(text); }
}

%union {
    const char *text;
    vetch::WordList *words;
    vetch::Expression *expression;
    std::vector<std::unique_ptr<vetch::Expression>> *expressions;
    vetch::NetExpression *netExpression;
    vetch::SignalForm *signal;
    vetch::ActionForm *action;
    vetch::NetForm *net;
    vetch::Channel *channel;
    int integer;
}

%token <text> WORD STRING PRAGMA
%token SC5_2 SC6 SCS6 MODULE ENDMODULE INSTANCES ROOT TYPES CONSTANTS FUNCTIONS PROCEDURES TASKS
%token IMPLICATIONS EXCLUSIONS VARIABLES EXECS ACTIONS HALTS SIGNALS INPUT OUTPUT INPUTOUTPUT SENSOR
%token LOCAL EXCEPTION RETURN SINGLE MULTIPLE PURE BOOL SELECTINC SELECTROOT RESET IF PRESENT CALL
%token COMBINE DSZ START KILL SUSPEND ACTIVATE END VALUE NETS REGISTERS IN OUT HALTING SIG HALT ACT
%token IFT ACCESS OR AND ANDNOT REG0 REG1 REG

%type <words> pragmas sig_list access_opt access_list ref_list ref_list_lax
%type <text> row module_name field ref halt_opt bool_opt netref
%type <expression> expr
%type <expressions> expr_list expr_list_strict args
%type <netExpression> nexpr aoexpr lits
%type <signal> signal
%type <channel> channel
%type <action> action
%type <net> net_body
%type <integer> reg

%%

file
    : header MODULE WORD { reader.NewModule($3); } instances_opt types_opt skipped_list signals_opt
      implications_opt exclusions_opt variables_opt tasks_list execs_opt actions_opt halts_opt nets
      pragmas ENDMODULE { delete $17; YYACCEPT; }
    ;

header
    : SC5_2 { reader.SetFormat(Sc5_2Format); }
    | SC6 { reader.SetFormat(Sc6Format); }
    | SCS6 { reader.SetFormat(Sc6Format); }
    ;

/* A table row's number, checked as soon as its colon is read: at the row's own line. */
row
    : WORD ':' { reader.Row($1); $$ = $1; }
    ;

pragmas
    : %empty { $$ = new WordList; }
    | pragmas PRAGMA { $$ = $1; $$->push_back($2); }
    ;

instances_opt
    : %empty
    | INSTANCES WORD ROOT WORD { reader.SetInstances($2, $4); } instance_lines END { reader.EndInstances(); }
    ;
instance_lines
    : instance_line
    | instance_lines instance_line
    ;
instance_line
    : row module_name WORD STRING STRING pragmas { reader.AddInstance($1, $2, $3, $4, $5, $6); }
    ;
module_name
    : WORD { $$ = $1; }
    | WORD '/' WORD { $$ = Vzz_StringGetName((std::string($1) + "/" + $3).c_str()); }
    ;

types_opt
    : %empty
    | TYPES WORD { reader.SetTypes($2); } type_lines END { reader.EndTypes(); }
    ;
type_lines
    : type_line
    | type_lines type_line
    ;
type_line
    : row WORD field field field field pragmas { reader.AddType($1, $2, $7); }
    ;
field
    : WORD { $$ = $1; }
    | '-' { $$ = "-"; }
    ;

skipped_list
    : %empty
    | skipped_list CONSTANTS END
    | skipped_list FUNCTIONS END
    | skipped_list PROCEDURES END
    ;
tasks_list
    : %empty
    | tasks_list TASKS END
    ;

signals_opt
    : %empty
    | SIGNALS WORD { reader.SetSignalNumber($2); } signal_lines END { reader.EndSignals(); }
    ;
signal_lines
    : signal_line
    | signal_lines signal_line
    ;
signal_line
    : row signal pragmas { reader.AddSignal($1, $2, $3); }
    ;
signal
    : INPUT WORD WORD channel bool_opt { $$ = new SignalForm{InputSignal, $2, $3, nullptr, *$4, $5}; delete $4; }
    | OUTPUT WORD WORD channel bool_opt { $$ = new SignalForm{OutputSignal, $2, nullptr, $3, *$4, $5}; delete $4; }
    | INPUTOUTPUT WORD WORD WORD channel bool_opt { $$ = new SignalForm{InputOutputSignal, $2, $3, $4, *$5, $6}; delete $5; }
    | LOCAL channel bool_opt { $$ = new SignalForm{LocalSignal, nullptr, nullptr, nullptr, *$2, $3}; delete $2; }
    | EXCEPTION channel bool_opt { $$ = new SignalForm{ExceptionSignal, nullptr, nullptr, nullptr, *$2, $3}; delete $2; }
    | SENSOR WORD channel bool_opt { $$ = new SignalForm{SensorSignal, $2, nullptr, nullptr, *$3, $4}; delete $3; }
    | RETURN WORD WORD channel bool_opt { $$ = new SignalForm{ReturnSignal, $2, $3, nullptr, *$4, $5}; delete $4; }
    ;
channel
    : PURE { $$ = new Channel{PureChannel, nullptr, nullptr}; }
    | SINGLE WORD { $$ = new Channel{SingleChannel, $2, nullptr}; }
    | MULTIPLE WORD WORD { $$ = new Channel{MultipleChannel, $2, $3}; }
    ;
bool_opt
    : %empty { $$ = nullptr; }
    | BOOL WORD { $$ = $2; }
    ;

implications_opt
    : %empty
    | IMPLICATIONS WORD { reader.SetImplicationNumber($2); } implication_lines END { reader.EndImplications(); }
    ;
implication_lines
    : %empty
    | implication_lines row WORD WORD pragmas { reader.AddImplication($3, $4, $5); }
    ;

exclusions_opt
    : %empty
    | EXCLUSIONS WORD { reader.SetExclusionNumber($2); } exclusion_lines END { reader.EndExclusions(); }
    ;
exclusion_lines
    : exclusion_line
    | exclusion_lines exclusion_line
    ;
exclusion_line
    : row '(' sig_list ')' pragmas { reader.AddExclusion($3, $5); }
    ;
sig_list
    : %empty { $$ = new WordList; }
    | sig_list WORD { $$ = $1; $$->push_back($2); }
    | sig_list ',' WORD { $$ = $1; $$->push_back($3); }
    ;

variables_opt
    : %empty
    | VARIABLES WORD { reader.SetVariables($2); } variable_lines END { reader.EndVariables(); }
    ;
variable_lines
    : variable_line
    | variable_lines variable_line
    ;
variable_line
    : row WORD pragmas { reader.AddVariable($1, $2, $3); }
    | row WORD VALUE expr pragmas { reader.AddVariable($1, $2, $5); delete $4; }
    ;

execs_opt
    : %empty
    | EXECS WORD { reader.SetExecs($2); } exec_lines END { reader.EndExecs(); }
    ;
exec_lines
    : %empty
    | exec_lines row WORD WORD '(' ref_list ')' '(' args ')' pragmas { reader.AddExec($2, $4, $6, $9); delete $11; }
    ;
ref_list
    : %empty { $$ = new WordList; }
    | ref { $$ = new WordList; if ($1) $$->push_back($1); }
    | ref_list ',' ref { $$ = $1; if ($3) $$->push_back($3); }
    ;
ref_list_lax
    : %empty { $$ = new WordList; }
    | ref_list_lax ref { $$ = $1; if ($2) $$->push_back($2); }
    | ref_list_lax ',' ref { $$ = $1; if ($3) $$->push_back($3); }
    ;
ref
    : WORD { $$ = $1; }
    | '#' WORD { $$ = nullptr; }
    | '@' WORD { $$ = nullptr; }
    ;
args
    : %empty { $$ = new std::vector<std::unique_ptr<Expression>>; }
    | expr_list_strict { $$ = $1; }
    ;
expr_list_strict
    : expr { $$ = new std::vector<std::unique_ptr<Expression>>; $$->emplace_back($1); }
    | expr_list_strict ',' expr { $$ = $1; $$->emplace_back($3); }
    ;
expr_list
    : %empty { $$ = new std::vector<std::unique_ptr<Expression>>; }
    | expr_list expr { $$ = $1; $$->emplace_back($2); }
    | expr_list ',' expr { $$ = $1; $$->emplace_back($3); }
    ;
expr
    : '#' WORD { $$ = new Expression; $$->kind = Expression::ConstantText; $$->text = $2; }
    | '#' '-' WORD { $$ = new Expression; $$->kind = Expression::ConstantText; $$->text = $3; }
    | '#' STRING { $$ = new Expression; $$->kind = Expression::ConstantText; $$->text = $2; }
    | '@' WORD { $$ = new Expression; $$->kind = Expression::ConstantIndex; $$->text = $2; }
    | WORD { $$ = new Expression; $$->kind = Expression::Variable; $$->text = $1; }
    | '?' WORD { $$ = new Expression; $$->kind = Expression::SignalValue; $$->text = $2; }
    | WORD '(' expr_list ')' {
          $$ = new Expression; $$->kind = Expression::FunctionCall; $$->text = $1;
          $$->arguments = std::move(*$3); delete $3;
      }
    ;

actions_opt
    : %empty
    | ACTIONS WORD { reader.SetActions($2); } action_lines END { reader.EndActions(); }
    ;
action_lines
    : %empty
    | action_lines row action pragmas { reader.AddAction($2, $3, $4); }
    ;
action
    : PRESENT WORD { $$ = new ActionForm; $$->kind = PresentAction; $$->word = $2; }
    | OUTPUT WORD { $$ = new ActionForm; $$->kind = OutputAction; $$->word = $2; }
    | DSZ WORD { $$ = new ActionForm; $$->kind = DszAction; $$->word = $2; }
    | RESET WORD { $$ = new ActionForm; $$->kind = ResetAction; $$->word = $2; }
    | IF expr { $$ = new ActionForm; $$->kind = IfAction; $$->expressions.emplace_back($2); }
    | COMBINE WORD expr { $$ = new ActionForm; $$->kind = CombineAction; $$->word = $2; $$->expressions.emplace_back($3); }
    | CALL WORD '(' ref_list_lax ')' '(' expr_list ')' {
          $$ = new ActionForm; $$->kind = CallAction; $$->word = $2; $$->refs = std::move(*$4);
          $$->expressions = std::move(*$7); delete $4; delete $7;
      }
    | START WORD { $$ = new ActionForm; $$->kind = StartAction; $$->word = $2; }
    | KILL WORD { $$ = new ActionForm; $$->kind = KillAction; $$->word = $2; }
    | RETURN WORD { $$ = new ActionForm; $$->kind = ReturnAction; $$->word = $2; }
    | SUSPEND WORD { $$ = new ActionForm; $$->kind = SuspendAction; $$->word = $2; }
    | ACTIVATE WORD { $$ = new ActionForm; $$->kind = ActivateAction; $$->word = $2; }
    ;

halts_opt
    : %empty
    | HALTS WORD { reader.SetHaltNumber($2); } halt_lines END { reader.EndHalts(); }
    ;
halt_lines
    : halt_line
    | halt_lines halt_line
    ;
halt_line
    : row pragmas { reader.AddHalt($2); }
    ;

nets
    : NETS WORD REGISTERS WORD SIGNALS WORD { reader.SetNetNumber($2, $4); } net_lines END { reader.EndNets(); }
    ;
net_lines
    : %empty
    | net_lines WORD ':' WORD net_body pragmas { reader.AddNet($2, $4, $5, $6); }
    ;
net_body
    : access_opt nexpr { $$ = new NetForm; $$->access.reset($1); $$->expression.reset($2); }
    | SELECTINC access_opt nexpr { $$ = new NetForm; $$->kind = Selectinc; $$->access.reset($2); $$->expression.reset($3); }
    | SELECTROOT access_opt nexpr {
          $$ = new NetForm; $$->kind = Selectinc; $$->selectroot = true; $$->access.reset($2); $$->expression.reset($3);
      }
    | IN WORD IFT WORD access_opt { $$ = new NetForm; $$->kind = InputNet; $$->signal = $2; $$->word = $4; $$->access.reset($5); }
    | OUT WORD ACT WORD access_opt nexpr {
          $$ = new NetForm; $$->kind = OutNet; $$->signal = $2; $$->word = $4; $$->access.reset($5); $$->expression.reset($6);
      }
    | HALTING access_opt nexpr { $$ = new NetForm; $$->kind = Halting; $$->access.reset($2); $$->expression.reset($3); }
    | RETURN WORD access_opt nexpr { $$ = new NetForm; $$->kind = ReturnNet; $$->word = $2; $$->access.reset($3); $$->expression.reset($4); }
    | IFT WORD access_opt nexpr { $$ = new NetForm; $$->kind = IftNet; $$->word = $2; $$->access.reset($3); $$->expression.reset($4); }
    | ACT WORD access_opt nexpr { $$ = new NetForm; $$->kind = ActNet; $$->word = $2; $$->access.reset($3); $$->expression.reset($4); }
    | SIG WORD access_opt nexpr { $$ = new NetForm; $$->kind = SigNet; $$->signal = $2; $$->access.reset($3); $$->expression.reset($4); }
    | SINGLE WORD access_opt OR '(' lits ')' {
          $$ = new NetForm; $$->kind = SingleNet; $$->signal = $2; $$->access.reset($3);
          $6->form = NetExpression::OrList; reader.CheckExpressionFormat($6); $$->expression.reset($6);
      }
    | access_opt halt_opt reg netref {
          if (reader.Format() == Sc5_2Format) reader.SyntaxError("This Reg expression belongs to sc6 format.");
          $$ = new NetForm; $$->kind = Register; $$->access.reset($1); $$->halt = $2; $$->initial = $3;
          $$->expression.reset(new NetExpression); $$->expression->literals.push_back({false, $4});
      }
    | access_opt halt_opt reg aoexpr {
          if (reader.Format() != Sc5_2Format) reader.SyntaxError("This Reg expression belongs to sc5_2 format.");
          $$ = new NetForm; $$->kind = Register; $$->access.reset($1); $$->halt = $2; $$->initial = $3;
          $$->expression.reset($4);
      }
    ;
halt_opt
    : %empty { $$ = nullptr; }
    | HALT WORD { $$ = $2; }
    ;
reg
    : REG0 { $$ = 0; }
    | REG1 { $$ = 1; }
    | REG WORD { $$ = std::strcmp($2, "$1") == 0 ? 1 : 0; }
    ;
access_opt
    : %empty { $$ = nullptr; }
    | ACCESS '(' access_list ')' { $$ = $3; }
    ;
access_list
    : %empty { $$ = new WordList; }
    | access_list netref { $$ = $1; $$->push_back($2); }
    ;
nexpr
    : netref { $$ = new NetExpression; $$->literals.push_back({false, $1}); }
    | '!' netref { $$ = new NetExpression; $$->literals.push_back({true, $2}); }
    | aoexpr { $$ = $1; }
    ;
aoexpr
    : AND netref netref { $$ = new NetExpression; $$->form = NetExpression::And2; $$->literals = {{false, $2}, {false, $3}}; reader.CheckExpressionFormat($$); }
    | AND '(' lits ')' { $$ = $3; $$->form = NetExpression::AndList; reader.CheckExpressionFormat($$); }
    | ANDNOT netref netref { $$ = new NetExpression; $$->form = NetExpression::AndNot2; $$->literals = {{false, $2}, {true, $3}}; reader.CheckExpressionFormat($$); }
    | OR '(' lits ')' { $$ = $3; $$->form = NetExpression::OrList; reader.CheckExpressionFormat($$); }
    ;
lits
    : %empty { $$ = new NetExpression; }
    | lits netref { $$ = $1; $$->literals.push_back({false, $2}); }
    | lits '!' netref { $$ = $1; $$->literals.push_back({true, $3}); }
    ;
/* A net: its number, "$0" and "$1" the constants of sc6; "-1" and "-2" those of sc5_2. */
netref
    : WORD { $$ = $1; }
    | '-' WORD { $$ = Vzz_StringGetName((std::string("-") + $2).c_str()); }
    ;

%%
