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
#include "tessil/format_blank.h"
#include "tessil/number_text.h"
#include "tessil/table_rows.h"
#include "vetch_grammar.h"

namespace vetch {

namespace {

// The reader whose pragma the shared pragma reader is reading, while it does.
ScReader *pragmaReader = nullptr;

// EOF, which Peek returns at the end of the input, is no word character: std::isalnum accepts EOF
// and answers zero, so a loop on this test also stops there.
bool IsWordChar(int c) {
    if (c >= 'a' && c <= 'z') return true;  // the usual case first, without the locale's table
    return std::isalnum(c) || c == '_' || c == '$';
}

}  // namespace

// Nothing is read here; Read does the work. The header may be null, in which case FlushEcho drops
// the echo instead of writing it.
ScReader::ScReader(const Settings &settings, FILE *input, FILE *header)
    : settings_(settings), fileName_(settings.inputFileName), input_(input), header_(header) {}

// The keys hold their colon, so "module:" is a keyword while "module" alone stays a WORD. RawToken
// therefore needs to look one character past a word before it searches here.
void ScReader::BuildKeywords() {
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
    // Emptied first so that the table holds just these entries whatever was there before; Read
    // empties it again once the parse is over.
    keywords_.clear();
    for (auto &entry : table) keywords_.emplace(entry.first, entry.second);
}

// The echo of a token stays in echoText_ until the next RawToken starts. That delay lets RawToken
// take back the text of "nets:" and lets Lex add the "ssc5:" line before anything reaches the
// header. The text is dropped when there is no header, so it does not pile up.
void ScReader::FlushEcho() {
    if (!echoText_.empty() && header_) std::fwrite(echoText_.data(), 1, echoText_.size(), header_);
    echoText_.clear();
}

// Refills the whole block, so it may run only when at_ has reached end_; otherwise unread
// characters would be lost. A read error and the end of the input both give false. The buffer of
// 65536 bytes is made on the first call and used again after that.
bool ScReader::Fill() {
    if (block_.empty()) block_.resize(1 << 16);
    at_ = 0;
    end_ = std::fread(block_.data(), 1, block_.size(), input_);
    return end_ > 0;
}
// Consumes one character, and is the one place where the echo grows from the input and where lines
// are counted. What the lexer skips, such as blanks and "--" comments, is thus echoed too while
// the echo is on.
inline int ScReader::Next() {
    if (at_ == end_ && !Fill()) return EOF;
    // Read as unsigned so that a byte above 127 cannot come out negative and be taken for EOF.
    int c = static_cast<unsigned char>(block_[at_++]);
    if (echo_ && header_ && !settings_.silent) echoText_ += char(c);
    if (c == '\n') line_++;
    return c;
}
// Looks without consuming: neither the echo nor line_ changes. The lexer relies on this to decide
// about a character, such as the colon of "nets:", before that character is echoed.
inline int ScReader::Peek() {
    if (at_ == end_ && !Fill()) return EOF;
    return static_cast<unsigned char>(block_[at_]);
}
// A token is as long as it is written: the other readers of the sc take a long pragma whole too.
inline void ScReader::Take(int c) { token_ += char(c); }

// A number is spelt as the writers spell it: this reader names entries by their text, and "01"
// would name no row another reader takes for row 1.
void ScReader::CheckPlainNumber(const char *digits) {
    if (!tessil::IsPlainNumber(digits, std::strlen(digits))) SyntaxError("Bad number.");
}
// One token, the echo of what it consumed included.
int ScReader::RawToken() {
    // Writes the echo of the token before this one, so from here on echoText_ holds just the
    // blanks, comments and characters of the token being read.
    FlushEcho();
    for (;;) {
        token_.clear();
        int c = Next();
        // Zero is the end of the input, to the grammar as well as to the skipping loop of Lex,
        // which treats it as an error.
        if (c == EOF) return 0;
        if (tessil::IsFormatBlank(c) || c == '\n') continue;
        // No blank to the other readers of the sc: refused here too, in a section skipped.
        if (const char *refused = tessil::RefusedBlankText(c)) {
            // The refused text becomes the token so that the report of SyntaxError, which prints
            // token_, shows it; the name gets a capital because it opens the message.
            token_ = refused;
            std::string message = tessil::RefusedBlankName(c);
            message[0] = char(std::toupper(static_cast<unsigned char>(message[0])));
            SyntaxError((message + ".").c_str());
        }
        if (std::isalpha(c) || c == '_' || c == '$') {
            Take(c);
            while (IsWordChar(Peek())) Take(Next());
            if (Peek() == ':') {
                // The colon has only been peeked at here. A word such as "foo" before a colon that
                // makes no keyword still takes the colon in and comes out as the WORD "foo:".
                std::string withColon = token_ + ":";
                auto keyword = keywords_.find(withColon);
                if (keyword != keywords_.end()) {
                    // "nets:" ends the echo before it is written.
                    if (keyword->second == NETS && echo_) {
                        // The last characters echoed are the word "nets" without its colon, so
                        // cutting token_.size() characters, four, removes just that word and keeps
                        // the blanks before it. With no header, or in silent mode, echoText_ is
                        // empty, and the size test keeps the subtraction from wrapping.
                        if (echoText_.size() >= token_.size()) echoText_.resize(echoText_.size() - token_.size());
                        FlushEcho();
                        echo_ = false;
                    }
                    // The colon is consumed after the echo has been turned off; the other way
                    // round, a lone ":" would end up in the header.
                    Next();
                    token_ = withColon;
                    return keyword->second;
                }
                Next();
                token_ = withColon;
            }
            // A predefined index, "$" and its number.
            if (token_[0] == '$' && token_.size() > 1 &&
                token_.find_first_not_of("0123456789", 1) == std::string::npos)
                CheckPlainNumber(token_.c_str() + 1);
            return WORD;
        }
        // Numbers reach the grammar as WORD, with their spelling kept: "12", "1.5", "2.", "1e-3"
        // and "3f" all pass through here. The spelling check at the end applies to a token of
        // digits alone, since those are the ones that can name a row or a net.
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
                // An exponent needs at least one digit: "1e5" and "1e+5" pass, while "1e" and
                // "1e+" stop the reading.
                if (!std::isdigit(Peek())) SyntaxError("Bad float number (exp missing)");
                while (std::isdigit(Peek())) Take(Next());
            }
            if (Peek() == 'f') Take(Next());
            if (token_.find_first_not_of("0123456789") == std::string::npos) CheckPlainNumber(token_.c_str());
            return WORD;
        }
        // The token is the content without its outer quotes, and a doubled quote stands for one:
        // "a""b" gives a"b. The echo still holds the text as written, as it is taken in Next. A
        // string must close on the line it opens on.
        if (c == '"') {
            for (;;) {
                int d = Next();
                if (d == EOF) SyntaxError("EOF in string.");
                if (d == '\n') SyntaxError("string wrapped.");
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
                if (d == EOF) SyntaxError("EOF in Zembril pragma.");
                if (d == '\n') SyntaxError("Zembril pragma wrapped.");
                // A NUL would cut the pragma short wherever its text goes.
                if (d == 0) SyntaxError("syntax error");
                Take(d);
                if (d == '%') break;
            }
            // Remembered because the parser reads one token ahead: by the time AddNet runs, line_
            // may already be that of the next row.
            pragmaLine_ = line_;
            if (readingVariables_) CheckVariablePragma();
            return PRAGMA;
        }
        // A single "-" is a token of its own; two open a comment that runs to the end of the line.
        // The comment must end with a newline, so one cut off by the end of the input is an error.
        if (c == '-') {
            if (Peek() != '-') {
                token_ = "-";
                return '-';
            }
            for (;;) {
                int d = Next();
                if (d == EOF) SyntaxError("Unexpected EOF.");
                if (d == '\n') break;
            }
            continue;
        }
        // Text between two "^" is skipped like a comment, yet it must close on the same line.
        if (c == '^') {
            for (;;) {
                int d = Next();
                if (d == EOF || d == '\n') SyntaxError("Bad LUSTRE pragma.");
                if (d == '^') break;
            }
            continue;
        }
        // A character of no other class is its own token code, as the grammar expects for
        // punctuation.
        token_ = std::string(1, char(c));
        return c;
    }
}

