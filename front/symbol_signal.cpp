#include "front/symbol_signal.h"

#include "front/action.h"
#include "front/env_tables.h"
#include "front/ic_put.h"
#include "front/index.h"
#include "front/options.h"
#include "front/pragma.h"
#include "front/symbol_expression.h"
#include "front/symbol_function.h"
#include "front/tables.h"
#include "front/type_symbol.h"
#include "tessil/hooks.h"

using namespace front;

static const char unit[] = "tables";

// Builds a call of the boolean type's assignment with the variable as target and the literal 0,
// false, as value. The action is only created here; the caller has to add it to symbol_tables.
CallAction *NewBooleanReset(UnnamedVariableSymbol *variable, SourcePragma *pragma) {
    return new CallAction(TheBooleanSymbol->AssignProcSymbol(), variable,
                          new BooleanConstantAtomSymbol(new BooleanConstantAtom(0, TheNoTextPointer)), pragma);
}

void PrintActionOrDash(std::ostream &out, ActionSymbol *action) {
    if (action != nullptr)
        out << action->MyIndex();
    else
        PutChar(out, '-');
}

// ---------------------------------------------------------------------------------------------

UnnamedUntypedSignalSymbol::UnnamedUntypedSignalSymbol(PredefinedSymbolIndex *predefined)
    : SourcePragmaSymbol(nullptr), index(predefined) {}

void UnnamedUntypedSignalSymbol::MakePragma(Index *previous, TextPointer *where) {
    // Just one of the two fields is set, and PrintPrevious picks by the same flag, so the other
    // stays null and unread.
    if (ic8_mode)
        previous_index = previous;
    else
        previous_pragma = new PreviousPragma(previous);
    source_pragma = new SourcePragma(where);
}

void UnnamedUntypedSignalSymbol::print(std::ostream &) {
    InternalError(unit, __LINE__, ": UnnamedUntypedSignalSymbol::print should not be used");
}

void UnnamedUntypedSignalSymbol::SetTableIndex(TableIndex *table_index) { index = table_index; }

void UnnamedUntypedSignalSymbol::PrintPrevious(std::ostream &out) {
    if (ic8_mode) {
        PutText(out, "previous: ");
        out << previous_index;
    } else
        out << previous_pragma;
}

void SignalSymbol::print(std::ostream &) {
    InternalError(unit, __LINE__, ": SignalSymbol::print should not be used");
}

int SignalSymbol::IsSameSymbol(Identifier *id) { return name != nullptr && id != nullptr && *name == *id; }

void SignalSymbol::PrintRest(std::ostream &out) {
    PrintPrevious(out);
    PutChar(out, ' ');
    out << source_pragma;
}

// ---------------------------------------------------------------------------------------------
// Inputs, returns, inputoutputs

InOrInOutSignalSymbol::InOrInOutSignalSymbol(Identifier *name, VirtualTypeSymbol *type, SourcePragma *pragma)
    : SignalSymbol(name, type, pragma) {
    // With a combined channel bool_variable stays null, and BoolVar falls back on the channel's
    // boolean.
    if (!type->IsMultipleChannel()) {
        bool_variable = new UnnamedVariableSymbol(TheBooleanSymbol, nullptr);
        symbol_tables->AddSymbol(bool_variable);
        // Outside ic8 there is no reset action, so GetBoolResetAction returns null there.
        if (ic8_mode) {
            bool_reset_action = NewBooleanReset(bool_variable, source_pragma);
            symbol_tables->AddSymbol(bool_reset_action);
        }
    }
    present_action = new PresentAction(this, nullptr);
    symbol_tables->AddSymbol(present_action);
}

void InOrInOutSignalSymbol::MakeInputPragmas(Index *previous, TextPointer *where) {
    // The qualified name bypasses virtual dispatch. It sets the previous signal and source_pragma,
    // and has to come first because the presence action below takes the new source_pragma.
    UnnamedUntypedSignalSymbol::MakePragma(previous, where);
    type->MakePragma(index, where);
    if (bool_variable != nullptr) {
        // Ties the presence variable to this signal through its index, which must therefore be set
        // already.
        bool_variable->SetPragma(new SigBoolPragma(index));
        bool_variable->SetSourcePragma(new SourcePragma(where));
    }
    present_action->SetSourcePragma(source_pragma);
}

