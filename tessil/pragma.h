// Pragmas: the annotations written between two "%" signs in every intermediate format.
//
// Pragma::Parse reads one pragma text into an object of the kind its keyword names; Print writes
// it back in the same syntax, so a pragma read by one program is written unchanged by the next.
// Malformed texts are reported as "wrong pragma" through yyerror and become unknown pragmas
// wherever their kind cannot be built.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <unordered_map>

#include "tessil/index.h"

class Pragma {
public:
    enum PragmaKind : int {
        UnknownPragmaKind = 0,
        LcPragmaKind = 1,
        LcEndPragmaKind = 2,
        InstancePragmaKind = 3,
        InstanceNumPragmaKind = 4,
        IncPragmaKind = 5,
        IncarnPragmaKind = 6,
        SipPragmaKind = 7,
        SiuPragmaKind = 8,
        SiesPragmaKind = 9,
        SiusPragmaKind = 10,
        SipsPragmaKind = 11,
        SiasPragmaKind = 12,
        NamePragmaKind = 13,
        PreviousPragmaKind = 14,
        FirstPreviousPragmaKind = 15,
        SigBoolPragmaKind = 16,
        SigValPragmaKind = 17,
        PreValPragmaKind = 18,
        CountPragmaKind = 19,
        WirePragmaKind = 20,
        RegisterPragmaKind = 21,
        AwaitedPragmaKind = 22,
        EmittedPragmaKind = 23,
        HaltsetPragmaKind = 24,
        ComputedPragmaKind = 25,
        UserPragmaKind = 26,
        NumberOfPragmaKinds = 27
    };

    virtual ~Pragma() = default;

    // Pragmas come by the hundred thousand: they are served at their own size (rounded to a
    // pointer), packed together, and a freed one is reused for the next of its size.
    static void *operator new(std::size_t size);
    static void operator delete(void *pragma, std::size_t size);

    PragmaKind Kind() const { return kind; }
    bool IsOfKind(int k) const { return kind == k; }

    virtual void Print(std::ostream &) const = 0;
    virtual int SubKind() const { return -1; }
    // Equality of program-defined pragmas (kind 26).
    virtual bool UserIsEqualTo(const Pragma &) const { return false; }
    // The keyword of the object's class.
    virtual const char *PragmaToken() const;
    static const char *Token();

    // Reads one pragma from a text starting with "%" (or with the keyword). Never null. Reading
    // stops at the closing "%" or at the end of the text, whichever comes first.
    static Pragma *Parse(char *&cursor);
    // The pragmas read by the million in the form the writers print them, "%sips: 3 0 17 10 0%"
    // (a signal's place: sip, siu, sies, sius, sips, sias), "%incarn: 2 0%" and "%previous: 5%",
    // one blank after the keyword and between numbers, each number as the chain prints it: the
    // pragma Parse makes of the whole text, made without the general reader. Null for any other
    // text, which Parse reads.
    static Pragma *ParseWritten(const char *text, std::size_t length);

    // Reading steps shared by the kinds.
    static void SkipPerCent(char *&cursor);
    static void SkipSpaces(char *&cursor);
    static void SkipToken(char *&cursor);
    static void SkipToNextToken(char *&cursor);
    // Past the keyword (colon included) and the blanks after it; false without moving otherwise.
    static bool ParsePragmaToken(char *&cursor, const char *keyword);
    // One number as "%d" reads it, then on to the next item. False (cursor unmoved) when there is
    // no number or it does not fit in 32 bits.
    static bool ParseNumber(char *&cursor, int &number);
    // Optional "$", then a number; an unreadable number is reported and gives an undefined index.
    static Index ParseIndex(char *&cursor);
    // n numbers after the keyword (stored in numbers, -1 where unread), then the closing "%".
    static bool ParseIndexList(char *&cursor, const char *keyword, int n, int *numbers);
    // Indexes after the keyword up to the closing "%".
    static bool ParseIndexList(char *&cursor, const char *keyword, IndexList &list);
    // One word (up to a blank, "%" or the end); returns a new copy, or null when empty.
    static char *ParseIdent(char *&cursor);
    // Reports "wrong pragma".
    static void ParseError();
    // While one lives, a malformed pragma is counted instead of reported: for a check that reports
    // its faults its own way.
    class QuietParse {
    public:
        QuietParse();
        ~QuietParse();
        QuietParse(const QuietParse &) = delete;
        QuietParse &operator=(const QuietParse &) = delete;
        int Errors() const { return errors; }

