// The sc reader of the sorter: its lexer over the shared lexer pieces, the echo of the module's
// head as ssc, and the building of instances, signals and nets.
#include "sorter/sc_reader.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <vector>
#include <iostream>

#include "sorter/program.h"
#include "support/errors.h"
#include "support/format_check.h"
#include "support/instance.h"
#include "support/keyword_table.h"
#include "support/lexer.h"
#include "tessil/pragma.h"
#include "tessil/hooks.h"
#include "tessil/sform.h"

// The parser's value of the token just read (defined by the generated parser).
#include "sorter_grammar.h"

KeyWordTable TheKeyWordTable(211, sorter::ScIdentifierToken);

namespace sorter {

namespace {

const KeyWord keyWords[] = {
    {"module:", 259},   {"endmodule:", 260},  {"instances:", 261}, {"root:", 262},
    {"types:", 263},    {"constants:", 264},  {"tasks:", 265},     {"functions:", 266},
    {"procedures:", 267}, {"implications:", 283}, {"exclusions:", 284}, {"variables:", 268},
    {"execs:", 269},    {"actions:", 286},    {"halts:", 270},     {"signals:", 272},
    {"input:", 273},    {"output:", 274},     {"inputoutput:", 275}, {"sensor:", 276},
    {"local:", 277},    {"single:", 280},     {"pure:", 279},      {"multiple:", 281},
    {"bool:", 282},     {"exception:", 278},  {"sensors:", 285},   {"reset:", 290},
    {"if:", 291},       {"present:", 292},    {"call:", 288},      {"output:", 274},
    {"combine:", 289},  {"dsz:", 293},        {"goto:", 294},      {"end:", 295},
    {"value:", 271},    {"nets:", 297},       {"in:", 301},        {"out:", 302},
    {"halting:", 299},  {"return:", 300},     {"single:", 280},    {"sig:", 304},
    {"selectinc:", 303}, {"registers:", 298}, {"halt:", 305},      {"act:", 306},
    {"ift:", 307},      {"ife:", 308},        {"access:", 309},    {"or:", 310},
    {"and:", 311},      {"reg:", 312},        {"sc6:", 257},       {"scs6:", 258},
};
const int NumberOfKeyWords = sizeof keyWords / sizeof keyWords[0];

// The parser's next error is the silent one that starts skipping a declaration section.
int SkipStarting = 0;
// A declaration section is being skipped: an end of input now is an error of its own.
int Skipping = 0;

// The variables section is being skipped: the signals its pragmas name are checked on the way.
int CheckingVariablePragmas = 0;
// Where the skipped variable row stands: past a number (1), past the colon after it (2), so
// that its type comes next; 0 elsewhere. A variable's pragmas follow its type, as other readers
// of the sc read them. Only a row's number has a colon after it in the variables.
int VariableRowPlace = 0;


void Refuse(const char *text) { SyntaxError_Syntax(LineLexerFile(), LineLexerLine(), text, LineLexerToken()); }

// The parts of the net line being read.
AccessList lineAccess;
SignedNetNumList lineOperands;
NetBody lineBody;
NetPragmas linePragmas;

Module &Current() { return *TheModulePointer; }

// The variables' pragmas are checked against the signal table read before them.
VariablePragmaCheck VariablePragmas;
bool LineSignalPure = false;

}  // namespace

void InitializeScReader() { InitializeLexicalAnalyzer(keyWords, NumberOfKeyWords); }

LexerTokens ScTokens() { return {ScIntegerToken, ScFloatToken, ScDoubleToken, ScStringToken, ScPragmaToken}; }

// A comment's line end is echoed once, by the loop that counts it; the end of input reads
// "end of file" in the reports.
LexerRules ScRules() {
    LexerRules rules;
    rules.nameEndOfInput = true;
    rules.chainFormat = true;
    return rules;
}

int ParseScInput(LineLexer &lexer) {
    // The input is read a byte at a time from a block far larger than stdio's own, in few reads.
    // Nothing is read from the stream yet: it is fresh from its opening.
    static char inputBlock[1 << 18];
    std::setvbuf(stdin, inputBlock, _IOFBF, sizeof inputBlock);
    // The whole file is held to the sc's rules before a byte of the ssc is written.
    FILE *input = stdin;
    if (auto fault = formatcheck::CheckInput(formatcheck::Format::Sc, input)) {
        SyntaxError_Syntax(CodeFileName, fault->line, fault->what.c_str(), fault->token.c_str());
        BadExit();
    }
    lexer.Start(input, CodeFileName);
    lexer.echoing = false;
    lexer.silent = SilentFlag;
    SkipStarting = Skipping = 0;
    int result = scparse(lexer);
    // The parser gives up silently when the input ends inside a skipped section.
    if (Skipping) Refuse("syntax error");
    Skipping = 0;
    return result;
}

}  // namespace sorter

