#include "blesk/signal.h"

#include "blesk/counter.h"
#include "blesk/module.h"
#include "blesk/names.h"
#include "tessil/hooks.h"

namespace blesk {

namespace {

void WrongKind(int line, const char *what) { InternalError("signal", line, what); }

}  // namespace

Signal::Signal(SignalType kind, const Index &index, char *name, const SignalChannel &channel, const Index &boolean,
               PragmaList *pragmas)
    : NameIndexEntry(index, name, pragmas), isInput(kind == InputSignalType || kind == InputOutputSignalType),
      isOutput(kind == OutputSignalType || kind == InputOutputSignalType), isLocal(kind == LocalSignalType),
      isException(kind == ExceptionSignalType), isSensor(kind == SensorSignalType), isReturn(kind == ReturnSignalType),
      channel(channel), boolean(boolean), previous(pragmas->GetPreviousIndex()),
      previousUndefined(previous.IsUndefined()), kind(kind) {}

Index Signal::InputActionIndex() const {
    WrongKind(__LINE__, "InputActionIndex of a signal that is no input");
    return Index();
}

void Signal::UsedInRelation() { WrongKind(__LINE__, "UsedInRelation of a signal that is no input"); }

int Signal::IsUsedInRelation() const {
    WrongKind(__LINE__, "IsUsedInRelation of a signal that is no input");
    return 0;
}

// The module is held by reference and consulted at each name request, so it must outlive the
// signal.
InputOutputSignal::InputOutputSignal(const Module &module, const Index &index, char *name, const Index &inputAction,
                                     const Index &secondAction, const SignalChannel &channel, const Index &boolean,
                                     PragmaList *pragmas)
    : InputSignal(InputOutputSignalType, index, name, inputAction, channel, boolean, pragmas), module(module),
      secondAction(secondAction) {}

const char *InputOutputSignal::InName() const { return InputOutputNetName(module, *this, true); }
const char *InputOutputSignal::OutName() const { return InputOutputNetName(module, *this, false); }

void Variable::UpdateFields(Module &module, Signal *linked) {
    if (pragmas->GetIsSigVal() || pragmas->GetIsSigBool()) {
        signal = linked;
        type = signal->valueType;
        if (pragmas->GetIsSigVal()) kind = signal->isSensor ? SensorValueKind : SignalValueKind;
        else kind = signal->isSensor ? SensorStatusKind : signal->isReturn ? ReturnStatusKind : SignalStatusKind;
    } else if (pragmas->GetIsCounter()) {
        kind = CounterKind;
        counter = new Counter(module, index);
        *module.counters += *counter;
    } else {
        kind = PlainVariableKind;
    }
}

}  // namespace blesk
