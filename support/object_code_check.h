// The part of the format check that lc, sc, ssc and oc share: a module's header, its name and its
// declaration tables (instances, types, constants, functions, procedures, signals, implications,
// exclusions, variables, tasks, execs, actions, halts), with their counts, row numbers, pragmas and
// every reference between them; and the loop over the modules of an input, with what may follow
// the last module's end. Each format's check gives the body of a module:
//
//   void CheckSsc(Scanner &scanner) {
//       CheckModules(scanner, ObjectCodeRules::Ssc(), [](ObjectCode &code) {
//           // code.Current() is the first token after the declarations; code.Declared() tells
//           // what they declared. Read the body through code.Next() up to "endmodule:" included,
//           // and leave the token after it current. False once a fault is set (code.Fail).
//       });
//   }
//
// What a body check finds in Declarations: each table's declared count (0 for a table not given),
// each signal's kind, whether it carries a value and the actions it names, each action's kind and
// operand, the instance count. Rows are kept as read, never room sized by a count: a count of
// 2000000000 costs nothing.
#pragma once

#include <cstring>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "support/format_scanner.h"
#include "tessil/pragma.h"
#include "tessil/row_map.h"
#include "tessil/table_rows.h"

namespace formatcheck {

enum class SignalKind { Input, Output, InputOutput, Local, Exception, Sensor, Return };

// The kind of an action row's body; a row of several bodies (sc and oc) is Compound.
enum class ActionKind {
    Goto, Present, Output, Call, Combine, Reset, If, Dsz, Start, Kill, Suspend, Activate, Return, Act, Compound
};

struct SignalRow {
    SignalKind kind = SignalKind::Local;
    bool valued = false;        // single: or multiple:, with a variable
    bool combined = false;      // multiple:, with the function combining two values
    long variable = -1;         // its value's variable, -1 when pure
    long boolean = -1;          // its bool: variable, -1 when none
    long inputAction = -1;      // the actions it names, -1 when none (or "-")
    long outputAction = -1;
};

// A procedure's arguments: its reference and value counts, which each call gives.
struct ProcedureRow {
    long references = 0;
    long values = 0;
};

struct ActionRow {
    ActionKind kind = ActionKind::Goto;
    long operand = -1;          // the signal, variable, exec or action the body names; -1 when none
};

// A row table as read: its declared count and the rows given.
class Rows : public tessil::TableRows {
public:
    // Null when row n fits, else what is wrong with it, in the words of a fault.
    const char *Add(long n) {
        const char *misfit = Misfit(n);
        if (!misfit) return nullptr;
        return std::strcmp(misfit, "given twice") == 0 ? "row given twice" : "row number out of range";
    }
};

struct Declarations {
    std::string header;  // the header word, "ssc5:"
    bool sequential = false;
    bool signalsDeclared = false;  // the signal table is read (or known absent)
    bool haltsDeclared = false;
    Rows instances, types, constants, functions, procedures, signals, implications, exclusions, variables, tasks,
        execs, actions, halts;
    tessil::RowMap<SignalRow> signalRows;
    tessil::RowMap<ActionRow> actionRows;  // goto: rows are not kept: no reference may name them
    tessil::RowMap<ProcedureRow> procedureRows;

    const SignalRow *Signal(long n) const { return signalRows.Find(n); }
    const ActionRow *Action(long n) const { return actionRows.Find(n); }
    // An action a test names: one body that tests a signal, a condition or a counter.
    bool IsTestAction(long n) const {
        const ActionRow *a = Action(n);
        return a && (a->kind == ActionKind::Present || a->kind == ActionKind::If || a->kind == ActionKind::Dsz);
    }
    // An action run in sequence (an ssc "act:" equation's, an automaton's): any other kept action.
    bool IsSequenceAction(long n) const {
        const ActionRow *a = Action(n);
        return a && !IsTestAction(n);
    }
};

// What a format adds to the shared rules: the readers of ssc include one (the blif writer) whose
// grammar is narrower.
struct ObjectCodeRules {
    bool fatherRequired = false;        // an instance row names its father ("-" refused); the tree reaches the root
    bool relationsOfInputs = false;     // implications and exclusions name input signals only
    bool singleBodyActions = false;     // one body per action row, no "act:" body
    bool sensorsOnly = false;           // "?s" names a sensor
    // The header words of the format ("ssc5:"); none: any. A file under another header is its
    // reader's to refuse by its version, from the header's own line: the check reads no further.
    // After a module of the format, another header is a fault.
    std::vector<std::string> headers;
    // The actions table gives every row its count declares (the analyser of the sc counts them).
    bool wholeActions = false;
    static ObjectCodeRules Sc() {
        ObjectCodeRules rules;
        rules.wholeActions = true;
        return rules;
    }
    static ObjectCodeRules Ssc() { return {true, true, true, true, {"ssc5:", "ssc4_2:"}}; }
    static ObjectCodeRules Oc() { return {false, false, false, false, {"oc5:", "casc5:"}}; }
    static ObjectCodeRules Shared() { return {}; }
};

// The predefined objects of the language ("$n"): their last numbers.
constexpr long LastPredefinedType = 4, LastPredefinedConstant = 1, LastPredefinedFunction = 51,
               LastPredefinedProcedure = 4;

// The tokens of object code with their pragmas checked as they come, and the declarations read.
class ObjectCode {
public:
    ObjectCode(Scanner &scanner, const ObjectCodeRules &rules) : scanner_(scanner), rules_(rules) {}

