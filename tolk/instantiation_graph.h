// The instantiation graph of the read modules and the expansion of each root into its instances.
//
// Every read module gets a ModuleEntry; every Run resolved to a module becomes an arrow (NodeRef).
// Each root module is expanded depth first into ExpansionEntry records, one per instance, in the
// order in which the binder numbers them.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "tessil/index.h"
#include "tolk/tables.h"

namespace tolk {

class ModuleEntry;

// An arrow: the called module's entry and the number of the Run statement in the caller.
struct NodeRef {
    ModuleEntry *entry;
    int number;
};

class ModuleEntry {
public:
    ModuleEntry(char *n, Module *m) : name(n), module(m) {}
    char *name;
    Module *module;
    int open = 0;          // some Run of this module found no module
    int instantiated = 0;  // some Run of another module resolved to this entry
    int on_path = 0;       // being expanded (cycle test)
    int expanded = 0;
    std::vector<NodeRef> sons;
};

// Binding kinds of the signal map.
enum SignalBinding { NOTDEF = -1, ORIGINAL = 0, CAPTURED = 1, CONNECTED = 2 };
// A variable that has no final variable.
const int VOIDNUM = -2;

class ExpansionEntry;

// A son's signal connected to a signal of its father: its local number in the son.
struct ConnectRef {
    int signal;
    ExpansionEntry *instance;
};

// The number maps of one instance: local entry number -> bound number, one vector per table.
struct RenumTable {
    std::vector<Index> types;
    std::vector<Expression *> constants;
    std::vector<Index> functions;
    std::vector<Index> procedures;
    std::vector<Index> tasks;
    std::vector<int> execs;
    std::vector<Index> signals;
    std::vector<int> signal_kinds;
    std::vector<int> connected_signals;
    std::vector<int> sensor_variables;
    std::vector<int> variables;
    std::vector<int> actions;
    int first_halt = 1;
    int first_statement = 1;
    int return_continuation = 0;
    int target_continuation = 0;
    // Net modules: the sons' signals connected to each local signal, and the bound number of the
    // first row of each local net (one more element: the number after the last).
    std::vector<std::vector<ConnectRef>> connect_refs;
    std::vector<int> nets;
};

// One instance of a root's tree.
class ExpansionEntry {
public:
    Module *module = nullptr;
    std::string path;
    ExpansionEntry *father = nullptr;
    Run *run = nullptr;  // the Run statement or run of nets in the father that made this instance
    RenumTable renum;
    int level = 0;
    int number = 0;
    int offset = 0;  // bound number of the instance's instance-table entry 0
    // Net modules: the bound level of local level 1, and the bound levels that local level 0 stands
    // for, each with the connexion level of the Run that gave it and, for a level of the father's own
    // list, its position there (-1 otherwise).
    int first_level = 1;
    std::vector<int> levels;
    struct LevelSource {
        int connexion_level;
        int father_position;
    };
    std::vector<LevelSource> level_sources;
    // The instances this one's Runs made, by Run; made with the first son, as most instances have none.
    std::unique_ptr<std::unordered_map<const Run *, ExpansionEntry *>> sons;

    bool isRoot() const { return level == 0; }
};

// One bound module of the output: a root and its instances, root first.
class ExpandedModule {
public:
    explicit ExpandedModule(int n) : number(n) {}
    int number;
    int kind = 0;
    int version = 0;
    int open = 0;  // some module of the tree has a Run that found no module
    int startpoint = 0;
    int goloops = 0;
    int exitlevels = 0;
    int signal_count = 0;
    int registers = 0;  // net modules: the registers of all instances
    int net_count = 0;
    std::vector<ExpansionEntry *> expansions;
};

// Never destroyed, as the modules they lead to: they live until the program ends.
extern std::vector<ModuleEntry *> &TheModuleEntryList;
extern std::vector<ExpandedModule *> &TheRootList;

// Builds the graph, reports duplicate modules and cycles, chooses and expands the roots.
void PrepareTheBind();

// The instance that the Run of the father made in this root, or none.
ExpansionEntry *FindMySon(ExpandedModule *root, ExpansionEntry *father, Run *run);

}  // namespace tolk