// The text goes out as a name from Vzz_StringGetName and not as the buffer of token_, which the
// next token overwrites. The builders keep these pointers in the network long after that.
int ScReader::Lex(const char **text) {
    if (skipSection_) {
        // The content of a section vetch does not interpret, up to its "end:" (the format check has
        // held its rows to the sc's rules).
        skipSection_ = false;
        // The grammar sees such a section as its keyword followed directly by "end:". The tokens
        // between still go through RawToken, so they are echoed to the header and a malformed one
        // stops the reading here as elsewhere.
        int token;
        while ((token = RawToken()) != END)
            if (token == 0) SyntaxError("syntax error");
        *text = Vzz_StringGetName(token_.c_str());
        return END;
    }
    int token = RawToken();
    *text = Vzz_StringGetName(token_.c_str());
    switch (token) {
    case SC5_2:
    case SC6:
    case SCS6:
        // The format keyword was consumed with the echo off, so the header gets "ssc5:" in its
        // place. The line waits in echoText_ for the next RawToken to write it, and what follows
        // the keyword is echoed up to "nets:".
        if (!echo_ && header_ && !settings_.silent) echoText_ += "ssc5:\n";
        echo_ = true;
        break;
    case CONSTANTS:
    case FUNCTIONS:
    case PROCEDURES:
    case TASKS:
        // Takes effect on the next call of Lex; this call must still hand the section keyword to
        // the grammar.
        skipSection_ = true;
        break;
    default:
        break;
    }
    return token;
}

// Does not return: the process exits with status 1. The callers count on it and go on without a
// test, for instance using a table entry right after refusing a missing one. The header is removed
// first so that a half-written one does not stay behind.
void ScReader::SyntaxError(const char *text) {
    RemoveHeaderFile();
    SyntaxError_Syntax(fileName_, line_, text, token_.c_str());
    std::exit(1);
}

// A syntax error about a line read before the current one.
void ScReader::SyntaxErrorAt(int line, const std::string &text, const char *token) {
    // Takes its line and token as arguments, since line_ and token_ have moved on when EndNets or
    // AddNet finds the mistake. It removes the header and exits like SyntaxError.
    RemoveHeaderFile();
    SyntaxError_Syntax(fileName_, line, text.c_str(), token);
    std::exit(1);
}

// The value of a word that stands for a number: its leading digits, 0 without any, held within the
// range of an int.
static int Number(const char *word) {
    // Lenient where Count is strict: "12ab" gives 12, "ab" gives 0 and "-3" gives -3, without an
    // error. It suits words already checked, or fields that may hold something other than a plain
    // row number.
    long value = std::strtol(word, nullptr, 10);
    // The lower bound is written as a subtraction because 2147483648 does not fit a long of 32
    // bits, so it could not be negated there.
    return int(std::max(-2147483647L - 1, std::min(value, 2147483647L)));
}

