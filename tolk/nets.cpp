/*
 * Writes nets, their expressions and runs of nets as text. The operators build on each other:
 * incarnations and action references go inside a net's first line, and its expression follows on a
 * line of its own. The net's kind chooses the words of the first line; most kinds then share the
 * access and expression lines at the end, while a few return early with their own layout. A run
 * prints its base part first, then its connexion sets. The structures printed are left unchanged.
 */
#include "tolk/nets.h"

namespace tolk {

// Both tables are indexed by a net's control, so their order must follow the enum's.
const char *const NetControlName[NetControlCount] = {"go", "res", "stay", "kill", "K0", "K1", "sel"};
const char *const NetControlUpName[NetControlCount] = {"GO", "RES", "STAY", "KILL", "K0", "K1", "SEL"};

// Level 1 of depth 2 prints as 1/2. An undefined incarnation prints nothing, though the spaces its
// caller writes around it remain.
std::ostream &operator<<(std::ostream &out, const IncarnIndex &incarnation) {
    if (incarnation.isDefined())
        out << incarnation.level << "/" << incarnation.depth;
    return out;
}

std::ostream &operator<<(std::ostream &out, const ActionRef &action) {
    if (action.isDefined())
        out << action.rank << " " << action.occurrence;
    return out;
}

// A conjunction of net 3 and negated net 4 prints as "and: (3 !4)". A literal prints its operand
// bare, and any type other than literal or and is written as "or".
std::ostream &operator<<(std::ostream &out, const NetExpr &expr) {
    if (expr.type != NetExpr::LiteralType)
        out << (expr.type == NetExpr::AndType ? "and: (" : "or: (");
    const char *separator = "";
    for (const SignedNetExpr &o : expr.operands) {
        out << separator << (o.sign ? "!" : "") << o.net;
        separator = " ";
    }
    if (expr.type != NetExpr::LiteralType)
        out << ")";
    return out;
}

namespace {

// Each index is followed by a space, the last one too: "access: (3 5 )". An empty list leaves no
// line at all.
void PrintAccess(std::ostream &out, const StandardNet &net) {
    if (!net.has_access || net.access.empty())
        return;
    out << "access: (";
    for (const Index &i : net.access)
        out << i << " ";
    out << ")\n";
}

void PrintExpression(std::ostream &out, const StandardNet &net) {
    if (net.expr != nullptr)
        out << *net.expr << "\n";
}

}  // namespace

std::ostream &operator<<(std::ostream &out, const StandardNet &net) {
    out << net.name << " " << net.instance << " ";
    // Cases that break go on to the access and expression lines below the switch; those that
    // return print neither, or print what they need themselves.
    switch (net.kind) {
    case StandardNet::Standard:
    case StandardNet::Signal:
        out << net.incarnation << "\n";
        break;
    case StandardNet::ActionKind:
    case StandardNet::Ift:
        out << net.incarnation << (net.kind == StandardNet::Ift ? " ift: " : " act: ") << net.action << "\n";
        break;
    case StandardNet::Aquire:
        out << net.incarnation << " ina: " << net.signal << " act: " << net.action << "\n";
        break;
    case StandardNet::PresenceSignal:
        out << net.incarnation << " sp: " << net.signal << (net.single ? " single:" : "") << "\n";
        break;
    case StandardNet::UpdatedSignal:
        out << net.incarnation << " su: " << net.signal << "\n";
        break;
    case StandardNet::PresenceInput:
        out << net.incarnation << " inp: " << net.signal;
        // The action is optional, so the line is ended only after this test.
        if (net.action.isDefined())
            out << " ift: " << net.action;
        out << "\n";
        return out;
    case StandardNet::UpdatedInput:
        out << net.incarnation << " inu: " << net.signal << "\n";
        return out;
    case StandardNet::PresenceOutput:
    case StandardNet::UpdatedOutput:
        out << net.incarnation << (net.kind == StandardNet::PresenceOutput ? " outp: " : " outu: ") << net.signal;
        if (net.action.isDefined())
            out << " act: " << net.action;
        out << "\n";
        break;
    case StandardNet::Haltin:
        out << net.incarnation << " haltin: " << net.halt << "\n";
        break;
    case StandardNet::Sel:
        out << net.incarnation << " sel:\n";
        break;
    case StandardNet::Selinc:
        out << net.incarnation << " selinc:\n";
        break;
    case StandardNet::Register:
        out << net.incarnation;
        // The halt is written only when it is an integer index.
        if (net.halt.IsInteger())
            out << " halt: " << net.halt;
        out << "\n";
        // The access line has to come before the reg line, which takes the place of an expression,
        // so the shared ending cannot serve here.
        PrintAccess(out, net);
        out << "reg: " << net.init << " " << net.input << "\n";
        return out;
    case StandardNet::Control:
        // The sel control is written "selroot:", which keeps it apart from the "sel:" of the Sel
        // kind.
        out << net.incarnation << " " << NetControlName[net.control] << (net.control == NetSel ? "root" : "") << ":\n";
        PrintExpression(out, net);
        return out;
    // The trace kinds print no incarnation.
    case StandardNet::Trace:
        out << "trace:\n";
        break;
    case StandardNet::SignalTrace:
        out << "trace: sp: " << net.signal << "\n";
        break;
    case StandardNet::ActionTrace:
        out << "trace: act: " << net.action << "\n";
        break;
    case StandardNet::IftTrace:
        out << "trace: ift: " << net.action << "\n";
        break;
    default:
        break;
    }
    PrintAccess(out, net);
    PrintExpression(out, net);
    return out;
}

// A set at level 1 of depth 2 that ties go to net 7 prints as "1/2: go: 7", indented.
std::ostream &operator<<(std::ostream &out, const ConnexionSet &set) {
    out << "   " << set.incarnation << ":";
    for (const Connexion *c : set.connexions)
        out << " " << NetControlName[c->control] << ": " << c->net;
    return out << "\n";
}

void RunNet::print(std::ostream &out) {
    Run::print(out);
    out << "\n";
    // With no set kept, the braces and the instance number are left out.
    if (set_count == 0)
        return;
    out << "  {" << instance << "\n";
    // In the order they were read.
    std::vector<const ConnexionSet *> read(set_count, nullptr);
    // The sets are grouped by level, so each is put back at its id. Sets read at levels 2, 0, 1
    // have ids 0, 1, 2 and print in that order. The range test keeps a stray id from writing
    // outside the vector.
    for (const auto &level : sets)
        for (const ConnexionSet *set : level.second)
            if (set->id >= 0 && set->id < set_count)
                read[set->id] = set;
    // An id that no set claimed leaves a null slot, which is skipped.
    for (const ConnexionSet *set : read)
        if (set != nullptr)
            out << *set;
    out << "  }\n";
}

}  // namespace tolk
