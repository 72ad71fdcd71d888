// The lc after its declarations: the statements table, "endmodule:", and the modules that may
// follow (a binder's output for several roots is their modules one after the other).
//
// A statement row is taken only in a form that both the binder and the circuit translator read,
// every number it holds must name a row of its table, and a statement it names must be of the kind
// the translator needs there (a fork's parallel, a pause's selection node ...): a file the binder
// took and bound again would otherwise be refused by the translator only, in the driver's
// temporary file instead of the user's.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "support/format_checks.h"
#include "common/pragma_instance.h"
#include "support/object_code_check.h"
#include "tessil/pragma.h"
#include "tessil/row_map.h"

namespace formatcheck {

using namespace std::string_view_literals;

namespace {

// The tables of a module, in the order the module gives them.
enum class Table { Instances, Types, Constants, Functions, Procedures, Signals, Implications, Exclusions,
                   Variables, Tasks, Execs, Actions, Halts };

const char *TableWord(Table table) {
    static const char *const words[] = {"instance", "type", "constant", "function", "procedure", "signal",
                                        "implication", "exclusion", "variable", "task", "exec", "action", "halt"};
    return words[int(table)];
}

// What the module declares: each table's rows as given, and what each signal is.
struct LcTables {
    Rows tables[int(Table::Halts) + 1];
    Rows &instances = tables[int(Table::Instances)], &signals = tables[int(Table::Signals)],
         &halts = tables[int(Table::Halts)];
    // The last table read whole: a number of a later one is checked once that one is.
    Table reached = Table::Instances;
    bool started = false;
    enum SignalFlag : std::uint8_t { ValuedFlag = 1, ScopedFlag = 2, ChannelFlag = 4, CombinedFlag = 8 };
    tessil::RowMap<std::uint8_t> signalFlags;

    LcTables() = default;
    LcTables(const LcTables &) = delete;
    LcTables &operator=(const LcTables &) = delete;
    void Clear() {
        for (Rows &rows : tables) rows.Start(0);
        reached = Table::Instances;
        started = false;
        signalFlags.clear();
    }
    Rows &RowsOf(Table table) { return tables[int(table)]; }
    long CountOf(Table table) const {
        return started && int(table) <= int(reached) ? tables[int(table)].Count() : -1;
    }
    bool Valued(long n) const { return Flags(n) & ValuedFlag; }
    // Local or trap: what a scope may declare.
    bool Scoped(long n) const { return Flags(n) & ScopedFlag; }
    std::uint8_t Flags(long n) const {
        const std::uint8_t *flags = signalFlags.Find(n);
        return flags ? *flags : 0;
    }
};

// What a statement row is, as far as the rows that name it care.
enum Kind : std::uint8_t {
    Plain = 0,
    Selection = 1,  // may be a pause's, a watchdog's ... father
    Synchro = 2,    // may be an exit's synchroniser
    Parallel = 4,   // may be a fork's parallel
    ScopeEnd = 8,   // may be a scope's parallel
};

// What a row needs of the statement it names.
enum Need : std::uint8_t {
    AnyStatement = 0,
    SelectionNode = Selection,
    SynchroNode = Synchro,
    ParallelNode = Parallel,
    ScopeEndNode = ScopeEnd
};

const char *NeedWord(std::uint8_t need) {
    switch (need) {
    case SelectionNode: return "selection node";
    case SynchroNode: return "synchroniser";
    case ParallelNode: return "parallel";
    case ScopeEndNode: return "scope end";
    default: return "statement";
    }
}

class ModuleCheck {
public:
    explicit ModuleCheck(Scanner &scanner) : s_(scanner) {}