// A count or a table row the module gives: decimal digits within the range of an int, else a
// syntax error.
int ScReader::Count(const char *word) {
    // Leaving the loop early is what reports an overflow. For "2147483648" the sum passes the
    // limit on the last digit, the break leaves c on that digit, and the test for remaining text
    // then refuses the word. An empty word is refused because c has not moved.
    long value = 0;
    const char *c = word;
    for (; *c >= '0' && *c <= '9'; c++) {
        value = value * 10 + (*c - '0');
        if (value > 2147483647L) break;
    }
    if (c == word || *c) SyntaxError((std::string("Bad number ") + word + ".").c_str());
    return int(value);
}

// A row's number, checked as soon as it is read: within its table's count, given once.
void ScReader::Row(const char *number) {
    // Relies on the section's opening method having called tableRows_.Start with the declared
    // count; without that the number would be held against the previous table.
    if (const char *misfit = tableRows_.Misfit(Count(number)))
        SyntaxError((std::string("Row ") + number + " " + misfit + ".").c_str());
}

// A section's rows against its declared count.
void ScReader::CheckCount(const char *section, int declared, std::size_t rows) {
    // The cast is harmless as declared comes from Count, which gives no negative number. With 3
    // declared and 2 read, the report is "signals: declares 3 lines and has 2."
    if (std::size_t(declared) != rows)
        SyntaxError((std::string(section) + " declares " + std::to_string(declared) + " lines and has " +
                       std::to_string(rows) + ".").c_str());
}

// A table of the module-entry record holding the rows read, with one empty row after them.
template <typename Entry>
static Entry *TableOf(const std::vector<Entry> &rows) {
    // The calloc supplies the empty last row, and it also means that a section without rows gets a
    // table of one zero row instead of a null pointer. The copy is shallow: strings and arrays a
    // row points to now belong to the record's table, and the caller may clear its vector without
    // freeing them.
    auto *table = static_cast<Entry *>(std::calloc(rows.size() + 1, sizeof(Entry)));
    if (!table) {
        RemoveHeaderFile();
        systemError.Print(1);
    }
    std::copy(rows.begin(), rows.end(), table);
    return table;
}
// For names put together here, such as those with "Single" or "in_" added: the string is a
// temporary, while the network keeps the pointer.
static const char *Name(const std::string &text) { return Vzz_StringGetName(text.c_str()); }

// Ties each form of expression to the format the module announced. The two-operand AND and ANDNOT
// belong to sc5_2 alone. Of the list forms, sc5_2 accepts an OR without negations; the other
// formats accept both lists, negations included.
void ScReader::CheckExpressionFormat(const NetExpression *expression) {
    switch (expression->form) {
    case NetExpression::And2:
        if (format_ != Sc5_2Format) SyntaxError("This AND expression belongs to sc5_2 format.");
        break;
    case NetExpression::AndNot2:
        if (format_ != Sc5_2Format) SyntaxError("This ANDNOT expression belongs to sc5_2 format.");
        break;
    case NetExpression::AndList:
    case NetExpression::OrList:
        if (format_ == Sc5_2Format) {
            // Looked at before the form itself, so in sc5_2 an AND list holding a "!" is reported
            // for the "!".
            for (auto &literal : expression->literals)
                if (literal.negative) SyntaxError("The ! syntax belong to the sc6 format.");
            if (expression->form == NetExpression::AndList)
                SyntaxError("This AND expression belongs to sc6 format.");
        }
        break;
    default:
        break;
    }
}

// --- Builders --------------------------------------------------------------------------------------

void ScReader::NewModule(const char *name) {
    // Must come before the other builders, which use network_ and record_ without a test, and
    // after format_ is known, as the network is created with it.
    network_ = ScNetworkCreate(name, settings_, format_);
    // Both sets are bound to this network's vertices, so they are made anew with it.
    mentioned_ = netDefined_ = Vzz_VertexSet(network_->network);
    netsDefined_ = 0;
    // Zeroed, so the counts and tables of a section the module leaves out stay zero and null.
    record_ = static_cast<__ModuleEntry *>(std::calloc(1, sizeof(__ModuleEntry)));
    MESetName(record_, name);
    MESetVersion(record_);
    MEInitLists(record_);
    network_->moduleEntry = record_;
}

// The root is just noted here: its row has not been read yet, so EndInstances is where it is
// looked up.
void ScReader::SetInstances(const char *count, const char *root) {
    root_ = Count(root);
    declared_ = Count(count);
    tableRows_.Start(declared_);
    instanceRows_.clear();
}

void ScReader::EndInstances() {
    CheckCount("instances:", declared_, instanceRows_.size());
    // The lookup goes by the instance's own number, the key AddInstance stored it under, and not
    // by the position of its row.
    if (!network_->instanceInfoTable.count(root_))
        SyntaxError(("Root instance " + std::to_string(root_) + " is not declared.").c_str());
    record_->number_of_instances = int(instanceRows_.size());
    record_->instance_table = TableOf(instanceRows_);
    instanceRows_.clear();
}

// Gives the record a copy of its own from the malloc heap; a null text becomes an empty string.
static char *Copy(const char *text) { return strdup(text ? text : ""); }

void ScReader::AddInstance(const char *number, const char *module, const char *father, const char *dir,
                 const char *file, WordList *pragmas) {
    std::unique_ptr<WordList> owned(pragmas);
    if (network_->instanceInfoTable.count(Count(number)))
        SyntaxError((std::string("Instance ") + number + " declared twice.").c_str());
    {
        instanceRows_.emplace_back();
        __InstanceEntry &entry = instanceRows_.back();
        entry.module_name = Copy(module);
        entry.father_index = Number(father);
        entry.dir_name = Copy(dir);
        entry.file_name = Copy(file);
        if (pragmas->size() < 1 || !ReadSourcePoint((*pragmas)[0], &entry.source_point)) network_->noSourcePragma = true;
        if (pragmas->size() < 2 || !ReadSourcePoint((*pragmas)[1], &entry.end_point)) network_->noSourcePragma = true;
        if (pragmas->size() < 3 || !ReadSourcePoint((*pragmas)[2], &entry.instance_point))
            entry.instance_point = {1, 0, 0, 0};
    }
    auto info = std::make_unique<InstanceInfo>();
    info->moduleName = module;
    info->father = Number(father);
    info->directory = dir;
    info->file = file;
    info->pragmas = *pragmas;
    network_->instanceInfoTable[Number(number)] = std::move(info);
}

