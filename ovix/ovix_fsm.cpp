#include "ovix/ovix_fsm.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <sstream>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "ovix/fc2_support.h"
#include "ovix/loading.h"

namespace ovix {

namespace {

using ovix::AsPtr;
Vzz_Ptr AsPtr(Vzz_Bdd bdd) { return reinterpret_cast<Vzz_Ptr>(std::uintptr_t(bdd)); }
Vzz_Bdd AsBdd(Vzz_Ptr p) { return Vzz_Bdd(reinterpret_cast<std::uintptr_t>(p)); }

void AddVars(Vzz_ListStruct *vars, const VertexList &vertices) {
    for (Vzz_VertexStruct *v : vertices) Vzz_ListAddEltLast(vars, AsPtr(Vzz_VertexGetBddVar(v)));
}

void FreeText(Vzz_Ptr text) { std::free(text); }

// New variables made while it lives are placed at once when it ends.
class VarBatch {
public:
    VarBatch() { Vzz_BddVarBatchBegin(); }
    // Places the variables; a kit failure in doing so unwinds to the caller.
    void End() {
        if (open_) Vzz_BddVarBatchEnd();
        open_ = false;
    }
    ~VarBatch() {
        try {
            End();
        } catch (const Vzz_Failure &) {
            // Unwinding already from another failure, which the caller reports.
        }
    }
    VarBatch(const VarBatch &) = delete;
    VarBatch &operator=(const VarBatch &) = delete;

private:
    bool open_ = true;
};

// The next-state and copy variables of the latches, while they are made.
struct LatchVars {
    struct Latch {
        Vzz_VertexStruct *data = nullptr;
        bool own = false;        // y is a new variable, right after the data input's
        bool dataMoves = false;  // the data input is an input or a latch
        bool xFirst = false;     // the copy comes right after the latch's variable, else after y
        Vzz_Label y = nullptr, xp = nullptr;
    };
    struct Follower {
        std::size_t latch;
        bool copy;  // the latch's copy variable, else its y
    };
    std::vector<Latch> latches;
    // For an input or latch, the variables that follow its new variable, in the order they are named.
    std::unordered_map<Vzz_VertexStruct *, std::vector<Follower>> after;

    // For a vertex other than an input or a latch: the latches whose y or copy follows its variable.
    std::unordered_map<Vzz_VertexStruct *, std::vector<std::size_t>> afterData;

    // Makes, right after the new variable of a latch's data input, the latch's y (the data input's own
    // variable when the latch does not own one) and copy, latch by latch in the reverse of their order.
    static void MadeData(Vzz_VertexStruct *vertex, Vzz_Label var, Vzz_Ptr closure) {
        auto *plan = static_cast<LatchVars *>(closure);
        auto found = plan->afterData.find(vertex);
        if (found == plan->afterData.end()) return;
        for (auto i = found->second.rbegin(); i != found->second.rend(); ++i) {
            Latch &l = plan->latches[*i];
            l.y = l.own ? Vzz_BddVarCreate() : var;
            l.xp = Vzz_BddVarCreate();
        }
    }

