// Frees a module that nothing reads again: -parseonly prints each module as it ends and keeps none,
// so a program of many modules runs in the memory of its largest one.
#include <algorithm>
#include <initializer_list>
#include <vector>

#include "tolk/tables.h"

namespace tolk {

namespace {

// What a module holds through its entries. Every pragma belongs to one list, but for a run
// statement's, which its entry shares; the nets of a run share the run, freed at its first net.
class Release {
public:
    void Pragmas(const PragmaList &list) {
        PragmaListIterator next(list);
        while (Pragma *p = next())
            delete p;
    }

    // The pragmas of lists that may hold the same ones, each freed once.
    void SharedPragmas(std::initializer_list<const PragmaList *> lists) {
        std::vector<Pragma *> pragmas;
        for (const PragmaList *list : lists) {
            PragmaListIterator next(*list);
            while (Pragma *p = next())
                pragmas.push_back(p);
        }
        std::sort(pragmas.begin(), pragmas.end());
        pragmas.erase(std::unique(pragmas.begin(), pragmas.end()), pragmas.end());
        for (Pragma *p : pragmas)
            delete p;
    }

    // Calls nest as deep as the input: the expressions still to free wait on a list.
    void Expressions(Expression *top) {
        std::vector<Expression *> open;
        if (top != nullptr)
            open.push_back(top);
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

    void List(ExpressionList *list) {
        std::vector<Expression *> open;
        Take(list, open);
        for (Expression *e : open)
            Expressions(e);
    }

    void Accesses(SignalAccessList *list) {
        if (list == nullptr)
            return;
        while (auto *a = static_cast<SignalAccess *>(list->get())) {
            Pragmas(a->pragmas);
            delete a;
        }
        delete list;
    }

    void Action(tolk::Action *a) {
        if (auto *call = dynamic_cast<CallAction *>(a)) {
            delete call->references;
            List(call->values);
        } else if (auto *comb = dynamic_cast<CombAction *>(a)) {
            Expressions(comb->value);
        } else if (auto *test = dynamic_cast<TestAction *>(a)) {
            Expressions(test->condition);
        }
        delete a;
    }

    void Instruction(tolk::Instruction *i) {
        if (auto *pause = dynamic_cast<Pause *>(i)) {
            delete pause->execs;
        } else if (auto *halt = dynamic_cast<Halt *>(i)) {
            delete halt->execs;
        } else if (auto *access = dynamic_cast<Access *>(i)) {
            Accesses(access->accesses);
        } else if (auto *scope = dynamic_cast<ScopeInstruction *>(i)) {
            Accesses(scope->accesses);
        } else if (auto *parallel = dynamic_cast<Parallel *>(i)) {
            delete parallel->branches;
        } else if (auto *fork = dynamic_cast<Fork *>(i)) {
            delete fork->branches;
        }
        if (auto *branch = dynamic_cast<BranchInstruction *>(i)) {
            Pragmas(branch->first_pragmas);
            Pragmas(branch->second_pragmas);
        }
        if (auto *present = dynamic_cast<Present *>(i))
            DestroyTree(present->condition);
        delete i;
    }

    void Renames(RenameList *list) {
        if (list == nullptr)
            return;
        while (void *e = list->get())
            delete static_cast<RenameEntry *>(e);
        delete list;
    }

    // The run's own lists; its pragmas are left to the caller.
    void Run(tolk::Run *run) {
        Renames(run->type_renames);
        Renames(run->function_renames);
        Renames(run->procedure_renames);
        Renames(run->task_renames);
        Renames(run->signal_renames);
        if (ConstantRenameList *list = run->constant_renames) {
            while (auto *e = static_cast<ConstantRenameEntry *>(list->get())) {
                Expressions(e->value);
                delete e;
            }
            delete list;
        }
    }

    // Each run is taken at its first net, and freed once no net of it is read any more.
    void Nets(NetTable &t) {
        std::vector<RunNet *> runs;
        t.ForEach([&](NetEntry &e) {
            Pragmas(e.pragmas);
            if (e.net != nullptr) {
                delete e.net->expr;
                delete e.net;
            }
            if (e.run_net != nullptr && e.run_net->number == e.number)
                runs.push_back(e.run_net);
        });
        for (RunNet *run : runs) {
            Run(run);
            Pragmas(run->pragmas);
            for (auto &level : run->sets)
                for (ConnexionSet *set : level.second) {
                    for (Connexion *c : set->connexions)
                        delete c;
                    delete set;
                }
            delete run;
        }
    }

private:
    static void Take(ExpressionList *list, std::vector<Expression *> &into) {
        if (list == nullptr)
            return;
        while (void *e = list->get())
            into.push_back(static_cast<Expression *>(e));
        delete list;
    }
};

}  // namespace

void ReleaseModule(Module *m) {
    Release r;
    m->instances->ForEach([&](InstanceEntry &e) { r.Pragmas(e.pragmas); });
    m->types->ForEach([&](TypeEntry &e) { r.Pragmas(e.pragmas); });
    m->constants->ForEach([&](ConstantEntry &e) {
        r.Expressions(e.value);
        r.Pragmas(e.pragmas);
    });
    m->functions->ForEach([&](FunctionEntry &e) {
        delete e.arguments;
        r.Pragmas(e.pragmas);
    });
    auto procedure = [&](ProcedureEntry &e) {
        delete e.references;
        delete e.values;
        r.Pragmas(e.pragmas);
    };
    m->procedures->ForEach(procedure);
    m->tasks->ForEach(procedure);
    m->execs->ForEach([&](ExecEntry &e) {
        delete e.references;
        r.List(e.values);
        r.Pragmas(e.pragmas);
    });
    m->variables->ForEach([&](VariableEntry &e) {
        r.Expressions(e.value);
        r.Pragmas(e.pragmas);
    });
    m->signals->ForEach([&](SignalEntry &e) { r.Pragmas(e.pragmas); });
    m->implications->ForEach([&](ImplicationEntry &e) { r.Pragmas(e.pragmas); });
    m->exclusions->ForEach([&](ExclusionEntry &e) {
        delete e.signals;
        r.Pragmas(e.pragmas);
    });
    m->actions->ForEach([&](ActionEntry &e) {
        if (e.action != nullptr)
            r.Action(e.action);
        r.Pragmas(e.pragmas);
    });
    m->halts->ForEach([&](HaltEntry &e) { r.Pragmas(e.pragmas); });
    m->statements->ForEach([&](StatementEntry &e) {
        if (RunStat *run = e.AsRun()) {
            r.Run(run);
            r.SharedPragmas({&run->pragmas, &e.pragmas});
            delete run;
            return;
        }
        if (tolk::Instruction *i = e.AsInstruction())
            r.Instruction(i);
        r.Pragmas(e.pragmas);
    });
    r.Nets(*m->nets);
    delete m->net_xrefs;
    m->DeleteOwnTables();
    delete m;
}

}  // namespace tolk