// Type rows are held to their declared count and then dropped; neither the network nor the record
// gets anything from them.
void ScReader::SetTypes(const char *count) {
    declared_ = Count(count);
    tableRows_.Start(declared_);
    typeRows_ = 0;
}
void ScReader::AddType(const char *, const char *, WordList *pragmas) {
    delete pragmas;
    typeRows_++;
}
void ScReader::EndTypes() { CheckCount("types:", declared_, std::size_t(typeRows_)); }

// Clears the input rows along with the signal rows, as AddSignal fills both from the one section.
void ScReader::SetSignalNumber(const char *count) {
    declared_ = Count(count);
    tableRows_.Start(declared_);
    signalRows_.clear();
    inputEntries_.clear();
}

// Spreads one signal over several places: signalInfoTable, signalVarsTable, a row for the record
// and, for a signal that can come in, an input row. The actions, execs and variables read later
// look signals up here, so this section has to precede theirs.
void ScReader::AddSignal(const char *number, SignalForm *form, WordList *pragmas) {
    std::unique_ptr<SignalForm> owned(form);
    std::unique_ptr<WordList> ownedPragmas(pragmas);
    // Indexed by the direction's enumerator, so the order of these seven codes must follow the
    // order of that enumeration; a direction added or moved there needs its change here.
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
    // The variables that hold the signal: the one of its channel first, then its boolean one. A
    // signal with neither gets an empty list, which still counts as known to later lookups.
    WordList variables;
    if (form->channel.variable) variables.push_back(form->channel.variable);
    if (form->boolVariable) variables.push_back(form->boolVariable);
    // Tested before the first table is written under this number, so an earlier signal's entry is
    // not overwritten.
    if (network_->signalInfoTable.count(number))
        SyntaxError((std::string("Signal ") + number + " declared twice.").c_str());
    network_->signalVarsTable[number] = variables;
    {
        signalRows_.emplace_back();
        __SignalEntry &entry = signalRows_.back();
        entry.name = info->hasUserName ? Copy(info->userName.c_str()) : nullptr;
        entry.code = SignalChannelGetCode(form->channel.kind, codeDirection[form->direction]);
        entry.variable_index = form->channel.variable ? Number(form->channel.variable) : 0;
        if (!LastLocator(*pragmas, &entry.source_point)) network_->noSourcePragma = true;
    }
    // These three directions get a second row, in the input table, which leads back to the signal
    // through signal_index.
    if (form->direction == InputSignal || form->direction == InputOutputSignal ||
        form->direction == SensorSignal) {
        __InputEntry entry{};
        entry.name = Copy(form->name);
        entry.hash = HashString(form->name);
        entry.is_a_sensor = form->direction == SensorSignal;
        // A pure signal gets -1, a valued one with a boolean variable gets -2, and any other 0.
        entry.type_code = form->channel.kind == PureChannel ? -1 : (form->boolVariable ? -2 : 0);
        entry.multiple = form->channel.kind == MultipleChannel;
        entry.signal_index = Number(number);
        if (!LastLocator(*pragmas, &entry.source_point)) network_->noSourcePragma = true;
        inputEntries_.push_back(entry);
    }
    // Comes last because the move empties info, whose user name the row above still needed.
    network_->signalInfoTable[number] = std::move(info);
}

// The section declares a number of signals but none of inputs, so the input count is simply that
// of the rows AddSignal collected.
void ScReader::EndSignals() {
    CheckCount("signals:", declared_, signalRows_.size());
    record_->number_of_signals = int(signalRows_.size());
    record_->signal_table = TableOf(signalRows_);
    signalRows_.clear();
    record_->number_of_inputs = int(inputEntries_.size());
    record_->input_table = TableOf(inputEntries_);
    inputEntries_.clear();
}

void ScReader::SetImplicationNumber(const char *count) {
    declared_ = Count(count);
    tableRows_.Start(declared_);
    implicationRows_.clear();
}

void ScReader::EndImplications() {
    CheckCount("implications:", declared_, implicationRows_.size());
    record_->number_of_implications = int(implicationRows_.size());
    record_->implication_table = TableOf(implicationRows_);
    implicationRows_.clear();
}

// Kept in two forms: the network's list holds the two signals as words, the record's row holds
// them as numbers.
void ScReader::AddImplication(const char *first, const char *second, WordList *pragmas) {
    std::unique_ptr<WordList> owned(pragmas);
    network_->implicationList.push_back({first, second});
    {
        implicationRows_.emplace_back();
        __ImplicationEntry &entry = implicationRows_.back();
        entry.master = Number(first);
        entry.slave = Number(second);
        if (!LastLocator(*pragmas, &entry.source_point)) network_->noSourcePragma = true;
    }
}

void ScReader::SetExclusionNumber(const char *count) {
    declared_ = Count(count);
    tableRows_.Start(declared_);
    exclusionRows_.clear();
}

void ScReader::EndExclusions() {
    CheckCount("exclusions:", declared_, exclusionRows_.size());
    record_->number_of_exclusions = int(exclusionRows_.size());
    record_->exclusion_table = TableOf(exclusionRows_);
    exclusionRows_.clear();
}

