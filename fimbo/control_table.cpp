/*
 * Reads a control table in one pass, copying its declarations to the output while it builds the
 * module from the rest. The parser draws tokens through ctblyylex from Reader::Lex, which also
 * steers the copying and checks the signals count, and its actions call the other Reader members.
 * Header starts the copying and the "signature:" token stops it. ModuleLine has to run before any
 * member that uses module, and the keyword table has to be filled before Read.
 */
#include "fimbo/control_table.h"

#include <cstdlib>
#include <cstring>

#include "fimbo/messages.h"
#include "fimbo/settings.h"
#include "support/errors.h"
#include "support/keyword_table.h"
#include "support/lexer.h"
#include "tessil/hooks.h"

#include "ctbl_grammar.h"

// The keyword table of the control-table lexer; a word that is no keyword is an identifier.
KeyWordTable TheKeyWordTable(211, IDENT);

namespace fimbo {

namespace {

// The section names share one token, so the parser cannot tell them apart; code that needs a
// certain section compares the token's text, as FollowSignalsSection does. The colon is part of
// the keyword: "halts:" opens a section, while "halt:" is a token of its own.
const KeyWord ctblKeyWords[] = {
    {"module:", MODULE},
    {"instances:", SECTION},
    {"types:", SECTION},
    {"constants:", SECTION},
    {"functions:", SECTION},
    {"procedures:", SECTION},
    {"tasks:", SECTION},
    {"signals:", SECTION},
    // Three sections more that the ssc declarations may hold: each opens a skipped section too.
    {"implications:", SECTION},
    {"exclusions:", SECTION},
    {"actions:", SECTION},
    {"variables:", SECTION},
    {"execs:", SECTION},
    {"halts:", SECTION},
    {"root:", ROOT},
    {"end:", END},
    {"signature:", SIGNATURE},
    {"dependencies:", DEPENDENCIES},
    {"InNet", INNET},
    {"OutNet", OUTNET},
    {"DoubleNet", DOUBLENET},
    {"registers:", REGISTERS},
    {"return:", RETURN},
    {"halting:", HALTING},
    {"halt:", HALT},
    {"endmodule:", ENDMODULE},
};

constexpr LexerRules CtblRules() {
    LexerRules rules;
    rules.nameEndOfInput = true;
    rules.echoComments = false;
    return rules;
}

constexpr LexerTokens CtblTokens() { return {INT, REAL, REAL, STRING, PRAGMA}; }

}  // namespace

void InitializeCtblLexicalAnalyzer() {
    InitializeLexicalAnalyzer(ctblKeyWords, int(sizeof ctblKeyWords / sizeof ctblKeyWords[0]));
}

Module &ReadControlTable(const char *name, const Settings &settings, std::ostream &out) {
    ctbl::Reader reader(name, settings, out);
    return reader.Read();
}

namespace ctbl {

Reader::Reader(const char *name, const Settings &settings, std::ostream &out)
    : name(name), settings(settings), out(out), lexer(CtblTokens(), CtblRules()) {}

Module &Reader::Read() {
    // Echoing stays off until Header has accepted the first word, so nothing of a table with an
    // unknown header is copied. Header therefore writes that word itself.
    lexer.echoing = false;
    lexer.echoStream = &out;
    lexer.Start(stdin, name);
    if (ctblyyparse(*this) != 0) SyntaxError();
    return *module;
}

void Reader::Header(char *word) {
    bool known = !std::strcmp(word, "ssc5:") || !std::strcmp(word, "ssc4_2:");
    if (!known) {
        delete[] word;
        BadVersion_Fatal();
    }
    // Under -s the output is the null device: the declarations are not echoed.
    if (!settings.devNull) out << word;
    delete[] word;
    lexer.echoing = !settings.devNull;
}

void Reader::ModuleLine(char *name) {
    if (settings.verbose) ProducingCodeForModule_Verb(name);
    module = new Module(name);
}

void Reader::Signature(unsigned value) { module->SetSignature(value); }

void Reader::Dependencies(int count) {
    lineCount = count;
    nearLines.clear();
    farLines.clear();
}

// Assigning a new vector gives the storage back, where clear() would keep its capacity. From here
// on LineWire finds no line.
void Reader::EndDependencies() {
    nearLines = std::vector<NetIdent *>();
    farLines.clear();
}

void Reader::RememberLine(int k, NetIdent &w) {
    // A few thousand numbers past the last one kept by number stay close: a table that numbers its
    // lines in any order still fills the table by number, one that names a huge number takes no room.
    constexpr std::size_t nearby = 4096;
    std::size_t at = std::size_t(k);
    if (at >= nearLines.size() + nearby) {
        farLines[k] = &w;
        return;
    }
    if (at >= nearLines.size()) nearLines.resize(at + 1, nullptr);
    nearLines[at] = &w;
}

// An empty slot does not settle the matter: a line put in the map early stays there even when the
// table later grows past its number, so the map is searched too.
NetIdent *Reader::LineWire(int k) const {
    if (k < 0) return nullptr;
    if (std::size_t(k) < nearLines.size() && nearLines[std::size_t(k)]) return nearLines[std::size_t(k)];
    auto far = farLines.find(k);
    return far == farLines.end() ? nullptr : far->second;
}

NetIdent &Reader::Wire(char *name) { return module->AddIdent(name, 1); }

CallList &Reader::NewCalls() {
    readCalls.Clear();
    return readCalls;
}

// Wires are recorded as their lines are completed, so a call can name only a line above its own; a
// forward reference ends the run.
void Reader::AddCall(CallList &calls, const Index &line) {
    NetIdent *wire = LineWire(int(line));
    if (!wire) BadLineNumber();
    calls.Append(*wire);
}

PragmaList &Reader::AddPragma(PragmaList *pragmas, char *text) {
    if (!pragmas) pragmas = new PragmaList;
    // Parsing goes through a second pointer, so that text still holds the start of the array for
    // delete[].
    char *cursor = text;
    pragmas->Append(Pragma::Parse(cursor));
    delete[] text;
    return *pragmas;
}

void Reader::DependencyLine(const Index &line, NetIdent &w, Kind kind, NetIdent *w2, CallList &read,
                            const Index &action, PragmaList *pragmas) {
    int k = int(line);
    // Numbers run from 0 to one below the declared count: a count of 3 admits 0, 1 and 2.
    if (k < 0 || k >= lineCount) BadLineNumber();
    RememberLine(k, w);
    CallList &calls = *new CallList(read);
    PragmaList &p = pragmas ? *pragmas : *new PragmaList;
    // The pragmas are those of the equation that called the action. Its emitted signals say what
    // that equation's value stands for, not a test's answer nor its condition, the wires a test
    // gets here: they stay off them (an emitted output is still reported by its output call).
    if (kind != Kind::OutNet)
        while (Pragma *emitted = p.RemovePragmaOfKind(Pragma::EmittedPragmaKind)) delete emitted;
    Module &m = *module;
    switch (kind) {
    case Kind::InNet: {
        InputActNet *net = new InputActNet(action);
        m.AddDependencie(w, *net, calls, p);
        m.AddToInputList(*net);
        break;
    }
    case Kind::OutNet:
        m.AddDependencie(w, *new OutputActNet(action), calls, p);
        break;
    case Kind::DoubleNet:
        // Only this kind uses w2, which must not be null here. RememberLine was given w alone, so
        // a call by line number reaches the first wire and not the second.
        m.AddDependencie(w, *w2, action, calls, p);
        break;
    }
}

void Reader::ReturnWire(char *name, int count) {
    module->AddReturnWire(name, count);
    delete[] name;
}

void Reader::HaltingWire(char *name) {
    module->AddHaltingWire(name);
    delete[] name;
}

void Reader::RegisterLine(NetIdent &w, const Index &halt) { w.SetNet(*new RegNet(*module, halt)); }

// Runs on each token, before it is echoed. For "signals: 1", the word selects Count and the 1
// becomes declared; a 0 that opens the next line makes rows 1, further integers on that line add
// nothing, and "end:" compares 1 with 1. Another section word starts the state afresh.
void Reader::FollowSignalsSection(int token, LexKind kind) {
    SignalsSection &section = signals;
    if (kind == LexKind::Word && token == SECTION) {
        section = SignalsSection();
        if (!std::strcmp(lexer.Text(), "signals:")) section.state = SignalsSection::Count;
    } else if (section.state == SignalsSection::Count) {
        if (kind != LexKind::Integer) {
            section.state = SignalsSection::None;
            return;
        }
        section.declared = lexer.value.integer;
        section.state = SignalsSection::Rows;
    } else if (section.state == SignalsSection::Rows) {
        if (kind == LexKind::Word && token == END) {
            section.state = SignalsSection::None;
            if (section.rows != section.declared) SyntaxError();
            return;
        }
        if (kind == LexKind::Integer && lexer.Line() != section.lastLine) section.rows++;
    }
    // The count's own line is recorded too, so an integer behind it on the same line is not taken
    // for a row.
    section.lastLine = lexer.Line();
}

// Static, and fed by the shared lexer's current position, because yyerror has no reader to pass.
void Reader::SyntaxError() { SyntaxError_Syntax(LineLexerFile(), LineLexerLine(), LineLexerToken()); }

void Reader::BadLineNumber() {
    SyntaxError();
    std::exit(1);  // the syntax error's report ends the run
}

int Reader::Lex(Value &value) {
    LexKind kind;
    int token = lexer.ScanToken(kind);
    FollowSignalsSection(token, kind);
    switch (kind) {
    case LexKind::Word:
        if (token == SIGNATURE) lexer.echoing = false;
        if (token != SIGNATURE && token != ENDMODULE && token != DEPENDENCIES && token != REGISTERS)
            lexer.EchoToken();
        // A keyword carries no text, which leaves the parser something to free only for
        // identifiers.
        value.text = token == IDENT ? lexer.value.text : nullptr;
        break;
    case LexKind::Integer:
        value.integer = lexer.value.integer;
        // Kept beside the int value because a number such as 4294967295 does not fit a 32-bit int.
        // The next integer token overwrites it.
        lastUnsigned = unsigned(std::strtoull(lexer.Text(), nullptr, 10));
        break;
    case LexKind::String:
    case LexKind::Pragma:
        value.text = lexer.value.text;
        break;
    default:
        value.text = nullptr;
        break;
    }
    return token;
}

}  // namespace ctbl

}  // namespace fimbo

// Only the field that belongs to the token is written: integer for INT, text for the others, null
// where the token has none.
int ctblyylex(YYSTYPE *value, fimbo::ctbl::Reader &reader) {
    fimbo::ctbl::Reader::Value read;
    int token = reader.Lex(read);
    if (token == INT) value->integer = read.integer;
    else value->text = read.text;
    return token;
}

void ctblyyerror(fimbo::ctbl::Reader &, const char *) { fimbo::ctbl::Reader::SyntaxError(); }
