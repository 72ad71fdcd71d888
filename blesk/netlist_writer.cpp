#include "blesk/netlist_writer.h"

#include <fstream>
#include <ostream>
#include <vector>

#include "blesk/control_table.h"
#include "blesk/makefile_writer.h"
#include "blesk/messages.h"
#include "blesk/module.h"
#include "blesk/names.h"
#include "blesk/relations.h"
#include "blesk/settings.h"
#include "blesk/targets.h"
#include "support/errors.h"
#include "tessil/hooks.h"

namespace blesk {

namespace {

const char continuation[] = " \\\n    ";
const char sortedContinuation[] = " \\\n         ";

int hasCounters = 0;
// The if tests on counters met while the current equation is written, outside soft mode.
std::vector<ActionExpression *> gCounterNullValueList;

using Operands = std::vector<Expression *>;

bool IsConstant(const Expression *e) { return e->Kind() == PredefinedWireExpressionKind; }

void PrintCoverInputs(std::ostream &os, const Operands &operands) {
    const char *separator = "";
    for (Expression *e : operands) {
        os << separator << e;
        separator = " ";
    }
}

void PrintCoverRow(std::ostream &os, const Operands &operands, int sense) {
    for (Expression *e : operands) {
        if (IsConstant(e)) os << (sense ? '1' : '0');
        else os << (e->IsNegative() == !sense ? '1' : '0');
    }
}

const char *SenseEnd(int sense) { return sense ? " 1\n" : " 0\n"; }

void SaveOrPrint(Expression *e, Operands &operands, std::ostream &os, int &sense);

// A test splits the chain: the operands before it drive its call net, and the chain goes on with
// that net and the test's answer.
void PrintTestCall(ActionExpression *reference, Operands &operands, std::ostream &os, int sense) {
    Action *action = reference->GetAction();
    const char *call = action->CallWireName(reference->CallingEquationIndex());
    os << ".names ";
    if (!operands.empty()) {
        PrintCoverInputs(os, operands);
        os << ' ';
    }
    os << call << '\n';
    if (!operands.empty()) {
        PrintCoverRow(os, operands, sense);
        os << SenseEnd(sense);
        operands.clear();
    } else {
        os << " 1\n";
    }
    operands.push_back(new TemporaryExpression(call));
    operands.push_back(reference);
}

void SaveOrPrintAction(ActionExpression *reference, Operands &operands, std::ostream &os, int sense) {
    switch (reference->GetAction()->Kind()) {
    case PresentKind:
        operands.push_back(reference);
        return;
    case DszKind:
        PrintTestCall(reference, operands, os, sense);
        return;
    case IfKind:
        if (SoftFlag) {
            PrintTestCall(reference, operands, os, sense);
        } else {
            operands.push_back(reference);
            gCounterNullValueList.push_back(reference);
        }
        return;
    default:
        // Only tests answer inside an equation's logic: the input named another action there.
        BadExprInBoolExpr_Fatal(reference->CallingEquationIndex().Value(), reference->GetAction()->GetIndex().Value());
    }
}

void SaveOrPrint(Expression *e, Operands &operands, std::ostream &os, int &sense) {
    switch (e->Kind()) {
    case WireExpressionKind:
    case PredefinedWireExpressionKind:
        operands.push_back(e);
        return;
    case FunctionCallExpressionKind: {
        auto *call = static_cast<FunctionCallExpression *>(e);
        sense = call->FunctionIndex() == BooleanAndFunctionIndex ? 1 : 0;
        for (Expression *argument : call->Arguments()) SaveOrPrint(argument, operands, os, sense);
        return;
    }
    case ActionExpressionKind:
        SaveOrPrintAction(static_cast<ActionExpression *>(e), operands, os, sense);
        return;
    default:
        InternalError("print", __LINE__, "an expression of no equation");
    }
}

void PrintEquation(std::ostream &os, Equation &equation) {
    if (auto *wire = dynamic_cast<WireEquation *>(&equation)) {
        Operands operands;
        int sense = 1;
        SaveOrPrint(wire->GetExpression(), operands, os, sense);
        os << ".names ";
        if (operands.size() == 1 && IsConstant(operands[0])) {
            os << wire->Name() << '\n' << (operands[0]->IsNegative() ? " 0" : " 1") << '\n';
        } else {
            PrintCoverInputs(os, operands);
            os << ' ' << wire->Name() << '\n';
            PrintCoverRow(os, operands, sense);
            os << SenseEnd(sense);
        }
    } else if (auto *act = dynamic_cast<ActionEquation *>(&equation)) {
        Expression *trigger = act->GetCondition();
        ActionExpression *action = act->GetActionExpression();
        if (IsConstant(trigger)) {
            os << ".names " << action << '\n' << (trigger->IsNegative() ? "0" : "1") << '\n';
        } else {
            os << ".names " << trigger << ' ' << action << '\n' << (trigger->IsNegative() ? "0 1\n" : "1 1\n");
        }
    } else if (auto *reg = dynamic_cast<RegisterEquation *>(&equation)) {
        Operands operands;
        int sense = 1;
        SaveOrPrint(reg->GetInput(), operands, os, sense);
        if (operands.size() == 1) {
            Expression *x = operands[0];
            if (IsConstant(x)) {
                bool zero = x->IsNegative();
                (zero ? g_PrintFalseWire : g_PrintTrueWire) = 1;
                os << ".latch " << (zero ? FalseName() : TrueName());
            } else if (x->IsNegative()) {
                const char *v = NewVariableName();
                os << ".names " << x << ' ' << v << "\n0 1\n\n" << ".latch " << v;
            } else {
                os << ".latch " << x;
            }
        } else {
            const char *v = NewVariableName();
            os << ".names ";
            PrintCoverInputs(os, operands);
            os << ' ' << v << '\n';
            PrintCoverRow(os, operands, sense);
            os << SenseEnd(sense) << ".latch " << v;
        }
        os << ' ' << reg->Name() << (reg->GetInitialValue() == 1 ? " 1\n" : " 0\n");
    }
}

void PrintEquations(std::ostream &os, Instance &inst) {
    for (Equation *equation : inst.equations) {
        PrintEquation(os, *equation);
        if (!SoftFlag) {
            for (ActionExpression *test : gCounterNullValueList) {
                auto &body = static_cast<If &>(*test->GetAction()->Body());
                os << ".names " << body.ReturnWireName(equation->Equation::GetEquationIndex()) << '\n'
                   << (body.GetCounter() && body.GetCounter()->Positive() ? " 1" : " 0") << '\n';
            }
            gCounterNullValueList.clear();
        }
    }
    if (g_PrintTrueWire) os << ".names " << TrueName() << "\n 1\n\n";
    if (g_PrintFalseWire) os << ".names " << FalseName() << "\n\n";
}

void PrintSignalNames(std::ostream &os, const SignalList &signals, bool inputSide) {
    for (Signal *s : signals) os << continuation << (inputSide ? s->InName() : s->OutName()) << ' ';
}

// Nothing, and false, for an empty table.
bool PrintSortedPortList(std::ostream &os, PortHTable &table, bool inputSide) {
    if (table.NbEntries() == 0) return false;
    std::vector<Port *> ports = table.Dump(true);
    if (ports.empty()) InternalError("print", 853, "no ports from a table that has some");
    os << (inputSide ? ".inputs  " : ".outputs ");
    const char *separator = "";
    for (Port *p : ports) {
        os << separator << p;
        separator = sortedContinuation;
    }
    os << '\n';
    return true;
}

void PrintUndefinedOutputs(std::ostream &os, const SignalList &signals) {
    for (Signal *s : signals) {
        if (s->emitted) continue;
        UndefinedOutputSignal_Warn(s->OutName());
        os << ".names " << s->OutName() << "\n0\n";
    }
}

void PrintPortList(std::ostream &os, PortHTable &table) {
    while (Port *p = table()) os << continuation << p;
}

void PrintPortAssign(std::ostream &os, PortHTable &table) {
    while (Port *p = table()) os << continuation << p << '=' << p;
}

void PrintInterface(std::ostream &os, PortHTable &inputs, PortHTable &outputs, const char *name) {
    if (inputs.NbEntries()) {
        os << ".inputs ";
        PrintPortList(os, inputs);
        os << '\n';
    } else {
        NotInputOrOuput_Warn(name, "inputs");
    }
    if (outputs.NbEntries()) {
        os << ".outputs ";
        PrintPortList(os, outputs);
        os << '\n';
    } else {
        NotInputOrOuput_Warn(name, "outputs");
    }
    os << '\n';
}

void PrintLocalEnv(const char *file) {
    std::ofstream out;
    OpenAuxiliaryOutputFile(out, file);
    out << ".model boot\n" << ".outputs " << BootNetName() << "\n" << ".names " << BootSourceName() << "\n"
        << ".latch " << BootSourceName() << ' ' << BootNetName() << " 1\n" << ".end\n";
    CloseAuxiliaryOutputFile(out, file);
}

void PrintHierarchy(std::ostream &os, Instance &inst);

void PrintSearchList(std::ostream &os, Instance &inst) {
    if (!inst.noOwnEquations && !inst.sons.empty())
        os << ".search " << NewFileName(PackageInstanceName(InstanceBodyName(inst)), "blif") << '\n';
    for (Instance *sub : inst.sons)
        if (!sub->empty) os << ".search " << NewFileName(PackageInstanceName(InstanceName(*sub)), "blif") << '\n';
}

void PrintCall(std::ostream &os, Instance &inst) {
    os << ".subckt " << InstanceName(inst);
    PrintPortAssign(os, inst.inputPorts);
    PrintPortAssign(os, inst.outputPorts);
    os << '\n';
}

// Opens a netlist of the hierarchy, and announces the optimised form of its stem.
void WriteNetlist(const char *stem, void (*write)(std::ostream &, Instance &), Instance &inst) {
    const char *file = NewFileName(DirName, stem, "blif");
    std::ofstream out;
    OpenAuxiliaryOutputFile(out, file);
    AddTarget(NewFileName(DirName, stem, "opt.blif"));
    write(out, inst);
    CloseAuxiliaryOutputFile(out, file);
}

void PrintBody(std::ostream &os, Instance &inst) {
    os << ".model " << InstanceBodyName(inst) << '\n';
    PrintInterface(os, inst.localInputPorts, inst.localOutputPorts, InstanceBodyName(inst));
    PrintEquations(os, inst);
    os << ".end\n\n";
}

void Print(std::ostream &os, Instance &inst) {
    if (inst.empty) return;
    os << ".model " << InstanceName(inst) << '\n';
    PrintInterface(os, inst.inputPorts, inst.outputPorts, InstanceName(inst));
    PrintHierarchy(os, inst);
    os << "\n.end\n\n";
    PrintSearchList(os, inst);
}

void PrintBodyAndCall(std::ostream &os, Instance &inst) {
    if (inst.noOwnEquations) return;
    bool root = &inst == &RootInstance();
    if (inst.leaf) {
        PrintEquations(os, inst);
    } else {
        os << ".subckt " << InstanceBodyName(inst);
        PrintPortAssign(os, inst.localInputPorts);
        PrintPortAssign(os, inst.localOutputPorts);
        os << '\n';
        const char *stem = PackageInstanceName(InstanceBodyName(inst));
        WriteNetlist(stem, PrintBody, inst);
        if (!root && inst.directUseOfBoot && inst.localLatches) PrintLocalEnv(NewFileName(DirName, stem, "rel.blif"));
    }
    if (!root && (inst.directUseOfBoot || inst.needsBoot) && inst.Latches())
        PrintLocalEnv(NewFileName(DirName, PackageInstanceName(InstanceName(inst)), "rel.blif"));
}

void PrintCallAndInstance(std::ostream &os, Instance &inst) {
    if (inst.empty) return;
    PrintCall(os, inst);
    WriteNetlist(PackageInstanceName(InstanceName(inst)), Print, inst);
}

void PrintHierarchy(std::ostream &os, Instance &inst) {
    PrintBodyAndCall(os, inst);
    for (Instance *sub : inst.sons) PrintCallAndInstance(os, *sub);
    g_PrintTrueWire = g_PrintFalseWire = 0;
}

void PrintMain(std::ostream &os, Instance &root) {
    Module &m = *TheModulePointer;
    PrintUndefinedOutputs(os, m.outputs);
    PrintUndefinedOutputs(os, m.inputoutputs);
    if (HierarchyFlag) {
        PrintHierarchy(os, root);
        os << "\n.end\n\n";
        PrintSearchList(os, root);
    } else {
        PrintEquations(os, root);
        os << "\n.end\n\n";
    }
}

// The top model's name and signal lists; the return signals are inputs of the plain form only.
void PrintTopInterface(std::ostream &os, bool withReturns) {
    Module &m = *TheModulePointer;
    os << ".model " << m.name << '\n';
    if (m.inputs.empty() && (!withReturns || m.returns.empty()) && m.inputoutputs.empty())
        NotInputOrOuput_Warn(m.name, "inputs");
    os << ".inputs ";
    PrintSignalNames(os, m.inputs, true);
    if (withReturns) PrintSignalNames(os, m.returns, true);
    PrintSignalNames(os, m.inputoutputs, true);
    os << '\n';
    if (m.outputs.empty() && m.inputoutputs.empty()) NotInputOrOuput_Warn(m.name, "outputs");
    os << ".outputs ";
    PrintSignalNames(os, m.outputs, false);
    PrintSignalNames(os, m.inputoutputs, false);
    os << '\n';
}

void PrintMainToplevelCircuit(std::ostream &os, Instance &root) {
    PrintTopInterface(os, true);
    PrintMain(os, root);
}

void PrintMainSoft(std::ostream &os, Instance &root) {
    Module &m = *TheModulePointer;
    os << '#';
    PrintSignature(os, 1);
    os << '\n';
    os << ".model " << m.name << '\n';
    for (const SignalList *list : {&m.inputs, &m.returns, &m.inputoutputs})
        for (Signal *s : *list) root.inputPorts += new InSignalPort(s->index);
    for (Signal *s : m.inputoutputs) root.outputPorts += new OutSignalPort(s->index);
    if (!PrintSortedPortList(os, root.inputPorts, true)) NotInputOrOuput_Warn(InstanceName(root), "inputs");
    for (Signal *s : m.outputs) root.outputPorts += new OutSignalPort(s->index);
    if (!PrintSortedPortList(os, root.outputPorts, false)) NotInputOrOuput_Warn(InstanceName(root), "outputs");
    PrintMain(os, root);
}

void PrintMainCircuit(std::ostream &os, Instance &root) {
    os << ".model " << InstanceName(root) << '\n';
    if (!PrintSortedPortList(os, root.inputPorts, true)) NotInputOrOuput_Warn(InstanceName(root), "inputs");
    if (!PrintSortedPortList(os, root.outputPorts, false)) NotInputOrOuput_Warn(InstanceName(root), "outputs");
    PrintMain(os, root);
}

void PrintTopWithCounters(std::ostream &os, Instance &root) {
    Module &m = *TheModulePointer;
    PrintTopInterface(os, false);
    os << '\n';
    Counter::InitCounterModels();
    // A counter that no dsz test counts down answers nothing: it is left out.
    while (Counter *c = (*m.counters)())
        if (c->IncrementWire()) c->PrintCall(os);
    PrintCall(os, root);
    os << "\n.end\n\n";
    os << "\n# BEGIN COUNTERS\n";
    while (Counter *c = (*m.counters)())
        if (c->IncrementWire()) c->PrintCircuit(os);
    os << "\n# END COUNTERS\n";
    os << ".search " << NewFileName(BaseName, "ctl.blif") << "\n\n\n";
}

}  // namespace

int HasCounters() { return hasCounters; }

void PrintTabulatedObjects() {
    Module &m = *TheModulePointer;
    ComputeSignature();
    g_PrintTrueWire = g_PrintFalseWire = 0;
    Instance &root = RootInstance();
    hasCounters = !SoftFlag && m.counters && m.counters->NbEntries() > 0;
    const char *main = MainOutputFileName();
    std::ofstream out;
    OpenAuxiliaryOutputFile(out, main);
    if (SoftFlag) {
        PrintMainSoft(out, root);
    } else if (hasCounters) {
        PrintTopWithCounters(out, root);
        CloseAuxiliaryOutputFile(out, main);
        main = NewFileName(DirName, BaseName, "ctl.blif");
        OpenAuxiliaryOutputFile(out, main);
        AddTarget(NewFileName(DirName, BaseName, "ctl.opt.blif"));
        PrintMainCircuit(out, root);
    } else {
        PrintMainToplevelCircuit(out, root);
    }
    CloseAuxiliaryOutputFile(out, main);
    PrintRelations();
    PrintMakefile();
    if (SoftFlag) CloseCommonTableFile();
}

}  // namespace blesk
