/* The grammar of the source language. Each module's tree is handed over the moment its last
   token is read; a module with a syntax error is skipped up to its "end module" or ".". */
%{
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "front/compile.h"
#include "front/lexer.h"
#include "front/messages.h"
#include "front/options.h"
#include "front/parser.h"
#include "front/parser_value.h"
#include "front/tree.h"
#include "tessil/hooks.h"

// The value stack holds plain pointers: it may be moved when it grows.
#define YYSTYPE_IS_TRIVIAL 1
#define YYINITDEPTH 1000
#define YYMAXDEPTH 100000000
// A stack that cannot grow ends the parse as the generator's own overflow does.
#define yyoverflow(message, states, states_used, values, values_used, size)   \
    do {                                                                   \
        if (!GrowParserStacks(states, states_used, values, values_used, size)) \
            goto yyexhaustedlab;                                           \
    } while (0)

// Past their first room the two stacks live in pages of their own: a module nested a million
// deep leaves them tens of megabytes long, and the pages above the top are given back when the
// module is handed over (its checks and code run before the parse goes on).
namespace {
struct OwnStack {
    void *base = nullptr;
    std::size_t bytes = 0;
};
OwnStack own_states, own_values;

void *MapStack(std::size_t bytes) {
    void *at = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (at == MAP_FAILED) OutOfStore();
    return at;
}

template <class T>
void MoveStack(OwnStack &own, T **stack, std::size_t used_bytes, std::size_t bytes) {
    void *grown = MapStack(bytes);
    std::memcpy(grown, *stack, used_bytes);
    if (own.base != nullptr) munmap(own.base, own.bytes);
    own.base = grown;
    own.bytes = bytes;
    *stack = static_cast<T *>(grown);
}

// Doubles both stacks; false when they are at their largest.
template <class State, class Value, class Size>
bool GrowParserStacks(State **states, std::size_t states_used, Value **values, std::size_t values_used,
                      Size *size) {
    if (*size >= YYMAXDEPTH) return false;
    Size grown = *size * 2 < YYMAXDEPTH ? *size * 2 : YYMAXDEPTH;
    MoveStack(own_states, states, states_used, std::size_t(grown) * sizeof(State));
    MoveStack(own_values, values, values_used, std::size_t(grown) * sizeof(Value));
    *size = grown;
    return true;
}

void TrimStack(OwnStack &own, const void *top) {
    std::uintptr_t at = reinterpret_cast<std::uintptr_t>(top);
    std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(own.base), end = begin + own.bytes;
    if (own.base == nullptr || at < begin || at >= end) return;  // still in the first room
    std::uintptr_t page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    std::uintptr_t from = (at + page) / page * page;
    if (from < end) madvise(reinterpret_cast<void *>(from), end - from, MADV_DONTNEED);
}
}  // namespace

void FreeParserStacks() {
    for (OwnStack *own : {&own_states, &own_values})
        if (own->base != nullptr) {
            munmap(own->base, own->bytes);
            *own = OwnStack();
        }
}
// The system's own texts in place of the generator's.
#define YY_(text) ParserText(text)

static const char *ParserText(const char *text) {
    return std::strcmp(text, "memory exhausted") == 0 ? "yacc stack overflow" : text;
}

Module *pzmbl_tree = nullptr;
void (*module_handler)(Module *) = TypeCheck_and_Code;

// Set by every typed channel, cleared by "trap": decides whether a trap is wrapped in a parallel.
static int valued_declaration = 0;

// A token's position made a node's: nodes keep positions by pointer, tokens hand them by value.
static TextPointer *Keep(SourcePosition at) { return new TextPointer(at); }

template <class List>
static ListInProgress<List> StartList(List *cell) {
    return {cell, cell};
}
template <class List>
static ListInProgress<List> AddToList(ListInProgress<List> list, List *cell) {
    if (list.last == nullptr)
        list.first = cell;
    else
        list.last->next = cell;
    list.last = cell;
    return list;
}
// For the nodes that copy their position into themselves: no position object is made. The objects
// returned serve again in turn, so up to four of them may be handed to one node.
static TextPointer *Here(SourcePosition at) {
    static TextPointer scratch[4] = {{0, 0}, {0, 0}, {0, 0}, {0, 0}};
    static unsigned next = 0;
    TextPointer *here = &scratch[next++ % 4];
    *here = TextPointer(at);
    return here;
}

// A then, else or do part only carries its statement and keyword position up to the statement
// that holds it. That statement gives the part back, and its room serves the next part; the parts
// kept are forgotten with their module, whose room is given back once it is handled.
static std::vector<Annotated *> spare_parts;

static Annotated *Part(Instruction *instruction, TextPointer *position) {
    if (spare_parts.empty()) return new Annotated(instruction, position);
    Annotated *part = spare_parts.back();
    spare_parts.pop_back();
    part->instruction = instruction;
    part->SetTextPointer(position);
    return part;
}

static Annotated *NoPart() { return Part(AbbrevExpandNothing::Shared(), nullptr); }

static void GiveBack(std::initializer_list<Annotated *> parts) {
    spare_parts.insert(spare_parts.end(), parts);
}
%}

