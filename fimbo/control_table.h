// The control-table reader: reads the table that blesk writes beside its netlist, copies its
// header and declarations to the ssc output, makes the module and the nets the table declares.
#pragma once

#include <ostream>
#include <unordered_map>
#include <vector>

#include "fimbo/net.h"
#include "fimbo/settings.h"
#include "support/lexer.h"

namespace fimbo {

// Fills the keyword table of the control-table lexer; once per run.
void InitializeCtblLexicalAnalyzer();

namespace ctbl {

enum class Kind { InNet, OutNet, DoubleNet };

// One read of a control table: the module it makes and what the parser and its lexer follow on
// the way. The grammar's actions are its members.
class Reader {
public:
    // The header and the declarations are copied to out; name is the table's, in the reports.
    Reader(const char *name, const Settings &settings, std::ostream &out);
    Reader(const Reader &) = delete;
    Reader &operator=(const Reader &) = delete;

    // Parses standard input (reopened on the table); a table that ends before its "endmodule:" is
    // a syntax error. The module the table declares.
    Module &Read();

    // The value of a token: an integer's, else the text of an identifier, string or pragma (the
    // parser's to free) or null.
    struct Value {
        int integer = 0;
        char *text = nullptr;
    };
    // The lexer: the shared line reader's token, its value in value, with the signals section
    // followed.
    int Lex(Value &value);
    // The syntax error at the current token of the lexer reading (the reported one: its own
    // lexical errors report the same); the run ends.
    static void SyntaxError();

    void Header(char *word);
    void ModuleLine(char *name);
    void Signature(unsigned value);
    // The value of the last integer read, as an unsigned 32-bit number (the text's value modulo 2^32).
    unsigned LastUnsignedInteger() const { return lastUnsigned; }
    void Dependencies(int count);
    void EndDependencies();
    NetIdent &Wire(char *name);
    // The list a dependency line's calls are read into: the reader's own, emptied, and the same for
    // every line, so that its room is taken once; the line keeps a copy of the size it needs.
    CallList &NewCalls();
    void AddCall(CallList &calls, const Index &line);
    PragmaList &AddPragma(PragmaList *pragmas, char *text);
    void DependencyLine(const Index &line, NetIdent &w, Kind kind, NetIdent *w2, CallList &calls,
                        const Index &action, PragmaList *pragmas);
    void ReturnWire(char *name, int count);
    void HaltingWire(char *name);
    void RegisterLine(NetIdent &w, const Index &halt);

private:
    // The copied signals section: its declared count, then its rows, each a line that starts with
    // its number. The count must match the rows.
    struct SignalsSection {
        enum { None, Count, Rows } state = None;
        long declared = 0;
        long rows = 0;
        int lastLine = -1;  // the line of the section's previous token
    };
    void FollowSignalsSection(int token, LexKind kind);
    // A number that names no dependency line read so far: a syntax error at the current token.
    [[noreturn]] static void BadLineNumber();

    const char *name;
    const Settings &settings;
    std::ostream &out;
    LineLexer lexer;
    Module *module = nullptr;
    // The first wire of each dependency line, by the line's number; filled between
    // "dependencies:" and the section's "end:". Only the lines read take room, whatever the count says:
    // numbers close to those read so far (the tables number their lines from 0 up) go in a table by
    // number, those far beyond in a map.
    int lineCount = 0;
    std::vector<NetIdent *> nearLines;
    std::unordered_map<int, NetIdent *> farLines;
    CallList readCalls;
    void RememberLine(int k, NetIdent &w);
    // The first wire of line k, or null when no line k was read.
    NetIdent *LineWire(int k) const;
    unsigned lastUnsigned = 0;
    SignalsSection signals;
};

}  // namespace ctbl

// Reads the control table named name from standard input (reopened on it), its header and
// declarations copied to out; returns the module it declares.
Module &ReadControlTable(const char *name, const Settings &settings, std::ostream &out);

}  // namespace fimbo

// The parser (a pure one: its state is its own and the reader's) and what it calls.
int ctblyyparse(fimbo::ctbl::Reader &reader);
void ctblyyerror(fimbo::ctbl::Reader &reader, const char *message);
