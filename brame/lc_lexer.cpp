#include "brame/lc_lexer.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "lc_grammar.h"
#include "support/errors.h"
#include "support/format_check.h"
#include "support/keyword_table.h"
#include "support/lexer.h"
#include "brame/messages.h"
#include "brame/reader.h"
#include "brame/settings.h"
#include "tessil/hooks.h"
#include "tessil/sform.h"

KeyWordTable TheKeyWordTable(211, 260);

namespace {

const KeyWord keywords[] = {
    {"module:", 263},      {"endmodule:", 264},  {"instances:", 265},   {"root:", 266},
    {"types:", 267},       {"constants:", 268},  {"tasks:", 269},       {"functions:", 270},
    {"procedures:", 271},  {"implications:", 289}, {"exclusions:", 290}, {"variables:", 272},
    {"execs:", 273},       {"actions:", 292},    {"pauses:", 274},      {"states:", 327},
    {"state:", 328},       {"statements:", 307}, {"signals:", 276},     {"input:", 277},
    {"output:", 278},      {"inputoutput:", 279}, {"sensor:", 280},     {"return:", 305},
    {"local:", 281},       {"trap:", 282},       {"single:", 283},      {"pure:", 284},
    {"multiple:", 287},    {"bool:", 288},       {"sensors:", 291},     {"return:", 305},
    {"startpoint:", 308},  {"Action:", 293},     {"goloops:", 309},     {"exitlevels:", 310},
    {"Goloop:", 311},      {"Emit:", 312},       {"Updated:", 313},     {"Reset:", 296},
    {"Access:", 314},      {"Test:", 315},       {"Present:", 298},     {"Pause:", 316},
    {"Watchdog:", 317},    {"Stay:", 318},       {"Return:", 319},      {"Fork:", 320},
    {"Sigscope:", 321},    {"Trapscope:", 322},  {"Exit:", 323},        {"Parallel:", 324},
    {"Branchsel:", 325},   {"Endscope:", 326},   {"Goto:", 300},        {"Run:", 301},
    {"not:", 333},         {"and:", 334},        {"or:", 335},          {"pre:", 336},
    {"reset:", 296},       {"if:", 297},         {"call:", 294},        {"output:", 278},
    {"combine:", 295},     {"dsz:", 299},        {"goto:", 300},        {"end:", 339},
    {"start:", 302},       {"kill:", 303},       {"suspend:", 304},     {"activate:", 306},
    {"value:", 275},       {"previous:", 285},   {"first:", 286},       {"name:", 329},
    {"sigbool:", 330},     {"sigval:", 331},     {"count:", 332},       {"lc:", 337},
    {"instance:", 338},
};
const int NumberOfKeyWords = sizeof keywords / sizeof keywords[0];
static_assert(sizeof keywords / sizeof keywords[0] == 81, "the lc keyword table has 81 rows");

// Texts the grammar keeps (names, strings): copied into blocks that live as long as the objects
// made of them. Those of the module being read and of the one before are held: the module before
// is freed only when the next one starts, and the name of the next is read before that.
class TokenTexts {
public:
    char *Keep(const char *text) { return Keep(text, std::strlen(text)); }
    // The text of that length and a NUL.
    char *Keep(const char *text, std::size_t textLength) {
        std::size_t length = textLength + 1;
        if (length > left) {
            std::size_t size = std::max<std::size_t>(length, BlockSize);
            current.emplace_back(new char[size]);
            next = current.back().get();
            left = size;
        }
        char *copy = next;
        std::memcpy(copy, text, textLength);
        copy[textLength] = 0;
        next += length;
        left -= length;
        return copy;
    }
    void NewModule() {
        previous.swap(current);
        current.clear();
        left = 0;
    }

private:
    static constexpr std::size_t BlockSize = 16 * 1024;
    std::vector<std::unique_ptr<char[]>> current, previous;
    char *next = nullptr;
    std::size_t left = 0;
};

TokenTexts &Texts() {
    static TokenTexts texts;
    return texts;
}

// Takes the lexer's copy into the texts of the module.
char *KeepText(char *copy) {
    char *kept = Texts().Keep(copy);
    delete[] copy;
    return kept;
}

}  // namespace

void InitializeLexicalAnalyzer() { InitializeLexicalAnalyzer(keywords, NumberOfKeyWords); }

LexerTokens LcTokens() { return {257, 258, 259, 261, 262}; }

// A comment's line end and that of an unclosed ^ annotation are echoed twice; the end of input
// leaves the token text alone; identifiers are kept straight from the token text.
LexerRules LcRules() {
    LexerRules rules;
    rules.echoStopTwice = true;
    rules.copyIdentifiers = false;
    rules.chainFormat = true;
    return rules;
}