// Subclasses must override this and go through MakeInputPragmas; returns inherit the override of
// inputs.
void InOrInOutSignalSymbol::MakePragma(Index *, TextPointer *) {
    InternalError(unit, __LINE__, ": InOrInOutSignalSymbol::print should not be used");
}

void InOrInOutSignalSymbol::print(std::ostream &) {
    InternalError(unit, __LINE__, ": InOrInOutSignalSymbol::print should not be used");
}

UnnamedVariableSymbol *InOrInOutSignalSymbol::BoolVar() {
    return bool_variable != nullptr ? bool_variable : type->BoolVar();
}

// Nothing for a combined channel; else "bool: " bv " " [ic8: bvreset " "].
void InOrInOutSignalSymbol::PrintBoolVar(std::ostream &out) {
    // Tests the channel rather than the pointer, but by the same condition the constructor used,
    // so bool_variable is not null past this line. With variable index v and reset index r, ic8
    // prints "bool: v r " and the older dialects "bool: v ".
    if (type->IsMultipleChannel()) return;
    PutText(out, "bool: ");
    out << bool_variable->MyIndex();
    PutChar(out, ' ');
    if (ic8_mode) {
        PrintActionOrDash(out, bool_reset_action);
        PutChar(out, ' ');
    }
}

void InputSignalSymbol::MakePragma(Index *previous, TextPointer *where) { MakeInputPragmas(previous, where); }

// The start of an input or return line: word, name, presence action, channel.
static void PrintHead(std::ostream &out, const char *word, Identifier *name, ActionSymbol *present,
                      VirtualTypeSymbol *type) {
    // Each field brings its own trailing blank, so PrintBoolVar can print nothing for a combined
    // channel without leaving a double blank before the rest of the line.
    PutText(out, word);
    out << name;
    PutChar(out, ' ');
    out << present->MyIndex();
    PutChar(out, ' ');
    out << type;
    PutChar(out, ' ');
}

void InputSignalSymbol::print(std::ostream &out) {
    PrintHead(out, "input: ", name, present_action, type);
    PrintBoolVar(out);
    PrintRest(out);
}

void ReturnSignalSymbol::print(std::ostream &out) {
    PrintHead(out, "return: ", name, present_action, type);
    PrintBoolVar(out);
    PrintRest(out);
}

InputOutputSignalSymbol::InputOutputSignalSymbol(Identifier *name, VirtualTypeSymbol *type, SourcePragma *pragma)
    : InOrInOutSignalSymbol(name, type, pragma), output_action(new OutputAction(this, nullptr)) {
    // The base constructor has run by now, so the presence variable, its reset and the presence
    // action are added before the output action.
    symbol_tables->AddSymbol(output_action);
}

void InputOutputSignalSymbol::MakePragma(Index *previous, TextPointer *where) {
    MakeInputPragmas(previous, where);
    // Must follow MakeInputPragmas, which replaces source_pragma; the output action was built with
    // a null one.
    output_action->SetSourcePragma(source_pragma);
}

void InputOutputSignalSymbol::print(std::ostream &out) {
    PutText(out, "inputoutput: ");
    out << name;
    PutChar(out, ' ');
    out << present_action->MyIndex();
    PutChar(out, ' ');
    out << output_action->MyIndex();
    PutChar(out, ' ');
    out << type;
    PutChar(out, ' ');
    PrintBoolVar(out);
    PrintRest(out);
}

// ---------------------------------------------------------------------------------------------

OutputSignalSymbol::OutputSignalSymbol(Identifier *name, VirtualTypeSymbol *type, SourcePragma *pragma)
    : SignalSymbol(name, type, pragma), output_action(new OutputAction(this, nullptr)) {
    symbol_tables->AddSymbol(output_action);
}

void OutputSignalSymbol::MakePragma(Index *previous, TextPointer *where) {
    UnnamedUntypedSignalSymbol::MakePragma(previous, where);
    type->MakePragma(index, where);
    output_action->SetSourcePragma(source_pragma);
}

