/* The optimised blif netlist: one flat model of covers and latches, an optional signature
   comment before it. Lines of the timing keywords are skipped by error recovery: the keyword
   raises a silent error and "error NL" resumes at the next line; yyerrok then makes the next real
   error heard. The lines of logic defined elsewhere (.subckt, .gate, .mlatch) are not read, but
   their names are kept: a wire that only such a line could drive is refused at that line.
   Don't-care networks (.exdc, .idc) are dropped by the lexer up to the model's .end. */

%code requires {
#include "fimbo/netlist_reader.h"
}

%{
#include <cstring>

#include "fimbo/netlist_reader.h"

using namespace fimbo;

static const char *BlifParserText(const char *text) {
    return std::strcmp(text, "memory exhausted") == 0 ? "yacc stack overflow" : text;
}
#define YY_(text) BlifParserText(text)
#define YYINITDEPTH 150
%}

%define api.pure full
%param { fimbo::blif::Reader &reader }

%union {
    int integer;
    unsigned signature;
    char *text;
    fimbo::NetIdent *wire;
    fimbo::NetIdentList *wires;
    fimbo::SingleOutputList *cover;
    fimbo::PhaseList *phases;
    fimbo::Phase phase;
}

%token <text> NAME 257
%token <signature> SIGNATURE 258
%token <integer> NUMBER 259
%token MODEL 260 INPUTS 261 OUTPUTS 262 NAMES 263 LATCH 264 CLOCK 265 SUBCKT 266 SEARCH 267
%token END 268 SKIPPED 269 NL 270 SEP 271 ONE 272 ZERO 273 TWO 274 THREE 275 DIGIT 276

%type <wire> wire
%type <wires> wires some_wires
%type <cover> cover rows
%type <phases> chars
%type <phase> char init out_phase

%destructor { delete[] $$; } NAME

%code {
int blifyylex(YYSTYPE *value, fimbo::blif::Reader &reader);
}

%%

netlist
    : signature model
    ;

signature
    : %empty { reader.NoSignature(); }
    | SIGNATURE { reader.CheckSignature($1); }
    ;

model
    : MODEL NAME NL nls { delete[] $2; $2 = nullptr; } inputs outputs body nls END nls
    ;

nls
    : %empty
    | nls NL
    ;

inputs
    : %empty
    | INPUTS wires NL nls { reader.TheModule().CheckInputs(*$2); }
    ;

outputs
    : %empty
    | OUTPUTS wires NL nls { reader.TheModule().CheckOutputs(*$2); }
    ;

body
    : command
    | body nls command
    ;

wire
    : NAME { $$ = &reader.Wire($1); }
    ;

wires
    : %empty { $$ = new NetIdentList; }
    | wires wire { $1->Append(*$2); $$ = $1; }
    ;

some_wires
    : wire { $$ = new NetIdentList; $$->Append(*$1); }
    | some_wires wire { $1->Append(*$2); $$ = $1; }
    ;

command
    : NAMES some_wires { reader.CoverHeader(*$2); } NL cover { reader.Cover(*$2, *$5); }
    | LATCH wire wire init NL { reader.Latch(*$3, *$2, $4); }
    | LATCH wire wire NAME NAME init NL { reader.Latch(*$3, *$2, $6); delete[] $4; delete[] $5; }
    | CLOCK wires NL { delete $2; }
    | SUBCKT dropped_words NL
    | SEARCH NAME NL { delete[] $2; }
    | SKIPPED { YYERROR; }
    | error NL { yyerrok; }
    ;

dropped_words
    : %empty
    | dropped_words NAME { reader.DroppedName($2); }
    | dropped_words '='
    | dropped_words ONE
    | dropped_words ZERO
    | dropped_words TWO
    | dropped_words THREE
    | dropped_words DIGIT
    ;

cover
    : %empty { $$ = reader.NewCover(); }
    | out_phase NL { $$ = reader.NewCover(); reader.AddRow(*$$, new PhaseList, $1); }
    | SEP out_phase NL { $$ = reader.NewCover(); reader.AddRow(*$$, new PhaseList, $2); }
    | rows
    ;

rows
    : chars SEP out_phase NL { $$ = reader.NewCover(); reader.AddRow(*$$, $1, $3); }
    | rows chars SEP out_phase NL { reader.AddRow(*$1, $2, $4); $$ = $1; }
    ;

chars
    : char { $$ = new PhaseList; $$->push_back($1); }
    | chars char { $1->push_back($2); $$ = $1; }
    ;

char
    : ONE { $$ = PhaseOne; }
    | ZERO { $$ = PhaseZero; }
    | '-' { $$ = DontCare; }
    ;

out_phase
    : char { $$ = $1; }
    ;

init
    : %empty { $$ = NoPhase; }
    | ONE { $$ = PhaseOne; }
    | ZERO { $$ = PhaseZero; }
    | THREE { $$ = NoPhase; }
    ;
