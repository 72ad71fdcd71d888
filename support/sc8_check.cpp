// The sc8, as the automaton generator's grammar reads it: its tokens, its tables with their counts
// and rows, its pragmas (a variable's held to the signal table), its nets and runs, and the
// references from a net to the nets, signals and actions of its module. A file the check
// takes, the generator's grammar takes; a fault is set at the token where the grammar stops.
#include <cstdio>
#include <deque>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>

#include "support/format_checks.h"
#include "support/object_code_check.h"
#include "tessil/pragma.h"

namespace formatcheck {

using namespace std::string_view_literals;

namespace {

// The generator's lexer: a label it does not know is a name and a colon; a pragma is read as the
// runs of its letters, digits, blanks, '_' and ':' between its '%' signs, each one pragma (none:
// nothing at all); any other byte that is no token of the grammar is skipped (the generator warns).
enum class Kind { End, Integer, Float, Double, String, Ident, Pragma, Char, Key };

// One token as the grammar sees it. Text keeps a keyword's colon, a name has lost it, and value
// means something for an Integer alone. The line is kept here because a token can wait in pending_
// after the scanner has moved on.
struct Tok {
    Kind kind = Kind::End;
    std::string text;
    long value = 0;
    int line = 1;
};

// Each entry keeps its colon, since the scanner hands a label over with it. A label missing from
// this list is split into a name and ':', so a new keyword of the grammar must be added here
// before Is or Expect can match it.
const char *const Keywords[] = {
    "sc8:", "instances:", "end:", "types:", "module:", "endmodule:", "root:", "constants:", "value:",
    "functions:", "procedures:", "tasks:", "execs:", "input:", "output:", "inputoutput:", "local:", "sensor:",
    "trap:", "return:", "previous:", "signals:", "bool:", "pure:", "single:", "multiple:", "exclusions:",
    "implications:", "variables:", "goto:", "if:", "call:", "reset:", "combine:", "start:", "kill:", "suspend:",
    "activate:", "dsz:", "present:", "actions:", "pauses:", "pause:", "nets:", "registers:", "selinc:", "act:",
    "ift:", "go:", "res:", "stay:", "K0:", "K1:", "inp:", "inu:", "outp:", "outu:", "pre:", "ext:", "sel:",
    "access:", "trace:", "or:", "and:", "reg:", "sp:", "su:", "Run:", "first:", "main:", "selroot:", "sorted:",
    "ina:"};

// The set is built once, at the first call, and holds views into the literals of Keywords, which
// live as long as the program.
bool IsKeyword(const std::string &text) {
    static const std::unordered_set<std::string_view> keywords(std::begin(Keywords), std::end(Keywords));
    return keywords.count(text) != 0;
}

// The ranges are spelled out so that the answer does not depend on the locale, as isalnum would.
bool IsPragmaByte(char c) {
    return c == ' ' || c == ':' || c == '_' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') ||
           (c >= 'A' && c <= 'Z');
}

// Searching a std::string, not calling strchr, keeps a NUL byte out: strchr would find the
// terminator and take it for a grammar character.
bool IsGrammarChar(char c) { return std::string(":/-!$#@?()[]{},;=.+").find(c) != std::string::npos; }

// A recursive descent over one token of lookahead. Each rule starts with cur_ on its first token
// and, when it succeeds, leaves cur_ on the first token after it. When it fails it returns false
// with the fault already set, so callers just pass the false up.
class Sc8Check {
public:
    explicit Sc8Check(Scanner &scanner) : s_(scanner) {}

    // The first Advance fills cur_, which every rule expects. A file may hold several modules, one
    // after the other, and an empty one holds none and passes. Failed is asked as well because the
    // scanner can find a fault of its own.
    void Run() {
        Advance();
        while (!Failed() && cur_.kind != Kind::End) {
            if (!Module()) return;
        }
    }

private:
    bool Failed() const { return s_.Failed(); }
    // Sets the fault at the current token, so a rule must call it before it advances past the
    // token to blame. It returns false so that a rule can end with "return Fail()".
    bool Fail(const std::string &what = "syntax error") {
        s_.FailAt(cur_.line, cur_.text, what);
        return false;
    }