int lcparse(LineLexer &lexer);

namespace {

// Set once the named inputs have passed the check: each is then read as it stands.
bool InputsChecked = false;

// The name of the module that holds the line when that module is one tolk bound from the ic7
// dialect (zmblic -noic8), known by its "halts:" table or its "%previous:" pragmas up to that line;
// else empty. The input is read from its start.
std::string Ic7ModuleAt(FILE *input, int faultLine) {
    std::string name, line;
    bool ic7 = false;
    int number = 0;
    // A NUL ends what is read, as it ends the check (an endless device of them ends there).
    for (int c = std::fgetc(input); c != EOF && c != 0 && number < faultLine; c = std::fgetc(input)) {
        if (c != '\n') {
            line += char(c);
            continue;
        }
        ++number;
        std::string::size_type at = line.find_first_not_of(" \t\f");
        if (at != std::string::npos && line.compare(at, 7, "module:") == 0) {
            std::string::size_type start = line.find_first_not_of(" \t\f", at + 7);
            name = start == std::string::npos ? std::string() : line.substr(start, line.find_first_of(" \t\f", start) - start);
            ic7 = false;
        }
        if ((at != std::string::npos && line.compare(at, 6, "halts:") == 0) || line.find("%previous:") != std::string::npos)
            ic7 = true;
        line.clear();
    }
    return ic7 ? name : std::string();
}

// A fault of the format is the input's syntax error, before anything of it is written; in a module
// of the ic7 dialect, the dialect is what is wrong (input: the file, read again from its start).
void RefuseFault(const char *file, const formatcheck::Fault &fault, FILE *input = nullptr) {
    std::string ic7 = input ? Ic7ModuleAt(input, fault.line) : std::string();
    if (!ic7.empty())
        BrameError(SForm("module %s is in the ic7 dialect (zmblic -noic8): brame reads ic8 statement modules only",
                         ic7.c_str()));
    else
        SyntaxError_Syntax(file, fault.line, fault.what.c_str(), fault.token.c_str());
    BadExit(1);
}

}  // namespace

void CheckLcFile(const char *name) {
    InputsChecked = true;
    FILE *input = std::fopen(name, "r");
    if (!input) return;  // the reader reports it
    if (auto fault = formatcheck::CheckInput(formatcheck::Format::Lc, input)) RefuseFault(name, *fault, input);
    std::fclose(input);
}

int ParseLcInput(LineLexer &lexer) {
    lexer.silent = SilentFlag;
    if (!InputsChecked) {
        // Standard input: a pipe is read once, into a copy the grammar reads.
        FILE *input = stdin;
        if (auto fault = formatcheck::CheckInput(formatcheck::Format::Lc, input)) RefuseFault(lexer.Name(), *fault);
        if (input != stdin) lexer.Start(input, lexer.Name());
    }
    return lcparse(lexer);
}

void NewTokenTextGeneration() { Texts().NewModule(); }

int lclex(LineLexer &lexer) {
    LexKind kind;
    int token = lexer.ScanToken(kind);
    switch (kind) {
    case LexKind::Word:
        if (Sc6Flag) {
            // sc6 spells these two differently; the token and its value stay.
            if (token == 274) lexer.SetText("halts:");
            if (token == 277 && ActionsFlag) lexer.SetText("present:");
        }
        lexer.EchoToken();
        if (token == 260 && std::strcmp(lexer.Text(), "halts:") == 0) NoteIc7Word();
        // Only identifiers give their text to the grammar.
        lclval.text = token == 260 ? Texts().Keep(lexer.Text(), std::size_t(lexer.Length())) : nullptr;
        break;
    case LexKind::Integer:
        lclval.ival = lexer.value.integer;
        break;
    case LexKind::Pragma:  // the grammar's own copy: parsed, then freed
        if (std::strncmp(lexer.value.text, "%previous:", 10) == 0) NoteIc7Word();
        lclval.text = lexer.value.text;
        break;
    case LexKind::Float:  // the token text itself, read only by rules that drop it
        lclval.text = lexer.value.text;
        break;
    case LexKind::String:
        lclval.text = KeepText(lexer.value.text);
        lexer.value.text = nullptr;
        break;
    case LexKind::End:
    case LexKind::Character:
        break;
    }
    return token;
}

// In a module of the ic7 dialect the error is the dialect, reported once.
void lcerror(LineLexer &, const char *text) {
    bool firstReport;
    if (!Ic7Module(firstReport)) yyerror(text);
}
