// The lc after its declarations: the statements table, "endmodule:", and the modules that may
// follow (a binder's output for several roots is their modules one after the other).
//
// A statement row is taken only in a form that both the binder and the circuit translator read,
// every number it holds must name a row of its table, and a statement it names must be of the kind
// the translator needs there (a fork's parallel, a pause's selection node ...): a file the binder
// took and bound again would otherwise be refused by the translator only, in the driver's
// temporary file instead of the user's.
#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "support/format_checks.h"
#include "support/lc_check.h"
#include "tessil/number_text.h"

namespace formatcheck {

namespace {

// What a statement row is, as far as the rows that name it care.
enum Kind : std::uint8_t {
    Plain = 0,
    Selection = 1,  // may be a pause's, a watchdog's ... father
    Synchro = 2,    // may be an exit's synchroniser
    Parallel = 4,   // may be a fork's parallel
};

// What a row needs of the statement it names.
enum Need : std::uint8_t { AnyStatement = 0, SelectionNode = Selection, SynchroNode = Synchro, ParallelNode = Parallel };

const char *NeedWord(std::uint8_t need) {
    switch (need) {
    case SelectionNode: return "selection node";
    case SynchroNode: return "synchroniser";
    case ParallelNode: return "parallel";
    default: return "statement";
    }
}

class StatementsCheck {
public:
    StatementsCheck(Scanner &scanner, const LcTables &tables) : s_(scanner), t_(tables) {}

    // From the token after "statements:" up to and including "end:".
    void Run() {
        long count = 0, startpoint = 0, goloops = 0;
        if (!Count(count) || !Word("startpoint:") || !Count(startpoint)) return;
        startLine_ = s_.Line();
        startText_ = s_.Text();
        if (!Word("goloops:") || !Count(goloops) || !Word("exitlevels:") || !Count(ignored_)) return;
        count_ = count;
        goloops_ = goloops;
        if (startpoint >= count) {
            s_.FailAt(startLine_, startText_, "start point statement number " + std::to_string(startpoint) +
                                                  " out of range");
            return;
        }
        startpoint_ = startpoint;
        s_.Next();
        if (s_.Current() != Token::Number) return Syntax();  // at least one row
        while (s_.Current() == Token::Number && Row()) {
        }
        if (s_.Failed()) return;
        if (!IsWord("end:")) return Syntax();
        End();
    }

private:
    void Syntax() { s_.Fail("syntax error"); }

    bool IsWord(const char *word) const {
        return (s_.Current() == Token::Label || s_.Current() == Token::Word) && s_.Text() == word;
    }
    bool IsChar(char c) const { return s_.Current() == Token::Char && s_.Text()[0] == c; }

    // The next token must be that word (a label) or that character.
    bool Word(const char *word) {
        s_.Next();
        if (IsWord(word)) return true;
        Syntax();
        return false;
    }
    bool Char(char c) {
        s_.Next();
        if (IsChar(c)) return true;
        Syntax();
        return false;
    }
    bool Count(long &value) {
        if (s_.Next() != Token::Number) {
            Syntax();
            return false;
        }
        value = s_.Value();
        return true;
    }

    // A number naming a row of a table of that count.
    bool InTable(long count, const char *what) {
        if (s_.Next() != Token::Number) {
            Syntax();
            return false;
        }
        if (s_.Value() >= count) {
            s_.Fail(std::string(what) + " number " + s_.Text() + " out of range");
            return false;
        }
        return true;
    }

    // A statement number in a row: in the table, and, once every row is read, of the kind needed.
    bool Statement(std::uint8_t need) {
        if (s_.Next() != Token::Number) return Syntax(), false;
        return CheckStatementNumber(need);
    }
    // A signal number in a row, of the kind the row needs.
    enum class SignalUse { Any, Valued, Scoped };
    bool Signal(SignalUse use) {
        if (!InTable(t_.signals, "signal")) return false;
        long n = s_.Value();
        const std::string statement = "statement " + std::to_string(row_);
        if (use == SignalUse::Valued && !t_.Valued(n)) {
            s_.Fail(statement + " names signal " + s_.Text() + ", which has no value");
            return false;
        }
        if (use == SignalUse::Scoped && !t_.Scoped(n)) {
            s_.Fail(statement + " declares signal " + s_.Text() + ", which is neither local nor a trap");
            return false;
        }
        return true;
    }

