/* The command language: one call parses one record (an input event, a reset, a command of the
   text simulator or the end) and carries it out through the user interface's Tcl procedures. */

%code requires {
#include "kiv/input_list.h"
#include "kiv/simulation_library.h"
}

%{
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <tcl.h>

#include "kiv/error_message.h"
#include "kiv/interpreter.h"
#include "kiv/input_list.h"
#include "kiv/quasm_lexer.h"
#include "kiv/quasm_parser.h"
#include "kiv/reaction.h"
#include "kiv/simulation_library.h"
#include "kiv/tape_client.h"

int quasm_grammarlex();
void quasm_grammarerror(const char *message);

static const char *ParserText(const char *text) {
    if (std::strcmp(text, "memory exhausted") == 0) return "parser stack overflow";
    if (std::strcmp(text, "syntax error") == 0) return "parse error";
    return text;
}
#define YY_(text) ParserText(text)
#define YYINITDEPTH 200
#define YYMAXDEPTH 10000

namespace {

// What the records being read built: each call releases its own when it ends. A call may start
// inside another (an interface procedure that an input event runs may parse a text itself).
struct RecordStore {
    struct Mark {
        size_t texts, lists, inputs;
    };
    std::vector<char *> texts;
    std::vector<struct __List *> lists;
    std::vector<struct __Input *> inputs;

    Mark Here() const { return {texts.size(), lists.size(), inputs.size()}; }

    void ReleaseFrom(const Mark &mark) {
        for (size_t k = mark.texts; k < texts.size(); ++k) std::free(texts[k]);
        for (size_t k = mark.lists; k < lists.size(); ++k) {
            KivListClear(lists[k]);
            std::free(lists[k]);
        }
        for (size_t k = mark.inputs; k < inputs.size(); ++k) std::free(inputs[k]);
        texts.resize(mark.texts);
        lists.resize(mark.lists);
        inputs.resize(mark.inputs);
    }
};
RecordStore record;

template <typename T> T *Allocate() {
    T *object = static_cast<T *>(std::malloc(sizeof(T)));
    if (!object) __MemoryError();
    return object;
}

struct __List *NewList(void *element) {
    struct __List *list = Allocate<struct __List>();
    KivListInit(list, element);
    record.lists.push_back(list);
    return list;
}

struct __Input *NewInput(char *name, char *value, __ValueList *values) {
    struct __Input *input = Allocate<struct __Input>();
    KivInputInit(input, name, value, values);
    record.inputs.push_back(input);
    return input;
}

// The last command of the text simulator and its words, copied: the record's own are released
// when its call ends.
int last_command = 0;
std::vector<std::string> last_command_words;

void KeepCommand(int command, const struct __List *words) {
    last_command = command;
    last_command_words.clear();
    for (const struct __ListCell *cell = words ? words->first : nullptr; cell; cell = cell->next)
        last_command_words.emplace_back(static_cast<const char *>(cell->element));
}

// "." ends the simulator through the interface's exit procedure, which removes what the run made
// (a server's port file, the recorder's temporary tape); without one the process ends here.
[[noreturn]] void EndSimulator() {
    Tcl_CmdInfo exit;
    if (TheInterp && Tcl_GetCommandInfo(TheInterp, "KivExit", &exit)) KivEval("KivExit 0");
    Tcl_Exit(0);
}

// A record refused by a syntax error runs nothing: the rest of it, up to its ";", goes with it,
// and reading goes on at the next record. The end command met on the way is carried out.
void SkipRecordTail(int lookahead) {
    for (int token = lookahead;; token = quasm_grammarlex()) {
        if (token == '.') EndSimulator();
        if (token == ';' || token <= 0) return;
    }
}


// "-" names standard input wherever a command file is named.
char *StandardInputName() {
    static char dash[] = "-";
    return dash;
}

}  // namespace
%}

%define api.token.prefix {TOKEN_}

%union {
    char *text;
    struct __Input *input;
    struct __List *list;
}

%token <text> STRING 257 INTEGER 258 IDENT 259 REAL 260
%token MODULE 261 RESET 262 TRACE 263 UNTRACE 264 SHOW 265 LIST 266 LOAD 267 HELP 268 RETURN 269