    // Gives the next grammar token. One scanner token may make several of these, or none: the
    // extra ones wait in pending_, which is emptied before the scanner is asked again, so the
    // order of the file is kept.
    void Advance() {
        if (!pending_.empty()) {
            cur_ = pending_.front();
            pending_.pop_front();
            return;
        }
        for (;;) {
            Token t = s_.Next();
            cur_ = Tok{};
            cur_.line = s_.Line();
            cur_.text = s_.Text();
            switch (t) {
            case Token::End: cur_.kind = Kind::End; return;
            case Token::Number: cur_.kind = Kind::Integer; cur_.value = s_.Value(); return;
            case Token::Float:
                // The suffix alone tells the two apart: "1.5f" is a Float, "1.5" a Double.
                cur_.kind = cur_.text.back() == 'f' ? Kind::Float : Kind::Double;
                return;
            case Token::String: cur_.kind = Kind::String; return;
            case Token::Word: cur_.kind = Kind::Ident; return;
            case Token::Label:
                // The test comes before the split, so a name spelled like a keyword and followed
                // at once by a colon is read as the keyword, and fails where a name is expected.
                if (IsKeyword(cur_.text)) {
                    cur_.kind = Kind::Key;
                    return;
                }
                // "foo:" gives the Ident "foo" now and the Char ':' at the next call. pending_ is
                // empty at this point, so the colon is sure to come next.
                pending_.push_back(Tok{Kind::Char, ":", 0, cur_.line});
                cur_.kind = Kind::Ident;
                cur_.text.pop_back();
                return;
            case Token::Char:
                if (!IsGrammarChar(cur_.text[0])) continue;
                cur_.kind = Kind::Char;
                return;
            case Token::Pragma: {
                const std::string text = cur_.text.substr(1, cur_.text.size() - 2);
                for (std::size_t i = 0; i < text.size();) {
                    if (!IsPragmaByte(text[i])) {
                        ++i;
                        continue;
                    }
                    std::size_t j = i;
                    while (j < text.size() && IsPragmaByte(text[j])) ++j;
                    pending_.push_back(Tok{Kind::Pragma, text.substr(i, j - i), 0, cur_.line});
                    i = j;
                }
                if (pending_.empty()) continue;
                cur_ = pending_.front();
                pending_.pop_front();
                return;
            }
            }
        }
    }

    // "pause:" is another spelling of "pauses:".
    bool Is(const std::string &key) const {
        return cur_.kind == Kind::Key && (cur_.text == key || (key == "pauses:"sv && cur_.text == "pause:"sv));
    }
    bool IsChar(char c) const { return cur_.kind == Kind::Char && cur_.text[0] == c; }
    // Takes the keyword or faults on whatever stands in its place; cur_ moves on only in the first
    // case.
    bool Expect(const char *key) {
        if (!Is(key)) return Fail();
        Advance();
        return true;
    }
    bool ExpectChar(char c) {
        if (!IsChar(c)) return Fail();
        Advance();
        return true;
    }
    // The number is stored before Advance replaces cur_; on a fault n is left as it was.
    bool Int(long &n) {
        if (cur_.kind != Kind::Integer) return Fail();
        n = cur_.value;
        Advance();
        return true;
    }
    bool Int() {
        long n;
        return Int(n);
    }
    bool Ident() {
        if (cur_.kind != Kind::Ident) return Fail();
        Advance();
        return true;
    }
    // "$n" or "n"; predefined tells which.
    bool Defined(long &n, bool &predefined) {
        predefined = IsChar('$');
        if (predefined) Advance();
        return Int(n);
    }
    bool Defined() {
        long n;
        bool p;
        return Defined(n, p);
    }
    // A '-' stands for an absent index; otherwise the index has to be there, as "n" or "$n".
    bool Optional() {
        if (IsChar('-')) {
            Advance();
            return true;
        }
        return Defined();
    }

    bool Pragmas() {
        while (cur_.kind == Kind::Pragma) {
            if (!Pragma()) return false;
            Advance();
        }
        return true;
    }
    // A variable's pragma, read whole between its "%" signs, is held to the signal table; the
    // generator reads the others as it finds them.
    bool Pragma() {
        if (!readingVariables_) return true;
        const std::string text = "%" + cur_.text + "%";
        // The parser takes a cursor into writable characters, so it works on a copy; text stays
        // intact for the comparison with the signal table below.
        std::string buffer = text;
        char *cursor = &buffer[0];
        std::unique_ptr<::Pragma> pragma;
        {
            ::Pragma::QuietParse quiet;
            // The leading :: is needed, because this member function hides the class of the same
            // name. The errors are counted by quiet, so they must be asked for before its scope
            // ends.
            pragma.reset(::Pragma::Parse(cursor));
            if (quiet.Errors() != 0) return Fail("wrong pragma");
        }
        if (const char *misfit = variablePragmas_.Misfit(*pragma, text.c_str())) return Fail(misfit);
        return true;
    }