void ScReader::AddExclusion(WordList *signals, WordList *pragmas) {
    std::unique_ptr<WordList> owned(signals), ownedPragmas(pragmas);
    // Required because an exclusion says something about a pair at least.
    if (signals->size() < 2) SyntaxError("An exclusion names fewer than two signals.");
    network_->exclusionList.push_back(*signals);
    {
        exclusionRows_.emplace_back();
        __ExclusionEntry &entry = exclusionRows_.back();
        // The array carries its own length in front: signals 3 and 5 give {2, 3, 5}, hence the one
        // extra element.
        entry.exclusion_list = static_cast<int *>(std::calloc(signals->size() + 1, sizeof(int)));
        entry.exclusion_list[0] = int(signals->size());
        for (std::size_t i = 0; i < signals->size(); i++) entry.exclusion_list[i + 1] = Number((*signals)[i]);
        if (!LastLocator(*pragmas, &entry.source_point)) network_->noSourcePragma = true;
    }
}

void ScReader::SetVariables(const char *count) {
    declared_ = Count(count);
    tableRows_.Start(declared_);
    variableRows_ = 0;
    readingVariables_ = true;
    variablePragmas_.ClearSignals();
    for (const auto &signal : network_->signalInfoTable) {
        // A row number spelt otherwise is named by no pragma.
        const std::string number = signal.first;
        // At most nine digits, so std::stoi cannot overflow an int, the largest being 999999999.
        // Turning the number back into text then drops a spelling such as "007", which comes back
        // as "7".
        if (number.empty() || number.size() > 9 || number.find_first_not_of("0123456789") != std::string::npos ||
            std::to_string(std::stoi(number)) != number)
            continue;
        variablePragmas_.Signal(std::stoi(number), signal.second->channel.kind == PureChannel);
    }
    variablePragmas_.NextVariable();
}
void ScReader::EndVariables() {
    readingVariables_ = false;
    CheckCount("variables:", declared_, std::size_t(variableRows_));
}

// A variable's pragma naming the signal whose value, previous value or presence it holds, as the
// shared pragma reader reads it: one of the module's signals, a valued one for a value, once per
// variable. The text goes on into the ssc as written.
void ScReader::CheckVariablePragma() {
    // A copy ending in NUL, since the parse takes a movable pointer to char; token_ itself stays
    // whole for the message and for the grammar.
    std::vector<char> text(token_.begin(), token_.end());
    text.push_back('\0');
    char *cursor = text.data();
    pragmaReader = this;
    std::unique_ptr<Pragma> pragma(Pragma::Parse(cursor));
    pragmaReader = nullptr;
    if (const char *misfit = variablePragmas_.Misfit(*pragma, token_.c_str())) SyntaxError(misfit);
}

// False tells the caller that no sc reader is at work and the error is still its own to report.
// With one at work the call does not come back, as SyntaxError ends the process.
bool PragmaSyntaxError(const char *text) {
    if (!pragmaReader) return false;
    pragmaReader->SyntaxError(text);
}

void ScReader::AddVariable(const char *number, const char *type, WordList *pragmas) {
    std::unique_ptr<WordList> owned(pragmas);
    variablePragmas_.NextVariable();
    variableRows_++;
    auto info = std::make_unique<VariableInfo>();
    info->variable = number;
    info->type = type;
    network_->variableInfoTable[number] = std::move(info);
}

// Appends to out without removing duplicates and goes down through all the arguments. A signal's
// value stands for the variables AddSignal noted for it. The lookup uses find, so a signal without
// an entry adds nothing and no empty entry appears.
void ScReader::VariablesOf(const Expression &expression, WordList *out) {
    if (expression.kind == Expression::Variable) out->push_back(expression.text);
    if (expression.kind == Expression::SignalValue) {
        auto vars = network_->signalVarsTable.find(expression.text);
        if (vars != network_->signalVarsTable.end()) out->insert(out->end(), vars->second.begin(), vars->second.end());
    }
    for (auto &argument : expression.arguments) VariablesOf(*argument, out);
}

void ScReader::SetExecs(const char *count) {
    declared_ = Count(count);
    tableRows_.Start(declared_);
    execRows_ = 0;
}
void ScReader::EndExecs() { CheckCount("execs:", declared_, std::size_t(execRows_)); }

// Notes what a task reads and writes, for the start and return actions AddAction builds later. It
// reads the variables of its arguments; it writes those of its return signal and, after them, the
// ones passed by reference.
void ScReader::AddExec(const char *number, const char *signal, WordList *refs,
             std::vector<std::unique_ptr<Expression>> *args) {
    execRows_++;
    std::unique_ptr<WordList> ownedRefs(refs);
    std::unique_ptr<std::vector<std::unique_ptr<Expression>>> ownedArgs(args);
    ExecInfo &info = execTable_[number];
    for (auto &argument : *args) VariablesOf(*argument, &info.reads);
    info.writes = network_->signalVarsTable[signal];
    info.writes.insert(info.writes.end(), refs->begin(), refs->end());
}

// Gathers the variables of an action's expressions, leaving out a signal value that is an
// expression itself or a direct argument of one. Deeper ones do count, through VariablesOf: in
// f(x, ?S, g(?S)) the second argument is passed over, while the third brings in the variables of
// S.
std::unique_ptr<WordList> ScReader::SortedVariables(const std::vector<std::unique_ptr<Expression>> &expressions) {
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
    // The words are compared as pointers, not letter by letter. The order is thus not
    // alphabetical, and a repeat is dropped when both uses hold the same pointer.
    std::sort(list->begin(), list->end());
    list->erase(std::unique(list->begin(), list->end()), list->end());
    return list;
}

