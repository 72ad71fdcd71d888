/* The control table: the ssc header, the declarations (copied to the output by the lexer's echo,
   skipped by the parser), the signature, the action dependencies and the registers.

   A declaration section is skipped by error recovery: its keyword raises a silent error and the
   rule "error END" resumes after the section's "end:"; yyerrok then makes the next real error
   heard, so a table cut short or broken after its declarations is reported, never taken for
   complete. */

%code requires {
#include "fimbo/control_table.h"
}

%{
#include <cstring>

#include "fimbo/control_table.h"

using namespace fimbo;
using fimbo::ctbl::Kind;

static const char *CtblParserText(const char *text) {
    return std::strcmp(text, "memory exhausted") == 0 ? "yacc stack overflow" : text;
}
#define YY_(text) CtblParserText(text)
#define YYINITDEPTH 150
%}

%define api.pure full
%param { fimbo::ctbl::Reader &reader }

%union {
    int integer;
    char *text;
    Index *index;
    fimbo::NetIdent *wire;
    fimbo::CallList *calls;
    PragmaList *pragmas;
}

%token <text> IDENT 257 STRING 259 REAL 260 PRAGMA 261
%token <integer> INT 258
%token <text> MODULE 262 SECTION 263 ROOT 264 END 265 SIGNATURE 266 DEPENDENCIES 267
%token <text> INNET 268 OUTNET 269 DOUBLENET 270 REGISTERS 271 RETURN 272 HALTING 273 HALT 274
%token <text> ENDMODULE 275

%type <index> index halt
%type <wire> wire
%type <calls> calls
%type <pragmas> pragmas

/* What error recovery drops is freed. */
%destructor { delete[] $$; } IDENT STRING PRAGMA
%destructor { delete $$; } <index>

%code {
int ctblyylex(YYSTYPE *value, fimbo::ctbl::Reader &reader);
}

%%

table
    : header module_line declarations signature_line dependencies registers ENDMODULE
    ;

header
    : IDENT { reader.Header($1); }
    ;

module_line
    : MODULE IDENT { reader.ModuleLine($2); }
    ;

declarations
    : %empty
    | declarations section
    ;

section
    : SECTION { YYERROR; }
    | error END { yyerrok; }
    ;

signature_line
    : SIGNATURE INT { reader.Signature(reader.LastUnsignedInteger()); }
    | SIGNATURE '-' INT { reader.Signature(0u - reader.LastUnsignedInteger()); }
    ;

dependencies
    : DEPENDENCIES INT { reader.Dependencies($2); } dependency_lines END { reader.EndDependencies(); }
    ;

dependency_lines
    : %empty
    | dependency_lines dependency_line
    ;

dependency_line
    : index ':' wire INNET calls ':' index pragmas
        { reader.DependencyLine(*$1, *$3, Kind::InNet, nullptr, *$5, *$7, $8); delete $1; delete $7; }
    | index ':' wire OUTNET calls ':' index pragmas
        { reader.DependencyLine(*$1, *$3, Kind::OutNet, nullptr, *$5, *$7, $8); delete $1; delete $7; }
    | index ':' wire DOUBLENET wire calls ':' index pragmas
        { reader.DependencyLine(*$1, *$3, Kind::DoubleNet, $5, *$6, *$8, $9); delete $1; delete $8; }
    ;

index
    : INT { $$ = new Index($1, 0); }
    | '$' INT { $$ = new Index($2, 1); }
    ;

wire
    : IDENT { $$ = &reader.Wire($1); delete[] $1; }
    ;

calls
    : %empty { $$ = &reader.NewCalls(); }
    | calls INT { reader.AddCall(*$1, Index($2, 0)); $$ = $1; }
    | calls '$' INT { reader.AddCall(*$1, Index($3, 1)); $$ = $1; }
    ;

pragmas
    : %empty { $$ = nullptr; }
    | pragmas PRAGMA { $$ = &reader.AddPragma($1, $2); }
    ;

registers
    : REGISTERS INT RETURN IDENT INT { reader.ReturnWire($4, $5); $4 = nullptr; }
      HALTING IDENT { reader.HaltingWire($8); $8 = nullptr; } register_lines END
    ;

register_lines
    : %empty
    | register_lines register_line
    ;

register_line
    : index ':' wire halt { reader.RegisterLine(*$3, *$4); delete $1; delete $4; }
    ;

halt
    : %empty { $$ = new Index(); }
    | HALT INT { $$ = new Index($2, 0); }
    ;