    private:
        int errors = 0;
        int *outer;
    };

protected:
    explicit Pragma(PragmaKind k) : kind(k) {}
    Pragma(const Pragma &) = default;
    Pragma &operator=(const Pragma &) = default;
    PragmaKind kind;
};

// Equal kinds and equal contents for that kind.
bool operator==(const Pragma &, const Pragma &);
bool operator!=(const Pragma &, const Pragma &);
std::ostream &operator<<(std::ostream &, const Pragma &);
// A null pragma prints nothing.
std::ostream &operator<<(std::ostream &, const Pragma *);

// The check of a variable's pragmas naming the signal whose value (sigval:), previous value
// (preval:) or presence (sigbool:) it holds, one check for every reader: each pragma as Parse read
// its text, against the module's signal table as the reader read it.
//
//   check.Signal(n, pure);        // each entry of the signal table
//   check.NextVariable();         // each variable, before its pragmas
//   if (const char *misfit = check.Misfit(*pragma, text)) ...   // each of its pragmas
//
// A pragma of these kinds names a signal of the table by a decimal number as the writers spell it
// (any other spelling, "$n" a predefined index, "01" or "1x", names no entry, or another one in the
// programs that read the text as written), a valued signal for a value, and is the only one of its
// kind on the variable. A null text: the pragma alone, whatever its spelling.
class VariablePragmaCheck {
public:
    // The signal table is read again from empty.
    void ClearSignals() { pure.clear(); }
    void Signal(int number, bool isPure) { pure[number] = isPure; }
    void NextVariable() { kinds = 0; }
    // Null when the pragma fits (a pragma of another kind always does); otherwise the message of
    // the misfit, valid until the next call.
    const char *Misfit(const Pragma &pragma, const char *text);

private:
    std::unordered_map<int, bool> pure;  // each signal of the table: whether it is pure
    unsigned kinds = 0;                  // the kinds met on the variable (bit 1 << kind)
    std::string message;
};

// Text that no kind accepts, kept as it was written (without the "%" signs).
class UnknownPragma : public Pragma {
public:
    explicit UnknownPragma(const char *text);
    UnknownPragma(const UnknownPragma &);
    UnknownPragma &operator=(const UnknownPragma &) = delete;
    ~UnknownPragma() override;
    const char *Text() const { return text; }
    void Print(std::ostream &) const override;
    const char *PragmaToken() const override { return ""; }
    static const char *Token() { return ""; }
    static Pragma *Parse(char *&cursor);

    // Non-zero: unknown pragmas print their raw text; zero: nothing.
    static int raw_print;
    static void PrintPragma(int raw) { raw_print = raw; }

private:
    char *text;
};

// Pragmas that place something in the source.
class SourcePragma : public Pragma {
public:
    virtual int InstanceNum() const { return root_instance_num; }
    static int root_instance_num;
    static void SetRootInstanceNum(int n) { root_instance_num = n; }
    static int RootInstanceNum() { return root_instance_num; }

protected:
    explicit SourcePragma(PragmaKind k) : Pragma(k) {}
};

class InstanceNumPragma : public SourcePragma {
public:
    explicit InstanceNumPragma(int instance) : SourcePragma(InstanceNumPragmaKind), instance_num(instance) {}
    int InstanceNum() const override { return instance_num; }
    void SetInstanceNum(int n) { instance_num = n; }
    void Print(std::ostream &) const override;
    const char *PragmaToken() const override { return Token(); }
    static const char *Token() { return "inst:"; }
    static Pragma *Parse(char *&cursor);

protected:
    InstanceNumPragma(PragmaKind k, int instance) : SourcePragma(k), instance_num(instance) {}
    int instance_num;
};

// Source locator: line, column, instance number (-1 each when unknown).
class LcPragma : public InstanceNumPragma {
public:
    typedef void (*LcPrinter)(std::ostream &, const LcPragma &);

    LcPragma() : InstanceNumPragma(LcPragmaKind, -1), line(-1), column(-1) {}
    LcPragma(int l, int c, int instance) : InstanceNumPragma(LcPragmaKind, instance), line(l), column(c) {}
    // A copy is an lc: pragma whatever the kind of the locator copied.
    LcPragma(const LcPragma &o) : InstanceNumPragma(LcPragmaKind, o.instance_num), line(o.line), column(o.column) {}
    // Takes the three numbers; the kind stays.
    LcPragma &operator=(const LcPragma &o) {
        line = o.line;
        column = o.column;
        instance_num = o.instance_num;
        return *this;
    }

