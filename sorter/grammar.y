/* Grammar of sc (headers "sc6:" and "scs6:") as the sorter reads it. The declaration sections
   the sorter has no use for are skipped: their head starts a silent error that the rule
   "section_head error END" recovers from, then yyerrok makes the next real error heard. */

%code requires {
#include "sorter/sc_reader.h"
}

%{
#include <cstring>

#include "sorter/sc_reader.h"

using namespace sorter;

static const char *ScParserText(const char *text) {
    return std::strcmp(text, "memory exhausted") == 0 ? "yacc stack overflow" : text;
}
#define YY_(text) ScParserText(text)
#define YYINITDEPTH 150
%}

/* The lexer the reader owns, handed to the lexer function and the error report. */
%parse-param { LineLexer &lexer }
%lex-param { LineLexer &lexer }

%union {
    int integer;
    char *text;
    sorter::Expr *expression;
    sorter::SignedNetNumList *operands;
    PragmaList *pragmas;
    sorter::NetBody *body;
}

%token <text> SC6 257 SCS6 258 MODULE 259 ENDMODULE 260 INSTANCES 261 ROOT 262 TYPES 263
%token <text> CONSTANTS 264 TASKS 265 FUNCTIONS 266 PROCEDURES 267 VARIABLES 268 EXECS 269
%token <text> HALTS 270 VALUE 271 SIGNALS 272 INPUT 273 OUTPUT 274 INPUTOUTPUT 275 SENSOR 276
%token <text> LOCAL 277 EXCEPTION 278 PURE 279 SINGLE 280 MULTIPLE 281 BOOL 282
%token <text> IMPLICATIONS 283 EXCLUSIONS 284 SENSORS 285 ACTIONS 286 CALL 288 COMBINE 289
%token <text> RESET 290 IF 291 PRESENT 292 DSZ 293 GOTO 294 END 295 PRAGMA 296 NETS 297
%token <text> REGISTERS 298 HALTING 299 RETURN 300 IN 301 OUT 302 SELECTINC 303 SIG 304
%token <text> HALT 305 ACT 306 IFT 307 IFE 308 ACCESS 309 OR 310 AND 311 REG 312
%token <integer> INT 313
%token <text> FLOAT 314 DOUBLE 315 IDENT 316 STRING 317

%type <text> name
%type <integer> ref register_init signal_row
%type <expression> expression
%type <operands> signed_list
%type <pragmas> pragmas
%type <body> body

/* What error recovery pops is freed: a refused input loses no block either. */
%destructor { delete[] $$; } <text>
/* The operands and the body are the reader's own, reused from line to line. */
%destructor { DiscardExpression($$); } <expression>
%destructor { DiscardPragmas($$); } <pragmas>
%destructor { DiscardNetBody($$); } <body>

%%

input
    : %empty
    | input module
    ;

module
    : header MODULE name { NewModule($3); $3 = nullptr; } instances declarations after_declarations
    ;

header
    : SC6 { StartHeader(lexer); }
    | SCS6 { StartHeader(lexer); }
    ;

name
    : IDENT { $$ = $1; }
    ;

instances
    : %empty
    | INSTANCES INT ROOT INT { SetInstances($2, $4); } instance_lines END
    ;

instance_lines
    : instance_line
    | instance_lines instance_line
    ;

instance_line
    : INT ':' IDENT INT STRING STRING pragmas { AddInstance($1, $3, nullptr, $4, $5, $6); DiscardPragmas($7); }
    | INT ':' IDENT '/' IDENT INT STRING STRING pragmas
        { AddInstance($1, $3, $5, $6, $7, $8); DiscardPragmas($9); }
    ;

declarations
    : %empty
    | declarations section
    ;

section
    : section_head error END { EndSkip(); yyerrok; }
    | error END
    ;

section_head
    : TYPES { BeginSkip(); }
    | CONSTANTS { BeginSkip(); }
    | FUNCTIONS { BeginSkip(); }
    | PROCEDURES { BeginSkip(); }
    | TASKS { BeginSkip(); }
    | IMPLICATIONS { BeginSkip(); }
    | EXCLUSIONS { BeginSkip(); }
    | VARIABLES { BeginVariables(); }
    | EXECS { BeginSkip(); }
    | ACTIONS { BeginSkip(); }
    | HALTS INT { SetHalts($2); BeginSkip(); }
    ;

after_declarations
    : end_of_echo nets ENDMODULE
    | SIGNALS INT { SetSignals($2); } signal_lines END declarations end_of_echo nets ENDMODULE
    ;

end_of_echo
    : %empty { EndDeclarations(lexer); }
    ;

signal_lines
    : %empty
    | signal_lines signal_line
    ;

