/*
 * Walks the equations in number order and works out which values cross from one instance to
 * another. DistributeEquation sets the current equation and instance, then descends through the
 * equation's expressions to its actions. Each value that comes from or goes to another instance or
 * the environment becomes a port, which Connect records along the instance tree. Connect reads the
 * instances' paths, so the tree must be linked before the walk starts.
 */
#include "blesk/distribute.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "blesk/messages.h"
#include "blesk/module.h"
#include "blesk/names.h"
#include "blesk/settings.h"
#include "tessil/hooks.h"

namespace blesk {

namespace {

// Stands for the environment as one end of a port. Connect gives it an empty path and does not
// look it up in the instance table.
const Index ExternalInstance = Index::Make(-2, Index::Integer);

class Context {
public:
    // The module must already have its instance table: it is dereferenced here and the root is
    // read from it.
    Context(const Settings &settings, Module &module)
        : settings(settings), module(module), instances(*module.instances), root(instances.root) {}

    // A number with no instance ends the run, so callers use the reference without a check.
    Instance &GetInstance(const Index &number) {
        Instance *instance = instances.Get(number.Value());
        if (!instance) InternalError("distribute", __LINE__, "no instance of that number");
        return *instance;
    }
    Instance &CurrentInstance() { return GetInstance(currentInstance); }

    // Connects the port from source to target through every instance between them.
    void Connect(const Index &source, const Index &target, Port *port);

    void DistributeEquation(Equation &equation);
    void DistributeExpression(Expression &expression);
    void DistributeAction(Action &action);

    // The tests met in the equation being distributed: room for every action, emptied after each
    // equation.
    void SizeTests(int actions) { tests.assign(std::size_t(actions > 0 ? actions : 0), 0); }
    // Clears only the marks listed in testsMet, so the cost follows the tests of one equation and
    // not the number of actions.
    void ForgetTests() {
        for (int a : testsMet) tests[std::size_t(a)] = 0;
        testsMet.clear();
    }

    const Settings &settings;
    Module &module;
    BleskInstanceTable &instances;
    Index root;
    Index currentInstance;
    Index currentEquation;
    bool boot = false;  // the port being connected carries the boot wire

private:
    // A test met twice in one equation ends the run.
    void CheckTest(const Index &action);