%code requires {
#include "front/parser_value.h"
}

%define api.value.type {union ParserValue}
%define api.token.prefix {TK_}
%initial-action { spare_parts.clear(); }

%token <at> IDENTIFIER 257 STRING 258
%token <at> MODULE 259 TYPE 260 CONSTANT 261 FUNCTION 262 PROCEDURE 263 SIGNAL 264
%token <at> COMBINE 265 WITH 266 INPUT 267 RETURN 268 OUTPUT 269 INPUTOUTPUT 270
%token <at> SENSOR 271 RELATION 272 IMPLIES 273 NOTHING 274 HALT 275 ASSIGN 276 CALL 277
%token <at> EMIT 278 DO 279 UPTO 280 END 281 PRESENT 282 LOOP 283 IF 284 THEN 285 ELSE 286
%token <at> ELSIF 287 TRAP 288 IN 289 HANDLE 290 EXIT 291 VAR 292 IMMEDIATE 293 SUSTAIN 294
%token <at> REPEAT 295 TIMES 296 POSITIVE 297 PAUSE 298 AWAIT 299 EACH 300 CASE 301
%token <at> EVERY 302 WATCHING 303 TIMEOUT 304 ABORT 305 WEAK 306 COPYMODULE 307 RUN 308
%token <at> PARALLEL 309 UNUSED 310 TRUE 311 FALSE 312
%token <expr> INTEGER 313 FLOAT 314 DOUBLE 315
%token <at> EXEC 316 TASK 317 SUSPEND 318 WHEN 319 EXCEPTION_VALUE 320 OR 321 AND 322
%token <at> NOT 323 PRE 324 NE 325 LE 326 GE 327 MOD 328
%token <at> ':' ';' ',' '.' '(' ')' '[' ']' '#' '?' '=' '<' '>' '+' '-' '*' '/'

%left OR
%left AND
%precedence NOT
%left '=' NE '<' LE '>' GE
%left '+' '-'
%left '*' '/' MOD
%precedence UMINUS

%expect 0

%type <module> module
%type <at> module_end trap_keyword run_keyword
%type <decls> declarations
%type <decl> declaration type_declaration constant_declaration function_declaration
%type <decl> procedure_declaration task_declaration input_declaration return_declaration
%type <decl> inputoutput_declaration sensor_declaration relation_declaration output_declaration
%type <simple_decls> type_list constant_group_list function_list procedure_list
%type <simple_decl> type_item constant_group function_item procedure_item
%type <constants> constant_item_list
%type <constant> constant_item
%type <task_cells> task_list
%type <task> task_item
%type <signal_cells> signal_list
%type <signal> signal_item
%type <sensor_cells> sensor_list
%type <sensor> sensor_item
%type <relation_cells> relation_list
%type <relation> relation
%type <ids> incompatibility_list identifier_list identifier_list_opt
%type <id> identifier type_name operator_name
%type <channel> channel_type value_type
%type <combine> combine_operator
%type <instr> statement branch sequence simple_statement parallel_statement
%type <instr> nothing_statement halt_statement await_statement assignment_statement
%type <instr> call_statement emit_statement sustain_statement exit_statement present_statement
%type <instr> present_simple present_cases if_statement loop_statement loop_each_statement
%type <instr> every_statement repeat_statement upto_statement abort_statement
%type <instr> weak_abort_statement suspend_statement var_statement signal_statement
%type <instr> trap_statement exec_statement exec_cases_statement run_statement
%type <branch_cells> branch_list
%type <instrs> sequence_body
%type <instr_cells> statement_chain
%type <annotated> then_part else_part do_part
%type <switches> present_case_list elsif_list
%type <sw> present_case elsif_part
%type <event> present_test signal_expression event pre_event trap_expression
%type <occurrence> occurrence
%type <await_cases> await_case_list weak_abort_case_list
%type <await_case> await_case weak_abort_case
%type <exec_case_cells> exec_case_list
%type <exec_case> exec_case
%type <var_decl_cells> variable_declaration_list
%type <var_decl> variable_declaration
%type <var_init_cells> variable_item_list
%type <var_init> variable_item
%type <trap_decl_cells> trap_item_list
%type <trap_decl> trap_item
%type <handler_cells> handler_list
%type <handler> handler
%type <flag> positive_opt
%type <expr> expression atom
%type <atom> plain_atom constant_value
%type <number> number signed_number
%type <exprs> expression_list_opt
%type <expr_cells> expression_list
%type <names> run_names
%type <subst_lists> renaming_groups
%type <subst_list> renaming_group signal_renaming_list constant_renaming_list
%type <subst_list> function_renaming_list procedure_renaming_list task_renaming_list
%type <subst_list> type_renaming_list
%type <subst> signal_renaming constant_renaming function_renaming procedure_renaming
%type <subst> task_renaming type_renaming

%%

module_list
    : module
    | module_list module
    ;

module
    : MODULE identifier ':' declarations statement module_end
        {
            $$ = new Module($2, $4, $5, Keep($1), Keep($6));
            pzmbl_tree = $$;
            spare_parts.clear();
            TrimStack(own_states, yyssp);
            TrimStack(own_values, yyvsp);
            module_handler($$);
        }
    | error module_end
        {
            $$ = nullptr;
            spare_parts.clear();
        }
    ;

