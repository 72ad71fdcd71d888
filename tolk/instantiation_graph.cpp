#include "tolk/instantiation_graph.h"

#include <cstdio>
#include <cstring>

#include "tessil/information.h"
#include "tolk/messages.h"
#include "tolk/options.h"
#include "tolk/source_locator.h"

namespace tolk {

DeclarationMaps NoDeclarations;

std::vector<ModuleEntry *> &TheModuleEntryList = *new std::vector<ModuleEntry *>;
std::vector<ExpandedModule *> &TheRootList = *new std::vector<ExpandedModule *>;

namespace {

ExpandedModule *CurrentRoot = nullptr;
int GlobalModuleIndex = 0;
int ModuleIndex = 0;
int LevelInTree = 0;

// The first and last entry of each module name; the others of the name follow the first in reading
// order. The lookups stay linear in the number of Runs; the map is dropped once the arrows are drawn.
std::unordered_map<const char *, std::pair<ModuleEntry *, ModuleEntry *>> EntriesByName;

// An ic or lc module runs ic or lc modules, a net module only net modules.
bool Compatible(ModuleKind kind1, ModuleKind kind2) {
    return kind1 == kind2 || (kind1 != ModuleKind::Net && kind2 != ModuleKind::Net);
}

bool IsMain(Module *m) {
    return m->flags & Module::MainFlag;
}

// Where the Run at statement number (net number in a net module) of the module sits.
SourceLocator RunLocator(Module *m, int number) {
    if (m->kind == ModuleKind::Net)
        return m->nets->Has(number) ? SourceLocator(m, (*m->nets)[number].pragmas) : SourceLocator();
    if (!m->statements->Has(number))
        return SourceLocator();
    return SourceLocator(m, (*m->statements)[number].pragmas);
}

Run *RunAt(Module *m, int number) {
    if (m->kind == ModuleKind::Net)
        return m->nets->Has(number) ? (*m->nets)[number].run_net : nullptr;
    if (!m->statements->Has(number))
        return nullptr;
    return (*m->statements)[number].AsRun();
}

void CheckMainModules() {
    slist_iterator next(&MainModuleList);
    while (const char *name = static_cast<const char *>(next())) {
        bool found = false;
        slist_iterator modules(&TheModuleList);
        while (Module *m = static_cast<Module *>(modules()))
            if (strcmp(m->name, name) == 0) {
                found = true;
                break;
            }
        if (!found)
            error.Arg(name).Print(ErrorNo::UnknownMainModule);
    }
}

void MakeModuleEntries() {
    slist_iterator next(&TheModuleList);
    while (Module *m = static_cast<Module *>(next())) {
        std::pair<ModuleEntry *, ModuleEntry *> &same = EntriesByName[m->name];
        if (same.first != nullptr) {
            SourceLocator where;
            if (m->instances->count > 0)
                where = SourceLocator(m, (*m->instances)[0].pragmas);
            if (Compatible(same.first->module->kind, m->kind)) {
                Locate(error, where).Arg(m->name).Print(ErrorNo::AlreadyDefinedModule);
                BadExit(1);
            }
            Locate(minor_warning, where).Arg(m->name).Print(MinorWarningNo::ModuleDefinedWithAnotherType);
        }
        ModuleEntry *entry = new ModuleEntry(m);
        m->module_entry = entry;
        TheModuleEntryList.push_back(entry);
        if (same.first == nullptr)
            same.first = entry;
        else
            same.second->next_same = entry;
        same.second = entry;
    }
}

ModuleEntry *LookUpSubmodule(Module *parent, const char *name, int number) {
    SourceLocator where = RunLocator(parent, number);
    auto found = EntriesByName.find(name);
    if (found == EntriesByName.end()) {
        Locate(minor_warning, where).Arg(name).Print(MinorWarningNo::NoModuleNamed);
        return nullptr;
    }
    for (ModuleEntry *candidate = found->second.first; candidate != nullptr; candidate = candidate->next_same) {
        if (!IsMain(candidate->module) && Compatible(candidate->module->kind, parent->kind))
            return candidate;
        Locate(minor_warning, where).Arg(name).Print(MinorWarningNo::IncompatibleModuleRejected);
    }
    Locate(minor_warning, where).Arg(name).Print(MinorWarningNo::NoModuleWithCorrectType);
    return nullptr;
}

// Each Run is read once: its record is freed as its arrow is drawn, and its room serves the instances.
// Each module's arrows take their room once: a module of a hundred thousand Runs would otherwise
// copy its arrows at every doubling.
void AddArrows() {
    slist_iterator count(&TheIncludeList);
    while (IncludeEntry *include = static_cast<IncludeEntry *>(count()))
        if (ModuleEntry *parent = include->module->module_entry)
            parent->runs++;
    for (ModuleEntry *entry : TheModuleEntryList)
        entry->sons.reserve(size_t(entry->runs));
    while (IncludeEntry *include = static_cast<IncludeEntry *>(TheIncludeList.get())) {
        std::unique_ptr<IncludeEntry> done(include);
        ModuleEntry *parent = include->module->module_entry;
        if (parent == nullptr) {
            InternalError("graph", 177, "graph/AddOneArrow: module not found");
            continue;
        }
        ModuleEntry *called = LookUpSubmodule(include->module, include->name, include->number);
        if (called != nullptr) {
            parent->sons.push_back(NodeRef{called, include->number});
            called->instantiated = 1;
        } else {
            parent->open = 1;
        }
    }
}

void AddNewGlobalMod() {
    CurrentRoot = new ExpandedModule(GlobalModuleIndex++);
    ModuleIndex = 0;
    TheRootList.push_back(CurrentRoot);
}

ExpansionEntry *AddNewMod(ModuleEntry *entry, ExpansionEntry *father, int number) {
    char text[1024];
    if (father != nullptr)
        snprintf(text, sizeof text, "Add: %s, father %s, inst. %d", entry->Name(), father->module->name, number);
    else
        snprintf(text, sizeof text, "Add root: %s", entry->Name());
    Trace(8, text);

    ExpansionEntry *e = new ExpansionEntry;
    e->module = entry->module;
    e->father = father;
    if (father != nullptr) {
        e->run = RunAt(father->module, number);
        if (e->run != nullptr) {
            if (!father->sons)
                father->sons.reset(new std::unordered_map<const Run *, ExpansionEntry *>);
            (*father->sons)[e->run] = e;
        }
    }
    e->level = LevelInTree;
    e->number = ModuleIndex++;
    if (CurrentRoot == nullptr)
        AddNewGlobalMod();
    CurrentRoot->expansions.push_back(e);
    if (entry->open)
        CurrentRoot->open = 1;
    return e;
}

// Reports the cycle through the entry: the Runs of one path from the entry back to it, innermost
// first, then ends the run. The search keeps its own stack; a dead end is not searched twice.
[[noreturn]] void ReportCycle(ModuleEntry *target) {
    struct Step {
        ModuleEntry *entry;
        size_t next;
    };
    std::vector<Step> path{{target, 0}};
    std::unordered_map<ModuleEntry *, bool> dead;
    bool found = false;
    while (!path.empty() && !found) {
        Step &top = path.back();
        if (top.next == top.entry->sons.size()) {
            dead[top.entry] = true;
            path.pop_back();
            continue;
        }
        ModuleEntry *son = top.entry->sons[top.next++].entry;
        if (son == target)
            found = true;
        else if (!dead.count(son))
            path.push_back(Step{son, 0});
    }
    std::string names;
    for (size_t i = path.size(); i-- > 0;) {
        const NodeRef &arrow = path[i].entry->sons[path[i].next - 1];
        Module *caller = path[i].entry->module;
        Locate(error, RunLocator(caller, arrow.number));
        // The argument texts stay within one message line of bounded length.
        if (names.size() + strlen(caller->name) + 2 <= 254) {
            error.Arg(caller->name);
            names += caller->name;
            names += ", ";
        }
    }
    error.Print(ErrorNo::CyclicInstantiation);
    BadExit(1);
}

// Depth first, pre-order, with an explicit stack: chains of Runs may be as long as the input.
void ExpandModule(ModuleEntry *start, ExpansionEntry *father, int number) {
    struct Frame {
        ModuleEntry *entry;
        ExpansionEntry *expansion;
        size_t next;
    };
    std::vector<Frame> stack;
    auto enter = [&](ModuleEntry *entry, ExpansionEntry *dad, int n) {
        if (entry->on_path)
            ReportCycle(entry);
        ExpansionEntry *e = AddNewMod(entry, dad, n);
        entry->expanded = 1;
        entry->on_path = 1;
        LevelInTree++;
        stack.push_back(Frame{entry, e, 0});
    };
    enter(start, father, number);
    while (!stack.empty()) {
        Frame &top = stack.back();
        if (top.next < top.entry->sons.size()) {
            const NodeRef &son = top.entry->sons[top.next++];
            enter(son.entry, top.expansion, son.number);
            continue;
        }
        LevelInTree--;
        top.entry->on_path = 0;
        stack.pop_back();
    }
}

void ExpandRoot(ModuleEntry *entry) {
    AddNewGlobalMod();
    LevelInTree = 0;
    ExpandModule(entry, nullptr, 0);
}

void ChooseRoots() {
    GlobalModuleIndex = 0;
    for (ModuleEntry *entry : TheModuleEntryList) {
        bool root;
        if (IsMain(entry->module))
            root = true;
        else if (MainModuleList.empty())
            root = !entry->instantiated;
        else
            root = MainModuleList.member(const_cast<char *>(entry->Name()));
        if (root)
            ExpandRoot(entry);
    }
    // Reachable only through a cycle: expanding them reports it.
    if (MainModuleList.empty())
        for (ModuleEntry *entry : TheModuleEntryList)
            if (entry->instantiated && !entry->expanded) {
                LevelInTree = 0;
                ExpandModule(entry, nullptr, 0);
            }
}

}  // namespace

void PrepareTheBind() {
    verbose.Print(VerboseNo::TopologicalAnalysis);
    if (!MainModuleList.empty())
        CheckMainModules();
    MakeModuleEntries();
    AddArrows();
    std::unordered_map<const char *, std::pair<ModuleEntry *, ModuleEntry *>>().swap(EntriesByName);
    ChooseRoots();
}

std::string ExpansionEntry::Path() const {
    std::vector<const char *> steps;
    for (const ExpansionEntry *e = this; e != nullptr; e = e->father)
        steps.push_back(e->run != nullptr && e->run->local_name != nullptr ? e->run->local_name : e->module->name);
    std::string path;
    for (size_t i = steps.size(); i-- > 0;)
        path.append("/").append(steps[i]);
    return path;
}

ExpansionEntry *FindMySon(ExpandedModule *, ExpansionEntry *father, Run *run) {
    if (!father->sons)
        return nullptr;
    auto found = father->sons->find(run);
    return found == father->sons->end() ? nullptr : found->second;
}

}  // namespace tolk
