// The sc after its declarations: the table of nets, each an equation over nets of the table, and
// the end of the module. A net line takes the one form every reader of the sc reads alike; what
// one of them refuses, the check refuses, at the line of the net or of the token at fault.
#include <string>
#include <string_view>

#include "support/format_checks.h"
#include "support/net_rows.h"
#include "support/object_code_check.h"

namespace formatcheck {

using namespace std::string_view_literals;

namespace {

// The table of nets of sc: "nets:" N "registers:" R "signals:" S, the net lines, "end:", then
// "endmodule:".
class NetsCheck {
public:
    explicit NetsCheck(ObjectCode &code) : code_(code), declared_(code.Declared()) {}

    // The current token is the first after the declarations.
    bool Run() {
        if (!Counts()) return false;
        Next();
        if (PragmaRead()) return Refuse("syntax error");
        while (!code_.Failed() && code_.Current() == Token::Number) NetLine();
        if (code_.Failed()) return false;
        if (!Is("end:")) return Refuse("syntax error");
        if (long missing = rows_.FirstMissing(nets_); missing >= 0)
            return Refuse("net " + std::to_string(missing) + " has no net line");
        if (registers_ != declaredRegisters_) return Refuse("fewer registers than declared");
        if (halting_ < 0) return Refuse("no halting net");
        if (return_ < 0) return Refuse("no return net");
        Next();
        if (PragmaRead() || !Is("endmodule:")) return Refuse("syntax error");
        // Another module may follow (a program of several main modules), or the end of the input.
        Next();
        if (PragmaRead()) return Refuse("syntax error");
        return !code_.Failed();
    }

private:
    bool Is(std::string_view label) const { return code_.Is(label); }
    bool IsChar(char c) const { return code_.IsChar(c); }
    bool Refuse(const std::string &what) {
        code_.GetScanner().Fail(what);
        return false;
    }

    // The next token; the pragmas before it are checked on the way (ObjectCode::Next). A pragma
    // ends a net line: the token after it opens the next line or ends the table.
    void Next() {
        const long pragmas = code_.PragmasRead();
        code_.Next();
        pragmaBefore_ = code_.PragmasRead() != pragmas;
        if (pragmaBefore_ && misplacedLine_ < 0) {
            // Taken by the line's form below, this token would be one after a pragma.
            candidateLine_ = code_.Line();
            candidateText_ = code_.View();
        }
    }
    bool PragmaRead() const { return pragmaBefore_; }
    // The token just read belongs to the net line: no pragma may stand before it.
    void Take() {
        if (pragmaBefore_ && misplacedLine_ < 0) {
            misplacedLine_ = candidateLine_;
            misplacedText_ = candidateText_;
        }
    }
    void NextTaken() {
        Next();
        Take();
    }

    // The next token is a number: its value, or -1 and a fault.
    long NextNumber() {
        NextTaken();
        if (code_.Current() != Token::Number) {
            Refuse("syntax error");
            return -1;
        }
        return code_.Value();
    }
    bool NextLabel(const char *word) {
        NextTaken();
        return Is(word) || Refuse("syntax error");
    }

    bool Counts() {
        if (!Is("nets:")) return Refuse("syntax error");
        nets_ = NextNumber();
        if (nets_ < 0) return false;
        // Past this, the readers' tables of nets and their orders no longer fit an int.
        if (nets_ > (1L << 28)) return Refuse("too many nets");
        if (!NextLabel("registers:")) return false;
        declaredRegisters_ = NextNumber();
        if (declaredRegisters_ < 0) return false;
        if (declaredRegisters_ > nets_) return Refuse("more registers than nets");
        if (!NextLabel("signals:") || NextNumber() < 0) return false;
        if (misplacedLine_ >= 0) return code_.FailAt(misplacedLine_, misplacedText_, "syntax error");
        return true;
    }

    // A signal or an action that a net names: the next token, a row of its table; a test names an
    // action that tests, an action net one that acts.
    bool NextSignal() {
        long n = NextNumber();
        if (n < 0) return false;
        return declared_.signals.Has(n) || Refuse("bad signal number");
    }
    enum class Acting { Tests, Acts };
    bool NextAction(Acting acting) {
        long n = NextNumber();
        if (n < 0) return false;
        bool fits = acting == Acting::Tests ? declared_.IsTestAction(n) : declared_.IsSequenceAction(n);
        return fits || Refuse("bad action number");
    }

    // After "$0" or "$1", a token glued to it (a letter, a digit, '_' or '$') would make one word
    // of both to some readers: "$1$0" is no constant. The token after the constant is current.
    bool GluedToConstant() const {
        if (pragmaBefore_ || code_.GetScanner().Spaced() || code_.Text().empty()) return false;
        const char c = code_.Text()[0];
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$';
    }

    // A net operand, the token just read: a net of the table, "$0" or "$1". Reads the token after it.
    void Reference() {
        Take();
        bool constant = false;
        if (code_.Current() == Token::Number) {
            if (code_.Value() >= nets_) {
                Refuse("bad net number");
                return;
            }
        } else if (IsChar('$')) {
            // "$" and its digits are one word to some readers: nothing stands between them.
            NextTaken();
            if (code_.Current() != Token::Number || code_.GetScanner().Spaced()) {
                Refuse("syntax error");
                return;
            }
            if (code_.Value() > 1) {
                Refuse("bad constant net");
                return;
            }
            constant = true;
        } else {
            Refuse("syntax error");
            return;
        }
        Next();
        if (constant && GluedToConstant()) Refuse("syntax error");
    }
    void SignedReference() {
        if (IsChar('!')) NextTaken();
        Reference();
    }