    // Makes, right after the new variable of vertex (and its image variable), those that follow it.
    static void Made(Vzz_VertexStruct *vertex, Vzz_Label, Vzz_Ptr closure) {
        auto *plan = static_cast<LatchVars *>(closure);
        auto found = plan->after.find(vertex);
        if (found == plan->after.end()) return;
        for (auto f = found->second.rbegin(); f != found->second.rend(); ++f) {
            Latch &l = plan->latches[f->latch];
            if (f->copy) {
                l.xp = Vzz_BddVarCreate();
                continue;
            }
            l.y = Vzz_BddVarCreate();
            if (!l.xFirst) l.xp = Vzz_BddVarCreate();
        }
    }
};

// The output vectors the network of fsm can produce on care, over its output variables.
Vzz_Bdd GetOutputRelationImage(Vzz_FsmStruct *fsm, Vzz_Bdd care) {
    Vzz_ListStruct *pairs = Vzz_ListCreate(nullptr, Vzz_ObjectFreeFn);
    for (Vzz_VertexStruct *o : Vertices(Vzz_NetworkGetConstOutputList(Vzz_FsmGetConstNetwork(fsm)))) {
        Vzz_Bdd f = 0;
        if (!Vzz_FsmGetVertexBdd(fsm, o, &f)) continue;
        Vzz_ListAddEltLast(pairs, Vzz_LbfCreate(Vzz_VertexGetBddVar(o), f));
    }
    Vzz_VbfStruct *vector = Vzz_VbfCreateEmptyingLbfList(pairs);
    Vzz_VzzDelete(pairs);
    Vzz_Bdd image = Vzz_VbfGetImage(vector, care);
    Vzz_VzzDelete(vector);
    return image;
}

// For each combinational input of a with a vertex of the same name in b: (b's variable, a's variable).
Vzz_ListStruct *SubstitutionListCreateFromNetworks(Vzz_NetworkStruct *a, Vzz_NetworkStruct *b) {
    Vzz_ListStruct *list = Vzz_SubstListCreate();
    Vzz_ListStruct *inputs = Vzz_NetworkGetCombinationalInputList(a);
    for (Vzz_VertexStruct *v : Vertices(inputs)) {
        Vzz_VertexStruct *w = Vzz_NetworkGetVertexFromName(b, Vzz_VertexGetName(v));
        if (!w) continue;
        Vzz_Bdd atom = Vzz_BddCreateAtomic(Vzz_VertexGetBddVar(v));
        Vzz_ListAddEltLast(list, Vzz_SubstPairCreate(Vzz_VertexGetBddVar(w), atom));
        Vzz_VzzDelete(atom);
    }
    Vzz_VzzDelete(inputs);
    return list;
}

// The input care set a relation netlist gives the circuit, or 1 (after saying why) when it gives none.
Vzz_Bdd RelationCareSet(const char *relationFile, Vzz_NetworkStruct *circuit) {
    std::FILE *file = std::fopen(relationFile, "r");
    if (!file) {
        std::cerr << "Can not open relation file " << relationFile << "\n";
        return Vzz_BddOne();
    }
    Vzz_NetworkStruct *relation = ReadNetlist(file);
    std::fclose(file);
    if (!relation) {
        std::cerr << relationFile << ": bad relation blif file, ignored !\n";
        return Vzz_BddOne();
    }
    Vzz_CbfStruct *initial = Vzz_NetworkGetInitialStateSet(relation);
    Vzz_FsmStruct *fsm = Vzz_FsmCreateUsingDefinedNetwork(relation, initial, Vzz_BddOne());
    Vzz_VzzDelete(initial);
    for (Vzz_VertexStruct *o : Vertices(Vzz_NetworkGetConstOutputList(relation))) {
        Vzz_VertexStruct *input = Vzz_NetworkGetVertexFromName(circuit, Vzz_VertexGetName(o));
        if (input && Vzz_VertexTestIsInput(input)) continue;
        std::cerr << "*** ovix: error in the relation file " << relationFile << ":\n"
                  << "          Output wire " << Vzz_VertexGetName(o)
                  << " has no corresponding input in the FSM\n"
                  << "*** ovix: incompatible relation file ignored !\n";
        Vzz_FsmDelete(fsm);
        Vzz_VzzDelete(relation);
        return Vzz_BddOne();
    }
    Vzz_FsmBuildVertexToBddTable(fsm);
    Vzz_Bdd image = GetOutputRelationImage(fsm, Vzz_BddOne());
    Vzz_ListStruct *substitution = SubstitutionListCreateFromNetworks(circuit, relation);
    Vzz_Bdd care = Vzz_BddSubst(image, substitution);
    Vzz_VzzDelete(image);
    Vzz_VzzDelete(substitution);
    Vzz_FsmDelete(fsm);
    Vzz_VzzDelete(relation);
    return care;
}

}  // namespace

// --- BlifFile -----------------------------------------------------------------------------------

BlifFile::BlifFile(const char *file) : fileName(file ? file : ""), hasFileName(file != nullptr) {}

const char *BlifFile::GetBaseName() {
    if (!hasBaseName) {
        if (!hasFileName) return nullptr;
        baseName = fileName.size() > 5 ? fileName.substr(0, fileName.size() - 5) : std::string();
        hasBaseName = true;
    }
    return baseName.c_str();
}

void BlifFile::SetBaseName(const char *name) {
    hasBaseName = name != nullptr;
    baseName = name ? name : "";
}

// --- VzzNetwork ---------------------------------------------------------------------------------

bool VzzNetwork::TestVertexNameIsAction(const char *name) { return netlistroles::IsActionWireName(name); }

bool VzzNetwork::TestVertexNameIsTest(const char *name) { return netlistroles::IsTestWireName(name); }

namespace {

bool IsRoleWord(const std::string &word) { return word == "return" || word == "halting" || word == "none"; }

// Whether a comment (its text from the "#") is meant as a role line: blanks aside, it begins
// "%role" in any case. Such a comment is read as a role line wherever it stands, and one that is
// not well formed is an error of the file, never a comment that silently changes the roles.
bool MeantAsRoleLine(const std::string &comment) {
    std::size_t at = comment.find_first_not_of(" \t", 1);
    if (at == std::string::npos || comment[at] != '%') return false;
    at = comment.find_first_not_of(" \t", at + 1);
    static const char role[] = "role";
    if (at == std::string::npos || comment.size() - at < sizeof role - 1) return false;
    return std::equal(role, role + sizeof role - 1, comment.begin() + std::ptrdiff_t(at),
                      [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); });
}

// What is wrong with a comment meant as a role line, as one, "#%role: <role> <wire>%" standing on
// a line of its own; empty when nothing is. Its role and its names go to read.
std::string ReadRoleLine(const std::string &comment, bool alone, RoleLine &read) {
    if (!alone) return "a role line stands on a line of its own";
    const std::string mark = "#%role:";
    if (comment.compare(0, mark.size(), mark) != 0 || comment.size() == mark.size() ||
        (comment[mark.size()] != ' ' && comment[mark.size()] != '\t'))
        return "a role line begins \"#%role: \"";
    if (comment.back() != '%') return "a role line ends with %";
    std::istringstream words(comment.substr(mark.size(), comment.size() - mark.size() - 1));
    words >> read.role;
    for (std::string name; words >> name;) read.names.push_back(name);
    if (!IsRoleWord(read.role)) {
        std::string fault = "no role " + (read.role.empty() ? std::string("given") : read.role);
        read.role.clear();
        return fault + ": return, halting or none";
    }
    return "";
}

}  // namespace

