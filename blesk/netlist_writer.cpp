/*
 * Writes a linked module as BLIF text. Write picks one of three main forms (soft, with counters,
 * plain), and each prints a model header and signal lists before PrintMain adds the logic, either
 * flat or through PrintHierarchy. SaveOrPrint flattens an equation's expression into a list of
 * operands and one sense, from which a single cover row is printed. The flags for the two constant
 * nets go up while equations are printed and become definitions after them; counterTests collects
 * if tests for one equation at a time.
 */
#include "blesk/netlist_writer.h"

#include <algorithm>
#include <fstream>
#include <ostream>
#include <set>
#include <vector>

#include "blesk/control_table.h"
#include "blesk/int_set.h"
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

// A backslash at the end of a line joins the next one to it in BLIF, so a port list stays one
// logical line.
const char continuation[] = " \\\n    ";
const char sortedContinuation[] = " \\\n         ";

using Operands = std::vector<Expression *>;

bool IsConstant(const Expression *e) { return e->Kind() == PredefinedWireExpressionKind; }

void PrintCoverInputs(std::ostream &os, const Operands &operands) {
    const char *separator = "";
    for (Expression *e : operands) {
        os << separator << e;
        separator = " ";
    }
}

// One row is enough for either operator: with sense 1 it is the case where the AND is 1, with
// sense 0 the case where the OR is 0. For a and not b the row is 10 and ends in 1; for a or not b
// it is 01 and ends in 0. IsNegative tells a constant's value, not an inversion, so a constant
// takes the uninverted digit.
void PrintCoverRow(std::ostream &os, const Operands &operands, int sense) {
    for (Expression *e : operands) {
        if (IsConstant(e)) os << (sense ? '1' : '0');
        else os << (e->IsNegative() == !sense ? '1' : '0');
    }
}

const char *SenseEnd(int sense) { return sense ? " 1\n" : " 0\n"; }

// The netlists of one module, written with the run's settings.
class NetlistWriter {
public:
    NetlistWriter(const Settings &settings, Module &module)
        : settings(settings), module(module), hasCounters(HasCounters(settings, module)) {}
    void Write();

private:
    void SaveOrPrintAction(ActionExpression *reference, Operands &operands, std::ostream &os, int sense);
    void SaveOrPrint(Expression *e, Operands &operands, std::ostream &os, int &sense);
    void PrintEquation(std::ostream &os, Equation &equation);
    void PrintEquations(std::ostream &os, Instance &inst);
    void PrintUndefinedOutputs(std::ostream &os, const SignalList &signals);
    void PrintLocalEnv(const char *file);
    void PrintSearchList(std::ostream &os, Instance &inst);
    void WriteNetlist(const char *stem, void (NetlistWriter::*write)(std::ostream &, Instance &), Instance &inst);
    void PrintBody(std::ostream &os, Instance &inst);
    void Print(std::ostream &os, Instance &inst);
    void PrintBodyAndCall(std::ostream &os, Instance &inst);
    void PrintCallAndInstance(std::ostream &os, Instance &inst);
    void PrintHierarchy(std::ostream &os, Instance &inst);
    void PrintMain(std::ostream &os, Instance &root);
    void PrintTopInterface(std::ostream &os, bool withReturns);
    void PrintMainToplevelCircuit(std::ostream &os, Instance &root);
    void PrintMainSoft(std::ostream &os, Instance &root);
    void PrintMainCircuit(std::ostream &os, Instance &root);
    void PrintTopWithCounters(std::ostream &os, Instance &root);

    const Settings &settings;
    Module &module;
    const bool hasCounters;
    // The if tests on counters met while the current equation is written, outside soft mode.
    std::vector<ActionExpression *> counterTests;
};

// A test splits the chain: the operands before it drive its call net, and the chain goes on with
// that net and the test's answer.
void PrintTestCall(ActionExpression *reference, Operands &operands, std::ostream &os, int sense) {
    Action *action = reference->GetAction();
    const char *call = action->CallWireName(reference->CallingEquationIndex());
    os << ".names ";
    // With no operand before the test, the call net gets a cover without inputs, whose lone 1
    // makes it constantly 1.
    if (!operands.empty()) {
        PrintCoverInputs(os, operands);
        os << ' ';
    }
    os << call << '\n';
    if (!operands.empty()) {
        PrintCoverRow(os, operands, sense);
        os << SenseEnd(sense);
        // These operands are now folded into the call net; left in, they would be printed again in
        // the next cover. For a and test and b, the first cover leads from a to the call net, and
        // the equation's own then lists the call net, the test and b.
        operands.clear();
    } else {
        os << " 1\n";
    }
    operands.push_back(new TemporaryExpression(call));
    operands.push_back(reference);
}

