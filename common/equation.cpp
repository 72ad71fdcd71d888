#include "common/equation.h"

#include "common/module.h"
#include "tessil/hooks.h"
#include "tessil/sform.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "tessil/arena.h"

namespace {

void Check(bool condition, int line, const char *text) {
    if (!condition) InternalError("equ_com", line, text);
}

}  // namespace

Equation *EquationOfNum(int n) { return TheModulePointer->equations->Get(n); }

Equation::Equation(int number, const EquationArgument &argument, const std::vector<int> &usedWires, int hasTests,
                   PragmaList *pragmas)
    : expression(argument.expression), pragmas(pragmas), number(number), hasTests(hasTests != 0), registerInput(0),
      inlined(0), newVariable(0), registerStorage(0), packed(argument.expression ? 0 : 1),
      op(static_cast<unsigned char>(argument.op)) {
    Hold(argument.expression ? usedWires : *argument.terms);
    // An empty list costs a heap block per equation for nothing.
    if (pragmas && pragmas->Empty()) {
        delete pragmas;
        this->pragmas = nullptr;
    }
}

void Equation::Hold(const std::vector<int> &numbers) {
    if (numbers.size() <= 2) {
        wireCount = static_cast<unsigned char>(numbers.size());
        wires.local[0] = wires.local[1] = 0;
        std::copy(numbers.begin(), numbers.end(), wires.local);
    } else {
        int *block = static_cast<int *>(tessil::ArenaAllocatePacked((numbers.size() + 1) * sizeof(int)));
        block[0] = int(numbers.size());
        std::copy(numbers.begin(), numbers.end(), block + 1);
        wires.block = block;
        wireCount = InBlock;
    }
}

Expression *Equation::ArgumentExpression() const {
    if (expression || !packed) return expression;
    const EquationTable &table = *TheModulePointer->equations;
    PackedTerms terms = Held();
    std::vector<Expression *> operands;
    for (int i = 0; i < terms.count; ++i) operands.push_back(table.TermExpression(EquationTerm::Unpack(terms.first[i])));
    expression = EquationArgument::Of(EquationArgument::Operator(op), operands);
    return expression;
}

Expression *EquationArgument::Of(Operator op, const std::vector<Expression *> &operands) {
    if (op == Single) {
        Check(operands.size() == 1, 60, "one term");
        return operands.front();
    }
    return new FunctionCallExpression(Function(op), ExpressionList(operands.data(), int(operands.size())));
}

namespace {

Expression *Negated(Expression *term, int negations) {
    for (int i = 0; i < negations; ++i)
        term = new FunctionCallExpression(BooleanNotFunctionIndex, ExpressionList(&term, 1));
    return term;
}

Expression *ConstantTerm(int value) { return new ConstantExpression(value != 0 ? TrueConstantIndex : FalseConstantIndex); }

}  // namespace

Expression *NewTermExpression(const EquationTerm &term) {
    Expression *named = term.kind == EquationTerm::Wire       ? static_cast<Expression *>(new EquationExpression(term.value))
                        : term.kind == EquationTerm::Constant ? ConstantTerm(term.value)
                                                              : new TestExpression(*ActionOfNum(term.value));
    return Negated(named, term.negations);
}

Expression *EquationTable::TermExpression(const EquationTerm &term) const {
    Expression *named;
    if (term.kind == EquationTerm::Wire) {
        EquationExpression *&shared = wireTerms.Slot(std::size_t(term.value));
        if (!shared) shared = new EquationExpression(term.value);
        named = shared;
    } else if (term.kind == EquationTerm::Test) {
        TestExpression *&shared = testTerms.Slot(std::size_t(term.value));
        if (!shared) shared = new TestExpression(*ActionOfNum(term.value));
        named = shared;
    } else {
        named = ConstantTerm(term.value);
    }
    return Negated(named, term.negations);
}

const PragmaList &Equation::Pragmas() const {
    static const PragmaList none;
    return pragmas ? *pragmas : none;
}

void Equation::SendUsage(FreeVariables &freeList) {
    // An inlined wire passes the use on to its own operands, in order, before the next operand of
    // its user: a walk in that order with a stack of our own, as chains of inlined wires are as
    // long as the input makes them. One stack for all the calls: a wire is no reason for a heap
    // block.
    static std::vector<int> pending;
    // Each equation's operands are pushed in order, then turned over so that the first is on top.
    auto push = [](WireNumbers wires) {
        std::size_t from = pending.size();
        pending.insert(pending.end(), wires.begin(), wires.end());
        std::reverse(pending.begin() + std::ptrdiff_t(from), pending.end());
    };
    pending.clear();
    push(UsedWireNumList());
    while (!pending.empty()) {
        Equation *used = EquationOfNum(pending.back());
        pending.pop_back();
        if (used->Usage(freeList)) push(used->UsedWireNumList());
    }
}