module_end
    : '.' { $$ = $1; }
    | END MODULE { $$ = $1; }
    ;

declarations
    : %empty { $$ = new DeclarationList; }
    | declarations declaration { $$ = $1->append($2); }
    ;

declaration
    : type_declaration | constant_declaration | function_declaration | procedure_declaration
    | task_declaration | input_declaration | return_declaration | inputoutput_declaration
    | sensor_declaration | relation_declaration | output_declaration
    ;

type_declaration: TYPE type_list ';' { $$ = new TypeDecls($2, Keep($1)); } ;
type_list
    : type_item { $$ = new SimpleDeclarationList($1); }
    | type_list ',' type_item { $$ = $1->append($3); }
    ;
type_item: identifier { $$ = new TypeDecl($1, $1->GetTextPointer()); } ;

constant_declaration: CONSTANT constant_group_list ';' { $$ = new ConstantDecls($2, Keep($1)); } ;
constant_group_list
    : constant_group { $$ = new SimpleDeclarationList($1); }
    | constant_group_list ',' constant_group { $$ = $1->append($3); }
    ;
constant_group: constant_item_list ':' type_name { $$ = new ConstantDecl($1, $3); } ;
constant_item_list
    : constant_item { $$ = new ConstantList($1); }
    | constant_item_list ',' constant_item { $$ = $1->append($3); }
    ;
constant_item
    : identifier { $$ = new Constant($1, nullptr); }
    | identifier '=' constant_value { $$ = new Constant($1, $3); }
    ;

function_declaration: FUNCTION function_list ';' { $$ = new FunctionDecls($2, Keep($1)); } ;
function_list
    : function_item { $$ = new SimpleDeclarationList($1); }
    | function_list ',' function_item { $$ = $1->append($3); }
    ;
function_item
    : identifier '(' identifier_list_opt ')' ':' type_name
        { $$ = new FunctionDecl($1, $3, $6, $1->GetTextPointer()); }
    ;

procedure_declaration: PROCEDURE procedure_list ';' { $$ = new ProcedureDecls($2, Keep($1)); } ;
procedure_list
    : procedure_item { $$ = new SimpleDeclarationList($1); }
    | procedure_list ',' procedure_item { $$ = $1->append($3); }
    ;
procedure_item
    : identifier '(' identifier_list_opt ')' '(' identifier_list_opt ')'
        { $$ = new ProcedureDecl($1, $3, $6, $1->GetTextPointer()); }
    ;

task_declaration: TASK task_list ';' { $$ = new TaskDecls($2.first, Keep($1)); } ;
task_list
    : task_item { $$ = StartList(new TaskDeclList($1)); }
    | task_list ',' task_item { $$ = AddToList($1, new TaskDeclList($3)); }
    ;
task_item
    : identifier '(' identifier_list_opt ')' '(' identifier_list_opt ')'
        { $$ = new TaskDecl($1, $3, $6, $1->GetTextPointer()); }
    ;

input_declaration: INPUT signal_list ';' { $$ = new InputDecls($2.first, Keep($1)); } ;
output_declaration: OUTPUT signal_list ';' { $$ = new OutputDecls($2.first, Keep($1)); } ;
inputoutput_declaration: INPUTOUTPUT signal_list ';' { $$ = new InputOutputDecls($2.first, Keep($1)); } ;
return_declaration: RETURN signal_list ';' { $$ = new ReturnDecls($2.first, Keep($1)); } ;

sensor_declaration: SENSOR sensor_list ';' { $$ = new SensorDecls($2.first, Keep($1)); } ;
sensor_list
    : sensor_item { $$ = StartList(new SensorDeclList($1)); }
    | sensor_list ',' sensor_item { $$ = AddToList($1, new SensorDeclList($3)); }
    ;
sensor_item
    : identifier '(' type_name ')' { $$ = new SensorDecl($1, $3, $1->GetTextPointer()); }
    | identifier ':' type_name { $$ = new SensorDecl($1, $3, $1->GetTextPointer()); }
    ;

relation_declaration: RELATION relation_list ';' { $$ = new RelationDecls($2.first, Keep($1)); } ;
relation_list
    : relation { $$ = StartList(new RelationDeclList($1)); }
    | relation_list ',' relation { $$ = AddToList($1, new RelationDeclList($3)); }
    ;
relation
    : identifier IMPLIES identifier { $$ = new ImplicationRelation($1, $3, Keep($2)); }
    | incompatibility_list
        { $$ = new IncompatibilityRelation($1, $1->first()->GetTextPointer()); }
    ;
incompatibility_list
    : identifier '#' identifier { $$ = (new IdentifierList($1))->append($3); }
    | incompatibility_list '#' identifier { $$ = $1->append($3); }
    ;

identifier_list_opt
    : %empty { $$ = nullptr; }
    | identifier_list
    ;
identifier_list
    : identifier { $$ = new IdentifierList($1); }
    | identifier_list ',' identifier { $$ = $1->append($3); }
    ;