NetlistRoles ReadNetlistRoles(const std::string &text) {
    NetlistRoles roles;
    // The line of each termination role and of each wire named, once given.
    std::unordered_map<std::string, unsigned long> roleLine, wireLine;
    unsigned long number = 0;
    for (std::size_t at = 0; at < text.size();) {
        std::size_t end = std::min(text.find('\n', at), text.size());
        std::size_t begin = at;
        at = end + 1;
        ++number;
        // A comment runs from the line's first "#" to its end.
        const void *found = std::memchr(text.data() + begin, '#', end - begin);
        if (!found) continue;
        std::size_t hash = std::size_t(static_cast<const char *>(found) - text.data());
        std::size_t last = text.find_last_not_of(" \t\r", end - 1);
        std::string comment = text.substr(hash, last + 1 - hash);
        if (!MeantAsRoleLine(comment)) continue;
        bool alone = text.find_first_not_of(" \t\r", begin) == hash;
        RoleLine read{number, "", {}, ""};
        read.fault = ReadRoleLine(comment, alone, read);
        if (read.fault.empty() && read.names.size() == 1) {
            const std::string &name = read.names.front();
            auto given = roleLine.find(read.role);
            auto named = wireLine.find(name);
            if (read.role != "none" && given != roleLine.end())
                read.fault = "role " + read.role + " given again, first at line " + std::to_string(given->second);
            else if (named != wireLine.end())
                read.fault = "role " + read.role + " names " + name + ", given a role at line " +
                             std::to_string(named->second);
            if (read.fault.empty()) {
                roleLine.emplace(read.role, number);
                wireLine.emplace(name, number);
                if (read.role == "return")
                    roles.returnWire = name;
                else if (read.role == "halting")
                    roles.haltingWire = name;
                else
                    roles.plain.insert(name);
            }
        }
        roles.lines.push_back(read);
    }
    return roles;
}

namespace {

// What is wrong with the wire a well-formed role line names; empty when nothing is.
std::string WireFault(const RoleLine &line, const Vzz_NetworkStruct *network) {
    const std::string role = "role " + line.role;
    if (line.names.empty()) return role + " names no wire";
    if (line.names.size() > 1) return role + " names more than one wire";
    const std::string &name = line.names[0];
    Vzz_VertexStruct *wire = Vzz_NetworkGetVertexFromName(network, Vzz_NameCreateFromName(name.c_str()));
    if (!wire) return role + " names " + name + ", no wire of the netlist";
    if (line.role == "none") {
        // A name of the program: a signal, which the netlist has as an input or an output.
        if (!Vzz_VertexTestIsInput(wire) && !Vzz_VertexTestIsOutput(wire))
            return role + " names " + name + ", neither an input nor an output";
    } else if (!Vzz_VertexTestIsCombinational(wire)) {
        // A termination wire is computed by the circuit in the instant.
        const char *kind = Vzz_VertexTestIsLatch(wire) ? "a latch" : Vzz_VertexTestIsClock(wire) ? "a clock" : "an input";
        return role + " names " + name + ", " + kind + ", not a wire the circuit computes";
    }
    return "";
}

}  // namespace

bool CheckNetlistRoles(const NetlistRoles &roles, const Vzz_NetworkStruct *network) {
    bool fine = true;
    for (const RoleLine &line : roles.lines) {
        const std::string fault = line.fault.empty() ? WireFault(line, network) : line.fault;
        if (fault.empty()) continue;
        std::fprintf(stderr, "***SYNTAX ERROR at line %lu: %s\n", line.number, fault.c_str());
        fine = false;
    }
    return fine;
}

std::string NetlistRoleLines(const NetlistRoles &roles) {
    NetlistRoles plain;
    // A termination wire under its own name needs no line, and has none when the netlist lacks it.
    std::string lines;
    if (roles.returnWire != plain.returnWire) lines += netlistroles::RoleLine("return", roles.returnWire) + '\n';
    if (roles.haltingWire != plain.haltingWire) lines += netlistroles::RoleLine("halting", roles.haltingWire) + '\n';
    std::vector<std::string> names(roles.plain.begin(), roles.plain.end());
    std::sort(names.begin(), names.end());
    for (const std::string &name : names) lines += netlistroles::RoleLine("none", name) + '\n';
    return lines;
}

VzzNetwork::VzzNetwork(const char *file, Vzz_NetworkStruct *net, const NetlistRoles &roles)
    : BlifFile(file), roles(roles), network(net) {
    // A name of the program takes no role: its wire is a control input or output like any other.
    auto plain = [&roles](const char *name) { return roles.plain.count(name) != 0; };
    if (!plain(roles.returnWire.c_str()))
        rootReturn = Vzz_NetworkGetVertexFromName(network, Vzz_NameCreateFromName(roles.returnWire.c_str()));
    if (rootReturn && !Vzz_VertexTestIsOutput(rootReturn)) Vzz_VertexDeclareAsOutput(rootReturn);
    for (Vzz_VertexStruct *o : Vertices(Vzz_NetworkGetConstOutputList(network))) {
        const char *name = Vzz_VertexGetName(o);
        if (plain(name))
            ctrlOutputs.push_back(o);
        else if (TestVertexNameIsAction(name))
            actionOutputs.push_back(o);
        else if (TestVertexNameIsTest(name))
            testOutputs.push_back(o);
        else if (name != roles.haltingWire && o != rootReturn)
            ctrlOutputs.push_back(o);
    }
    for (Vzz_VertexStruct *i : Vertices(Vzz_NetworkGetConstInputList(network))) {
        const char *name = Vzz_VertexGetName(i);
        (TestVertexNameIsTest(name) && !plain(name) ? testInputs : ctrlInputs).push_back(i);
    }
}

// --- VzzFsm -------------------------------------------------------------------------------------

void VzzFsm::CreateVariableSets() {
    for (int i = 0; i < 3; i++) {
        variableSets[i] = Vzz_SimpleListCreate();
        bddVariableSets[i] = Vzz_DynArrayCreate(Vzz_BddFreeFn);
    }
    for (Vzz_ListStruct **list : {&inputVars, &ctrlInputVars, &testInputVars, &outputVars, &ctrlOutputVars,
                                  &testOutputVars, &actionOutputVars})
        *list = Vzz_SimpleListCreate();
    outputRelations = Vzz_DynArrayCreate(Vzz_BddFreeFn);
    latchRelations = Vzz_DynArrayCreate(Vzz_BddFreeFn);
}

