/*
 * Builds the instance tree and answers questions about whole subtrees. LinkInstances hands each
 * father its sons and then sets the paths that the distribution reads. Emptiness and latches
 * depend on the equations filed in the instances, so they are asked for after the distribution.
 * The walks keep their own stacks.
 */
#include "blesk/instance.h"

#include <utility>

#include "blesk/messages.h"
#include "blesk/module.h"
#include "tessil/hooks.h"

namespace blesk {

namespace {

// The first locator of that kind, or an undefined one.
LcPragma Locator(const PragmaList *pragmas, int kind) {
    auto *pragma = dynamic_cast<LcPragma *>(pragmas->GetPragmaOfKind(kind));
    return pragma ? LcPragma(*pragma) : LcPragma();
}

}  // namespace

Instance::Instance(const Index &number, char *instanceName, char *moduleName, const Index &father, char *directory,
                   char *fileName, PragmaList *pragmas)
    : IndexEntry(number, pragmas), instanceName(instanceName), moduleName(moduleName), father(father),
      directory(directory), fileName(fileName), endLc(Locator(pragmas, Pragma::LcEndPragmaKind)),
      instanceLc(Locator(pragmas, Pragma::InstancePragmaKind)) {}

// The two flags part later: SetRecEmpty also clears empty for an equation further down, while
// noOwnEquations speaks of this instance alone.
void Instance::AddEquation(Equation &equation) {
    equations.push_back(&equation);
    empty = 0;
    noOwnEquations = 0;
}

// Down the tree without recursion: the depth of the tree is the input's.
void Instance::SetPath() {
    // The root is marked by being its own father, and paths start from it.
    if (father != index) InternalError("instance", 96, "the root's father is not the root");
    path = {index.Value()};
    // Each son's path is its father's and its own number: fathers are done before their sons.
    std::vector<std::pair<Instance *, Instance *>> work;
    for (auto it = sons.rbegin(); it != sons.rend(); ++it) work.emplace_back(*it, this);
    while (!work.empty()) {
        auto [instance, up] = work.back();
        work.pop_back();
        // With a father's path {0,2}, son 5 gets {0,2,5}.
        instance->path = up->path;
        instance->path.push_back(instance->index.Value());
        for (auto it = instance->sons.rbegin(); it != instance->sons.rend(); ++it) work.emplace_back(*it, instance);
    }
}

int Instance::SetRecEmpty() {
    // Post-order without recursion: every son is settled before its father.
    std::vector<std::pair<Instance *, bool>> work{{this, false}};
    while (!work.empty()) {
        auto [instance, visited] = work.back();
        work.pop_back();
        if (!visited) {
            instance->leaf = instance->sons.empty();
            // Pushed again beneath its sons, the instance comes back only when they are all
            // settled.
            work.emplace_back(instance, true);
            for (auto it = instance->sons.rbegin(); it != instance->sons.rend(); ++it) work.emplace_back(*it, false);
        } else {
            // The flag is only ever cleared here, so an instance with equations of its own stays
            // non-empty.
            for (Instance *son : instance->sons)
                if (!son->empty) instance->empty = 0;
        }
    }
    return empty;
}

// The answer for the instances below is kept after the first request, so ask only once the
// registers are distributed.
int Instance::Latches() {
    if (localLatches) return 1;
    if (latchesKnown) return latchesBelow;
    // The sons' answers first, deepest first, without recursion.
    std::vector<Instance *> order, work{this};
    while (!work.empty()) {
        Instance *instance = work.back();
        work.pop_back();
        // An instance whose answer is already decided is not opened further.
        if (instance->localLatches || instance->latchesKnown) continue;
        order.push_back(instance);
        for (Instance *son : instance->sons) work.push_back(son);
    }
    // Fathers precede their sons in the list, so the reverse walk finds each son's answer ready.
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        Instance *instance = *it;
        instance->latchesKnown = 1;
        for (Instance *son : instance->sons)
            if (son->localLatches || son->latchesBelow) {
                instance->latchesBelow = 1;
                break;
            }
    }
    return latchesBelow;
}

// A port may not be both input and output of one instance, so the other table is checked first.
void Instance::AddPort(PortHTable &table, PortHTable &opposite, Port *port, const Index &equation) {
    if (opposite.Exist(port))
        InputOutputPort_Fatal(port->Text().c_str(), equation.Value(), index.Value());
    table += port;
}

void LinkInstances(Module &module) {
    BleskInstanceTable *table = module.instances;
    if (!table || table->Count() == 0) EmptyInstanceTable_Fatal();
    int n = table->Count(), r = table->root.Value();
    for (int i = 0; i < n; ++i) {
        Instance *instance = table->Get(i);
        // The root is skipped because, as its own father, it would become its own son and the
        // walks would not end.
        if (i == r || !instance) continue;
        if (Instance *father = table->Get(instance->father.Value())) father->AddSon(*instance);
    }
    // Paths come last, since the walk reaches only sons already linked.
    module.RootInstance().SetPath();
}

void CheckEmptyness(Module &module) { module.RootInstance().SetRecEmpty(); }

}  // namespace blesk