type_name: identifier ;
identifier: IDENTIFIER { $$ = new Identifier(yytext, $1); } ;

/* Statements: sequence binds tighter than parallel; brackets group. */

statement: parallel_statement | branch ;
branch: sequence | simple_statement ;

parallel_statement
    : branch PARALLEL branch
        {
            auto *branches = new ParallelBranchList($1, new ParallelBranchList($3));
            $$ = new Parallel(branches, Here($2));
        }
    | branch PARALLEL branch_list
        { $$ = new Parallel(new ParallelBranchList($1, $3.first), Here($2)); }
    ;
branch_list
    : branch PARALLEL branch
        { $$ = AddToList(StartList(new ParallelBranchList($1)), new ParallelBranchList($3)); }
    | branch_list PARALLEL branch { $$ = AddToList($1, new ParallelBranchList($3)); }
    ;

sequence: sequence_body { $$ = new Sequence($1, $1->FirstInstructionSourceRefs()); } ;
sequence_body
    : statement_chain { $$ = $1.first; }
    | simple_statement ';'
        { $$ = new InstructionList($1, new InstructionList(AbbrevExpandNothing::Shared())); }
    | statement_chain ';' { $$ = AddToList($1, new InstructionList(AbbrevExpandNothing::Shared())).first; }
    ;
statement_chain
    : simple_statement ';' simple_statement
        { $$ = AddToList(StartList(new InstructionList($1)), new InstructionList($3)); }
    | statement_chain ';' simple_statement { $$ = AddToList($1, new InstructionList($3)); }
    ;

simple_statement
    : '[' statement ']' { $$ = new SubInstruction($2, $2->GetTextPointer()); }
    | nothing_statement | halt_statement | await_statement | assignment_statement
    | call_statement | emit_statement | sustain_statement | exit_statement | present_statement
    | if_statement | loop_statement | loop_each_statement | every_statement | repeat_statement
    | upto_statement | abort_statement | weak_abort_statement | suspend_statement
    | var_statement | signal_statement | trap_statement | exec_statement
    | exec_cases_statement | run_statement
    ;

nothing_statement: NOTHING { $$ = new RealNothing(Here($1)); } ;
halt_statement: HALT { $$ = new Halt(Here($1)); } ;
assignment_statement: identifier ASSIGN expression { $$ = new Assignment($1, $3, Here($2)); } ;
call_statement
    : CALL identifier '(' identifier_list_opt ')' '(' expression_list_opt ')'
        { $$ = new ProcedureCall($2, $4, $7, Keep($1)); }
    ;
emit_statement
    : EMIT identifier { $$ = new PureEmit($2, Here($1)); }
    | EMIT identifier '(' expression ')' { $$ = new ValuedEmit($2, $4, Here($1)); }
    ;
sustain_statement
    : SUSTAIN identifier
        {
            TextPointer *at = Keep($1);
            Occurrence *tick =
                new Occurrence(new NextDelay(at), new SignalEvent(new Identifier("tick"), at));
            $$ = new LoopEach(new PureEmit($2, at), tick, at, nullptr);
        }
    | SUSTAIN identifier '(' expression ')'
        {
            TextPointer *at = Keep($1);
            Occurrence *tick =
                new Occurrence(new NextDelay(at), new SignalEvent(new Identifier("tick"), at));
            $$ = new LoopEach(new ValuedEmit($2, $4, at), tick, at, nullptr);
        }
    ;
exit_statement
    : EXIT identifier { $$ = new PureExit($2, Here($1)); }
    | EXIT identifier '(' expression ')' { $$ = new ValuedExit($2, $4, Here($1)); }
    ;
expression_list_opt
    : %empty { $$ = nullptr; }
    | expression_list { $$ = $1.first; }
    ;
expression_list
    : expression { $$ = StartList(new ExpressionList($1)); }
    | expression_list ',' expression { $$ = AddToList($1, new ExpressionList($3)); }
    ;

/* present and if */

present_statement: present_simple | present_cases ;
present_simple
    : PRESENT present_test then_part else_part present_end
        {
            $$ = new Present($2, $3->instruction, $4->instruction, Here($1), $3->GetTextPointer(),
                             $4->GetTextPointer());
            GiveBack({$3, $4});
        }
    ;
present_cases
    : PRESENT present_case_list else_part present_end
        {
            $2->SetElse($3->instruction, $3->GetTextPointer());
            GiveBack({$3});
            Switch *first = $2->First();
            first->SetTextPointer(Here($1));
            $$ = first;
        }
    ;
present_case_list
    : present_case { $$ = new SwitchList; $$->Append($1); }
    | present_case_list present_case { $$ = $1; $$->Append($2); }
    ;
present_case
    : CASE present_test do_part
        {
            $$ = new Present($2, $3->instruction, nullptr, Here($1), $3->GetTextPointer(), nullptr);
            GiveBack({$3});
        }
    ;
present_test
    : signal_expression
    | '[' signal_expression ']' { $$ = $2; }
    ;
then_part
    : %empty { $$ = NoPart(); }
    | THEN statement { $$ = Part($2, Keep($1)); }
    ;