VzzFsm::VzzFsm(const char *file, Vzz_NetworkStruct *net, Vzz_FsmStruct *kitFsm, const char *relationFile,
               const NetlistRoles &roles)
    : VzzNetwork(file, net, roles), relationFileName(relationFile ? relationFile : ""),
      hasRelation(relationFile != nullptr) {
    CreateVariableSets();
    fsm = Vzz_VzzIdentity(kitFsm);
    FillVariableSetAndTransitionRelationBddArrays();
    if (Vzz_FsmGetStatus(fsm, Vzz_cFsmReached)) {
        reachableStates = Vzz_CbfGetEquivalentBdd(Vzz_FsmGetConstReachableStates(fsm));
        Vzz_CbfStruct *initial = Vzz_FsmGetInitialStateSet(fsm);
        initialStates = Vzz_CbfGetEquivalentBdd(initial);
        Vzz_VzzDelete(initial);
        SetOperationBitSet(ReachableInfoSet);
    }
}

VzzFsm::VzzFsm(const char *file, Vzz_NetworkStruct *net, const char *relationFile, const NetlistRoles &roles)
    : VzzNetwork(file, net, roles), relationFileName(relationFile ? relationFile : ""),
      hasRelation(relationFile != nullptr) {
    CreateVariableSets();
    Vzz_Bdd care = hasRelation ? RelationCareSet(relationFile, network) : Vzz_BddOne();
    Vzz_CbfStruct *initial = Vzz_NetworkGetInitialStateSet(network);
    try {
        fsm = Vzz_FsmCreateUsingDefinedNetwork(network, initial, care);
    } catch (...) {
        Vzz_VzzDelete(initial);
        Vzz_VzzDelete(care);
        throw;
    }
    Vzz_VzzDelete(initial);
    Vzz_VzzDelete(care);
    // The questions rebuild the rings they need: a deep machine's would outgrow its reachable states.
    Vzz_FsmSetRingsKept(fsm, 0);
    FillVariableSetAndTransitionRelationBddArrays();
}

VzzFsm::~VzzFsm() {
    if (fsm) Vzz_FsmDelete(fsm);
    for (int i = 0; i < 3; i++) {
        Vzz_VzzDelete(variableSets[i]);
        Vzz_VzzDelete(bddVariableSets[i]);
    }
    for (Vzz_ListStruct *list : {inputVars, ctrlInputVars, testInputVars, outputVars, ctrlOutputVars,
                                 testOutputVars, actionOutputVars})
        Vzz_VzzDelete(list);
    Vzz_VzzDelete(outputRelations);
    Vzz_VzzDelete(latchRelations);
    Vzz_VzzDelete(initialStates);
    Vzz_VzzDelete(reachableStates);
    Vzz_VzzDelete(exitStates);
}

