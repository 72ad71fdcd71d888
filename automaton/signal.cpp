/*
 * Writes signals, their channels and incarnations as text, and frees the indexes they own.
 * Signal::Print fixes the order of a line: the kind, the channel, the boolean variable, then the
 * name or the previous signal, with virtual calls supplying the first two. The style set in
 * Options decides which fields appear, so a change here alters the output format.
 */
#include "automaton/signal.h"

#include <cstdio>

#include "automaton/pragma.h"

namespace trov {

void PureSignalChannel::Print(std::ostream &out) const { out << "pure:"; }

ValuedSignalChannel::~ValuedSignalChannel() {
    delete _var;
    delete variableInitAction;
    delete preVariable;
    delete preVariableInitAction;
    delete preAction;
}

Index *ValuedSignalChannel::VariableIdx() const {
    TROV_ASSERT(_var != NULL);
    return _var;
}

// String() supplies the leading word of the derived class. The four extra indexes are dereferenced
// only in the SC8 style, where none may be null.
void ValuedSignalChannel::Print(std::ostream &out) const {
    out << String() << " " << *_var;
    if (Options::IsSC8OutputStyle())
        out << " " << *variableInitAction << " " << *preVariable << " " << *preVariableInitAction
            << " " << *preAction;
}

// The combine index goes last, after whatever the base printed: it is the third field normally
// (word, variable, combine) and the seventh in the SC8 style, which adds four.
void MultipleSignalChannel::Print(std::ostream &out) const {
    ValuedSignalChannel::Print(out);
    out << " " << *_combine;
}

Index *MultipleSignalChannel::CombineIdx() const {
    TROV_ASSERT(_combine != NULL);
    return _combine;
}

Signal::Signal(Index *index, Ident *ident, SignalChannel *channel, Index *boolVariable,
               Index *boolInitAction, Index *previous, PragmaList *pragmas)
    : ZembrilObject(index, pragmas), _ident(ident), boolVariable(boolVariable),
      boolInitAction(boolInitAction), previous(previous), _channel(channel) {}

Signal::Signal(Index *index, Ident *ident, SignalChannel *channel, Index *previous,
               PragmaList *pragmas)
    : Signal(index, ident, channel, nullptr, nullptr, previous, pragmas) {}

Signal::~Signal() {
    delete _ident;
    delete boolVariable;
    delete boolInitAction;
    delete previous;
    delete _channel;
    // The list exists only if a presence net was added. Its indexes are deleted first, because the
    // iterator still walks the list.
    if (_presenceNets) {
        IndexListIterator next(_presenceNets);
        while (Index *i = next()) delete i;
        delete _presenceNets;
    }
}

// Takes ownership of the index: it must be non-null and added once, or the destructor would stop
// early or delete it twice.
void Signal::AddPresenceNet(Index *net) {
    if (!_presenceNets) _presenceNets = new IndexList(net);
    else _presenceNets->Append(net);
}

void Signal::Print(std::ostream &out) const {
    PrintKind(out);
    _channel->Print(out);
    out << " ";
    // The variable may be missing in two ways, as a null pointer from the shorter constructor or
    // as an undefined index; both leave the field out.
    if (boolVariable && !boolVariable->IsUndefined()) {
        out << "bool: " << *boolVariable << " ";
        if (Options::IsSC8OutputStyle()) out << *boolInitAction << " ";
    }
    // In the SC6 style a local pure signal S without a previous one ends in "%name: S% %previous:
    // first:%". A trap stops after its name.
    if (Options::IsSC6OutputStyle()) {
        out << "%name: " << *_ident << "% ";
        if (!IsTrap()) {
            out << "%previous: ";
            if (previous->IsUndefined()) out << "first:";
            else out << *previous;
            out << "%";
        }
    } else if (!IsTrap()) {
        out << "previous: " << *previous;
    }
}

InputSignal::~InputSignal() {
    TROV_ASSERT(_inputAction != NULL);
    delete _inputAction;
}

void InputSignal::PrintKind(std::ostream &out) const {
    out << "input: " << *_ident << " " << *_inputAction << " ";
}

void ReturnSignal::PrintKind(std::ostream &out) const {
    out << "return: " << *_ident << " " << *_inputAction << " ";
}

void OutputSignal::PrintKind(std::ostream &out) const {
    out << "output: " << *_ident << " " << *outputAction << " ";
}

void InputOutputSignal::PrintKind(std::ostream &out) const {
    out << "inputoutput: " << *_ident << " " << *inputAction << " " << *outputAction << " ";
}

void SensorSignal::PrintKind(std::ostream &out) const { out << "sensor: " << *_ident << " "; }

// The name appears here only in the SC8 style; in the SC6 style Signal::Print adds it as %name.
void LocalSignal::PrintKind(std::ostream &out) const {
    out << "local:" << " ";
    if (Options::IsSC8OutputStyle()) out << *_ident << " ";
}

void TrapSignal::PrintKind(std::ostream &out) const {
    if (Options::IsSC6OutputStyle()) out << "exception:" << " ";
    else out << "trap: " << *_ident << " ";
}

void TraceIncarnation::Print(std::ostream &out) const {
    if (Options::IsSC8OutputStyle()) out << "trace: ";
}

void NormalIncarnation::Print(std::ostream &out) const {
    if (Options::IsSC6OutputStyle()) out << surface;
    else out << surface << "/" << incarnations << " ";
}

const char *NormalIncarnation::MakeString() const {
    static char buffer[32];
    // Two ints of at most 11 characters, the slash and the final zero take 24 bytes, so 32
    // suffice.
    std::snprintf(buffer, sizeof buffer, "%d/%d", surface, incarnations);
    return buffer;
}

}  // namespace trov
