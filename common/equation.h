// The equation model of ssc input: wires, action equations and registers, numbered in sorted
// order with the registers last, and the module's equation table. AllocateVariables decides how
// each wire is stored in the generated code: inlined into its single user, in a shared variable
// (the fewest variables alive at once, the last released reused first), or straight in the
// register it feeds (a register synonym).
#pragma once

#include <cstddef>
#include <vector>

#include "common/expression.h"
#include "tessil/index.h"
#include "tessil/int_list.h"
#include "tessil/pragma_list.h"

class Action;

// The wire numbers an equation reads, in the order its expression names them. The numbers lie in
// the arena with the module's expressions: an equation costs no heap block of its own for them.
class WireNumbers {
public:
    WireNumbers() = default;
    // A copy of the numbers in the arena.
    explicit WireNumbers(const std::vector<int> &numbers);
    const int *begin() const { return first; }
    const int *end() const { return first + count; }
    std::size_t size() const { return std::size_t(count); }
    bool empty() const { return count == 0; }
    int front() const { return first[0]; }

private:
    const int *first = nullptr;
    int count = 0;
};

class Equation {
public:
    Equation(int number, Expression &expression, const std::vector<int> &usedWires, int hasTests,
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
    virtual bool Usage(intList &) { return false; }
    void SendUsage(intList &freeList);

    int EquationNum() const { return number; }
    Expression *ArgumentExpression() const { return expression; }
    const WireNumbers &UsedWireNumList() const { return usedWireNumList; }
    int EquationHasTests() const { return hasTests; }
    int IsInlined() const { return inlined; }
    int NumberOfUsers() const { return numberOfUsers; }
    // Empty when the equation kept none.
    const PragmaList &Pragmas() const;

protected:
    // Sized for the millions of equations of a large module: the numbers first, then the flags.
    Expression *expression;
    WireNumbers usedWireNumList;
    PragmaList *pragmas;  // null when empty
    int number;
    int numberOfUsers = 0;
    bool hasTests;
    bool registerInput = false;
    bool inlined = false;
};

class WireEquation : public Equation {
public:
    using Equation::Equation;
    int IsWireEquation() const override { return 1; }
    void FlagRegisterInput() { registerInput = 1; }
    void AllocateVariable(intList &freeList, int &count);
    bool Usage(intList &freeList) override;
    // Stores the wire straight in the register of that rank; refused (0) once it has storage.
    int SynonymRegister(int wireNumber, int registerRank);

    int VariableNum() const { return variableNum; }
    int IsNewVariable() const { return newVariable; }
    int SynonymRegisterNum() const { return synonymRegisterNum; }
    // The register the wire is stored in, -1 when it is none's synonym.
    int SynonymRegisterRank() const { return synonymRegisterRank; }

private:
    bool newVariable = false;
    int variableNum = -1;
    int synonymRegisterNum = -1;
    int synonymRegisterRank = -1;
};

class ActionEquation : public Equation {
public:
    ActionEquation(int number, Action &action, Expression &condition, const std::vector<int> &usedWires,
                   int hasTests, PragmaList *pragmas)
        : Equation(number, condition, usedWires, hasTests, pragmas), action(&action) {}
    int IsActionEquation() const override { return 1; }
    Action &GetAction() const { return *action; }

private:
    Action *action;
};

class RegisterEquation : public Equation {
public:
    RegisterEquation(int number, const Expression &initialValue, Expression &input, const Index &halt,
                     const std::vector<int> &usedWires, int hasTests, int singleWire, PragmaList *pragmas,
                     int registerNumber);
    int IsRegisterEquation() const override { return 1; }
    void FlagRegisterInput();
    bool Usage(intList &freeList) override;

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
    void SetEquation(Equation *equation) {
        size_t n = size_t(equation->EquationNum());
        if (n >= equations.size()) equations.resize(n + 1, nullptr);
        equations[n] = equation;
    }
    int NumberOfEquations() const { return count; }
    int NumberOfRegisters() const { return numberOfRegisters; }
    int GetNumberOfRealWires() const { return NumberOfEquations() - numberOfRegisters; }
    int NumberOfVariables() const { return numberOfVariables; }
    // Null for a slot not stored yet.
    Equation *Get(int n) const { return n >= 0 && size_t(n) < equations.size() ? equations[size_t(n)] : nullptr; }
    const Index &HaltIndex() const { return haltIndex; }
    Expression *Returned() const { return returned; }
    Expression *Halting() const { return halting; }
    void AllocateVariables();

private:
    int count;
    std::vector<Equation *> equations;
    int numberOfRegisters;
    int numberOfVariables = 0;
    Index haltIndex;
    Expression *returned;
    Expression *halting;
};

// The equation of that number in the current module.
Equation *EquationOfNum(int n);
