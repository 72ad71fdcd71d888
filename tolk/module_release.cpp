// Frees a module that nothing reads again: -parseonly prints each module as it ends and keeps none,
// so a program of many modules runs in the memory of its largest one. The same functions free the
// parts of a line the reader refuses or replaces.
#include <algorithm>
#include <initializer_list>
#include <vector>

#include "tolk/reader_state.h"
#include "tolk/release.h"
#include "tolk/shared_locators.h"

namespace tolk {

namespace {

// While a whole module is released, the locators its entries share, each taken once at the end.
std::vector<Pragma *> *module_locators = nullptr;

// A shared locator dropped outside a whole module's release (a replaced entry, a refused line) may
// still be held by another entry of its module: it waits for its module's release. One dropped while
// no module is read is held by nothing but dropped lines and a released module.
struct Orphan {
    Module *module;
    Pragma *locator;
};
std::vector<Orphan> orphans;
// The locators of released modules, freed as the next module starts: lines of a forgotten module
// that the reader drops after it may still name them.
std::vector<Pragma *> released;

void FreePragma(Pragma *p) {
    if (!IsSharedLocator(p))
        delete p;
    else if (module_locators != nullptr)
        module_locators->push_back(p);
    else
        orphans.push_back(Orphan{TheModule, p});
}

// The orphans of the module (null: of no module), taken out of the list.
void TakeOrphans(const Module *m, std::vector<Pragma *> &into) {
    size_t kept = 0;
    for (const Orphan &o : orphans)
        if (o.module == m)
            into.push_back(o.locator);
        else
            orphans[kept++] = o;
    orphans.resize(kept);
}

// Each pragma once, however many times it was given.
void KeepEachOnce(std::vector<Pragma *> &pragmas) {
    std::sort(pragmas.begin(), pragmas.end());
    pragmas.erase(std::unique(pragmas.begin(), pragmas.end()), pragmas.end());
}

void DeleteOnce(std::vector<Pragma *> &pragmas) {
    KeepEachOnce(pragmas);
    for (Pragma *p : pragmas)
        delete p;
}

void FreeOnce(std::vector<Pragma *> &pragmas) {
    KeepEachOnce(pragmas);
    for (Pragma *p : pragmas)
        FreePragma(p);
}

// The pragmas of lists that may hold the same ones, each freed once.
void SharedPragmas(std::initializer_list<const PragmaList *> lists) {
    std::vector<Pragma *> pragmas;
    for (const PragmaList *list : lists) {
        PragmaListIterator next(*list);
        while (Pragma *p = next())
            pragmas.push_back(p);
    }
    FreeOnce(pragmas);
}

void Take(ExpressionList *list, std::vector<Expression *> &into) {
    if (list == nullptr)
        return;
    while (void *e = list->get())
        into.push_back(static_cast<Expression *>(e));
    delete list;
}

void Expressions(std::vector<Expression *> &open) {
    while (!open.empty()) {
        Expression *e = open.back();
        open.pop_back();
        if (e->giveType() == Expression::CallKind) {
            auto *call = static_cast<ExprFunctionCall *>(e);
            Take(call->arguments, open);
            call->arguments = nullptr;
        }
        delete e;
    }
}

void Nets(NetTable &t) {
    t.ForEach([&](NetEntry &e) {
        ReleasePragmas(e.pragmas);
        ReleaseNet(e.net);
    });
    for (RunNet *run : t.runs) {
        ReleasePragmas(run->pragmas);
        ReleaseRun(run);
    }
}

// Frees the entry's pragmas and empties its list.
void Drop(PragmaList &list) {
    ReleasePragmas(list);
    list = PragmaList();
}

}  // namespace

void ReleasePragmas(const PragmaList &list) {
    PragmaListIterator next(list);
    while (Pragma *p = next())
        FreePragma(p);
}

void ReleasePragmaList(PragmaList *list) {
    if (list == nullptr)
        return;
    ReleasePragmas(*list);
    delete list;
}

void ReleaseExpression(Expression *e) {
    std::vector<Expression *> open;
    if (e != nullptr)
        open.push_back(e);
    Expressions(open);
}

void ReleaseExpressionList(ExpressionList *list) {
    std::vector<Expression *> open;
    Take(list, open);
    Expressions(open);
}

void ReleaseAction(Action *a) {
    if (a == nullptr)
        return;
    switch (a->giveType()) {
    case Action::CallKind: {
        auto *call = static_cast<CallAction *>(a);
        delete call->references;
        ReleaseExpressionList(call->values);
        break;
    }
    case Action::CombKind: ReleaseExpression(static_cast<CombAction *>(a)->value); break;
    case Action::TestKind: ReleaseExpression(static_cast<TestAction *>(a)->condition); break;
    default: break;
    }
    delete a;
}

void ReleaseInstruction(Instruction *i) {
    if (i == nullptr)
        return;
    switch (i->giveType()) {
    case Instruction::PauseKind: delete static_cast<Pause *>(i)->execs; break;
    case Instruction::HaltKind: delete static_cast<Halt *>(i)->execs; break;
    case Instruction::AccessKind: ReleaseAccesses(static_cast<Access *>(i)->accesses); break;
    case Instruction::SigscopeKind:
    case Instruction::TrapscopeKind: ReleaseAccesses(static_cast<ScopeInstruction *>(i)->accesses); break;
    case Instruction::ParallelKind:
    case Instruction::EndScopeKind: delete static_cast<Parallel *>(i)->branches; break;
    case Instruction::ForkKind: delete static_cast<Fork *>(i)->branches; break;
    case Instruction::TestKind:
    case Instruction::PresentKind: {
        auto *branch = static_cast<BranchInstruction *>(i);
        ReleasePragmas(branch->first_pragmas);
        ReleasePragmas(branch->second_pragmas);
        if (i->giveType() == Instruction::PresentKind)
            DestroyTree(static_cast<Present *>(i)->condition);
        break;
    }
    default: break;
    }
    delete i;
}

void ReleaseAccess(SignalAccess *a) {
    if (a == nullptr)
        return;
    ReleasePragmas(a->pragmas);
    delete a;
}

void ReleaseAccesses(SignalAccessList *list) {
    if (list == nullptr)
        return;
    while (auto *a = static_cast<SignalAccess *>(list->get()))
        ReleaseAccess(a);
    delete list;
}

void ReleaseRename(RenameEntry *e) {
    delete e;
}

// Frees each entry of a renaming list through release, then the list itself.
template <class Entry, class List> void ReleaseEach(List *list, void (*release)(Entry *)) {
    if (list == nullptr)
        return;
    while (void *e = list->get())
        release(static_cast<Entry *>(e));
    delete list;
}

void ReleaseRenames(RenameList *list) {
    ReleaseEach(list, ReleaseRename);
}

void ReleaseConstantRename(ConstantRenameEntry *e) {
    if (e == nullptr)
        return;
    ReleaseExpression(e->value);
    delete e;
}

void ReleaseConstantRenames(ConstantRenameList *list) {
    ReleaseEach(list, ReleaseConstantRename);
}

void ReleaseNet(StandardNet *net) {
    if (net == nullptr)
        return;
    delete net->expr;
    delete net;
}

void ReleaseConnexions(ConnexionList *list) {
    if (list == nullptr)
        return;
    for (Connexion *c : *list)
        delete c;
    delete list;
}

void ReleaseRun(Run *run) {
    if (run == nullptr)
        return;
    ReleaseRenames(run->renames->type_renames);
    ReleaseRenames(run->renames->function_renames);
    ReleaseRenames(run->renames->procedure_renames);
    ReleaseRenames(run->renames->task_renames);
    ReleaseRenames(run->renames->signal_renames);
    ReleaseConstantRenames(run->renames->constant_renames);
    if (run->giveType() == Run::RunNetKind) {
        for (auto &level : static_cast<RunNet *>(run)->sets)
            for (ConnexionSet *set : level.second) {
                for (Connexion *c : set->connexions)
                    delete c;
                delete set;
            }
    }
    delete run;
}

void ReleaseEntry(InstanceEntry &e) {
    Drop(e.pragmas);
}

void ReleaseEntry(TypeEntry &e) {
    Drop(e.pragmas);
}

void ReleaseEntry(ConstantEntry &e) {
    ReleaseExpression(e.value);
    e.value = nullptr;
    Drop(e.pragmas);
}

void ReleaseEntry(FunctionEntry &e) {
    delete e.arguments;
    e.arguments = nullptr;
    Drop(e.pragmas);
}

void ReleaseEntry(ProcedureEntry &e) {
    delete e.references;
    delete e.values;
    e.references = e.values = nullptr;
    Drop(e.pragmas);
}

void ReleaseEntry(ExecEntry &e) {
    delete e.references;
    e.references = nullptr;
    ReleaseExpressionList(e.values);
    e.values = nullptr;
    Drop(e.pragmas);
}

void ReleaseEntry(VariableEntry &e) {
    ReleaseExpression(e.value);
    e.value = nullptr;
    Drop(e.pragmas);
}

void ReleaseEntry(SignalEntry &e) {
    Drop(e.pragmas);
}

void ReleaseEntry(ImplicationEntry &e) {
    Drop(e.pragmas);
}

void ReleaseEntry(ExclusionEntry &e) {
    delete e.signals;
    e.signals = nullptr;
    Drop(e.pragmas);
}

void ReleaseEntry(HaltEntry &e) {
    Drop(e.pragmas);
}

void ReleaseEntry(ActionEntry &e) {
    ReleaseAction(e.action);
    e.action = nullptr;
    Drop(e.pragmas);
}

void ReleaseEntry(StatementEntry &e) {
    if (RunStat *run = e.AsRun()) {
        SharedPragmas({&run->pragmas, &e.pragmas});
        e.pragmas = PragmaList();
        ReleaseRun(run);
    } else {
        ReleaseInstruction(e.AsInstruction());
        Drop(e.pragmas);
    }
    e.instruction = nullptr;
    e.run = 0;
}

void ReleaseModule(Module *m) {
    std::vector<Pragma *> locators;
    TakeOrphans(m, locators);
    module_locators = &locators;
    m->instances->ForEach([](InstanceEntry &e) { ReleaseEntry(e); });
    m->types->ForEach([](TypeEntry &e) { ReleaseEntry(e); });
    m->constants->ForEach([](ConstantEntry &e) { ReleaseEntry(e); });
    m->functions->ForEach([](FunctionEntry &e) { ReleaseEntry(e); });
    m->procedures->ForEach([](ProcedureEntry &e) { ReleaseEntry(e); });
    m->tasks->ForEach([](ProcedureEntry &e) { ReleaseEntry(e); });
    m->execs->ForEach([](ExecEntry &e) { ReleaseEntry(e); });
    m->variables->ForEach([](VariableEntry &e) { ReleaseEntry(e); });
    m->signals->ForEach([](SignalEntry &e) { ReleaseEntry(e); });
    m->implications->ForEach([](ImplicationEntry &e) { ReleaseEntry(e); });
    m->exclusions->ForEach([](ExclusionEntry &e) { ReleaseEntry(e); });
    m->actions->ForEach([](ActionEntry &e) { ReleaseEntry(e); });
    m->halts->ForEach([](HaltEntry &e) { ReleaseEntry(e); });
    m->statements->ForEach([](StatementEntry &e) { ReleaseEntry(e); });
    Nets(*m->nets);
    delete m->net_xrefs;
    m->DeleteOwnTables();
    delete m;
    module_locators = nullptr;
    // The module being read may be the one released: its places are gone.
    ForgetSharedLocators();
    released.insert(released.end(), locators.begin(), locators.end());
}

void ReleaseDroppedLocators() {
    std::vector<Pragma *> dropped;
    dropped.swap(released);
    TakeOrphans(nullptr, dropped);
    DeleteOnce(dropped);
}

}  // namespace tolk
