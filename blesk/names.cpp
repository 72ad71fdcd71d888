/*
 * Makes the names blesk writes for nets, models, instances and files, and keeps the made net and
 * model names clear of the program's own. The first request that needs it gathers the program's
 * names from the module's tables into module.names; later requests share that state. A wanted text
 * then goes through NameSpace::Make, which remembers its answer, so asking again gives the same
 * name. Where texts clash, the outcome depends on which was asked for first. Instance and file
 * names are plain formatted texts with no such check.
 */
#include "blesk/names.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ostream>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "blesk/equation.h"
#include "blesk/instance.h"
#include "blesk/module.h"
#include "blesk/signal.h"
#include "support/netlist_roles.h"
#include "tessil/hooks.h"

namespace blesk {

namespace {

// Every text made, so that all stay reachable until the end of the run.
std::vector<char *> &Texts() {
    // The vector holds pointers, so its growth moves those and not the texts: a pointer returned
    // by Form stays good.
    static std::vector<char *> texts;
    return texts;
}

std::string CounterName(int n) { return "counter_Z" + std::to_string(n); }

// line goes into the internal error so that the report tells which of the name functions met the
// undefined index. Without this check the number would end up inside a net name.
int InstanceNumber(const Index &n, int line) {
    if (n.IsUndefined()) {
        InternalError("name", line, "undefined instance number");
        return -1;
    }
    return int(n);
}

}  // namespace

// Formats in two passes, the first to measure and the second to write. A va_list cannot be walked
// twice, hence the copy taken before the first pass. For "%s_%d" with "add" and 3 the length is 5,
// the buffer 6 bytes and the text add_3. A failed measure counts as length 0.
char *Form(const char *format, ...) {
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    int length = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    if (length < 0) length = 0;
    char *text = new char[std::size_t(length) + 1];
    std::vsnprintf(text, std::size_t(length) + 1, format, again);
    va_end(again);
    Texts().push_back(text);
    return text;
}

const char *ModuleGlobalName(const Module &module, const char *name) { return Form("__%s_%s", module.name, name); }
// For a module M the wanted text is __M_true_wire. FalseName uses the same family, and its
// different text is what keeps the two nets apart.
const char *TrueName(const Module &module) {
    return MadeNetName(module, Made::Constant, ModuleGlobalName(module, "true_wire"));
}
const char *FalseName(const Module &module) {
    return MadeNetName(module, Made::Constant, ModuleGlobalName(module, "false_wire"));
}

namespace {

// The one rule of the names the chain makes: the wanted text itself when free, else the text followed
// by "_<k>" for the first free k.
template <class Taken> std::string FirstFree(const std::string &wanted, const Taken &taken) {
    // The number is put after the wanted text, not after the last try: if a and a_1 are both
    // taken, the result is a_2, not a_1_2. The loop ends because the set of taken names is finite.
    std::string name = wanted;
    for (int k = 1; taken(name); ++k) name = wanted + '_' + std::to_string(k);
    return name;
}

}  // namespace

// One space of names: those of the program, never changed, and those the writer has made.
struct NameSpace {
    std::unordered_set<std::string> program;
    std::unordered_set<std::string> made;
    // By family and wanted text, the name made.
    std::unordered_map<std::string, const char *> given;

    bool Taken(const std::string &name) const { return program.count(name) || made.count(name); }