using namespace sorter;

int sclex(LineLexer &lexer) {
    LexKind kind;
    int token = lexer.ScanToken(kind);
    switch (kind) {
    case LexKind::Word:
        // Only identifiers keep their text; a keyword's copy would pile up unused.
        if (token == ScIdentifierToken) {
            sclval.text = lexer.value.text;
        } else {
            delete[] lexer.value.text;
            sclval.text = nullptr;
        }
        // The echo of the module's head ends exactly before "nets:".
        if (token == ScNetsToken) lexer.echoing = false;
        else lexer.EchoText(lexer.Text());
        break;
    case LexKind::Integer:
        sclval.integer = lexer.value.integer;
        break;
    case LexKind::Float:
        sclval.text = CopyText(lexer.value.text);
        break;
    case LexKind::String:
        sclval.text = lexer.value.text;
        break;
    case LexKind::Pragma:
        sclval.text = lexer.value.text;
        if (CheckingVariablePragmas) {
            if (VariableRowPlace == 2) Refuse("pragma before the variable's type");
            VariableRowPlace = 0;
            CheckVariablePragma(lexer.value.text);
        }
        return token;
    case LexKind::End:
    case LexKind::Character:
        break;
    }
    if (CheckingVariablePragmas) {
        // The pragmas of a variable come one after the other: any other token starts the next one.
        VariablePragmas.NextVariable();
        if (kind == LexKind::Integer) VariableRowPlace = 1;
        else if (token == ':' && VariableRowPlace == 1) VariableRowPlace = 2;
        else VariableRowPlace = 0;
    }
    return token;
}

void scerror(LineLexer &, const char *text) {
    // The error that starts a skip is ours, not the input's. An input that ends before the
    // section's "end:" is reported by ParseScInput.
    if (SkipStarting) {
        SkipStarting = 0;
        return;
    }
    yyerror(text);
}

