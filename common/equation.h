// The equation model of ssc input: wires, action equations and registers, numbered in sorted
// order with the registers last, and the module's equation table. AllocateVariables decides how
// each wire is stored in the generated code: inlined into its single user, in a shared variable
// (the fewest variables alive at once, the last released reused first), or straight in the
// register it feeds (a register synonym).
#pragma once

#include <cstddef>
#include <iterator>
#include <memory>
#include <vector>

#include "common/expression.h"
#include "tessil/index.h"
#include "tessil/pragma_list.h"

class Action;

// One operand of an equation as read: a wire (an equation's number), a constant (0 or 1) or an
// action's test, negated some times. Most fit in 32 bits, and so are kept in their equation: what
// they name in the low two bits, their negations in the next two, the number above.
// As read it takes two words, as small as the parser's other values.
struct EquationTerm {
    enum Kind { Wire, Constant, Test };
    unsigned kind : 2;
    unsigned negations : 30;
    int value;

    static constexpr int LargestPacked = (1 << 27) - 1;
    bool Packs() const { return negations <= 3 && value >= 0 && value <= LargestPacked; }
    int Packed() const { return value << 4 | int(negations) << 2 | int(kind); }
    static EquationTerm Unpack(int code) {
        return EquationTerm{static_cast<unsigned>(code & 3), static_cast<unsigned>((code >> 2) & 3), code >> 4};
    }
};
static_assert(sizeof(EquationTerm) == 8, "a term outgrew the parser's values");

// The wire numbers an equation reads, in the order its expression names them: a view of what the
// equation holds, its wire numbers or its packed terms (whose others it passes over).
class WireNumbers {
public:
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = int;
        using difference_type = std::ptrdiff_t;
        using pointer = const int *;
        using reference = int;
        Iterator(const int *at, const int *end, bool packed) : at(at), end(end), packed(packed) { Skip(); }
        int operator*() const { return packed ? *at >> 4 : *at; }
        Iterator &operator++() {
            ++at;
            Skip();
            return *this;
        }
        Iterator operator++(int) {
            Iterator was = *this;
            ++*this;
            return was;
        }
        bool operator==(const Iterator &other) const { return at == other.at; }
        bool operator!=(const Iterator &other) const { return at != other.at; }
        // The wires from first to last.
        friend difference_type operator-(Iterator last, Iterator first) {
            difference_type n = 0;
            for (; first != last; ++first) ++n;
            return n;
        }

    private:
        void Skip() {
            if (packed)
                while (at != end && (*at & 3) != EquationTerm::Wire) ++at;
        }
        const int *at;
        const int *end;
        bool packed;
    };

    WireNumbers(const int *first, int count, bool packed = false) : first(first), count(count), packed(packed) {}
    Iterator begin() const { return Iterator(first, first + count, packed); }
    Iterator end() const { return Iterator(first + count, first + count, packed); }
    std::size_t size() const { return std::size_t(end() - begin()); }
    bool empty() const { return begin() == end(); }
    int front() const { return *begin(); }

private:
    const int *first;
    int count;
    bool packed;
};

// What an equation computes, as the reader gives it: an expression, or (the usual case) one term
// or the and / or of terms, packed into the equation itself.
struct EquationArgument {
    enum Operator { Single, And, Or };
    EquationArgument(Expression &expression) : expression(&expression) {}
    EquationArgument(Operator op, const std::vector<int> &terms) : op(op), terms(&terms) {}
    // The boolean function that an and / or of terms calls.
    static const Index &Function(Operator op) { return op == And ? BooleanAndFunctionIndex : BooleanOrFunctionIndex; }
    // The expression of operands under that operator: the one operand itself, or the call on them.
    static Expression *Of(Operator op, const std::vector<Expression *> &operands);
    Expression *expression = nullptr;
    Operator op = Single;
    const std::vector<int> *terms = nullptr;  // packed, when there is no expression
};

// Packed terms of an equation, in order.
struct PackedTerms {
    const int *first;
    int count;
};

// The variables free for the next wire, the last released on top.
typedef std::vector<int> FreeVariables;