else_part
    : %empty { $$ = NoPart(); }
    | ELSE statement { $$ = Part($2, Keep($1)); }
    ;
do_part
    : %empty { $$ = NoPart(); }
    | DO statement { $$ = Part($2, Keep($1)); }
    ;

if_statement
    : IF expression then_part elsif_list else_part if_end
        {
            if ($4->IsEmpty()) {
                $$ = new Conditional($2, $3->instruction, $5->instruction, Here($1),
                                     $3->GetTextPointer(), $5->GetTextPointer());
            } else {
                $4->SetElse($5->instruction, $5->GetTextPointer());
                Switch *first = $4->First();
                $$ = new Conditional($2, $3->instruction, first, Here($1), $3->GetTextPointer(),
                                     first->GetTextPointer());
            }
            GiveBack({$3, $5});
        }
    ;
elsif_list
    : %empty { $$ = new SwitchList; }
    | elsif_list elsif_part { $$ = $1; $$->Append($2); }
    ;
elsif_part
    : ELSIF expression then_part
        {
            $$ = new Conditional($2, $3->instruction, nullptr, Here($1), $3->GetTextPointer(), nullptr);
            GiveBack({$3});
        }
    ;

/* Loops and repetition */

loop_statement: LOOP statement loop_end { $$ = new Loop($2, Here($1)); } ;
loop_each_statement
    : LOOP statement EACH occurrence { $$ = new LoopEach($2, $4, Keep($3), Keep($1)); }
    ;
every_statement
    : EVERY occurrence DO statement every_end { $$ = new Every($2, $4, Keep($1), Keep($3)); }
    ;
repeat_statement
    : positive_opt REPEAT expression TIMES statement repeat_end
        { $$ = new Repeat($3, $5, Keep($2), $1); }
    ;
positive_opt
    : %empty { $$ = 0; }
    | POSITIVE { $$ = 1; }
    ;
upto_statement: DO statement UPTO occurrence { $$ = new Upto($2, $4, Keep($3), Keep($1)); } ;

/* Preemption */

await_statement
    : PAUSE { $$ = new Pause(Here($1)); }
    | AWAIT occurrence { $$ = new Await($2, AbbrevExpandNothing::Shared(), Here($1), nullptr, nullptr); }
    | AWAIT occurrence DO statement await_end { $$ = new Await($2, $4, Here($1), Keep($3), nullptr); }
    | AWAIT await_case_list await_end { $$ = new Await($2, Here($1)); }
    ;
await_case_list
    : await_case { $$ = new AwaitCaseList($1); }
    | await_case_list await_case { $$ = $1->append($2); }
    ;
await_case
    : CASE occurrence DO statement { $$ = new AwaitCase($2, $4, Here($1), Keep($3), nullptr); }
    | CASE occurrence { $$ = new AwaitCase($2, AbbrevExpandNothing::Shared(), Here($1), nullptr, nullptr); }
    ;
abort_statement
    : ABORT statement WHEN occurrence
        {
            // The case's else position is the statement's own.
            auto *abort = new StrongAbort($2, $4, Here($1), Here($3), nullptr);
            abort->cases->first()->SetElseTextPointer(abort->GetTextPointer());
            $$ = abort;
        }
    | ABORT statement WHEN occurrence DO statement abort_end
        {
            auto *abort = new StrongAbort($2, $4, $6, Here($1), Here($3), Keep($5), nullptr);
            abort->cases->first()->SetElseTextPointer(abort->GetTextPointer());
            $$ = abort;
        }
    | ABORT statement WHEN await_case_list abort_end
        {
            TextPointer *at = Keep($1);
            $$ = new StrongAbort($2, $4, at, at);
        }
    | DO statement WATCHING occurrence
        {
            TextPointer *watching = Keep($3);
            $$ = new Watching($2, $4, watching, watching, Keep($1));
        }
    | DO statement WATCHING occurrence TIMEOUT statement timeout_end
        {
            TextPointer *watching = Keep($3);
            $$ = new Watching($2, $4, $6, watching, watching, Keep($5), Keep($1));
        }
    ;
weak_abort_statement
    : WEAK ABORT statement WHEN occurrence
        {
            TextPointer *abort = Keep($2);
            $$ = new WeakAbort($3, $5, abort, Keep($4), abort, Keep($1));
        }
    | WEAK ABORT statement WHEN occurrence DO statement weak_abort_end
        {
            TextPointer *abort = Keep($2);
            $$ = new WeakAbort($3, $5, $7, abort, Keep($4), Keep($6), abort, Keep($1));
        }
    | WEAK ABORT statement WHEN weak_abort_case_list weak_abort_end
        {
            TextPointer *abort = Keep($2);
            $$ = new WeakAbort($3, $5, abort, abort, Keep($1));
        }
    ;
weak_abort_case_list
    : weak_abort_case { $$ = (new AwaitCaseList)->append($1); }
    | weak_abort_case_list weak_abort_case { $$ = $1->append($2); }
    ;