    // A row "n:" of the table being read, at its colon when it does not fit.
    bool Row(Rows &rows, const char *kind, long &n) {
        if (!Int(n)) return false;
        // The colon is tested but not taken yet, so that a bad row number is reported at the colon
        // and not at the row's first word.
        if (!IsChar(':')) return Fail();
        if (rows.Add(n)) {
            // Add has refused the number, and this finds out why. With a count of 3, a second row
            // 1 is "given twice", while a row 3 is "out of range".
            const bool twice = n >= 0 && n < rows.Count() && rows.Has(n);
            return Fail(std::string(kind) + " number " + std::to_string(n) + (twice ? " given twice" : " out of range"));
        }
        Advance();
        return true;
    }

    // "label count", its rows through row, "end:"; each announced entry given.
    template <typename RowCheck>
    bool Table(const char *label, const char *kind, const char *name, Rows &rows, RowCheck row) {
        // A table may be left out, and then counts zero rows. Without this reset, the rows of the
        // previous module would remain and references to them would pass.
        rows.Start(0);
        if (!Is(label)) return true;
        Advance();
        long count;
        if (!Int(count)) return false;
        rows.Start(count);
        // The instances table alone has a root number between its count and its rows.
        if (std::string_view(label) == "instances:"sv && (!Expect("root:") || !Int())) return false;
        // A row starts with an integer, so row must take every integer that belongs to it: one
        // left over would be read as the number of the next row.
        while (cur_.kind == Kind::Integer) {
            long n;
            if (!Row(rows, kind, n) || !row(n)) return false;
        }
        if (!Is("end:")) return Fail();
        // Reports the first gap: with 3 rows announced and rows 0 and 2 given, entry 1 is named.
        // The net table does not come through here, since it may have gaps.
        if (!rows.Whole()) {
            long missing = 0;
            while (rows.Has(missing)) ++missing;
            return Fail("entry " + std::to_string(missing) + " of the " + name +
                        " table is announced but missing");
        }
        Advance();
        return true;
    }

    // Reads a list that may be empty and leaves the closing character to the caller. After a
    // separator another index must follow, so "1,2" passes and "1,2," does not. With defined, "$n"
    // is taken too.
    bool IndexList(bool defined, char separator, char close) {
        if (IsChar(close)) return true;
        for (;;) {
            if (!(defined ? Defined() : Int())) return false;
            if (!IsChar(separator)) return true;
            Advance();
        }
    }
    bool CommaList() { return IndexList(true, ',', ')'); }

    // Four forms: '#' and a literal, '@' and an index, '?' and a number, or an index that may have
    // arguments in parentheses. Arguments are expressions themselves, so this and ExprList call
    // each other.
    bool Expr() {
        if (IsChar('#')) {
            Advance();
            if (cur_.kind == Kind::String) {
                Advance();
                return true;
            }
            // A sign is taken before a number only: the string case has already returned, so a '-'
            // followed by a string is a fault.
            if (IsChar('-')) Advance();
            if (cur_.kind == Kind::Integer || cur_.kind == Kind::Float || cur_.kind == Kind::Double) {
                Advance();
                return true;
            }
            return Fail();
        }
        if (IsChar('@')) {
            Advance();
            return Defined();
        }
        if (IsChar('?')) {
            Advance();
            return Int();
        }
        // Noted before Defined consumes the '$', because it decides whether arguments are
        // required: "3" and "3()" both pass, "$3()" passes, but "$3" alone is a fault.
        bool predefined = IsChar('$');
        if (!Defined()) return false;
        if (!IsChar('(')) return predefined ? Fail() : true;
        Advance();
        return ExprList() && ExpectChar(')');
    }
    bool ExprList() {
        if (IsChar(')')) return true;
        for (;;) {
            if (!Expr()) return false;
            if (!IsChar(',')) return true;
            Advance();
        }
    }