void ScReader::SetActions(const char *count) {
    declared_ = Count(count);
    tableRows_.Start(declared_);
    actionRows_ = 0;
}
void ScReader::EndActions() { CheckCount("actions:", declared_, std::size_t(actionRows_)); }

// Works out, for each kind of action, the variables it reads (inputsList) and those it writes
// (outputsList). It draws on signalVarsTable and execTable_, so the signals and execs sections
// must have been read before.
void ScReader::AddAction(const char *number, ActionForm *form, WordList *pragmas) {
    actionRows_++;
    std::unique_ptr<ActionForm> owned(form);
    std::unique_ptr<WordList> ownedPragmas(pragmas);
    auto info = std::make_unique<ActionInfo>();
    info->kind = form->kind;
    info->action = number;
    info->pragmas = *pragmas;
    auto signalVariables = [&](const char *signal) {
        return std::make_unique<WordList>(network_->signalVarsTable[signal]);
    };
    // Uses find so that an exec without a row is refused instead of being created empty by the
    // lookup.
    auto exec = [&](const char *index) -> ExecInfo & {
        auto found = execTable_.find(index);
        if (found == execTable_.end()) SyntaxError((std::string("Exec ") + index + " not declared.").c_str());
        return found->second;
    };
    // A present action writes the signal's variables and an output action reads them. A dsz action
    // both reads and writes its one variable. A start action takes over what its exec reads, a
    // return action what it writes.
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
        WordList &vars = network_->signalVarsTable[form->word];
        // Appended after the sorted list, so the whole is not sorted and may repeat a variable: a
        // combine also reads the signal's value so far.
        info->inputsList->insert(info->inputsList->end(), vars.begin(), vars.end());
        break;
    }
    case IfAction: info->inputsList = SortedVariables(form->expressions); break;
    case StartAction: info->index = form->word; info->inputsList.reset(new WordList(exec(form->word).reads)); break;
    case ReturnAction: info->index = form->word; info->outputsList.reset(new WordList(exec(form->word).writes)); break;
    // The remaining kinds just name an exec; the call is made for its check that the exec exists,
    // and both lists stay unset.
    default: info->index = form->word; exec(form->word); break;
    }
    // Moved only after the switch, which reads the expressions to build the lists.
    info->expressions = std::move(form->expressions);
    network_->actionInfoTable[number] = std::move(info);
}

// haltListIndex_ starts over with the rows: AddNet advances it later, as the registers that carry
// a halt go by.
void ScReader::SetHaltNumber(const char *count) {
    declared_ = Count(count);
    tableRows_.Start(declared_);
    haltRows_.clear();
    haltListIndex_ = 0;
}

void ScReader::AddHalt(WordList *pragmas) {
    std::unique_ptr<WordList> owned(pragmas);
    haltRows_.emplace_back();
    if (!LastLocator(*pragmas, &haltRows_.back().source_point)) network_->noSourcePragma = true;
}

void ScReader::EndHalts() {
    CheckCount("halts:", declared_, haltRows_.size());
    record_->number_of_halts = int(haltRows_.size());
    record_->halt_table = TableOf(haltRows_);
    // Made here with zeros, one place per halt and one more, and filled during the nets section.
    // The halts must be read first, or AddNet finds no list to fill.
    record_->halt_list = TableOf(std::vector<unsigned short>(haltRows_.size()));
    haltRows_.clear();
}

void ScReader::SetNetNumber(const char *count, const char *registers) {
    declared_ = Count(count);
    tableRows_.Start(declared_);
    declaredRegisters_ = Count(registers);
    // Every net and every register's input takes a variable: made in one step rather than the
    // package's table growing one doubling after the other. Sifting sees the variables the package
    // holds, so with it they come as they always did.
    long vertices = std::min<long>(long(declared_) + declaredRegisters_, 1L << 20);
    if (!reorderOnRead_) Vzz_BddVarReserve(int(vertices));
    // The tables of the nets made at their full size at once (a count too large for the text gets
    // no more than the variables do).
    Vzz_NetworkReserve(network_->network, Vzz_NetworkGetVertexCount(network_->network) + vertices);
    network_->vtxToScInfoTable.Reserve(std::size_t(Vzz_NetworkGetVertexCount(network_->network) + vertices));
    registerRows_ = 0;
    netRows_.clear();
    netNumbers_.clear();
    netMentions_.clear();
    // Emptied together with netMentions_: a vertex left in the set would not be recorded again,
    // and its missing line would go unnoticed.
    mentioned_ = Vzz_VertexSet(network_->network);
}

// The nets section read: its counts match its lines, every net a line names or an expression
// mentions has a line of its own, and the net numbers run from 0 to the count less one.
void ScReader::EndNets() {
    // Done before the counts are compared, so a forgotten net is reported by name, at the line
    // that first mentioned it, and not as a mere difference in numbers.
    for (auto &mention : netMentions_)
        if (!Vzz_VertexTestIsDefined(mention.first)) {
            const char *name = Vzz_VertexGetName(mention.first);
            SyntaxErrorAt(mention.second, std::string("Net ") + name + " is not defined.", name);
        }
    CheckCount("nets:", declared_, netsDefined_);
    if (registerRows_ != declaredRegisters_)
        SyntaxError(("registers: declares " + std::to_string(declaredRegisters_) + " registers and has " +
                       std::to_string(registerRows_) + ".").c_str());
    // AddNet adds one number per net defined, so if all are distinct and below the count, they
    // fill 0 to the count less one. For three nets numbered 0, 1 and 3, the 3 is refused.
    std::vector<char> seen(netsDefined_, 0);
    for (int number : netNumbers_)
        if (std::size_t(number) >= seen.size() || seen[std::size_t(number)]++)
            SyntaxError(("Net number " + std::to_string(number) + " is out of the range 0 to " +
                           std::to_string(long(seen.size()) - 1) + ".").c_str());
    record_->number_of_nets = int(netsDefined_);
    record_->net_table = static_cast<__NetEntry *>(std::calloc(netsDefined_ + 1, sizeof(__NetEntry)));
    if (!record_->net_table) {
        RemoveHeaderFile();
        systemError.Print(1);
    }
    // Placed by net number, whatever the order of the lines; the range check above is what keeps
    // these writes inside the table. Nets for which no entry was added keep a row of zeros.
    for (auto &row : netRows_) record_->net_table[row.first] = row.second;
    netRows_.clear();
    netNumbers_.clear();
}

