// The sc after its declarations: the table of nets, each an equation over nets of the table, and
// the end of the module. A net line takes the one form every reader of the sc reads alike; what
// one of them refuses, the check refuses at the line where that reader would.
#include <string>

#include "support/format_checks.h"
#include "support/net_rows.h"
#include "support/sc_declarations.h"

namespace formatcheck {

namespace {

// The table of nets of sc: "nets:" N "registers:" R "signals:" S, the net lines, "end:".
class NetsCheck {
public:
    NetsCheck(Scanner &scanner, const ScDeclarations &declared) : s_(scanner), declared_(declared) {}

    // The scanner stands on "nets:"; returns standing after the module's "endmodule:".
    void Run() {
        if (!Counts()) return;
        s_.Next();
        while (!s_.Failed() && s_.Current() == Token::Number) NetLine();
        if (s_.Failed()) return;
        if (!IsLabel("end:")) return Refuse("syntax error");
        if (long missing = rows_.FirstMissing(nets_); missing >= 0)
            return Refuse("net " + std::to_string(missing) + " has no net line");
        if (registers_ != declaredRegisters_) return Refuse("fewer registers than declared");
        if (halting_ < 0) return Refuse("no halting net");
        if (return_ < 0) return Refuse("no return net");
        s_.Next();
        if (!IsLabel("endmodule:")) Refuse("syntax error");
    }

private:
    bool IsLabel(const char *word) const { return s_.Current() == Token::Label && s_.Text() == word; }
    bool IsChar(char c) const { return s_.Current() == Token::Char && s_.Text()[0] == c; }
    void Refuse(const std::string &what) { s_.Fail(what); }

    // The next token is a number: its value, or -1 and a fault.
    long NextNumber() {
        if (s_.Next() != Token::Number) {
            Refuse("syntax error");
            return -1;
        }
        return s_.Value();
    }
    bool NextLabel(const char *word) {
        s_.Next();
        if (IsLabel(word)) return true;
        Refuse("syntax error");
        return false;
    }

    bool Counts() {
        if (!IsLabel("nets:")) {
            Refuse("syntax error");
            return false;
        }
        nets_ = NextNumber();
        if (nets_ < 0) return false;
        // Past this, the readers' tables of nets and their orders no longer fit an int.
        if (nets_ > (1L << 28)) {
            Refuse("too many nets");
            return false;
        }
        if (!NextLabel("registers:")) return false;
        declaredRegisters_ = NextNumber();
        if (declaredRegisters_ < 0) return false;
        if (declaredRegisters_ > nets_) {
            Refuse("more registers than nets");
            return false;
        }
        if (!NextLabel("signals:")) return false;
        return NextNumber() >= 0;
    }

    // A signal, an action or a halt that a net names: the next token, a row of its table.
    bool NextSignal() {
        long n = NextNumber();
        if (n < 0) return false;
        if (n >= declared_.signals) Refuse("bad signal number");
        return !s_.Failed();
    }
    bool NextAction() {
        long n = NextNumber();
        if (n < 0) return false;
        if (!declared_.HasAction(n)) Refuse("bad action number");
        return !s_.Failed();
    }

    // A net operand, the token just read: a net of the table, "$0" or "$1". Reads the token after it.
    void Reference() {
        if (s_.Current() == Token::Number) {
            if (s_.Value() >= nets_) return Refuse("bad net number");
        } else if (IsChar('$')) {
            // "$" and its digits are one word to some readers: nothing stands between them.
            if (s_.Next() != Token::Number || s_.Spaced()) return Refuse("syntax error");
            if (s_.Value() > 1) return Refuse("bad constant net");
        } else {
            return Refuse("syntax error");
        }
        s_.Next();
    }
    void SignedReference() {
        if (IsChar('!')) s_.Next();
        Reference();
    }

