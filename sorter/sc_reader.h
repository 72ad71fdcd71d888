// The sc reader of the sorter: lexer, and the actions the grammar calls to echo the module's
// head and build its objects. Every number read is checked here against the table it indexes.
#pragma once

#include "sorter/net.h"
#include "support/lexer.h"

namespace sorter {

// Tokens of the sc grammar that the lexer returns itself.
enum ScToken {
    ScPragmaToken = 296,
    ScNetsToken = 297,
    ScIntegerToken = 313,
    ScFloatToken = 314,
    ScDoubleToken = 315,
    ScIdentifierToken = 316,
    ScStringToken = 317,
};

// What follows the name on a net line, but for its access list (see StartAccess).
struct NetBody {
    enum Kind { Standard, Input, Output, Halting, Return, Ift, Action, Signal, Reg, Halt } kind;
    int first = 0;   // signal, test, action, return value or halt
    int second = 0;  // test, action, or initial value
    Expr *expression = nullptr;
};

// Fills the keyword table.
void InitializeScReader();
// The token numbers of the sc grammar and the rules of its lexer.
LexerTokens ScTokens();
LexerRules ScRules();
// Parses the lexer's input; the result is not looked at.
int ParseScInput(LineLexer &lexer);

// Reader actions, in the order the grammar meets them.
void BeginModule();
// Starts the echo of the module's head as ssc.
void StartHeader(LineLexer &lexer);
void NewModule(char *name);
void SetInstances(int count, int root);
void AddInstance(int number, char *name, char *moduleName, int father, char *directory, char *file);
void SetHalts(int count);
// Skips a declaration section up to its "end:" (the format check has held its rows to the sc's
// rules).
void BeginSkip();
void EndSkip();
// Skips the variables section, checking the signal numbers of its pragmas.
void BeginVariables();
void CheckVariablePragma(const char *text);
void SetSignals(int count);
// Whether the signal of the line being read is pure (it has no value, nor a previous one).
void SetSignalKind(bool pure);
// The number of a signal row, checked before the rest of the row is read.
void SignalRow(int number);
void AddSignal(int number, char *name, PragmaList *pragmas);
void EndDeclarations(LineLexer &lexer);
void SetNets(int nets, int registers, int signals);
int NetReference(int number, int constant);
// A net line's parts go to the reader's own access list, operand list, body and pragma entries,
// which every line reuses: a module may have millions of lines. A line without an access list
// finds it empty: the line before left it so.
void StartAccess();
void AddAccess(int net);
SignedNetNumList *StartOperands();
NetBody *LineBody(NetBody::Kind kind, int first, int second, Expr *expression);
void StartNetPragmas();
void AddNetPragma(char *text);
// Builds the net of the line from its parts: takes the name and the expression.
void BuildNet(int number, char *name, NetBody *body);
// Frees the expression of a net line's body the parser gave up.
void DiscardNetBody(NetBody *body);
void EndNets();
PragmaList *AppendPragma(PragmaList *list, char *text);

}  // namespace sorter

// The parser (prefix "sc") and its lexer and error report.
int scparse(LineLexer &lexer);
int sclex(LineLexer &lexer);
void scerror(LineLexer &lexer, const char *text);
