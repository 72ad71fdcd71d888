// The instantiation graph of the read modules and the expansion of each root into its instances.
//
// Every read module gets a ModuleEntry; every Run resolved to a module becomes an arrow (NodeRef).
// Each root module is expanded depth first into ExpansionEntry records, one per instance, in the
// order in which the binder numbers them.
#pragma once

#include <cstddef>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "tessil/arena.h"
#include "tessil/index.h"
#include "tolk/tables.h"

namespace tolk {

class ModuleEntry;

// An arrow: the called module's entry and the number of the Run statement in the caller.
struct NodeRef {
    ModuleEntry *entry;
    int number;
};

// One per module read: its marks are bytes, and its name is its module's.
class ModuleEntry {
public:
    explicit ModuleEntry(Module *m) : module(m) {}
    const char *Name() const { return module->name; }
    Module *module;
    std::vector<NodeRef> sons;
    ModuleEntry *next_same = nullptr;  // the next module read of the same name
    unsigned char open = 0;          // some Run of this module found no module
    unsigned char instantiated = 0;  // some Run of another module resolved to this entry
    unsigned char on_path = 0;       // being expanded (cycle test)
    unsigned char expanded = 0;
    int runs = 0;  // the Runs of the module, counted before its arrows are drawn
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

// A map of one instance from local entry numbers to bound ones, one per table. Its room is taken from
// the arena, as the instances live until the program ends, with its count in front of its entries: an
// empty map costs a pointer, which matters when a program has a hundred thousand instances of small
// modules, most of whose tables are empty.
template <class T> class NumberMap {
public:
    std::size_t size() const { return items ? std::size_t(Head()->count) : 0; }
    bool empty() const { return size() == 0; }
    T &operator[](std::size_t i) { return items[i]; }
    const T &operator[](std::size_t i) const { return items[i]; }
    const T *begin() const { return items; }
    const T *end() const { return items + size(); }
    // n entries of value. Room is taken anew only when the map grows past what it has held.
    void assign(std::size_t n, const T &value) {
        if (n == 0 && items == nullptr)
            return;
        if (items == nullptr || int(n) > Head()->room) {
            void *block = tessil::ArenaAllocatePacked(sizeof(Header) + n * sizeof(T));
            Header *head = new (block) Header{int(n), int(n)};
            items = reinterpret_cast<T *>(head + 1);
        }
        Head()->count = int(n);
        for (std::size_t i = 0; i < n; i++)
            items[i] = value;
    }

private:
    static_assert(std::is_trivially_copyable<T>::value && std::is_trivially_destructible<T>::value,
                  "a number map holds plain values");
    // Eight bytes, so the entries after it keep the alignment of the block.
    struct Header {
        int count;
        int room;
    };
    static_assert(sizeof(Header) % alignof(T) == 0, "the entries follow the count aligned");
    Header *Head() const { return reinterpret_cast<Header *>(items) - 1; }
    T *items = nullptr;
};

// The maps of the declarations of one instance: types, constants, functions, procedures, tasks and
// execs, which many modules have none of.
struct DeclarationMaps {
    NumberMap<Index> types;
    NumberMap<Expression *> constants;
    NumberMap<Index> functions;
    NumberMap<Index> procedures;
    NumberMap<Index> tasks;
    NumberMap<int> execs;
};
// The maps of an instance that has no declarations: empty, and never filled (see Declared).
extern DeclarationMaps NoDeclarations;

// The number maps of one instance: local entry number -> bound number, one map per table.
struct RenumTable {
    // Shared and empty until some declaration table of the module has an entry.
    DeclarationMaps *declared = &NoDeclarations;
    // The maps of the declarations, the instance's own once a map is to hold n > 0 entries: every map
    // is filled through here.
    DeclarationMaps &Declared(std::size_t n) {
        if (n > 0 && declared == &NoDeclarations)
            declared = new (tessil::ArenaAllocatePacked(sizeof(DeclarationMaps))) DeclarationMaps();
        return *declared;
    }
    NumberMap<Index> signals;
    NumberMap<int> signal_kinds;
    NumberMap<int> connected_signals;
    NumberMap<int> sensor_variables;
    NumberMap<int> variables;
    NumberMap<int> actions;
    int first_halt = 1;
    int first_statement = 1;
    int return_continuation = 0;
    int target_continuation = 0;
};

// What only an instance of a net module needs: the sons' signals connected to each local signal, the
// bound number of the first row of each local net (one more element: the number after the last), and
// the bound levels that local level 0 stands for, each with the connexion level of the Run that gave it
// and, for a level of the father's own list, its position there (-1 otherwise).
struct NetRenum {
    std::vector<std::vector<ConnectRef>> connect_refs;
    NumberMap<int> nets;
    std::vector<int> levels;
    struct LevelSource {
        int connexion_level;
        int father_position;
    };
    std::vector<LevelSource> level_sources;
};

// One instance of a root's tree.
class ExpansionEntry {
public:
    Module *module = nullptr;
    ExpansionEntry *father = nullptr;
    Run *run = nullptr;  // the Run statement or run of nets in the father that made this instance
    RenumTable renum;
    int level = 0;
    int number = 0;
    int offset = 0;  // bound number of the instance's instance-table entry 0
    int first_level = 1;  // net modules: the bound level of local level 1
    // The instances this one's Runs made, by Run; made with the first son, as most instances have none.
    std::unique_ptr<std::unordered_map<const Run *, ExpansionEntry *>> sons;

    bool isRoot() const { return level == 0; }
    // The net part, made when first asked for.
    NetRenum &Net() {
        if (!net)
            net.reset(new NetRenum);
        return *net;
    }
    // "/root/instance/...": each step the local name of the Run that made it, else its module's name.
    // Built when asked (messages, traces): kept in every instance it would cost the depth of the tree.
    std::string Path() const;

private:
    std::unique_ptr<NetRenum> net;
};

// One bound module of the output: a root and its instances, root first.
class ExpandedModule {
public:
    explicit ExpandedModule(int n) : number(n) {}
    int number;
    ModuleKind kind = ModuleKind::Ic;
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