// Collects the row in netRows_, as net_table is allocated only in EndNets. The index is used
// there, after its range has been checked.
void ScReader::AddNetEntry(int index, const WordList &pragmas) {
    netRows_.emplace_back(index, __NetEntry{});
    __NetEntry &entry = netRows_.back().second;
    entry.known = 1;
    entry.value = 1;
    std::vector<__SourcePoint> points;
    for (const char *pragma : pragmas) {
        __SourcePoint point;
        int line, column, signal, instance;
        if (std::strstr(pragma, "lc:") || (settings_.staticCycles && GetLineColumnSignalInstanceFromPragma(
                                                                   pragma, &line, &column, &signal, &instance))) {
            if (std::strstr(pragma, "lc:") ? ReadSourcePoint(pragma, &point)
                                          : (point = {1, line, column, instance}, true))
                points.push_back(point);
        }
    }
    entry.number_of_source_points = int(points.size());
    entry.source_point_array = nullptr;
    // Without points the array stays null and the count zero. Otherwise the array belongs to the
    // entry, and the copy into net_table takes the pointer along.
    if (!points.empty()) {
        entry.source_point_array = static_cast<__SourcePoint *>(std::calloc(points.size(), sizeof(__SourcePoint)));
        std::copy(points.begin(), points.end(), entry.source_point_array);
    }
}

// Creates the vertex on first use, so an expression may name a net whose line comes later. This is
// why a misspelt net shows only in EndNets.
Vzz_Vertex ScReader::Vertex(const char *name) { return Vzz_VertexFindOrCreateInNetwork(network_->network, name); }

// A net an expression names, which must have a line of its own by the end of the section.
Vzz_Vertex ScReader::Mention(const char *name) {
    Vzz_Vertex vertex = Vertex(name);
    // Insert tells whether the vertex is new to the set, so each net is recorded once, at the
    // first line naming it.
    if (mentioned_.Insert(vertex)) {
        netMentions_.push_back({vertex, line_});
    }
    return vertex;
}

// A fresh combinational vertex holding the one-literal cover of vertex, for a negation that cannot
// share a cube with the same net taken positively.
Vzz_Vertex ScReader::Buffer(Vzz_Vertex vertex) {
    Vzz_Vertex buffer = Vzz_VertexCreateInNetwork(network_->network, nullptr);
    Vzz_ListStruct *literal = Vzz_SimpleListCreate();
    Vzz_ListAddEltLast(literal, const_cast<Vzz_LabelStruct *>(LiteralOf(vertex, false)));
    Vzz_CsStruct *cover = Vzz_AndCspCreateFromCspVarList(literal);
    Vzz_VertexDeclareAsCombinational(buffer, cover);
    // The cover and the list were made here and are released here, once the vertex has been
    // declared with the cover.
    Vzz_VzzDelete(cover);
    Vzz_VzzDelete(literal);
    return buffer;
}