weak_abort_case
    : CASE occurrence DO statement { $$ = new WeakAbortCase($2, $4, Keep($1), Keep($3), nullptr); }
    | CASE occurrence
        { $$ = new WeakAbortCase($2, AbbrevExpandNothing::Shared(), Keep($1), nullptr, nullptr); }
    ;
suspend_statement
    : SUSPEND statement WHEN occurrence { $$ = new Suspend($2, $4, Keep($1), Keep($3)); }
    ;

/* Local declarations and channel types */

var_statement
    : VAR variable_declaration_list IN statement var_end
        { $$ = new LocalVariableDecl($2.first, $4, Here($1)); }
    ;
variable_declaration_list
    : variable_declaration { $$ = StartList(new VariableDeclList($1)); }
    | variable_declaration_list ',' variable_declaration
        { $$ = AddToList($1, new VariableDeclList($3)); }
    ;
variable_declaration
    : variable_item_list ':' type_name { $$ = new VariableDecl($1.first, $3); }
    ;
variable_item_list
    : variable_item { $$ = StartList(new VariableInitialList($1)); }
    | variable_item_list ',' variable_item { $$ = AddToList($1, new VariableInitialList($3)); }
    ;
variable_item
    : identifier { $$ = new PureVariableInitial($1, $1->GetTextPointer()); }
    | identifier ASSIGN expression
        { $$ = new ValuedVariableInitial($1, $3, $1->GetTextPointer()); }
    ;

signal_statement
    : SIGNAL signal_list IN statement signal_end
        {
            TextPointer *at = Here($1);
            Instruction *local = new LocalSignalDecl($2.first, $4, at);
            if (unary_parallel_on_signal_decl) local = new Parallel(new ParallelBranchList(local), at);
            $$ = local;
        }
    ;
signal_list
    : signal_item { $$ = StartList(new SignalDeclList($1)); }
    | signal_list ',' signal_item { $$ = AddToList($1, new SignalDeclList($3)); }
    ;
signal_item
    : identifier channel_type { $$ = new SignalDecl($1, $2, $1->GetTextPointer()); }
    ;
channel_type
    : %empty { $$ = new PureChannel; }
    | '(' value_type ')' { $$ = $2; }
    | ':' value_type { $$ = $2; valued_declaration = 1; }
    | ASSIGN expression ':' value_type
        {
            $4->SetInitialValueTo($2);
            $$ = $4;
            valued_declaration = 1;
        }
    ;
value_type
    : type_name { $$ = new SingleChannel($1); valued_declaration = 1; }
    | COMBINE type_name WITH identifier
        { $$ = new CombineChannel($2, $4); valued_declaration = 1; }
    | COMBINE type_name WITH combine_operator
        { $$ = new CombineChannel($2, $4); valued_declaration = 1; }
    ;
combine_operator
    : '+' { $$ = new PredefinedCombineFunction(PlusOperator, Keep($1)); }
    | '*' { $$ = new PredefinedCombineFunction(TimesOperator, Keep($1)); }
    | OR { $$ = new PredefinedCombineFunction(OrOperator, Keep($1)); }
    | AND { $$ = new PredefinedCombineFunction(AndOperator, Keep($1)); }
    ;

/* Traps */

trap_statement
    : trap_keyword trap_item_list IN statement handler_list trap_end
        {
            TextPointer *at = Here($1);
            Instruction *trap = new Exception($2.first, $4, $5.first, at);
            if (unary_parallel_on_signal_decl && valued_declaration && $5.first != nullptr)
                trap = new Parallel(new ParallelBranchList(trap), at);
            $$ = trap;
        }
    ;
trap_keyword: TRAP { valued_declaration = 0; $$ = $1; } ;
trap_item_list
    : trap_item { $$ = StartList(new ExceptionDeclList($1)); }
    | trap_item_list ',' trap_item { $$ = AddToList($1, new ExceptionDeclList($3)); }
    ;
trap_item
    : identifier channel_type { $$ = new ExceptionDecl($1, $2, $1->GetTextPointer()); }
    ;
handler_list
    : %empty { $$ = {nullptr, nullptr}; }
    | handler_list handler { $$ = AddToList($1, new ExceptionHandlerList($2)); }
    ;
handler
    : HANDLE trap_expression DO statement
        { $$ = new ExceptionHandler($2, $4, $2->GetTextPointer(), Keep($3)); }
    ;
trap_expression
    : identifier { $$ = new ExceptionEvent($1, $1->GetTextPointer()); }
    | '(' trap_expression ')' { $$ = new SubEvent($2, Keep($1)); }
    | NOT trap_expression { $$ = new NotEvent($2, Keep($1)); }
    | trap_expression AND trap_expression { $$ = new AndEvent($1, $3, Keep($2)); }
    | trap_expression OR trap_expression { $$ = new OrEvent($1, $3, Keep($2)); }
    ;

/* Tasks */

exec_statement
    : EXEC identifier '(' identifier_list_opt ')' '(' expression_list_opt ')' RETURN occurrence
        { $$ = new Exec($2, $4, $7, $10, AbbrevExpandNothing::Shared(), Keep($1)); }
    | EXEC identifier '(' identifier_list_opt ')' '(' expression_list_opt ')' RETURN occurrence
      DO statement exec_end
        { $$ = new Exec($2, $4, $7, $10, $12, Keep($1)); }
    ;