    int LineNum() const { return line; }
    int ColumnNum() const { return column; }
    bool IsDefined() const { return line != -1 && column != -1 && instance_num != -1; }

    void Print(std::ostream &) const override;
    const char *PragmaToken() const override { return Token(); }
    static const char *Token() { return "lc:"; }
    static Pragma *Parse(char *&cursor);

    static LcPrinter lc_printer;
    static void SetPrinter(LcPrinter printer) { lc_printer = printer ? printer : DefaultPrinter; }
    // "%", keyword, line, column and instance number each after a blank, "%".
    static void DefaultPrinter(std::ostream &, const LcPragma &);

protected:
    LcPragma(PragmaKind k, int l, int c, int instance) : InstanceNumPragma(k, instance), line(l), column(c) {}
    int line;
    int column;
};

// End of a construct.
class LcEndPragma : public LcPragma {
public:
    explicit LcEndPragma(const LcPragma &lc) : LcPragma(LcEndPragmaKind, lc.LineNum(), lc.ColumnNum(), lc.InstanceNum()) {}
    LcEndPragma(int l, int c, int instance) : LcPragma(LcEndPragmaKind, l, c, instance) {}
    LcEndPragma(const LcEndPragma &o) : LcPragma(LcEndPragmaKind, o.line, o.column, o.instance_num) {}
    const char *PragmaToken() const override { return Token(); }
    static const char *Token() { return "lc_end:"; }
    static Pragma *Parse(char *&cursor);
};

// Place of a module instance.
class InstancePragma : public LcPragma {
public:
    explicit InstancePragma(const LcPragma &lc) : LcPragma(InstancePragmaKind, lc.LineNum(), lc.ColumnNum(), lc.InstanceNum()) {}
    InstancePragma(int l, int c, int instance) : LcPragma(InstancePragmaKind, l, c, instance) {}
    InstancePragma(const InstancePragma &o) : LcPragma(InstancePragmaKind, o.line, o.column, o.instance_num) {}
    const char *PragmaToken() const override { return Token(); }
    static const char *Token() { return "instance:"; }
    static Pragma *Parse(char *&cursor);
};

class SigIncarnInfo {
public:
    SigIncarnInfo(int signal, int incarnation) : signal_num(signal), incarnation_num(incarnation) {}
    int SignalNum() const { return signal_num; }
    int IncarnationNum() const { return incarnation_num; }

protected:
    int signal_num;
    int incarnation_num;
};

// Signal-incarnation record: signal, incarnation, then a locator. The six keywords below give it
// its role; a plain SigIncarnPragma has no keyword of its own.
class SigIncarnPragma : public LcPragma, public SigIncarnInfo {
public:
    typedef void (*SigIncarnPrinter)(std::ostream &, const SigIncarnPragma &);

    SigIncarnPragma(int signal, int incarnation, const LcPragma &lc)
        : LcPragma(SipPragmaKind, lc.LineNum(), lc.ColumnNum(), lc.InstanceNum()), SigIncarnInfo(signal, incarnation) {}
    SigIncarnPragma(const SigIncarnPragma &o) : SigIncarnPragma(o.kind, o) {}

    void Print(std::ostream &) const override;
    const char *PragmaToken() const override;

    static SigIncarnPrinter sig_incarn_printer;
    static void SetPrinter(SigIncarnPrinter printer) { sig_incarn_printer = printer ? printer : DefaultPrinter; }
    // "%", keyword, signal, incarnation, line, column and instance each after a blank, "%".
    static void DefaultPrinter(std::ostream &, const SigIncarnPragma &);

protected:
    SigIncarnPragma(PragmaKind k, const SigIncarnPragma &s)
        : LcPragma(k, s.LineNum(), s.ColumnNum(), s.InstanceNum()), SigIncarnInfo(s.SignalNum(), s.IncarnationNum()) {}
    SigIncarnPragma(PragmaKind k, int signal, int incarnation, const LcPragma &lc)
        : LcPragma(k, lc.LineNum(), lc.ColumnNum(), lc.InstanceNum()), SigIncarnInfo(signal, incarnation) {}
    // Reads the five numbers of the keyword; null when the text is not of that kind.
    static Pragma *ParseKind(char *&cursor, PragmaKind k, const char *keyword);
};