namespace sorter {

void StartHeader(LineLexer &lexer) {
    SetInitialTime();
    if (SscFlag && !SilentFlag) {
        std::cout << "ssc5:";
        if (SequentialFlag) std::cout << " sequential:";
    }
    lexer.echoing = true;
}

void NewModule(char *name) {
    // The previous module of the input is written: nothing refers to it any more.
    delete TheModulePointer;
    TheModulePointer = new Module(name);
}

void SetInstances(int count, int root) {
    Module &m = Current();
    if (m.instances) {
        Refuse("instances declared twice");
        return;
    }
    m.instanceCount = count;
    NumberOfInstances = count;
    m.instances = new InstanceTable(count);
    m.instances->StoreRootNum(root);
    if (count > 0 && (root < 0 || root >= count)) Refuse("bad root instance");
}

void AddInstance(int number, char *name, char *moduleName, int father, char *directory, char *file) {
    Module &m = Current();
    if (!m.instances || number < 0 || number >= m.instances->Size()) {
        Refuse("bad instance number");
        for (char *text : {name, moduleName, directory, file}) delete[] text;
        return;
    }
    PragmaList none;
    const char *sharedDirectory = m.instances->SharedText(directory);
    const char *sharedFile = m.instances->SharedText(file);
    Instance *instance = moduleName ? new Instance(number, name, moduleName, father, sharedDirectory, sharedFile, none)
                                    : new Instance(number, name, father, sharedDirectory, sharedFile, none);
    StoreInstance(number, instance);
}

void SetHalts(int count) {
    Current().haltCount = count;
    NumberOfHalts = count;
}

void BeginSkip() { SkipStarting = Skipping = 1; }
void EndSkip() { Skipping = CheckingVariablePragmas = 0; }

void BeginVariables() {
    BeginSkip();
    CheckingVariablePragmas = 1;
    VariableRowPlace = 0;
}

// A variable's "sigval:", "preval:" or "sigbool:" pragma: the pragma as the pragma reader reads it,
// the text as written, since the ssc carries it on.
void CheckVariablePragma(const char *text) {
    std::vector<char> copy(text, text + std::strlen(text) + 1);
    char *cursor = copy.data();
    const int errors = NumberOfErrors;
    Pragma *pragma = Pragma::Parse(cursor);
    const char *misfit = VariablePragmas.Misfit(*pragma, text);
    delete pragma;
    // A text the pragma reader refused is reported once, by it.
    if (NumberOfErrors == errors && misfit) Refuse(misfit);
}

void SetSignals(int count) {
    Module &m = Current();
    NumberOfSignals = count;
    m.signalCount = count;
    VariablePragmas.ClearSignals();
    // Error recovery may come back here: the table of the section read before goes.
    delete m.signalTable;
    m.signalTable = new SignalTable(count);
}

void SetSignalKind(bool pure) { LineSignalPure = pure; }

// A signal row's number, as soon as its colon is read: the report names the row's own line.
static bool SignalRowRefused = false;

void SignalRow(int number) {
    Module &m = Current();
    SignalRowRefused = true;
    if (number < 0 || number >= m.signalTable->Size()) Refuse("bad signal number");
    // A second row of one number would leave the readers to choose between the two.
    else if (m.signalTable->SignalOfNum(number)) Refuse(SForm("signal number %d given twice", number));
    else SignalRowRefused = false;
}

void AddSignal(int number, char *name, PragmaList *pragmas) {
    Module &m = Current();
    if (SignalRowRefused) {
        delete[] name;
        DiscardPragmas(pragmas);
        return;
    }
    // A "previous:" pragma names another signal of the table.
    Index previous = pragmas ? pragmas->GetPreviousIndex() : Index();
    if (previous.IsInteger() && (previous.Value() < 0 || previous.Value() >= m.signalTable->Size()))
        Refuse("bad signal number");
    VariablePragmas.Signal(number, LineSignalPure);
    StoreSignal(number, name ? new Signal(number, name, pragmas) : new Signal(number, pragmas));
}

void EndDeclarations(LineLexer &lexer) { lexer.echoing = false; }

void SetNets(int nets, int registers, int signals) {
    Module &m = Current();
    // The table keeps two slots for the constants and room for the sorted order.
    if (nets > (1 << 28) || registers > nets) {
        Refuse(nets > (1 << 28) ? "too many nets" : "more registers than nets");
        nets = 0;
        registers = 0;
    }
    m.netCount = nets;
    m.registerCount = registers;
    m.signalCount = signals;
    NumberOfNets = nets;
    NumberOfRegisters = registers;
    NumberOfSignals = signals;
    // Error recovery may come back here: the nets read before go, and what a line left behind.
    delete m.netTable;
    m.netTable = new NetTable(nets, registers);
    lineAccess.clear();
}

int NetReference(int number, int constant) {
    if (constant) {
        if (number == 0) return FalseNetNumber;
        if (number == 1) return TrueNetNumber;
        Refuse("bad constant net");
        return TrueNetNumber;
    }
    NetTable *table = TheModulePointer ? TheModulePointer->netTable : nullptr;
    if (!table || number < 0 || number >= table->Size()) {
        Refuse("bad net number");
        return TrueNetNumber;
    }
    return number;
}

namespace {

// An optionally negative number of one to nine digits at text: where it ends, or null.
const char *ReadPlainNumber(const char *text, int &value) {
    bool negative = *text == '-';
    if (negative) text++;
    int digits = 0;
    int read = 0;
    for (; *text >= '0' && *text <= '9'; text++) {
        if (++digits > 9) return nullptr;
        read = read * 10 + (*text - '0');
    }
    if (digits == 0) return nullptr;
    value = negative ? -read : read;
    return text;
}

// The pragma text is "%", the keyword, then count numbers each after one blank, then the closing
// "%", and nothing else: the form every program writes, whose numbers the general reading of a
// pragma takes alike. Anything else goes through that reading, with its reports.
bool ReadPlainPragma(const char *text, const char *keyword, int count, int *numbers) {
    size_t length = std::strlen(keyword);
    if (std::strncmp(text + 1, keyword, length) != 0) return false;
    const char *at = text + 1 + length;
    for (int i = 0; i < count; i++) {
        if (*at++ != ' ') return false;
        at = ReadPlainNumber(at, numbers[i]);
        if (!at) return false;
    }
    return at[0] == '%' && at[1] == '\0';
}

// The kind of a signal incarnation in its plain form, with its numbers, or 0.
int ReadPlainSigIncarn(const char *text, int *numbers) {
    for (int kind = Pragma::SipPragmaKind; kind <= Pragma::SiasPragmaKind; kind++)
        if (ReadPlainPragma(text, SigIncarnationToken(kind), 5, numbers)) return kind;
    return 0;
}

// The instance a net line's pragma names is one of the module's; a locator may name none (-1).
void CheckNetInstance(int instance, bool locator) {
    if (NumberOfInstances > 0 && (instance < 0 || instance >= NumberOfInstances) && !(locator && instance == -1))
        Refuse("bad instance number");
}

// Keeps a net line's pragma in its plain form, without the steps of the general reading (and
// for the inst:, lc: and incarn: pragmas that nearly every line has, without its object). False
// for other texts.
bool ReadPlainNetPragma(const char *text) {
    KeptPragma entry;
    int n[3];
    if (text[0] != '%') return false;
    if (text[1] == 'l' && ReadPlainPragma(text, LcPragma::Token(), 3, n)) {
        CheckNetInstance(n[2], true);
        if (!KeptPragma::OfLocator(n[0], n[1], n[2], entry)) entry = KeptPragma(new LcPragma(n[0], n[1], n[2]));
        KeepNetEntry(linePragmas, entry);
        return true;
    }
    if (text[1] == 's') {
        int numbers[5];
        int kind = ReadPlainSigIncarn(text, numbers);
        if (!kind) return false;
        CheckNetInstance(numbers[4], true);
        if (!KeptPragma::OfSigIncarnation(kind, numbers, entry)) {
            SigIncarnPragma read(numbers[0], numbers[1], LcPragma(numbers[2], numbers[3], numbers[4]));
            entry = KeptPragma(MakeSigIncarnation(kind, read));
        }
        KeepNetEntry(linePragmas, entry);
        return true;
    }
    if (text[1] != 'i') return false;
    if (ReadPlainPragma(text, InstanceNumPragma::Token(), 1, n)) {
        CheckNetInstance(n[0], false);
        KeepNetInstance(linePragmas, n[0]);
        return true;
    }
    if (ReadPlainPragma(text, IncarnPragma::Token(), 2, n)) {
        if (!KeptPragma::OfIncarnation(n[0], n[1], entry)) entry = KeptPragma(new IncarnPragma(n[0], n[1]));
        KeepNetEntry(linePragmas, entry);
        return true;
    }
    return false;
}

}  // namespace

void StartAccess() { lineAccess.clear(); }
void AddAccess(int net) { lineAccess.push_back(net); }

SignedNetNumList *StartOperands() {
    lineOperands.clear();
    return &lineOperands;
}

NetBody *LineBody(NetBody::Kind kind, int first, int second, Expr *expression) {
    lineBody = NetBody{kind, first, second, expression};
    return &lineBody;
}

void StartNetPragmas() {
    // Only a line the parser gave up leaves entries behind.
    DiscardNetPragmas(linePragmas);
}

void AddNetPragma(char *text) {
    if (!ReadPlainNetPragma(text)) {
        char *cursor = text;
        Pragma *p = Pragma::Parse(cursor);
        if (p && (p->Kind() == Pragma::InstanceNumPragmaKind || dynamic_cast<LcPragma *>(p)))
            CheckNetInstance(static_cast<InstanceNumPragma *>(p)->InstanceNum(),
                             p->Kind() != Pragma::InstanceNumPragmaKind);
        KeepNetPragma(linePragmas, p);
    }
    delete[] text;
}

void DiscardNetBody(NetBody *body) {
    if (!body) return;
    DiscardExpression(body->expression);
    body->expression = nullptr;
}

namespace {

// A net line refused: what it read goes.
void Drop(const char *text, char *name, NetBody *body) {
    Refuse(text);
    delete[] name;
    DiscardNetBody(body);
    DiscardNetPragmas(linePragmas);
    lineAccess.clear();
}

}  // namespace

void BuildNet(int number, char *name, NetBody *body) {
    Module &m = Current();
    NetTable &table = *m.netTable;
    if (number < 0 || number >= table.Size()) {
        Drop("bad net number", name, body);
        return;
    }
    if (table.NetOfNum(number)) {
        Drop("net defined twice", name, body);
        return;
    }
    if (body->kind == NetBody::Reg || body->kind == NetBody::Halt) {
        if (body->second != 0 && body->second != 1) {
            Drop("bad register initial value", name, body);
            return;
        }
        if (table.RegisterCount() >= table.RegisterCapacity()) {
            Drop("more registers than declared", name, body);
            return;
        }
    }
    const AccessList &access = lineAccess;
    Expr *e = body->expression;
    body->expression = nullptr;
    // The name goes to the table's store, where it takes only its length.
    const char *kept = table.KeepName(name);
    delete[] name;
    Net *net = nullptr;
    switch (body->kind) {
    case NetBody::Standard:
        net = new StandardNet(number, kept, access, e);
        break;
    case NetBody::Input:
        net = new InputNet(number, kept, body->first, body->second, access);
        break;
    case NetBody::Output:
        net = new OutputNet(number, kept, body->first, body->second, access, e);
        break;
    case NetBody::Halting:
        net = new HaltingNet(number, kept, access, e);
        m.haltingNet = HaltingNetNum = number;
        break;
    case NetBody::Return:
        net = new ReturnNet(number, kept, access, e);
        m.returnNet = ReturnNetNum = number;
        m.returnValue = body->first;
        break;
    case NetBody::Ift:
        net = new IftNet(number, kept, body->first, access, e);
        break;
    case NetBody::Action:
        net = new ActionNet(number, kept, body->first, access, e);
        break;
    case NetBody::Signal:
        net = new SignalNet(number, kept, body->first, access, e);
        break;
    case NetBody::Reg:
        net = new RegNet(number, kept, body->second, access, e);
        StoreRegNetNum(number);
        break;
    case NetBody::Halt:
        net = new HaltNet(number, kept, body->first, body->second, access, e);
        StoreRegNetNum(number);
        break;
    }
    net->NameHeldByTable();
    StoreNet(number, net);
    // The net took its expression and the entries.
    net->KeepPragmas(linePragmas);
    linePragmas.entries.clear();
    linePragmas.instance = NoInstance;
    lineAccess.clear();
}

void EndNets() {
    Module &m = Current();
    NetTable &table = *m.netTable;
    if (NumberOfErrors == 0) {
        // The sort and the writer rely on a complete table.
        for (int i = 0; i < table.Size(); i++)
            if (!table.NetOfNum(i)) {
                Refuse(SForm("net %d has no net line", i));
                break;
            }
        if (table.RegisterCount() != table.RegisterCapacity()) Refuse("fewer registers than declared");
        if (!dynamic_cast<HaltingNet *>(table.Size() > m.haltingNet ? table.NetOfNum(m.haltingNet) : nullptr))
            Refuse("no halting net");
        if (!dynamic_cast<ReturnNet *>(table.Size() > m.returnNet ? table.NetOfNum(m.returnNet) : nullptr))
            Refuse("no return net");
    }
    if (NumberOfErrors != 0) BadExit();
    SetIntermediateTime();
    m.Process();
    PrintStatistics();
}

PragmaList *AppendPragma(PragmaList *list, char *text) {
    char *cursor = text;
    if (Pragma *p = Pragma::Parse(cursor)) list->Append(p);
    delete[] text;
    return list;
}

}  // namespace sorter