    // Pragmas from the next token on; leaves the first token after them read.
    // Those of a row (rowList) name one instance in their source places.
    bool Pragmas(bool rowList = false) {
        long instance = -1;
        while (s_.Next() == Token::Pragma) {
            if (!CheckLcPragma(s_, t_)) return false;
            long n = SourceInstance(s_.Text());
            if (n < 0 || !rowList) continue;
            if (instance >= 0 && n != instance) {
                s_.Fail("inconsistent pragma list for statement " + std::to_string(row_));
                return false;
            }
            instance = n;
        }
        return !s_.Failed();
    }

    // "[" signal pragmas "," ... "]": at least one signal. Leaves the "]" read.
    bool SignalList(SignalUse use) {
        if (!Char('[')) return false;
        do {
            if (!Signal(use) || !Pragmas()) return false;
        } while (IsChar(','));
        if (!IsChar(']')) Syntax();
        return !s_.Failed();
    }

    // "(" statements separated by "," ")", that many at least; leaves the ")" read.
    bool StatementList(std::size_t least) {
        if (!Char('(')) return false;
        std::size_t n = 0;
        s_.Next();
        if (!IsChar(')')) {
            for (;;) {
                if (s_.Current() != Token::Number) {
                    Syntax();
                    return false;
                }
                if (!CheckStatementNumber(AnyStatement)) return false;
                n++;
                s_.Next();
                if (IsChar(')')) break;
                if (!IsChar(',')) {
                    Syntax();
                    return false;
                }
                s_.Next();
            }
        }
        if (n < least) {
            Syntax();
            return false;
        }
        return true;
    }
    // The number just read as a statement (Statement reads its own).
    bool CheckStatementNumber(std::uint8_t need) {
        long n = s_.Value();
        lastStatement_ = n;
        if (n >= count_) {
            s_.Fail("statement number " + s_.Text() + " out of range");
            return false;
        }
        // Checked once every row is read, the first line's misfit reported: a row may name one
        // given later.
        auto found = kinds_.find(n);
        if (found == kinds_.end() || (found->second & need) != need) pending_.push_back({n, row_, s_.Line(), need});
        return true;
    }

    // "(" s ")", "{" s "}", "<" s ">", "[" k "]".
    bool Between(char open, std::uint8_t need, char close) {
        return Char(open) && Statement(need) && Char(close);
    }
    bool Level() { return Char('[') && Count(ignored_) && Char(']'); }

    // A fork's parallel: named by one fork only.
    bool ForkParallel() {
        if (!Between('{', ParallelNode, '}')) return false;
        if (!forked_.insert(lastStatement_).second) {
            s_.Fail("parallel " + std::to_string(lastStatement_) + " is forked twice");
            return false;
        }
        return true;
    }

    // "(" s pragmas "," s pragmas ")".
    bool Branches() {
        if (!Char('(') || !Statement(AnyStatement) || !Pragmas()) return false;
        if (!IsChar(',')) return Syntax(), false;
        if (!Statement(AnyStatement) || !Pragmas()) return false;
        if (!IsChar(')')) return Syntax(), false;
        return true;
    }

    // A signal expression of a present statement, from its first token (read) to its last. Read
    // without recursion: a nesting as deep as the file is long is read in memory for its depth.
    // A "pre:" inside a "pre:" is refused: the translator has no register for it.
    bool SignalExpr() {
        struct Open {
            bool nary, pre;
        };
        std::vector<Open> open;
        long pres = 0;
        for (;;) {
            if (s_.Current() == Token::Number) {
                if (s_.Value() >= t_.signals) return s_.Fail("signal number " + s_.Text() + " out of range"), false;
            } else if (IsChar('$')) {
                if (!Count(ignored_)) return false;
            } else {
                bool nary = IsWord("and:") || IsWord("or:"), pre = IsWord("pre:");
                if (!nary && !pre && !IsWord("not:")) return Syntax(), false;
                if (pre && pres > 0) return s_.Fail("Sorry, no nested pre's yet"), false;
                pres += pre;
                open.push_back({nary, pre});
                if (!Char('(')) return false;
                s_.Next();
                continue;
            }
            // After an operand: the closing parentheses, up to the next operand of an "and:" or "or:".
            for (;;) {
                if (open.empty()) return true;
                s_.Next();
                if (open.back().nary && IsChar(',')) {
                    s_.Next();
                    break;
                }
                if (!IsChar(')')) return Syntax(), false;
                pres -= open.back().pre;
                open.pop_back();
            }
        }
    }