void VzzFsm::FillVariableSetAndTransitionRelationBddArrays() {
    // A latch that is also an output hands its name to a buffer of itself.
    for (Vzz_VertexStruct *latch : Vertices(Vzz_NetworkGetConstLatchList(network))) {
        if (!Vzz_VertexTestIsOutput(latch)) continue;
        const char *name = Vzz_VertexGetName(latch);
        Vzz_VertexChangeName(latch, Vzz_NetworkCreateName(network));
        Vzz_VertexStruct *buffer = Vzz_VertexCreateInNetwork(network, name);
        Vzz_OutputVertexUndeclare(latch);
        Vzz_VertexDeclareAsOutput(buffer);
        Vzz_ListStruct *literal = Vzz_SimpleListCreate();
        Vzz_ListAddEltLast(literal, AsPtr(Vzz_BddVarGetPosCspVar(Vzz_VertexGetBddVar(latch))));
        Vzz_CsStruct *cover = Vzz_AndCspCreateFromCspVarList(literal);
        Vzz_VertexDeclareAsCombinational(buffer, cover);
        Vzz_VzzDelete(cover);
        Vzz_VzzDelete(literal);
    }
    // Each latch x has a next-state variable y (its data input's own variable, or a new one right
    // after it when that input is an input, a latch, an output or already another latch's y) and a
    // copy variable (right after x when x precedes y, else right after y); the inputs and latches
    // take new variables, last in the order and in the machine's order, each followed by its image
    // variable. Every variable is made where it belongs, which needs no placement: those that follow
    // other vertices first, right after new variables of those vertices and of every vertex after
    // them in the order (under reordering, in one placement: sifting sees the variables it always
    // saw); those that follow an input or a latch right after its new variable.
    std::vector<Vzz_VertexStruct *> latches = Vertices(Vzz_NetworkGetConstLatchList(network));
    std::unordered_map<Vzz_VertexStruct *, std::size_t> place;  // an input or latch -> its place in the order
    {
        KitRef<Vzz_ListStruct> order(Vzz_FsmGetCombinationalInputOrder(fsm));
        for (Vzz_VertexStruct *v : Vertices(order)) place.emplace(v, place.size());
    }
    LatchVars plan;
    plan.latches.resize(latches.size());
    std::unordered_set<Vzz_VertexStruct *> taken;  // data inputs that are a latch's y
    int above = 0, below = 0;
    for (std::size_t i = 0; i < latches.size(); i++) {
        LatchVars::Latch &l = plan.latches[i];
        Vzz_VertexStruct *d = Vzz_LatchVertexGetInput(latches[i], 0);
        l.data = d;
        l.own = Vzz_VertexTestIsLatch(d) || Vzz_VertexTestIsOutput(d) || Vzz_VertexTestIsInput(d) || taken.count(d);
        if (!l.own) taken.insert(d);
        auto moved = place.find(d);
        l.dataMoves = moved != place.end();
        // The latches and inputs come below every other variable, in the machine's order.
        l.xFirst = d == latches[i] || (l.dataMoves && place.at(latches[i]) < moved->second);
        // The variables that follow one vertex come in the reverse of the order they were made in
        // (y before the copy, latch by latch), each followed by those that follow it.
        if (l.own && l.dataMoves) plan.after[d].push_back({i, false});
        if (l.xFirst) plan.after[latches[i]].push_back({i, true});
        int made = (l.own ? 1 : 0) + 1;
        (l.dataMoves || l.xFirst ? below : above) += made;
    }
    if (Vzz_VzzStateGetReorderEnable()) {
        Vzz_BddVarReserve(above);
        VarBatch batch;
        for (LatchVars::Latch &l : plan.latches) {
            if (l.dataMoves) continue;
            Vzz_Label dv = Vzz_VertexGetBddVar(l.data);
            l.y = l.own ? Vzz_BddVarCreateAfterBddVar(dv) : dv;
            l.xp = Vzz_BddVarCreateAfterBddVar(l.y);
        }
        batch.End();
    } else {
        Vzz_VertexStruct *first = nullptr;  // the data input whose variable comes first
        for (std::size_t i = 0; i < latches.size(); i++) {
            const LatchVars::Latch &l = plan.latches[i];
            if (l.dataMoves) continue;
            plan.afterData[l.data].push_back(i);
            if (!first || Vzz_LabelCompareOrder(Vzz_VertexGetBddVar(l.data), Vzz_VertexGetBddVar(first)) < 0)
                first = l.data;
        }
        if (first) Vzz_VzzDelete(Vzz_FsmRenewVariablesFromWith(fsm, first, above, LatchVars::MadeData, &plan));
    }
    Vzz_BddVarReserve(int(place.size() + latches.size()) + below);
    Vzz_VzzDelete(Vzz_FsmOrderCombinationalInputsWith(fsm, LatchVars::Made, &plan));
    for (std::size_t i = 0; i < latches.size(); i++) {
        Vzz_Label vars[3] = {Vzz_VertexGetBddVar(latches[i]), plan.latches[i].xp, plan.latches[i].y};
        for (int k = 0; k < 3; k++) {
            Vzz_ListAddEltLast(variableSets[k], AsPtr(vars[k]));
            Vzz_DynArrayAddEltLast(bddVariableSets[k], AsPtr(Vzz_BddCreateAtomic(vars[k])));
        }
    }
    Vzz_FsmCreateImageVariables(fsm);
    AddVars(inputVars, Vertices(Vzz_NetworkGetConstInputList(network)));
    AddVars(ctrlInputVars, ctrlInputs);
    AddVars(testInputVars, testInputs);
    AddVars(outputVars, Vertices(Vzz_NetworkGetConstOutputList(network)));
    AddVars(ctrlOutputVars, ctrlOutputs);
    AddVars(testOutputVars, testOutputs);
    AddVars(actionOutputVars, actionOutputs);
}

Vzz_Bdd VzzFsm::GetLatchRelation(int k) const { return AsBdd(Vzz_DynArrayGetElt(latchRelations, k)); }
Vzz_Bdd VzzFsm::GetOutputRelation(int k) const { return AsBdd(Vzz_DynArrayGetElt(outputRelations, k)); }

void VzzFsm::BuildRegisterAndOutputRelations() {
    if (TestOperationBitSet(RelationsBuilt)) return;
    SetOperationBitSet(RelationsBuilt);
    Vzz_FsmBuildVertexToBddTable(fsm);
    std::unordered_map<Vzz_VertexStruct *, long> latchIndex;
    for (Vzz_VertexStruct *latch : Vertices(Vzz_NetworkGetConstLatchList(network)))
        latchIndex.emplace(latch, long(latchIndex.size()));
    Vzz_FsmBuildReachabilityInfo(fsm);
    Vzz_CbfStruct *reached = Vzz_CbfCreateFromCbf(Vzz_FsmGetConstReachableStates(fsm));
    Vzz_VbfStruct *transition = Vzz_FsmGetTransitionFunction(fsm, reached);
    Vzz_VzzDelete(reached);
    const Vzz_ListStruct *pairs = Vzz_VbfGetLbfList(transition);
    for (Vzz_Cell c = Vzz_ListGetFirstCell(pairs); c; c = Vzz_CellGetNext(c)) {
        auto *lbf = static_cast<Vzz_LbfStruct *>(Vzz_CellGetElt(c));
        Vzz_VertexStruct *latch = Vzz_NetworkGetVertexFromBddVar(network, Vzz_LbfGetBddVar(lbf));
        auto found = latchIndex.find(latch);
        if (found == latchIndex.end()) {
            Vzz_VzzDelete(transition);
            Vzz_AssertionFailed("vzzVar != (Vzz_Label)NULL", "fsm", 323);
        }
        Vzz_Bdd f = Vzz_LbfGetBdd(lbf);
        Vzz_DynArrayAddEltLast(latchRelations,
                               AsPtr(Vzz_BddEquiv(f, AsBdd(Vzz_DynArrayGetElt(bddVariableSets[2], found->second)))));
        Vzz_VzzDelete(f);
    }
    Vzz_VzzDelete(transition);
    for (Vzz_VertexStruct *o : Vertices(Vzz_NetworkGetConstOutputList(network))) {
        Vzz_Bdd g = 0;
        if (!Vzz_FsmGetVertexBdd(fsm, o, &g)) continue;
        Vzz_Bdd atom = Vzz_BddCreateAtomic(Vzz_VertexGetBddVar(o));
        Vzz_DynArrayAddEltLast(outputRelations, AsPtr(Vzz_BddEquiv(g, atom)));
        Vzz_VzzDelete(atom);
    }
}

