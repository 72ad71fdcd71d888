#include "automaton/pragma.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

namespace trov {

std::ostream &operator<<(std::ostream &out, const Pragma &pragma) {
    pragma.Print(out);
    return out;
}

// A keyword consists of lowercase letters and '_' with a ':' directly behind. "lc: 3 4 1" splits
// into "lc" and " 3 4 1", both still inside the caller's buffer; "Foo:1" stops at its first letter
// and gives a null keyword and the unchanged text.
void Pragma::SkipKeyword(char *text, char **keyword, char **rest) {
    char *p = text;
    while ((*p >= 'a' && *p <= 'z') || *p == '_') ++p;
    if (*p == ':') {
        *p = 0;
        *keyword = text;
        *rest = p + 1;
    } else {
        *keyword = nullptr;
        *rest = text;
    }
}

// Undoes the cut made by SkipKeyword: strlen finds the 0 that replaced the ':'. On any other
// string this would overwrite the real terminator.
void Pragma::GlueKeyword(char *keyword) { keyword[std::strlen(keyword)] = ':'; }

// White space before the number is skipped, and so is any other character that is not a digit
// (a letter, ':' or '_' that the lexer let into the text); the number ends at the first
// character after its digits, where the cursor stays.
int Pragma::ParseInt(char **cursor) {
    char *p = *cursor;
    while (*p && !std::isdigit(static_cast<unsigned char>(*p))) ++p;
    char *start = p;
    while (std::isdigit(static_cast<unsigned char>(*p))) ++p;
    *cursor = p;
    // strtol gets a copy of the digits alone; when none were found the copy is empty and the
    // result is 0.
    return static_cast<int>(std::strtol(std::string(start, p).c_str(), nullptr, 10));
}

Pragma *Pragma::Parse(char *text) {
    char *keyword, *rest;
    SkipKeyword(text, &keyword, &rest);
    if (!keyword) return new UnknownPragma(text);
    // A further word needs a Kind here and the same word at that number in
    // SignalIncarnRefPragma::Print.
    static const struct {
        const char *word;
        int kind;
    } incarnations[] = {{"sip", SignalIncarnRefPragma::sip},   {"siu", SignalIncarnRefPragma::siu},
                        {"sies", SignalIncarnRefPragma::sies}, {"sius", SignalIncarnRefPragma::sius},
                        {"sips", SignalIncarnRefPragma::sips}, {"sias", SignalIncarnRefPragma::sias}};
    if (!std::strcmp(keyword, "lc")) return new SourceRefPragma(rest, 0);
    if (!std::strcmp(keyword, "lc_end")) return new SourceEndRefPragma(rest, 1);
    for (const auto &i : incarnations)
        if (!std::strcmp(keyword, i.word))
            return new SignalIncarnRefPragma(static_cast<SignalIncarnRefPragma::Kind>(i.kind), rest);
    if (!std::strcmp(keyword, "sigval")) return new SigValPragma(rest);
    if (!std::strcmp(keyword, "preval")) return new PreValPragma(rest);
    if (!std::strcmp(keyword, "sigbool")) return new SigBoolPragma(rest);
    if (!std::strcmp(keyword, "count")) return new CountPragma;
    GlueKeyword(keyword);
    return new UnknownPragma(text);
}

UnknownPragma::UnknownPragma(const char *text) : text_(new char[std::strlen(text) + 1]) {
    std::strcpy(text_, text);
}

UnknownPragma::~UnknownPragma() { delete[] text_; }

void UnknownPragma::Print(std::ostream &out) const { out << "%" << text_ << "%"; }

SourceRefPragma::SourceRefPragma(char *text, int end) : end(end) {
    line = ParseInt(&text);
    column = ParseInt(&text);
    instance = ParseInt(&text);
}

void SourceRefPragma::Print(std::ostream &out) const {
    out << "%lc: " << line << " " << column << " " << instance << "%";
}

SourceEndRefPragma::SourceEndRefPragma(char *text, int end) : end(end) {
    line = ParseInt(&text);
    column = ParseInt(&text);
    instance = ParseInt(&text);
}

void SourceEndRefPragma::Print(std::ostream &out) const {
    out << "%lc_end: " << line << " " << column << " " << instance << "%";
}

SignalIncarnRefPragma::SignalIncarnRefPragma(Kind kind, char *text) : kind(kind) {
    signal = ParseInt(&text);
    incarnation = ParseInt(&text);
    line = ParseInt(&text);
    column = ParseInt(&text);
    instance = ParseInt(&text);
    end = 0;
}

SignalIncarnRefPragma::SignalIncarnRefPragma(int signal, int incarnation, int kind, int line,
                                             int column, int instance, int end)
    : SourceRefPragma(line, column, instance, end), signal(signal), incarnation(incarnation),
      kind(kind) {}

Pragma *SignalIncarnRefPragma::Clone() const {
    return new SignalIncarnRefPragma(signal, incarnation, kind, line, column, instance, end);
}

void SignalIncarnRefPragma::Print(std::ostream &out) const {
    static const char *const words[] = {"sip: ", "siu: ", "sies: ", "sius: ", "sips: ", "sias: "};
    out << "%";
    // kind is a plain int that the other constructor takes unchecked; a value outside the table
    // prints no word instead of reading beyond it.
    if (kind >= 0 && kind <= 5) out << words[kind];
    out << signal << " " << incarnation << " " << line << " " << column << " " << instance << "%";
}

void CountPragma::Print(std::ostream &out) const { out << "%count:%"; }

SigValPragma::SigValPragma(char *text) : ValuePragma(ParseInt(&text)) {}
PreValPragma::PreValPragma(char *text) : ValuePragma(ParseInt(&text)) {}
SigBoolPragma::SigBoolPragma(char *text) : ValuePragma(ParseInt(&text)) {}

void SigValPragma::Print(std::ostream &out) const { out << "%sigval: " << value << "%"; }
void PreValPragma::Print(std::ostream &out) const { out << "%preval: " << value << "%"; }
void SigBoolPragma::Print(std::ostream &out) const { out << "%sigbool: " << value << "%"; }

void PragmaList::Print(std::ostream &out, int style) const {
    const char *separator = ListSeparator(style);
    for (Cell *c = first_; c != nullptr; c = c->next) {
        if (c != first_) out << separator;
        c->element->Print(out);
    }
}

// The cells stay, with null elements, so a second call does nothing. Print must not follow, as it
// uses the element of each cell.
void PragmaList::DeletePragmas() {
    for (Cell *c = first_; c != nullptr; c = c->next) {
        delete c->element;
        c->element = nullptr;
    }
}

}  // namespace trov