// A present test is a plain operand. A dsz test needs a call net and so cuts the chain, and an if
// test does so in soft mode only. The call's cover uses the sense reached so far, which is why
// SaveOrPrint sets it before walking the arguments.
void NetlistWriter::SaveOrPrintAction(ActionExpression *reference, Operands &operands, std::ostream &os, int sense) {
    switch (reference->GetAction()->Kind()) {
    case PresentKind:
        operands.push_back(reference);
        return;
    case DszKind:
        PrintTestCall(reference, operands, os, sense);
        return;
    case IfKind:
        if (settings.soft) {
            PrintTestCall(reference, operands, os, sense);
        } else {
            operands.push_back(reference);
            // No call net is made here; the reference is kept so that PrintEquations can define
            // the test's answer as a constant.
            counterTests.push_back(reference);
        }
        return;
    default:
        // Only tests answer inside an equation's logic: the input named another action there.
        BadExprInBoolExpr_Fatal(reference->CallingEquationIndex().Value(), reference->GetAction()->GetIndex().Value());
    }
}

// Appends the operands in order, going down through nested calls into one list. The sense is
// shared by reference and set by the function entered last, so an expression must keep to one
// operator for its single row to hold. Callers start it at 1, which makes the cover of a lone wire
// a copy or an inversion.
void NetlistWriter::SaveOrPrint(Expression *e, Operands &operands, std::ostream &os, int &sense) {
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

void NetlistWriter::PrintEquation(std::ostream &os, Equation &equation) {
    if (auto *wire = dynamic_cast<WireEquation *>(&equation)) {
        Operands operands;
        int sense = 1;
        // Walked before the equation's own .names is begun: a test met on the way may write a
        // whole cover to the same stream, which would otherwise land in the middle of this one.
        SaveOrPrint(wire->GetExpression(), operands, os, sense);
        os << ".names ";
        // A lone constant becomes a cover without inputs, so the equation reads no constant net.
        if (operands.size() == 1 && IsConstant(operands[0])) {
            os << wire->Name() << '\n' << (operands[0]->IsNegative() ? " 0" : " 1") << '\n';
        } else {
            PrintCoverInputs(os, operands);
            os << ' ' << wire->Name() << '\n';
            PrintCoverRow(os, operands, sense);
            os << SenseEnd(sense);
        }
    } else if (auto *act = dynamic_cast<ActionEquation *>(&equation)) {
        // The condition is printed as it stands, without SaveOrPrint, so it must be a constant or
        // a single net. A negated one is inverted by the row 0 1: the action net is 1 when the
        // trigger net is 0.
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
        // A latch reads a net, not a cover. A plain wire can feed it directly; an inverted wire or
        // several operands first need a cover onto a fresh net.
        if (operands.size() == 1) {
            Expression *x = operands[0];
            if (IsConstant(x)) {
                // The latch reads the constant's net by name, so its flag must go up here:
                // PrintEquations defines the net only when the flag is set.
                bool zero = x->IsNegative();
                (zero ? FalseWireUsed(module) : TrueWireUsed(module)) = true;
                os << ".latch " << (zero ? FalseName(module) : TrueName(module));
            } else if (x->IsNegative()) {
                // Kept in a variable because each call draws another net, and the cover and the
                // latch must name the same one.
                const char *v = NewVariableName(module);
                os << ".names " << x << ' ' << v << "\n0 1\n\n" << ".latch " << v;
            } else {
                os << ".latch " << x;
            }
        } else {
            const char *v = NewVariableName(module);
            os << ".names ";
            PrintCoverInputs(os, operands);
            os << ' ' << v << '\n';
            PrintCoverRow(os, operands, sense);
            os << SenseEnd(sense) << ".latch " << v;
        }
        // The last field is the latch's initial value; anything but 1 is written as 0.
        os << ' ' << reg->Name() << (reg->GetInitialValue() == 1 ? " 1\n" : " 0\n");
    }
}

void NetlistWriter::PrintEquations(std::ostream &os, Instance &inst) {
    for (Equation *equation : inst.equations) {
        PrintEquation(os, *equation);
        if (!settings.soft) {
            // The answer nets of the if tests just met are defined once the equation's cover is
            // complete: 1 when the body has a counter that is Positive, else 0, a missing counter
            // included. The qualified call takes the base class's equation number, without virtual
            // dispatch.
            for (ActionExpression *test : counterTests) {
                auto &body = static_cast<If &>(*test->GetAction()->Body());
                os << ".names " << body.ReturnWireName(equation->Equation::GetEquationIndex()) << '\n'
                   << (body.GetCounter() && body.GetCounter()->Positive() ? " 1" : " 0") << '\n';
            }
            // Without this the next equation would define the same tests again under its own
            // number.
            counterTests.clear();
        }
    }
    // These follow the loop because printing the equations is what raises the flags. The false
    // net's cover has no rows, which BLIF reads as constant 0.
    if (TrueWireUsed(module)) os << ".names " << TrueName(module) << "\n 1\n\n";
    if (FalseWireUsed(module)) os << ".names " << FalseName(module) << "\n\n";
}

void PrintSignalNames(std::ostream &os, const SignalList &signals, bool inputSide) {
    for (Signal *s : signals) os << continuation << (inputSide ? s->InName() : s->OutName()) << ' ';
}

// Nothing, and false, for an empty table.
bool PrintSortedPortList(std::ostream &os, PortHTable &table, bool inputSide) {
    if (table.NbEntries() == 0) return false;
    std::vector<Port *> ports = table.Dump(true);
    // Dump also returns nothing while a walk of the table is unfinished, so this stops a model
    // from being written without the ports it has.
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

// An output not marked emitted is tied to 0, so that its port has a driver. The setting silences
// the warning only; the cover is written either way.
void NetlistWriter::PrintUndefinedOutputs(std::ostream &os, const SignalList &signals) {
    for (Signal *s : signals) {
        if (s->emitted) continue;
        if (settings.minorWarnings) UndefinedOutputSignal_Warn(s->OutName());
        os << ".names " << s->OutName() << "\n0\n";
    }
}

// Prints in bucket order, not sorted. The walk must run to its null end, which rewinds the table:
// an instance's ports are walked once for its call and again for its model.
void PrintPortList(std::ostream &os, PortHTable &table) {
    while (Port *p = table()) os << continuation << p;
}

// Each port is bound to itself, formal=actual, because the calling and the called model use the
// same net name for it.
void PrintPortAssign(std::ostream &os, PortHTable &table) {
    while (Port *p = table()) os << continuation << p << '=' << p;
}

// An empty table gives a warning and no directive at all, unlike PrintTopInterface, which writes
// the keyword even when no name follows.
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

// Writes a model that drives the boot net by itself: the source net's empty cover holds it at 0
// and the latch starts at 1, so the net runs 1, 0, 0 and so on.
void NetlistWriter::PrintLocalEnv(const char *file) {
    std::ofstream out;
    OpenAuxiliaryOutputFile(settings, out, file);
    out << ".model boot\n" << ".outputs " << BootNetName(module) << "\n" << ".names " << BootSourceName(module) << "\n"
        << ".latch " << BootSourceName(module) << ' ' << BootNetName(module) << " 1\n" << ".end\n";
    CloseAuxiliaryOutputFile(out, file);
}

// The names go without settings.dirName, though WriteNetlist creates the files under it. An empty
// son is skipped because PrintCallAndInstance writes no file for it.
void NetlistWriter::PrintSearchList(std::ostream &os, Instance &inst) {
    if (!inst.noOwnEquations && !inst.sons.empty())
        os << ".search " << NewFileName(PackageInstanceName(settings.baseName, InstanceBodyName(inst)), "blif") << '\n';
    for (Instance *sub : inst.sons)
        if (!sub->empty)
            os << ".search " << NewFileName(PackageInstanceName(settings.baseName, InstanceName(*sub)), "blif") << '\n';
}

void PrintCall(std::ostream &os, Instance &inst) {
    os << ".subckt " << InstanceName(inst);
    PrintPortAssign(os, inst.inputPorts);
    PrintPortAssign(os, inst.outputPorts);
    os << '\n';
}

// Opens a netlist of the hierarchy, and announces the optimised form of its stem.
void NetlistWriter::WriteNetlist(const char *stem, void (NetlistWriter::*write)(std::ostream &, Instance &),
                                 Instance &inst) {
    const char *file = NewFileName(settings.dirName, stem, "blif");
    // Each file has its own stream: the write method may come back here for a son through
    // PrintHierarchy while this file is still open, so open files grow with the nesting depth.
    std::ofstream out;
    OpenAuxiliaryOutputFile(settings, out, file);
    AddTarget(settings, NewFileName(settings.dirName, stem, "opt.blif"));
    (this->*write)(out, inst);
    CloseAuxiliaryOutputFile(out, file);
}

void NetlistWriter::PrintBody(std::ostream &os, Instance &inst) {
    os << ".model " << InstanceBodyName(inst) << '\n';
    PrintInterface(os, inst.localInputPorts, inst.localOutputPorts, InstanceBodyName(inst));
    PrintEquations(os, inst);
    os << ".end\n\n";
}

void NetlistWriter::Print(std::ostream &os, Instance &inst) {
    if (inst.empty) return;
    os << ".model " << InstanceName(inst) << '\n';
    PrintInterface(os, inst.inputPorts, inst.outputPorts, InstanceName(inst));
    PrintHierarchy(os, inst);
    os << "\n.end\n\n";
    PrintSearchList(os, inst);
}

void NetlistWriter::PrintBodyAndCall(std::ostream &os, Instance &inst) {
    if (inst.noOwnEquations) return;
    bool root = &inst == &module.RootInstance();
    // A leaf's equations go straight into the model being written. Otherwise they move to a body
    // model in a file of its own, and a call through the local ports takes their place.
    if (inst.leaf) {
        PrintEquations(os, inst);
    } else {
        os << ".subckt " << InstanceBodyName(inst);
        PrintPortAssign(os, inst.localInputPorts);
        PrintPortAssign(os, inst.localOutputPorts);
        os << '\n';
        const char *stem = PackageInstanceName(settings.baseName, InstanceBodyName(inst));
        WriteNetlist(stem, &NetlistWriter::PrintBody, inst);
        // The body's boot environment depends on its own latches and direct use of boot; the test
        // below covers the whole instance, where needsBoot counts too. The root gets neither.
        if (!root && inst.directUseOfBoot && inst.localLatches)
            PrintLocalEnv(NewFileName(settings.dirName, stem, "rel.blif"));
    }
    if (!root && (inst.directUseOfBoot || inst.needsBoot) && inst.Latches())
        PrintLocalEnv(
            NewFileName(settings.dirName, PackageInstanceName(settings.baseName, InstanceName(inst)), "rel.blif"));
}

// The call goes to the caller's open stream and the model to a new file; both take their name from
// InstanceName, which keeps them matched.
void NetlistWriter::PrintCallAndInstance(std::ostream &os, Instance &inst) {
    if (inst.empty) return;
    PrintCall(os, inst);
    WriteNetlist(PackageInstanceName(settings.baseName, InstanceName(inst)), &NetlistWriter::Print, inst);
}

void NetlistWriter::PrintHierarchy(std::ostream &os, Instance &inst) {
    PrintBodyAndCall(os, inst);
    for (Instance *sub : inst.sons) PrintCallAndInstance(os, *sub);
    // Cleared once the instance is done, so that a sibling written next does not define constant
    // nets on its account.
    TrueWireUsed(module) = FalseWireUsed(module) = false;
}

void NetlistWriter::PrintMain(std::ostream &os, Instance &root) {
    Module &m = module;
    // The caller has already written the model line and the signal lists. Inputoutput signals are
    // checked as well, since their output side is a port too.
    PrintUndefinedOutputs(os, m.outputs);
    PrintUndefinedOutputs(os, m.inputoutputs);
    if (settings.hierarchy) {
        PrintHierarchy(os, root);
        os << "\n.end\n\n";
        PrintSearchList(os, root);
    } else {
        PrintEquations(os, root);
        os << "\n.end\n\n";
    }
}

// The top model's name and signal lists; the return signals are inputs of the plain form only.
void NetlistWriter::PrintTopInterface(std::ostream &os, bool withReturns) {
    Module &m = module;
    PrintRoleComments(os, module);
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

void NetlistWriter::PrintMainToplevelCircuit(std::ostream &os, Instance &root) {
    PrintTopInterface(os, true);
    PrintMain(os, root);
}

void NetlistWriter::PrintMainSoft(std::ostream &os, Instance &root) {
    Module &m = module;
    os << '#';
    PrintSignature(os, module, true);
    os << '\n';
    PrintRoleComments(os, module);
    os << ".model " << m.name << '\n';
    // The lists below are printed from the root's port tables, so the top signals are added to
    // them first. A port already in a table is not entered twice, and an inputoutput signal goes
    // into both tables.
    for (const SignalList *list : {&m.inputs, &m.returns, &m.inputoutputs})
        for (Signal *s : *list) root.inputPorts += new InSignalPort(module, s->index);
    for (Signal *s : m.inputoutputs) root.outputPorts += new OutSignalPort(module, s->index);
    if (!PrintSortedPortList(os, root.inputPorts, true)) NotInputOrOuput_Warn(InstanceName(root), "inputs");
    for (Signal *s : m.outputs) root.outputPorts += new OutSignalPort(module, s->index);
    if (!PrintSortedPortList(os, root.outputPorts, false)) NotInputOrOuput_Warn(InstanceName(root), "outputs");
    PrintMain(os, root);
}

// Named after the root instance, not the module: PrintTopWithCounters calls it by that name and
// gives the module's name to the top model.
void NetlistWriter::PrintMainCircuit(std::ostream &os, Instance &root) {
    os << ".model " << InstanceName(root) << '\n';
    if (!PrintSortedPortList(os, root.inputPorts, true)) NotInputOrOuput_Warn(InstanceName(root), "inputs");
    if (!PrintSortedPortList(os, root.outputPorts, false)) NotInputOrOuput_Warn(InstanceName(root), "outputs");
    PrintMain(os, root);
}

void NetlistWriter::PrintTopWithCounters(std::ostream &os, Instance &root) {
    Module &m = module;
    PrintTopInterface(os, false);
    os << '\n';
    // A counter that no dsz test counts down answers nothing: it is left out.
    while (Counter *c = (*m.counters)())
        if (c->IncrementWire()) c->PrintCall(os);
    PrintCall(os, root);
    os << "\n.end\n\n";
    os << "\n# BEGIN COUNTERS\n";
    // One set serves all the PrintCircuit calls below, so each sees what the earlier ones put in
    // it.
    std::set<int> written;
    while (Counter *c = (*m.counters)())
        if (c->IncrementWire()) c->PrintCircuit(os, written);
    os << "\n# END COUNTERS\n";
    // Names the file that Write opens next, which holds the root model called above.
    os << ".search " << NewFileName(settings.baseName, "ctl.blif") << "\n\n\n";
}

void NetlistWriter::Write() {
    Module &m = module;
    TrueWireUsed(module) = FalseWireUsed(module) = false;
    Instance &root = m.RootInstance();
    const char *main = MainOutputFileName(settings);
    std::ofstream out;
    OpenAuxiliaryOutputFile(settings, out, main);
    if (settings.soft) {
        PrintMainSoft(out, root);
    } else if (hasCounters) {
        PrintTopWithCounters(out, root);
        // The top netlist is closed before the stream is reused for the logic; main changes with
        // it, because the final close is given that name.
        CloseAuxiliaryOutputFile(out, main);
        main = NewFileName(settings.dirName, settings.baseName, "ctl.blif");
        OpenAuxiliaryOutputFile(settings, out, main);
        AddTarget(settings, NewFileName(settings.dirName, settings.baseName, "ctl.opt.blif"));
        PrintMainCircuit(out, root);
    } else {
        PrintMainToplevelCircuit(out, root);
    }
    CloseAuxiliaryOutputFile(out, main);
    PrintRelations(settings, m);
    PrintMakefile(settings, m);
}

}  // namespace

// The order of the tests matters, as counters may be null. PrintTopWithCounters dereferences it
// without a check and relies on this answer.
bool HasCounters(const Settings &settings, const Module &module) {
    return !settings.soft && module.counters && module.counters->NbEntries() > 0;
}

void PrintTabulatedObjects(const Settings &settings, Module &module) { NetlistWriter(settings, module).Write(); }

}  // namespace blesk