void PrintSeparatorLine() { std::cout << std::string(70, '*') << "\n"; }

void VzzFsm::SetReachableInfo() {
    if (TestOperationBitSet(ReachableInfoSet)) return;
    double start = Vzz_TransactionGetStats(Vzz_TransactionGetCurrent()).processorSeconds;
    const char *name = Vzz_NetworkGetName(network);
    PrintSeparatorLine();
    std::cout << "Reachable state computation trace for " << name << "\n";
    PrintSeparatorLine();
    std::cout.flush();
    Vzz_FsmBuildReachabilityInfo(fsm);
    reachableStates = Vzz_CbfGetEquivalentBdd(Vzz_FsmGetConstReachableStates(fsm));
    Vzz_CbfStruct *initial = Vzz_FsmGetInitialStateSet(fsm);
    initialStates = Vzz_CbfGetEquivalentBdd(initial);
    Vzz_VzzDelete(initial);
    SetOperationBitSet(ReachableInfoSet);
    double spent = Vzz_TransactionGetStats(Vzz_TransactionGetCurrent()).processorSeconds - start;
    PrintSeparatorLine();
    std::cout << "End of RSS trace for " << name << "\n";
    std::cout << "CPU Time: " << spent << " sec.\n";
    PrintSeparatorLine();
    // The console shows the trace's end when the computation ends, not at the next flush.
    std::cout.flush();
}

void VzzFsm::BuildExitStateBdd() {
    if (TestOperationBitSet(ExitStatesBuilt)) return;
    if (!rootReturn) {
        SetOperationBitSet(ExitStatesBuilt);
        return;
    }
    Vzz_Bdd r = 0;
    if (!Vzz_FsmGetVertexBdd(fsm, rootReturn, &r)) return;
    Vzz_Bdd a = Vzz_BddAnd(r, reachableStates);
    if (a == Vzz_BddZero()) {
        // No reachable state returns: there is no exit state, and asking again finds none either.
        SetOperationBitSet(ExitStatesBuilt);
        return;
    }
    Vzz_CbfStruct *from = Vzz_CbfCreate(a, nullptr);
    Vzz_VzzDelete(a);
    Vzz_VbfStruct *transition = Vzz_FsmGetTransitionFunction(fsm, from);
    Vzz_VzzDelete(from);
    Vzz_VzzDelete(exitStates);
    exitStates = Vzz_VbfGetImage(transition, Vzz_BddOne());
    Vzz_VzzDelete(transition);
    SetOperationBitSet(ExitStatesBuilt);
}

// --- OvixFsm ------------------------------------------------------------------------------------

Vzz_ListStruct *NameListCreate() { return Vzz_ListCreate(Vzz_StringCmpFn, FreeText); }

void NameListAdd(Vzz_ListStruct *list, const char *name) { Vzz_ListAddEltLast(list, strdup(name)); }

bool NameListHas(const Vzz_ListStruct *list, const char *name) {
    Vzz_Ptr found = nullptr;
    return Vzz_ListGetFirstMatchingElt(list, const_cast<char *>(name), &found) != 0;
}

NameSet::NameSet(const Vzz_ListStruct *list) {
    for (Vzz_Cell c = Vzz_ListGetFirstCell(list); c; c = Vzz_CellGetNext(c))
        names.insert(static_cast<const char *>(Vzz_CellGetElt(c)));
}

OvixFsm::OvixFsm(const char *file, Vzz_NetworkStruct *net, const char *relationFile, const NetlistRoles &roles)
    : VzzFsm(file, net, relationFile, roles) {
    CreateNameLists();
}

OvixFsm::OvixFsm(const char *file, Vzz_NetworkStruct *net, Vzz_FsmStruct *kitFsm, const NetlistRoles &roles)
    : VzzFsm(file, net, kitFsm, nullptr, roles) {
    CreateNameLists();
}

void OvixFsm::CreateNameLists() {
    workInputVars = Vzz_SimpleListCreate();
    workOutputVars = Vzz_SimpleListCreate();
    hiddenInputVars = Vzz_SimpleListCreate();
    hiddenOutputVars = Vzz_SimpleListCreate();
    for (int i = 0; i < 4; i++) {
        inputNames[i] = NameListCreate();
        outputNames[i] = NameListCreate();
    }
    SetWorkInterface(1);
}

OvixFsm::~OvixFsm() {
    for (Vzz_ListStruct *list : {workInputVars, workOutputVars, hiddenInputVars, hiddenOutputVars})
        Vzz_VzzDelete(list);
    for (int i = 0; i < 4; i++) {
        Vzz_VzzDelete(inputNames[i]);
        Vzz_VzzDelete(outputNames[i]);
    }
    if (visibleOutputIndex) Vzz_VzzDelete(visibleOutputIndex);
}

void OvixFsm::ClearSignalLists() {
    for (int i = 0; i < 4; i++) {
        Vzz_ListReset(inputNames[i]);
        Vzz_ListReset(outputNames[i]);
    }
}

