// The sc reader: the hand-written lexer, the echo of the declarations into the header file, and the
// builders that make the network, the info records and the module-entry record as the grammar reads.
#include "causality/reader.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "support/errors.h"
#include "vetch_grammar.h"

int vetch_scparse();

namespace vetch {

const char *TheCodeFileName = nullptr;
int TheFormat = 0;
int TheRoot = 0;

namespace {

// The longest token the reader takes; a longer one is a syntax error quoting its start.
constexpr std::size_t TokenLimit = 10000;

FILE *Input = nullptr;
FILE *Header = nullptr;
int Line = 1;
bool Echo = false;
bool SkipSection = false;
std::string Token;
std::unordered_map<std::string, int> Keywords;

ScNetwork *Network = nullptr;
__ModuleEntry *Record = nullptr;
// The declared count of the section being read; its rows wait in vectors, and its table is made
// at the section's end, when the count has matched them.
int Declared = 0;
int HaltListIndex;
std::vector<__InstanceEntry> InstanceRows;
std::vector<__SignalEntry> SignalRows;
std::vector<__ImplicationEntry> ImplicationRows;
std::vector<__ExclusionEntry> ExclusionRows;
std::vector<__HaltEntry> HaltRows;
std::vector<std::pair<int, __NetEntry>> NetRows;
std::vector<int> NetNumbers;
int TypeRows, VariableRows, ExecRows, ActionRows, RegisterRows, DeclaredRegisters;
std::vector<__InputEntry> InputEntries;
// The nets expressions name, each with the line of its first mention, in the order first met.
std::vector<std::pair<Vzz_Vertex, int>> NetMentions;
std::unordered_map<Vzz_Vertex, bool> Mentioned;
std::unordered_map<const char *, ExecInfo> ExecTable;
std::unordered_map<Vzz_Vertex, bool> NetDefined;

void BuildKeywords() {
    static const std::pair<const char *, int> table[] = {
        {"module:", MODULE}, {"endmodule:", ENDMODULE}, {"instances:", INSTANCES}, {"root:", ROOT},
        {"types:", TYPES}, {"constants:", CONSTANTS}, {"functions:", FUNCTIONS}, {"procedures:", PROCEDURES},
        {"tasks:", TASKS}, {"implications:", IMPLICATIONS}, {"exclusions:", EXCLUSIONS},
        {"variables:", VARIABLES}, {"execs:", EXECS}, {"actions:", ACTIONS}, {"halts:", HALTS},
        {"signals:", SIGNALS}, {"input:", INPUT}, {"output:", OUTPUT}, {"inputoutput:", INPUTOUTPUT},
        {"sensor:", SENSOR}, {"local:", LOCAL}, {"exception:", EXCEPTION}, {"return:", RETURN},
        {"single:", SINGLE}, {"multiple:", MULTIPLE}, {"pure:", PURE}, {"bool:", BOOL},
        {"selectinc:", SELECTINC}, {"selectroot:", SELECTROOT}, {"reset:", RESET}, {"if:", IF},
        {"present:", PRESENT}, {"call:", CALL}, {"combine:", COMBINE}, {"dsz:", DSZ}, {"start:", START},
        {"kill:", KILL}, {"suspend:", SUSPEND}, {"activate:", ACTIVATE}, {"end:", END}, {"value:", VALUE},
        {"nets:", NETS}, {"registers:", REGISTERS}, {"in:", IN}, {"out:", OUT}, {"halting:", HALTING},
        {"sig:", SIG}, {"halt:", HALT}, {"act:", ACT}, {"ift:", IFT}, {"access:", ACCESS}, {"or:", OR},
        {"and:", AND}, {"andnot:", ANDNOT}, {"reg0:", REG0}, {"reg1:", REG1}, {"reg:", REG},
        {"sc5_2:", SC5_2}, {"sc6:", SC6}, {"scs6:", SCS6}};
    Keywords.clear();
    for (auto &entry : table) Keywords.emplace(entry.first, entry.second);
}

// What the lexer echoes waits here until the token it belongs to is known: the word "nets" is
// taken back when it turns out to be the keyword that ends the echo.
std::string EchoText;

void FlushEcho() {
    if (!EchoText.empty() && Header) std::fwrite(EchoText.data(), 1, EchoText.size(), Header);
    EchoText.clear();
}

int Next() {
    int c = std::getc(Input);
    if (c != EOF && Echo && Header && !SilentFlag) EchoText += char(c);
    if (c == '\n') Line++;
    return c;
}
int Peek() {
    int c = std::getc(Input);
    if (c != EOF) std::ungetc(c, Input);
    return c;
}
void Take(int c) {
    if (Token.size() >= TokenLimit) {
        Token.resize(40);
        ScSyntaxError("Token too long.");
    }
    Token += char(c);
}
bool IsWordChar(int c) { return std::isalnum(c) || c == '_' || c == '$'; }

// One token, the echo of what it consumed included.
int RawToken() {
    FlushEcho();
    for (;;) {
        Token.clear();
        int c = Next();
        if (c == EOF) return 0;
        if (c == ' ' || c == '\t' || c == '\f' || c == '\r' || c == '\n') continue;
        if (std::isalpha(c) || c == '_' || c == '$') {
            Take(c);
            while (IsWordChar(Peek())) Take(Next());
            if (Peek() == ':') {
                std::string withColon = Token + ":";
                auto keyword = Keywords.find(withColon);
                if (keyword != Keywords.end()) {
                    // "nets:" ends the echo before it is written.
                    if (keyword->second == NETS && Echo) {
                        if (EchoText.size() >= Token.size()) EchoText.resize(EchoText.size() - Token.size());
                        FlushEcho();
                        Echo = false;
                    }
                    Next();
                    Token = withColon;
                    return keyword->second;
                }
                Next();
                Token = withColon;
            }
            return WORD;
        }
        if (std::isdigit(c)) {
            Take(c);
            while (std::isdigit(Peek())) Take(Next());
            if (Peek() == '.') {
                Take(Next());
                while (std::isdigit(Peek())) Take(Next());
            }
            if (Peek() == 'e' || Peek() == 'E') {
                Take(Next());
                if (Peek() == '+' || Peek() == '-') Take(Next());
                if (!std::isdigit(Peek())) ScSyntaxError("Bad float number (exp missing)");
                while (std::isdigit(Peek())) Take(Next());
            }
            if (Peek() == 'f') Take(Next());
            return WORD;
        }
        if (c == '"') {
            for (;;) {
                int d = Next();
                if (d == EOF) ScSyntaxError("EOF in string.");
                if (d == '\n') ScSyntaxError("string wrapped.");
                if (d == '"') {
                    if (Peek() != '"') break;
                    Next();
                }
                Take(d);
            }
            return STRING;
        }
        if (c == '%') {
            Take(c);
            for (;;) {
                int d = Next();
                if (d == EOF) ScSyntaxError("EOF in Zembril pragma.");
                if (d == '\n') ScSyntaxError("Zembril pragma wrapped.");
                Take(d);
                if (d == '%') break;
            }
            return PRAGMA;
        }
        if (c == '-') {
            if (Peek() != '-') {
                Token = "-";
                return '-';
            }
            for (;;) {
                int d = Next();
                if (d == EOF) ScSyntaxError("Unexpected EOF.");
                if (d == '\n') break;
            }
            continue;
        }
        if (c == '^') {
            for (;;) {
                int d = Next();
                if (d == EOF || d == '\n') ScSyntaxError("Bad LUSTRE pragma.");
                if (d == '^') break;
            }
            continue;
        }
        Token = std::string(1, char(c));
        return c;
    }
}

}  // namespace

int ScLex() {
    if (SkipSection) {
        // The content of a section vetch does not interpret, up to its "end:".
        SkipSection = false;
        int token;
        while ((token = RawToken()) != END) {
            if (token == 0) ScSyntaxError("syntax error");
        }
        vetch_sclval.text = Vzz_StringGetName(Token.c_str());
        return END;
    }
    int token = RawToken();
    vetch_sclval.text = Vzz_StringGetName(Token.c_str());
    switch (token) {
    case SC5_2:
    case SC6:
    case SCS6:
        if (!Echo && Header && !SilentFlag) EchoText += "ssc5:\n";
        Echo = true;
        break;
    case CONSTANTS:
    case FUNCTIONS:
    case PROCEDURES:
    case TASKS:
        SkipSection = true;
        break;
    default:
        break;
    }
    return token;
}

void ScSyntaxError(const char *text) {
    RemoveHeaderFile();
    SyntaxError_Syntax(TheCodeFileName, Line, text, Token.c_str());
    std::exit(1);
}

// A syntax error about a line read before the current one.
[[noreturn]] static void ScSyntaxErrorAt(int line, const std::string &text, const char *token) {
    RemoveHeaderFile();
    SyntaxError_Syntax(TheCodeFileName, line, text.c_str(), token);
    std::exit(1);
}

// The value of a word that stands for a number: its leading digits, 0 without any, held within the
// range of an int.
static int Number(const char *word) {
    long value = std::strtol(word, nullptr, 10);
    return int(std::max(-2147483647L - 1, std::min(value, 2147483647L)));
}

// A count or a table row the module gives: decimal digits within the range of an int, else a
// syntax error.
static int Count(const char *word) {
    long value = 0;
    const char *c = word;
    for (; *c >= '0' && *c <= '9'; c++) {
        value = value * 10 + (*c - '0');
        if (value > 2147483647L) break;
    }
    if (c == word || *c) ScSyntaxError((std::string("Bad number ") + word + ".").c_str());
    return int(value);
}

// A section's rows against its declared count.
static void CheckCount(const char *section, int declared, std::size_t rows) {
    if (std::size_t(declared) != rows)
        ScSyntaxError((std::string(section) + " declares " + std::to_string(declared) + " lines and has " +
                       std::to_string(rows) + ".").c_str());
}

// A table of the module-entry record holding the rows read, with one empty row after them.
template <typename Entry>
static Entry *TableOf(const std::vector<Entry> &rows) {
    auto *table = static_cast<Entry *>(std::calloc(rows.size() + 1, sizeof(Entry)));
    if (!table) {
        RemoveHeaderFile();
        systemError.Print(1);
    }
    std::copy(rows.begin(), rows.end(), table);
    return table;
}
static const char *Name(const std::string &text) { return Vzz_StringGetName(text.c_str()); }

void CheckExpressionFormat(const NetExpression *expression) {
    switch (expression->form) {
    case NetExpression::And2:
        if (TheFormat != 1) ScSyntaxError("This AND expression belongs to sc5_2 format.");
        break;
    case NetExpression::AndNot2:
        if (TheFormat != 1) ScSyntaxError("This ANDNOT expression belongs to sc5_2 format.");
        break;
    case NetExpression::AndList:
    case NetExpression::OrList:
        if (TheFormat == 1) {
            for (auto &literal : expression->literals)
                if (literal.negative) ScSyntaxError("The ! syntax belong to the sc6 format.");
            if (expression->form == NetExpression::AndList)
                ScSyntaxError("This AND expression belongs to sc6 format.");
        }
        break;
    default:
        break;
    }
}

// --- Builders --------------------------------------------------------------------------------------

void NewModule(const char *name) {
    Network = ScNetworkCreate(name);
    Record = static_cast<__ModuleEntry *>(std::calloc(1, sizeof(__ModuleEntry)));
    MESetName(Record, name);
    MESetVersion(Record);
    MEInitLists(Record);
    Network->moduleEntry = Record;
}

void SetInstances(const char *count, const char *root) {
    TheRoot = Count(root);
    Declared = Count(count);
    InstanceRows.clear();
}

void EndInstances() {
    CheckCount("instances:", Declared, InstanceRows.size());
    if (!Network->instanceInfoTable.count(TheRoot))
        ScSyntaxError(("Root instance " + std::to_string(TheRoot) + " is not declared.").c_str());
    Record->number_of_instances = int(InstanceRows.size());
    Record->instance_table = TableOf(InstanceRows);
    InstanceRows.clear();
}

static char *Copy(const char *text) { return strdup(text ? text : ""); }

void AddInstance(const char *number, const char *module, const char *father, const char *dir,
                 const char *file, WordList *pragmas) {
    std::unique_ptr<WordList> owned(pragmas);
    if (Network->instanceInfoTable.count(Count(number)))
        ScSyntaxError((std::string("Instance ") + number + " declared twice.").c_str());
    {
        InstanceRows.emplace_back();
        __InstanceEntry &entry = InstanceRows.back();
        entry.module_name = Copy(module);
        entry.father_index = Number(father);
        entry.dir_name = Copy(dir);
        entry.file_name = Copy(file);
        if (pragmas->size() < 1 || !ReadSourcePoint((*pragmas)[0], &entry.source_point)) NoSourcePragma = 1;
        if (pragmas->size() < 2 || !ReadSourcePoint((*pragmas)[1], &entry.end_point)) NoSourcePragma = 1;
        if (pragmas->size() < 3 || !ReadSourcePoint((*pragmas)[2], &entry.instance_point))
            entry.instance_point = {1, 0, 0, 0};
    }
    auto info = std::make_unique<InstanceInfo>();
    info->moduleName = module;
    info->father = Number(father);
    info->directory = dir;
    info->file = file;
    info->pragmas = *pragmas;
    Network->instanceInfoTable[Number(number)] = std::move(info);
}

void SetTypes(const char *count) {
    Declared = Count(count);
    TypeRows = 0;
}
void AddType(const char *, const char *, WordList *pragmas) {
    delete pragmas;
    TypeRows++;
}
void EndTypes() { CheckCount("types:", Declared, std::size_t(TypeRows)); }

void SetSignalNumber(const char *count) {
    Declared = Count(count);
    SignalRows.clear();
    InputEntries.clear();
}

void AddSignal(const char *number, SignalForm *form, WordList *pragmas) {
    std::unique_ptr<SignalForm> owned(form);
    std::unique_ptr<WordList> ownedPragmas(pragmas);
    static const int codeDirection[] = {0, 2, 1, 5, 4, 6, 3};
    auto info = std::make_unique<SignalInfo>();
    info->signal = number;
    info->direction = form->direction;
    if (form->direction == LocalSignal) {
        info->hasUserName = SignalPragmaListGetUserName(*pragmas, &info->userName);
    } else if (form->name) {
        info->userName = form->name;
        info->hasUserName = true;
    }
    info->inputIndex = form->in;
    info->outputIndex = form->out;
    info->channel = {form->channel.kind, form->channel.variable, form->channel.combine};
    if (form->boolVariable) info->boolPart.reset(new SignalBool{1, form->boolVariable});
    info->pragmas = *pragmas;
    WordList variables;
    if (form->channel.variable) variables.push_back(form->channel.variable);
    if (form->boolVariable) variables.push_back(form->boolVariable);
    if (Network->signalInfoTable.count(number))
        ScSyntaxError((std::string("Signal ") + number + " declared twice.").c_str());
    Network->signalVarsTable[number] = variables;
    {
        SignalRows.emplace_back();
        __SignalEntry &entry = SignalRows.back();
        entry.name = info->hasUserName ? Copy(info->userName.c_str()) : nullptr;
        entry.code = SignalChannelGetCode(form->channel.kind, codeDirection[form->direction]);
        entry.variable_index = form->channel.variable ? Number(form->channel.variable) : 0;
        if (!LastLocator(*pragmas, &entry.source_point)) NoSourcePragma = 1;
    }
    if (form->direction == InputSignal || form->direction == InputOutputSignal ||
        form->direction == SensorSignal) {
        __InputEntry entry{};
        entry.name = Copy(form->name);
        entry.hash = HashString(form->name);
        entry.is_a_sensor = form->direction == SensorSignal;
        entry.type_code = form->channel.kind == 0 ? -1 : (form->boolVariable ? -2 : 0);
        entry.multiple = form->channel.kind == 2;
        entry.signal_index = Number(number);
        if (!LastLocator(*pragmas, &entry.source_point)) NoSourcePragma = 1;
        InputEntries.push_back(entry);
    }
    Network->signalInfoTable[number] = std::move(info);
}

void EndSignals() {
    CheckCount("signals:", Declared, SignalRows.size());
    Record->number_of_signals = int(SignalRows.size());
    Record->signal_table = TableOf(SignalRows);
    SignalRows.clear();
    Record->number_of_inputs = int(InputEntries.size());
    Record->input_table = TableOf(InputEntries);
    InputEntries.clear();
}

void SetImplicationNumber(const char *count) {
    Declared = Count(count);
    ImplicationRows.clear();
}

void EndImplications() {
    CheckCount("implications:", Declared, ImplicationRows.size());
    Record->number_of_implications = int(ImplicationRows.size());
    Record->implication_table = TableOf(ImplicationRows);
    ImplicationRows.clear();
}

void AddImplication(const char *first, const char *second, WordList *pragmas) {
    std::unique_ptr<WordList> owned(pragmas);
    Network->implicationList.push_back({first, second});
    {
        ImplicationRows.emplace_back();
        __ImplicationEntry &entry = ImplicationRows.back();
        entry.master = Number(first);
        entry.slave = Number(second);
        if (!LastLocator(*pragmas, &entry.source_point)) NoSourcePragma = 1;
    }
}

void SetExclusionNumber(const char *count) {
    Declared = Count(count);
    ExclusionRows.clear();
}

void EndExclusions() {
    CheckCount("exclusions:", Declared, ExclusionRows.size());
    Record->number_of_exclusions = int(ExclusionRows.size());
    Record->exclusion_table = TableOf(ExclusionRows);
    ExclusionRows.clear();
}

void AddExclusion(WordList *signals, WordList *pragmas) {
    std::unique_ptr<WordList> owned(signals), ownedPragmas(pragmas);
    if (signals->size() < 2) ScSyntaxError("An exclusion names fewer than two signals.");
    Network->exclusionList.push_back(*signals);
    {
        ExclusionRows.emplace_back();
        __ExclusionEntry &entry = ExclusionRows.back();
        entry.exclusion_list = static_cast<int *>(std::calloc(signals->size() + 1, sizeof(int)));
        entry.exclusion_list[0] = int(signals->size());
        for (std::size_t i = 0; i < signals->size(); i++) entry.exclusion_list[i + 1] = Number((*signals)[i]);
        if (!LastLocator(*pragmas, &entry.source_point)) NoSourcePragma = 1;
    }
}

void SetVariables(const char *count) {
    Declared = Count(count);
    VariableRows = 0;
}
void EndVariables() { CheckCount("variables:", Declared, std::size_t(VariableRows)); }

// The signal a variable's "sigval:" or "sigbool:" pragma names must be one of the module's.
static void CheckSignalPragmas(const WordList &pragmas) {
    for (const char *pragma : pragmas) {
        for (const char *keyword : {"sigval:", "sigbool:"}) {
            const char *at = std::strstr(pragma, keyword);
            if (!at || at != pragma + 1) continue;
            at += std::strlen(keyword);
            while (*at == ' ' || *at == '\t') at++;
            std::string index;
            while (*at && *at != '%' && *at != ' ') index += *at++;
            if (!Network->signalInfoTable.count(Vzz_StringGetName(index.c_str()))) {
                Token = pragma;
                ScSyntaxError(("No signal " + index + " for this pragma.").c_str());
            }
        }
    }
}

void AddVariable(const char *number, const char *type, WordList *pragmas) {
    std::unique_ptr<WordList> owned(pragmas);
    CheckSignalPragmas(*pragmas);
    VariableRows++;
    auto info = std::make_unique<VariableInfo>();
    info->variable = number;
    info->type = type;
    Network->variableInfoTable[number] = std::move(info);
}

static void VariablesOf(const Expression &expression, WordList *out) {
    if (expression.kind == Expression::Variable) out->push_back(expression.text);
    if (expression.kind == Expression::SignalValue) {
        auto vars = Network->signalVarsTable.find(expression.text);
        if (vars != Network->signalVarsTable.end()) out->insert(out->end(), vars->second.begin(), vars->second.end());
    }
    for (auto &argument : expression.arguments) VariablesOf(*argument, out);
}

void SetExecs(const char *count) {
    Declared = Count(count);
    ExecRows = 0;
}
void EndExecs() { CheckCount("execs:", Declared, std::size_t(ExecRows)); }

void AddExec(const char *number, const char *signal, WordList *refs,
             std::vector<std::unique_ptr<Expression>> *args) {
    ExecRows++;
    std::unique_ptr<WordList> ownedRefs(refs);
    std::unique_ptr<std::vector<std::unique_ptr<Expression>>> ownedArgs(args);
    ExecInfo &info = ExecTable[number];
    for (auto &argument : *args) VariablesOf(*argument, &info.reads);
    info.writes = Network->signalVarsTable[signal];
    info.writes.insert(info.writes.end(), refs->begin(), refs->end());
}

static std::unique_ptr<WordList> SortedVariables(const std::vector<std::unique_ptr<Expression>> &expressions) {
    auto list = std::make_unique<WordList>();
    for (auto &expression : expressions) {
        if (expression->kind == Expression::SignalValue) continue;
        if (expression->kind == Expression::Variable) list->push_back(expression->text);
        for (auto &argument : expression->arguments) {
            if (argument->kind == Expression::SignalValue) continue;
            WordList inner;
            VariablesOf(*argument, &inner);
            list->insert(list->end(), inner.begin(), inner.end());
        }
    }
    std::sort(list->begin(), list->end());
    list->erase(std::unique(list->begin(), list->end()), list->end());
    return list;
}

void SetActions(const char *count) {
    Declared = Count(count);
    ActionRows = 0;
}
void EndActions() { CheckCount("actions:", Declared, std::size_t(ActionRows)); }

void AddAction(const char *number, ActionForm *form, WordList *pragmas) {
    ActionRows++;
    std::unique_ptr<ActionForm> owned(form);
    std::unique_ptr<WordList> ownedPragmas(pragmas);
    auto info = std::make_unique<ActionInfo>();
    info->kind = form->kind;
    info->action = number;
    info->pragmas = *pragmas;
    auto signalVariables = [&](const char *signal) {
        return std::make_unique<WordList>(Network->signalVarsTable[signal]);
    };
    auto exec = [&](const char *index) -> ExecInfo & {
        auto found = ExecTable.find(index);
        if (found == ExecTable.end()) ScSyntaxError((std::string("Exec ") + index + " not declared.").c_str());
        return found->second;
    };
    switch (form->kind) {
    case PresentAction: info->signal = form->word; info->outputsList = signalVariables(form->word); break;
    case OutputAction: info->signal = form->word; info->inputsList = signalVariables(form->word); break;
    case ResetAction: info->outputsList.reset(new WordList{form->word}); break;
    case DszAction:
        info->inputsList.reset(new WordList{form->word});
        info->outputsList.reset(new WordList{form->word});
        break;
    case CallAction:
        info->index = form->word;
        info->inputsList = SortedVariables(form->expressions);
        info->outputsList.reset(new WordList(form->refs));
        break;
    case CombineAction: {
        info->signal = form->word;
        info->inputsList = SortedVariables(form->expressions);
        WordList &vars = Network->signalVarsTable[form->word];
        info->inputsList->insert(info->inputsList->end(), vars.begin(), vars.end());
        break;
    }
    case IfAction: info->inputsList = SortedVariables(form->expressions); break;
    case StartAction: info->index = form->word; info->inputsList.reset(new WordList(exec(form->word).reads)); break;
    case ReturnAction: info->index = form->word; info->outputsList.reset(new WordList(exec(form->word).writes)); break;
    default: info->index = form->word; exec(form->word); break;
    }
    info->expressions = std::move(form->expressions);
    Network->actionInfoTable[number] = std::move(info);
}

void SetHaltNumber(const char *count) {
    Declared = Count(count);
    HaltRows.clear();
    HaltListIndex = 0;
}

void AddHalt(WordList *pragmas) {
    std::unique_ptr<WordList> owned(pragmas);
    HaltRows.emplace_back();
    if (!LastLocator(*pragmas, &HaltRows.back().source_point)) NoSourcePragma = 1;
}

void EndHalts() {
    CheckCount("halts:", Declared, HaltRows.size());
    Record->number_of_halts = int(HaltRows.size());
    Record->halt_table = TableOf(HaltRows);
    Record->halt_list = TableOf(std::vector<unsigned short>(HaltRows.size()));
    HaltRows.clear();
}

void SetNetNumber(const char *count, const char *registers) {
    Declared = Count(count);
    DeclaredRegisters = Count(registers);
    RegisterRows = 0;
    NetRows.clear();
    NetNumbers.clear();
    NetMentions.clear();
    Mentioned.clear();
}

// The nets section read: its counts match its lines, every net a line names or an expression
// mentions has a line of its own, and the net numbers run from 0 to the count less one.
void EndNets() {
    for (auto &mention : NetMentions)
        if (!Vzz_VertexTestIsDefined(mention.first)) {
            const char *name = Vzz_VertexGetName(mention.first);
            ScSyntaxErrorAt(mention.second, std::string("Net ") + name + " is not defined.", name);
        }
    CheckCount("nets:", Declared, NetDefined.size());
    if (RegisterRows != DeclaredRegisters)
        ScSyntaxError(("registers: declares " + std::to_string(DeclaredRegisters) + " registers and has " +
                       std::to_string(RegisterRows) + ".").c_str());
    std::vector<char> seen(NetDefined.size(), 0);
    for (int number : NetNumbers)
        if (std::size_t(number) >= seen.size() || seen[std::size_t(number)]++)
            ScSyntaxError(("Net number " + std::to_string(number) + " is out of the range 0 to " +
                           std::to_string(long(seen.size()) - 1) + ".").c_str());
    Record->number_of_nets = int(NetDefined.size());
    Record->net_table = static_cast<__NetEntry *>(std::calloc(NetDefined.size() + 1, sizeof(__NetEntry)));
    if (!Record->net_table) {
        RemoveHeaderFile();
        systemError.Print(1);
    }
    for (auto &row : NetRows) Record->net_table[row.first] = row.second;
    NetRows.clear();
    NetNumbers.clear();
}

static void AddNetEntry(int index, const WordList &pragmas) {
    NetRows.emplace_back(index, __NetEntry{});
    __NetEntry &entry = NetRows.back().second;
    entry.known = 1;
    entry.value = 1;
    std::vector<__SourcePoint> points;
    for (const char *pragma : pragmas) {
        __SourcePoint point;
        int line, column, signal, instance;
        if (std::strstr(pragma, "lc:") || (StaticCyclesFlag && GetLineColumnSignalInstanceFromPragma(
                                                                   pragma, &line, &column, &signal, &instance))) {
            if (std::strstr(pragma, "lc:") ? ReadSourcePoint(pragma, &point)
                                          : (point = {1, line, column, instance}, true))
                points.push_back(point);
        }
    }
    entry.number_of_source_points = int(points.size());
    entry.source_point_array = nullptr;
    if (!points.empty()) {
        entry.source_point_array = static_cast<__SourcePoint *>(std::calloc(points.size(), sizeof(__SourcePoint)));
        std::copy(points.begin(), points.end(), entry.source_point_array);
    }
}

static Vzz_Vertex Vertex(const char *name) { return Vzz_VertexFindOrCreateInNetwork(Network->network, name); }

// A net an expression names, which must have a line of its own by the end of the section.
static Vzz_Vertex Mention(const char *name) {
    Vzz_Vertex vertex = Vertex(name);
    if (!Mentioned[vertex]) {
        Mentioned[vertex] = true;
        NetMentions.push_back({vertex, Line});
    }
    return vertex;
}

// A fresh combinational vertex holding the one-literal cover of vertex, for a negation that cannot
// share a cube with the same net taken positively.
static Vzz_Vertex Buffer(Vzz_Vertex vertex) {
    Vzz_Vertex buffer = Vzz_VertexCreateInNetwork(Network->network, nullptr);
    Vzz_ListStruct *literal = Vzz_SimpleListCreate();
    Vzz_ListAddEltLast(literal, const_cast<Vzz_LabelStruct *>(LiteralOf(vertex, false)));
    Vzz_CsStruct *cover = Vzz_AndCspCreateFromCspVarList(literal);
    Vzz_VertexDeclareAsCombinational(buffer, cover);
    Vzz_VzzDelete(cover);
    Vzz_VzzDelete(literal);
    return buffer;
}

static Vzz_CsStruct *Cover(const NetExpression &expression, bool bufferRule) {
    std::vector<std::pair<Vzz_Vertex, bool>> literals;
    for (auto &literal : expression.literals) literals.push_back({Mention(literal.net), literal.negative});
    if (bufferRule) {
        for (auto &literal : literals) {
            if (!literal.second) continue;
            for (auto &other : literals)
                if (!other.second && other.first == literal.first) {
                    literal.first = Buffer(literal.first);
                    break;
                }
        }
    }
    Vzz_ListStruct *list = Vzz_SimpleListCreate();
    for (auto &literal : literals)
        Vzz_ListAddEltLast(list, const_cast<Vzz_LabelStruct *>(LiteralOf(literal.first, literal.second)));
    Vzz_CsStruct *cover;
    if (expression.form == NetExpression::OrList) {
        cover = literals.empty() ? Vzz_CspEmpty() : Vzz_OrCspCreateFromCspVarList(list);
    } else {
        cover = Vzz_AndCspCreateFromCspVarList(list);
    }
    Vzz_VzzDelete(list);
    return cover;
}

// The prime implicants of "at most one of the nets": with n distinct nets, one cube per net holding
// the negations of all the others, the nets and the cubes in the order of the variables. The cubes
// come in the order, and with the literals in the order, that the kit's prime implicants of the
// function give; they are written out here, as the kit's general search keeps a list of cubes for
// every node of the function and grows with the cube of the count of emitters. Repeated nets, and
// fewer than two, take the kit's search.
static Vzz_CsStruct *AtMostOneCover(const std::vector<Vzz_Vertex> &emitters) {
    std::unordered_set<Vzz_Vertex> distinct(emitters.begin(), emitters.end());
    if (emitters.size() < 2 || distinct.size() != emitters.size()) return AtMostOnePrimeCover(emitters);
    // The variables in the order: the support of the product of all of them.
    Vzz_ListStruct *positive = Vzz_SimpleListCreate();
    for (Vzz_Vertex vertex : emitters)
        Vzz_ListAddEltLast(positive, const_cast<Vzz_LabelStruct *>(LiteralOf(vertex, false)));
    Vzz_CsStruct *product = Vzz_AndCspCreateFromCspVarList(positive);
    Vzz_VzzDelete(positive);
    Vzz_Bdd all = Vzz_CspGetBdd(product);
    Vzz_VzzDelete(product);
    Vzz_ListStruct *support = Vzz_BddGetSupport(all);
    Vzz_VzzDelete(all);
    std::vector<Vzz_Label> negated;
    for (Vzz_Cell cell = Vzz_ListGetFirstCell(support); cell; cell = Vzz_CellGetNext(cell))
        negated.push_back(Vzz_BddVarGetNegCspVar(static_cast<Vzz_Label>(Vzz_CellGetElt(cell))));
    Vzz_VzzDelete(support);
    Vzz_Assert(negated.size() == emitters.size());
    auto *cover = new Vzz_CsStruct;
    cover->cubes.resize(negated.size());
    for (std::size_t left = 0; left < negated.size(); left++) {
        std::vector<Vzz_Label> &cube = cover->cubes[left];
        cube.reserve(negated.size() - 1);
        for (std::size_t i = 0; i < negated.size(); i++)
            if (i != left) cube.push_back(negated[i]);
    }
    return cover;
}

static void Declare(Vzz_Vertex vertex, Vzz_CsStruct *cover) {
    Vzz_VertexDeclareAsCombinational(vertex, cover);
    Vzz_VzzDelete(cover);
}

void AddNet(const char *number, const char *name, NetForm *form, WordList *pragmas) {
    std::unique_ptr<NetForm> owned(form);
    std::unique_ptr<WordList> ownedPragmas(pragmas);
    int index = Count(number);
    if (std::to_string(index) != number) ScSyntaxError((std::string("Bad net number ") + number + ".").c_str());
    NetNumbers.push_back(index);
    Vzz_Vertex vertex = Vertex(number);
    if (NetDefined[vertex]) ScSyntaxError((std::string("Net ") + number + " defined twice.").c_str());
    NetDefined[vertex] = true;
    auto info = std::make_unique<ScInfo>();
    info->kind = form->kind;
    info->name = name;
    info->access = std::move(form->access);
    info->pragmas = *pragmas;
    if (form->kind == Selectinc) std::reverse(info->pragmas.begin(), info->pragmas.end());
    info->instance = GetInstanceFromPragmaList(*pragmas);
    bool bufferRule = form->expression && (form->expression->form == NetExpression::AndList ||
                                           form->expression->form == NetExpression::OrList);
    bool output = false;
    switch (form->kind) {
    case InputNet:
        info->actionWord = form->word;
        info->signal = form->signal;
        Vzz_VertexDeclareAsInput(vertex);
        Network->signalToInputTable[form->signal] = vertex;
        break;
    case SingleNet: {
        info->signal = form->signal;
        Declare(vertex, Cover(*form->expression, false));
        std::string singleName = std::string(name) + "Single";
        Vzz_Vertex single = Vertex(Name(singleName));
        std::vector<Vzz_Vertex> emitters;
        for (auto &literal : form->expression->literals) emitters.push_back(Mention(literal.net));
        Declare(single, AtMostOneCover(emitters));
        Vzz_VertexDeclareAsOutput(single);
        auto singleInfo = std::make_unique<ScInfo>();
        singleInfo->kind = SingleNet;
        singleInfo->name = Name(singleName);
        singleInfo->signal = form->signal;
        if (info->access) singleInfo->access = std::make_unique<WordList>(*info->access);
        singleInfo->pragmas = *pragmas;
        singleInfo->instance = info->instance;
        ScNetworkSetScInfoOfVertex(single, std::move(singleInfo), Network);
        Network->singleList.push_back(Name(singleName));
        ScNetworkSetScInfoOfVertex(vertex, std::move(info), Network);
        return;
    }
    case Register: {
        info->fourth = form->halt;
        Vzz_Vertex input = Vertex(Name(std::string(name) + "in_"));
        Declare(input, Cover(*form->expression, bufferRule));
        Vzz_VertexDeclareAsOutput(input);
        Vzz_VertexDeclareAsLatch(vertex, input, ScNetworkGetClock(Network), form->initial);
        RegisterRows++;
        if (form->halt) {
            if (Record->halt_list && HaltListIndex < Record->number_of_halts)
                Record->halt_list[HaltListIndex] = static_cast<unsigned short>(Number(form->halt));
            HaltListIndex++;
        }
        if (TheFormat != 1) AddNetEntry(index, *pragmas);
        ScNetworkSetScInfoOfVertex(vertex, std::move(info), Network);
        return;
    }
    case OutNet: info->actionWord = form->word; info->signal = form->signal; output = true; break;
    case Halting: output = true; break;
    case ReturnNet: info->fourth = form->word; output = true; break;
    case IftNet: info->actionWord = form->word; break;
    case ActNet: info->actionWord = form->word; output = true; break;
    case SigNet: info->signal = form->signal; output = true; break;
    default: break;
    }
    if (form->expression) Declare(vertex, Cover(*form->expression, bufferRule));
    if (output) Vzz_VertexDeclareAsOutput(vertex);
    if (form->kind == Selectinc) {
        if (form->selectroot) Network->selectincList.insert(Network->selectincList.begin(), vertex);
        else Network->selectincList.push_back(vertex);
    }
    AddNetEntry(index, info->pragmas);
    ScNetworkSetScInfoOfVertex(vertex, std::move(info), Network);
}

ScNetwork *ScFileRead(FILE *input, FILE *header) {
    int reorder = Vzz_VzzStateGetReorderEnable();
    Vzz_VzzStateSetReorderEnable(0);
    Input = input;
    Header = header;
    Line = 1;
    Echo = false;
    EchoText.clear();
    SkipSection = false;
    Network = nullptr;
    Record = nullptr;
    ExecTable.clear();
    NetDefined.clear();
    NetRows.clear();
    NetNumbers.clear();
    NetMentions.clear();
    Mentioned.clear();
    BuildKeywords();
    vetch_scparse();
    Keywords.clear();
    Vzz_VzzStateSetReorderEnable(reorder);
    if (!Network || !Vzz_NetworkTestIsDefined(Network->network)) Vzz_TransactionAbort("Input network is undefined");
    for (auto &entry : Network->vtxToScInfoTable) {
        const char *word = entry.second->actionWord;
        if (!word) continue;
        ActionInfo *action = ScNetworkGetActionInfoOfAction(word, Network);
        if (!action) {
            Token = word;
            ScSyntaxError((std::string("Action ") + word + " not detected.").c_str());
        }
        Network->vtxToActionsTable[entry.first] = action;
    }
    ExecTable.clear();
    NetDefined.clear();
    NetMentions.clear();
    Mentioned.clear();
    return Network;
}

}  // namespace vetch