    // An expression from the token just read: an operand, negated or not, or "and:" or "or:" and
    // a list of them in parentheses. Reads the token after it.
    void Expression() {
        if (IsLabel("and:") || IsLabel("or:")) return List();
        SignedReference();
    }
    void List() {
        s_.Next();
        if (!IsChar('(')) return Refuse("syntax error");
        s_.Next();
        while (!s_.Failed() && !IsChar(')')) SignedReference();
        s_.Next();
    }

    // "access:" and its list of nets, when the token just read starts one. Reads the token after it.
    void Access() {
        if (!IsLabel("access:")) return;
        s_.Next();
        if (!IsChar('(')) return Refuse("syntax error");
        s_.Next();
        while (!s_.Failed() && !IsChar(')')) Reference();
        s_.Next();
    }

    // "reg:", the initial value "$0" or "$1" and the one net the register takes; the token just
    // read is "reg:". Reads the token after it.
    void Register() {
        if (!IsLabel("reg:")) return Refuse("syntax error");
        s_.Next();
        if (!IsChar('$')) return Refuse("syntax error");
        if (s_.Next() != Token::Number || s_.Spaced()) return Refuse("syntax error");
        if (s_.Value() > 1) return Refuse("bad register initial value");
        if (++registers_ > declaredRegisters_) return Refuse("more registers than declared");
        s_.Next();
        Reference();
    }

    void NetLine() {
        long number = s_.Value();
        s_.Next();
        if (!IsChar(':')) return Refuse("syntax error");
        if (number >= nets_) return Refuse("bad net number");
        if (!rows_.Add(number)) return Refuse("net " + std::to_string(number) + " defined twice");
        if (s_.Next() != Token::Word) return Refuse("syntax error");
        s_.Next();
        Body(number);
        while (!s_.Failed() && s_.Current() == Token::Pragma) {
            declared_.CheckNetPragma(s_);
            s_.Next();
        }
    }

    // What follows a net's name, up to its pragmas.
    void Body(long number) {
        if (s_.Current() != Token::Label) return Expression();
        const std::string &word = s_.Text();
        if (word == "in:") {
            if (!NextSignal() || !NextLabel("ift:") || !NextAction()) return;
            s_.Next();
            return Access();
        }
        if (word == "out:") {
            if (!NextSignal() || !NextLabel("act:") || !NextAction()) return;
        } else if (word == "ift:" || word == "act:") {
            if (!NextAction()) return;
        } else if (word == "sig:") {
            if (!NextSignal()) return;
        } else if (word == "return:") {
            if (NextNumber() < 0) return;
            if (return_ >= 0) return Refuse("return net given twice");
            return_ = number;
        } else if (word == "halting:") {
            if (halting_ >= 0) return Refuse("halting net given twice");
            halting_ = number;
        } else if (word == "selectinc:") {
        } else if (word == "single:") {
            // A single signal's presence: the nets that emit it, of which at most one may be true.
            if (!NextSignal()) return;
            s_.Next();
            Access();
            if (!IsLabel("or:")) return Refuse("syntax error");
            return List();
        } else if (word == "halt:") {
            // A pause's register: the readers take its access list on different sides of the halt.
            long halt = NextNumber();
            if (halt < 0) return;
            if (halt >= declared_.halts) return Refuse("bad halt number");
            s_.Next();
            return Register();
        } else if (word == "access:") {
            Access();
            return IsLabel("reg:") ? Register() : Expression();
        } else if (word == "reg:") {
            return Register();
        } else {
            return Expression();
        }
        s_.Next();
        Access();
        Expression();
    }

    Scanner &s_;
    const ScDeclarations &declared_;
    long nets_ = 0;
    long declaredRegisters_ = 0;
    long registers_ = 0;
    long halting_ = -1;
    long return_ = -1;
    NetRows rows_;
};

}  // namespace

void CheckSc(Scanner &scanner) {
    ScDeclarations declared;
    if (!declared.Check(scanner)) return;
    NetsCheck(scanner, declared).Run();
    if (!scanner.Failed()) declared.CheckEnd(scanner);
}

}  // namespace formatcheck
