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

WireNumbers::WireNumbers(const std::vector<int> &numbers) : count(int(numbers.size())) {
    if (numbers.empty()) return;
    int *copy = static_cast<int *>(tessil::ArenaAllocatePacked(numbers.size() * sizeof(int)));
    std::copy(numbers.begin(), numbers.end(), copy);
    first = copy;
}

Equation::Equation(int number, Expression &expression, const std::vector<int> &usedWires, int hasTests,
                   PragmaList *pragmas)
    : expression(&expression), usedWireNumList(usedWires), pragmas(pragmas), number(number),
      hasTests(hasTests != 0) {
    // An empty list costs a heap block per equation for nothing.
    if (pragmas && pragmas->Empty()) {
        delete pragmas;
        this->pragmas = nullptr;
    }
}

const PragmaList &Equation::Pragmas() const {
    static const PragmaList none;
    return pragmas ? *pragmas : none;
}

void Equation::SendUsage(intList &freeList) {
    // An inlined wire passes the use on to its own operands, in order, before the next operand of
    // its user: a walk in that order with a stack of our own, as chains of inlined wires are as
    // long as the input makes them. One stack for all the calls: a wire is no reason for a heap
    // block.
    static std::vector<int> pending;
    pending.assign(std::make_reverse_iterator(usedWireNumList.end()),
                   std::make_reverse_iterator(usedWireNumList.begin()));
    while (!pending.empty()) {
        Equation *used = EquationOfNum(pending.back());
        pending.pop_back();
        if (used->Usage(freeList))
            pending.insert(pending.end(), std::make_reverse_iterator(used->usedWireNumList.end()),
                           std::make_reverse_iterator(used->usedWireNumList.begin()));
    }
}

void WireEquation::AllocateVariable(intList &freeList, int &count) {
    if (!registerInput && !hasTests && numberOfUsers == 1) {
        inlined = 1;
        return;
    }
    // Operands first: a variable whose last use this is can be taken at once.
    SendUsage(freeList);
    if (synonymRegisterNum >= 0) return;
    if (freeList.Empty()) {
        variableNum = count++;
        newVariable = 1;
    } else {
        variableNum = freeList.RemoveFirst();
    }
}

bool WireEquation::Usage(intList &freeList) {
    Check(numberOfUsers > 0 && (inlined || synonymRegisterNum >= 0 || variableNum >= 0), 300,
          "number_of_users > 0 && (inlined || synonym_register_num >=0 || variable_num >= 0)");
    if (variableNum >= 0) {
        if (--numberOfUsers == 0) freeList.Cons(variableNum);
    }
    return inlined;
}

int WireEquation::SynonymRegister(int wireNumber, int registerRank) {
    Check(!inlined, 340, "!inlined");
    if (variableNum != -1 || synonymRegisterNum != -1) return 0;
    synonymRegisterNum = wireNumber;
    synonymRegisterRank = registerRank;
    return 1;
}

RegisterEquation::RegisterEquation(int number, const Expression &initialValue, Expression &input, const Index &halt,
                                   const std::vector<int> &usedWires, int hasTests, int singleWire,
                                   PragmaList *pragmas, int registerNumber)
    : Equation(number, input, usedWires, hasTests, pragmas), initialValue(&initialValue), singleWire(singleWire),
      halt(halt), registerNumber(registerNumber),
      inputWire(singleWire && usedWireNumList.size() == 1 ? usedWireNumList.front() : -1) {
    Check(usedWireNumList.size() <= 1, 360, "usedWireNumList.Length() <= 1");
}

void RegisterEquation::FlagRegisterInput() {
    if (!singleWire || inputWire < 0) return;
    if (Equation *input = EquationOfNum(inputWire); input->IsWireEquation())
        static_cast<WireEquation *>(input)->FlagRegisterInput();
}

bool RegisterEquation::Usage(intList &) {
    Check(numberOfUsers > 0, 380, "number_of_users > 0");
    if (inputWire == -1) return false;
    if (--numberOfUsers == 0 && singleWire) {
        Equation *input = EquationOfNum(inputWire);
        if (input->IsWireEquation() &&
            static_cast<WireEquation *>(input)->SynonymRegister(inputWire, registerNumber))
            synonym = 1;
    }
    return false;
}

EquationTable::~EquationTable() {
    for (Equation *e : equations) delete e;
}

void EquationTable::AllocateVariables() {
    int n = NumberOfEquations();
    int wires = GetNumberOfRealWires();
    for (int i = 0; i < n; ++i) {
        for (int w : equations[size_t(i)]->UsedWireNumList()) equations[size_t(w)]->AddUser();
    }
    if (!halting->IsEquationExpression()) {
        InternalError("common ", 0, "ssc halting expression not an equation");
        return;
    }
    Equation *halt = equations[size_t(static_cast<EquationExpression *>(halting)->Number())];
    halt->AddUser();
    halt->AddUser();
    for (int i = wires; i < n; ++i) {
        Equation *e = equations[size_t(i)];
        if (!e->IsRegisterEquation()) {
            InternalError("equ_com", 417, SForm("Misplaced wire %d in ssc code - register expected", i));
            return;
        }
        static_cast<RegisterEquation *>(e)->FlagRegisterInput();
    }
    intList freeList;
    for (int i = 0; i < wires; ++i) {
        Equation *e = equations[size_t(i)];
        if (e->IsRegisterEquation()) {
            InternalError("equ_com", 431, SForm("Misplaced register %d in ssc code - should be at end", i));
            return;
        }
        if (e->IsWireEquation()) static_cast<WireEquation *>(e)->AllocateVariable(freeList, numberOfVariables);
    }
}