void OutputSignalSymbol::print(std::ostream &out) {
    PutText(out, "output: ");
    out << name;
    PutChar(out, ' ');
    out << output_action->MyIndex();
    PutChar(out, ' ');
    out << type;
    PutChar(out, ' ');
    PrintRest(out);
}

void LocalSignalSymbol::MakePragma(Index *previous, TextPointer *where) {
    UnnamedUntypedSignalSymbol::MakePragma(previous, where);
    if (!ic8_mode) name_pragma = new NamePragma(name);
    type->MakePragma(index, where);
}

// ic8: "local: " name " " chan " " rest; older: "local: " chan " " namepragma " " rest
void LocalSignalSymbol::print(std::ostream &out) {
    PutText(out, "local: ");
    if (ic8_mode) {
        out << name;
        PutChar(out, ' ');
    }
    out << type;
    PutChar(out, ' ');
    if (!ic8_mode) {
        out << name_pragma;
        PutChar(out, ' ');
    }
    PrintRest(out);
}

SensorSymbol::SensorSymbol(Identifier *name, SingleChannelSymbol *type, SourcePragma *pragma)
    : SignalSymbol(name, type, pragma), bool_variable(new UnnamedVariableSymbol(TheBooleanSymbol, nullptr)) {
    // No channel test is needed as for inputs: the constructor takes a SingleChannelSymbol, so a
    // sensor always owns its presence variable.
    symbol_tables->AddSymbol(bool_variable);
    if (ic8_mode) {
        bool_reset_action = NewBooleanReset(bool_variable, source_pragma);
        symbol_tables->AddSymbol(bool_reset_action);
    }
}

void SensorSymbol::MakePragma(Index *previous, TextPointer *where) {
    UnnamedUntypedSignalSymbol::MakePragma(previous, where);
    type->MakePragma(index, where);
    bool_variable->SetPragma(new SigBoolPragma(index));
    bool_variable->SetSourcePragma(source_pragma);
}

// "sensor: " name " " chan " bool: " bv [ic8: " " bvreset] " " rest
void SensorSymbol::print(std::ostream &out) {
    PutText(out, "sensor: ");
    out << name;
    PutChar(out, ' ');
    out << type;
    PutText(out, " bool: ");
    out << bool_variable->MyIndex();
    if (ic8_mode) {
        // The blank goes before the reset here, so one blank precedes the rest in either mode:
        // "bool: v r " in ic8, "bool: v " otherwise.
        PutChar(out, ' ');
        PrintActionOrDash(out, bool_reset_action);
    }
    PutChar(out, ' ');
    PrintRest(out);
}

// ---------------------------------------------------------------------------------------------

SignalSymbolList *SignalSymbolList::append(SignalSymbolList *list) {
    // Walks to the last cell, so the cost grows with the length of this list. A null argument
    // changes nothing. The argument must not contain cells of this list, or the links would form a
    // cycle and walks such as the one in print would not end.
    SignalSymbolList *last = this;
    while (last->next != nullptr) last = last->next;
    last->next = list;
    return this;
}

void ImplicationRelationSymbol::print(std::ostream &out) {
    // The sides are written as indices, left before right, so both signals must have theirs by
    // now.
    out << left->MyIndex();
    PutChar(out, ' ');
    out << right->MyIndex();
    PutChar(out, ' ');
    out << source_pragma;
}

void ImplicationRelationSymbol::SetTableIndex(TableIndex *table_index) { index = table_index; }

void IncompatibilityRelationSymbol::print(std::ostream &out) {
    PutChar(out, '(');
    for (SignalSymbolList *cell = signals; cell != nullptr; cell = cell->next) {
        // Comparing with the head puts a comma before every cell but the first: indices a, b and c
        // give "(a,b,c) ", and an empty list gives "() ".
        if (cell != signals) PutChar(out, ',');
        out << cell->signal->MyIndex();
    }
    PutText(out, ") ");
    out << source_pragma;
}

void IncompatibilityRelationSymbol::SetTableIndex(TableIndex *table_index) { index = table_index; }