void OvixFsm::SetWorkInterface(int kind) {
    if (kind == 0) return;
    workKind = kind;
    workInputs = ctrlInputs;
    workOutputs = ctrlOutputs;
    Vzz_ListReset(workInputVars);
    Vzz_ListReset(workOutputVars);
    Vzz_ListAddList(workInputVars, ctrlInputVars);
    Vzz_ListAddList(workOutputVars, ctrlOutputVars);
    if (kind != 2) return;
    workInputs.insert(workInputs.end(), testInputs.begin(), testInputs.end());
    Vzz_ListAddList(workInputVars, testInputVars);
    workOutputs.insert(workOutputs.end(), testOutputs.begin(), testOutputs.end());
    workOutputs.insert(workOutputs.end(), actionOutputs.begin(), actionOutputs.end());
    Vzz_ListAddList(workOutputVars, testOutputVars);
    Vzz_ListAddList(workOutputVars, actionOutputVars);
}

void OvixFsm::HideUserOutputList() {
    if (visibleOutputIndex) Vzz_VzzDelete(visibleOutputIndex);
    visibleOutputIndex = Vzz_HashTableCreate(Vzz_DefaultSignatureFn, Vzz_DefaultCmpFn);
    int position = 0;
    NameSet hidden(outputNames[HiddenNames]);
    for (Vzz_VertexStruct *o : workOutputs) {
        if (hidden.Has(Vzz_VertexGetName(o)))
            Vzz_OutputVertexUndeclare(o);
        else
            SetVisibleOutputIndex(o, position);
        position++;
    }
}

void OvixFsm::ResetUserOutputList() {
    for (Vzz_VertexStruct *o : workOutputs)
        if (!Vzz_VertexTestIsOutput(o)) Vzz_VertexDeclareAsOutput(o);
}

int OvixFsm::GetVisibleOutputIndex(Vzz_VertexStruct *vertex) const {
    Vzz_Ptr value = nullptr;
    if (!visibleOutputIndex || !Vzz_HashTableGetElt(visibleOutputIndex, vertex, &value)) return -1;
    return int(reinterpret_cast<std::intptr_t>(value));
}

void OvixFsm::SetVisibleOutputIndex(Vzz_VertexStruct *vertex, int index) {
    if (!visibleOutputIndex) visibleOutputIndex = Vzz_HashTableCreate(Vzz_DefaultSignatureFn, Vzz_DefaultCmpFn);
    Vzz_HashTableAddElt(visibleOutputIndex, vertex, reinterpret_cast<Vzz_Ptr>(std::intptr_t(index)));
}

namespace {

void HiddenVars(Vzz_NetworkStruct *network, Vzz_ListStruct *names, Vzz_ListStruct *work, Vzz_ListStruct *hidden) {
    std::unordered_set<Vzz_Ptr> workVars;
    for (Vzz_Cell w = Vzz_ListGetFirstCell(work); w; w = Vzz_CellGetNext(w)) workVars.insert(Vzz_CellGetElt(w));
    for (Vzz_Cell c = Vzz_ListGetFirstCell(names); c; c = Vzz_CellGetNext(c)) {
        const char *name = static_cast<const char *>(Vzz_CellGetElt(c));
        Vzz_VertexStruct *v = Vzz_NetworkGetVertexFromName(network, name);
        if (!v) continue;
        Vzz_Ptr var = AsPtr(Vzz_VertexGetBddVar(v));
        if (workVars.count(var)) Vzz_ListAddEltLast(hidden, var);
    }
}

}  // namespace

void OvixFsm::SetInputNameBddList() { HiddenVars(network, inputNames[HiddenNames], workInputVars, hiddenInputVars); }
void OvixFsm::SetOutputNameBddList() { HiddenVars(network, outputNames[HiddenNames], workOutputVars, hiddenOutputVars); }

double OvixFsm::GetStateSpaceSize() {
    if (stateCount < 0) stateCount = Vzz_BddGetOnsetSize(reachableStates, variableSets[0]);
    return stateCount;
}

const std::string &OvixFsm::GetStateSpaceSizeText() {
    if (stateCountText.empty()) stateCountText = Vzz_BddGetOnsetSizeText(reachableStates, variableSets[0]);
    return stateCountText;
}

void OvixFsm::PrintContents() const {
    auto names = [](const char *title, const Vzz_ListStruct *list) {
        std::cerr << title;
        for (Vzz_Cell c = Vzz_ListGetFirstCell(list); c; c = Vzz_CellGetNext(c))
            std::cerr << " " << static_cast<const char *>(Vzz_CellGetElt(c));
        std::cerr << "\n";
    };
    auto vars = [](const char *title, const Vzz_ListStruct *list) {
        std::cerr << title;
        for (Vzz_Cell c = Vzz_ListGetFirstCell(list); c; c = Vzz_CellGetNext(c))
            std::cerr << " " << Vzz_LabelGetIndex(static_cast<Vzz_Label>(Vzz_CellGetElt(c)));
        std::cerr << "\n";
    };
    names("Input Name List (SEE):", inputNames[SeenNames]);
    names("Input Name List (HIDE):", inputNames[HiddenNames]);
    names("Output Name List (SEE):", outputNames[SeenNames]);
    names("Output Name List (HIDE):", outputNames[HiddenNames]);
    vars("Hidden Input BDD List:", hiddenInputVars);
    vars("Hidden Output BDD List:", hiddenOutputVars);
    std::cerr << "Visible output vertex index hash table\n";
    // In work-output order, so that the dump does not depend on the table's.
    for (Vzz_VertexStruct *o : workOutputs) {
        int index = GetVisibleOutputIndex(o);
        if (index >= 0)
            std::cerr << " " << Vzz_VertexGetName(o) << "(" << Vzz_LabelGetIndex(Vzz_VertexGetBddVar(o)) << ")"
                      << " has index " << index << "\n";
    }
}

VertexList Vertices(const Vzz_ListStruct *list) {
    VertexList out;
    for (Vzz_Cell c = Vzz_ListGetFirstCell(list); c; c = Vzz_CellGetNext(c))
        out.push_back(static_cast<Vzz_VertexStruct *>(Vzz_CellGetElt(c)));
    return out;
}

