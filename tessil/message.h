// Message packages: one reporting channel of a program at one level, with numbered texts,
// pending arguments, a fixed layout and an optional hook run after every message.
//
//   error.FileLine("a.zmbl", 12).Arg("x").Print(7);
//
// Texts name their arguments by placeholders: "#i" the i-th argument, "%i" the i-th list
// argument, "i-j" a range, "$" the last one, "@i" a plural "s" (or "ies" for a following "y").
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

// The processor names of the tool family; the value is the number printed in message headers.
enum Processor : int {
    NO_PROCESSOR = 0,
    ZEMBRIL = 1,
    ZMBLIC = 2,
    TOLK = 3,
    LUPO = 4,
    QUON = 5,
    ADINO = 6,
    DOBRA = 7,
    QUASM = 8,
    LARSK = 9,
    KIBBE = 10,
    MAVRO = 11,
    MAVROM = 12,
    UBLOK = 13,
    HECTA = 14,
    BLESK = 15,
    FIMBO = 16,
    BRAME = 17,
    SUCTO = 18,
    STOZA = 19,
    ZMBLEQ = 20,
    ZMBLKC = 21,
    SOPTO = 22,
    TRANBY = 23,
    FENCO = 24,
    VETCH = 25,
    SORVEX = 26,
    DACRA = 27,
    SCUDO = 28,
    JAVIK = 29,
    PUDEX = 30,
    SUCRA = 31,
    LODRA = 32,
    SODRA = 33,
    BEFKO = 34,
    TROV = 35,
    OVIX = 36,
    KABKO = 37,
    FIBLO = 38,
    FILKO = 39,
    FIPAR = 40,
    PROCESSOR_COUNT = 41
};

// Message levels; 7 and 8 print in the simple layout, the others in the ordinary one.
enum MessageLevel : int {
    NoLevel = 0,
    MinorWarningLevel = 1,
    WarningLevel = 2,
    SyntaxErrorLevel = 3,
    ErrorLevel = 4,
    SystemErrorLevel = 5,
    InternalErrorLevel = 6,
    FinalMessageLevel = 7,  // "***"
    VerboseLevel = 8,       // "---", also used for traces
    TraceLevel = 8,
    MessageLevelCount = 9
};

class ArgumentListIterator;

// Ordered list of message arguments; indexed access counts from 1.
class ArgumentList {
public:
    struct Argument {
        std::string text;
        int32_t count;  // the number for a numeric argument, 1 for a text
    };

    ArgumentList() = default;
    ArgumentList(const ArgumentList &) = delete;
    ArgumentList &operator=(const ArgumentList &) = delete;

    // Appends a copy of text (null reads as the empty text) with its count.
    void Append(const char *text, int32_t count);
    // Appends text to the last argument: ", " first when that text is not empty; count + 1.
    // On an empty list the text becomes the first argument.
    void Join(const char *text);
    // Removes every argument.
    void Clear();

    int Size() const { return int(arguments.size()); }
    bool Empty() const { return arguments.empty(); }

    // Argument i (1 to Size()), null outside; valid until the list changes.
    const Argument *Get(int i) const;
    // The text of argument i, null outside 1 to Size().
    const char *operator[](int i) const;
    // The count of argument i, 0 outside 1 to Size().
    int32_t Count(int i) const;

private:
    std::vector<Argument> arguments;
};

// Walks an argument list: each call returns the next text (the first one on the first call),
// null after the last.
class ArgumentListIterator {
public:
    explicit ArgumentListIterator(const ArgumentList *list);
    explicit ArgumentListIterator(const ArgumentList &list) : ArgumentListIterator(&list) {}
    const char *operator()();
    // The argument the last call returned, null before the first call and after the end.
    const ArgumentList::Argument *Current() const { return list->Get(position); }
    // Back before the first argument.
    void Reset() { position = 0; }

private:
    const ArgumentList *list;
    int position = 0;  // of the argument the last call returned, from 1
};

// One reporting channel. Packages are global objects built before main and never destroyed.
class MessagePackage {
public:
    enum MessageType { Ordinary = 0, Simple = 1 };

    // Row n is the name of processor n; row 0 is empty, a null entry follows row 40.
    static const char *const ProcessorNames[PROCESSOR_COUNT + 1];
    // Level word and layout of each level.
    static const char *const LevelNames[MessageLevelCount];
    static const MessageType MessageTypes[MessageLevelCount];