class Equation {
public:
    // The wires used are those of an expression; packed terms name their own.
    Equation(int number, const EquationArgument &argument, const std::vector<int> &usedWires, int hasTests,
             PragmaList *pragmas);
    virtual ~Equation() { delete pragmas; }
    Equation(const Equation &) = delete;
    Equation &operator=(const Equation &) = delete;

    virtual int IsWireEquation() const { return 0; }
    virtual int IsActionEquation() const { return 0; }
    virtual int IsRegisterEquation() const { return 0; }
    void AddUser() { ++numberOfUsers; }
    // One use of this equation has been reached; releases what that use ends. True when the use
    // goes on to the equation's own operands (an inlined wire).
    virtual bool Usage(FreeVariables &) { return false; }
    void SendUsage(FreeVariables &freeList);

    int EquationNum() const { return number; }
    // Made from the packed terms at the first call (their terms shared over the module, as the
    // reader's are): the printers walk the terms themselves.
    Expression *ArgumentExpression() const;
    WireNumbers UsedWireNumList() const {
        PackedTerms held = Held();
        return WireNumbers(held.first, held.count, packed);
    }
    // Whether the argument is packed terms, and then their operator and the terms.
    int IsPacked() const { return packed; }
    EquationArgument::Operator PackedOperator() const { return EquationArgument::Operator(op); }
    PackedTerms Terms() const { return Held(); }
    int EquationHasTests() const { return hasTests; }
    // It reads a test through the condition of an action equation it names.
    void FlagTests() { hasTests = 1; }
    int IsInlined() const { return inlined; }
    int NumberOfUsers() const { return numberOfUsers; }
    // Empty when the equation kept none.
    const PragmaList &Pragmas() const;

protected:
    // Sized for the millions of equations of a large module: pointers, numbers, then flags, whose
    // padding holds the storage of a wire. Up to two wire numbers or packed terms are held here,
    // more in the arena after their count.
    static constexpr unsigned char InBlock = 3;
    PackedTerms Held() const {
        return wireCount == InBlock ? PackedTerms{wires.block + 1, wires.block[0]} : PackedTerms{wires.local, wireCount};
    }
    void Hold(const std::vector<int> &numbers);
    mutable Expression *expression;  // made at the first ask when packed
    PragmaList *pragmas;  // null when empty
    union {
        const int *block;
        int local[2];
    } wires;
    int number;
    int numberOfUsers = 0;
    unsigned char wireCount;  // InBlock when in the arena
    unsigned char hasTests : 1;
    unsigned char registerInput : 1;
    unsigned char inlined : 1;
    unsigned char newVariable : 1;     // of a wire
    unsigned char registerStorage : 1;  // a wire stored in a register
    unsigned char packed : 1;
    unsigned char op : 2;  // of packed terms
};

class WireEquation : public Equation {
public:
    using Equation::Equation;
    int IsWireEquation() const override { return 1; }
    void FlagRegisterInput() { registerInput = 1; }
    void AllocateVariable(FreeVariables &freeList, int &count);
    bool Usage(FreeVariables &freeList) override;
    // Stores the wire straight in the register of that rank; refused (0) once it has storage.
    int SynonymRegister(int registerRank);

    // The variable the wire is stored in, -1 when none.
    int VariableNum() const { return registerStorage ? -1 : storage; }
    int IsNewVariable() const { return newVariable; }
    // The wire's own number when it is stored in a register, else -1.
    int SynonymRegisterNum() const { return registerStorage ? number : -1; }
    // The register the wire is stored in, -1 when it is none's synonym.
    int SynonymRegisterRank() const { return registerStorage ? storage : -1; }

private:
    int storage = -1;  // a variable, or a register's rank; none yet while -1
};

// The action is named by its slot in the module's table: a number fits the equation's padding, so
// an action equation takes the size of a wire's.
class ActionEquation : public Equation {
public:
    ActionEquation(int number, int action, const EquationArgument &condition, const std::vector<int> &usedWires,
                   int hasTests, PragmaList *pragmas)
        : Equation(number, condition, usedWires, hasTests, pragmas), action(action) {}
    int IsActionEquation() const override { return 1; }
    Action &GetAction() const;

private:
    int action;
};