    bool Module() {
        if (!Expect("sc8:")) return false;
        if (Is("main:")) {
            Advance();
            if (Is("sorted:")) Advance();
        }
        if (!Expect("module:") || !Ident()) return false;
        // Signal numbers start afresh in each module, so the signals noted for the last one must
        // go before this one's variables are compared with them.
        variablePragmas_.ClearSignals();
        return Table("instances:", "instance", "instances", instances_, [&](long) {
                   if (!Ident()) return false;
                   if (IsChar('/')) {
                       Advance();
                       if (!Ident()) return false;
                   }
                   if (!Int()) return false;
                   for (int k = 0; k < 2; ++k) {
                       if (cur_.kind != Kind::String) return Fail();
                       Advance();
                   }
                   return Pragmas();
               }) &&
               Table("types:", "type", "types", types_, [&](long) {
                   return Ident() && Optional() && Optional() && Optional() && Optional() && Pragmas();
               }) &&
               Table("constants:", "constant", "constants", constants_, [&](long) {
                   if (!Ident() || !Defined()) return false;
                   if (Is("value:")) {
                       Advance();
                       if (!Expr()) return false;
                   }
                   return Pragmas();
               }) &&
               Table("functions:", "function", "functions", functions_, [&](long) {
                   return Ident() && ExpectChar('(') && CommaList() && ExpectChar(')') && ExpectChar(':') &&
                          Defined() && Pragmas();
               }) &&
               Table("procedures:", "procedure", "procedures", procedures_, [&](long) { return Callable(); }) &&
               Table("signals:", "signal", "signals", signals_, [&](long n) { return Signal(n); }) &&
               Table("implications:", "implication", "implications", implications_,
                     [&](long) { return Int() && Int() && Pragmas(); }) &&
               Table("exclusions:", "exclusion", "exclusions", exclusions_,
                     [&](long) { return ExpectChar('(') && CommaList() && ExpectChar(')') && Pragmas(); }) &&
               Variables() &&
               Table("tasks:", "task", "tasks", tasks_, [&](long) { return Callable(); }) &&
               Table("execs:", "exec", "execs", execs_, [&](long) {
                   return Int() && Int() && ExpectChar('(') && IndexList(false, ',', ')') && ExpectChar(')') &&
                          ExpectChar('(') && ExprList() && ExpectChar(')') && Pragmas();
               }) &&
               Table("actions:", "action", "actions", actions_, [&](long) { return Action(); }) &&
               Table("pauses:", "pause", "pauses", pauses_, [&](long) { return Pragmas(); }) && Nets() &&
               Expect("endmodule:");
    }

    // A procedure's or a task's row: a name, its two lists of types.
    bool Callable() {
        return Ident() && ExpectChar('(') && CommaList() && ExpectChar(')') && ExpectChar('(') && CommaList() &&
               ExpectChar(')') && Pragmas();
    }

    bool Variables() {
        variablePragmas_.NextVariable();
        readingVariables_ = true;
        bool fits = Table("variables:", "variable", "variables", variables_, [&](long) {
            if (!Defined()) return false;
            if (Is("value:")) {
                Advance();
                if (!Expr()) return false;
            }
            if (!Pragmas()) return false;
            variablePragmas_.NextVariable();
            return true;
        });
        // The result was kept in fits rather than returned at once, so that the flag is cleared on
        // a fault too.
        readingVariables_ = false;
        return fits;
    }

