// The reader's actions for the nets section of a net module: net lines, runs of nets with their
// connexion sets, the per-signal cross-references, and the dummy nets of nets never given.
#include <cstdio>
#include <string>

#include "tolk/binder.h"
#include "tolk/hash_table.h"
#include "tolk/messages.h"
#include "tolk/module_builder.h"
#include "tolk/options.h"
#include "tolk/reader_state.h"
#include "tolk/release.h"
#include "tolk/tables.h"

namespace tolk {

namespace {

// Numbers the dummy nets of the whole run.
int DummyNetCounter = 1;

// The format must take exactly one int. A longer result would be cut at 63 characters, which the
// messages here stay below.
std::string Format(const char *format, int n) {
    char text[64];
    snprintf(text, sizeof text, format, n);
    return text;
}

// The cast is unchecked: its callers count on CreateRunNet having set CurrentRun to the RunNet
// being read.
RunNet *CurrentRunNet() {
    return static_cast<RunNet *>(CurrentRun);
}

// The signal's cross-reference learns one more net of the signal.
void AddXref(Module *m, int n, StandardNet *net) {
    // A signal that is no integer index has no place in the table, so its net is left out of the
    // cross-references.
    if (m->net_xrefs == nullptr || !net->signal.IsInteger())
        return;
    int s = net->signal.Value();
    // Only a signal that has its line takes room: the count alone could be any size.
    if (!m->signals->Has(s) || (*m->signals)[s].number < 0)
        return;
    if (s >= int(m->net_xrefs->size()))
        m->net_xrefs->resize(s + 1);
    NetXref &x = (*m->net_xrefs)[s];
    int level = net->incarnation.level, depth = net->incarnation.depth;
    int t = net->giveType();
    // Kinds numbered up to UpdatedInput are used directly as the first index of x.interface, so
    // this test and that array depend on the order of the enum. Levels 0 and 1 are recorded; a
    // negative level is passed over silently.
    if (t <= StandardNet::UpdatedInput) {
        if (depth > 1)
            InputError(m, Format("interface net %d with depth > 1", n).c_str());
        else if (level > 1)
            InputError(m, "interface net with level > 1");
        else if (level >= 0)
            x.interface[t][level] = n;
    } else if (t == StandardNet::SignalTrace) {
        x.trace = n;
    } else if (t == StandardNet::PresenceSignal || t == StandardNet::UpdatedSignal) {
        // The first presence or updated net of a signal fixes its depth, -1 meaning none seen yet.
        // If that depth is 2, later nets of the signal must also say 2 and may sit at levels 0 to
        // 2; one with depth 3 is reported and not recorded.
        if (x.depth == -1) {
            x.depth = depth;
        } else if (x.depth != depth) {
            InputError(m, Format("inconsistent depth for signal net %d", n).c_str());
            return;
        }
        if (level >= 0 && level <= depth)
            (t == StandardNet::PresenceSignal ? x.presence : x.updated)[level] = n;
    } else {
        InternalError("gram_act", 252, Format("AddXref: wrong type for signal net %d", n).c_str());
    }
}

}  // namespace

void InputWarning(Module *module, const char *text) {
    warning.Arg(module->name).Arg(text).Print(WarningNo::ProblemInInputCode);
}

// Has to run before the first net line: the checks and fillers below use TheModule->nets without
// testing it for null.
void CreateNetTable(int nets, int registers, int signals) {
    TheModule->nets = new NetTable(nets, registers, signals);
}

// Only the number is checked against the table, not whether that net's line was read, so an
// expression may name a net given further on. An index that is no integer passes.
bool IsNet(Index net) {
    return !net.IsInteger() || TheModule->nets->Has(net.Value());
}

// The bound is inclusive: in a table of 5 nets, levels 0 to 5 pass and 6 fails.
bool IsNetLevel(int level) {
    return level >= 0 && level <= TheModule->nets->count;
}

bool AreNets(const NetIndexList *nets) {
    for (const Index &n : *nets)
        if (!IsNet(n))
            return false;
    return true;
}

bool NetExprOk(const NetExpr *expr) {
    for (const SignedNetExpr &o : expr->operands)
        if (!IsNet(o.net))
            return false;
    return true;
}

bool FillNet(int n, StandardNet *net, PragmaList *p) {
    Module *m = TheModule;
    NetTable &t = *m->nets;
    // A refused line takes nothing: the grammar frees its parts.
    if (!t.Has(n))
        return false;
    NetEntry &e = t[n];
    if (e.run)
        InputWarning(m, Format("Net %d inside Run range", n).c_str());
    // A second line of the number replaces the first.
    ReleaseNet(e.net);
    ReleasePragmas(e.pragmas);
    e.number = n;
    e.net = net;
    // Clearing run_net and run detaches the number from a run that had claimed it, so the binder
    // reads the level from the net's own incarnation.
    e.run_net = nullptr;
    e.run = 0;
    e.pragmas = PragmaList();
    if (p != nullptr) {
        e.pragmas = *p;
        delete p;
    }
    if (net->giveType() == StandardNet::Control) {
        int level = net->incarnation.level, depth = net->incarnation.depth;
        if (level > 1 || depth > 1)
            InputError(m, Format("Incorrect incarnation in net %d", n).c_str());
        // A control net with level 1 and depth 2 is reported above but still recorded here, since
        // its level fits the two columns.
        if (level == 0 || level == 1)
            t.controls[net->control][level] = n;
    } else if (net->isSignal()) {
        AddXref(m, n, net);
    }
    return true;
}

// Starts a run over the nets first to last, both included, and makes it the current one for the
// calls that follow. A bad range is refused before anything is allocated.
bool CreateRunNet(int first, int last) {
    Module *m = TheModule;
    NetTable &t = *m->nets;
    if (!t.Has(first) || !t.Has(last) || last < first)
        return false;
    RunNet *run = new RunNet;
    // From here the table owns the run, and releasing the module's nets frees it.
    t.runs.push_back(run);
    run->number = first;
    run->last = last;
    // One slot per net of the range: 10 to 14 gives five, all null until a connexion names the
    // net.
    run->net_connexions.assign(last - first + 1, nullptr);
    CurrentRun = run;
    CurrentRunNumber = first;
    for (int i = first; i <= last; i++) {
        NetEntry &e = t[i];
        if (e.net != nullptr || e.run) {
            InputWarning(m, Format("Net %d inside Run range", i).c_str());
            // A net already given, or claimed by an earlier run, keeps its entry.
            continue;
        }
        e.number = i;
        e.run_net = run;
        e.run = 1;
    }
    return true;
}

bool AddConnexionSet(int level, int depth, ConnexionList *list) {
    RunNet *run = CurrentRunNet();
    ConnexionSet *set = new ConnexionSet;
    set->connexions = std::move(*list);
    delete list;
    // The first set's depth becomes the run's top, -1 meaning no set read yet. A later set with
    // another depth is reported, but is still kept or dropped by its level alone.
    if (run->top == -1) {
        run->set_count = 0;
        run->top = depth;
        run->sets.clear();
    } else if (depth != run->top) {
        error.FileLine(CodeFileName, LineNumber).Print(ErrorNo::WrongIncarnationIndices);
    }
    set->incarnation = IncarnIndex(level, depth);
    if (level > run->top || level < 0) {
        // Beyond the run's levels: the set is read and dropped.
        for (Connexion *c : set->connexions)
            delete c;
        // This set never entered run->sets, where ReleaseRun would find it, so it is freed here.
        delete set;
        return true;
    }
    // The id counts kept sets in reading order, which RunNet::print uses to restore that order.
    set->id = run->set_count++;
    run->sets[level].push_back(set);
    for (Connexion *c : set->connexions) {
        c->level = level;
        // Slots are offsets from the run's first number: in a run starting at 10, net 12 fills
        // slot 2. A second connexion of the same net replaces the first.
        if (c->net.IsInteger() && c->net.Value() >= run->number && c->net.Value() <= run->last)
            run->net_connexions[c->net.Value() - run->number] = c;
    }
    return true;
}

void AddRunInstanceNum(int instance) {
    RunNet *run = CurrentRunNet();
    run->instance = instance;
    // The check sees only the sets added so far, so this call must come after the last
    // AddConnexionSet.
    if (!CheckRunNetList(run))
        error.FileLine(CodeFileName, LineNumber).Print(ErrorNo::WrongIncarnationIndices);
}

void FillRunNet(char *local, char *module, int first) {
    RunNet *run = CurrentRunNet();
    run->module_name = module;
    run->local_name = local != nullptr ? local : module;
    run->first = first;
    AddInRunList(run->number, module);
}

// Must run before FillDummyNets, which numbers every entry. With 10 nets announced, 5 given passes
// (5 missing) and 4 given fails (6 missing). Nets claimed by a run count as given.
bool NetsGiven(Module *m) {
    if (m->nets == nullptr)
        return true;
    int given = 0;
    m->nets->ForEach([&](NetEntry &e) { given += e.number != -1; });
    // A net left out gets a filler line of its own: no more of them than nets given, or a count
    // alone would make the module as large as it says.
    if (m->nets->count - given <= given)
        return true;
    std::string text = std::to_string(m->nets->count) + " nets announced, " + std::to_string(given) + " given";
    InputError(m, text.c_str());
    return false;
}

void FillDummyNets(Module *m) {
    NetTable &t = *m->nets;
    for (int i = 0; i < t.count; i++) {
        NetEntry &e = t[i];
        if (e.number != -1)
            continue;
        InputWarning(m, Format("no net %d defined", i).c_str());
        e.number = i;
        // The counter is never reset between modules, so each filler gets a new name.
        StandardNet *net =
            new StandardNet(StandardNet::Standard, SaveIdentifier(Format("DUMMY_%d", DummyNetCounter++).c_str()), 0);
        net->incarnation = IncarnIndex(1, 1);
        net->expr = new NetExpr;
        net->expr->operands.push_back(SignedNetExpr{ReturnPredefinedIndex(0), 0});
        e.net = net;
    }
}

// Accepts exactly one set at the top level and at most one at level 0; levels between may repeat.
// It also sets level_zero and lower: with top 2 and sets at levels 0, 1 and 2, lower is 2. A run
// without sets fails.
int CheckRunNetList(RunNet *run) {
    bool ok = true;
    int lower = 0, highest = 0;
    run->level_zero = 0;
    for (auto &at : run->sets)
        for (size_t k = 0; k < at.second.size(); k++) {
            int level = at.first;
            if (level == 0) {
                if (run->level_zero)
                    ok = false;
                run->level_zero = 1;
            }
            if (level > run->top)
                ok = false;
            else if (level == run->top && highest++)
                ok = false;
            else if (level < run->top)
                lower++;
        }
    run->lower = lower;
    return ok && highest == 1;
}

}  // namespace tolk
