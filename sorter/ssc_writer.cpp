// The equations part of an ssc module: counts, equations in sorted order, registers.
//
// A large module writes tens of millions of pieces: they go straight into the stream's buffer,
// without the sentry and formatting of an insertion.
#include <sstream>

#include "sorter/net.h"
#include "sorter/program.h"
#include "tessil/plain_write.h"

namespace sorter {

using tessil::PutChar;
using tessil::PutNumber;
using tessil::PutText;

namespace {

// "text" plus a number plus a line end.
void PutCountLine(std::ostream &out, const char *text, int number) {
    PutText(out, text);
    PutNumber(out, number);
    PutChar(out, '\n');
}

// An operand of an and/or: the net's number in the ssc, resolved through the copies.
void PutResolved(std::ostream &out, const SignedNetNum &operand) {
    // Resolve follows copies and combines their signs. If net 3 copies !1, an operand !3 is
    // written as the new number of net 1, without a sign.
    int net, sign;
    operand.Resolve(net, sign);
    // Inside an and/or the sign is followed by a space, while a lone reference or a condition is
    // written with a bare "!".
    if (sign != PlusSign) PutText(out, "! ");
    NetOfNum(net)->PutNewNumber(out);
}

}  // namespace

// TopSort and Optimise must have run first, since they set the sorted order, the new numbers and
// the references written here.
void Module::PrintSortedSc(std::ostream &out) {
    // Counts numbered equations rather than nets: an action net that became an alias still adds
    // one for its act line.
    int remaining = NumberOfRemainingNets;
    PutCountLine(out, "-- nets ", netCount);
    PutCountLine(out, "-- optimised nets ", netCount - remaining);
    PutCountLine(out, "equations: ", remaining);
    PutCountLine(out, "registers: ", registerCount);
    PutText(out, "return: ");
    NetOfNum(returnNet)->PutOptimisedSignedNewNumber(out);
    PutChar(out, ' ');
    PutCountLine(out, "", returnValue);
    PutText(out, "halting: ");
    NetOfNum(haltingNet)->PutOptimisedSignedNewNumber(out);
    PutChar(out, '\n');
    for (int i = 0, sorted = netTable->SortedLength(); i < sorted; i++) {
        netTable->PrefetchSortedAhead(i);
        netTable->NetOfSortedNum(i)->PrintSortedSc(out);
    }
    // Registers get a second pass, in register order. The sorted pass above wrote at most their
    // auxiliary wires, which these lines then name.
    for (int i = 0; i < netTable->RegisterCount(); i++) RegisterOfNum(i)->PrintStoreRegisterSortedSc(out);
    PutText(out, "end:\n\nendmodule:\n");
}

// References

void Net::PutNewNumber(std::ostream &out) const { PutNumber(out, newNumber); }
void FalseNet::PutNewNumber(std::ostream &out) const { PutText(out, "$0"); }
void TrueNet::PutNewNumber(std::ostream &out) const { PutText(out, "$1"); }

// An input is named by its test, not by a new number: the input of test 3 is written "@3" wherever
// it is read.
void InputNet::PutNewNumber(std::ostream &out) const {
    PutChar(out, '@');
    PutNumber(out, test);
}

// Goes through the virtual PutNewNumber, so constants and inputs give the same text here as in the
// module.
std::string Net::NewNumber() const {
    std::ostringstream text;
    PutNewNumber(text);
    return text.str();
}

std::string Net::OptimisedSignedNewNetNumber() const {
    std::ostringstream text;
    PutOptimisedSignedNewNumber(text);
    return text.str();
}

// A kept net gives its own number. An aliased one has no wire line to point to, so the net it
// stands for is named instead, with the sign of the copy: a copy of !W, where W is 0, gives "!0".
void TemporaryNet::PutOptimisedSignedNewNumber(std::ostream &out) const {
    if (!IsOptimised()) {
        PutNewNumber(out);
        return;
    }
    SignedNetNum r = Ref();
    if (!r.PositiveSign()) PutChar(out, '!');
    NetOfNum(r.NumOfNet())->PutNewNumber(out);
}

// The sign comes from the reference but the name is the net's own: C, a copy of !W, gives "!C".
std::string Net::SignedNetName() const {
    return Ref().PositiveSign() ? std::string(Name()) : "!" + std::string(Name());
}

// Expressions

void NetRef::PrintSortedSc(std::ostream &out) const {
    if (!PositiveSign()) PutChar(out, '!');
    NetOfNum(NumOfNet())->PutNewNumber(out);
}

// With input 0 of test 3, register 2 numbered 2, and net 3 copying the negation of a wire numbered
// 0, the operands 0, 2, !3 give "or:(@3,2,0)".
void NaryExpr::PrintSortedSc(std::ostream &out) const {
    PutText(out, SymbolForSc());
    PutChar(out, '(');
    bool first = true;
    for (const SignedNetNum &s : *this) {
        if (!first) PutChar(out, ',');
        first = false;
        PutResolved(out, s);
    }
    PutChar(out, ')');
}

// Equation lines

void Net::PrintWire(std::ostream &out) {
    PutNumber(out, newNumber);
    PutText(out, ": wire: ");
    OptExpr()->PrintSortedSc(out);
    PutChar(out, '\n');
    PrintPragmas(out);
    PutChar(out, '\n');
}

void Net::PrintSortedSc(std::ostream &out) {
    if (IsOptimised()) return;
    PrintWire(out);
}

// The act line has a number of its own, apart from the wire's. The condition comes from
// ActCondition rather than Ref, because with SequentialFlag set Ref may lead to an act line, which
// a condition must not name.
void TemporaryNet::PrintActLine(std::ostream &out, int actLine, int action) {
    PutNumber(out, actLine);
    PutText(out, ": act:");
    PutNumber(out, action);
    PutText(out, " cond:");
    SignedNetNum condition = ActCondition();
    if (!condition.PositiveSign()) PutChar(out, '!');
    NetOfNum(condition.NumOfNet())->PutNewNumber(out);
    PutChar(out, '\n');
    PrintPragmas(out);
    PutChar(out, '\n');
}

void ActionNet::PrintSortedSc(std::ostream &out) {
    // Being an alias drops only the wire. The act line is still written, as the action must appear
    // in the module either way.
    if (!IsOptimised()) PrintWire(out);
    PrintActLine(out, actLine, action);
}

void OutputNet::PrintSortedSc(std::ostream &out) {
    if (!IsOptimised()) PrintWire(out);
    PrintActLine(out, actLine, action);
}

void IftNet::PrintSortedSc(std::ostream &out) {
    PutNumber(out, newNumber);
    PutText(out, ": wire: and:(");
    OptExpr()->PrintSortedSc(out);
    PutText(out, ", @");
    PutNumber(out, test);
    PutChar(out, ')');
    PrintPragmas(out);
    PutChar(out, '\n');
}

// In the sorted order a register writes only its auxiliary wire, when it needs one.
void RegNet::PrintSortedSc(std::ostream &out) {
    // Must agree with the choice in PrintRegisterLine, which names this wire under the same
    // condition.
    if (!AuxVariableNeeded()) return;
    PutNumber(out, auxiliary);
    PutText(out, ": wire: ");
    OptExpr()->PrintSortedSc(out);
    PrintAuxiliaryNamePragma(out);
    PutChar(out, '\n');
}

void HaltNet::PrintSortedSc(std::ostream &out) { RegNet::PrintSortedSc(out); }

void RegNet::PrintAuxiliaryNamePragma(std::ostream &out) {
    PutText(out, " %name: __Save_");
    PutText(out, name);
    PutChar(out, '%');
}

// Leaves the line open so that a halt net can add its halt number. A register R2 numbered 2, with
// initial value 0 and auxiliary wire 0, gives "2: reg0: 0".
void RegNet::PrintRegisterLine(std::ostream &out) {
    PutNumber(out, newNumber);
    PutText(out, ": reg");
    PutNumber(out, initial);
    PutText(out, ": ");
    if (AuxVariableNeeded()) PutNumber(out, auxiliary);
    else OptExpr()->PrintSortedSc(out);
}

void RegNet::PrintStoreRegisterSortedSc(std::ostream &out) {
    PrintRegisterLine(out);
    PutChar(out, '\n');
    PrintPragmas(out);
    PutChar(out, '\n');
}

void HaltNet::PrintStoreRegisterSortedSc(std::ostream &out) {
    PrintRegisterLine(out);
    PutText(out, " halt:");
    PutNumber(out, halt);
    PutChar(out, '\n');
    PrintPragmas(out);
    PutChar(out, '\n');
}

// The pragma line

void Net::PrintPragmas(std::ostream &out) {
    PutChar(out, ' ');
    PrintNamePragma(out);
    PrintSignalPragmaList(out);
    PrintSynonymPragmaList(out);
    PrintInstanceNumPragma(out);
    PrintLcPragmaList(out);
    PrintIncPragma(out);
    PrintIncarnPragma(out);
    PrintSigIncarnPragmaList(out);
}

void Net::PrintNamePragma(std::ostream &out) {
    PutText(out, "%name: ");
    PutText(out, Name());
    PutChar(out, '%');
}

// The net's own signal comes first, then the merged ones. Nothing is filtered here, so the merged
// list must already be free of repeats and of the own signal: own 100 with copies emitting 3, 4, 3
// gives "%emitted: 100 3 4%".
void Net::PrintSignalPragmaList(std::ostream &out) {
    int own;
    bool hasOwn = OwnSignal(own);
    if (!hasOwn && (!merged() || merged()->signals.empty())) return;
    PutText(out, "%emitted:");
    if (hasOwn) {
        PutChar(out, ' ');
        PutNumber(out, own);
    }
    if (merged())
        for (int s : merged()->signals) {
            PutChar(out, ' ');
            PutNumber(out, s);
        }
    PutChar(out, '%');
}

void Net::PrintSynonymPragmaList(std::ostream &out) {
    if (!merged() || merged()->synonyms.empty()) return;
    PutText(out, "%alias:");
    for (int n : merged()->synonyms) {
        Net *synonym = NetOfNum(n);
        // The sign is that of the synonym's own reference, so a negated copy C is listed as "!C".
        PutText(out, synonym->Ref().PositiveSign() ? " " : " !");
        PutText(out, synonym->Name());
    }
    PutChar(out, '%');
}

void Net::PrintPragmasOfKinds(std::ostream &out, int first, int last) const {
    for (KeptPragma p : pragmas)
        if (p.Kind() >= first && p.Kind() <= last) p.Print(out);
}

void Net::PrintInstanceNumPragma(std::ostream &out) {
    if (instance == NoInstance) {
        PrintPragmasOfKinds(out, Pragma::InstanceNumPragmaKind, Pragma::InstanceNumPragmaKind);
        return;
    }
    PutText(out, "%inst: ");
    PutNumber(out, instance);
    PutChar(out, '%');
}

void Net::PrintLcPragmaList(std::ostream &out) { PrintPragmasOfKinds(out, Pragma::LcPragmaKind, Pragma::LcPragmaKind); }

void Net::PrintIncPragma(std::ostream &out) { PrintPragmasOfKinds(out, Pragma::IncPragmaKind, Pragma::IncPragmaKind); }

void Net::PrintIncarnPragma(std::ostream &out) {
    PrintPragmasOfKinds(out, Pragma::IncarnPragmaKind, Pragma::IncarnPragmaKind);
}

void Net::PrintSigIncarnPragmaList(std::ostream &out) {
    // Relies on the order of the kind constants: any kind placed between these two is printed as
    // well.
    PrintPragmasOfKinds(out, Pragma::SipPragmaKind, Pragma::SiasPragmaKind);
}

}  // namespace sorter
