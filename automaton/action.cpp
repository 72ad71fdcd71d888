/*
 * Writes each kind of action as a keyword followed by its operands, and frees the operands of a
 * call. The kinds that hold one index go through PrintAs and differ only in the keyword they pass.
 * The output style options change the text of input actions and of action identifiers.
 */
#include "automaton/action.h"

namespace trov {

void GotoAction::Print(std::ostream &out) const { out << "goto: " << *target; }

void IftAction::Print(std::ostream &out) const { out << "if: " << *condition; }

// Either argument list may be null. The elements are deleted before the list that holds them, as
// they are reached through it.
CallAction::~CallAction() {
    delete _procedure;
    if (refArgs) {
        IndexListIterator next(refArgs);
        while (Index *i = next()) delete i;
        delete refArgs;
    }
    if (_valArgs) {
        _valArgs->DeleteElements();
        delete _valArgs;
    }
}

void CallAction::Print(std::ostream &out) const {
    out << "call: " << *_procedure << " (";
    refArgs->Print(out, 1);
    out << ") (";
    _valArgs->Print(out, 1);
    out << ")";
}

void CombineAction::Print(std::ostream &out) const {
    out << "combine: " << *signal << " " << *value;
}

void SingleIndexAction::PrintAs(std::ostream &out, const char *keyword) const {
    out << keyword << *argument;
}

void OutputAction::Print(std::ostream &out) const { PrintAs(out, "output: "); }
void ResetAction::Print(std::ostream &out) const { PrintAs(out, "reset: "); }
void StartAction::Print(std::ostream &out) const { PrintAs(out, "start: "); }
void KillAction::Print(std::ostream &out) const { PrintAs(out, "kill: "); }
void ReturnAction::Print(std::ostream &out) const { PrintAs(out, "return: "); }
void SuspendAction::Print(std::ostream &out) const { PrintAs(out, "suspend: "); }
void ActivateAction::Print(std::ostream &out) const { PrintAs(out, "activate: "); }
void DszAction::Print(std::ostream &out) const { PrintAs(out, "dsz: "); }

void InputAction::Print(std::ostream &out) const {
    PrintAs(out, Options::IsSC6OutputStyle() ? "present: " : "input: ");
}

Index *ActionId::GetAction() const {
    TROV_ASSERT(_action != NULL);
    return _action;
}

void ActionId::Print(std::ostream &out) const {
    // The space is written in every style, the number after it only in sc8 style.
    out << *_action << " ";
    if (Options::IsSC8OutputStyle()) out << number;
}

}  // namespace trov