    MessagePackage(Processor processor, MessageLevel level, void (*hook)(void));
    MessagePackage(int processor, int level, void (*hook)(void))
        : MessagePackage(Processor(processor), MessageLevel(level), hook) {}
    ~MessagePackage();
    MessagePackage(const MessagePackage &) = delete;
    MessagePackage &operator=(const MessagePackage &) = delete;

    // The header built from processor name and level.
    virtual const char *Header();
    // Text of message n, null when there is none.
    virtual const char *GetMessage(int n) = 0;
    // Writes message n on out, leaving the argument lists as they are; raw prints the text as written.
    virtual void Print(int n, std::ostream &out, int raw);
    // Writes message n on the package's stream (if any), empties the four lists, runs the hook.
    virtual void Print(int n);
    // The same, message n named by a catalogue's enum.
    template <class Number, std::enable_if_t<std::is_enum<Number>::value, int> = 0>
    void Print(Number n) { Print(int(n)); }

    // #-arguments. A null text counts as the empty text.
    MessagePackage &Arg(long number);
    MessagePackage &Arg(int number) { return Arg(long(number)); }
    MessagePackage &Arg(unsigned number) { return Arg(long(number)); }
    MessagePackage &Arg(unsigned long number);
    MessagePackage &Arg(const char *text);
    MessagePackage &Arg(long number, const char *text);
    MessagePackage &Arg(int number, const char *text) { return Arg(long(number), text); }
    MessagePackage &Arg(const char *text, long number);
    MessagePackage &Arg(const char *text, int number) { return Arg(text, long(number)); }
    MessagePackage &Arg(const char *text1, const char *text2);

    // %-arguments: AddListArg joins a text to the last list argument, NewListArg starts a new one.
    MessagePackage &AddListArg(const char *text);
    MessagePackage &NewListArg();

    // Locator lines, printed after the header.
    MessagePackage &FileLine(const char *file, int line);
    MessagePackage &FileLineColumn(const char *file, int line, int col);
    // A trailing line, printed after the text.
    MessagePackage &FileLineColumnInstance2(const char *file, int line, int col, const char *name,
                                            int instance);

    // Null silences the package (its hook still runs).
    void SetStream(std::ostream *out) { stream = out; }
    std::ostream *GetStream() const { return stream; }
    // Re-heads the package with another processor's name; the printed number stays.
    void ChangeProcessorName(Processor other);
    void ChangeProcessorName(int other) { ChangeProcessorName(Processor(other)); }

    // The dump of the -messages option.
    void PrintAllMessages(std::ostream &out);

    MessageLevel Level() const { return level; }
    Processor ProcessorNumber() const { return processor; }
    int IsSimple() const { return simple; }
    ArgumentList &Arguments() { return arguments; }
    ArgumentList &ListArguments() { return listArguments; }
    ArgumentList &LocatorLines() { return locatorLines; }
    ArgumentList &TrailingLines() { return trailingLines; }

protected:
    std::ostream *stream;
    char *header;
    MessageLevel level;
    Processor processor;
    int simple;
    ArgumentList arguments;
    ArgumentList listArguments;
    ArgumentList locatorLines;
    ArgumentList trailingLines;
    void (*hook)(void);

private:
    void BuildHeader(Processor name);
    void ExpandText(std::ostream &out, const char *text);
};

// A package over a null-terminated table of texts (not copied); message n is entry n from 1.
class Message : public MessagePackage {
public:
    Message(Processor processor, MessageLevel level, const char *const *texts, void (*hook)(void));
    Message(int processor, int level, const char *const *texts, void (*hook)(void))
        : Message(Processor(processor), MessageLevel(level), texts, hook) {}
    const char *GetMessage(int n) override;

private:
    const char *const *texts;
    int count;
};

// A package with one text (not copied), message 1. The layout follows the level.
class SimpleMessage : public MessagePackage {
public:
    SimpleMessage(Processor processor, MessageLevel level, const char *text, void (*hook)(void));
    SimpleMessage(int processor, int level, const char *text, void (*hook)(void))
        : SimpleMessage(Processor(processor), MessageLevel(level), text, hook) {}
    const char *GetMessage(int n) override;

private:
    const char *text;
};
