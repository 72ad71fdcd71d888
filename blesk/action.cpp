/*
 * Names the nets through which equations call actions and, outside soft mode, checks that each
 * test or call fits a counter pattern. The Action constructor drives the check: it stores the
 * source place, links the body to its action, then calls the body's CheckValidPureAction. A body
 * that passes keeps the counter it found, and a call may also give that counter its initial value.
 * Each refusal first hands the source place to the error reporter, then raises the fatal error.
 * Wire names are worked out on request from the calling equation or from the signal.
 */
#include "blesk/action.h"

#include <iterator>
#include <string>

#include "blesk/counter.h"
#include "blesk/messages.h"
#include "blesk/module.h"
#include "blesk/names.h"
#include "blesk/signal.h"
#include "support/source_path.h"
#include "tessil/hooks.h"

namespace blesk {

namespace {

// The predefined comparison "greater than" of integers, the one test a counter answers.
constexpr int IntegerGreaterFunction = 11;

// The counter of a variable expression of a counter variable, else null.
Counter *CounterOf(const Expression *expression) {
    // The kind is tested before the static_cast, which checks nothing itself; a null expression
    // simply gives null, so callers need no test of their own.
    if (!expression || !expression->IsVariableExpression()) return nullptr;
    const Variable *variable = static_cast<const VariableExpression *>(expression)->GetVariable();
    return variable->kind == CounterKind ? variable->counter : nullptr;
}

}  // namespace

// The name and instance of the equation with that number, for the nets of tests.
const Equation &ActionBody::CallingEquation(const Index &equation) const {
    // Reads the module through the action, so a body can name its wires only after SetAction.
    return action->GetModule().EquationOfIndex(equation);
}

Index ActionBody::GetActionIndex() const { return action->GetIndex(); }

void ActionBody::Print(std::ostream &os, const Index &equation) const { os << CallWireName(equation); }

const char *ActionBody::CallWireName(const Index &equation) const {
    const Equation &e = CallingEquation(equation);
    return ActionWireName(action->GetModule(), e.GetPragmaName(), e.GetInstanceIndex());
}

const char *ActionBody::ReturnWireName(const Index &) const {
    InternalError("action", __LINE__, "return wire of an action that is no test");
    return "";
}

// The name comes from the signal alone, so the equations that call the same present or output
// share one net.
const char *Present::CallWireName(const Index &) const { return signal->InName(); }
const char *Output::CallWireName(const Index &) const { return signal->OutName(); }

// The call leaves on the test's Out wire and the answer comes back on its In wire, which
// ReturnWireName gives.
const char *If::CallWireName(const Index &equation) const {
    const Equation &e = CallingEquation(equation);
    return TestOutWireName(action->GetModule(), e.Name(), e.GetInstanceIndex());
}

const char *If::ReturnWireName(const Index &equation) const {
    const Equation &e = CallingEquation(equation);
    return TestInWireName(action->GetModule(), e.Name(), e.GetInstanceIndex());
}

const char *Dsz::CallWireName(const Index &equation) const {
    const Equation &e = CallingEquation(equation);
    return TestOutWireName(action->GetModule(), e.Name(), e.GetInstanceIndex());
}

const char *Dsz::ReturnWireName(const Index &equation) const {
    const Equation &e = CallingEquation(equation);
    return TestInWireName(action->GetModule(), e.Name(), e.GetInstanceIndex());
}

// The counter is copied from the variable here, so the variable must be non-null and already have
// its counter; one attached later would not be seen.
Dsz::Dsz(Variable *variable) : ActionBody(DszKind), variable(variable), counter(variable->counter) {}

void If::Print(std::ostream &os, const Index &equation) const { os << ReturnWireName(equation); }
void Dsz::Print(std::ostream &os, const Index &equation) const { os << ReturnWireName(equation); }

// Gives up silently when the table, the locator, the instance or the file name is absent; the
// error that follows then simply has no place from here.
void PlaceOf(const Module &module, const LcPragma &lc) {
    if (!module.instances || !lc.IsDefined()) return;
    const Instance *instance = module.instances->Get(lc.InstanceNum());
    if (!instance || !instance->FileName() || !*instance->FileName()) return;
    // The source as the user named it to the compiler, as the other stages of the chain name it.
    blifError.FileLineColumn(SourcePath(instance->directory, instance->FileName()).c_str(), lc.LineNum(),
                             lc.ColumnNum());
}

LcPragma LocatorOf(const PragmaList &pragmas) {
    auto *first = dynamic_cast<LcPragma *>(pragmas.GetPragmaOfKind(Pragma::LcPragmaKind));
    return first ? *first : LcPragma();
}

// Names the action by number and keyword: action 7 of kind ResetKind, which is 6, picks words[6]
// and reads "action 7 (reset)".
void RefuseImpureAction(const Action &action) {
    // The ssc's keyword of each kind, in the order of ActionKind.
    static const char *const words[] = {"",      "goto", "present", "output", "call",    "combine", "reset",
                                        "if",    "dsz",  "start",   "kill",   "return",  "suspend", "activate"};
    // Checks only the number of words, not their order: a kind inserted before ActivateKind stops
    // the build, but two swapped kinds would compile and print each other's keyword.
    static_assert(std::size(words) == std::size_t(ActivateKind) + 1, "one word a kind");
    PlaceOf(action.GetModule(), action.Place());
    std::string object = "action " + std::to_string(action.GetIndex().Value()) + " (" + words[action.Kind()] + ")";
    NotAPureCode_Fatal(object.c_str());
}

namespace {

void PlaceOf(const Action *action) {
    if (action) PlaceOf(action->GetModule(), action->Place());
}

}  // namespace

// Accepts a call of the predefined integer "greater than" with a counter variable as an argument.
// The static_cast after the first test relies on the fatal error not returning.
void If::CheckValidPureAction() {
    int number = GetActionIndex().Value();
    if (!expression->IsFunctionCallExpression()) (PlaceOf(action), IfFunctionExpected_Fatal(number));
    const auto *call = static_cast<const FunctionCallExpression *>(expression);
    const Index &function = call->FunctionIndex();
    // Predefined functions are numbered apart from the module's own, so a user function that
    // happens to have number 11 is refused too.
    if (!function.IsPredefined() || function.Value() != IntegerGreaterFunction) (PlaceOf(action), BadComparaisonFunction_Fatal(number));
    const ExpressionList &arguments = call->Arguments();
    // The first argument is tried before the second, so when both are counters the first one is
    // kept.
    counter = arguments.empty() ? nullptr : CounterOf(arguments[0]);
    if (!counter && arguments.size() > 1) counter = CounterOf(arguments[1]);
    if (!counter) (PlaceOf(action), NotCounterVariable_Fatal(number));
}

namespace {

// What the user wrote that the call assigns, in the source's words: the call's number alone means
// nothing to the one who wrote "exit T(?X)" or "emit O(?I + 1)".
std::string AssignedObject(const Variable &variable) {
    // Tries the signal's name, then the variable's, then the number: variable 12 with neither name
    // gives "variable 12".
    const Signal *signal = variable.signal;
    if (variable.kind == SignalValueKind && signal && signal->name && *signal->name)
        return std::string(signal->Kind() == ExceptionSignalType ? "value of trap \"" : "value of signal \"") +
               signal->name + "\"";
    if (variable.name && *variable.name) return std::string("variable \"") + variable.name + "\"";
    return "variable " + std::to_string(variable.index.Value());
}

}  // namespace

// More than a check: it fills statusVariable or counter and sets the counter's initial value. A
// call built with pure unset skips this and keeps both fields at their defaults.
void Call::CheckValidPureAction() {
    int number = GetActionIndex().Value();
    if (!procedure.IsPredefined() || (procedure.Value() != 0 && procedure.Value() != 1)) RefuseImpureAction(*action);
    Variable *variable = references.Empty() ? nullptr : action->GetModule().FindVariable(references.First());
    if (!variable || (variable->kind != CounterKind && variable->kind != SignalStatusKind)) {
        PlaceOf(action);
        UseOnlyCounters_Fatal(number, variable ? AssignedObject(*variable).c_str() : nullptr);
    }
    // A signal's status needs no initial value, so the call is accepted here with its counter left
    // null.
    if (variable->kind == SignalStatusKind) {
        statusVariable = 1;
        return;
    }
    counter = variable->counter;
    const Expression *value = values.empty() ? nullptr : values[0];
    if (value && value->IsIntegerExpression()) {
        counter->InitialValue(static_cast<const IntegerExpression *>(value)->Value());
        return;
    }
    // A named constant is looked up in the module: one whose value is the integer 5 starts the
    // counter at 5. An unknown, non-integer or negative one falls through to the error below.
    if (value && value->IsConstantExpression()) {
        const Index &named = static_cast<const ConstantExpression *>(value)->ConstantIndex();
        const ::Constant *constant = action->GetModule().FindConstant(named);
        const ::Expression *initial = constant ? constant->value : nullptr;
        if (initial && initial->IsIntegerExpression()) {
            int v = static_cast<const IntegerExpression *>(initial)->Value();
            if (v >= 0) {
                counter->InitialValue(v);
                return;
            }
        }
    }
    PlaceOf(action);
    UseIntExprForCounters_Fatal(number);
}

Action::Action(const Module &module, const Index &index, ActionBody *body, PragmaList *pragmas, bool pure)
    : module(&module), index(index), body(body), pragmas(pragmas) {
    lc = LocatorOf(*pragmas);
    body->SetAction(this);
    if (pure) body->CheckValidPureAction();
}

}  // namespace blesk
