// The resting reaction: the reaction of the state whose registers are all false, run once with the
// moment of every arrival of a value at a net. Each state is then explored from the resting nets:
// only the nets its true registers reach (its replayed nets) are taken back and run again, and
// the arrivals from the other nets come back at their recorded moments, so that the nets are
// decided, and actions, signals and tests shown, in exactly the order of a reaction run from
// scratch. The work of a state grows with the part of the circuit its true registers wake, not
// with the circuit.
//
// Why this holds: a net the true registers do not reach has only such nets as predecessors, so it
// receives the same values in the same order as in the resting reaction; a reached net gets its
// values from reached nets, within their own releases, and from the other nets at the moments of
// the resting reaction.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "automaton/bit_vector.h"
#include "automaton/tvnet.h"

namespace trov {

class TROVCircuit;
class TROVDelayedNet;

class TROVRestingReaction {
public:
    // Takes the counts of predecessors of every net of the circuit before anything is released.
    explicit TROVRestingReaction(TROVCircuit &circuit);
    // Takes the wide lists back from the nets.
    ~TROVRestingReaction();
    TROVRestingReaction(const TROVRestingReaction &) = delete;
    TROVRestingReaction &operator=(const TROVRestingReaction &) = delete;

    // Records the arrivals of what the constants release; what they show goes to the reaction as
    // usual (it is a fault the caller reports).
    void RecordConstants();
    // Releases every register with its output false, recording the arrivals and what is shown,
    // then indexes the arrivals by the net they reach. The nets stay in the resting state.
    void RecordRegisters();

    // Runs the reaction of the state whose true registers are these (their outputs already set)
    // from the resting nets, within the caller's undo checkpoint: the replayed nets are recorded
    // in the undo log, the counts of remaining nets follow. From then on until the next replay,
    // wide nets pass values and are marked through their open and replayed lists.
    void Replay(const std::vector<TROVDelayedNet *> &trueRegisters);
    // The places (from 1) of the required nets that may be unknown after the last replay, in
    // place order: every other required net is known.
    const std::vector<int> &GetUnknownRequiredPlaces() const { return iaUnknownRequired; }
    // The next values of the registers once the reaction of the last replay is complete.
    TROVBitList GetNextState() const;

    // Called by the nets while recording.
    void Released(TROVNet &net);
    void Arrival(TROVNet &from, TROVNet &to, bool blocking, bool deciding);
    void Shown(TROVNet &net);

    // For checks: the number of nets the last replay ran again.
    int GetReplayedNetCount() const { return static_cast<int>(naReplayed.size()); }

private:
    struct Moment {
        int moment;
        bool deciding;
        TROVNet *from;
    };
    struct Recorded {
        int moment;
        int to;
        bool blocking;
        bool deciding;
        TROVNet *from;
    };
    // What the replay does at a moment: release a true register, or bring one arrival to a
    // replayed net.
    struct Step {
        enum Kind { Release, Arrive, ArriveBlocking };
        int moment;
        Kind kind;
        bool deciding;
        TROVNet *net;
    };

    // Adds the successors of a net to the replayed nets and counts the arrivals it made in the
    // resting reaction.
    void Reach(TROVNet &from);
    bool IsReplayedSource(const TROVNet &net) const;
    // Takes a replayed net back to the arrivals of the other nets, keeping the last of them (and
    // the first deciding one) as steps at their moments.
    void TakeBack(TROVNet &net);
    void ShowRestingUpTo(std::size_t &next, int moment);
    // Gives the nets with many successors or predecessors their wide lists.
    void MakeWideLists();
    void NoteWidePredecessor(TROVNet &from, TROVNet &to);

    TROVCircuit &cCircuit;
    int iNetCount;
    // What a replay reads of each net, kept together so that a net costs one line of cache: where
    // its arrivals start (those of the next place end them), its counts of predecessors before
    // anything was released, its register number (-1 for other nets), and whether the resting
    // reaction released it. One more place ends the last net's arrivals.
    struct Place {
        int arrivals = 0, deciding = 0, blocking = 0, wideArrivals = 0;
        int freshPredecessors = 0, freshBlockingPredecessors = 0;
        int reg = -1;
        bool released = false;
    };
    std::vector<Place> places;

    int iMoment = 0;
    bool bKeepShown = false;
    std::vector<Recorded> recorded;
    std::vector<int> iaRootMoments;
    std::vector<std::pair<int, TROVNet *>> shown;

    // Arrivals by the place of the net they reach, in moment order: every arrival, the deciding
    // ones, the blocking ones.
    std::vector<Moment> arrivals, deciding, blocking;

    std::vector<int> iaRestingUnknownRequired;
    std::vector<int> iaRestingUnknownRegisters;
    // The registers true in the resting reaction's next state, ascending.
    std::vector<int> iaRestingNext;

    int iMark = 0;
    std::vector<TROVNet *> naReplayed;
    std::vector<Step> steps;
    std::vector<int> iaUnknownRequired;
    std::vector<int> iaReplayedRegisters;
    // Room for the registers the next state takes anew.
    mutable std::vector<int> iaUpdatedRegisters;

    std::vector<TROVWideSuccessors *> wideSuccessors;
    std::vector<TROVWidePredecessors *> widePredecessors;
    // By the place of each net, the wide nets it succeeds and its place in their lists.
    std::vector<std::pair<TROVNet *, int>> wideArrivals;
};

}  // namespace trov
