// Message packages and the message layout.
#include "tessil/message.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

// ---------------------------------------------------------------------------------------------
// Argument lists

static char *CopyText(const char *text) {
    // The copy comes from malloc, so its owner releases it with free, as BuildHeader and the
    // destructor do. Null gives an allocated empty string.
    if (!text) text = "";
    size_t length = strlen(text);
    char *copy = static_cast<char *>(malloc(length + 1));
    memcpy(copy, text, length + 1);
    return copy;
}

void ArgumentList::Append(const char *text, int32_t count) { arguments.push_back({text ? text : "", count}); }

// Joining "a" then "b" to an empty list leaves one argument "a, b" with count 2, which is still a
// single %-argument.
void ArgumentList::Join(const char *text) {
    if (arguments.empty()) {
        Append(text, 1);
        return;
    }
    Argument &last = arguments.back();
    // An argument just opened by NewListArg is empty, so its first text gets no leading comma.
    if (!last.text.empty()) last.text += ", ";
    last.text += text ? text : "";
    // Stops at the largest value, since signed overflow would be undefined.
    if (last.count < INT32_MAX) ++last.count;
}

void ArgumentList::Clear() { arguments.clear(); }

const ArgumentList::Argument *ArgumentList::Get(int i) const {
    if (i < 1 || i > Size()) return nullptr;
    return &arguments[size_t(i) - 1];
}

const char *ArgumentList::operator[](int i) const {
    const Argument *argument = Get(i);
    return argument ? argument->text.c_str() : nullptr;
}

int32_t ArgumentList::Count(int i) const {
    const Argument *argument = Get(i);
    return argument ? argument->count : 0;
}

ArgumentListIterator::ArgumentListIterator(const ArgumentList *list) : list(list) {}

const char *ArgumentListIterator::operator()() {
    // The position stops at Size() + 1, where the lookup gives null, so further calls after the
    // end keep returning null.
    if (position <= list->Size()) ++position;
    return (*list)[position];
}

// ---------------------------------------------------------------------------------------------
// Tables

const char *const MessagePackage::ProcessorNames[PROCESSOR_COUNT + 1] = {
    "",       "zembril", "zmblic", "tolk",   "lupo",  "quon",   "adino",  "dobra",  "quasm",
    "larsk",  "kibbe",   "mavro",  "mavrom", "ublok", "hecta",  "blesk",  "fimbo",  "brame",
    "sucto",  "stoza",   "zmbleq", "zmblkc", "sopto", "tranby", "fenco",  "vetch",  "sorvex",
    "dacra",  "scudo",   "javik",  "pudex",  "sucra", "lodra",  "sodra",  "befko",  "trov",
    "ovix",   "kabko",   "fiblo",  "filko",  "fipar", nullptr,
};

// Indexed by level in step with MessageTypes: a new level needs a row in both. The tables are
// constant-initialized, so packages built before main can read them.
const char *const MessagePackage::LevelNames[MessageLevelCount] = {
    "",      "Minor Warning",  "Warning", "Syntax error", "Error", "System error",
    "Internal error", "***", "---",
};

const MessagePackage::MessageType MessagePackage::MessageTypes[MessageLevelCount] = {
    Ordinary, Ordinary, Ordinary, Ordinary, Ordinary, Ordinary, Ordinary, Simple, Simple,
};

// The int constructors cast any number to Processor, so the range is checked before the table is
// indexed.
static const char *NameOf(Processor processor) {
    if (processor < 0 || processor >= PROCESSOR_COUNT) return "";
    return MessagePackage::ProcessorNames[processor];
}

static bool KnownLevel(MessageLevel level) { return level >= 0 && level < MessageLevelCount; }

// ---------------------------------------------------------------------------------------------
// Packages

MessagePackage::MessagePackage(Processor processor, MessageLevel level, void (*hook)(void))
    : stream(&std::cerr),
      header(nullptr),
      level(level),
      processor(processor),
      simple(KnownLevel(level) && MessageTypes[level] == Simple ? 1 : 0),
      hook(hook) {
    // BuildHeader reads level and simple and frees the old header, so these must be set first; the
    // null header makes that first free harmless.
    BuildHeader(processor);
}

MessagePackage::~MessagePackage() {
    free(header);
    header = nullptr;
}

// Processor 1 at level 4 gives "*** zembril: Error", to which Print adds the numbers; at level 8
// it gives the complete prefix "--- zembril: ".
void MessagePackage::BuildHeader(Processor name) {
    const char *word = KnownLevel(level) ? LevelNames[level] : "";
    std::string text;
    if (simple)
        text = std::string(word) + " " + NameOf(name) + ": ";
    else
        text = std::string("*** ") + NameOf(name) + ": " + word;
    free(header);
    header = CopyText(text.c_str());
}

void MessagePackage::ChangeProcessorName(Processor other) { BuildHeader(other); }

const char *MessagePackage::Header() { return header; }

