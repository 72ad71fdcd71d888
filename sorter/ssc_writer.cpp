// The equations part of an ssc module: counts, equations in sorted order, registers.
#include "sorter/net.h"
#include "sorter/program.h"

namespace sorter {

void Module::PrintSortedSc(std::ostream &out) {
    int remaining = NumberOfRemainingNets;
    out << "-- nets " << netCount << "\n";
    out << "-- optimised nets " << netCount - remaining << "\n";
    out << "equations: " << remaining << "\n";
    out << "registers: " << registerCount << "\n";
    out << "return: " << NetOfNum(returnNet)->OptimisedSignedNewNetNumber() << " " << returnValue
        << "\n";
    out << "halting: " << NetOfNum(haltingNet)->OptimisedSignedNewNetNumber() << "\n";
    for (int i = 0; i < netTable->SortedLength(); i++) NetOfSortedNum(i)->PrintSortedSc(out);
    for (int i = 0; i < netTable->RegisterCount(); i++) RegisterOfNum(i)->PrintStoreRegisterSortedSc(out);
    out << "end:\n\nendmodule:\n";
}

// References

std::string Net::NewNumber() const { return std::to_string(newNumber); }

std::string Net::OptimisedSignedNewNetNumber() const { return NewNumber(); }

std::string TemporaryNet::OptimisedSignedNewNetNumber() const {
    if (!IsOptimised()) return NewNumber();
    NetRef *r = Ref();
    std::string text = NetOfNum(r->NumOfNet())->NewNumber();
    return r->PositiveSign() ? text : "!" + text;
}

std::string ActionNet::OptimisedSignedNewNetNumber() const {
    if (SequentialFlag) return std::to_string(actLine);
    return TemporaryNet::OptimisedSignedNewNetNumber();
}

std::string Net::SignedNetName() const {
    return Ref()->PositiveSign() ? std::string(Name()) : "!" + std::string(Name());
}

// Expressions

void SignedNetNum::PrintSign(std::ostream &out, int sign) {
    if (sign != PlusSign) out << "! ";
}

// An operand of an and/or: printed resolved.
void SignedNetNum::PrintSortedSc(std::ostream &out) const {
    NetRef *r = NetOfNum(NumOfNet())->OptimisedNetReference();
    PrintSign(out, SignOfNet() * r->SignOfNet());
    out << NetOfNum(r->NumOfNet())->NewNumber();
}

void NetRef::PrintSortedSc(std::ostream &out) const {
    if (!PositiveSign()) out << "!";
    out << NetOfNum(NumOfNet())->NewNumber();
}

void NaryExpr::PrintSortedSc(std::ostream &out) const {
    out << SymbolForSc() << "(";
    const char *separator = "";
    for (const SignedNetNum &s : *this) {
        out << separator;
        s.PrintSortedSc(out);
        separator = ",";
    }
    out << ")";
}

// Equation lines

void Net::PrintWire(std::ostream &out) {
    out << newNumber << ": wire: ";
    Optimised()->PrintSortedSc(out);
    out << "\n";
    PrintPragmas(out);
    out << "\n";
}

void Net::PrintSortedSc(std::ostream &out) {
    if (IsOptimised()) return;
    PrintWire(out);
}

void ActionNet::PrintActLine(std::ostream &out) {
    out << actLine << ": act:" << action << " cond:" << OptimisedSignedNewNetNumber() << "\n";
    PrintPragmas(out);
    out << "\n";
}

void ActionNet::PrintSortedSc(std::ostream &out) {
    if (!IsOptimised()) PrintWire(out);
    PrintActLine(out);
}

void OutputNet::PrintSortedSc(std::ostream &out) {
    if (!IsOptimised()) PrintWire(out);
    out << actLine << ": act:" << action << " cond:" << OptimisedSignedNewNetNumber() << "\n";
    PrintPragmas(out);
    out << "\n";
}

void IftNet::PrintSortedSc(std::ostream &out) {
    out << newNumber << ": wire: and:(";
    Optimised()->PrintSortedSc(out);
    out << ", @" << test << ")";
    PrintPragmas(out);
    out << "\n";
}

// In the sorted order a register writes only its auxiliary wire, when it needs one.
void RegNet::PrintSortedSc(std::ostream &out) {
    if (!AuxVariableNeeded()) return;
    out << auxiliary << ": wire: ";
    Optimised()->PrintSortedSc(out);
    PrintAuxiliaryNamePragma(out);
    out << "\n";
}

void HaltNet::PrintSortedSc(std::ostream &out) { RegNet::PrintSortedSc(out); }

void RegNet::PrintAuxiliaryNamePragma(std::ostream &out) {
    out << " %name: " << AuxVariableName() << "%";
}

void RegNet::PrintRegisterLine(std::ostream &out) {
    out << newNumber << ": reg" << initial << ": ";
    if (AuxVariableNeeded()) out << auxiliary;
    else Optimised()->PrintSortedSc(out);
}

void RegNet::PrintStoreRegisterSortedSc(std::ostream &out) {
    PrintRegisterLine(out);
    out << "\n";
    PrintPragmas(out);
    out << "\n";
}

void HaltNet::PrintStoreRegisterSortedSc(std::ostream &out) {
    PrintRegisterLine(out);
    out << " halt:" << halt << "\n";
    PrintPragmas(out);
    out << "\n";
}

// The pragma line

void Net::PrintPragmas(std::ostream &out) {
    out << " ";
    PrintNamePragma(out);
    PrintSignalPragmaList(out);
    PrintSynonymPragmaList(out);
    PrintInstanceNumPragma(out);
    PrintLcPragmaList(out);
    PrintIncPragma(out);
    PrintIncarnPragma(out);
    PrintSigIncarnPragmaList(out);
}

void Net::PrintNamePragma(std::ostream &out) { out << "%name: " << Name() << "%"; }

void Net::PrintSignalPragmaList(std::ostream &out) {
    if (!merged || merged->signals.empty()) return;
    out << "%emitted:";
    for (int s : merged->signals) out << " " << s;
    out << "%";
}

void Net::PrintSynonymPragmaList(std::ostream &out) {
    if (!merged || merged->synonyms.empty()) return;
    out << "%alias:";
    for (int n : merged->synonyms) out << " " << NetOfNum(n)->SignedNetName();
    out << "%";
}

void Net::PrintPragmasOfKinds(std::ostream &out, int first, int last) const {
    for (KeptPragma p : pragmas)
        if (p.Kind() >= first && p.Kind() <= last) p.Print(out);
}

void Net::PrintInstanceNumPragma(std::ostream &out) {
    PrintPragmasOfKinds(out, Pragma::InstanceNumPragmaKind, Pragma::InstanceNumPragmaKind);
}

void Net::PrintLcPragmaList(std::ostream &out) { PrintPragmasOfKinds(out, Pragma::LcPragmaKind, Pragma::LcPragmaKind); }

void Net::PrintIncPragma(std::ostream &out) { PrintPragmasOfKinds(out, Pragma::IncPragmaKind, Pragma::IncPragmaKind); }

void Net::PrintIncarnPragma(std::ostream &out) {
    PrintPragmasOfKinds(out, Pragma::IncarnPragmaKind, Pragma::IncarnPragmaKind);
}

void Net::PrintSigIncarnPragmaList(std::ostream &out) {
    PrintPragmasOfKinds(out, Pragma::SipPragmaKind, Pragma::SiasPragmaKind);
}

}  // namespace sorter