// Turns an expression into a cover that the caller must release, which Declare does. Each net goes
// through Mention, so it must be defined by the end of the section.
Vzz_CsStruct *ScReader::Cover(const NetExpression &expression, bool bufferRule) {
    std::vector<std::pair<Vzz_Vertex, bool>> literals;
    for (auto &literal : expression.literals) literals.push_back({Mention(literal.net), literal.negative});
    if (bufferRule) {
        // For the list a, !a, b the negative a is replaced by a buffer of a, so the three literals
        // sit on three different vertices. A negative literal without a positive twin stays as it
        // is.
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
        // An OR of nothing is the empty cover, without a cube; it is made directly instead of from
        // an empty list.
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
// function give; they are made here, as the kit's general search keeps a list of cubes for every
// node of the function and grows with the cube of the count of emitters, and held as the one list
// of negated literals they are made of. Repeated nets, and fewer than two, take the kit's search.
static Vzz_CsStruct *AtMostOneCover(const std::vector<Vzz_Vertex> &emitters) {
    // For nets a, b and c the cover has the cubes !b!c, !a!c and !a!b: whichever net may be on,
    // the two others are off.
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
    // Distinct nets give one variable each in the support; a different count would mean that cubes
    // lack a literal.
    Vzz_Assert(negated.size() == emitters.size());
    // Held as the one list: the cover's size is the square of the emitters' count.
    return Vzz_CspCreateEachLeavingOneOut(negated);
}

// Takes over the caller's cover and releases it after the declaration, so it must not be used
// after this call.
static void Declare(Vzz_Vertex vertex, Vzz_CsStruct *cover) {
    Vzz_VertexDeclareAsCombinational(vertex, cover);
    Vzz_VzzDelete(cover);
}

// Defines the vertex of one net line, its ScInfo and, for most kinds, its row for the record. The
// vertex is named by the net's number, not by its name; the name serves for the extra vertices of
// single nets and registers.
void ScReader::AddNet(const char *number, const char *name, NetForm *form, WordList *pragmas) {
    std::unique_ptr<NetForm> owned(form);
    std::unique_ptr<WordList> ownedPragmas(pragmas);
    int index = Count(number);
    // Vertices are found by the text of the number, so "01" would make a vertex apart from "1".
    // Turning the number back into text and comparing refuses it.
    if (std::to_string(index) != number) SyntaxError((std::string("Bad net number ") + number + ".").c_str());
    netNumbers_.push_back(index);
    Vzz_Vertex vertex = Vertex(number);
    // A vertex may exist already because an expression mentioned it; being in netDefined_ is what
    // tells that it has had its line.
    if (!netDefined_.Insert(vertex)) SyntaxError((std::string("Net ") + number + " defined twice.").c_str());
    ++netsDefined_;
    auto info = std::make_unique<ScInfo>();
    info->kind = form->kind;
    info->name = name;
    info->access = std::move(form->access);
    info->pragmas = *pragmas;
    if (form->kind == Selectinc) std::reverse(info->pragmas.begin(), info->pragmas.end());
    info->instance = GetInstanceFromPragmaList(*pragmas, root_);
    // The parser has read the token after the pragmas: the report names the pragmas' line.
    if (!network_->instanceInfoTable.empty() && !network_->instanceInfoTable.count(info->instance))
        SyntaxErrorAt(pragmaLine_, "Instance " + std::to_string(info->instance) + " is not declared.",
                      pragmas->empty() ? token_.c_str() : pragmas->back());
    bool bufferRule = form->expression && (form->expression->form == NetExpression::AndList ||
                                           form->expression->form == NetExpression::OrList);
    bool output = false;
    switch (form->kind) {
    case InputNet:
        info->actionWord = form->word;
        info->signal = form->signal;
        Vzz_VertexDeclareAsInput(vertex);
        network_->signalToInputTable[form->signal] = vertex;
        break;
    // One line makes two vertices: the net itself with its own cover, and a second one, named with
    // "Single" added, that holds when at most one of the emitters is on. The second is an output
    // with its own ScInfo and is noted in singleList.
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
        ScNetworkSetScInfoOfVertex(single, std::move(singleInfo), network_);
        network_->singleList.push_back(Name(singleName));
        ScNetworkSetScInfoOfVertex(vertex, std::move(info), network_);
        return;
    }
    // A register needs two vertices: a combinational one, named with "in_" added, that computes
    // its next value, and the latch, which takes that as input with the network's clock and the
    // initial value.
    case Register: {
        info->fourth = form->halt;
        Vzz_Vertex input = Vertex(Name(std::string(name) + "in_"));
        Declare(input, Cover(*form->expression, bufferRule));
        Vzz_VertexDeclareAsOutput(input);
        Vzz_VertexDeclareAsLatch(vertex, input, ScNetworkGetClock(network_), form->initial);
        registerRows_++;
        if (form->halt) {
            // The halts land in the order of the registers that carry them. The bound keeps a
            // module with more such registers than halts from writing past the list, while the
            // index goes on counting.
            if (record_->halt_list && haltListIndex_ < record_->number_of_halts)
                record_->halt_list[haltListIndex_] = static_cast<unsigned short>(Number(form->halt));
            haltListIndex_++;
        }
        if (format_ != Sc5_2Format) AddNetEntry(index, *pragmas);
        ScNetworkSetScInfoOfVertex(vertex, std::move(info), network_);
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
    // Reached by the kinds that did not return above. An input net has been declared already, and
    // a net without an expression is not declared here.
    if (form->expression) Declare(vertex, Cover(*form->expression, bufferRule));
    if (output) Vzz_VertexDeclareAsOutput(vertex);
    if (form->kind == Selectinc) {
        // A net marked selectroot goes to the front of the list, the others keep their reading
        // order behind it.
        if (form->selectroot) network_->selectincList.insert(network_->selectincList.begin(), vertex);
        else network_->selectincList.push_back(vertex);
    }
    AddNetEntry(index, info->pragmas);
    ScNetworkSetScInfoOfVertex(vertex, std::move(info), network_);
}

// Runs the whole reading: the parser calls Lex and the builders, and what needs the complete
// network is done after it. Reordering is off during the parse and then put back as it was;
// reorderOnRead_ keeps the earlier setting for SetNetNumber.
ScNetwork *ScReader::Read() {
    int reorder = Vzz_VzzStateGetReorderEnable();
    reorderOnRead_ = reorder != 0;
    Vzz_VzzStateSetReorderEnable(0);
    BuildKeywords();
    vetch_scparse(*this);
    keywords_.clear();
    Vzz_VzzStateSetReorderEnable(reorder);
    if (!network_ || !Vzz_NetworkTestIsDefined(network_->network)) Vzz_TransactionAbort("Input network is undefined");
    // In network order: of several nets naming missing actions, the report names the same one
    // wherever the vertices lie in memory.
    for (Vzz_Vertex vertex : VertexVector(Vzz_NetworkGetConstVertexList(network_->network))) {
        ScInfo *info = ScNetworkGetScInfoOfVertex(vertex, network_);
        // Vertices made along the way, such as buffers and register inputs, were given no ScInfo
        // and are passed over, as are nets without an action.
        const char *word = info ? info->actionWord : nullptr;
        if (!word) continue;
        ActionInfo *action = ScNetworkGetActionInfoOfAction(word, network_);
        if (!action) {
            // The last token read has nothing to do with this error, so the missing action takes
            // its place for the report.
            token_ = word;
            SyntaxError((std::string("Action ") + word + " not detected.").c_str());
        }
        network_->vtxToActionsTable[vertex] = action;
    }
    return network_;
}

// The reader lives only for this call; the network it returns, with the module-entry record
// attached, goes on to the caller.
ScNetwork *ScFileRead(const Settings &settings, FILE *input, FILE *header) {
    return ScReader(settings, input, header).Read();
}

}  // namespace vetch