    // Tells the caller through pure whether the signal carries no channel. The last index of
    // "multiple:" is mandatory, whereas the four of "single:" may each be '-'.
    bool Channel(bool &pure) {
        pure = Is("pure:");
        if (pure) {
            Advance();
            return true;
        }
        if (Is("single:")) {
            Advance();
            return Int() && Optional() && Optional() && Optional() && Optional();
        }
        if (Is("multiple:")) {
            Advance();
            return Int() && Int() && Optional() && Optional() && Optional() && Defined();
        }
        return Fail();
    }
    // "bool: n n previous: x", or, where the kind allows it, "previous: x" alone.
    bool BoolPrevious(bool boolOptional) {
        if (Is("bool:")) {
            Advance();
            if (!Int() || !Int()) return false;
        } else if (!boolOptional) {
            return Fail();
        }
        return Expect("previous:") && Optional();
    }
    // Checks one row of the signals table; the overload without an argument checks a reference to
    // such a row. The kind is copied because Advance overwrites cur_, and is left empty for a
    // token that is no keyword, which leads to the fault at the end.
    bool Signal(long n) {
        const std::string kind = cur_.kind == Kind::Key ? cur_.text : "";
        bool pure = true;
        bool fits;
        if (kind == "input:"sv || kind == "return:"sv) {
            Advance();
            fits = Ident() && Int() && Channel(pure) && BoolPrevious(false);
        } else if (kind == "output:"sv) {
            Advance();
            fits = Ident() && Int() && Channel(pure) && BoolPrevious(true);
        } else if (kind == "inputoutput:"sv) {
            Advance();
            fits = Ident() && Int() && Int() && Channel(pure) && BoolPrevious(false);
        } else if (kind == "sensor:"sv) {
            Advance();
            fits = Ident() && Channel(pure) && BoolPrevious(false);
        } else if (kind == "local:"sv) {
            Advance();
            fits = Ident() && Channel(pure) && BoolPrevious(true);
        } else if (kind == "trap:"sv) {
            Advance();
            fits = Ident() && Channel(pure);
            if (fits && Is("bool:")) {
                Advance();
                fits = Int() && Int();
            }
        } else {
            return Fail();
        }
        if (!fits || !Pragmas()) return false;
        // Recorded only once the whole row fits, for the variables table that follows. Row has
        // already held n to the announced count.
        variablePragmas_.Signal(int(n), pure);
        return true;
    }

    // The keyword chooses the operands, and no branch compares an operand with another table:
    // numbers are checked for form only.
    bool Action() {
        const std::string kind = cur_.kind == Kind::Key ? cur_.text : "";
        if (kind == "goto:"sv) {
            Advance();
            if (!Defined()) return false;
        } else if (kind == "if:"sv) {
            Advance();
            if (!Expr()) return false;
        } else if (kind == "call:"sv) {
            Advance();
            if (!Defined() || !ExpectChar('(') || !IndexList(false, ',', ')') || !ExpectChar(')') ||
                !ExpectChar('(') || !ExprList() || !ExpectChar(')'))
                return false;
        } else if (kind == "combine:"sv) {
            Advance();
            if (!Int() || !Expr()) return false;
        } else if (kind == "output:"sv || kind == "reset:"sv || kind == "start:"sv || kind == "kill:"sv || kind == "return:"sv ||
                   kind == "suspend:"sv || kind == "activate:"sv || kind == "dsz:"sv || kind == "input:"sv) {
            Advance();
            if (!Int()) return false;
        } else {
            return Fail();
        }
        return Pragmas();
    }

    // A number naming an entry of a table the nets refer to, within its count.
    bool Entry(const Rows &table, const char *what) {
        if (cur_.kind != Kind::Integer) return Fail();
        // Comparing with the count is enough for signals and actions, as Table has made sure that
        // no announced row is missing. With 4 signals, 3 passes and 4 is a fault, set at the
        // number itself.
        if (cur_.value >= table.Count()) return Fail(what);
        Advance();
        return true;
    }
    bool Signal() { return Entry(signals_, "bad signal number"); }
    // An action named by a net: "$n" or a row of the actions table, then its instance number.
    bool ActionId(bool defined) {
        // A number after '$' does not index the actions table, so it is not held to its count. The
        // instance number at the end is not compared with the instances table either.
        if (defined && IsChar('$')) {
            Advance();
            if (!Int()) return false;
        } else if (!Entry(actions_, "bad action number")) {
            return false;
        }
        return Int();
    }
    // A net a net reads: a row of the net table (given or not) or one of the two constants.
    bool NetIndex() {
        const bool predefined = IsChar('$');
        if (predefined) Advance();
        if (cur_.kind != Kind::Integer) return Fail();
        // The limit is the announced count, not the rows read so far, so a net may refer to one
        // further down. With 5 nets, 4 passes and 5 fails; "$0" and "$1" pass and "$2" fails.
        if (cur_.value >= (predefined ? 2 : nets_.Count())) return Fail("bad net number");
        Advance();
        return true;
    }
    bool NetRef() {
        if (IsChar('!')) Advance();
        return NetIndex();
    }
    bool Access() {
        if (!Is("access:")) return true;
        Advance();
        if (!ExpectChar('(')) return false;
        // The nets follow each other without separators, as in "access: (1 2 $0)", and the list
        // may be empty. The first token that cannot start a net ends the loop, and has to be the
        // ')'.
        while (IsChar('$') || cur_.kind == Kind::Integer)
            if (!NetIndex()) return false;
        return ExpectChar(')');
    }
    bool NetExpr() {
        if (Is("or:") || Is("and:")) {
            Advance();
            if (!ExpectChar('(')) return false;
            // Here each operand may carry its own '!', as in "or: (!1 2)"; a single net without
            // parentheses goes to NetRef below.
            while (IsChar('!') || IsChar('$') || cur_.kind == Kind::Integer)
                if (!NetRef()) return false;
            return ExpectChar(')');
        }
        return NetRef();
    }
    // "reg:", its initial value "$0" or "$1", and the net it takes.
    bool RegExpr() {
        if (!Expect("reg:") || !ExpectChar('$')) return false;
        // Tested before Int takes the number, so that the fault stands at the value. A token that
        // is no integer falls through to Int, which faults on it.
        if (cur_.kind == Kind::Integer && cur_.value > 1) return Fail("bad register initial value");
        return Int() && NetRef();
    }
    bool Incarnation() {
        if (Is("trace:")) {
            Advance();
            return true;
        }
        return Int() && ExpectChar('/') && Int();
    }