    // The next token that is no pragma; each pragma met on the way is checked against the tables
    // read so far (its fault names its line, the pragma as the token).
    Token Next();
    Token Current() const { return scanner_.Current(); }
    const std::string &Text() const { return scanner_.Text(); }
    std::string_view View() const { return scanner_.View(); }
    int Line() const { return scanner_.Line(); }
    long Value() const { return scanner_.Value(); }
    bool Failed() const { return scanner_.Failed(); }
    Scanner &GetScanner() { return scanner_; }
    const Declarations &Declared() const { return declared_; }
    Declarations &Declared() { return declared_; }

    // Sets the fault at the current token; false, so that a check returns it.
    bool Fail(const char *what = "syntax error");
    bool FailAt(int line, const std::string &token, const char *what);

    // Whether the current token is that label ("end:") or that character.
    bool Is(std::string_view label) const { return Current() == Token::Label && View() == label; }
    bool IsChar(char c) const { return Current() == Token::Char && View().size() == 1 && View()[0] == c; }
    // The current token is that label or character, then the next one; else a fault.
    bool Expect(const char *label);
    bool ExpectChar(char c);
    // A number, its value in n.
    bool Number(long &n);
    // A row's "n:" of a table: the number fits the table and comes once (a fault at the row).
    bool Row(Rows &rows, long &n);
    // An index "n" or "$n".
    bool Index(long &n, bool &predefined);
    // "-" (n = -1, undefined) or an index.
    bool OptIndex(long &n, bool &predefined, bool &undefined);
    // A name: a word, or a label that is no keyword ("_assign_" names only where assign is set).
    bool Name(bool assign = false);
    // "(" indexes separated by "," ")", each checked by check (null: none).
    bool IndexList(const std::function<bool(long n, bool predefined, int line, const std::string &token)> &check);
    // An expression of the declarations and actions, its references checked once the tables are.
    bool Expression();
    bool ExpressionList();

    // The module's header and name, then its declarations up to the first token of the body.
    // False on a fault, or (with no fault) at a header of another format.
    bool ReadModuleStart(bool first);

    // A reference checked once the declarations are read whole: false names its line.
    void Later(std::function<bool(const Declarations &)> fits, int line, std::string token, const char *what);
    bool Pragmas() const { return pragmasRead_ != 0; }
    long PragmasRead() const { return pragmasRead_; }

private:
    bool CheckPragma();
    bool Instances();
    bool Types();
    bool Constants();
    bool TypeAndValue();
    bool Functions();
    bool Procedures();
    bool Signals();
    bool Implications();
    bool Exclusions();
    bool Variables();
    bool Tasks();
    bool Execs();
    bool Actions();
    bool ActionBody(ActionRow &row);
    bool Halts();
    bool TableStart(const char *label, Rows &rows, bool &given);
    bool TableEnd(const Rows &rows, const char *missing);
    bool CheckLater();

    struct Pending {
        std::function<bool(const Declarations &)> fits;
        int line;
        std::string token;
        const char *what;
    };

    Scanner &scanner_;
    ObjectCodeRules rules_;
    Declarations declared_;
    std::deque<Pending> later_;  // grows without moving what it holds
    std::unordered_set<std::string> moduleNames_;  // the modules of the input read so far
    std::vector<long> earlyHalts_;  // halts named before the halt table, with their lines
    std::vector<int> earlyHaltLines_;
    std::vector<std::string> earlyHaltTexts_;
    long pragmasRead_ = 0;
    bool readingVariables_ = false;
    VariablePragmaCheck variablePragmas_;
    std::unordered_map<long, long> fathers_;  // each instance row's father, when the tree is checked
    std::string lastHeader_;
    bool lastSequential_ = false;
};

// Every module of the input in turn: its start (ReadModuleStart), then its body through body, then
// what follows: another module, or the end of the input (blanks, line ends and comments only).
void CheckModules(Scanner &scanner, const ObjectCodeRules &rules, const std::function<bool(ObjectCode &)> &body);

// The instance of "%lc: line column instance%" or "%inst: instance%", the pragmas of nearly every
// line and row, read without the pragma parser; -1 for a text of any other shape, which the parser
// reads.
long PlainSourceInstance(std::string_view text);

// The body a check does not read token by token: its tokens up to "endmodule:" (numbers, strings,
// pragmas and NULs are held to the shared rules), then the token after it.
bool SkipToEndmodule(ObjectCode &code);

}  // namespace formatcheck
