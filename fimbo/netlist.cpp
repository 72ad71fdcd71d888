/*
 * Reads blif text from standard input and adds its covers and latches to a module that already
 * exists. ReadNetlist makes one Reader; its Read runs the generated parser, which pulls tokens
 * through blifyylex from Lex and works through the Reader's members. Those members also steer the
 * lexer: CoverHeader makes blanks count as tokens and Cover ends that, so their order around the
 * rows matters. Names on lines that are not read are collected during the parse and checked once
 * the whole netlist has been bound.
 */
#include "fimbo/netlist.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "fimbo/messages.h"
#include "fimbo/netlist_reader.h"
#include "support/errors.h"
#include "support/lexer.h"
#include "tessil/token_buffer.h"

#include "blif_grammar.h"

namespace fimbo {

const char NotBuiltYet[] = "the ssc writer is not built yet";

namespace {

// The keywords of the netlist and their tokens.
const struct {
    const char *name;
    int token;
} blifKeyWords[] = {
    {".model", MODEL}, {".inputs", INPUTS}, {".outputs", OUTPUTS}, {".names", NAMES}, {".latch", LATCH},
    {".clock", CLOCK}, {".subckt", SUBCKT}, {".search", SEARCH}, {".end", END},
    // Don't-care networks: the lexer drops them up to the model's .end.
    {".exdc", SKIPPED}, {".idc", SKIPPED},
    {".area", SKIPPED}, {".delay", SKIPPED}, {".wire_load_slope", SKIPPED}, {".wire", SKIPPED},
    {".input_arrival", SKIPPED}, {".default_input_arrival", SKIPPED}, {".output_required", SKIPPED},
    {".default_output_required", SKIPPED}, {".input_drive", SKIPPED}, {".default_input_drive", SKIPPED},
    {".output_load", SKIPPED}, {".default_output_load", SKIPPED},
    // Logic defined elsewhere: not read, but the names are kept (see CheckDroppedLines).
    {".gate", SUBCKT}, {".mlatch", SUBCKT},
};

bool IsLetter(int c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(int c) { return c >= '0' && c <= '9'; }
bool StartsWord(int c) { return IsLetter(c) || c == '_' || c == '[' || c == '.' || c == '/'; }
// A "[" can start a word but not continue one, and digits and ":" can continue one but not start
// it. With the closing "]" taken by ScanWord, "[12]" is one word.
bool InWord(int c) { return IsLetter(c) || IsDigit(c) || c == '_' || c == ':' || c == '/' || c == '.'; }

}  // namespace

namespace blif {

Reader::Reader(const char *name, Module &module, const Settings &settings)
    : name(name), module(module), settings(settings) {
    // The keys are views of the literals in the static table, so they outlive the reader. Lex
    // relies on this when it keeps a keyword's data() as a C string.
    for (const auto &k : blifKeyWords) keywords.emplace(k.name, k.token);
}

void Reader::SetText(const char *what) {
    buffer.Clear();
    buffer.Append(what, std::strlen(what));
}

void Reader::LexicalError() {
    SyntaxError();
    std::exit(1);  // the syntax error's report ends the run
}

// Before the first token there may be no text yet, hence the empty string.
void Reader::SyntaxError() const { SyntaxError_Syntax(name, input.Line(), text ? text : ""); }

// Each "%" closes one text and opens the next. In "# x%y%signature: 42%" the second "%" tests "y"
// and fails, and the third tests "signature: 42" and gives 42. The word must follow its "%"
// directly, and a text with no closing "%" is not tested. The line end stays the current character
// for the caller.
bool Reader::ScanSignatureComment(unsigned &value) {
    bool found = false;
    bool inText = false;
    std::string field;
    for (int c = input.Current(); c != '\n'; c = Next()) {
        if (c == EOF) {
            SetText("end of file");
            LexicalError();
        }
        // Once the value is found the loop still runs on, to use up the rest of the line.
        if (found || c != '%') {
            if (inText && !found) field += char(c);
            continue;
        }
        if (inText) {
            // A text closed: is it the signature?
            const char *p = field.c_str();
            if (!std::strncmp(p, "signature:", 10)) {
                p += 10;
                while (*p == ' ' || *p == '\t') p++;
                // Read as the unsigned value blesk writes; a negative one is taken modulo 2^32.
                bool negative = *p == '-';
                const char *digits = negative || *p == '+' ? p + 1 : p;
                char *end = nullptr;
                // The digit test keeps strtoull from accepting blanks or a second sign of its own;
                // without a digit, end stays null and the text is passed over. "-1" becomes 0 - 1,
                // that is 4294967295.
                unsigned long long v = IsDigit(*digits) ? std::strtoull(digits, &end, 10) : 0;
                if (end && end != digits) {
                    value = negative ? 0u - unsigned(v) : unsigned(v);
                    found = true;
                    continue;
                }
            }
        }
        inText = true;  // the closing "%" opens the next text
        field.clear();
    }
    return found;
}

void Reader::SkipComment() {
    // Stops with the line end as the current character, so that Lex still counts the line and can
    // return NL for it.
    for (int c = Next(); c != '\n'; c = Next())
        if (c == EOF) {
            SetText("end of file");
            LexicalError();
        }
}

int Reader::ScanWord() {
    buffer.Clear();
    buffer.Add(char(input.Current()));
    while (InWord(Next())) buffer.Add(char(input.Current()));
    if (input.Current() == ']') {
        buffer.Add(']');
        Next();
    }
    // The whole word must match, case included: ".names2" is a NAME.
    auto keyword = keywords.find(text);
    return keyword != keywords.end() ? keyword->second : NAME;
}

int Reader::Lex(Value &value) {
    // Each token leaves the character after it as the current one, so a new one is read only when
    // none is held.
    if (!input.LookaheadRead()) Next();
    for (;;) {
        int c = input.Current();
        if (c == EOF) {
            input.Reset();
            SetText("end of file");
            return 0;
        }
        if (StartsWord(c)) {
            int token = ScanWord();
            if (token == MODEL) {
                lineEnds = true;
                signatureExpected = false;
            }
            // A copy is needed because the next token overwrites text.
            if (token == NAME) value.name = CopyText(text, std::size_t(length));
            if (token == SUBCKT) {
                // Kept for DroppedName, which the parser calls for names further along; the line
                // is that of the keyword, even if the names stand on continuation lines.
                droppedKind = keywords.find(text)->first.data();  // the keyword as listed
                droppedLine = input.Line();
            }
            // Other SKIPPED keywords go to the parser as tokens; only these two swallow the lines
            // after them here.
            if (token == SKIPPED && (!std::strcmp(text, ".exdc") || !std::strcmp(text, ".idc")))
                return SkipDontCare(value);
            return token;
        }
        if (IsDigit(c)) {
            buffer.Clear();
            buffer.Add(char(c));
            Next();
            // While a signature is still expected, "123" is one NUMBER. Afterwards it is ONE, TWO,
            // THREE, since the digits of a cover row such as "1-0" each stand for themselves.
            if (signatureExpected && c != '0') {
                while (IsDigit(input.Current())) {
                    buffer.Add(char(input.Current()));
                    Next();
                }
                return NUMBER;
            }
            switch (c) {
            case '0': return ZERO;
            case '1': return ONE;
            case '2': return TWO;
            case '3': return THREE;
            default: return DIGIT;
            }
        }
        switch (c) {
        case '#': {
            unsigned signature = 0;
            if (signatureExpected) {
                Next();
                if (ScanSignatureComment(signature)) {
                    signatureExpected = false;
                    // This path takes the line end itself, so it must count the line here; the
                    // case for line ends never sees it.
                    input.NewLine();
                    Next();
                    value.signature = signature;
                    SetText("signature");
                    return SIGNATURE;
                }
            } else {
                SkipComment();
            }
            continue;  // the line end is next
        }
        case '\\':
            // A continued line is counted but gives no NL, so the parser sees one long line.
            if (Next() == '\n') {
                input.NewLine();
                Next();
                continue;
            }
            SetText("\\");
            return '\\';
        case '\n':
            input.NewLine();
            // The line is counted before NL is returned, so an action run on NL sees the number of
            // the next line. Before ".model", line ends are dropped.
            if (lineEnds) {
                SetText("\\n");
                Next();
                return NL;
            }
            Next();
            continue;
        case ' ':
        case '\t':
        case '\f':
            while (Next() == ' ' || input.Current() == '\t' || input.Current() == '\f') {}
            if (separators) {
                SetText(" ");
                return SEP;
            }
            continue;
        default:
            buffer.Clear();
            if (c == 0) SetText("\\0");
            else buffer.Add(char(c));
            Next();
            // A zero byte is returned as 1, because 0 tells the parser that the input has ended.
            return c == '-' ? '-' : c == '=' ? '=' : c == 0 ? 1 : c;
        }
    }
}

int Reader::SkipDontCare(Value &value) {
    for (;;) {
        int token = Lex(value);
        // The parser never sees these names, so they are freed here. Only END or 0 is returned, so
        // the stale pointer in value is not read.
        if (token == NAME) delete[] value.name;
        if (token == END || token == 0) return token;
    }
}

// A wire that the netlist reads but nothing it reads drives, named by a line it does not read:
// that line would have defined it, and without it the result would be wrong.
void Reader::CheckDroppedLines() {
    const std::pair<const std::string, DroppedLine> *first = nullptr;
    for (const auto &entry : droppedNames) {
        NetIdent *ident = module.FindIdent(entry.first.c_str());
        // A dropped name is harmless if the module does not know it, or if it is defined or an
        // input.
        if (!ident || ident->IsDefined() || ident->IsInput()) continue;
        // The map runs in name order, so the lowest line has to be searched for; on a tie the
        // first name in that order stays.
        if (!first || entry.second.line < first->second.line) first = &entry;
    }
    if (first) DroppedLineUsed_Fatal(first->second.kind, first->first.c_str(), name, first->second.line);
}

void Reader::Read() {
    input.Start(stdin, name);
    if (blifyyparse(*this) != 0) SyntaxError();
    // Both steps wait for the whole parse, as a wire may be read before the line that drives it.
    module.Bind();
    CheckDroppedLines();
}

void Reader::NoSignature() {
    if (settings.minorWarnings) MissingSignature_Warn();
}

void Reader::CheckSignature(unsigned signature) {
    // The module's check comes first in the condition, so it runs even when minor warnings are
    // off; a mismatch only warns.
    if (!module.CheckSignature(signature) && settings.minorWarnings) BadSignature_Warn();
}

NetIdent &Reader::Wire(char *name) {
    NetIdent &ident = module.AddIdent(name, 0);
    delete[] name;
    return ident;
}

void Reader::CoverHeader(NetIdentList &names) {
    // The line end of the header has been read: the header is on the line before.
    NetIdent *out = nullptr;
    NetIdentListIterator next(names);
    while (NetIdent *i = next()) out = i;
    out->SetLine(input.Line() - 1);
    separators = true;
}

void Reader::Cover(NetIdentList &names, SingleOutputList &rows) {
    separators = false;
    NetIdentList *ins = new NetIdentList;
    NetIdent *out = nullptr;
    NetIdentListIterator next(names);
    // A name joins the inputs only when another follows it: "a b c" gives inputs a and b and
    // output c, and a single name gives an output with no inputs.
    while (NetIdent *i = next()) {
        if (out) ins->Append(*out);
        out = i;
    }
    // Only the list is finished with; the identifiers it named are still used below.
    delete &names;
    module.AddNetToList(*out, *ins, rows, out->LineNum());
}

SingleOutputList *Reader::NewCover() { return new SingleOutputList; }

void Reader::AddRow(SingleOutputList &cover, PhaseList *inputs, Phase output) {
    // The row is built from inputs before it is freed, so the caller must not use the list again.
    cover.push_back(SingleOutput{*inputs, output});
    delete inputs;
}

void Reader::Latch(NetIdent &out, NetIdent &in, Phase init) {
    // One is taken off for the line end already counted, as in CoverHeader.
    module.AddRegNet(out, in, init, input.Line() - 1);
}

void Reader::DroppedName(char *name) {
    droppedNames.emplace(name, DroppedLine{droppedKind, droppedLine});
    delete[] name;
}

}  // namespace blif

void ReadNetlist(const char *name, Module &module, const Settings &settings) {
    blif::Reader reader(name, module, settings);
    reader.Read();
}

}  // namespace fimbo

int blifyylex(YYSTYPE *value, fimbo::blif::Reader &reader) {
    fimbo::blif::Reader::Value read;
    int token = reader.Lex(read);
    // The copied text passes to the parser here; tokens other than these two leave value
    // untouched.
    if (token == NAME) value->text = read.name;
    else if (token == SIGNATURE) value->signature = read.signature;
    return token;
}

// The parser's own message is ignored; the report is made from the current line and token text.
void blifyyerror(fimbo::blif::Reader &reader, const char *) { reader.SyntaxError(); }