signal_line
    : signal_row INPUT name INT kind bool pragmas { AddSignal($1, $3, $7); }
    | signal_row OUTPUT name INT kind bool pragmas { AddSignal($1, $3, $7); }
    | signal_row INPUTOUTPUT name INT INT kind bool pragmas { AddSignal($1, $3, $8); }
    | signal_row LOCAL kind bool pragmas { AddSignal($1, nullptr, $5); }
    | signal_row EXCEPTION kind bool pragmas { AddSignal($1, nullptr, $5); }
    | signal_row SENSOR name kind bool pragmas { AddSignal($1, $3, $6); }
    | signal_row RETURN name INT kind bool pragmas { AddSignal($1, $3, $7); }
    ;

signal_row
    : INT ':' { SignalRow($1); $$ = $1; }
    ;

kind
    : PURE { SetSignalKind(true); }
    | SINGLE INT { SetSignalKind(false); }
    | MULTIPLE INT combine { SetSignalKind(false); }
    ;

combine
    : INT
    | '$' INT
    ;

bool
    : %empty
    | BOOL INT
    ;

nets
    : NETS INT REGISTERS INT SIGNALS INT { SetNets($2, $4, $6); } net_lines END { EndNets(); }
    ;

net_lines
    : %empty
    | net_lines net_line
    ;

/* The rules of a net line are flattened for its common forms: a module may have millions of
   lines, and a reduction saved is saved for each. BuildNet checks the number (a constant has
   no net line). */
net_line
    : INT ':' IDENT body net_pragmas { BuildNet($1, $3, $4); }
    | '$' INT ':' IDENT body net_pragmas { BuildNet(-1, $4, $5); }
    ;

body
    : expression
        { $$ = LineBody(NetBody::Standard, 0, 0, $1); }
    | access_list expression
        { $$ = LineBody(NetBody::Standard, 0, 0, $2); }
    | IN INT IFT INT access
        { $$ = LineBody(NetBody::Input, $2, $4, nullptr); }
    | OUT INT ACT INT access expression
        { $$ = LineBody(NetBody::Output, $2, $4, $6); }
    | HALTING access expression
        { $$ = LineBody(NetBody::Halting, 0, 0, $3); }
    | RETURN INT access expression
        { $$ = LineBody(NetBody::Return, $2, 0, $4); }
    | IFT INT access expression
        { $$ = LineBody(NetBody::Ift, $2, 0, $4); }
    | ACT INT access expression
        { $$ = LineBody(NetBody::Action, $2, 0, $4); }
    | SINGLE INT access expression
        { $$ = LineBody(NetBody::Standard, 0, 0, $4); }
    | SELECTINC access expression
        { $$ = LineBody(NetBody::Standard, 0, 0, $3); }
    | SIG INT access expression
        { $$ = LineBody(NetBody::Signal, $2, 0, $4); }
    | register_init expression
        { $$ = LineBody(NetBody::Reg, 0, $1, $2); }
    | access_list register_init expression
        { $$ = LineBody(NetBody::Reg, 0, $2, $3); }
    | HALT INT access register_init expression
        { $$ = LineBody(NetBody::Halt, $2, $4, $5); }
    ;

/* The line's access list goes to the reader's own list, which every net line leaves empty. */
access
    : %empty
    | access_list
    ;

access_list
    : ACCESS '(' refs ')'
    ;

refs
    : %empty { StartAccess(); }
    | refs INT { AddAccess(NetReference($2, 0)); }
    | refs '$' INT { AddAccess(NetReference($3, 1)); }
    ;

register_init
    : REG '$' INT { $$ = $3; }
    ;

expression
    : ref { $$ = WrittenOperand(SignedNetNum($1, PlusSign)); }
    | '!' ref { $$ = WrittenOperand(SignedNetNum($2, MinusSign)); }
    | AND '(' signed_list ')' { $$ = MakeAndOr(true, *$3); }
    | OR '(' signed_list ')' { $$ = MakeAndOr(false, *$3); }
    ;

signed_list
    : %empty { $$ = StartOperands(); }
    | signed_list INT { $1->emplace_back(NetReference($2, 0), PlusSign); $$ = $1; }
    | signed_list '$' INT { $1->emplace_back(NetReference($3, 1), PlusSign); $$ = $1; }
    | signed_list '!' INT { $1->emplace_back(NetReference($3, 0), MinusSign); $$ = $1; }
    | signed_list '!' '$' INT { $1->emplace_back(NetReference($4, 1), MinusSign); $$ = $1; }
    ;

ref
    : INT { $$ = NetReference($1, 0); }
    | '$' INT { $$ = NetReference($2, 1); }
    ;

pragmas
    : %empty { $$ = new PragmaList; }
    | pragmas PRAGMA { $$ = AppendPragma($1, $2); }
    ;

/* A net line's pragmas go straight to the entries the net keeps. */
net_pragmas
    : %empty { StartNetPragmas(); }
    | net_pragmas PRAGMA { AddNetPragma($2); }
    ;

%%