%type <input> input
%type <list> inputs commaInputs blankInputs returnArguments values names
%type <list> showCommand listCommand traceCommand untraceCommand loadCommand
%type <text> value name

%%

record
    : statement { return 0; }
    | error { SkipRecordTail(yychar == TOKEN_YYEMPTY ? quasm_grammarlex() : yychar); return QUASM_ERROR; }
    ;

statement
    : moduleCommand { KivShowInput(); }
    | inputEvent
    | showCommand { KeepCommand(SHOW, $1); KivShowInput(); return QUASM_COMMAND; }
    | listCommand { KeepCommand(LIST, $1); KivShowInput(); return QUASM_COMMAND; }
    | traceCommand { KeepCommand(TRACE, $1); KivShowInput(); return QUASM_COMMAND; }
    | untraceCommand { KeepCommand(UNTRACE, $1); KivShowInput(); return QUASM_COMMAND; }
    | loadCommand { KeepCommand(LOAD, $1); KivShowInput(); return QUASM_COMMAND; }
    | helpCommand { KeepCommand(HELP, nullptr); KivShowInput(); return QUASM_COMMAND; }
    | resetCommand
    | endCommand
    | %empty
    ;

moduleCommand
    : MODULE ';'
    | MODULE IDENT ';'
    ;

inputEvent
    : ';' { KivShowInput(); return KivInputCommand(nullptr); }
    | inputs ';' { KivShowInput(); return KivInputCommand($1); }
    ;

inputs
    : commaInputs
    | blankInputs
    ;

commaInputs
    : input ',' input { $$ = NewList($1); KivInputListAppend($$, $3); }
    | commaInputs ',' input { $$ = KivInputListAppend($1, $3); }
    ;

blankInputs
    : input { $$ = NewList($1); }
    | blankInputs input { $$ = KivInputListAppend($1, $2); }
    ;

input
    : IDENT returnArguments { $$ = NewInput($1, nullptr, $2); }
    | IDENT '(' value ')' returnArguments { $$ = NewInput($1, $3, $5); }
    | IDENT '=' value returnArguments { $$ = NewInput($1, $3, $4); }
    ;

returnArguments
    : %empty { $$ = nullptr; }
    | RETURN '(' values ')' { $$ = $3; }
    ;

value
    : IDENT
    | INTEGER
    | STRING
    | REAL
    ;

values
    : value { $$ = NewList($1); }
    | values ',' value { $$ = KivValueListAppend($1, $3); }
    ;

showCommand
    : SHOW names ';' { $$ = $2; }
    ;

listCommand
    : LIST ';' { $$ = nullptr; }
    | LIST names ';' { $$ = $2; }
    ;

traceCommand
    : TRACE ';' { $$ = nullptr; }
    | TRACE names ';' { $$ = $2; }
    ;

untraceCommand
    : UNTRACE names ';' { $$ = $2; }
    ;

names
    : name { $$ = NewList($1); }
    | names name { $$ = __StringListAppend($1, $2); }
    ;

name
    : IDENT
    ;

loadCommand
    : LOAD STRING ';' { $$ = NewList($2); }
    | LOAD '-' ';' { $$ = NewList(StandardInputName()); }
    | '-' { $$ = NewList(StandardInputName()); }
    ;

helpCommand
    : '?'
    | HELP ';'
    ;

resetCommand
    : RESET ';' { KivShowInput(); KivResetRecord(); return QUASM_INPUT; }
    ;

endCommand
    : '.' { EndSimulator(); }
    ;

%%

int quasm_grammarlex() {
    const int token = quasmlex();
    if (token == STRING || token == INTEGER || token == IDENT || token == REAL) {
        record.texts.push_back(quasmlval);
        quasm_grammarlval.text = quasmlval;
    }
    // Every token of 0 or less ends the input.
    return token < 0 ? 0 : token;
}

void quasm_grammarerror(const char *message) { quasmerror(message); }

void quasmerror(const char *message) {
    KivSetQuasmErrorCode((std::string("Current tape input: ") + message + "\n").c_str());
    KivSyntaxErrorFound();
}

int KivLastCommand(void) { return last_command; }

int KivLastCommandWordCount(void) { return static_cast<int>(last_command_words.size()); }

const char *KivLastCommandWord(int k) {
    if (k < 0 || k >= KivLastCommandWordCount()) return nullptr;
    return last_command_words[static_cast<size_t>(k)].c_str();
}