#define TESSIL_SIG_INCARN_PRAGMA(Class, KindName, Keyword)                                        \
    class Class : public SigIncarnPragma {                                                       \
    public:                                                                                      \
        explicit Class(const SigIncarnPragma &s) : SigIncarnPragma(KindName, s) {}               \
        Class(const Class &s) : SigIncarnPragma(KindName, s) {}                                  \
        Class(int signal, int incarnation, const LcPragma &lc)                                   \
            : SigIncarnPragma(KindName, signal, incarnation, lc) {}                              \
        const char *PragmaToken() const override { return Token(); }                             \
        static const char *Token() { return Keyword; }                                           \
        static Pragma *Parse(char *&cursor) { return ParseKind(cursor, KindName, Keyword); }     \
    };

TESSIL_SIG_INCARN_PRAGMA(SipPragma, SipPragmaKind, "sip:")
TESSIL_SIG_INCARN_PRAGMA(SiuPragma, SiuPragmaKind, "siu:")
TESSIL_SIG_INCARN_PRAGMA(SiesPragma, SiesPragmaKind, "sies:")
TESSIL_SIG_INCARN_PRAGMA(SiusPragma, SiusPragmaKind, "sius:")
TESSIL_SIG_INCARN_PRAGMA(SipsPragma, SipsPragmaKind, "sips:")
TESSIL_SIG_INCARN_PRAGMA(SiasPragma, SiasPragmaKind, "sias:")
#undef TESSIL_SIG_INCARN_PRAGMA

class IncPragma : public Pragma {
public:
    explicit IncPragma(int n) : Pragma(IncPragmaKind), number(n) {}
    int IncNum() const { return number; }
    void Print(std::ostream &) const override;
    const char *PragmaToken() const override { return Token(); }
    static const char *Token() { return "inc:"; }
    static Pragma *Parse(char *&cursor);

private:
    int number;
};

class IncarnPragma : public Pragma {
public:
    IncarnPragma(int rank, int incarnation) : Pragma(IncarnPragmaKind), action_rank(rank), incarn_num(incarnation) {}
    int ActionRank() const { return action_rank; }
    int IncarnNum() const { return incarn_num; }
    void Print(std::ostream &) const override;
    const char *PragmaToken() const override { return Token(); }
    static const char *Token() { return "incarn:"; }
    static Pragma *Parse(char *&cursor);

private:
    int action_rank;
    int incarn_num;
};

class NamePragma : public Pragma {
public:
    // Keeps a copy; a null name is an internal error (kept as the empty name).
    explicit NamePragma(const char *name);
    NamePragma(const NamePragma &);
    NamePragma &operator=(const NamePragma &) = delete;
    ~NamePragma() override;
    char *Name() const;
    void Print(std::ostream &) const override;
    const char *PragmaToken() const override { return Token(); }
    static const char *Token() { return "name:"; }
    static Pragma *Parse(char *&cursor);

private:
    void Keep(const char *name);
    bool IsCopied() const;
    // A short name is kept in the object itself (NUL-ended); a longer one in a copy of its own,
    // whose address is kept there (see Keep).
    static constexpr std::size_t Room = 12;
    char text[Room];
};

// Link to a previous value: a number, or -1 for the first of a chain ("first:").
class PreviousPragma : public SourcePragma {
public:
    explicit PreviousPragma(int n) : SourcePragma(n == -1 ? FirstPreviousPragmaKind : PreviousPragmaKind), number(n) {}
    int PreviousNum() const { return number; }
    bool IsFirst() const { return number == -1; }
    void Print(std::ostream &) const override;
    const char *PragmaToken() const override { return Token(); }
    static const char *Token() { return "previous:"; }
    static const char *FirstToken() { return "first:"; }
    static Pragma *Parse(char *&cursor);

private:
    int number;
};

class IndexPragma : public Pragma {
public:
    const Index &GetIndex() const { return index; }
    void Print(std::ostream &) const override;
    const char *PragmaToken() const override;

protected:
    IndexPragma(PragmaKind k, const Index &i) : Pragma(k), index(i) {}
    // One index after the keyword; null when the text is not of that kind or the index undefined.
    static bool ParseOne(char *&cursor, const char *keyword, Index &index);
    Index index;
};

class SigBoolPragma : public IndexPragma {
public:
    explicit SigBoolPragma(const Index &i) : IndexPragma(SigBoolPragmaKind, i) {}
    const char *PragmaToken() const override { return Token(); }
    static const char *Token() { return "sigbool:"; }
    static Pragma *Parse(char *&cursor);
};