void WireEquation::AllocateVariable(FreeVariables &freeList, int &count) {
    if (!registerInput && !hasTests && numberOfUsers == 1) {
        inlined = 1;
        return;
    }
    // Operands first: a variable whose last use this is can be taken at once.
    SendUsage(freeList);
    if (registerStorage) return;
    if (freeList.empty()) {
        storage = count++;
        newVariable = 1;
    } else {
        storage = freeList.back();
        freeList.pop_back();
    }
}

bool WireEquation::Usage(FreeVariables &freeList) {
    Check(numberOfUsers > 0 && (inlined || storage >= 0), 300,
          "number_of_users > 0 && (inlined || synonym_register_num >=0 || variable_num >= 0)");
    if (!registerStorage && storage >= 0) {
        if (--numberOfUsers == 0) freeList.push_back(storage);
    }
    return inlined;
}

int WireEquation::SynonymRegister(int registerRank) {
    Check(!inlined, 340, "!inlined");
    if (storage != -1) return 0;
    storage = registerRank;
    registerStorage = 1;
    return 1;
}

RegisterEquation::RegisterEquation(int number, const Expression &initialValue, const EquationArgument &input,
                                   const Index &halt,
                                   const std::vector<int> &usedWires, int hasTests, int singleWire,
                                   PragmaList *pragmas, int registerNumber)
    : Equation(number, input, usedWires, hasTests, pragmas), initialValue(&initialValue), singleWire(singleWire),
      halt(halt), registerNumber(registerNumber),
      inputWire(singleWire && usedWires.size() == 1 ? usedWires.front() : -1) {
    Check(usedWires.size() <= 1, 360, "usedWireNumList.Length() <= 1");
}

void RegisterEquation::FlagRegisterInput() {
    if (!singleWire || inputWire < 0) return;
    if (Equation *input = EquationOfNum(inputWire); input->IsWireEquation())
        static_cast<WireEquation *>(input)->FlagRegisterInput();
}

bool RegisterEquation::Usage(FreeVariables &) {
    Check(numberOfUsers > 0, 380, "number_of_users > 0");
    if (inputWire == -1) return false;
    if (--numberOfUsers == 0 && singleWire) {
        Equation *input = EquationOfNum(inputWire);
        if (input->IsWireEquation() &&
            static_cast<WireEquation *>(input)->SynonymRegister(registerNumber))
            synonym = 1;
    }
    return false;
}

EquationTable::~EquationTable() {
    equations.ForEach([](Equation *e) { delete e; });
}

void EquationTable::AllocateVariables() {
    int n = NumberOfEquations();
    int wires = GetNumberOfRealWires();
    for (int i = 0; i < n; ++i) {
        Equation *e = Get(i);
        for (int w : e->UsedWireNumList()) {
            Equation *used = Get(w);
            used->AddUser();
            // Only sequential code names an action equation, and means its condition: what the
            // condition reads is read here too, as a wire naming it directly would, so that the
            // wires keep the variables and the tests they have without it. Those uses need no
            // release: the action equation's own use keeps what it reads to the end.
            while (used->IsActionEquation()) {
                if (used->EquationHasTests()) e->FlagTests();
                WireNumbers condition = used->UsedWireNumList();
                if (condition.begin() == condition.end()) break;
                used = Get(*condition.begin());
                used->AddUser();
            }
        }
    }
    if (!halting->IsEquationExpression()) {
        InternalError("common ", 0, "ssc halting expression not an equation");
        return;
    }
    Equation *halt = Get(static_cast<EquationExpression *>(halting)->Number());
    halt->AddUser();
    halt->AddUser();
    for (int i = wires; i < n; ++i) {
        Equation *e = Get(i);
        if (!e->IsRegisterEquation()) {
            InternalError("equ_com", 417, SForm("Misplaced wire %d in ssc code - register expected", i));
            return;
        }
        static_cast<RegisterEquation *>(e)->FlagRegisterInput();
    }
    FreeVariables freeList;
    for (int i = 0; i < wires; ++i) {
        Equation *e = Get(i);
        if (e->IsRegisterEquation()) {
            InternalError("equ_com", 431, SForm("Misplaced register %d in ssc code - should be at end", i));
            return;
        }
        if (e->IsWireEquation()) static_cast<WireEquation *>(e)->AllocateVariable(freeList, numberOfVariables);
    }
}

Action &ActionEquation::GetAction() const { return *ActionOfNum(action); }

// A large module holds millions of wires and action equations: one size class of the small-object
// heap.
static_assert(sizeof(WireEquation) <= 48, "a wire equation outgrew its size class");
static_assert(sizeof(ActionEquation) <= 48, "an action equation outgrew its size class");