exec_cases_statement
    : EXEC exec_case_list exec_end { $$ = new MultipleExec($2.first, Keep($1)); }
    ;
exec_case_list
    : exec_case { $$ = StartList(new ExecCaseList($1)); }
    | exec_case_list exec_case { $$ = AddToList($1, new ExecCaseList($2)); }
    ;
exec_case
    : CASE identifier '(' identifier_list_opt ')' '(' expression_list_opt ')' RETURN occurrence
      DO statement
        { $$ = new ExecCase($2, $4, $7, $10, $12, Keep($1)); }
    | CASE identifier '(' identifier_list_opt ')' '(' expression_list_opt ')' RETURN occurrence
        { $$ = new ExecCase($2, $4, $7, $10, AbbrevExpandNothing::Shared(), Keep($1)); }
    ;

/* Module instantiation and renamings */

run_statement
    : run_keyword run_names { $$ = new SimpleCopymodule($2, Keep($1)); }
    | run_keyword run_names '[' renaming_groups ']'
        { $$ = new SubstitutionCopymodule($2, $4, Keep($1)); }
    ;
run_keyword: COPYMODULE { $$ = $1; } | RUN { $$ = $1; } ;
run_names
    : identifier { $$ = new CopyModuleNames($1, nullptr); }
    | identifier '/' identifier { $$ = new CopyModuleNames($3, $1); }
    ;
renaming_groups
    : renaming_group { $$ = new SubstitutionListList($1); }
    | renaming_groups ';' renaming_group { $$ = $1->append($3); }
    ;
renaming_group
    : SIGNAL signal_renaming_list { $$ = $2; $$->SetType(SignalSubstitutionKind, Keep($1)); }
    | CONSTANT constant_renaming_list { $$ = $2; $$->SetType(ConstantSubstitutionKind, Keep($1)); }
    | FUNCTION function_renaming_list { $$ = $2; $$->SetType(FunctionSubstitutionKind, Keep($1)); }
    | PROCEDURE procedure_renaming_list { $$ = $2; $$->SetType(ProcedureSubstitutionKind, Keep($1)); }
    | TASK task_renaming_list { $$ = $2; $$->SetType(TaskSubstitutionKind, Keep($1)); }
    | TYPE type_renaming_list { $$ = $2; $$->SetType(TypeSubstitutionKind, Keep($1)); }
    ;
signal_renaming_list
    : signal_renaming { $$ = new SubstitutionList($1); }
    | signal_renaming_list ',' signal_renaming { $$ = $1->append($3); }
    ;
constant_renaming_list
    : constant_renaming { $$ = new SubstitutionList($1); }
    | constant_renaming_list ',' constant_renaming { $$ = $1->append($3); }
    ;
function_renaming_list
    : function_renaming { $$ = new SubstitutionList($1); }
    | function_renaming_list ',' function_renaming { $$ = $1->append($3); }
    ;
procedure_renaming_list
    : procedure_renaming { $$ = new SubstitutionList($1); }
    | procedure_renaming_list ',' procedure_renaming { $$ = $1->append($3); }
    ;
task_renaming_list
    : task_renaming { $$ = new SubstitutionList($1); }
    | task_renaming_list ',' task_renaming { $$ = $1->append($3); }
    ;
type_renaming_list
    : type_renaming { $$ = new SubstitutionList($1); }
    | type_renaming_list ',' type_renaming { $$ = $1->append($3); }
    ;
signal_renaming: identifier '/' identifier { $$ = new SignalSubstitution($1, $3); } ;
constant_renaming: constant_value '/' identifier { $$ = new ConstantSubstitution($1, $3); } ;
function_renaming
    : identifier '/' identifier { $$ = new FunctionSubstitution($1, $3, 0); }
    | operator_name '/' identifier { $$ = new FunctionSubstitution($1, $3, 1); }
    ;
operator_name
    : AND { $$ = new Identifier(yytext, $1); }
    | OR { $$ = new Identifier(yytext, $1); }
    | NOT { $$ = new Identifier(yytext, $1); }
    | '+' { $$ = new Identifier(yytext, $1); }
    | '-' { $$ = new Identifier(yytext, $1); }
    | '*' { $$ = new Identifier(yytext, $1); }
    | '/' { $$ = new Identifier(yytext, $1); }
    | MOD { $$ = new Identifier(yytext, $1); }
    | '<' { $$ = new Identifier(yytext, $1); }
    | '>' { $$ = new Identifier(yytext, $1); }
    | LE { $$ = new Identifier(yytext, $1); }
    | GE { $$ = new Identifier(yytext, $1); }
    | NE { $$ = new Identifier(yytext, $1); }
    | '=' { $$ = new Identifier(yytext, $1); }
    ;
procedure_renaming: identifier '/' identifier { $$ = new ProcedureSubstitution($1, $3); } ;
task_renaming: identifier '/' identifier { $$ = new TaskSubstitution($1, $3); } ;
type_renaming: identifier '/' identifier { $$ = new TypeSubstitution($1, $3); } ;