MessagePackage &MessagePackage::Arg(long number) {
    // Only the count, which decides plurals, is clamped to 32 bits; the text keeps the full
    // number.
    int32_t count = number > INT32_MAX ? INT32_MAX : number < INT32_MIN ? INT32_MIN : int32_t(number);
    arguments.Append(std::to_string(number).c_str(), count);
    return *this;
}

MessagePackage &MessagePackage::Arg(unsigned long number) {
    int32_t count = number > INT32_MAX ? INT32_MAX : int32_t(number);
    arguments.Append(std::to_string(number).c_str(), count);
    return *this;
}

MessagePackage &MessagePackage::Arg(const char *text) {
    arguments.Append(text, 1);
    return *this;
}

MessagePackage &MessagePackage::Arg(long number, const char *text) { return Arg(number).Arg(text); }

MessagePackage &MessagePackage::Arg(const char *text, long number) { return Arg(text).Arg(number); }

MessagePackage &MessagePackage::Arg(const char *text1, const char *text2) {
    return Arg(text1).Arg(text2);
}

MessagePackage &MessagePackage::AddListArg(const char *text) {
    listArguments.Join(text);
    return *this;
}

MessagePackage &MessagePackage::NewListArg() {
    // Count 0 lets the next AddListArg bring the count to 1, the same as for a list argument begun
    // without this call.
    listArguments.Append("", 0);
    return *this;
}

MessagePackage &MessagePackage::FileLine(const char *file, int line) {
    std::string text = std::string("\"") + (file ? file : "") + "\", line " + std::to_string(line);
    locatorLines.Append(text.c_str(), 1);
    return *this;
}

MessagePackage &MessagePackage::FileLineColumn(const char *file, int line, int col) {
    std::string text = std::string("\"") + (file ? file : "") + "\", line " + std::to_string(line) +
                       ", col " + std::to_string(col);
    locatorLines.Append(text.c_str(), 1);
    return *this;
}

MessagePackage &MessagePackage::FileLineColumnInstance2(const char *file, int line, int col,
                                                        const char *name, int instance) {
    std::string text = std::string("\"") + (file ? file : "") + "\", line " + std::to_string(line) +
                       ", col " + std::to_string(col) + ", " + (name ? name : "") + "<" +
                       std::to_string(instance) + ">";
    trailingLines.Append(text.c_str(), 1);
    return *this;
}

// ---------------------------------------------------------------------------------------------
// Layout

static const char kIndent[] = "        ";

// Writes text with every line break followed by the 8-blank indentation.
static void WriteIndented(std::ostream &out, const char *text) {
    if (!text) return;
    const char *start = text;
    for (const char *p = text; *p; ++p) {
        if (*p == '\n') {
            out.write(start, p - start);
            out << '\n' << kIndent;
            start = p + 1;
        }
    }
    // Writes what follows the last line break, or the whole text when there was none.
    out << start;
}

static void WriteIndented(std::ostream &out, char c) {
    if (c == '\n')
        out << '\n' << kIndent;
    else
        out << c;
}

// Reads an index at p as strtol does in base 10, or "$" for last; -1 and nothing read otherwise.
static long ReadIndex(const char *&p, int last) {
    // On an empty list "$" gives 0, which lies below the first argument, so "#1-$" prints nothing.
    if (*p == '$') {
        ++p;
        return last;
    }
    char *end;
    errno = 0;
    long value = strtol(p, &end, 10);
    if (end == p) return -1;
    p = end;
    // Where long is wider than int, this keeps the callers' casts to int from changing the value.
    if (value > INT_MAX) value = INT_MAX;
    if (value < INT_MIN) value = INT_MIN;
    return value;
}

static bool IsMark(char c) { return c == '#' || c == '%' || c == '@'; }