class SigValPragma : public IndexPragma {
public:
    explicit SigValPragma(const Index &i) : IndexPragma(SigValPragmaKind, i) {}
    const char *PragmaToken() const override { return Token(); }
    static const char *Token() { return "sigval:"; }
    static Pragma *Parse(char *&cursor);
};

class PreValPragma : public IndexPragma {
public:
    explicit PreValPragma(const Index &i) : IndexPragma(PreValPragmaKind, i) {}
    const char *PragmaToken() const override { return Token(); }
    static const char *Token() { return "preval:"; }
    static Pragma *Parse(char *&cursor);
};

// A list of indexes. Building one from a list takes over that list's cells (the list passed
// still walks them).
class IndexListPragma : public Pragma {
public:
    const IndexList &GetIndexList() const { return list; }
    IndexList &GetIndexList() { return list; }
    void Print(std::ostream &) const override;
    const char *PragmaToken() const override;
    static const char *Token();

protected:
    IndexListPragma(PragmaKind k, IndexList &l) : Pragma(k) { list.TakeOver(l); }
    static Pragma *ParseKind(char *&cursor, PragmaKind k, const char *keyword);
    IndexList list;
};

class AwaitedPragma : public IndexListPragma {
public:
    explicit AwaitedPragma(IndexList &l) : IndexListPragma(AwaitedPragmaKind, l) {}
    const char *PragmaToken() const override { return Token(); }
    static const char *Token() { return "awaited:"; }
    static Pragma *Parse(char *&cursor) { return ParseKind(cursor, AwaitedPragmaKind, Token()); }
};

class EmittedPragma : public IndexListPragma {
public:
    explicit EmittedPragma(IndexList &l) : IndexListPragma(EmittedPragmaKind, l) {}
    const char *PragmaToken() const override { return Token(); }
    static const char *Token() { return "emitted:"; }
    static Pragma *Parse(char *&cursor) { return ParseKind(cursor, EmittedPragmaKind, Token()); }
};

class HaltsetPragma : public IndexListPragma {
public:
    explicit HaltsetPragma(IndexList &l) : IndexListPragma(HaltsetPragmaKind, l) {}
    const char *PragmaToken() const override { return Token(); }
    static const char *Token() { return "haltset:"; }
    static Pragma *Parse(char *&cursor) { return ParseKind(cursor, HaltsetPragmaKind, Token()); }
};

// A keyword alone; written with a blank before the closing "%".
class TagPragma : public Pragma {
public:
    void Print(std::ostream &) const override;

protected:
    explicit TagPragma(PragmaKind k) : Pragma(k) {}
    // Anything between the keyword and the closing "%" is ignored.
    static bool ParseTag(char *&cursor, const char *keyword);
};

class CountPragma : public TagPragma {
public:
    CountPragma() : TagPragma(CountPragmaKind) {}
    const char *PragmaToken() const override { return Token(); }
    static const char *Token() { return "count:"; }
    static Pragma *Parse(char *&cursor);
};

class WirePragma : public TagPragma {
public:
    WirePragma() : TagPragma(WirePragmaKind) {}
    const char *PragmaToken() const override { return Token(); }
    static const char *Token() { return "wire:"; }
    static Pragma *Parse(char *&cursor);
};

class RegisterPragma : public TagPragma {
public:
    RegisterPragma() : TagPragma(RegisterPragmaKind) {}
    const char *PragmaToken() const override { return Token(); }
    static const char *Token() { return "register:"; }
    static Pragma *Parse(char *&cursor);
};

// States that the module's awaited, emitted or haltset lists were computed.
class ComputedPragma : public Pragma {
public:
    struct Row {
        int kind;
        int flag;
        const char *(*token)();
    };
    // Rows for awaited:, emitted:, haltset:, then a row of kind 0.
    static Row Flags[];
    static constexpr int NumberOfRows = 3;
    // True when the flag of any row is set.
    static bool AnyFlagSet();
    static void ClearFlags();

    explicit ComputedPragma(int row) : Pragma(ComputedPragmaKind), row(row) {}
    int RowNum() const { return row; }
    void Print(std::ostream &) const override;
    const char *PragmaToken() const override { return Token(); }
    static const char *Token() { return "computed:"; }
    static Pragma *Parse(char *&cursor);

private:
    int row;
};