int quasmparse(void) {
    last_command = 0;
    const RecordStore::Mark mark = record.Here();
    const int result = quasm_grammarparse();
    record.ReleaseFrom(mark);
    // The text of a refused record is not shown at the front of the next one.
    if (result != 0 && result != QUASM_INPUT && result != QUASM_COMMAND) (void)KivGetAndResetCurrentTapeRecord();
    return result;
}

// The message of the first return of the record whose reference values the return refuses (a
// count that is not its task's, a value its type refuses), or nullptr. A return given without
// values is the panel's to complete from its task.
static const char *RefusedReturn(__InputList *inputs) {
    std::vector<const char *> values;
    for (__InputCell *cell = inputs ? inputs->first : nullptr; cell; cell = cell->next) {
        const struct __Input *input = static_cast<const struct __Input *>(cell->element);
        if (!input->reference_values || __IndexOfInputEntryOfName(input->name) >= 0) continue;
        const int r = __IndexOfReturnEntryOfName(input->name);
        if (r < 0) continue;
        values.clear();
        for (__ValueCell *v = input->reference_values->first; v; v = v->next)
            values.push_back(static_cast<const char *>(v->element));
        if (!KivCheckReturn(r, static_cast<int>(values.size()), values.data())) return KivLastRefusal();
    }
    return nullptr;
}

int KivInputCommand(__InputList *inputs) {
    if (!KivCheckInputList(inputs)) {
        KivSetErrorMessage(checkErrorMessage);
        KivSetQuasmErrorCode(checkErrorMessage);
        return QUASM_ERROR;
    }
    if (KivPerformEventDirectly(inputs)) return QUASM_INPUT;
    // Refused here, the record plays nothing and the player says why, as the text simulator does.
    if (const char *refusal = RefusedReturn(inputs)) {
        const std::string message = std::string(refusal) + "\n";
        __ResetInput();
        __ResetReturn();
        KivSetErrorMessage(message.c_str());
        KivSetQuasmErrorCode(message.c_str());
        return QUASM_ERROR;
    }
    KivEval("resetpanelinputs\n");
    for (__InputCell *cell = inputs ? inputs->first : nullptr; cell; cell = cell->next) {
        const struct __Input *input = static_cast<const struct __Input *>(cell->element);
        const int i = __IndexOfInputEntryOfName(input->name);
        const int r = i >= 0 ? -1 : __IndexOfReturnEntryOfName(input->name);
        if (i < 0 && r < 0) continue;
        Tcl_DString command;
        Tcl_DStringInit(&command);
        Tcl_DStringAppend(&command, r >= 0 ? "R_" : __IsSensorInput(i) ? "S_" : "I_", -1);
        Tcl_DStringAppend(&command, input->name, -1);
        if (input->value) Tcl_DStringAppendElement(&command, input->value);
        if (r >= 0) {
            const std::string exec = std::to_string(__ExecIndexOfReturnIndex(r));
            Tcl_DStringStartSublist(&command);
            Tcl_DStringAppendElement(&command, exec.c_str());
            // The reference values are a list of their own: {exec {value ...}}.
            Tcl_DStringStartSublist(&command);
            for (__ValueCell *v = input->reference_values ? input->reference_values->first : nullptr; v; v = v->next)
                Tcl_DStringAppendElement(&command, static_cast<const char *>(v->element));
            Tcl_DStringEndSublist(&command);
            Tcl_DStringEndSublist(&command);
        }
        Tcl_DStringAppend(&command, " ;", -1);
        if (KivEval(Tcl_DStringValue(&command)) != TCL_OK && TheInterp)
            std::fprintf(stderr, "%s\n", Tcl_GetStringResult(TheInterp));
        Tcl_DStringFree(&command);
    }
    KivEval((std::string(__ModuleName ? __ModuleName : "") + "_run\n").c_str());
    return QUASM_INPUT;
}

void KivShowInput(void) {
    if (!KivShowRecordDirectly()) KivEval("TapePlayerDisplayRecord");
}

void KivResetRecord(void) {
    KivEval("reset\n");
    KivEval("resetbutton active\n");
}

void KivErrorRecovery(const char *text) { std::fprintf(stderr, "*** Syntax error recovered on %s\n", text); }