Vzz_ListStruct *GetLatchSubstVarListFromNetworks(Vzz_NetworkStruct *a, Vzz_NetworkStruct *b) {
    Vzz_ListStruct *list = Vzz_SubstListCreate();
    for (Vzz_VertexStruct *latch : Vertices(Vzz_NetworkGetConstLatchList(a))) {
        Vzz_VertexStruct *w = Vzz_NetworkGetVertexFromName(b, Vzz_VertexGetName(latch));
        if (!w) continue;
        Vzz_Bdd atom = Vzz_BddCreateAtomic(Vzz_VertexGetBddVar(w));
        Vzz_ListAddEltLast(list, Vzz_SubstPairCreate(Vzz_VertexGetBddVar(latch), atom));
        Vzz_VzzDelete(atom);
    }
    return list;
}

MintermVars::MintermVars(Vzz_FsmStruct *fsm)
    : all(Vzz_SimpleListCreate()), latchVars(Vzz_SimpleListCreate()), inputVars(Vzz_SimpleListCreate()) {
    Vzz_NetworkStruct *network = Vzz_FsmGetConstNetwork(fsm);
    KitRef<Vzz_ListStruct> combinational(Vzz_NetworkGetCombinationalInputList(network));
    AddVars(all, Vertices(combinational));
    AddVars(latchVars, Vertices(Vzz_NetworkGetConstLatchList(network)));
    AddVars(inputVars, Vertices(Vzz_NetworkGetConstInputList(network)));
}

void CbfGetStateAndInputMinterms(const MintermVars &vars, const Vzz_CbfStruct *set, Vzz_ListStruct **state,
                                 Vzz_ListStruct **input) {
    KitRef<Vzz_ListStruct> minterm(Vzz_CbfGetOnsetMinterm(set, vars.all));
    KitRef<Vzz_ListStruct> latches(Vzz_MintermProjectOntoBddVarList(minterm, vars.latchVars));
    *input = Vzz_MintermProjectOntoBddVarList(minterm, vars.inputVars);
    *state = latches.Release();
}

void CbfGetStateAndInputMinterms(Vzz_FsmStruct *fsm, const Vzz_CbfStruct *set, Vzz_ListStruct **state,
                                 Vzz_ListStruct **input) {
    CbfGetStateAndInputMinterms(MintermVars(fsm), set, state, input);
}

std::vector<Vzz_Label> VarsInBddOrder(const Vzz_ListStruct *vars) {
    std::vector<Vzz_Label> sorted;
    for (Vzz_Cell c = Vzz_ListGetFirstCell(vars); c; c = Vzz_CellGetNext(c))
        sorted.push_back(static_cast<Vzz_Label>(Vzz_CellGetElt(c)));
    std::sort(sorted.begin(), sorted.end(),
              [](Vzz_Label a, Vzz_Label b) { return Vzz_LabelCompareOrder(a, b) < 0; });
    return sorted;
}

// --- InputCareSet -------------------------------------------------------------------------------

namespace {

// The atomic BDD of the variable of the vertex named name, or none when no vertex has that name.
bool NamedAtom(Vzz_NetworkStruct *network, const char *name, Vzz_Bdd *atom) {
    Vzz_VertexStruct *v = Vzz_NetworkGetVertexFromName(network, name);
    if (!v) return false;
    *atom = Vzz_BddCreateAtomic(Vzz_VertexGetBddVar(v));
    return true;
}

}  // namespace

InputCareSet::InputCareSet(OvixFsm *fsm, Vzz_ListStruct *zeroList, Vzz_ListStruct *oneList) : machine(fsm) {
    care = Vzz_VzzIdentity(Vzz_FsmGetConstInputCareSet(fsm->GetFsm()));
    Vzz_NetworkStruct *network = fsm->GetNetwork();
    // Names that no vertex carries (an empty name among them) narrow nothing.
    for (int pass = 0; pass < 2; pass++) {
        Vzz_ListStruct *list = pass == 0 ? zeroList : oneList;
        for (Vzz_Cell c = Vzz_ListGetFirstCell(list); c; c = Vzz_CellGetNext(c)) {
            Vzz_Bdd atom = 0;
            if (!NamedAtom(network, static_cast<const char *>(Vzz_CellGetElt(c)), &atom)) continue;
            Vzz_Bdd narrower = pass == 0 ? Vzz_BddSubtract(care, atom) : Vzz_BddAnd(care, atom);
            Vzz_VzzDelete(atom);
            Vzz_VzzDelete(care);
            care = narrower;
        }
    }
}

InputCareSet::~InputCareSet() { Vzz_VzzDelete(care); }

int InputCareSet::IsConsitent() const {
    return Vzz_BddTestAnd(care, Vzz_FsmGetConstInputCareSet(machine->GetFsm())) != Vzz_BddZero();
}

void InputCareSet::PutInStateSpace() {
    if (inStateSpace || !Vzz_FsmGetStatus(machine->GetFsm(), Vzz_cFsmReached)) return;
    Vzz_Bdd narrower = Vzz_BddAnd(machine->GetStateSpaceBdd(), care);
    Vzz_VzzDelete(care);
    care = narrower;
    inStateSpace = true;
}

void FillSignalListWithString(const char *text, Vzz_ListStruct *list) {
    std::string name;
    for (const char *p = text; *p; p++) {
        if (*p == ' ') {
            NameListAdd(list, name.c_str());
            name.clear();
        } else {
            name += *p;
        }
    }
    if (!name.empty()) NameListAdd(list, name.c_str());
}

}  // namespace ovix