    // Does the work of Table for the nets, whose rows may also be runs and whose numbers may have
    // gaps. Both the row numbers and the input signals seen are cleared first, as they belong to
    // one module.
    bool Nets() {
        nets_.Start(0);
        inputSignals_.clear();
        if (!Is("nets:")) return true;
        Advance();
        long count;
        if (!Int(count) || !Expect("registers:") || !Int() || !Expect("signals:") || !Int()) return false;
        nets_.Start(count);
        // Counts single nets only; the positions a run covers are neither counted nor recorded. At
        // least half of the announced count must be given: of 10 nets, 5 given leave 5 empty and
        // pass, 4 given leave 6 and fail.
        long given = 0;
        while (cur_.kind == Kind::Integer) {
            // The number is common to both kinds of line and is taken first; the token after it,
            // '-' or ':', tells a run from a net.
            long first = cur_.value;
            Advance();
            if (IsChar('-')) {
                if (!RunLine()) return false;
                continue;
            }
            if (!IsChar(':')) return Fail();
            if (nets_.Add(first)) {
                const bool twice = first < count && nets_.Has(first);
                return Fail("net number " + std::to_string(first) + (twice ? " given twice" : " out of range"));
            }
            ++given;
            Advance();
            if (!Net()) return false;
        }
        if (!Is("end:")) return Fail();
        // Each net given pays for at most one placeholder of the positions left empty.
        if (count - given > given)
            return Fail(std::to_string(count) + " nets announced, " + std::to_string(given) + " given");
        Advance();
        return true;
    }

    bool Net() {
        if (!Ident() || !Int() || !Incarnation()) return false;
        const std::string kind = cur_.kind == Kind::Key ? cur_.text : "";
        bool fits;
        if (kind == "act:"sv || kind == "ift:"sv) {
            Advance();
            fits = ActionId(true) && Access() && NetExpr();
        } else if (kind == "ina:"sv) {
            Advance();
            fits = Int() && Expect("act:") && ActionId(false) && Access() && NetExpr();
        } else if (kind == "go:"sv || kind == "res:"sv || kind == "kill:"sv || kind == "stay:"sv) {
            Advance();
            fits = true;
        } else if (kind == "K0:"sv || kind == "K1:"sv || kind == "ext:"sv || kind == "selroot:"sv || kind == "selinc:"sv ||
                   kind == "sel:"sv) {
            Advance();
            fits = Access() && NetExpr();
        } else if (kind == "sp:"sv) {
            Advance();
            fits = Signal();
            // The test of fits comes first, so that nothing more is taken after a fault.
            if (fits && Is("single:")) Advance();
            fits = fits && Access() && NetExpr();
        } else if (kind == "su:"sv) {
            Advance();
            fits = Signal() && Access() && NetExpr();
        } else if (kind == "inp:"sv) {
            Advance();
            // The generator gives each input signal one input net.
            if (cur_.kind == Kind::Integer && !inputSignals_.insert(cur_.value).second &&
                cur_.value < signals_.Count())
                return Fail("signal " + std::to_string(cur_.value) + " has two input nets");
            // A repeated signal number beyond the count is not called a second input net above: it
            // comes here and is reported as a bad signal number.
            fits = Signal();
            if (fits && Is("ift:")) {
                Advance();
                fits = ActionId(false);
            }
        } else if (kind == "inu:"sv) {
            Advance();
            fits = Signal();
        } else if (kind == "outp:"sv) {
            Advance();
            fits = Signal();
            if (fits && Is("act:")) {
                Advance();
                fits = ActionId(false);
            }
            fits = fits && Access() && NetExpr();
        } else if (kind == "outu:"sv) {
            Advance();
            fits = Signal() && Expect("act:") && ActionId(true) && Access() && NetExpr();
        } else if (Is("pauses:")) {
            Advance();
            // The pause a register names is the generator's to number: no row of the table is read.
            fits = Int() && Access() && RegExpr();
        } else if (kind == "pre:"sv) {
            Advance();
            fits = Int() && Access() && RegExpr();
        } else {
            // A net without a kind, which starts at once with its access list, register or
            // expression. An unexpected keyword ends up here too, and faults when no net is found.
            fits = Access() && (Is("reg:") ? RegExpr() : NetExpr());
        }
        return fits && Pragmas();
    }

