// The declarations of the object-code formats as every reader of them holds them: the union of
// what the object-code reader and the blif writer's reader refuse, at the line of the row or of
// the reference at fault.
#include "support/object_code_check.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <memory>

#include "common/pragma_instance.h"
#include "tessil/format_blank.h"
#include "tessil/number_text.h"

namespace formatcheck {

namespace {

// The keywords of the object-code formats: no name may be one.
bool IsKeyword(const std::string &label) {
    // The set is built on the first call and kept. Each entry includes its colon, and Name asks
    // only about Label tokens, so a plain word such as "end" stays usable as a name while "end:"
    // is refused.
    static const std::unordered_set<std::string> keywords = {
        "module:", "endmodule:", "types:", "constants:", "functions:", "procedures:", "tasks:", "execs:",
        "variables:", "value:", "instances:", "root:", "halts:", "sequential:", "signals:", "input:",
        "inputoutput:", "output:", "local:", "single:", "pure:", "multiple:", "bool:", "exception:", "sensor:",
        "return:", "implications:", "exclusions:", "actions:", "goto:", "present:", "call:", "combine:",
        "reset:", "if:", "dsz:", "start:", "kill:", "suspend:", "activate:", "act:", "end:", "statements:",
        "nets:", "dags:", "states:", "calls:", "startpoint:", "sink:", "modules:", "Execute:", "inter:", "in:",
        "out:", "ift:", "selectinc:", "sig:", "access:", "andnot:", "reg:", "reg0:", "reg1:", "halt:",
        "equations:", "registers:", "halting:", "wire:", "cond:", "and:", "or:"};
    return keywords.count(label) != 0;
}

// The bound is the count the table announced, not the rows read so far. A reference may therefore
// point at a row that comes later, or at one that is absent from a table allowed to have gaps.
bool InRange(long n, const Rows &rows) { return n >= 0 && n < rows.Count(); }

// An index written with "$" counts in a fixed list of predefined types, from 0 to
// LastPredefinedType inclusive; a bare one must be a row of the module's own table. The constant,
// function and procedure tests below follow the same split.
bool IsType(const Declarations &d, long n, bool predefined) {
    return predefined ? n >= 0 && n <= LastPredefinedType : d.types.Has(n);
}
bool IsConstant(const Declarations &d, long n, bool predefined) {
    return predefined ? n >= 0 && n <= LastPredefinedConstant : d.constants.Has(n);
}
bool IsFunction(const Declarations &d, long n, bool predefined) {
    return predefined ? n >= 0 && n <= LastPredefinedFunction : d.functions.Has(n);
}
bool IsProcedure(const Declarations &d, long n, bool predefined) {
    return predefined ? n >= 0 && n <= LastPredefinedProcedure : d.procedures.Has(n);
}
// Variables have no predefined list, so a "$" index fails here whatever its number.
bool IsVariable(const Declarations &d, long n, bool predefined) { return !predefined && d.variables.Has(n); }

// A pragma's numbers against the tables read so far: null when they fit.
const char *PragmaMisfit(const Pragma &p, const Declarations &d, std::vector<long> &earlyHalts) {
    switch (p.Kind()) {
    case Pragma::PreviousPragmaKind:
        if (d.signalsDeclared && !InRange(static_cast<const PreviousPragma &>(p).PreviousNum(), d.signals))
            return "bad signal number";
        break;
    case Pragma::SipPragmaKind: case Pragma::SiuPragmaKind: case Pragma::SiesPragmaKind:
    case Pragma::SiusPragmaKind: case Pragma::SipsPragmaKind: case Pragma::SiasPragmaKind:
        if (d.signalsDeclared && !InRange(static_cast<const SigIncarnPragma &>(p).SignalNum(), d.signals))
            return "bad signal number";
        break;
    case Pragma::AwaitedPragmaKind: case Pragma::EmittedPragmaKind: case Pragma::HaltsetPragmaKind: {
        const bool halts = p.Kind() == Pragma::HaltsetPragmaKind;
        // Awaited and emitted lists name signals and are skipped while these are unknown. A
        // haltset goes on even before the halts are read, since its numbers have to be recorded
        // for Halts to check.
        if (!halts && !d.signalsDeclared) break;
        IndexListIterator indexes(static_cast<const IndexListPragma &>(p).GetIndexList());
        while (const ::Index *i = indexes()) {
            if (!i->IsInteger()) continue;
            if (halts && !d.haltsDeclared) {
                // A variable's haltset comes before the halts: checked once they are read.
                if (i->Value() < 0) return "bad halt number";
                earlyHalts.push_back(i->Value());
            } else if (!InRange(i->Value(), halts ? d.halts : d.signals)) {
                return halts ? "bad halt number" : "bad signal number";
            }
        }
        break;
    }
    default:
        break;
    }
    return PragmaInstanceFits(p, int(d.instances.Count())) ? nullptr : "bad instance number";
}

// "%name: word%" or "%name:word%", the pragma of nearly every line, holds no number: no object is
// made for it.
bool IsPlainNamePragma(std::string_view text) {
    // For "%name: abc%" the length starts at 6 and becomes 7 past the space, so the bytes tested
    // are 7 to 9. "%name:%" and "%name: %" leave no word and go to the full parser.
    std::size_t length = 6;  // "%name:"
    if (text.size() <= length + 1 || text.compare(0, length, "%name:") != 0) return false;
    if (text[length] == ' ') ++length;
    if (text.size() <= length + 1) return false;
    for (std::size_t i = length; i + 1 < text.size(); ++i) {
        const char c = text[i];
        if (c == ' ' || c == '\t' || c == '\f' || c == '\v' || c == '\r' || c == '%') return false;
    }
    return true;
}

}  // namespace

long PlainSourceInstance(std::string_view text) {
    // Asked of nearly every pragma: one pass over its bytes.
    const char *p = text.data(), *const end = p + text.size();
    int numbers;
    if (text.size() > 5 && p[0] == '%' && p[1] == 'l' && p[2] == 'c' && p[3] == ':' && p[4] == ' ') {
        p += 5;
        numbers = 3;
    } else if (text.size() > 7 && std::memcmp(p, "%inst: ", 7) == 0) {
        p += 7;
        numbers = 1;
    } else {
        return -1;
    }
    long value = -1;
    for (int k = 1; k <= numbers; ++k) {
        value = tessil::TakePlainNumber(p, end);
        // Each number must be followed by exactly one space, and the last one by '%'. Testing p ==
        // end first keeps a text that stops after a number from being read past its end.
        if (value < 0 || p == end || *p != (k == numbers ? '%' : ' ')) return -1;
        ++p;
    }
    // Bytes left after the closing '%' also send the text to the parser.
    return p == end ? value : -1;
}

// Returns false always, so that a reader can record the fault and leave in one statement. The
// false then travels up through the calling readers, which add no fault of their own.
bool ObjectCode::Fail(const char *what) {
    scanner_.Fail(what);
    return false;
}

// For faults noticed after the scanner has moved on: the caller saves the line and the token text
// before reading further and passes them here.
bool ObjectCode::FailAt(int line, const std::string &token, const char *what) {
    scanner_.FailAt(line, token, what);
    return false;
}

Token ObjectCode::Next() {
    for (;;) {
        Token token = scanner_.Next();
        if (token != Token::Pragma) return token;
        if (!CheckPragma()) return scanner_.Next();  // the fault is set: End
    }
}

namespace {

// A signal's "%previous:" names "first:" or a signal by a plain number: the analyser reads no
// sign, no "$" and no other blank there, which the pragma parser would take or pass on unread.
bool PreviousFits(std::string_view text) {
    static const char keyword[] = "%previous:";
    const std::size_t length = sizeof keyword - 1;
    if (text.substr(0, length) != keyword) return true;
    std::size_t at = length;
    while (at < text.size() && tessil::IsFormatBlank(text[at])) ++at;
    if (text.substr(at, 6) == "first:") return true;
    std::size_t end = at;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
    if (end == at || !tessil::IsPlainNumber(text.data() + at, end - at)) return false;
    while (end < text.size() && tessil::IsFormatBlank(text[end])) ++end;
    // Only blanks may stand between the number and the '%', which must be the last byte. In
    // "%previous: 12 %" the digits end at 13, the blank moves end to 14, and 14 + 1 equals the
    // size of 15.
    return end + 1 == text.size() && text[end] == '%';
}

}  // namespace

// Goes from the cheapest test to the dearest: plain names, plain source places, then the strict
// parser, and the tolerant one only when the strict one gives nothing. A false result comes with
// the fault already set.
bool ObjectCode::CheckPragma() {
    ++pragmasRead_;
    const std::string_view text = View();
    if (IsPlainNamePragma(text)) return true;
    const long instance = PlainSourceInstance(text);
    if (instance >= 0 && !readingVariables_) {
        const long instances = declared_.instances.Count();
        // With an instance count of zero, as when the module has no instances table, any instance
        // number is accepted. With a count of 3, the numbers 0 to 2 pass and 3 is a fault.
        return instances <= 0 || instance < instances || Fail("bad instance number");
    }
    if (!PreviousFits(text)) return Fail("wrong pragma");
    std::unique_ptr<Pragma> pragma(Pragma::ParseWritten(text.data(), text.size()));
    if (!pragma) {
        // The parser reads a text it may write into: a copy, in a buffer kept from one pragma to the next.
        static thread_local std::string buffer;
        buffer.assign(text.data(), text.size());
        char *cursor = &buffer[0];
        Pragma::QuietParse quiet;
        pragma.reset(Pragma::Parse(cursor));
        // The verdict is the error count of the quiet parse and not the pointer it returned.
        if (quiet.Errors() != 0) return Fail("wrong pragma");
    }
    std::size_t early = earlyHalts_.size();
    if (const char *misfit = PragmaMisfit(*pragma, declared_, earlyHalts_)) return Fail(misfit);
    for (; early < earlyHalts_.size(); ++early) {
        earlyHaltLines_.push_back(Line());
        earlyHaltTexts_.emplace_back(text);
    }
    if (readingVariables_)
        if (const char *misfit = variablePragmas_.Misfit(*pragma, Text().c_str())) return Fail(misfit);
    return true;
}

bool ObjectCode::Expect(const char *label) {
    if (!Is(label)) return Fail();
    Next();
    return !Failed();
}

bool ObjectCode::ExpectChar(char c) {
    if (!IsChar(c)) return Fail();
    Next();
    return !Failed();
}

bool ObjectCode::Number(long &n) {
    if (Current() != Token::Number) return Fail();
    // The value is taken before Next, which replaces the current token. When the token is no
    // number, n is left untouched, so callers must not use it after a false result.
    n = Value();
    Next();
    return !Failed();
}

// Reads "n:" and records n in the table. The line and text are saved first because a number the
// table refuses is noticed only once the ':' is current, yet must be reported at the number. The
// row counts as given before its body has been read.
bool ObjectCode::Row(Rows &rows, long &n) {
    if (Current() != Token::Number) return Fail();
    n = Value();
    const int line = Line();
    const std::string token(View());
    Next();
    if (!IsChar(':')) return Fail();
    if (const char *misfit = rows.Add(n)) return FailAt(line, token, misfit);
    Next();
    return !Failed();
}

// Reads "$n" or "n" and checks no range: which table the number belongs to is known only to the
// caller, who must test it now or through Later.
bool ObjectCode::Index(long &n, bool &predefined) {
    predefined = IsChar('$');
    if (predefined) Next();
    return Number(n);
}

// A lone "-" stands for no index and gives n = -1 with predefined false. Callers should test
// undefined before they look a number up, since -1 lies outside every table.
bool ObjectCode::OptIndex(long &n, bool &predefined, bool &undefined) {
    undefined = IsChar('-');
    if (!undefined) return Index(n, predefined);
    n = -1;
    predefined = false;
    Next();
    return !Failed();
}

// A name may end in a colon, which makes it a Label, as long as it is no keyword: "foo:" passes
// and "goto:" does not. Names that begin with "_assign_" are taken only when assign is set, as
// Procedures does.
bool ObjectCode::Name(bool assign) {
    const bool word = Current() == Token::Word || (Current() == Token::Label && !IsKeyword(Text()));
    if (!word || (!assign && Text().compare(0, 8, "_assign_") == 0)) return Fail();
    Next();
    return !Failed();
}

// Hands each entry to check together with the line and text of its first token. "()" is a valid
// empty list, while "(1,)" fails because an index must follow the comma. With no check given, only
// the syntax is read.
bool ObjectCode::IndexList(const std::function<bool(long, bool, int, const std::string &)> &check) {
    if (!ExpectChar('(')) return false;
    if (IsChar(')')) {
        Next();
        return !Failed();
    }
    for (;;) {
        long n;
        bool predefined;
        const int line = Line();
        const std::string token(View());
        if (!Index(n, predefined)) return false;
        // A check that returns false must have set the fault itself, as nothing is reported here.
        if (check && !check(n, predefined, line, token)) return false;
        if (IsChar(')')) break;
        if (!ExpectChar(',')) return false;
    }
    Next();
    return !Failed();
}

// Queues a test for a reference to a table that may come later in the module. The test receives
// the declarations when it runs, so it should capture its numbers by value: the reader's locals
// are gone by then. The message is kept as a pointer and must live as long, as a string literal
// does.
void ObjectCode::Later(std::function<bool(const Declarations &)> fits, int line, std::string token, const char *what) {
    later_.push_back(Pending{std::move(fits), line, std::move(token), what});
}

// Runs the tests in the order the references were read, so the first bad one in the text is
// reported. The queue is emptied either way, which leaves nothing over for the next module.
bool ObjectCode::CheckLater() {
    for (const Pending &pending : later_)
        if (!pending.fits(declared_)) {
            FailAt(pending.line, pending.token, pending.what);  // before the pending goes
            later_.clear();
            return false;
        }
    later_.clear();
    return true;
}

// The first character chooses the form: '#' a literal, '@' a constant, '?' the value of a signal,
// and otherwise an index, which is a function if '(' follows and a variable if not. References are
// queued with Later because initial values are read before the functions, signals and variables
// they may name.
bool ObjectCode::Expression() {
    const int line = Line();
    const std::string token(View());
    long n;
    bool predefined;
    if (IsChar('#')) {
        Next();
        if (Current() == Token::String || Current() == Token::Float || Current() == Token::Number) {
            Next();
        } else if (IsChar('-')) {
            // A minus sign may stand before a number but not before a string.
            Next();
            if (Current() != Token::Float && Current() != Token::Number) return Fail();
            Next();
        } else {
            return Fail();
        }
    } else if (IsChar('@')) {
        Next();
        if (!Index(n, predefined)) return false;
        Later([n, predefined](const Declarations &d) { return IsConstant(d, n, predefined); }, line, token,
              "bad expression");
    } else if (IsChar('?')) {
        Next();
        if (!Index(n, predefined)) return false;
        // Copied to a local so that the queued test holds the value itself and does not reach back
        // into the reader.
        const bool sensorsOnly = rules_.sensorsOnly;
        Later(
            [n, predefined, sensorsOnly](const Declarations &d) {
                const SignalRow *s = predefined ? nullptr : d.Signal(n);
                // The signal needs a variable that exists, since its value is read from there.
                // Under sensorsOnly the signal must be a sensor as well.
                return s && d.variables.Has(s->variable) && (!sensorsOnly || s->kind == SignalKind::Sensor);
            },
            line, token, "bad expression");
    } else {
        if (!Index(n, predefined)) return false;
        if (IsChar('(')) {
            Next();
            // The list reader wants at least one expression, so an empty argument list has to be
            // recognised before it is called. How many arguments the function takes is not
            // compared.
            if (!IsChar(')') && !ExpressionList()) return false;
            if (!ExpectChar(')')) return false;
            Later([n, predefined](const Declarations &d) { return IsFunction(d, n, predefined); }, line, token,
                  "bad expression");
        } else {
            Later([n, predefined](const Declarations &d) { return IsVariable(d, n, predefined); }, line, token,
                  "bad expression");
        }
    }
    if (Failed()) return false;
    // Any number of ".word" selections may follow whichever form was read. Only their syntax is
    // checked, since nothing in the declarations describes the fields of a type.
    while (IsChar('.')) {
        Next();
        if (Current() != Token::Word) return Fail();
        Next();
    }
    return !Failed();
}

// A comma must be followed by another expression. Whatever token ends the list is left current for
// the caller to judge.
bool ObjectCode::ExpressionList() {
    for (;;) {
        if (!Expression()) return false;
        if (!IsChar(',')) return true;
        Next();
    }
}

// An absent table is no fault: the result is true with given false and a count of 0. Callers that
// leave on "fault or not given" therefore return !Failed(), which is false for the first and true
// for the second.
bool ObjectCode::TableStart(const char *label, Rows &rows, bool &given) {
    given = Is(label);
    rows.Start(0);
    if (!given) return true;
    Next();
    // The pragmas after the count are read against it.
    if (Current() == Token::Number) rows.Start(Value());
    long count;
    return Number(count);
}

// The row loops stop at the first token that is no number, so a malformed row start surfaces here
// as something other than "end:". The missing row is reported before Next, while "end:" is still
// the current token.
bool ObjectCode::TableEnd(const Rows &rows, const char *missing) {
    if (!Is("end:")) return Fail();
    if (!rows.Whole()) return Fail(missing);
    Next();
    return !Failed();
}

// Read without TableStart because the root stands between the count and the rows. The root and the
// fathers are compared with the count, so they may name instances whose rows come later.
bool ObjectCode::Instances() {
    Rows &rows = declared_.instances;
    if (!Is("instances:")) return true;
    Next();
    long count, root;
    bool predefined;
    if (Current() == Token::Number) rows.Start(Value());
    if (!Number(count) || !Expect("root:")) return false;
    const int rootLine = Line();
    const std::string rootText(View());
    if (!Index(root, predefined)) return false;
    // An empty table has no instance the root could name, so its number is then ignored.
    if (count != 0 && (predefined || root < 0 || root >= count)) return FailAt(rootLine, rootText, "bad root instance");
    fathers_.clear();
    while (Current() == Token::Number) {
        long n;
        if (!Row(rows, n) || !Name()) return false;
        if (IsChar('/')) {
            Next();
            if (!Name()) return false;
        }
        long father;
        bool undefined;
        const int line = Line();
        const std::string token(View());
        if (!OptIndex(father, predefined, undefined)) return false;
        // A "-" for the father is refused only when the rules require one. A number must always be
        // a plain one below the count: with 3 instances, "$1" and "3" both fail.
        if (undefined ? rules_.fatherRequired : (predefined || father < 0 || father >= count))
            return FailAt(line, token, "bad father instance");
        if (Current() != Token::String) return Fail();
        Next();
        if (Current() != Token::String) return Fail();
        Next();
        if (rules_.fatherRequired) fathers_[n] = father;
    }
    if (!Is("end:")) return Fail();
    if (!rows.Whole()) return Fail("missing instance");
    if (rules_.fatherRequired && count != 0) {
        // The tree: the root is its own father, and every other instance's fathers lead to it.
        if (fathers_[root] != root) return Fail("the root instance has another father");
        std::unordered_map<long, int> state;  // 1: reaches the root; 2: on the chain followed
        state[root] = 1;
        for (const auto &row : fathers_) {
            std::vector<long> chain;
            long k = row.first;
            // Follows the fathers until it meets an instance already marked. With root 0 and
            // fathers 2 to 1 to 0, a start at 2 puts 2 and 1 on the chain and stops at 0, and both
            // become 1. If 1 and 2 are each other's father, the walk returns to one marked 2,
            // which is a cycle. Marking the whole chain means no instance is walked twice.
            while (state[k] == 0) {
                state[k] = 2;
                chain.push_back(k);
                // Adds no entry to the map being iterated, because every father was checked to be
                // below the count and every row below it is present.
                k = fathers_[k];
            }
            if (state[k] == 2) return Fail("an instance is its own ancestor");
            for (long c : chain) state[c] = 1;
        }
    }
    Next();
    return !Failed();
}

bool ObjectCode::Types() {
    bool given;
    if (!TableStart("types:", declared_.types, given) || !given) return !Failed();
    while (Current() == Token::Number) {
        long n, index[4];
        bool predefined, undefined;
        if (!Row(declared_.types, n) || !Name()) return false;
        // Taken before the loop, so a fault in the first index is reported at that index and not
        // at the last of the four. The other three are read for syntax only.
        const int line = Line();
        const std::string token(View());
        bool firstDefined = false, firstPredefined = false;
        for (int i = 0; i < 4; ++i) {
            if (!OptIndex(index[i], predefined, undefined)) return false;
            if (i == 0) {
                firstDefined = !undefined;
                firstPredefined = predefined;
            }
        }
        // A user type's first index is its assignment procedure.
        if (firstDefined) {
            // Procedures come after the types in a module, so this test has to wait. A type whose
            // first index is "-" queues nothing.
            long procedure = index[0];
            Later([procedure, firstPredefined](const Declarations &d) { return IsProcedure(d, procedure, firstPredefined); },
                  line, token, "bad type declaration");
        }
    }
    return TableEnd(declared_.types, "missing type");
}

// A constant's or a variable's type, checked once the types are read, and its initial value.
bool ObjectCode::TypeAndValue() {
    long type;
    bool predefined;
    const int line = Line();
    const std::string token(View());
    if (!Index(type, predefined)) return false;
    Later([type, predefined](const Declarations &d) { return IsType(d, type, predefined); }, line, token,
          "bad type number");
    if (Is("value:")) {
        Next();
        if (!Expression()) return false;
    }
    return true;
}

bool ObjectCode::Constants() {
    bool given;
    if (!TableStart("constants:", declared_.constants, given) || !given) return !Failed();
    while (Current() == Token::Number) {
        long n;
        if (!Row(declared_.constants, n) || !Name() || !TypeAndValue()) return false;
    }
    return TableEnd(declared_.constants, "missing constant");
}

namespace {

// A check of an index list's entries: each a type.
std::function<bool(long, bool, int, const std::string &)> TypesLater(ObjectCode &code) {
    // The outer function holds the reader by reference and is called while a list is being read;
    // the queued test captures its numbers by value and outlives it. It returns true always, since
    // a wrong type is found only by CheckLater.
    return [&code](long n, bool predefined, int line, const std::string &token) {
        code.Later([n, predefined](const Declarations &d) { return IsType(d, n, predefined); }, line, token,
                   "bad type number");
        return true;
    };
}

std::function<bool(long, bool, int, const std::string &)> VariablesLater(ObjectCode &code, const char *what) {
    return [&code, what](long n, bool predefined, int line, const std::string &token) {
        code.Later([n, predefined](const Declarations &d) { return IsVariable(d, n, predefined); }, line, token,
                   what);
        return true;
    };
}

}  // namespace

bool ObjectCode::Functions() {
    bool given;
    if (!TableStart("functions:", declared_.functions, given) || !given) return !Failed();
    while (Current() == Token::Number) {
        long n, result;
        bool predefined;
        // The argument types stand in parentheses, followed by ':' and the result type. The
        // operands of || run from left to right, so the tokens are consumed in exactly this order.
        if (!Row(declared_.functions, n) || !Name() || !IndexList(TypesLater(*this)) || !ExpectChar(':')) return false;
        const int line = Line();
        const std::string token(View());
        if (!Index(result, predefined)) return false;
        Later([result, predefined](const Declarations &d) { return IsType(d, result, predefined); }, line, token,
              "bad type number");
    }
    return TableEnd(declared_.functions, "missing function");
}

bool ObjectCode::Procedures() {
    bool given;
    if (!TableStart("procedures:", declared_.procedures, given) || !given) return !Failed();
    while (Current() == Token::Number) {
        long n;
        if (!Row(declared_.procedures, n) || !Name(true)) return false;
        ProcedureRow row;
        const auto types = TypesLater(*this);
        // Wraps the type check so that it also counts the entries into the given field. Both
        // captures are references, which is enough because each wrapper is used up within the
        // IndexList call it is passed to.
        auto counted = [&types](long &count) {
            return [&types, &count](long type, bool predefined, int line, const std::string &token) {
                ++count;
                return types(type, predefined, line, token);
            };
        };
        if (!IndexList(counted(row.references)) || !IndexList(counted(row.values))) return false;
        // ActionBody compares these two counts with the arguments of each call to the procedure.
        declared_.procedureRows.Set(n, row);
    }
    return TableEnd(declared_.procedures, "missing procedure");
}

bool ObjectCode::Signals() {
    bool given;
    if (!TableStart("signals:", declared_.signals, given)) return false;
    declared_.signalsDeclared = true;
    if (!given) return true;
    while (Current() == Token::Number) {
        long n;
        if (!Row(declared_.signals, n)) return false;
        SignalRow row;
        static const std::pair<const char *, SignalKind> kinds[] = {
            {"input:", SignalKind::Input},   {"output:", SignalKind::Output},
            {"inputoutput:", SignalKind::InputOutput}, {"local:", SignalKind::Local},
            {"exception:", SignalKind::Exception},     {"sensor:", SignalKind::Sensor},
            {"return:", SignalKind::Return}};
        bool known = false;
        for (const auto &kind : kinds)
            if (Is(kind.first)) {
                row.kind = kind.second;
                known = true;
            }
        if (!known) return Fail();
        Next();
        const SignalKind kind = row.kind;
        // Local and exception signals are written without a name, so the token after the keyword
        // already belongs to the channel.
        if (kind != SignalKind::Local && kind != SignalKind::Exception && !Name()) return false;
        // The actions the signal names: its input's, its output's.
        const int actions = kind == SignalKind::InputOutput ? 2
                            : kind == SignalKind::Input || kind == SignalKind::Output || kind == SignalKind::Return
                                ? 1
                                : 0;
        // "inputoutput:" gives two indexes, the input action and then the output action; the other
        // kinds with an action give one. An output signal's single index goes to outputAction,
        // while that of an input or return signal goes to inputAction. A "-" stores -1 and queues
        // no test.
        for (int i = 0; i < actions; ++i) {
            long action;
            bool predefined, undefined;
            const int actionLine = Line();
            const std::string actionText(View());
            if (!OptIndex(action, predefined, undefined)) return false;
            (i == 0 && kind != SignalKind::Output ? row.inputAction : row.outputAction) = action;
            if (!undefined)
                Later([action, predefined](const Declarations &d) { return !predefined && InRange(action, d.actions); },
                      actionLine, actionText, "bad signal declaration");
        }
        // The channel: pure, or the variable of its value (and the function combining two).
        long variable, function;
        bool predefined;
        if (Is("pure:")) {
            Next();
        } else if (Is("single:") || Is("multiple:")) {
            const bool multiple = Is("multiple:");
            Next();
            const int variableLine = Line();
            const std::string variableText(View());
            if (!Index(variable, predefined)) return false;
            row.valued = true;
            row.combined = multiple;
            // A predefined index is stored as -1 so that it cannot be mistaken for a row of the
            // module; the test queued next refuses it.
            row.variable = predefined ? -1 : variable;
            Later([variable, predefined](const Declarations &d) { return IsVariable(d, variable, predefined); },
                  variableLine, variableText, "bad signal variable");
            // Only "multiple:" has a second index, the combining function. Its presence is what
            // row.combined records, and a "combine:" action later depends on it.
            if (multiple) {
                const int functionLine = Line();
                const std::string functionText(View());
                if (!Index(function, predefined)) return false;
                Later([function, predefined](const Declarations &d) { return IsFunction(d, function, predefined); },
                      functionLine, functionText, "bad signal declaration");
            }
        } else {
            return Fail();
        }
        // Optional after any channel: the variable that goes with the signal's presence is checked
        // once the variables have been read.
        if (Is("bool:")) {
            Next();
            const int boolLine = Line();
            const std::string boolText(View());
            long boolean;
            if (!Index(boolean, predefined)) return false;
            row.boolean = predefined ? -1 : boolean;
            Later([boolean, predefined](const Declarations &d) { return IsVariable(d, boolean, predefined); }, boolLine,
                  boolText, "bad signal declaration");
        }
        declared_.signalRows.Set(n, row);
    }
    return TableEnd(declared_.signals, "missing signal");
}

namespace {

std::function<bool(long, bool, int, const std::string &)> RelationOperand(ObjectCode &code, bool inputsOnly) {
    return [&code, inputsOnly](long n, bool predefined, int line, const std::string &token) {
        // Looked up at once and not through Later, because ReadModuleStart reads the signals
        // before both relation tables.
        const SignalRow *s = predefined ? nullptr : code.Declared().Signal(n);
        // The return signals of tasks come from outside as inputs do: the source relates them.
        if (!s || (inputsOnly && s->kind != SignalKind::Input && s->kind != SignalKind::InputOutput &&
                   s->kind != SignalKind::Return))
            return code.FailAt(line, token, "bad signal number");
        return true;
    };
}

}  // namespace

bool ObjectCode::Implications() {
    bool given;
    if (!TableStart("implications:", declared_.implications, given) || !given) return !Failed();
    auto operand = RelationOperand(*this, rules_.relationsOfInputs);
    while (Current() == Token::Number) {
        long n;
        if (!Row(declared_.implications, n)) return false;
        // An implication is two bare signal numbers without parentheses, whereas an exclusion is
        // an index list of any length.
        for (int i = 0; i < 2; ++i) {
            long signal;
            bool predefined;
            const int line = Line();
            const std::string token(View());
            if (!Index(signal, predefined) || !operand(signal, predefined, line, token)) return false;
        }
    }
    return TableEnd(declared_.implications, "missing implication");
}

bool ObjectCode::Exclusions() {
    bool given;
    if (!TableStart("exclusions:", declared_.exclusions, given) || !given) return !Failed();
    while (Current() == Token::Number) {
        long n;
        if (!Row(declared_.exclusions, n) || !IndexList(RelationOperand(*this, rules_.relationsOfInputs))) return false;
    }
    return TableEnd(declared_.exclusions, "missing exclusion");
}

bool ObjectCode::Variables() {
    bool given;
    if (!TableStart("variables:", declared_.variables, given) || !given) return !Failed();
    variablePragmas_.ClearSignals();
    declared_.signalRows.ForEach([this](long n, const SignalRow &signal) { variablePragmas_.Signal(int(n), !signal.valued); });
    variablePragmas_.NextVariable();
    readingVariables_ = true;
    while (Current() == Token::Number) {
        long n;
        // The pragmas of the row before stand before its number; none may stand before its type.
        const long before = pragmasRead_;
        variablePragmas_.NextVariable();
        if (Current() != Token::Number) return Fail();
        n = Value();
        const int rowLine = Line();
        const std::string rowText(View());
        Next();
        if (pragmasRead_ != before) return Fail("pragma before the variable's type");
        if (!IsChar(':')) return Fail();
        if (const char *misfit = declared_.variables.Add(n)) return FailAt(rowLine, rowText, misfit);
        Next();
        if (pragmasRead_ != before) return Fail("pragma before the variable's type");
        if (!TypeAndValue()) return false;
    }
    readingVariables_ = false;
    return TableEnd(declared_.variables, "missing variable");
}

bool ObjectCode::Tasks() {
    bool given;
    if (!TableStart("tasks:", declared_.tasks, given) || !given) return !Failed();
    while (Current() == Token::Number) {
        long n;
        if (!Row(declared_.tasks, n) || !Name() || !IndexList(TypesLater(*this)) || !IndexList(TypesLater(*this)))
            return false;
    }
    return TableEnd(declared_.tasks, "missing task");
}

bool ObjectCode::Execs() {
    bool given;
    if (!TableStart("execs:", declared_.execs, given) || !given) return !Failed();
    while (Current() == Token::Number) {
        long n, task, signal;
        bool predefined;
        // A row holds a task, a signal, a list of variables and a list of expressions. Task and
        // signal are checked on the spot, as both tables are complete by now; only the references
        // inside the two lists go through Later.
        if (!Row(declared_.execs, n)) return false;
        int line = Line();
        std::string token = Text();
        if (!Index(task, predefined)) return false;
        if (predefined || !declared_.tasks.Has(task)) return FailAt(line, token, "bad task number");
        line = Line();
        token = Text();
        if (!Index(signal, predefined)) return false;
        if (predefined || !declared_.Signal(signal)) return FailAt(line, token, "bad signal number");
        if (!IndexList(VariablesLater(*this, "bad expression")) || !ExpectChar('(')) return false;
        if (!IsChar(')') && !ExpressionList()) return false;
        if (!ExpectChar(')')) return false;
    }
    return TableEnd(declared_.execs, "missing exec");
}

// Reads one body: a keyword and what it acts on. Signals, variables and execs have been read by
// now, so direct operands are checked at once, while expressions still queue their references. The
// kind and operand are left in row for Actions to keep.
bool ObjectCode::ActionBody(ActionRow &row) {
    static const std::pair<const char *, ActionKind> kinds[] = {
        {"goto:", ActionKind::Goto},       {"present:", ActionKind::Present}, {"output:", ActionKind::Output},
        {"call:", ActionKind::Call},       {"combine:", ActionKind::Combine}, {"reset:", ActionKind::Reset},
        {"if:", ActionKind::If},           {"dsz:", ActionKind::Dsz},         {"start:", ActionKind::Start},
        {"kill:", ActionKind::Kill},       {"suspend:", ActionKind::Suspend}, {"activate:", ActionKind::Activate},
        {"return:", ActionKind::Return},   {"act:", ActionKind::Act}};
    bool known = false;
    for (const auto &kind : kinds)
        if (Is(kind.first)) {
            row.kind = kind.second;
            known = true;
        }
    // Formats that allow one body per action also refuse "act:", which refers to another action.
    if (!known || (row.kind == ActionKind::Act && rules_.singleBodyActions)) return Fail();
    Next();
    if (row.kind == ActionKind::Goto) return true;
    if (row.kind == ActionKind::If) return Expression();
    const int line = Line();
    const std::string token(View());
    long n;
    bool predefined;
    if (!Index(n, predefined)) return false;
    // Among the kinds with an operand only a call accepts a predefined index, so -1 in an accepted
    // call means a predefined procedure.
    row.operand = predefined ? -1 : n;
    const Declarations &d = declared_;
    switch (row.kind) {
    case ActionKind::Present:
        if (predefined || !d.Signal(n)) return FailAt(line, token, "bad signal number");
        return true;
    case ActionKind::Output: {
        const SignalRow *s = predefined ? nullptr : d.Signal(n);
        if (!s) return FailAt(line, token, "bad signal number");
        // A local or exception signal has no name, so no output function to call.
        if (s->kind == SignalKind::Local || s->kind == SignalKind::Exception) return FailAt(line, token, "bad action");
        return true;
    }
    case ActionKind::Combine: {
        const SignalRow *s = predefined ? nullptr : d.Signal(n);
        if (!s) return FailAt(line, token, "bad signal number");
        // Only a value that a function combines may be combined: the readers call that function.
        if (!d.variables.Has(s->variable) || !s->combined) return FailAt(line, token, "bad action");
        return Expression();
    }
    case ActionKind::Reset:
    case ActionKind::Dsz:
        if (predefined || !d.variables.Has(n)) return FailAt(line, token, "bad variable number");
        return true;
    case ActionKind::Start: case ActionKind::Kill: case ActionKind::Suspend: case ActionKind::Activate:
    case ActionKind::Return:
        if (predefined || !d.execs.Has(n)) return FailAt(line, token, "bad exec number");
        return true;
    case ActionKind::Act:
        // Compared with the count and not with the rows, since the action named may be declared
        // further down.
        if (predefined || !InRange(n, d.actions)) return FailAt(line, token, "bad action number");
        return true;
    case ActionKind::Call: {
        if (!IsProcedure(d, n, predefined)) return FailAt(line, token, "bad procedure number");
        long references = 0, values = 0;
        if (!IndexList([this, &references](long v, bool p, int at, const std::string &text) {
                ++references;
                return IsVariable(declared_, v, p) || FailAt(at, text, "bad action");
            }) ||
            !ExpectChar('('))
            return false;
        while (!IsChar(')')) {
            // No comma is wanted before the first value, and one is required before each later
            // one.
            if (values != 0 && !ExpectChar(',')) return false;
            if (!Expression()) return false;
            ++values;
        }
        // A call gives the arguments its procedure takes: a predefined one assigns its one value
        // to its one reference.
        const ProcedureRow *procedure = predefined ? nullptr : d.procedureRows.Find(n);
        // "call: 3 (1,2) (5)" counts 2 references and 1 value, which must equal what procedure 3
        // declared. A predefined procedure has no row, so 1 and 1 are expected in its place.
        if (references != (procedure ? procedure->references : 1) || values != (procedure ? procedure->values : 1))
            return FailAt(line, token, "bad action");
        return ExpectChar(')');
    }
    default:
        return true;
    }
}

bool ObjectCode::Actions() {
    if (!Is("actions:")) return true;
    Next();
    // The object-code reader adds up to three actions of its own after the declared ones.
    if (Current() == Token::Number && Value() > INT_MAX - 3) return Fail("bad table count");
    if (Current() == Token::Number) declared_.actions.Start(Value());
    long count;
    if (!Number(count)) return false;
    while (Current() == Token::Number) {
        long n;
        if (!Row(declared_.actions, n)) return false;
        ActionRow row;
        bool kept = false;
        // One action may have several bodies: the loop goes on while another label follows that is
        // not "end:". Under singleBodyActions it runs once.
        do {
            ActionRow body;
            if (!ActionBody(body)) return false;
            // In a do-while, continue jumps to the loop condition, so reading ends properly after
            // a goto. Gotos leave no trace in the kept row.
            if (body.kind == ActionKind::Goto) continue;
            // The first body that is no goto is kept as it is; a further one turns the row into a
            // Compound with operand -1. So goto, output gives an Output row, and output, reset
            // gives a Compound one.
            row = kept ? ActionRow{ActionKind::Compound, -1} : body;
            kept = true;
        } while (!rules_.singleBodyActions && Current() == Token::Label && !Is("end:"));
        // An action made only of gotos gets no row, although its number counts as given.
        if (kept) declared_.actionRows.Set(n, row);
    }
    // Outside the sc, rows may be missing: an action no code names is never run.
    if (!Is("end:")) return Fail();
    if (rules_.wholeActions && !declared_.actions.Whole()) return Fail("missing action");
    Next();
    return !Failed();
}

bool ObjectCode::Halts() {
    bool given;
    if (!TableStart("halts:", declared_.halts, given)) return false;
    if (given) {
        while (Current() == Token::Number) {
            long n;
            if (!Row(declared_.halts, n)) return false;
        }
        if (!TableEnd(declared_.halts, "missing halt")) return false;
    }
    // Set after the rows, so haltsets inside this table also wait in earlyHalts_ and are checked
    // just below. With no halts table the count is 0, and any halt number recorded earlier is a
    // fault.
    declared_.haltsDeclared = true;
    for (std::size_t i = 0; i < earlyHalts_.size(); ++i)
        if (!InRange(earlyHalts_[i], declared_.halts))
            return FailAt(earlyHaltLines_[i], earlyHaltTexts_[i], "bad halt number");
    earlyHalts_.clear();
    earlyHaltLines_.clear();
    earlyHaltTexts_.clear();
    return true;
}

bool ObjectCode::ReadModuleStart(bool first) {
    // Everything that belongs to one module is cleared here. The last header, its sequential mark
    // and the module names seen stay, because later modules depend on them.
    declared_ = Declarations();
    later_.clear();
    earlyHalts_.clear();
    earlyHaltLines_.clear();
    earlyHaltTexts_.clear();
    readingVariables_ = false;
    // The header word, which a later module may leave out to take the one before.
    if (!Is("module:")) {
        // A header that ends in a colon is scanned as a Label, so both token kinds are accepted,
        // but a keyword is not.
        if (!(Current() == Token::Word || (Current() == Token::Label && !IsKeyword(Text())))) return Fail();
        lastHeader_ = Text();
        const auto &headers = rules_.headers;
        // After a module of the format, another module of it or nothing.
        if (!headers.empty() && std::find(headers.begin(), headers.end(), lastHeader_) == headers.end()) {
            if (!first) return Fail();
            // The readers name a version they do not take, but only once the word is whole: a refused
            // blank right after it is refused first, as every reader's lexer meets it.
            Next();
            // This false comes without a fault of its own: CheckModules just stops, and the input
            // is left to the reader that knows what to say about the version.
            return false;
        }
        // "sequential:" belongs to the header: a module with its own header word sets the mark
        // anew, and one without inherits both.
        Next();
        lastSequential_ = Is("sequential:");
        if (lastSequential_) Next();
    } else if (first) {
        return Fail();
    }
    declared_.header = lastHeader_;
    declared_.sequential = lastSequential_;
    if (Failed() || !Expect("module:")) return false;
    // One file defines a module once: a producer would write its functions twice.
    const std::string name(View());
    const int nameLine = Line();
    if (!Name()) return false;
    // The set lasts as long as the reader, so the comparison covers all modules of the input and
    // not only neighbours.
    if (!moduleNames_.insert(name).second) return FailAt(nameLine, name, "module given twice");
    // The order is part of the format and of the checks: relations and execs look up signals and
    // tasks at once and need those tables complete. An absent table returns true and lets the next
    // reader try the same token, so a table out of order is not consumed here and is left for the
    // module body.
    if (!Instances() || !Types() || !Constants() || !Functions() || !Procedures() || !Signals() ||
        !Implications() || !Exclusions() || !Variables() || !Tasks() || !Execs() || !Actions() || !Halts())
        return false;
    // Only now do all the tables exist that the queued references may name.
    return CheckLater();
}

// Each module is its declarations followed by whatever body reads. The body must consume the
// module through "endmodule:", so that the current token starts the next module or is End. Faults
// are not returned: they stay in the scanner, where the caller finds them.
void CheckModules(Scanner &scanner, const ObjectCodeRules &rules, const std::function<bool(ObjectCode &)> &body) {
    ObjectCode code(scanner, rules);
    code.Next();
    // An input with no module is left to the readers: each refuses a named file that holds none,
    // and some give nothing for an empty standard input.
    if (code.Current() == Token::End) return;
    bool first = true;
    while (!code.Failed() && code.Current() != Token::End) {
        if (!code.ReadModuleStart(first) || !body(code)) return;
        first = false;
    }
}

bool SkipToEndmodule(ObjectCode &code) {
    while (!code.Is("endmodule:")) {
        if (code.Current() == Token::End) return code.Fail();
        code.Next();
    }
    code.Next();
    return !code.Failed();
}

}  // namespace formatcheck
