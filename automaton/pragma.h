// Pragmas of the sc object model: the annotations written between two '%' behind an entry.
#pragma once

#include <ostream>

#include "automaton/object.h"

namespace trov {

class Pragma {
public:
    virtual ~Pragma() = default;
    virtual void Print(std::ostream &out) const = 0;
    virtual bool IsUnknown() const { return false; }
    virtual bool IsSourceRef() const { return false; }
    virtual bool IsSourceEndRef() const { return false; }
    virtual bool IsSignalIncarnRef() const { return false; }
    virtual bool IsCount() const { return false; }
    virtual bool IsSigVal() const { return false; }
    virtual bool IsSigBool() const { return false; }
    virtual Pragma *Clone() const = 0;

    // Builds the pragma of one text found between two '%'; the text is written into while it
    // is read and left whole where an unknown pragma keeps it.
    static Pragma *Parse(char *text);
    static void SkipKeyword(char *text, char **keyword, char **rest);
    static void GlueKeyword(char *keyword);
    // Reads the next unsigned number at the cursor and moves past it; 0 when there is none.
    static int ParseInt(char **cursor);
};
std::ostream &operator<<(std::ostream &out, const Pragma &pragma);

class UnknownPragma : public Pragma {
public:
    explicit UnknownPragma(const char *text);
    ~UnknownPragma() override;
    void Print(std::ostream &out) const override;
    bool IsUnknown() const override { return true; }
    Pragma *Clone() const override { return new UnknownPragma(text_); }
    const char *Text() const { return text_; }

private:
    char *text_;
};

class SourceRefPragma : public Pragma {
public:
    SourceRefPragma() = default;
    SourceRefPragma(int line, int column, int instance, int end)
        : line(line), column(column), instance(instance), end(end) {}
    SourceRefPragma(char *text, int end);
    void Print(std::ostream &out) const override;
    bool IsSourceRef() const override { return true; }
    Pragma *Clone() const override { return new SourceRefPragma(line, column, instance, end); }
    int Line() const { return line; }
    int Column() const { return column; }
    int Instance() const { return instance; }
    int End() const { return end; }

protected:
    int line = 0;
    int column = 0;
    int instance = 0;
    int end = 0;
};

class SourceEndRefPragma : public Pragma {
public:
    SourceEndRefPragma(int line, int column, int instance, int end)
        : line(line), column(column), instance(instance), end(end) {}
    SourceEndRefPragma(char *text, int end);
    void Print(std::ostream &out) const override;
    bool IsSourceEndRef() const override { return true; }
    Pragma *Clone() const override { return new SourceEndRefPragma(line, column, instance, end); }
    int Line() const { return line; }
    int Column() const { return column; }
    int Instance() const { return instance; }

private:
    int line, column, instance, end;
};

// One incarnation of one signal together with a source position.
class SignalIncarnRefPragma : public SourceRefPragma {
public:
    enum Kind { sip = 0, siu = 1, sies = 2, sius = 3, sips = 4, sias = 5 };
    SignalIncarnRefPragma(Kind kind, char *text);
    SignalIncarnRefPragma(int signal, int incarnation, int kind, int line, int column,
                          int instance, int end);
    void Print(std::ostream &out) const override;
    bool IsSignalIncarnRef() const override { return true; }
    Pragma *Clone() const override;
    int Signal() const { return signal; }
    int Incarnation() const { return incarnation; }
    int GetKind() const { return kind; }

private:
    int signal = 0;
    int incarnation = 0;
    int kind = 0;
};

class CountPragma : public Pragma {
public:
    void Print(std::ostream &out) const override;
    bool IsCount() const override { return true; }
    Pragma *Clone() const override { return new CountPragma; }
};

// A pragma carrying one index value, printed "%<keyword> <value>%".
class ValuePragma : public Pragma {
public:
    ValuePragma(int value) : value(value) {}
    int Value() const { return value; }

protected:
    int value;
};

class SigValPragma : public ValuePragma {
public:
    explicit SigValPragma(int value) : ValuePragma(value) {}
    explicit SigValPragma(char *text);
    void Print(std::ostream &out) const override;
    bool IsSigVal() const override { return true; }
    Pragma *Clone() const override { return new SigValPragma(value); }
};

class PreValPragma : public ValuePragma {
public:
    explicit PreValPragma(int value) : ValuePragma(value) {}
    explicit PreValPragma(char *text);
    void Print(std::ostream &out) const override;
    Pragma *Clone() const override { return new PreValPragma(value); }
};

class SigBoolPragma : public ValuePragma {
public:
    explicit SigBoolPragma(int value) : ValuePragma(value) {}
    explicit SigBoolPragma(char *text);
    void Print(std::ostream &out) const override;
    bool IsSigBool() const override { return true; }
    Pragma *Clone() const override { return new SigBoolPragma(value); }
};

using PragmaCell = ChainCell<Pragma>;
using PragmaListIterator = ChainIterator<Pragma>;

// Frees its cells, never the pragmas: the object that holds the list owns those.
class PragmaList : public Chain<Pragma> {
public:
    PragmaList() = default;
    explicit PragmaList(Pragma *pragma) : Chain(pragma) {}
    PragmaList *Append(Pragma *pragma) {
        Chain::Append(pragma);
        return this;
    }
    void Print(std::ostream &out, int style) const;
    // Frees the pragmas of the list (the owner's destructor).
    void DeletePragmas();
};

}  // namespace trov