    // "a-b: Run: name [renamings scope] { instance depth surfaces }", the current token the '-'.
    bool RunLine() {
        Advance();
        if (!Int() || !ExpectChar(':') || !Expect("Run:") || !Ident()) return false;
        if (IsChar('/')) {
            Advance();
            if (!Ident()) return false;
        }
        if (!ExpectChar('[')) return false;
        const char *const renamings[] = {"types:", "constants:", "functions:", "procedures:", "tasks:", "signals:"};
        // Each label may be left out, but those present must keep this order: one out of place is
        // not matched again and faults at the "first:" or number expected next. A label may have
        // no renaming at all, but its ';' is required.
        for (const char *label : renamings) {
            if (!Is(label)) continue;
            Advance();
            const bool constants = std::string_view(label) == "constants:"sv;
            if (cur_.kind == Kind::Ident) {
                for (;;) {
                    // A constant is given an expression, as in "n=#5", whereas the other kinds
                    // take a row number, as in "s=3".
                    if (!Ident() || !ExpectChar('=') || !(constants ? Expr() : Int())) return false;
                    if (!IsChar(',')) break;
                    Advance();
                }
            }
            if (!ExpectChar(';')) return false;
        }
        if (Is("first:")) {
            Advance();
        } else if (!Int()) {
            return false;
        }
        if (!ExpectChar(']') || !ExpectChar('{') || !Int()) return false;
        if (!Incarnation() || !ExpectChar(':') || !Expect("res:") || !Defined() || !Expect("stay:") || !Defined() ||
            !Expect("sel:") || !Int() || !Expect("kill:") || !Defined() || !Expect("K0:") || !Int() ||
            !Expect("K1:") || !Int())
            return false;
        // Zero or more surfaces, each beginning with an incarnation; anything else ends the loop
        // and must be the '}'.
        while (Is("trace:") || cur_.kind == Kind::Integer) {
            if (!Incarnation() || !ExpectChar(':') || !Expect("go:") || !Defined() || !Expect("kill:") ||
                !Defined() || !Expect("K0:") || !Int() || !Expect("K1:") || !Int())
                return false;
        }
        return ExpectChar('}') && Pragmas();
    }

    Scanner &s_;
    Tok cur_;
    // What is left of the last scanner token that gave more than one grammar token.
    std::deque<Tok> pending_;
    // Reused from module to module: Table and Nets restart each one before reading it.
    Rows instances_, types_, constants_, functions_, procedures_, signals_, implications_, exclusions_, variables_,
        tasks_, execs_, actions_, pauses_, nets_;
    VariablePragmaCheck variablePragmas_;
    bool readingVariables_ = false;
    std::unordered_set<long> inputSignals_;  // the signals of the module's input nets
};

}  // namespace

// Returns nothing: the outcome is the fault left in the scanner, or its absence.
void CheckSc8(Scanner &scanner) { Sc8Check(scanner).Run(); }

}  // namespace formatcheck