    // An expression from the token just read: an operand, negated or not, or "and:" or "or:" and
    // a list of them in parentheses. Reads the token after it.
    void Expression() {
        if (Is("and:") || Is("or:")) return List();
        SignedReference();
    }
    void List() { Parenthesised(&NetsCheck::SignedReference); }
    // The word just read, then "(" the elements ")"; reads the token after them.
    void Parenthesised(void (NetsCheck::*element)()) {
        Take();
        NextTaken();
        if (!IsChar('(')) {
            Refuse("syntax error");
            return;
        }
        NextTaken();
        while (!code_.Failed() && !IsChar(')')) (this->*element)();
        Take();
        Next();
    }

    // "access:" and its list of nets, when the token just read starts one. Reads the token after it.
    void Access() {
        if (Is("access:")) Parenthesised(&NetsCheck::Reference);
    }

    // "reg:", the initial value "$0" or "$1" and the one net the register takes (the analyser
    // reads no other operand); the token just read is "reg:". Reads the token after it.
    void Register() {
        Take();
        if (!Is("reg:")) {
            Refuse("syntax error");
            return;
        }
        NextTaken();
        if (!IsChar('$')) {
            Refuse("syntax error");
            return;
        }
        NextTaken();
        if (code_.Current() != Token::Number || code_.GetScanner().Spaced()) {
            Refuse("syntax error");
            return;
        }
        if (code_.Value() > 1) {
            Refuse("bad register initial value");
            return;
        }
        if (++registers_ > declaredRegisters_) {
            Refuse("more registers than declared");
            return;
        }
        Next();
        if (GluedToConstant()) {
            Refuse("syntax error");
            return;
        }
        Reference();
    }

    void NetLine() {
        const long number = code_.Value();
        NextTaken();
        if (!IsChar(':')) {
            Refuse("syntax error");
            return;
        }
        if (number >= nets_) {
            Refuse("bad net number");
            return;
        }
        if (!rows_.Add(number)) {
            Refuse("net " + std::to_string(number) + " defined twice");
            return;
        }
        NextTaken();
        if (code_.Current() != Token::Word) {
            Refuse("syntax error");
            return;
        }
        NextTaken();
        // A '$' written against the name makes one word of both to some readers: "N$0" is a name
        // and no constant after it.
        if (IsChar('$') && !code_.GetScanner().Spaced()) {
            Refuse("syntax error");
            return;
        }
        Body(number);
        if (!code_.Failed() && misplacedLine_ >= 0) code_.FailAt(misplacedLine_, misplacedText_, "syntax error");
    }

    // What follows a net's name, up to its pragmas.
    void Body(long number) {
        if (code_.Current() != Token::Label) return Expression();
        const std::string word(code_.View());
        if (word == "in:"sv) {
            if (!NextSignal() || !NextLabel("ift:") || !NextAction(Acting::Tests)) return;
            Next();
            return Access();
        }
        if (word == "out:"sv) {
            if (!NextSignal() || !NextLabel("act:") || !NextAction(Acting::Acts)) return;
        } else if (word == "ift:"sv) {
            if (!NextAction(Acting::Tests)) return;
        } else if (word == "act:"sv) {
            if (!NextAction(Acting::Acts)) return;
        } else if (word == "sig:"sv) {
            if (!NextSignal()) return;
        } else if (word == "return:"sv) {
            if (NextNumber() < 0) return;
            if (return_ >= 0) {
                Refuse("return net given twice");
                return;
            }
            return_ = number;
        } else if (word == "halting:"sv) {
            if (halting_ >= 0) {
                Refuse("halting net given twice");
                return;
            }
            halting_ = number;
        } else if (word == "selectinc:"sv) {
        } else if (word == "single:"sv) {
            // A single signal's presence: the nets that emit it, of which at most one may be true.
            if (!NextSignal()) return;
            Next();
            Access();
            if (!Is("or:")) {
                Refuse("syntax error");
                return;
            }
            return List();
        } else if (word == "halt:"sv) {
            // A pause's register: the readers take its access list on different sides of the halt.
            long halt = NextNumber();
            if (halt < 0) return;
            if (!declared_.halts.Has(halt)) {
                Refuse("bad halt number");
                return;
            }
            NextTaken();
            return Register();
        } else if (word == "access:"sv) {
            Access();
            return Is("reg:") ? Register() : Expression();
        } else if (word == "reg:"sv) {
            return Register();
        } else {
            return Expression();
        }
        Next();
        Access();
        Expression();
    }

    ObjectCode &code_;
    const Declarations &declared_;
    long nets_ = 0;
    long declaredRegisters_ = 0;
    long registers_ = 0;
    long halting_ = -1;
    long return_ = -1;
    NetRows rows_;
    bool pragmaBefore_ = false;
    int candidateLine_ = 0;
    std::string candidateText_;
    int misplacedLine_ = -1;
    std::string misplacedText_;
};

}  // namespace

void CheckSc(Scanner &scanner) {
    CheckModules(scanner, ObjectCodeRules::Sc(), [](ObjectCode &code) {
        const std::string &header = code.Declared().header;
        if (header == "sc6:"sv || header == "scs6:"sv) return NetsCheck(code).Run();
        // Another header is each reader's to judge by its own version rule: the analyser alone
        // reads the older sc5_2 form, with net forms of its own, and the others refuse it.
        while (code.Current() != Token::End) code.Next();
        return !code.Failed();
    });
}

}  // namespace formatcheck