/* Occurrences and signal expressions */

occurrence
    : event { $$ = new Occurrence(new NextDelay($1->GetTextPointer()), $1); }
    | IMMEDIATE event
        { $$ = new Occurrence(new ImmediateDelay($2->GetTextPointer(), Keep($1)), $2); }
    | expression event
        { $$ = new Occurrence(new ExpressionDelay($1, $1->GetTextPointer()), $2); }
    ;
event
    : identifier { $$ = new SignalEvent($1, $1->GetTextPointer()); }
    | '[' signal_expression ']' { $$ = $2; }
    | pre_event
    ;
signal_expression
    : identifier { $$ = new SignalEvent($1, $1->GetTextPointer()); }
    | '(' signal_expression ')' { $$ = new SubEvent($2, Keep($1)); }
    | NOT signal_expression { $$ = new NotEvent($2, Keep($1)); }
    | signal_expression AND signal_expression { $$ = new AndEvent($1, $3, Keep($2)); }
    | signal_expression OR signal_expression { $$ = new OrEvent($1, $3, Keep($2)); }
    | pre_event
    ;
pre_event
    : PRE '(' signal_expression ')'
        {
            if (!ic8_mode) {
                syntax_PreNotImplemented(linenum, start_colnum);
                YYERROR;
            }
            $$ = new PreEvent($3, Keep($1));
        }
    ;

/* Expressions and constants */

expression
    : atom
    | '(' expression ')' { $$ = new SubExpression($2, Here($1)); }
    | '?' identifier { $$ = new SignalCurrentExpression($2, Here($1)); }
    | PRE '(' '?' identifier ')' { $$ = new SignalPreExpression($4, Here($1)); }
    | EXCEPTION_VALUE identifier { $$ = new ExcpCurrentExpression($2, Here($1)); }
    | '-' expression %prec UMINUS { $$ = new UnaryExpression(UnaryMinusOperator, $2, Here($1)); }
    | NOT expression { $$ = new UnaryExpression(NotOperator, $2, Here($1)); }
    | expression '*' expression { $$ = new BinaryExpression(TimesOperator, $1, $3, Here($2)); }
    | expression '/' expression { $$ = new BinaryExpression(DivideOperator, $1, $3, Here($2)); }
    | expression '+' expression { $$ = new BinaryExpression(PlusOperator, $1, $3, Here($2)); }
    | expression '-' expression { $$ = new BinaryExpression(MinusOperator, $1, $3, Here($2)); }
    | expression MOD expression { $$ = new BinaryExpression(ModOperator, $1, $3, Here($2)); }
    | expression '=' expression { $$ = new BinaryExpression(EqualOperator, $1, $3, Here($2)); }
    | expression NE expression { $$ = new BinaryExpression(NotEqualOperator, $1, $3, Here($2)); }
    | expression '<' expression { $$ = new BinaryExpression(LessOperator, $1, $3, Here($2)); }
    | expression LE expression { $$ = new BinaryExpression(LessEqualOperator, $1, $3, Here($2)); }
    | expression '>' expression { $$ = new BinaryExpression(GreaterOperator, $1, $3, Here($2)); }
    | expression GE expression { $$ = new BinaryExpression(GreaterEqualOperator, $1, $3, Here($2)); }
    | expression AND expression { $$ = new BinaryExpression(AndOperator, $1, $3, Here($2)); }
    | expression OR expression { $$ = new BinaryExpression(OrOperator, $1, $3, Here($2)); }
    | identifier '(' expression_list_opt ')'
        { $$ = new FunctionCallExpression($1, $3, $1->GetTextPointer()); }
    ;
atom
    : plain_atom { $$ = $1; }
    | number { $$ = $1; }
    ;
plain_atom
    : identifier { $$ = new IdConstantAtom($1, $1->GetTextPointer()); }
    | TRUE { $$ = new BooleanConstantAtom(1, Here($1)); }
    | FALSE { $$ = new BooleanConstantAtom(0, Here($1)); }
    | STRING { $$ = new StringConstantAtom(yytext, Here($1)); }
    ;
number
    : INTEGER { $$ = static_cast<NumberConstantAtom *>($1); }
    | FLOAT { $$ = static_cast<NumberConstantAtom *>($1); }
    | DOUBLE { $$ = static_cast<NumberConstantAtom *>($1); }
    ;
constant_value
    : plain_atom
    | signed_number { $$ = $1; }
    ;
signed_number
    : number
    | '-' number { $$ = $2; $$->Negate(); }
    ;

/* Block ends */

present_end: END | END PRESENT ;
loop_end: END | END LOOP ;
if_end: END | END IF ;
var_end: END | END VAR ;
signal_end: END | END SIGNAL ;
repeat_end: END | END REPEAT ;
await_end: END | END AWAIT ;
every_end: END | END EVERY ;
timeout_end: END | END TIMEOUT ;
trap_end: END | END TRAP ;
exec_end: END | END EXEC ;
abort_end: END | END ABORT ;
weak_abort_end: END | END ABORT | END WEAK ABORT ;

%%

bool ParserHoldsLookahead() { return yychar != TK_YYEMPTY; }
