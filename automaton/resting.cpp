/*
 * Runs the reaction once with all registers false, the resting reaction, and then derives the
 * reaction of a given state by replaying just the nets that its true registers reach. While
 * recording, the nets call back with their releases, arrivals and showings, and a running moment
 * number fixes the order of these events. RecordConstants comes first, then RecordRegisters, which
 * also sorts the records by net; after that each Replay may be followed by GetNextState. A replay
 * starts from the resting values and saves the nets it changes for undo, but does not restore them
 * itself. Marks equal to iMark belong to the current replay, so older ones need no clearing.
 */
#include "automaton/resting.h"

#include <algorithm>

#include "automaton/circuit.h"
#include "automaton/net_kinds.h"
#include "automaton/undo.h"

namespace trov {

// Must run before any value is released, because the predecessor counts copied here are the
// starting point from which replays work out theirs.
TROVRestingReaction::TROVRestingReaction(TROVCircuit &circuit)
    : cCircuit(circuit), iNetCount(circuit.GetNetCount()) {
    // One place more than there are nets: the records of net k end where those of k + 1 start, and
    // this holds for the last net too.
    places.resize(iNetCount + 1);
    for (int k = 0; k < iNetCount; k++) {
        places[k].freshPredecessors = circuit.GetNet(k)->GetRemainingPredecessors();
        places[k].freshBlockingPredecessors = circuit.GetNet(k)->GetRemainingBlockingPredecessors();
    }
    const std::vector<TROVDelayedNet *> &registers = circuit.GetRegisterNets();
    for (std::size_t i = 0; i < registers.size(); i++) places[registers[i]->GetPlace()].reg = static_cast<int>(i);
}

// The nets hold bare pointers to the wide lists, which this object owns, so the pointers are
// cleared before the lists are deleted.
TROVRestingReaction::~TROVRestingReaction() {
    TROVNet::SetOpenMark(0);
    for (int k = 0; k < iNetCount; k++) {
        cCircuit.GetNet(k)->pWideSuccessors = nullptr;
        cCircuit.GetNet(k)->pWidePredecessors = nullptr;
    }
    for (TROVWideSuccessors *wide : wideSuccessors) delete wide;
    for (TROVWidePredecessors *wide : widePredecessors) delete wide;
}

void TROVRestingReaction::RecordConstants() {
    // What the constants show goes straight into the reaction and is not kept for the replays.
    bKeepShown = false;
    TROVNet::SetRecorder(this);
    for (int i = 0; i < cCircuit.GetConstantNetCount(); i++) cCircuit.GetPredefinedNet(i)->ReleaseValue();
    TROVNet::SetRecorder(nullptr);
}

void TROVRestingReaction::RecordRegisters() {
    bKeepShown = true;
    TROVNet::SetRecorder(this);
    for (TROVDelayedNet *reg : cCircuit.GetRegisterNets()) {
        reg->SetOutputValue(false);
        // The register takes its moment before its release, so in a replay its release sorts ahead
        // of the arrivals that it caused.
        iaRootMoments.push_back(++iMoment);
        reg->ReleaseValue();
    }
    TROVNet::SetRecorder(nullptr);

    // Counting sort by the net reached keeps the moment order within each net.
    auto index = [this](int Place::*start, std::vector<Moment> &out, auto wanted) {
        // Counts are filed one slot up, so that the running sum turns them into starts. Arrivals
        // at nets 0, 2, 0 of three give 0, 2, 0, 1 and then 0, 2, 2, 3: net 0 has slots 0 and 1,
        // net 1 none, net 2 slot 2.
        std::vector<int> fill(iNetCount + 1, 0);
        for (const Recorded &r : recorded)
            if (wanted(r)) fill[r.to + 1]++;
        for (int k = 0; k < iNetCount; k++) fill[k + 1] += fill[k];
        // The starts are saved before the filing below, which advances fill.
        for (int k = 0; k <= iNetCount; k++) places[k].*start = fill[k];
        out.resize(fill[iNetCount]);
        for (const Recorded &r : recorded)
            if (wanted(r)) out[fill[r.to]++] = Moment{r.moment, r.deciding, r.from};
    };
    index(&Place::arrivals, arrivals, [](const Recorded &r) { return !r.blocking; });
    index(&Place::deciding, deciding, [](const Recorded &r) { return !r.blocking && r.deciding; });
    index(&Place::blocking, blocking, [](const Recorded &r) { return r.blocking; });
    // Swapping with an empty vector gives the memory back, which clear() need not do.
    std::vector<Recorded>().swap(recorded);

    for (int k = 0; k < iNetCount; k++) {
        TROVNet *net = cCircuit.GetNet(k);
        if (net->IsValueComputed()) continue;
        // Required nets are listed as place + 1, registers by their index in the register list.
        // Both lists come out ascending, and the later merge of required nets depends on it.
        if (net->IsRequired()) iaRestingUnknownRequired.push_back(k + 1);
        if (places[k].reg >= 0) iaRestingUnknownRegisters.push_back(places[k].reg);
    }
    const std::vector<TROVDelayedNet *> &registers = cCircuit.GetRegisterNets();
    iaRestingNext.clear();
    for (std::size_t i = 0; i < registers.size(); i++)
        if (registers[i]->IsValueComputed() && registers[i]->GetValue()) iaRestingNext.push_back(static_cast<int>(i));
    // Comes last because the open lists depend on which nets have a value at rest.
    MakeWideLists();
}

// Lists shorter than this are walked whole.
const int WideListLength = 16;

// Gives nets with many neighbours a list of those still open at rest, and files the edges of wide
// nets by the net they lead to, so a replay can find the wide nets that feed a replayed one.
void TROVRestingReaction::MakeWideLists() {
    std::vector<int> fill(iNetCount + 1, 0);
    for (int pass = 0; pass < 2; pass++) {
        // The first pass makes the lists and counts the arrivals by place, the second files them.
        for (int k = 0; k < iNetCount; k++) {
            TROVNet *net = cCircuit.GetNet(k);
            if (pass == 0) {
                // The three successor lists count together: lengths 5, 6 and 5 make 16 and earn a
                // wide list, while 5, 5 and 5 do not.
                int out = net->GetSuccessors(0).Length() + net->GetSuccessors(1).Length() + net->GetSuccessors(2).Length();
                if (out >= WideListLength) {
                    TROVWideSuccessors *wide = new TROVWideSuccessors;
                    for (int l = 0; l < 3; l++)
                        for (TROVNet *to : net->GetSuccessors(l)) {
                            // A successor that has its value but still waits for blocking
                            // predecessors counts as open. The open list holds indexes into edges,
                            // which keeps closed edges too.
                            if (!to->IsValueComputed() || to->GetRemainingBlockingPredecessors() > 0)
                                wide->open.push_back(static_cast<int>(wide->edges.size()));
                            wide->edges.push_back({to, l});
                        }
                    net->pWideSuccessors = wide;
                    wideSuccessors.push_back(wide);
                }
                int in = net->GetPredecessors().Length() + net->GetBlockingPredecessors().Length();
                if (in >= WideListLength) {
                    TROVWidePredecessors *wide = new TROVWidePredecessors;
                    for (TROVNet *from : net->GetBlockingPredecessors())
                        if (!from->IsValueComputed()) wide->open.push_back(from);
                    for (TROVNet *from : net->GetPredecessors())
                        if (!from->IsValueComputed()) wide->open.push_back(from);
                    net->pWidePredecessors = wide;
                    widePredecessors.push_back(wide);
                }
            }
            if (!net->pWideSuccessors) continue;
            const std::vector<std::pair<TROVNet *, int>> &edges = net->pWideSuccessors->edges;
            for (std::size_t q = 0; q < edges.size(); q++) {
                int to = edges[q].first->GetPlace();
                if (pass == 0)
                    fill[to + 1]++;
                else
                    wideArrivals[fill[to]++] = {net, static_cast<int>(q)};
            }
        }
        if (pass == 0) {
            for (int k = 0; k < iNetCount; k++) fill[k + 1] += fill[k];
            for (int k = 0; k <= iNetCount; k++) places[k].wideArrivals = fill[k];
            wideArrivals.resize(fill[iNetCount]);
        }
    }
}

// The list is emptied at its first use in a replay, so unused lists cost nothing. A net can be
// noted twice, as when a register is both true and replayed.
void TROVRestingReaction::NoteWidePredecessor(TROVNet &from, TROVNet &to) {
    TROVWidePredecessors *wide = to.pWidePredecessors;
    if (!wide) return;
    if (wide->mark != iMark) {
        wide->mark = iMark;
        wide->replayed.clear();
    }
    wide->replayed.push_back(&from);
}

// Nets with a negative place have no entry in places and are skipped.
void TROVRestingReaction::Released(TROVNet &net) {
    if (net.GetPlace() >= 0) places[net.GetPlace()].released = true;
}

void TROVRestingReaction::Arrival(TROVNet &from, TROVNet &to, bool blocking, bool deciding) {
    recorded.push_back(Recorded{++iMoment, to.GetPlace(), blocking, deciding, &from});
}

void TROVRestingReaction::Shown(TROVNet &net) {
    // A kept showing carries the moment of the latest event, so several nets can share one moment.
    if (bKeepShown)
        shown.push_back({iMoment, &net});
    else
        net.ShowInReaction();
}

// The output of a register is replayed when it is true; any other net when it is reached.
bool TROVRestingReaction::IsReplayedSource(const TROVNet &net) const {
    if (net.IsDelayed()) return static_cast<const TROVDelayedNet &>(net).GetOutputValue();
    return net.iReplayMark == iMark;
}

// Marks and queues the successors of a net, and counts how many of the arrivals recorded at each
// came from replayed sources. A source that was never released at rest sent none, so it marks its
// successors without counting.
void TROVRestingReaction::Reach(TROVNet &from) {
    bool released = from.GetPlace() >= 0 && places[from.GetPlace()].released;
    for (int l = 0; l < 3; l++)
        for (TROVNet *to : from.GetSuccessors(l)) {
            NoteWidePredecessor(from, *to);
            if (to->iReplayMark != iMark) {
                to->iReplayMark = iMark;
                to->iReplayArrivals = 0;
                to->iReplayBlockingArrivals = 0;
                naReplayed.push_back(to);
            }
            if (!released) continue;
            if (l == 0)
                to->iReplayBlockingArrivals++;
            else
                to->iReplayArrivals++;
        }
}

void TROVRestingReaction::TakeBack(TROVNet &net) {
    // A net finished at rest is put back into the remaining counts, as the replay may finish it
    // again. The check needs the resting counts, so it precedes SetReplayStart.
    if (net.IsValueComputed() && net.GetRemainingBlockingPredecessors() == 0) {
        cCircuit.RemainingNetCount().Set(cCircuit.RemainingNetCount().Get() + 1);
        if (net.IsRequired())
            cCircuit.RemainingRequiredNetCount().Set(cCircuit.RemainingRequiredNetCount().Get() + 1);
    }
    TROVUndoManager::SaveForUndo(net);
    int place = net.GetPlace();

    // The arrivals from the other nets: all but the last (and the first deciding one) are taken as
    // arrived; those two come at their moments.
    const Place &facts = places[place], &following = places[place + 1];
    // With 5 fresh predecessors and 4 arrivals, 1 of them from a replayed source, others is 3. If
    // the last and the first deciding arrival differ, kept is 2 and the net starts at 5 - 3 + 2 =
    // 4. Those two steps bring it to 2: the replayed source and the one that never arrived at
    // rest.
    int first = facts.arrivals, end = following.arrivals;
    int others = end - first - net.iReplayArrivals;
    int kept = 0;
    const Moment *last = nullptr;
    for (int a = end - 1; a >= first && !last; a--)
        if (!IsReplayedSource(*arrivals[a].from)) last = &arrivals[a];
    const Moment *decider = nullptr;
    for (int a = facts.deciding; a < following.deciding && !decider; a++)
        if (!IsReplayedSource(*deciding[a].from)) decider = &deciding[a];
    if (last) {
        kept++;
        steps.push_back(Step{last->moment, Step::Arrive, last->deciding, &net});
    }
    // When the last arrival is also the first deciding one, a single step stands for both; two
    // would lower the count twice.
    if (decider && (!last || decider->moment != last->moment)) {
        kept++;
        steps.push_back(Step{decider->moment, Step::Arrive, true, &net});
    }

    // Blocking arrivals carry no deciding flag, so the last one alone needs its moment.
    int firstBlocking = facts.blocking, endBlocking = following.blocking;
    int othersBlocking = endBlocking - firstBlocking - net.iReplayBlockingArrivals;
    int keptBlocking = 0;
    for (int a = endBlocking - 1; a >= firstBlocking; a--)
        if (!IsReplayedSource(*blocking[a].from)) {
            keptBlocking = 1;
            steps.push_back(Step{blocking[a].moment, Step::ArriveBlocking, false, &net});
            break;
        }
    net.SetReplayStart(facts.freshPredecessors - others + kept,
                       facts.freshBlockingPredecessors - othersBlocking + keptBlocking);
}

// Shows the resting nets whose moment lies strictly before the given one; next carries the
// position from call to call. Replayed nets are skipped, since their resting result may no longer
// hold.
void TROVRestingReaction::ShowRestingUpTo(std::size_t &next, int moment) {
    for (; next < shown.size() && shown[next].first < moment; next++)
        if (shown[next].second->iReplayMark != iMark) shown[next].second->ShowInReaction();
}

// The output values of the registers must already be those of the state, because the sources are
// judged by them. All reaching is done before any net is taken back: TakeBack needs the final
// marks and arrival counts.
void TROVRestingReaction::Replay(const std::vector<TROVDelayedNet *> &trueRegisters) {
    TROVNet::SetOpenMark(0);
    iMark++;
    naReplayed.clear();
    steps.clear();
    iaReplayedRegisters.clear();
    for (TROVDelayedNet *reg : trueRegisters) {
        Reach(*reg);
        steps.push_back(Step{iaRootMoments[places[reg->GetPlace()].reg], Step::Release, false, reg});
    }
    // The list grows while it is walked, hence the index. Registers are not followed: their
    // successors depend on the output they hold in this state, not on the value arriving for the
    // next one.
    for (std::size_t k = 0; k < naReplayed.size(); k++)
        if (!naReplayed[k]->IsDelayed()) Reach(*naReplayed[k]);
    for (TROVNet *net : naReplayed) TakeBack(*net);
    // The wide nets not replayed pass their value to the replayed successors too; a replayed
    // register, whose successors are not replayed for it, may be found unknown by their marking.
    for (TROVNet *net : naReplayed) {
        int place = net->GetPlace();
        for (int a = places[place].wideArrivals; a < places[place + 1].wideArrivals; a++) {
            TROVNet *from = wideArrivals[a].first;
            if (from->IsDelayed() || from->iReplayMark == iMark) continue;
            TROVWideSuccessors &wide = *from->pWideSuccessors;
            if (wide.mark != iMark) {
                wide.mark = iMark;
                wide.replayed.clear();
            }
            wide.replayed.push_back(wideArrivals[a].second);
        }
        if (net->IsDelayed()) {
            for (int l = 0; l < 3; l++)
                for (TROVNet *to : net->GetSuccessors(l)) NoteWidePredecessor(*net, *to);
        }
    }

    // Recorded events have distinct moments, so an unstable sort is enough.
    std::sort(steps.begin(), steps.end(), [](const Step &a, const Step &b) { return a.moment < b.moment; });
    std::size_t next = 0;
    for (const Step &step : steps) {
        ShowRestingUpTo(next, step.moment);
        switch (step.kind) {
        case Step::Release:
            step.net->ReleaseValue();
            break;
        case Step::Arrive:
            step.net->DecreasePredCount(step.deciding);
            break;
        case Step::ArriveBlocking:
            step.net->DecreaseBlockingPredCount();
            break;
        }
    }
    // No recorded moment exceeds iMoment, so this shows whatever is left.
    ShowRestingUpTo(next, iMoment + 1);

    // The required nets that may still be unknown: the resting unknown ones not replayed, and
    // every replayed one.
    std::vector<int> replayedRequired;
    for (TROVNet *net : naReplayed) {
        if (net->IsRequired()) replayedRequired.push_back(net->GetPlace() + 1);
        if (places[net->GetPlace()].reg >= 0) iaReplayedRegisters.push_back(places[net->GetPlace()].reg);
    }
    std::sort(replayedRequired.begin(), replayedRequired.end());
    iaUnknownRequired.clear();
    std::size_t r = 0;
    for (int place : iaRestingUnknownRequired) {
        // Replayed nets come from the other list, so none is entered twice. Resting 3 and 8 with 5
        // and 8 replayed give 3, 5, 8.
        if (cCircuit.GetNet(place - 1)->iReplayMark == iMark) continue;
        for (; r < replayedRequired.size() && replayedRequired[r] < place; r++)
            iaUnknownRequired.push_back(replayedRequired[r]);
        iaUnknownRequired.push_back(place);
    }
    for (; r < replayedRequired.size(); r++) iaUnknownRequired.push_back(replayedRequired[r]);
    // Set only now that the lists of the replay are complete; it was 0 while they were being
    // built.
    TROVNet::SetOpenMark(iMark);
}

// The resting next state, with the registers the replay ran again or left unknown at rest taking
// their present values: the work grows with those registers, not with the circuit.
TROVBitList TROVRestingReaction::GetNextState() const {
    const std::vector<TROVDelayedNet *> &registers = cCircuit.GetRegisterNets();
    // This scratch list is a member reused between calls, so two calls on one object must not
    // overlap.
    std::vector<int> &updated = iaUpdatedRegisters;
    updated.assign(iaReplayedRegisters.begin(), iaReplayedRegisters.end());
    updated.insert(updated.end(), iaRestingUnknownRegisters.begin(), iaRestingUnknownRegisters.end());
    std::sort(updated.begin(), updated.end());
    // A register can be both replayed and unknown at rest; a repeated index would put its bit in
    // twice.
    updated.erase(std::unique(updated.begin(), updated.end()), updated.end());
    std::vector<int> bits;
    std::size_t u = 0;
    for (int i : iaRestingNext) {
        for (; u < updated.size() && updated[u] < i; u++)
            if (registers[updated[u]]->GetValue()) bits.push_back(updated[u]);
        // The register is left for a later pass, which goes by its present value. Resting 1, 4, 6
        // with 4 now false and 5 now true gives 1, 5, 6.
        if (u < updated.size() && updated[u] == i) continue;
        bits.push_back(i);
    }
    for (; u < updated.size(); u++)
        if (registers[updated[u]]->GetValue()) bits.push_back(updated[u]);
    return TROVBitList(static_cast<int>(registers.size()), std::move(bits));
}

}  // namespace trov
