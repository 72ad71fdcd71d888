// Net binding: the levels each instance of a net module stands for, and the bound numbers of its nets.
//
// A son made by a run of nets lives at the levels its Run's connexion sets give it: each of its level-0
// nets is repeated once per level of its level list, its other levels are moved above its father's.
#include "tolk/net_binder.h"

#include "tolk/final_tables.h"

namespace tolk {

namespace {

// The level a net is numbered at: its own, or for a net of a run, the level of its connexion.
int NetLevel(const NetEntry &e) {
    if (e.run) {
        Connexion *c = e.run_net != nullptr ? e.run_net->ConnexionOf(e.number) : nullptr;
        return c != nullptr ? c->level : -1;
    }
    return e.net != nullptr ? e.net->incarnation.level : -1;
}

void NumberNets(ExpandedModule *root, ExpansionEntry *I) {
    NetTable &t = *I->module->nets;
    NumberMap<int> &map = I->Net().nets;
    map.assign(t.count + 1, -1);
    int copies = int(I->Net().levels.size());
    for (int i = 0; i < t.count; i++) {
        map[i] = root->net_count;
        root->net_count += NetLevel(t[i]) == 0 ? copies : 1;
    }
    map[t.count] = root->net_count;
}

}  // namespace

void AddRootNet(ExpandedModule *root, ExpansionEntry *I) {
    root->net_count = 0;
    root->registers = I->module->nets->registers;
    I->first_level = 1;
    I->Net().levels.assign(1, 0);
    I->Net().level_sources.assign(1, NetRenum::LevelSource{0, 0});
    NumberNets(root, I);
}

void TreatTheNet(ExpandedModule *root, ExpansionEntry *I) {
    root->registers += I->module->nets->registers;
    ExpansionEntry *P = I->father;
    RunNet *R = I->run != nullptr && I->run->giveType() == Run::RunNetKind ? static_cast<RunNet *>(I->run) : nullptr;
    I->Net().levels.clear();
    I->Net().level_sources.clear();
    if (R == nullptr || P == nullptr) {
        I->first_level = 1;
        NumberNets(root, I);
        return;
    }
    I->first_level = R->top + P->first_level - 1;
    for (auto &at : R->sets)
        for (size_t k = 0; at.first < R->top && k < at.second.size(); k++) {
            int L = at.first;
            if (L > 0) {
                I->Net().levels.push_back(L + P->first_level - 1);
                I->Net().level_sources.push_back(NetRenum::LevelSource{L, -1});
                continue;
            }
            for (size_t b = 0; b < P->Net().levels.size(); b++) {
                I->Net().levels.push_back(P->Net().levels[b]);
                I->Net().level_sources.push_back(NetRenum::LevelSource{0, int(b)});
            }
        }
    NumberNets(root, I);
}

int GiveFinalLevel(int level, ExpansionEntry *I, int k) {
    if (level > 0)
        return level + I->first_level - 1;
    if (level == 0 && k >= 0 && k < int(I->Net().levels.size()))
        return I->Net().levels[k];
    return -1;
}

namespace {

int FinalInputNet(int signal, int level, ExpansionEntry *I, int k, bool presence) {
    const NumberMap<int> &connected = I->renum.connected_signals;
    if (signal < 0 || signal >= int(connected.size()) || connected[signal] < 0)
        return -1;
    FinalSignal *F = Final.signals.get(connected[signal]);
    if (F == nullptr)
        return -1;
    ExpansionEntry *O = F->owner;
    int r = F->local;
    if (O->module->net_xrefs == nullptr || r < 0 || r >= int(O->module->net_xrefs->size()))
        return -1;
    const NetXref &x = (*O->module->net_xrefs)[r];
    auto at = [&](int l) { return presence ? x.PresenceAt(l) : x.UpdatedAt(l); };
    auto mapped = [&](int net) { return net >= 0 && net < int(O->Net().nets.size()) ? O->Net().nets[net] : -1; };
    int final_level = GiveFinalLevel(level, I, k);
    for (size_t b = 0; b < O->Net().levels.size(); b++)
        if (O->Net().levels[b] == final_level && at(0) >= 0) {
            int n = mapped(at(0));
            return n < 0 ? -1 : n + int(b);
        }
    int local = final_level - O->first_level + 1;
    if (local < 0)
        return -1;
    if (local > x.depth)
        local = x.depth;
    int below = x.AtOrBelow(presence, local);
    return below >= 0 ? mapped(below) : -1;
}

}  // namespace

int FinalPresenceInputNet(int signal, int level, ExpansionEntry *I, int k) {
    return FinalInputNet(signal, level, I, k, true);
}

int FinalUpdatedInputNet(int signal, int level, ExpansionEntry *I, int k) {
    return FinalInputNet(signal, level, I, k, false);
}

}  // namespace tolk