    // One module, from its header (read) to its "endmodule:" (read).
    bool Module() {
        t_.Clear();
        refs_.clear();
        haltsets_.clear();
        if (!IsWord("ic8:")) return s_.Fail("incorrect intermediate code (should be ic8)"), false;
        if (!Word("module:") || !Name()) return Syntax(), false;
        // One input binds a module once, as tolk holds its sources to.
        if (!modules_.insert(s_.Text()).second) return s_.Fail("module given twice"), false;
        s_.Next();
        if (!Instances()) return false;
        if (!Section("types:", Table::Types, &ModuleCheck::TypeRow) ||
            !Section("constants:", Table::Constants, &ModuleCheck::ConstantRow) ||
            !Section("functions:", Table::Functions, &ModuleCheck::FunctionRow) ||
            !Section("procedures:", Table::Procedures, &ModuleCheck::ProcedureRow) ||
            !Section("signals:", Table::Signals, &ModuleCheck::SignalRow))
            return false;
        if (t_.signals.Count() != long(t_.signalFlags.size()))
            return s_.Fail("missing signal"), false;
        if (!Section("implications:", Table::Implications, &ModuleCheck::ImplicationRow) ||
            !Section("exclusions:", Table::Exclusions, &ModuleCheck::ExclusionRow))
            return false;
        variablePragmas_.ClearSignals();
        t_.signalFlags.ForEach([this](long n, std::uint8_t flags) {
            variablePragmas_.Signal(int(n), !(flags & LcTables::ChannelFlag));
        });
        readingVariables_ = true;
        bool read = Section("variables:", Table::Variables, &ModuleCheck::VariableRow);
        readingVariables_ = false;
        if (!read || !Section("tasks:", Table::Tasks, &ModuleCheck::ProcedureRow) ||
            !Section("execs:", Table::Execs, &ModuleCheck::ExecRow) || !Section("actions:", Table::Actions, &ModuleCheck::ActionRow) ||
            !Section("pauses:", Table::Halts, &ModuleCheck::HaltRow) || !Resolve())
            return false;
        if (!IsWord("statements:")) return Syntax(), false;
        Statements();
        if (s_.Failed()) return false;
        if (!Word("endmodule:")) return false;
        return true;
    }

private:
    // From the token after "statements:" up to and including "end:".
    void Statements() {
        kinds_.clear();
        forked_.clear();
        waiting_.clear();
        waitingHeads_.clear();
        fathers_.clear();
        exits_.clear();
        levels_.clear();
        freeWaiting_ = kNone;
        references_ = 0;
        misfit_ = Misfit{};
        goloopRows_ = 0;
        hasReturn_ = false;
        hasRun_ = false;
        rows_.clear();
        edges_.clear();
        uses_.clear();
        declared_.clear();
        role_ = Role::None;
        long count = 0, startpoint = 0, goloops = 0;
        if (!Count(count) || !Word("startpoint:") || !Count(startpoint)) return;
        startLine_ = s_.Line();
        startText_ = s_.Text();
        if (!Word("goloops:") || !Count(goloops) || !Word("exitlevels:") || !Count(ignored_)) return;
        count_ = count;
        goloops_ = goloops;
        // Room for the rows announced, as far as a count may be believed before its rows are read.
        rows_.reserve(std::size_t(std::min(count, 1L << 20)));
        edges_.reserve(2 * rows_.capacity());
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

    void Syntax() { s_.Fail("syntax error"); }

    bool IsWord(std::string_view word) const {
        return (s_.Current() == Token::Label || s_.Current() == Token::Word) && s_.View() == word;
    }
    bool IsChar(char c) const { return s_.Current() == Token::Char && s_.View()[0] == c; }

    // The next token must be that word (a label) or that character.
    bool Word(std::string_view word) {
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

    // The next token: a number naming a row of the table.
    bool InTable(Table table) {
        if (s_.Next() != Token::Number) return Syntax(), false;
        return Ref(table);
    }

    // A statement number in a row: in the table, and, once every row is read, of the kind needed.
    bool Statement(std::uint8_t need) {
        if (s_.Next() != Token::Number) return Syntax(), false;
        return CheckStatementNumber(need);
    }
    // A signal number in a row, of the kind the row needs.
    enum class SignalUse { Any, Valued, Scoped };
    bool Signal(SignalUse use) {
        if (!InTable(Table::Signals)) return false;
        long n = s_.Value();
        const auto statement = [this] { return "statement " + std::to_string(row_); };
        if (use == SignalUse::Valued && !t_.Valued(n)) {
            s_.Fail(statement() + " names signal " + s_.Text() + ", which has no value");
            return false;
        }
        if (use == SignalUse::Scoped && !t_.Scoped(n)) {
            s_.Fail(statement() + " declares signal " + s_.Text() + ", which is neither local nor a trap");
            return false;
        }
        if (use != SignalUse::Scoped && t_.Scoped(n)) uses_.push_back({std::uint32_t(rows_.size() - 1), n, s_.Line()});
        // A local signal or trap has one scope: its registers and incarnations are that scope's.
        if (use == SignalUse::Scoped && !declared_.Emplace(n, row_)) {
            s_.Fail(statement() + " declares signal " + s_.Text() + ", which statement " +
                    std::to_string(*declared_.Find(n)) + " declares");
            return false;
        }
        return true;
    }

    // Pragmas from the next token on; leaves the first token after them read.
    bool Pragmas(bool rowList = false) {
        s_.Next();
        return PragmasHere(rowList);
    }
    // Pragmas from the current token on. A statement's own (rowList) place it in one instance.
    bool PragmasHere(bool rowList = false) {
        long instance = -1;
        for (; s_.Current() == Token::Pragma; s_.Next()) {
            long n = -1;
            if (!CheckPragma(n)) return false;
            if (n < 0 || !rowList) continue;
            if (instance >= 0 && n != instance)
                return s_.Fail("inconsistent pragma list for statement " + std::to_string(row_)), false;
            instance = n;
        }
        return !s_.Failed();
    }
    // The pragma read, as every reader reads it, its numbers against the tables read so far;
    // instance is the one of a source place ("lc:").
    bool CheckPragma(long &instance) {
        const std::string_view text = s_.View();
        if (!readingVariables_) {
            const long plain = PlainSourceInstance(text);
            if (plain >= 0) {
                if (text.compare(0, 4, "%lc:") == 0) instance = plain;  // not an "inst:" pragma's
                const long instances = t_.instances.Count();
                if (instances > 0 && plain >= instances) return s_.Fail("bad instance number"), false;
                return true;
            }
        }
        std::string buffer(text);
        char *cursor = &buffer[0];
        std::unique_ptr<Pragma> pragma;
        {
            Pragma::QuietParse quiet;
            pragma.reset(Pragma::Parse(cursor));
            if (quiet.Errors() != 0) return s_.Fail("wrong pragma"), false;
        }
        const Pragma &p = *pragma;
        long signals = t_.CountOf(Table::Signals);
        auto signalFits = [signals](long n) { return signals < 0 || (n >= 0 && n < signals); };
        switch (p.Kind()) {
        case Pragma::PreviousPragmaKind: {
            long n = static_cast<const PreviousPragma &>(p).PreviousNum();
            if (n != -1 && !signalFits(n)) return s_.Fail("bad signal number"), false;
            break;
        }
        case Pragma::SipPragmaKind: case Pragma::SiuPragmaKind: case Pragma::SiesPragmaKind:
        case Pragma::SiusPragmaKind: case Pragma::SipsPragmaKind: case Pragma::SiasPragmaKind:
            if (!signalFits(static_cast<const SigIncarnPragma &>(p).SignalNum()))
                return s_.Fail("bad signal number"), false;
            break;
        case Pragma::AwaitedPragmaKind: case Pragma::EmittedPragmaKind: case Pragma::HaltsetPragmaKind: {
            const bool halts = p.Kind() == Pragma::HaltsetPragmaKind;
            IndexListIterator indexes(static_cast<const IndexListPragma &>(p).GetIndexList());
            while (const ::Index *i = indexes()) {
                if (!i->IsInteger()) continue;
                if (!halts) {
                    if (!signalFits(i->Value())) return s_.Fail("bad signal number"), false;
                } else if (i->Value() < 0) {
                    return s_.Fail("bad halt number"), false;
                } else if (t_.CountOf(Table::Halts) < 0) {
                    haltsets_.push_back({i->Value(), s_.Line(), std::string(text)});
                } else if (i->Value() >= t_.halts.Count()) {
                    return s_.Fail("bad halt number"), false;
                }
            }
            break;
        }
        case Pragma::LcPragmaKind:
            instance = static_cast<const LcPragma &>(p).InstanceNum();
            break;
        default:
            break;
        }
        if (!PragmaInstanceFits(p, int(t_.instances.Count()))) return s_.Fail("bad instance number"), false;
        if (readingVariables_)
            if (const char *misfit = variablePragmas_.Misfit(p, s_.Text().c_str())) return s_.Fail(misfit), false;
        return true;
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
        if (role_ != Role::None) edges_.push_back({n, s_.Line(), role_, std::int32_t(index_++)});
        // A row may name one given later: the name waits for its row. Of the names that misfit,
        // the first in the file is reported at the end of the table.
        const std::uint32_t order = references_++;
        if (const std::uint8_t *kind = kinds_.Find(n)) {
            if ((*kind & need) != need) NoteMisfit({n, row_, s_.Line(), order, need});
            return true;
        }
        std::uint32_t slot = freeWaiting_;
        if (slot == kNone) {
            slot = std::uint32_t(waiting_.size());
            waiting_.emplace_back();
        } else {
            freeWaiting_ = waiting_[slot].next;
        }
        const std::uint32_t *head = waitingHeads_.Find(n);
        waiting_[slot] = {row_, s_.Line(), order, head ? *head : kNone, need};
        waitingHeads_.Set(n, slot);
        return true;
    }
    // Row n is given, of that kind: the names waiting for it are held to it.
    void Given(long n, std::uint8_t kind) {
        const std::uint32_t *head = waitingHeads_.Find(n);
        if (!head || *head == kNone) return;
        std::uint32_t slot = *head;
        waitingHeads_.Set(n, kNone);
        while (slot != kNone) {
            Waiting &w = waiting_[slot];
            if ((kind & w.need) != w.need) NoteMisfit({n, w.row, w.line, w.order, w.need});
            const std::uint32_t next = w.next;
            w.next = freeWaiting_;
            freeWaiting_ = slot;
            slot = next;
        }
    }

    // "(" s ")", "{" s "}", "<" s ">", "[" k "]".
    bool Between(char open, std::uint8_t need, char close) {
        return Char(open) && Statement(need) && Char(close);
    }
    // A branch selector's branch: held to the branch it is selected from (Structure).
    bool Level() {
        if (!Char('[') || !Count(rows_.back().level)) return false;
        rows_.back().levelLine = s_.Line();
        return Char(']');
    }
    // A parallel's count of exit levels.
    bool ExitLevels() {
        long levels = 0;
        if (!Char('[') || !Count(levels)) return false;
        levels_.Set(row_, levels);
        return Char(']');
    }
    // An exit's level and its synchroniser: held to the parallel's levels at the table's end.
    bool ExitTo() {
        const int line = s_.Line();
        long level = 0;
        if (!Char('[') || !Count(level) || !Char(']') || !Between('{', SynchroNode, '}')) return false;
        exits_.push_back({row_, lastStatement_, level, line});
        return true;
    }
    // "<" s ">": the row's father, a selection node. The fathers lead up to the root: a loop of
    // them is refused at the table's end (End).
    bool Father() {
        const int line = s_.Line();
        Roles(Role::Father);
        if (!Between('<', SelectionNode, '>')) return false;
        fathers_.push_back({row_, lastStatement_, line});
        return true;
    }

    // A fork's parallel, or a scope's end, named by one fork or scope only: the translator keeps a
    // scope's signals in its end and a fork's branches in its parallel.
    bool ForkParallel(std::uint8_t need) {
        Roles(Role::Forks);
        if (!Between('{', need, '}')) return false;
        rows_.back().parallel = lastStatement_;
        if (!forked_.Emplace(lastStatement_, 1)) {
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
                if (!Ref(Table::Signals)) return false;
                if (t_.Scoped(s_.Value())) uses_.push_back({std::uint32_t(rows_.size() - 1), s_.Value(), s_.Line()});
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
            if (!IndexHere(Table::Constants)) return false;
            s_.Next();
            return true;
        }
        if (IsChar('?') && !constantOnly) {
            if (!NumberOf(Table::Signals)) return false;
            s_.Next();
            return true;
        }
        bool predefined = IsChar('$');
        if (predefined) s_.Next();
        if (s_.Current() != Token::Number) return Syntax(), false;
        long n = s_.Value();
        std::string text(s_.View());
        int line = s_.Line();
        s_.Next();
        if (!IsChar('(')) {
            // A variable.
            if (constantOnly || predefined) return Syntax(), false;
            return RefAt(Table::Variables, n, line, text);
        }
        if (predefined && !PredefinedFits(Table::Functions, n))
            return s_.FailAt(line, text, "function number $" + text + " out of range"), false;
        if (!predefined && !RefAt(Table::Functions, n, line, text)) return false;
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
            const Table table = group == "types:"sv        ? Table::Types
                                : group == "functions:"sv  ? Table::Functions
                                : group == "procedures:"sv ? Table::Procedures
                                : group == "tasks:"sv      ? Table::Tasks
                                : group == "signals:"sv    ? Table::Signals
                                                         : Table::Constants;
            bool constants = group == "constants:"sv;
            if (table == Table::Constants && !constants) return Syntax(), false;
            do {
                if (s_.Next() != Token::Word || !Char('=')) return Syntax(), false;
                s_.Next();
                if (constants) {
                    if (!Expression(true, 0)) return false;
                } else if (group == "functions:"sv && s_.Current() == Token::String) {
                    s_.Next();
                } else {
                    if (!IndexHere(table)) return false;
                    s_.Next();
                }
            } while (IsChar(','));
            if (!IsChar(';')) return Syntax(), false;
            s_.Next();
        }
        // The first visible signal.
        if (s_.Current() == Token::Number) {
            if (!Ref(Table::Signals)) return false;
        } else if (!IsChar('-')) {
            return Syntax(), false;
        }
        return Char(']') && Between('(', AnyStatement, ')') && Between('<', AnyStatement, '>');
    }

    // One row, from its number (read) to the first token after its pragmas.
    bool Row() {
        int line = s_.Line();
        long n = s_.Value();
        std::string text(s_.View());
        s_.Next();
        if (!IsChar(':') || s_.Line() != line) return Syntax(), false;
        if (n >= count_) return s_.Fail("statement number " + text + " out of range"), false;
        row_ = n;
        s_.Next();
        if (s_.Current() != Token::Label) return Syntax(), false;
        const std::string word(s_.View());
        // The row's kind is its keyword's: a row may name itself.
        std::uint8_t kind = word == "Watchdog:"sv || word == "Stay:"sv || word == "Branchsel:"sv ? Selection
                            : word == "Return:"sv                                          ? Selection | Synchro
                            : word == "Parallel:"sv                                        ? Selection | Synchro | Parallel
                            : word == "Endscope:"sv                                        ? Selection | Synchro | ScopeEnd
                                                                                         : Plain;
        if (!kinds_.Emplace(n, kind))
            return s_.FailAt(line, ":", "statement number " + text + " given twice"), false;
        Given(n, kind);
        rows_.push_back({n, StatementOp(word), std::uint32_t(edges_.size())});
        Roles(Role::Next);
        bool read = false;
        if (word == "Action:"sv) {
            read = Char('[') && InTable(Table::Actions) && Char(']') && Between('(', AnyStatement, ')');
        } else if (word == "Goto:"sv) {
            read = Between('(', AnyStatement, ')');
        } else if (word == "Goloop:"sv) {
            if (++goloopRows_ > goloops_)
                return s_.Fail("goloop number " + std::to_string(goloops_) + " out of range"), false;
            read = Between('(', AnyStatement, ')');
        } else if (word == "Emit:"sv) {
            read = Char('[') && Signal(SignalUse::Any) && Char(']') && Between('(', AnyStatement, ')');
        } else if (word == "Updated:"sv) {
            read = Char('[') && Signal(SignalUse::Valued) && Char(']') && Between('(', AnyStatement, ')');
        } else if (word == "Access:"sv) {
            read = SignalList(SignalUse::Valued) && Between('(', AnyStatement, ')');
        } else if (word == "Test:"sv) {
            read = Char('[') && InTable(Table::Actions) && Char(']') && Branches();
        } else if (word == "Present:"sv) {
            read = Char('[');
            if (read) {
                s_.Next();
                read = SignalExpr() && Char(']') && Branches();
            }
        } else if (word == "Pause:"sv) {
            s_.Next();
            if (IsChar('[')) {
                do {
                    if (!InTable(Table::Execs)) return false;
                    s_.Next();
                } while (IsChar(','));
                if (!IsChar(']')) return Syntax(), false;
                s_.Next();
            }
            if (!IsChar('(')) return Syntax(), false;
            read = Statement(AnyStatement) && Char(')') && Father() && InTable(Table::Halts);
        } else if (word == "Watchdog:"sv) {
            read = Between('{', AnyStatement, '}') && Father();
        } else if (word == "Stay:"sv) {
            read = Father();
        } else if (word == "Return:"sv) {
            hasReturn_ = true;
            // Its halt: the binder always has halt 0.
            read = Count(ignored_);
            if (read && ignored_ != 0) read = Ref(Table::Halts);
        } else if (word == "Fork:"sv) {
            read = ForkParallel(ParallelNode) && (Roles(Role::Branch), StatementList(0));
        } else if (word == "Sigscope:"sv || word == "Trapscope:"sv) {
            read = SignalList(SignalUse::Scoped) && ForkParallel(ScopeEndNode) &&
                   (Roles(Role::Branch), Between('(', AnyStatement, ')'));
        } else if (word == "Exit:"sv) {
            Roles(Role::Synchro);
            read = ExitTo();
        } else if (word == "Parallel:"sv || word == "Endscope:"sv) {
            read = ExitLevels() && StatementList(1) && Father();
        } else if (word == "Branchsel:"sv) {
            read = Level() && Father();
        } else if (word == "Run:"sv) {
            // The circuit translator takes expanded modules only: a run's module has no structure
            // of its own to hold it to.
            hasRun_ = true;
            Roles(Role::None);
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
        // The names still waiting name rows the module does not give.
        waitingHeads_.ForEach([this](long target, std::uint32_t slot) {
            for (; slot != kNone; slot = waiting_[slot].next) {
                const Waiting &w = waiting_[slot];
                NoteMisfit({target, w.row, w.line, w.order, w.need});
            }
        });
        if (misfit_.order != kNone) {
            s_.FailAt(misfit_.line, std::to_string(misfit_.target),
                      "statement " + std::to_string(misfit_.row) + " names " + NeedWord(misfit_.need) + " " +
                          std::to_string(misfit_.target) + ", which the module does not hold");
            return;
        }
        if (!hasReturn_) {
            s_.FailAt(endLine, "end:", "the module has no Return: statement");
            return;
        }
        if (!FathersLeadUp()) return;
        // An exit leaves its parallel at one of the parallel's levels: the translator has a wire
        // for each, no more.
        for (const ExitLink &e : exits_) {
            const long *levels = levels_.Find(e.synchro);
            if (!levels) continue;  // the root
            const long codes = *levels > 0 ? *levels + 1 : 2;
            if (e.level >= codes)
                return s_.FailAt(e.line, std::to_string(e.level),
                                 "statement " + std::to_string(e.row) + " exits parallel " + std::to_string(e.synchro) +
                                     " with level " + std::to_string(e.level) + ", which has " + std::to_string(codes) +
                                     " levels");
        }
        if (!kinds_.Has(startpoint_))
            return s_.FailAt(startLine_, startText_, "the module starts at statement " +
                                                         std::to_string(startpoint_) + ", which it does not hold");
        // The binder holds the table to the counts it announces, as it does every other table.
        if (long(kinds_.size()) != count_) return s_.FailAt(endLine, "end:", "missing statement");
        if (goloopRows_ != goloops_) return s_.FailAt(endLine, "end:", "missing goloop");
        if (!hasRun_) Structure();
    }

    // Where a statement runs, as the circuit translator gives it its incarnations: outside every
    // parallel, or in a branch of the innermost parallel around it. Every statement reached from
    // the start point runs in one parallel: a fork's branches in its parallel, what follows the
    // parallel where the fork is, the rest where the statement before it runs; a selection
    // statement is selected where it runs, by a parallel only from a branch of that parallel, by the
    // Return only from outside every parallel; an exit leaves the parallel it runs in. Branches of
    // one parallel may share a statement (their common exit), but a branch selector stands for one
    // branch: every pause below it is reached from that branch only. The walk gives each statement
    // the parallel of the first path that reaches it (a statement is walked again only when a
    // second branch reaches it: at most twice); the fault is then the first row, in the file, that
    // names a statement in another parallel than the walk gave it.
    struct Place {
        long parallel;  // kOutside: outside every parallel; kUnreached: not reached
        long branch;    // kShared: reached from several branches
    };
    static constexpr long kOutside = -1, kUnreached = -2, kShared = -1;
    static std::string Where(long parallel) {
        if (parallel == kOutside) return "outside every parallel";
        return "in parallel " + std::to_string(parallel);
    }

    void Structure() {
        const std::size_t n = rows_.size();
        std::vector<std::uint32_t> at(std::size_t(count_), 0);
        for (std::size_t i = 0; i < n; ++i) at[std::size_t(rows_[i].row)] = std::uint32_t(i);
        auto edgesEnd = [&](std::size_t i) {
            return i + 1 < n ? rows_[i + 1].firstEdge : std::uint32_t(edges_.size());
        };
        std::vector<Place> place(n, Place{kUnreached, 0});
        std::vector<std::pair<std::uint32_t, Place>> stack;
        stack.push_back({at[std::size_t(startpoint_)], Place{kOutside, 0}});
        while (!stack.empty()) {
            const std::uint32_t i = stack.back().first;
            Place here = stack.back().second;
            stack.pop_back();
            Place &old = place[i];
            if (old.parallel != kUnreached) {
                // Another parallel: the fault of a row, found below. The same branch: walked.
                if (old.parallel != here.parallel || old.branch == kShared || old.branch == here.branch) continue;
                here.branch = kShared;
            }
            old = here;
            long forked = kOutside;
            for (std::uint32_t e = rows_[i].firstEdge, end = edgesEnd(i); e < end; ++e) {
                const Edge &edge = edges_[e];
                const std::uint32_t t = at[std::size_t(edge.target)];
                switch (edge.role) {
                case Role::Forks: forked = edge.target; break;
                case Role::Father:
                    if (!Synchroniser(rows_[t].op)) stack.push_back({t, here});
                    break;
                case Role::Synchro: case Role::None: break;
                default:
                    // A parallel is entered by its fork only, a branch selector by no control (the
                    // row that names one is at fault).
                    if (rows_[t].op == Op::Parallel || rows_[t].op == Op::Branchsel) break;
                    stack.push_back({t, edge.role == Role::Branch ? Place{forked, edge.index} : here});
                    break;
                }
            }
            // What follows a parallel is walked before its branches: a branch that names it from
            // inside is the row at fault.
            if (forked != kOutside) stack.push_back({at[std::size_t(forked)], here});
        }
        // The parallels reached, each inside the one its fork runs in: numbered on entry and on leaving
        // in a walk of that tree, so that one is inside another when its numbers are within the other's.
        std::vector<std::uint32_t> first(n + 1, 0), inside, enter(n, 0), leave(n, 0);
        for (std::size_t i = 0; i < n; ++i)
            if (rows_[i].op == Op::Parallel && place[i].parallel >= 0) first[at[std::size_t(place[i].parallel)]]++;
        for (std::size_t i = 0, sum = 0; i <= n; ++i) {
            const std::size_t c = first[i];
            first[i] = std::uint32_t(sum);
            sum += c;
        }
        inside.resize(first[n]);
        {
            std::vector<std::uint32_t> fill(first.begin(), first.end() - 1);
            for (std::size_t i = 0; i < n; ++i)
                if (rows_[i].op == Op::Parallel && place[i].parallel >= 0)
                    inside[fill[at[std::size_t(place[i].parallel)]]++] = std::uint32_t(i);
        }
        std::uint32_t clock = 0;
        std::vector<std::pair<std::uint32_t, std::uint32_t>> path;  // a parallel and its next inner one
        for (std::size_t root = 0; root < n; ++root) {
            if (rows_[root].op != Op::Parallel || place[root].parallel != kOutside) continue;
            enter[root] = ++clock;
            path.push_back({std::uint32_t(root), first[root]});
            while (!path.empty()) {
                auto &top = path.back();
                if (top.second == first[top.first + 1]) {
                    leave[top.first] = ++clock;
                    path.pop_back();
                    continue;
                }
                const std::uint32_t c = inside[top.second++];
                if (enter[c]) continue;
                enter[c] = ++clock;
                path.push_back({c, first[c]});
            }
        }
        // Whether a statement that runs in parallel p runs inside parallel e.
        auto within = [&](long p, long e) {
            if (p < 0 || e < 0) return false;
            const std::uint32_t a = at[std::size_t(p)], b = at[std::size_t(e)];
            return enter[b] && enter[a] && enter[b] <= enter[a] && leave[a] <= leave[b];
        };
        std::size_t use = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const Place here = place[i];
            if (here.parallel == kUnreached) continue;
            const StatementRow &r = rows_[i];
            // Spelled only for a fault.
            auto statement = [&r] { return "statement " + std::to_string(r.row); };
            // A local signal or trap lives in its scope only: its wires are the scope's.
            // Uses in rows the walk never reached are not judged.
            while (use < uses_.size() && uses_[use].at < i) ++use;
            for (; use < uses_.size() && uses_[use].at == i; ++use) {
                const ScopedUse &u = uses_[use];
                const long *scope = declared_.Find(u.signal);
                if (scope && within(here.parallel, rows_[at[std::size_t(*scope)]].parallel)) continue;
                const std::string signal = std::to_string(u.signal);
                if (!scope)
                    return s_.FailAt(u.line, signal, statement() + " names signal " + signal + ", which no scope declares");
                return s_.FailAt(u.line, signal, statement() + " names signal " + signal + " outside its scope (statement " +
                                                     std::to_string(*scope) + ")");
            }
            if (r.op == Op::Branchsel && here.parallel != kOutside && r.level != here.branch)
                return s_.FailAt(r.levelLine, std::to_string(r.level),
                                 "inconsistent branch numbering for parallel " + std::to_string(here.parallel));
            long forked = kOutside;
            for (std::uint32_t e = r.firstEdge, end = edgesEnd(i); e < end; ++e) {
                const Edge &edge = edges_[e];
                const std::uint32_t t = at[std::size_t(edge.target)];
                auto target = [&edge] { return std::to_string(edge.target); };
                long want = here.parallel;
                switch (edge.role) {
                case Role::None: continue;
                case Role::Next: case Role::Branch:
                    // Its fork starts a parallel, its child selects a branch selector.
                    if (rows_[t].op == Op::Parallel)
                        return s_.FailAt(edge.line, target(), statement() + " leads to parallel " + target() +
                                                                ", which only its fork starts");
                    if (rows_[t].op == Op::Branchsel)
                        return s_.FailAt(edge.line, target(), statement() + " leads to branch selector " + target() +
                                                                ", which control does not enter");
                    if (edge.role == Role::Branch) want = forked;
                    break;
                case Role::Forks: forked = edge.target; break;
                case Role::Synchro:
                    if (here.parallel == edge.target) continue;
                    return s_.FailAt(edge.line, target(),
                                     statement() + ", which runs " + Where(here.parallel) + ", exits statement " + target());
                case Role::Father:
                    if (rows_[t].op == Op::Parallel) {
                        if (here.parallel == edge.target) continue;
                        return s_.FailAt(edge.line, target(), statement() + ", which runs " + Where(here.parallel) +
                                                                ", is selected by parallel " + target());
                    }
                    if (rows_[t].op == Op::Return) {
                        if (here.parallel == kOutside) continue;
                        return s_.FailAt(edge.line, target(), statement() + ", which runs " + Where(here.parallel) +
                                                                ", is selected by the Return statement " + target());
                    }
                    if (place[t].parallel == here.parallel) continue;
                    return s_.FailAt(edge.line, target(), statement() + ", which runs " + Where(here.parallel) +
                                                            ", is selected by statement " + target() + ", which runs " +
                                                            Where(place[t].parallel));
                default: break;
                }
                if (place[t].parallel != want)
                    return s_.FailAt(edge.line, target(), statement() + " leads to statement " + target() + " " + Where(want) +
                                                            ", which runs " + Where(place[t].parallel));
            }
        }
    }

    // What a statement row is to the walk above.
    enum class Op : std::uint8_t { Other, Branchsel, Parallel, Return };
    static Op StatementOp(std::string_view word) {
        if (word == "Branchsel:"sv) return Op::Branchsel;
        if (word == "Parallel:"sv || word == "Endscope:"sv) return Op::Parallel;
        if (word == "Return:"sv) return Op::Return;
        return Op::Other;
    }
    static bool Synchroniser(Op op) { return op == Op::Parallel || op == Op::Return; }
    // What a statement number in a row stands for: a statement that runs in the same place (the
    // next one, a watchdog's test, a parallel's continuation for a code), a fork's parallel, the
    // first statement of a branch (index), a selection father, an exit's synchroniser.
    enum class Role : std::uint8_t { None, Next, Forks, Branch, Father, Synchro };
    struct Edge {
        long target;
        int line;
        Role role;
        std::int32_t index;
    };
    struct StatementRow {
        long row;
        Op op;
        std::uint32_t firstEdge;  // its edges run up to the next row's first
        long level = 0;           // a branch selector's branch
        int levelLine = 0;
        long parallel = 0;        // a fork's
    };
    // A local signal or trap named in a statement (the row's place in rows_).
    struct ScopedUse {
        std::uint32_t at;
        long signal;
        int line;
    };
    std::vector<ScopedUse> uses_;
    // The statement numbers read from here on stand for that.
    void Roles(Role role) {
        role_ = role;
        index_ = 0;
    }
    std::vector<StatementRow> rows_;  // in the file's order
    std::vector<Edge> edges_;
    Role role_ = Role::None;
    long index_ = 0;
    bool hasRun_ = false;
    tessil::RowMap<long> declared_;  // each local signal's or trap's scope

    // Whether every row's fathers lead up to a row without one; else the fault at the first row, in
    // the file, whose fathers come back to one of them. Each row is walked up once.
    bool FathersLeadUp() {
        tessil::RowMap<std::uint32_t> father;  // each row's entry in fathers_
        for (std::size_t i = 0; i < fathers_.size(); ++i) father.Set(fathers_[i].row, std::uint32_t(i));
        // 0: not reached yet; a walk's number + 1 while it is walked, then done (kNone).
        std::vector<std::uint32_t> mark(fathers_.size(), 0);
        std::vector<std::size_t> path;  // the rows of the walk in hand
        for (std::size_t first = 0; first < fathers_.size(); ++first) {
            std::uint32_t walk = std::uint32_t(first) + 1;
            std::size_t i = first;
            path.clear();
            while (mark[i] == 0) {
                mark[i] = walk;
                path.push_back(i);
                const std::uint32_t *up = father.Find(fathers_[i].father);
                if (!up) break;
                i = *up;
                if (mark[i] == walk) {
                    const FatherLink &f = fathers_[first];
                    s_.FailAt(f.line, std::to_string(f.father),
                              "the fathers of statement " + std::to_string(f.row) + " come back to statement " +
                                  std::to_string(fathers_[i].row));
                    return false;
                }
            }
            for (std::size_t done : path) mark[done] = kNone;
        }
        return true;
    }

    // A statement named before its row, in the list of the names waiting for that row (or in the
    // list of free places): its place in the file, and what kind of statement it needs.
    static constexpr std::uint32_t kNone = 0xffffffff;
    struct Waiting {
        long row;
        int line;
        std::uint32_t order;  // among the names of the table: the file's order
        std::uint32_t next;
        std::uint8_t need;
    };
    // A name whose row is not of the kind it needs, or not given.
    struct Misfit {
        long target = 0, row = 0;
        int line = 0;
        std::uint32_t order = kNone;
        std::uint8_t need = AnyStatement;
    };
    void NoteMisfit(const Misfit &m) {
        if (m.order < misfit_.order) misfit_ = m;
    }

    Scanner &s_;
    long count_ = 0, startpoint_ = 0, row_ = 0, ignored_ = 0;
    long goloopRows_ = 0, goloops_ = 0, lastStatement_ = 0;
    int startLine_ = 1;
    std::string startText_;
    bool hasReturn_ = false;
    tessil::RowMap<std::uint8_t> kinds_;
    tessil::RowMap<char> forked_;
    std::unordered_set<std::string> modules_;  // the modules of the input read so far
    struct FatherLink {
        long row, father;
        int line;
    };
    std::vector<FatherLink> fathers_;
    struct ExitLink {
        long row, synchro, level;
        int line;
    };
    std::vector<ExitLink> exits_;
    tessil::RowMap<long> levels_;  // each parallel's levels
    std::vector<Waiting> waiting_;
    tessil::RowMap<std::uint32_t> waitingHeads_;
    std::uint32_t freeWaiting_ = kNone, references_ = 0;
    Misfit misfit_;

    // Declarations.

    bool Name() {
        if (s_.Next() == Token::Word) return true;
        return Syntax(), false;
    }
    // The next token: "n" or "$n"; plain numbers of a table checked against it (Ref).
    bool IndexOf(Table table, bool allowUndefined = false) {
        s_.Next();
        return IndexHere(table, allowUndefined);
    }
    bool IndexHere(Table table, bool allowUndefined = false) {
        if (allowUndefined && IsChar('-')) return true;
        if (IsChar('$')) {
            long n = 0;
            if (!Count(n)) return false;
            if (!PredefinedFits(table, n))
                return s_.Fail(std::string(TableWord(table)) + " number $" + s_.Text() + " out of range"), false;
            return true;
        }
        if (s_.Current() != Token::Number) return Syntax(), false;
        return Ref(table);
    }
    // Whether "$n" names a predefined type, constant, function or procedure (no other table has
    // predefined rows: its "$n" is not checked).
    static bool PredefinedFits(Table table, long n) {
        switch (table) {
        case Table::Types: return n <= LastPredefinedType;
        case Table::Constants: return n <= LastPredefinedConstant;
        case Table::Functions: return n <= LastPredefinedFunction;
        case Table::Procedures: return n <= LastPredefinedProcedure;
        default: return true;
        }
    }
    // A plain number of a table: checked now when the table is read, else once it is.
    bool Ref(Table table) { return RefAt(table, s_.Value(), s_.Line(), s_.View()); }
    bool RefAt(Table table, long n, int line, std::string_view text) {
        long count = t_.CountOf(table);
        if (count >= 0) {
            if (n < count) return true;
            const std::string token(text);
            return s_.FailAt(line, token, std::string(TableWord(table)) + " number " + token + " out of range"), false;
        }
        refs_.push_back({table, n, line});
        return true;
    }
    bool Resolve() {
        for (const Reference &r : refs_)
            if (r.n >= t_.CountOf(r.table)) {
                // A plain number's text is its value's (the number rule).
                const std::string text = std::to_string(r.n);
                return s_.FailAt(r.line, text, std::string(TableWord(r.table)) + " number " + text + " out of range"),
                       false;
            }
        refs_.clear();
        for (std::size_t i = 0; i < haltsets_.size(); ++i)
            if (haltsets_[i].n >= t_.halts.Count())
                return s_.FailAt(haltsets_[i].line, haltsets_[i].text, "bad halt number"), false;
        haltsets_.clear();
        return true;
    }

    // A table: its label and count, its rows (each from its number to the token after its
    // pragmas), its "end:"; or nothing, a table of no row.
    bool Section(const char *label, Table table, bool (ModuleCheck::*row)()) {
        Rows &rows = t_.RowsOf(table);
        t_.reached = table;
        if (!IsWord(label)) {
            rows.Start(0);
            return true;
        }
        long count = 0;
        t_.reached = Table(int(table) - 1);  // the table's own rows are checked as they come
        if (!Count(count)) return false;
        rows.Start(count);
        s_.Next();
        while (s_.Current() == Token::Number) {
            if (!RowNumber(rows) || !(this->*row)()) return false;
        }
        t_.reached = table;
        if (!IsWord("end:")) return Syntax(), false;
        // The binder writes every row it announces: a row missing is a file cut or damaged, which
        // tolk refuses, and a later reference to it would find nothing.
        if (!rows.Whole()) {
            std::string word(label, std::strlen(label) - 2);  // "actions:" -> "action"
            return s_.Fail("missing " + word), false;
        }
        s_.Next();
        return !s_.Failed();
    }
    // The row's number (read) and its colon on its line: in the table, given once.
    bool RowNumber(Rows &rows) {
        long n = s_.Value();
        int line = s_.Line();
        std::string text(s_.View());
        s_.Next();
        if (!IsChar(':') || s_.Line() != line) return Syntax(), false;
        row_ = n;
        if (const char *misfit = rows.Add(n)) {
            std::string what = misfit;
            what = what == "row given twice"sv ? " given twice" : " out of range";
            return s_.Fail(std::string(rowWord_) + " number " + text + what), false;
        }
        return true;
    }

    bool Instances() {
        if (!IsWord("instances:")) return Syntax(), false;
        long count = 0, root = 0;
        if (!Count(count) || !Word("root:") || !Count(root)) return false;
        if (root >= count) return s_.Fail("root instance number " + s_.Text() + " out of range"), false;
        t_.instances.Start(count);
        t_.started = true;
        rowWord_ = "instance";
        s_.Next();
        if (s_.Current() != Token::Number) return Syntax(), false;
        while (s_.Current() == Token::Number) {
            if (!RowNumber(t_.instances) || !Name()) return false;
            s_.Next();
            if (IsChar('/')) {
                if (!Name()) return false;
                s_.Next();
            }
            if (s_.Current() != Token::Number) return Syntax(), false;
            if (s_.Value() >= count) return s_.Fail("instance number " + s_.Text() + " out of range"), false;
            if (s_.Next() != Token::String || s_.Next() != Token::String || !Pragmas()) return Syntax(), false;
        }
        if (!IsWord("end:")) return Syntax(), false;
        if (!t_.instances.Whole()) return s_.Fail("missing instance"), false;
        s_.Next();
        return !s_.Failed();
    }
    bool TypeRow() {
        rowWord_ = "type";
        // Its assignment procedure, then its equality, inequality and conditional functions.
        return Name() && IndexOf(Table::Procedures, true) && IndexOf(Table::Functions, true) &&
               IndexOf(Table::Functions, true) && IndexOf(Table::Functions, true) && Pragmas();
    }
    bool ConstantRow() {
        rowWord_ = "constant";
        if (!Name() || !IndexOf(Table::Types)) return false;
        return ValueAndPragmas();
    }
    // An optional "value:" and its expression, then the row's pragmas.
    bool ValueAndPragmas() {
        s_.Next();
        if (IsWord("value:")) {
            s_.Next();
            if (!Expression(false, 0)) return false;
        }
        return PragmasHere();
    }
    // "(" indexes of the table separated by "," ")"; at least that many.
    bool IndexList(Table table, std::size_t least = 0) {
        if (!Char('(')) return false;
        s_.Next();
        std::size_t n = 0;
        if (!IsChar(')')) {
            for (;;) {
                if (!IndexHere(table)) return false;
                n++;
                s_.Next();
                if (IsChar(')')) break;
                if (!IsChar(',')) return Syntax(), false;
                s_.Next();
            }
        }
        if (n < least) return Syntax(), false;
        return true;
    }
    bool FunctionRow() {
        rowWord_ = "function";
        return Name() && IndexList(Table::Types) && Char(':') && IndexOf(Table::Types) && Pragmas();
    }
    bool ProcedureRow() {
        rowWord_ = "procedure";
        return Name() && IndexList(Table::Types) && IndexList(Table::Types) && Pragmas();
    }
    // A number of a table, or "-" where allowed.
    bool NumberOf(Table table, bool allowUndefined = false) {
        s_.Next();
        if (allowUndefined && IsChar('-')) return true;
        if (s_.Current() != Token::Number) return Syntax(), false;
        return Ref(table);
    }
    bool SignalRow() {
        rowWord_ = "signal";
        long n = row_;
        s_.Next();
        std::uint8_t flags = 0;
        const std::string kind(s_.Current() == Token::Label ? s_.View() : std::string_view());
        bool sensor = kind == "sensor:"sv;
        if (kind == "input:"sv || kind == "output:"sv || kind == "return:"sv) {
            if (!Name() || !NumberOf(Table::Actions)) return false;
        } else if (kind == "inputoutput:"sv) {
            if (!Name() || !NumberOf(Table::Actions) || !NumberOf(Table::Actions)) return false;
        } else if (sensor || kind == "local:"sv || kind == "trap:"sv) {
            if (!Name()) return false;
            if (!sensor) flags |= LcTables::ScopedFlag;
        } else {
            return Syntax(), false;
        }
        s_.Next();
        if (IsWord("single:") || IsWord("multiple:")) {
            bool multiple = IsWord("multiple:");
            flags |= LcTables::ChannelFlag;
            if (!NumberOf(Table::Variables)) return false;
            // The value's reset action: a sensor's value is never reset.
            s_.Next();
            if (IsChar('-')) {
                if (multiple) return Syntax(), false;
                if (!sensor) return s_.Fail("valued signal without reset action"), false;
            } else if (s_.Current() != Token::Number || !Ref(Table::Actions)) {
                return s_.Failed() ? false : (Syntax(), false);
            }
            if (!NumberOf(Table::Variables, true) || !NumberOf(Table::Actions, true) || !NumberOf(Table::Actions, true))
                return false;
            if (multiple && !IndexOf(Table::Functions)) return false;
            if (multiple) flags |= LcTables::CombinedFlag;
            s_.Next();
        } else if (IsWord("pure:")) {
            s_.Next();
        } else {
            return Syntax(), false;
        }
        if (IsWord("bool:")) {
            if (!NumberOf(Table::Variables) || !NumberOf(Table::Actions)) return false;
            s_.Next();
        }
        if (IsWord("previous:")) {
            if (!NumberOf(Table::Signals, true)) return false;
            s_.Next();
        }
        if (flags & LcTables::ChannelFlag || sensor) flags |= LcTables::ValuedFlag;
        t_.signalFlags.Set(n, flags);
        return PragmasHere();
    }
    bool ImplicationRow() {
        rowWord_ = "implication";
        return IndexOf(Table::Signals) && IndexOf(Table::Signals) && Pragmas();
    }
    bool ExclusionRow() {
        rowWord_ = "exclusion";
        return IndexList(Table::Signals, 2) && Pragmas();
    }
    bool VariableRow() {
        rowWord_ = "variable";
        variablePragmas_.NextVariable();
        return IndexOf(Table::Types) && ValueAndPragmas();
    }
    bool ExecRow() {
        rowWord_ = "exec";
        if (!NumberOf(Table::Tasks) || !NumberOf(Table::Signals) || !NumberList(Table::Variables)) return false;
        return ExpressionsInParentheses() && Pragmas();
    }
    // "(" numbers of the table separated by "," ")".
    bool NumberList(Table table) {
        if (!Char('(')) return false;
        s_.Next();
        if (IsChar(')')) return true;
        for (;;) {
            if (s_.Current() != Token::Number || !Ref(table)) return s_.Failed() ? false : (Syntax(), false);
            s_.Next();
            if (IsChar(')')) return true;
            if (!IsChar(',')) return Syntax(), false;
            s_.Next();
        }
    }
    // "(" expressions separated by "," ")"; leaves the ")" read.
    bool ExpressionsInParentheses() {
        if (!Char('(')) return false;
        s_.Next();
        if (IsChar(')')) return true;
        for (;;) {
            if (!Expression(false, 0)) return false;
            if (IsChar(')')) return true;
            if (!IsChar(',')) return Syntax(), false;
            s_.Next();
        }
    }
    bool ActionRow() {
        rowWord_ = "action";
        s_.Next();
        const std::string kind(s_.Current() == Token::Label ? s_.View() : std::string_view());
        if (kind == "goto:"sv) return Pragmas();
        if (kind == "call:"sv)
            return IndexOf(Table::Procedures) && NumberList(Table::Variables) && ExpressionsInParentheses() && Pragmas();
        if (kind == "input:"sv || kind == "output:"sv) return IndexOf(Table::Signals) && Pragmas();
        if (kind == "reset:"sv || kind == "dsz:"sv) return NumberOf(Table::Variables) && Pragmas();
        if (kind == "combine:"sv) {
            if (!IndexOf(Table::Signals)) return false;
            // The signal's own function combines: a signal without one has nothing to combine with.
            if (s_.Current() == Token::Number && !(t_.Flags(s_.Value()) & LcTables::CombinedFlag))
                return s_.Fail("action " + std::to_string(row_) + " combines signal " + s_.Text() +
                               ", which has no combination function"),
                       false;
            s_.Next();
            return Expression(false, 0) && PragmasHere();
        }
        if (kind == "if:"sv) {
            s_.Next();
            return Expression(false, 0) && PragmasHere();
        }
        if (kind == "start:"sv || kind == "kill:"sv || kind == "suspend:"sv || kind == "activate:"sv || kind == "return:"sv)
            return NumberOf(Table::Execs) && Pragmas();
        return Syntax(), false;
    }
    bool HaltRow() {
        rowWord_ = "pause";
        return Pragmas();
    }

    struct Reference {
        Table table;
        long n;
        int line;
    };
    struct HaltReference {
        long n;
        int line;
        std::string text;
    };
    LcTables t_;
    const char *rowWord_ = "row";
    bool readingVariables_ = false;
    VariablePragmaCheck variablePragmas_;
    std::vector<Reference> refs_;
    std::vector<HaltReference> haltsets_;
};

}  // namespace

void CheckLc(Scanner &scanner) {
    // Empty input is left to the readers: each refuses a named file that holds no module.
    ModuleCheck check(scanner);
    for (Token token = scanner.Next(); token != Token::End; token = scanner.Next())
        if (!check.Module()) return;
}

}  // namespace formatcheck