    // The key is the family character followed by the wanted text, so two families that want x_1
    // get different nets: the first gets x_1, the second x_1_1. If the first asks again, it finds
    // its entry in given and gets x_1 back. Without that map it would meet its own name in made
    // and be moved on to a new one.
    const char *Make(char family, const char *wanted) {
        std::string key(1, family);
        key += wanted;
        auto found = given.find(key);
        if (found != given.end()) return found->second;
        std::string name = FirstFree(wanted, [this](const std::string &n) { return Taken(n); });
        const char *text = Form("%s", name.c_str());
        made.insert(name);
        given.emplace(std::move(key), text);
        return text;
    }
};

struct Names {
    // Kept apart from nets.program, which also holds names given to equations: IsSignalNetName
    // must answer for signals alone.
    std::unordered_set<std::string> signalNets;
    // The input and output nets of each inputoutput signal.
    std::unordered_map<const Signal *, std::pair<const char *, const char *>> inputOutputNets;
    // Nets and models are separate spaces, so a net and a model may bear the same text without
    // either being renumbered.
    NameSpace nets;
    NameSpace models;
    const char *bootNet = nullptr;
    int fresh = 0;  // fresh nets drawn
    bool trueWireUsed = false;
    bool falseWireUsed = false;
};

namespace {

// The names of the module, gathered when first asked for (the module is read by then).
Names &NamesOf(const Module &module) {
    // Gathering happens once. A signal, equation or instance added to the module after the first
    // request would not be seen, and a made name could then clash with it.
    if (!module.names) {
        module.names = std::make_shared<Names>();
        Names &names = *module.names;
        const Module *m = &module;
        ::Table<Signal> *signals = m->signals;
        // Set aside until the other signals' names are in, so the result does not hang on table
        // order. With an inputoutput S and a plain signal S_IO_I, the nets of S become S_IO_I_1
        // and S_IO_O wherever the two stand in the table.
        std::vector<const Signal *> inputOutputs;
        for (int i = 0; signals && i < signals->Count(); ++i)
            if (Signal *s = signals->Get(i)) {
                if (s->Kind() == InputOutputSignalType)
                    inputOutputs.push_back(s);
                else if (s->name)  // a local or exception signal without a "name:" pragma has none to keep
                    names.signalNets.insert(s->name);
            }
        // An inputoutput's two nets are made from its name: they give way to the names the program
        // declares, and to those made before them.
        auto taken = [&names](const std::string &n) { return names.signalNets.count(n) != 0; };
        for (const Signal *s : inputOutputs) {
            const char *in = Form("%s", FirstFree(std::string(s->name) + "_IO_I", taken).c_str());
            names.signalNets.insert(in);
            const char *out = Form("%s", FirstFree(std::string(s->name) + "_IO_O", taken).c_str());
            names.signalNets.insert(out);
            names.inputOutputNets.emplace(s, std::make_pair(in, out));
        }
        // Copied after the loop above, so that made nets also give way to the two nets of an
        // inputoutput.
        names.nets.program = names.signalNets;
        // An action equation's net is its call wire: its own name is no net.
        for (int i = 0; m->equations && i < m->equations->GetSize(); ++i)
            if (Equation *e = m->equations->Get(i))
                if (!e->IsActionEquation())
                    if (const char *given = e->Pragmas() ? e->Pragmas()->GetName() : nullptr)
                        names.nets.program.insert(given);
        if (m->name) names.models.program.insert(m->name);
        for (int i = 0; m->instances && i < m->instances->Count(); ++i)
            if (Instance *instance = m->instances->Get(i)) {
                // Both forms are reserved: an instance A with index 2 blocks A_2 and A_2_body, so
                // a counter model can take neither.
                names.models.program.insert(InstanceName(*instance));
                names.models.program.insert(InstanceBodyName(*instance));
            }
    }
    return *module.names;
}

}  // namespace

const char *InputOutputNetName(const Module &module, const Signal &signal, bool inputSide) {
    // The signal must be an inputoutput from this module's table, and the very object, as the map
    // is keyed by address; for another one, at() throws std::out_of_range.
    const auto &nets = NamesOf(module).inputOutputNets.at(&signal);
    return inputSide ? nets.first : nets.second;
}

// The nets of the module's signals carry the program's own names; no net the writer names may take one.
bool IsSignalNetName(const Module &module, const char *name) { return NamesOf(module).signalNets.count(name) != 0; }

// Collects the signal nets whose names netlistroles would take for a role and marks them "none".
// When there are none the list stays empty and no role lines are written. Otherwise the true
// return and halting nets are put in front, so a reader can tell them from the lookalikes.
std::vector<std::pair<const char *, std::string>> Roles(const Module &module) {
    const Module &m = module;
    std::vector<std::pair<const char *, std::string>> roles;
    // InName and OutName may give the same text, and one line for a name is enough.
    std::unordered_set<std::string> seen;
    ::Table<Signal> *signals = m.signals;
    for (int i = 0; signals && i < signals->Count(); ++i)
        if (Signal *s = signals->Get(i))
            for (const char *name : {s->InName(), s->OutName()})
                if (name && netlistroles::TakesARole(name) && seen.insert(name).second)
                    roles.emplace_back("none", name);
    if (roles.empty()) return roles;
    // Reached only when a signal was listed; from here on returnIndex and halting must refer to
    // existing equations.
    roles.insert(roles.begin(), {{"return", m.EquationOfIndex(m.returnIndex).Name()},
                                 {"halting", m.EquationOfIndex(m.halting).Name()}});
    return roles;
}

std::string RoleComment(const std::pair<const char *, std::string> &role) {
    return netlistroles::RoleLine(role.first, role.second);
}

void PrintRoleComments(std::ostream &os, const Module &module) {
    for (const auto &role : Roles(module)) os << RoleComment(role) << '\n';
}

// Gives a new net at each call, unlike MadeNetName, as fresh only goes up. Numbering starts after
// the variables: with 4 of them in module M the first try is __M_5, and if that is taken, __M_6.
// The result goes into made, so later requests of either kind avoid it.
const char *NewVariableName(const Module &module) {
    Names &names = NamesOf(module);
    int variables = module.variables ? module.variables->Count() : 0;
    const char *name;
    do {
        ++names.fresh;
        name = Form("__%s_%d", module.name, variables + names.fresh);
    } while (names.nets.Taken(name));
    names.nets.made.insert(name);
    return name;
}

const char *MadeNetName(const Module &module, Made family, const char *wanted) {
    return NamesOf(module).nets.Make(char(family), wanted);
}

// Draws from the models space, not the nets. For n = 3 the wanted text is counter_Z3, the same
// that NewCounterName copies, but here it may gain a suffix.
const char *CounterModelName(const Module &module, int n) {
    return NamesOf(module).models.Make(char(Made::CounterModel), CounterName(n).c_str());
}

bool IsBootEquationName(const char *given) { return given && !std::strcmp(given, GlobalBootName()); }
// Stores the pointer and not a copy, so the text has to live as long as the module's names are
// used; one made by Form does.
void SetBootNetName(const Module &module, const char *net) { NamesOf(module).bootNet = net; }
// Returns a reference, so the same call serves to set the flag and to read it. It starts false for
// each module.
bool &TrueWireUsed(const Module &module) { return NamesOf(module).trueWireUsed; }
bool &FalseWireUsed(const Module &module) { return NamesOf(module).falseWireUsed; }

// Until SetBootNetName has been called, the answer is the fixed global name, so the order of the
// two calls matters.
const char *BootNetName(const Module &module) {
    const char *net = NamesOf(module).bootNet;
    return net ? net : GlobalBootName();
}

// Takes the index value as it is, without the undefined check of InstanceNumber.
const char *InstanceName(const char *name, const Index &n) { return Form("%s_%d", name, n.Value()); }
const char *InstanceBodyName(const char *name, const Index &n) { return Form("%s_%d_body", name, n.Value()); }
const char *InstanceName(const Instance &instance) { return InstanceName(instance.Name(), instance.index); }
const char *InstanceBodyName(const Instance &instance) { return InstanceBodyName(instance.Name(), instance.index); }
const char *PackageInstanceName(const char *base, const char *name) { return Form("%s.%s", base, name); }
const char *PackageInstanceName(const char *base, const Instance &instance) {
    return PackageInstanceName(base, InstanceName(instance));
}
// With out, add and blif this gives out/add.blif; the slash and the dot are added here, so the
// arguments come without them.
const char *NewFileName(const char *dir, const char *stem, const char *suffix) {
    return Form("%s/%s.%s", dir, stem, suffix);
}
const char *NewFileName(const char *stem, const char *suffix) { return Form("%s.%s", stem, suffix); }

// For f and instance 3 the wanted text is f_3_IN; the output and action wires below want f_3_OUT
// and f_3. Each has its own family, so equal texts from two of them still lead to separate nets.
const char *TestInWireName(const Module &module, const char *name, const Index &instance) {
    return MadeNetName(module, Made::TestIn, Form("%s_%d_IN", name, InstanceNumber(instance, 170)));
}
const char *TestOutWireName(const Module &module, const char *name, const Index &instance) {
    return MadeNetName(module, Made::TestOut, Form("%s_%d_OUT", name, InstanceNumber(instance, 177)));
}
const char *ActionWireName(const Module &module, const char *name, const Index &instance) {
    return MadeNetName(module, Made::ActionWire, Form("%s_%d", name, InstanceNumber(instance, 184)));
}

// The copy is made with new[] and not entered in Texts, so unlike the results of Form it belongs
// to the caller.
char *NewCounterName(int n) {
    std::string text = CounterName(n);
    char *copy = new char[text.size() + 1];
    std::memcpy(copy, text.c_str(), text.size() + 1);
    return copy;
}

const char *DszResetWireName(const Module &module, const Index &counter) {
    return MadeNetName(module, Made::DszReset, Form("DszReset_%d", counter.Value()));
}
const char *GlobalBootName() { return "GLOBAL_BOOT_"; }

const char *RelationInputName(const Module &module, const char *signal) {
    return MadeNetName(module, Made::Relation, Form("%s_I__", signal));
}
// Shares its family with the other Relation names, and equal wanted texts there mean one net.
// Prefix and number are simply joined, so r with 12 and r1 with 2 both ask for r12 and get the
// same net; callers need prefixes that cannot meet this way.
const char *RelationNetName(const Module &module, const char *prefix, int n) {
    return MadeNetName(module, Made::Relation, Form("%s%d", prefix, n));
}
const char *RelationFilterName(const Module &module) { return MadeNetName(module, Made::Relation, "_REL_FILTER_"); }
// NULL is an ordinary text here, not a null pointer: if the program has a net of that name, the
// result is NULL_1, or the next free number.
const char *BootSourceName(const Module &module) { return MadeNetName(module, Made::BootEnvironment, "NULL"); }

}  // namespace blesk
