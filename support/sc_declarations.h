// What the nets of an sc name in its declarations: the counts of its tables and the actions given.
#pragma once

#include <string>
#include <unordered_set>

#include "support/format_scanner.h"

namespace formatcheck {

class ScDeclarations {
public:
    long signals = 0;
    long halts = 0;

    // Reads the header and the declaration tables; true when the scanner then stands on the first
    // token after them.
    bool Check(Scanner &s) {
        bool actions = false;
        long last = -1;
        for (Token t = s.Next(); t != Token::End; t = s.Next()) {
            if (t == Token::Label) {
                const std::string &w = s.Text();
                if (w == "nets:") return true;
                if (w == "signals:" || w == "halts:") {
                    long *count = w == "signals:" ? &signals : &halts;
                    if (s.Next() != Token::Number) break;
                    *count = s.Value();
                } else if (w == "actions:") {
                    actions = true;
                    s.Next();
                } else if (w == "end:") {
                    actions = false;
                }
            } else if (t == Token::Number) {
                last = s.Value();
            } else if (t == Token::Char && s.Text() == ":" && actions && last >= 0) {
                actions_.insert(last);
            }
            if (t != Token::Number) last = -1;
        }
        s.Fail("syntax error");
        return false;
    }
    bool HasAction(long n) const { return actions_.count(n) != 0; }
    void CheckNetPragma(Scanner &) const {}
    void CheckEnd(Scanner &s) const { s.AtEnd(); }

private:
    std::unordered_set<long> actions_;
};

}  // namespace formatcheck
