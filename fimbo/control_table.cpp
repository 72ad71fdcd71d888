#include "fimbo/control_table.h"

#include <cstdlib>
#include <cstring>
#include <unordered_map>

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

LexerRules ctblRules() {
    LexerRules rules;
    rules.nameEndOfInput = true;
    rules.echoComments = false;
    return rules;
}

// The first wire of each dependency line, by the line's number; made at "dependencies:" and
// dropped at the section's "end:". Only the lines read take room, whatever the count says.
struct LineTable {
    int count = 0;
    std::unordered_map<int, NetIdent *> slots;
};
LineTable *TheLineTable = nullptr;

// A number that names no dependency line read so far: a syntax error at the current token.
[[noreturn]] void BadLineNumber() {
    ctblyyerror("bad dependency line number");
    std::exit(1);  // the syntax error's hook ends the run
}

}  // namespace

void InitializeCtblLexicalAnalyzer() {
    InitializeLexicalAnalyzer(ctblKeyWords, int(sizeof ctblKeyWords / sizeof ctblKeyWords[0]));
    TheLexerTokens.integer = INT;
    TheLexerTokens.floatNumber = REAL;
    TheLexerTokens.doubleNumber = REAL;
    TheLexerTokens.string = STRING;
    TheLexerTokens.pragma = PRAGMA;
}

void ReadControlTable() {
    Echoing = 0;
    EchoStream = &mainOutputStream;
    ResetLexer();
    delete TheLineTable;
    TheLineTable = nullptr;
    if (ctblyyparse() != 0) ctblyyerror("unexpected end of the control table");
}

namespace ctbl {

void Header(char *word) {
    bool known = !std::strcmp(word, "ssc5:") || !std::strcmp(word, "ssc4_2:");
    if (!known) {
        delete[] word;
        BadVersion_Fatal();
    }
    if (!SilentFlag) mainOutputStream << word;
    delete[] word;
    Echoing = 1;
}

void ModuleLine(char *name) {
    ProducingCodeForModule_Verb(name);
    TheModulePointer = new Module(name);
}

void Signature(unsigned value) { TheModulePointer->SetSignature(value); }

namespace {
unsigned lastUnsigned = 0;
}
unsigned LastUnsignedInteger() { return lastUnsigned; }
void NoteUnsignedInteger(const char *digits) { lastUnsigned = unsigned(std::strtoull(digits, nullptr, 10)); }

void Dependencies(int count) {
    TheLineTable = new LineTable;
    TheLineTable->count = count;
}

void EndDependencies() {
    delete TheLineTable;
    TheLineTable = nullptr;
}

NetIdent &Wire(char *name) { return TheModulePointer->AddIdent(name, 1); }

void AddCall(NetIdentList &calls, const Index &line) {
    auto slot = TheLineTable->slots.find(int(line));
    if (slot == TheLineTable->slots.end()) BadLineNumber();
    calls.Append(*slot->second);
}

PragmaList &AddPragma(PragmaList *pragmas, char *text) {
    if (!pragmas) pragmas = new PragmaList;
    char *cursor = text;
    pragmas->Append(Pragma::Parse(cursor));
    delete[] text;
    return *pragmas;
}

void DependencyLine(const Index &line, NetIdent &w, Kind kind, NetIdent *w2, NetIdentList &calls,
                    const Index &action, PragmaList *pragmas) {
    int k = int(line);
    if (k < 0 || k >= TheLineTable->count) BadLineNumber();
    TheLineTable->slots[k] = &w;
    PragmaList &p = pragmas ? *pragmas : *new PragmaList;
    Module &m = *TheModulePointer;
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
        m.AddDependencie(w, *w2, action, calls, p);
        break;
    }
}

void ReturnWire(char *name, int count) {
    TheModulePointer->AddReturnWire(name, count);
    delete[] name;
}

void HaltingWire(char *name) {
    TheModulePointer->AddHaltingWire(name);
    delete[] name;
}

void RegisterLine(NetIdent &w, const Index &halt) { w.SetNet(*new RegNet(halt)); }

}  // namespace ctbl

}  // namespace fimbo

namespace {

// The copied signals section: its declared count, then its rows, each a line that starts with its
// number. The count must match the rows.
struct SignalsSection {
    enum { None, Count, Rows } state = None;
    long declared = 0;
    long rows = 0;
    int lastLine = -1;  // the line of the section's previous token
};
SignalsSection TheSignalsSection;

void FollowSignalsSection(int token, LexKind kind) {
    SignalsSection &section = TheSignalsSection;
    if (kind == LexKind::Word && token == SECTION) {
        section = SignalsSection();
        if (yytext && !std::strcmp(yytext, "signals:")) section.state = SignalsSection::Count;
    } else if (section.state == SignalsSection::Count) {
        if (kind != LexKind::Integer) {
            section.state = SignalsSection::None;
            return;
        }
        section.declared = LexValue.integer;
        section.state = SignalsSection::Rows;
    } else if (section.state == SignalsSection::Rows) {
        if (kind == LexKind::Word && token == END) {
            section.state = SignalsSection::None;
            if (section.rows != section.declared) ctblyyerror("a signals count that does not match its rows");
            return;
        }
        if (kind == LexKind::Integer && LineNumber != section.lastLine) section.rows++;
    }
    section.lastLine = LineNumber;
}

}  // namespace

int ctblyylex() {
    static const LexerRules rules = fimbo::ctblRules();
    LexKind kind;
    int token = ScanToken(rules, kind);
    FollowSignalsSection(token, kind);
    switch (kind) {
    case LexKind::Word:
        if (token == SIGNATURE) Echoing = 0;
        if (token != SIGNATURE && token != ENDMODULE && token != DEPENDENCIES && token != REGISTERS) EchoToken();
        ctblyylval.text = token == IDENT ? LexValue.text : nullptr;
        break;
    case LexKind::Integer:
        ctblyylval.integer = LexValue.integer;
        fimbo::ctbl::NoteUnsignedInteger(yytext);
        break;
    case LexKind::String:
    case LexKind::Pragma:
        ctblyylval.text = LexValue.text;
        break;
    default:
        ctblyylval.text = nullptr;
        break;
    }
    return token;
}

void ctblyyerror(const char *) { fimbo::SyntaxError_Syntax(CodeFileName, LineNumber, yytext ? yytext : ""); }