    // An expression as a run's constant renaming gives it, from its first token (read) to the
    // token after it (read).
    bool Expression(bool constantOnly, int depth) {
        if (depth > 10000) return s_.Fail("expression too deep"), false;
        if (IsChar('#')) {
            s_.Next();
            bool negative = IsChar('-');
            if (negative) s_.Next();
            Token t = s_.Current();
            if (t != Token::Number && t != Token::Float && (negative || t != Token::String)) return Syntax(), false;
            s_.Next();
            return true;
        }
        if (IsChar('@')) {
            s_.Next();
            if (!Index(t_.constants, "constant")) return false;
            s_.Next();
            return true;
        }
        if (IsChar('?') && !constantOnly) {
            if (!InTable(t_.signals, "signal")) return false;
            s_.Next();
            return true;
        }
        bool predefined = IsChar('$');
        if (predefined) s_.Next();
        if (s_.Current() != Token::Number) return Syntax(), false;
        long n = s_.Value();
        std::string text = s_.Text();
        int line = s_.Line();
        s_.Next();
        if (!IsChar('(')) {
            // A variable.
            if (constantOnly || predefined) return Syntax(), false;
            if (n >= t_.variables) return s_.FailAt(line, text, "variable number " + text + " out of range"), false;
            return true;
        }
        if (!predefined && n >= t_.functions)
            return s_.FailAt(line, text, "function number " + text + " out of range"), false;
        s_.Next();
        if (!IsChar(')')) {
            for (;;) {
                if (!Expression(false, depth + 1)) return false;
                if (IsChar(')')) break;
                if (!IsChar(',')) return Syntax(), false;
                s_.Next();
            }
        }
        s_.Next();
        return true;
    }
    // The number read after "@" or "=": "$" k, or a row of the table.
    bool Index(long count, const char *what) {
        if (IsChar('$')) return Count(ignored_);
        if (s_.Current() != Token::Number) return Syntax(), false;
        if (s_.Value() >= count) {
            s_.Fail(std::string(what) + " number " + s_.Text() + " out of range");
            return false;
        }
        return true;
    }

    // "Run: " [name "/"] name "[" renamings first "]" "(" s ")" "<" s ">", from the token after
    // "Run:"; leaves the ">" read.
    bool RunForm() {
        if (s_.Next() != Token::Word) return Syntax(), false;
        s_.Next();
        if (IsChar('/')) {
            if (s_.Next() != Token::Word) return Syntax(), false;
            s_.Next();
        }
        if (!IsChar('[')) return Syntax(), false;
        s_.Next();
        while (s_.Current() == Token::Label) {
            const std::string group = s_.Text();
            long count = group == "types:" ? t_.types
                         : group == "functions:" ? t_.functions
                         : group == "procedures:" ? t_.procedures
                         : group == "tasks:" ? t_.tasks
                         : group == "signals:" ? t_.signals
                                               : -1;
            bool constants = group == "constants:";
            if (count < 0 && !constants) return Syntax(), false;
            do {
                if (s_.Next() != Token::Word || !Char('=')) return Syntax(), false;
                s_.Next();
                if (constants) {
                    if (!Expression(true, 0)) return false;
                } else if (group == "functions:" && s_.Current() == Token::String) {
                    s_.Next();
                } else {
                    if (!Index(count, group.substr(0, group.size() - 2).c_str())) return false;
                    s_.Next();
                }
            } while (IsChar(','));
            if (!IsChar(';')) return Syntax(), false;
            s_.Next();
        }
        // The first visible signal.
        if (s_.Current() == Token::Number) {
            if (s_.Value() >= t_.signals) return s_.Fail("signal number " + s_.Text() + " out of range"), false;
        } else if (!IsChar('-')) {
            return Syntax(), false;
        }
        return Char(']') && Between('(', AnyStatement, ')') && Between('<', AnyStatement, '>');
    }