    // One mark per action number, nonzero once the current equation has met that test; testsMet
    // lists the marks that are set.
    std::vector<char> tests;
    std::vector<int> testsMet;
};

// A path holds the instance numbers from the root down to the instance itself. With source path
// {0,1,3} and target path {0,2}, the common part is {0}: instance 2 gets an input port, 1 and 3
// get output ports, and the ancestor 0 gets none. If one end is the environment, nothing is common
// and the port passes through the root too.
void Context::Connect(const Index &source, const Index &target, Port *port) {
    bool external = source == ExternalInstance, toExternal = target == ExternalInstance;
    if (external && toExternal) InternalError("distribute", 54, "a port from and to the environment");
    const std::vector<int> none;
    const std::vector<int> &sourcePath = external ? none : GetInstance(source).path;
    const std::vector<int> &targetPath = toExternal ? none : GetInstance(target).path;
    std::size_t common = 0;
    if (!external && !toExternal)
        while (common < sourcePath.size() && common < targetPath.size() && sourcePath[common] == targetPath[common])
            ++common;
    for (std::size_t i = common; i < targetPath.size(); ++i) {
        Instance &instance = GetInstance(Index(targetPath[i], 0));
        instance.AddInputPort(port, currentEquation);
        if (boot) instance.NeedBoot();
    }
    for (std::size_t i = common; i < sourcePath.size(); ++i)
        GetInstance(Index(sourcePath[i], 0)).AddOutputPort(port, currentEquation);
    // The two ends are also recorded as local. This matters when one is the other's ancestor: with
    // paths {0,1} and {0,1,4}, the loops give instance 1 nothing, yet the value starts there.
    if (!external) GetInstance(source).AddLocalOutputPort(port, currentEquation);
    if (!toExternal) GetInstance(target).AddLocalInputPort(port, currentEquation);
}

void Context::CheckTest(const Index &action) {
    int a = action.Value();
    // The marks are sized once by SizeTests, before the walk; an action number beyond them is an
    // internal error.
    if (a < 0 || std::size_t(a) >= tests.size()) InternalError("distribute", 519, "no test set");
    if (tests[std::size_t(a)]) TestAppearsTwice_Fatal(a, currentEquation.Value());
    tests[std::size_t(a)] = 1;
    testsMet.push_back(a);
}

void Context::DistributeEquation(Equation &equation) {
    // The qualified call takes the equation's own number; the virtual one would give an action
    // equation the number its condition leads to.
    currentEquation = equation.Equation::GetEquationIndex();
    Index instance = equation.GetInstanceIndex();
    // An equation with no instance, or with the local one, belongs to the root.
    currentInstance = instance.IsUndefined() || instance == LocalInstance ? root : instance;
    CurrentInstance().AddEquation(equation);
    Module &m = module;
    if (auto *wire = dynamic_cast<WireEquation *>(&equation)) {
        DistributeExpression(*wire->GetExpression());
        // In soft mode the return and halting wires also leave the module, as ports 0 and 1. If
        // one equation is both, it gets a single port, numbered 0.
        if (settings.soft && (currentEquation == m.returnIndex || currentEquation == m.halting)) {
            Index which(currentEquation == m.returnIndex ? 0 : 1, 1);
            Port *port = new WirePort(module, currentEquation, which, Port::WireReturnPortType);
            Connect(currentInstance, ExternalInstance, port);
        }
    } else if (auto *reg = dynamic_cast<RegisterEquation *>(&equation)) {
        DistributeExpression(*reg->GetInput());
        CurrentInstance().HasLocalLatches();
    } else if (auto *act = dynamic_cast<ActionEquation *>(&equation)) {
        DistributeExpression(*act->GetCondition());
        DistributeExpression(*act->GetActionExpression());
    }
}

// Handles the operands of equations only; a data expression, such as an integer or a variable, is
// an internal error here.
void Context::DistributeExpression(Expression &expression) {
    switch (expression.Kind()) {
    case WireExpressionKind: {
        Equation &used = module.EquationOfIndex(static_cast<WireExpression &>(expression).Slot());
        Index defined = used.GetInstanceIndex();
        if (defined.IsUndefined()) defined = root;
        // A wire defined in the local instance or in the current one crosses no boundary and needs
        // no port.
        if (defined == LocalInstance || defined == currentInstance) return;
        // This call is virtual: a wire that reads an action equation is known by the number its
        // condition leads to.
        auto *port = new WirePort(module, used.GetEquationIndex(), Index(0, 1), Port::WireUsePortType);
        // By the name the ssc gives: a signal of that name leaves the boot equation another net.
        if (IsBootEquationName(used.Pragmas()->GetName())) {
            SetBootNetName(module, used.Name());
            boot = true;
            CurrentInstance().DirectUseOfBoot();
        }
        Connect(defined, currentInstance, port);
        // The flag holds for that one connection; left set, it would make later ports ask for boot
        // as well.
        boot = false;
        return;
    }
    case PredefinedWireExpressionKind:
        return;
    case FunctionCallExpressionKind:
        for (Expression *argument : static_cast<FunctionCallExpression &>(expression).Arguments())
            DistributeExpression(*argument);
        return;
    case ActionExpressionKind:
        DistributeAction(*static_cast<ActionExpression &>(expression).GetAction());
        return;
    default:
        InternalError("distribute", __LINE__, "an expression of no equation");
    }
}

// Chooses the ports by the kind of action: a value read comes in from the environment, a call goes
// out to it, and a test that is called needs both ways.
void Context::DistributeAction(Action &action) {
    const Index &e = currentEquation;
    const Index &a = action.GetIndex();
    ActionBody &body = *action.Body();
    switch (action.Kind()) {
    case PresentKind: {
        Signal *signal = static_cast<Present &>(body).GetSignal();
        Connect(ExternalInstance, currentInstance, new InSignalPort(module, signal->index));
        return;
    }
    case OutputKind: {
        Signal *signal = static_cast<Output &>(body).GetSignal();
        Connect(currentInstance, ExternalInstance, new OutSignalPort(module, signal->index));
        signal->emitted = 1;
        return;
    }
    case IfKind:
        CheckTest(a);
        // Outside soft mode this test gets no port.
        if (settings.soft) {
            Connect(currentInstance, ExternalInstance, new TestCallPort(module, e, a, true));
            Connect(ExternalInstance, currentInstance, new TestReturnPort(module, e, a, true));
        }
        return;
    case DszKind: {
        CheckTest(a);
        Connect(ExternalInstance, currentInstance, new TestReturnPort(module, e, a, false));
        Connect(currentInstance, ExternalInstance, new TestCallPort(module, e, a, false));
        // The ports are made in both modes, but only outside soft mode does the counter learn the
        // names of this equation's call and return wires.
        if (!settings.soft) {
            Counter *counter = static_cast<Dsz &>(body).GetCounter();
            if (!counter) RefuseImpureAction(action);
            counter->IncrWire(body.CallWireName(e));
            counter->OutWire(body.ReturnWireName(e));
        }
        return;
    }
    case CallKind:
        if (!settings.soft) {
            auto &call = static_cast<Call &>(body);
            // Outside soft mode, a call on a status variable gets neither a port nor a counter
            // reset.
            if (call.IsStatusVariable()) return;
            Connect(currentInstance, ExternalInstance, new ActionPort(module, e, a));
            call.GetCounter()->AddReset(e);
            return;
        }
        break;
    default:
        if (!settings.soft) RefuseImpureAction(action);
        break;
    }
    // Reached by the kinds that did not return above, among them every call in soft mode: one port
    // out to the environment.
    Connect(currentInstance, ExternalInstance, new ActionPort(module, e, a));
}

}  // namespace

void DistributeCode(const Settings &settings, Module &module) {
    int n = module.equations ? module.equations->GetSize() : 0;
    if (n == 0) NoEquations_Fatal();
    Context context(settings, module);
    // Sized by the actions given, never by the count declared.
    int actions = 0;
    // The size is the highest action number plus one: actions 0, 3 and 7 give 8 marks.
    if (module.actions)
        module.actions->All([&actions](const Action *action) {
            actions = std::max(actions, action->GetIndex().Value() + 1);
            return true;
        });
    context.SizeTests(actions);
    context.currentInstance = context.root;
    for (int i = 0; i < n; ++i) {
        context.DistributeEquation(module.EquationOfIndex(i));
        // The marks last for one equation, so two equations may hold the same test.
        context.ForgetTests();
    }
}

}  // namespace blesk