// Copies the text, replacing placeholders as it meets them. Argument texts are written out without
// being scanned again, so a "#" inside an argument prints as it is.
void MessagePackage::ExpandText(std::ostream &out, const char *text) {
    const char *p = text;
    while (*p) {
        char mark = *p;
        if (!IsMark(mark)) {
            WriteIndented(out, mark);
            ++p;
            continue;
        }
        ++p;
        // A mark that ends the text has no index to read and is printed literally.
        if (*p == '\0') {
            out << mark;
            break;
        }
        // A doubled mark stands for the character itself: "##" prints "#".
        if (*p == mark) {
            out << mark;
            ++p;
            continue;
        }
        // "@" counts over the #-arguments; the list arguments are reached by "%" only.
        ArgumentList &list = mark == '%' ? listArguments : arguments;
        int size = list.Size();
        long first = ReadIndex(p, size);
        // In "1-3" strtol stops at the second character, which the test below takes as the range
        // sign; in "@-1" the minus comes first and is read as part of the number.
        long last = first;
        if (*p == '-') {
            ++p;
            last = ReadIndex(p, size);
        }
        if (mark == '@') {
            bool plural = false;
            if (first >= 1 && first <= size) {
                // The range is cut to the existing arguments and its counts are added: "@1" after
                // Arg(3) is plural, after Arg("x") it is not, and "@1-$" over two texts is, with
                // total 2. The first argument counts even if the range ends before it.
                long end = last > size ? size : last;
                long long total = 0;
                for (long i = first; i <= end || i == first; ++i) total += list.Count(int(i));
                plural = total > 1;
            } else if (first == 0) {
                // "@0" asks about the locator lines: one is enough for the plural.
                plural = !locatorLines.Empty();
            } else if (first == -1) {
                // "@-1" asks about the trailing lines. A mark without a readable index also
                // arrives here, since ReadIndex returns -1 for it.
                plural = !trailingLines.Empty();
            }
            if (plural) {
                // "entr@1y" becomes "entries" in the plural, where the "y" is skipped; otherwise
                // the "y" is copied as ordinary text and gives "entry".
                if (*p == 'y') {
                    out << "ies";
                    ++p;
                } else {
                    out << 's';
                }
            }
            continue;
        }
        // A placeholder whose first index has no argument prints nothing.
        if (first < 1 || first > size) continue;
        // List arguments already hold ", " between their joined texts, so "; " keeps neighbouring
        // ones apart.
        const char *separator = mark == '%' ? "; " : ", ";
        WriteIndented(out, list[int(first)]);
        for (long i = first + 1; i <= last; ++i) {
            out << separator;
            if (i <= size) WriteIndented(out, list[int(i)]);
        }
    }
}

// Stands in for a message number without text, so the arguments still show: x and y with the list
// arguments "a, b" and "c" give "( x, y; a, b; c )".
static const char kFallbackText[] = "( #1-$; %1-$ )";

void MessagePackage::Print(int n, std::ostream &out, int raw) {
    const char *text = GetMessage(n);
    if (!text) text = kFallbackText;
    if (simple) {
        WriteIndented(out, Header());
    } else {
        // Message 7 of processor 1 at level 4 starts "*** zembril: Error #1.4.7: ".
        out << Header() << " #" << int(processor) << '.' << int(level) << '.' << n << ": ";
        // A single locator shares the header's line. Several go on lines of their own, marked "- "
        // except the last, which gets "= "; with none the header stands alone.
        if (locatorLines.Size() == 1) {
            WriteIndented(out, locatorLines[1]);
            out << '\n';
        } else {
            out << '\n';
            for (int i = 1; i <= locatorLines.Size(); ++i) {
                out << kIndent << (i < locatorLines.Size() ? "- " : "= ");
                WriteIndented(out, locatorLines[i]);
                out << '\n';
            }
        }
        out << kIndent;
    }
    if (raw)
        WriteIndented(out, text);
    else
        ExpandText(out, text);
    out << '\n';
    out.flush();
    // The simple layout prints neither locator nor trailing lines.
    if (!simple && !trailingLines.Empty()) {
        for (int i = 1; i <= trailingLines.Size(); ++i) {
            out << kIndent << (i < trailingLines.Size() ? "- " : "= ");
            WriteIndented(out, trailingLines[i]);
            out << '\n';
        }
        out.flush();
    }
}

void MessagePackage::Print(int n) {
    if (stream) Print(n, *stream, 0);
    // Emptied even when no stream is set, so that arguments of a silenced message do not turn up
    // in the next one.
    arguments.Clear();
    listArguments.Clear();
    locatorLines.Clear();
    trailingLines.Clear();
    // Runs last, when the message is flushed and the lists are empty, so a hook that ends the
    // program loses no output and one that reports through this package starts afresh.
    if (hook) hook();
}

void MessagePackage::PrintAllMessages(std::ostream &out) {
    const std::string dashes(50, '-');
    out << dashes << '\n' << '\t' << '"' << Header() << '"' << '\n' << dashes << '\n' << '\n';
    // Stops at the first number without a text. Raw printing shows the placeholders themselves.
    for (int n = 1; GetMessage(n); ++n) Print(n, out, 1);
    out << '\n';
    out.flush();
}

// ---------------------------------------------------------------------------------------------
// Message and SimpleMessage

Message::Message(Processor processor, MessageLevel level, const char *const *texts, void (*hook)(void))
    : MessagePackage(processor, level, hook), texts(texts), count(0) {
    // A null table leaves the count at 0, so every number falls back to the substitute text in
    // Print.
    if (texts)
        while (texts[count]) ++count;
}

const char *Message::GetMessage(int n) {
    if (n < 1 || n > count) return nullptr;
    return texts[n - 1];
}

SimpleMessage::SimpleMessage(Processor processor, MessageLevel level, const char *text,
                             void (*hook)(void))
    : MessagePackage(processor, level, hook), text(text) {}

// Any other number gives null, which also ends the loop in PrintAllMessages after one message.
const char *SimpleMessage::GetMessage(int n) { return n == 1 ? text : nullptr; }