class RegisterEquation : public Equation {
public:
    RegisterEquation(int number, const Expression &initialValue, const EquationArgument &input, const Index &halt,
                     const std::vector<int> &usedWires, int hasTests, int singleWire, PragmaList *pragmas,
                     int registerNumber);
    int IsRegisterEquation() const override { return 1; }
    void FlagRegisterInput();
    bool Usage(FreeVariables &freeList) override;

    const Expression &InitialValue() const { return *initialValue; }
    const Index &HaltIndex() const { return halt; }
    int RegisterNumber() const { return registerNumber; }
    int InputWire() const { return inputWire; }
    int IsSynonym() const { return synonym; }
    int HasSingleWireAsInput() const { return singleWire; }

private:
    const Expression *initialValue;
    int singleWire;
    Index halt;
    int registerNumber;
    int inputWire;
    int synonym = 0;
};

// Slots in chunks of a fixed size, each made when a slot of it is first set: growing never copies
// the slots stored, and only the chunks up to the highest number set take memory.
template <class T> class ChunkedSlots {
public:
    // Null for a slot never set.
    T *Get(std::size_t n) const {
        std::size_t chunk = n >> Shift;
        return chunk < chunks.size() && chunks[chunk] ? chunks[chunk][n & Mask] : nullptr;
    }
    T *&Slot(std::size_t n) {
        std::size_t chunk = n >> Shift;
        if (chunk >= chunks.size()) chunks.resize(chunk + 1);
        if (!chunks[chunk]) chunks[chunk].reset(new T *[ChunkSize]());
        return chunks[chunk][n & Mask];
    }
    // Every slot set, in number order.
    template <class F> void ForEach(F each) const {
        for (const auto &chunk : chunks)
            if (chunk)
                for (std::size_t i = 0; i < ChunkSize; ++i)
                    if (chunk[i]) each(chunk[i]);
    }

private:
    static constexpr std::size_t Shift = 12, ChunkSize = std::size_t(1) << Shift, Mask = ChunkSize - 1;
    std::vector<std::unique_ptr<T *[]>> chunks;
};

class EquationTable {
public:
    // The slots grow as equations are stored, so a declared count costs only the equations read.
    EquationTable(int equations, int registers, Expression &returned, const Index &halt, Expression &halting)
        : count(equations > 0 ? equations : 0), numberOfRegisters(registers), haltIndex(halt),
          returned(&returned), halting(&halting) {}
    ~EquationTable();
    EquationTable(const EquationTable &) = delete;
    EquationTable &operator=(const EquationTable &) = delete;

    // The equation's number must be below NumberOfEquations().
    void SetEquation(Equation *equation) { equations.Slot(std::size_t(equation->EquationNum())) = equation; }
    int NumberOfEquations() const { return count; }
    int NumberOfRegisters() const { return numberOfRegisters; }
    int GetNumberOfRealWires() const { return NumberOfEquations() - numberOfRegisters; }
    int NumberOfVariables() const { return numberOfVariables; }
    // Null for a slot not stored yet.
    Equation *Get(int n) const { return n >= 0 ? equations.Get(std::size_t(n)) : nullptr; }
    const Index &HaltIndex() const { return haltIndex; }
    Expression *Returned() const { return returned; }
    Expression *Halting() const { return halting; }
    void AllocateVariables();
    // The expression of a term, its wire or test shared with the other expressions made so.
    Expression *TermExpression(const EquationTerm &term) const;

private:
    mutable ChunkedSlots<EquationExpression> wireTerms;
    mutable ChunkedSlots<TestExpression> testTerms;
    int count;
    ChunkedSlots<Equation> equations;
    int numberOfRegisters;
    int numberOfVariables = 0;
    Index haltIndex;
    Expression *returned;
    Expression *halting;
};

// The equation of that number in the current module.
Equation *EquationOfNum(int n);
// The expression of a term, made anew.
Expression *NewTermExpression(const EquationTerm &term);