    // One row, from its number (read) to the first token after its pragmas.
    bool Row() {
        int line = s_.Line();
        long n = s_.Value();
        std::string text = s_.Text();
        s_.Next();
        if (!IsChar(':') || s_.Line() != line) return Syntax(), false;
        if (n >= count_) return s_.Fail("statement number " + text + " out of range"), false;
        row_ = n;
        s_.Next();
        if (s_.Current() != Token::Label) return Syntax(), false;
        const std::string word = s_.Text();
        // The row's kind is its keyword's: a row may name itself.
        std::uint8_t kind = word == "Watchdog:" || word == "Stay:" || word == "Branchsel:" ? Selection
                            : word == "Return:"                                          ? Selection | Synchro
                            : word == "Parallel:" || word == "Endscope:"                 ? Selection | Synchro | Parallel
                                                                                         : Plain;
        if (!kinds_.emplace(n, kind).second)
            return s_.FailAt(line, ":", "statement number " + text + " given twice"), false;
        bool read = false;
        if (word == "Action:") {
            read = Char('[') && InTable(t_.actions, "action") && Char(']') && Between('(', AnyStatement, ')');
        } else if (word == "Goto:") {
            read = Between('(', AnyStatement, ')');
        } else if (word == "Goloop:") {
            if (++goloopRows_ > goloops_)
                return s_.Fail("goloop number " + std::to_string(goloops_) + " out of range"), false;
            read = Between('(', AnyStatement, ')');
        } else if (word == "Emit:") {
            read = Char('[') && Signal(SignalUse::Any) && Char(']') && Between('(', AnyStatement, ')');
        } else if (word == "Updated:") {
            read = Char('[') && Signal(SignalUse::Valued) && Char(']') && Between('(', AnyStatement, ')');
        } else if (word == "Access:") {
            read = SignalList(SignalUse::Valued) && Between('(', AnyStatement, ')');
        } else if (word == "Test:") {
            read = Char('[') && InTable(t_.actions, "action") && Char(']') && Branches();
        } else if (word == "Present:") {
            read = Char('[');
            if (read) {
                s_.Next();
                read = SignalExpr() && Char(']') && Branches();
            }
        } else if (word == "Pause:") {
            s_.Next();
            if (IsChar('[')) {
                do {
                    if (!InTable(t_.execs, "exec")) return false;
                    s_.Next();
                } while (IsChar(','));
                if (!IsChar(']')) return Syntax(), false;
                s_.Next();
            }
            if (!IsChar('(')) return Syntax(), false;
            read = Statement(AnyStatement) && Char(')') && Between('<', SelectionNode, '>') &&
                   InTable(t_.halts, "halt");
        } else if (word == "Watchdog:") {
            read = Between('{', AnyStatement, '}') && Between('<', SelectionNode, '>');
        } else if (word == "Stay:") {
            read = Between('<', SelectionNode, '>');
        } else if (word == "Return:") {
            hasReturn_ = true;
            read = Count(ignored_);
        } else if (word == "Fork:") {
            read = ForkParallel() && StatementList(0);
        } else if (word == "Sigscope:" || word == "Trapscope:") {
            read = SignalList(SignalUse::Scoped) && ForkParallel() && Between('(', AnyStatement, ')');
        } else if (word == "Exit:") {
            read = Level() && Between('{', SynchroNode, '}');
        } else if (word == "Parallel:" || word == "Endscope:") {
            read = Level() && StatementList(1) && Between('<', SelectionNode, '>');
        } else if (word == "Branchsel:") {
            read = Level() && Between('<', SelectionNode, '>');
        } else if (word == "Run:") {
            read = RunForm();
        } else {
            return Syntax(), false;
        }
        if (!read) return false;
        return Pragmas(true);
    }

    // At "end:": the goloops announced, the return and the start point held, every statement
    // named of its kind.
    void End() {
        int endLine = s_.Line();
        const Pending *first = nullptr;
        for (const Pending &p : pending_) {
            auto found = kinds_.find(p.target);
            if (found != kinds_.end() && (found->second & p.need) == p.need) continue;
            if (!first || p.line < first->line) first = &p;
        }
        if (first) {
            s_.FailAt(first->line, std::to_string(first->target),
                      "statement " + std::to_string(first->row) + " names " + NeedWord(first->need) + " " +
                          std::to_string(first->target) + ", which the module does not hold");
            return;
        }
        if (!hasReturn_) {
            s_.FailAt(endLine, "end:", "the module has no Return: statement");
            return;
        }
        if (kinds_.find(startpoint_) == kinds_.end())
            s_.FailAt(startLine_, startText_, "the module starts at statement " + std::to_string(startpoint_) +
                                                  ", which it does not hold");
    }

    // A statement named before its row: checked at the end of the table.
    struct Pending {
        long target;
        long row;
        int line;
        std::uint8_t need;
    };

    Scanner &s_;
    const LcTables &t_;
    long count_ = 0, startpoint_ = 0, row_ = 0, ignored_ = 0;
    long goloopRows_ = 0, goloops_ = 0, lastStatement_ = 0;
    int startLine_ = 1;
    std::string startText_;
    bool hasReturn_ = false;
    std::unordered_map<long, std::uint8_t> kinds_;
    std::unordered_set<long> forked_;
    std::vector<Pending> pending_;
};

}  // namespace

void CheckLcStatements(Scanner &scanner, const LcTables &tables) { StatementsCheck(scanner, tables).Run(); }

namespace {

// A pragma's number as the writers print it: digits, with a '-' before them where allowed.
bool PragmaNumber(const char *&p, bool signedNumber, long &value) {
    while (*p == ' ' || *p == '\t' || *p == '\f') p++;
    bool negative = signedNumber && *p == '-';
    if (negative) p++;
    const char *start = p;
    while (*p >= '0' && *p <= '9') p++;
    std::size_t length = std::size_t(p - start);
    if (!tessil::IsPlainNumber(start, length) || (negative && length == 1 && *start == '0')) return false;
    value = std::stol(std::string(start, length));
    if (negative) value = -value;
    return true;
}

// The keyword of a source place the pragma begins with, or null.
const char *SourceKeyword(const std::string &pragma) {
    for (const char *keyword : {"lc:", "lc_end:", "instance:"}) {
        std::size_t length = std::strlen(keyword);
        std::size_t at = 1;
        while (at < pragma.size() && (pragma[at] == ' ' || pragma[at] == '\t' || pragma[at] == '\f')) at++;
        if (pragma.compare(at, length, keyword) == 0) return keyword;
    }
    return nullptr;
}

// Line, column and instance of a source place; false when the text is not three numbers.
bool SourcePlace(const std::string &pragma, long &instance) {
    const char *keyword = SourceKeyword(pragma);
    if (!keyword) return false;
    const char *p = std::strstr(pragma.c_str(), keyword) + std::strlen(keyword);
    long line = 0, column = 0;
    if (!PragmaNumber(p, true, line) || !PragmaNumber(p, true, column) || !PragmaNumber(p, false, instance))
        return false;
    while (*p == ' ' || *p == '\t' || *p == '\f') p++;
    return *p == '%' && p[1] == 0;
}

}  // namespace

long SourceInstance(const std::string &pragma) {
    long instance = -1;
    return SourcePlace(pragma, instance) ? instance : -1;
}

bool CheckLcPragma(Scanner &scanner, const LcTables &tables) {
    const std::string &text = scanner.Text();
    if (!SourceKeyword(text)) return true;
    long instance = -1;
    if (!SourcePlace(text, instance)) {
        scanner.Fail("wrong pragma");
        return false;
    }
    if (instance >= tables.instances) {
        scanner.Fail("instance number " + std::to_string(instance) + " out of range");
        return false;
    }
    return true;
}

namespace {

// INTERIM until the shared declarations land: counts and signal kinds read crudely.
void SkipDeclarations(Scanner &s, LcTables &t) {
    long *count = nullptr;
    bool signals = false;
    long row = -1, previous = -1;
    for (Token token = s.Current(); token != Token::End; token = s.Next()) {
        const std::string &w = s.Text();
        if (token == Token::Number) {
            if (count) *count = s.Value(), count = nullptr;
            previous = s.Value();
            continue;
        }
        if (token == Token::Char && w == ":" && signals) row = previous;
        if (token != Token::Label) continue;
        if (w == "statements:") return;
        if (w == "instances:") count = &t.instances;
        if (w == "types:") count = &t.types;
        if (w == "constants:") count = &t.constants;
        if (w == "functions:") count = &t.functions;
        if (w == "procedures:") count = &t.procedures;
        if (w == "tasks:") count = &t.tasks;
        if (w == "signals:") count = &t.signals;
        if (w == "variables:") count = &t.variables;
        if (w == "execs:") count = &t.execs;
        if (w == "actions:") count = &t.actions;
        if (w == "halts:" || w == "pauses:") count = &t.halts;
        if (count) signals = w == "signals:";
        if (w == "end:") signals = false;
        if (signals && (w == "single:" || w == "multiple:" || w == "sensor:")) t.signalFlags[row] |= LcTables::ValuedFlag;
        if (signals && (w == "local:" || w == "trap:")) t.signalFlags[row] |= LcTables::ScopedFlag;
    }
}

}  // namespace

void CheckLc(Scanner &scanner) {
    while (scanner.Next() != Token::End) {
        LcTables tables;
        SkipDeclarations(scanner, tables);
        if (scanner.Failed()) return;
        if (scanner.Current() != Token::Label) return scanner.Fail("syntax error");
        CheckLcStatements(scanner, tables);
        if (scanner.Failed()) return;
        if (scanner.Next() != Token::Label || scanner.Text() != "endmodule:") return scanner.Fail("syntax error");
    }
}

}  // namespace formatcheck
