// State exploration: each reachable register vector is explored once, breadth first; its
// reaction is computed by three-valued propagation, splitting on tests and inputs whose value is
// unknown and undoing each branch before the next one. Every state starts from the resting
// reaction (that of the all-false registers, run once) and runs again only what its true
// registers reach.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "automaton/automaton.h"
#include "automaton/circuit.h"
#include "automaton/input_graph.h"
#include "automaton/options.h"
#include "automaton/output_manager.h"
#include "automaton/resting.h"
#include "automaton/undo.h"

namespace trov {

namespace {

// One bit per input. BuildAutomaton clears it before each state, BuildAutomaton_ProcessPending
// sets the bit of an input when a split on it is kept, and the result is then given to the state.
TROVBitVector bvTheAwaitedInputs;
// One bit per pause, sized and filled under bSimul only: the pauses whose register is true in the
// state being built.
TROVBitVector bvTheHaltSet;

}  // namespace

TROVBitList TROVCircuit::GetCurrentState() const {
    // With a resting reaction only part of the registers ran again in this state, so the next
    // values are asked of it instead of being read from every net.
    if (rrResting) return rrResting->GetNextState();
    int count = static_cast<int>(naRegisterNets.size());
    std::vector<int> bits;
    for (int i = 0; i < count; i++)
        if (naRegisterNets[i]->GetValue()) bits.push_back(i);
    return TROVBitList(count, std::move(bits));
}

// The bits are the places of the true registers in rising order: initial values 1, 0, 0, 1 give a
// count of 4 and bits 0 and 3.
TROVBitList TROVCircuit::GetInitialState() const {
    int count = static_cast<int>(naRegisterNets.size());
    std::vector<int> bits;
    for (int i = 0; i < count; i++)
        if (naRegisterNets[i]->GetInitialValue()) bits.push_back(i);
    return TROVBitList(count, std::move(bits));
}

// Runs in three stages: the constants are propagated and checked, the resting reaction is
// recorded, then pending states are built until none is left. Building a state may add new ones to
// the pending list, which is how the reachable states are found.
TROVAutomaton *TROVCircuit::BuildAutomaton(bool fromScratch) {
    TROVOutputManager::VerboseOutput("Building automaton...");
    if (TROVOutputManager::IsVerboseModeEnabled()) TROVOutputManager::iCurrentVerboseGap += TROVOutputManager::iGapFactor;

    TROVChainedList<TROVActionIndexPair> *resets = new TROVChainedList<TROVActionIndexPair>;
    if (nGoAfterResetNet) nGoAfterResetNet->RemoveResetActions_GoAfterResetNet(*resets);
    bvTheAwaitedInputs.SetSize(static_cast<int>(naInputNets.size()));
    if (TROVOptions::bSimul) bvTheHaltSet.SetSize(static_cast<int>(naPauseNets.size()));
    igTheInputGraph = new TROVInputGraph;

    // Encloses all that follows: the matching pop at the end takes back what the constants and the
    // resting registers set.
    TROVUndoManager::PushUndoBlockStack();
    TROVAutomatonThread constants;
    // Catches the nodes that the constants set off. None is legitimate, since they would belong to
    // no state, so the thread must still be empty afterwards.
    atTheCurrentAutomatonThread = &constants;
    std::unique_ptr<TROVRestingReaction> resting;
    if (fromScratch) {
        for (TROVConstantNet *c : naConstantNets) c->ReleaseValue();
    } else {
        resting.reset(new TROVRestingReaction(*this));
        resting->RecordConstants();
    }
    if (!constants.IsEmpty()) {
        if (TROVOptions::bDumpNets) DumpNetTable(true);
        TROVAutomatonNode *first = constants.anFirstNode;
        if (first->IsActionAutomatonNode())
            TROVOutputManager::FatalError(TROVErrorNo::ActionDrivenByConstant,
                                             static_cast<TROVActionAutomatonNode *>(first)->GetActionIndex());
        if (first->IsInternalSignalAutomatonNode())
            TROVOutputManager::FatalError(TROVErrorNo::InternalSignalDrivenByConstant,
                                             static_cast<TROVInternalSignalAutomatonNode *>(first)->GetSignalIndex());
        TROVOutputManager::InternalError("\tUnexpected non-empty automaton thread.");
    }
    // Previous-value actions are held in a list until a reaction ends and do not show in the
    // thread, so they need a check of their own.
    if (TROVActionNet *save = anlThePreviousValueActionList.Head()) {
        if (TROVOptions::bDumpNets) DumpNetTable(true);
        TROVOutputManager::FatalError(TROVErrorNo::ActionDrivenByConstant, save->GetActionIndex());
    }
    // A test set off by a constant would be waiting before any state exists, so it is refused as
    // well.
    if (!tnlThePendingTestNetList.IsEmpty()) {
        TROVTestNet *test = tnlThePendingTestNetList.RemoveHead();
        if (TROVOptions::bDumpNets) DumpNetTable(true);
        TROVOutputManager::FatalError(TROVErrorNo::TestDrivenByConstant, test->GetActionIndex());
    }
    // Comes after the three checks, which must see only the effects of the constants, not those of
    // the registers.
    if (resting) resting->RecordRegisters();
    // From here on a non-null rrResting selects the replay in BuildAutomaton_BuildState and the
    // shorter path in GetCurrentState.
    rrResting = resting.get();
    iMostReplayedNets = 0;
    // The pauses form a subsequence of the registers, so one walk with two counters is enough:
    // with registers r0 to r3 and pauses r1 and r3 the result is -1, 0, -1, 1.
    iaPauseOfRegister.assign(naRegisterNets.size(), -1);
    for (std::size_t i = 0, p = 0; i < naRegisterNets.size() && p < naPauseNets.size(); i++)
        if (naRegisterNets[i] == naPauseNets[p]) iaPauseOfRegister[i] = static_cast<int>(p++);

    TROVAutomaton *automaton = new TROVAutomaton(GetInitialState(), *resets);
    int k = 1;
    while (!automaton->GetPending().IsEmpty()) {
        TROVPendingAutomatonState *pending = automaton->GetPending().Head();
        TROVAutomatonState *state = pending->asState;
        if (TROVOptions::bShowStateConstructionProgress)
            TROVOutputManager::VerboseOutputOnSameLine_always("Building state %d/%d...", k,
                                                              automaton->GetStateCount() - 1);
        // Bits are only ever set while a state is built, so those of the previous state must go
        // first.
        bvTheAwaitedInputs.ClearAll();
        if (TROVOptions::bSimul) bvTheHaltSet.ClearAll();
        TROVAutomatonNode *root = BuildAutomaton_BuildState(state->GetRegisters());
        if (pending->lResetActions) root = PrefixTransitionWithResetActions(root, *pending->lResetActions);
        // The head stays in the list while its state is built. New states must therefore join
        // behind it, or the entry removed here would not be the one just built, which the next
        // test detects.
        TROVPendingAutomatonState *taken = automaton->GetPending().RemoveHead();
        if (taken->asState != state)
            TROVOutputManager::InternalError("\tUnexpected state in TROVAutomaton::SetThread() !\n");
        state->SetRoot(root);
        // The state counts as a holder of its root, which may be a cached node shared with other
        // states.
        root->IncreaseReferenceCount();
        state->SetAwaitedInputs(bvTheAwaitedInputs);
        state->SetHaltSet(bvTheHaltSet);
        // The pairs are deleted one by one, as a chained list frees its cells but not its
        // elements.
        if (taken->lResetActions)
            while (TROVActionIndexPair *pair = taken->lResetActions->RemoveHead()) delete pair;
        delete taken->lResetActions;
        delete taken;
        k++;
    }
    if (TROVOptions::bShowStateConstructionProgress)
        TROVOutputManager::VerboseOutput_always("Construction completed : %d states built.", k);

    // The resting reaction is destroyed when this function returns, so the member must not keep
    // pointing to it.
    rrResting = nullptr;
    TROVUndoManager::PopUndoBlockStack();
    bvTheAwaitedInputs.SetSize(0);
    bvTheHaltSet.SetSize(0);
    delete igTheInputGraph;
    igTheInputGraph = nullptr;
    if (TROVOutputManager::IsVerboseModeEnabled()) TROVOutputManager::iCurrentVerboseGap -= TROVOutputManager::iGapFactor;
    return automaton;
}

// Runs one reaction between a checkpoint and its undo, and returns the first node of the result.
// It assumes that every register's output value is false on entry and leaves it so.
TROVAutomatonNode *TROVCircuit::BuildAutomaton_BuildState(const TROVBitList &registers) {
    TROVAutomatonThread local;
    naTrueRegisters.clear();
    for (int i : registers.GetBits()) {
        naTrueRegisters.push_back(naRegisterNets[i]);
        naRegisterNets[i]->SetOutputValue(true);
        if (TROVOptions::bSimul && iaPauseOfRegister[i] >= 0) bvTheHaltSet.Set(iaPauseOfRegister[i]);
    }

    atTheCurrentAutomatonThread = &local;
    TROVUndoManager::PushUndoBlockStack();
    // These are recorded right after the checkpoint, so that the pop below brings them back to
    // their values before the state.
    TROVUndoManager::SaveForUndo(piRemainingNetCount);
    TROVUndoManager::SaveForUndo(piRemainingRequiredNetCount);
    TROVUndoManager::SaveForUndo(*igTheInputGraph);
    if (rrResting) {
        rrResting->Replay(naTrueRegisters);
        iMostReplayedNets = std::max(iMostReplayedNets, rrResting->GetReplayedNetCount());
    } else {
        // From scratch every register is released, the false ones too, since their value also has
        // to reach the nets that depend on them.
        for (TROVDelayedNet *reg : naRegisterNets) reg->ReleaseValue();
    }
    // Must follow the release of the registers: the counting looks only at required nets that are
    // still unknown.
    OrderInputs();
    BuildAutomaton_ProcessPending();
    TROVUndoManager::PopUndoBlockStack();
    // Neither list was saved at this checkpoint, and a reaction may end with entries left in them,
    // so they are emptied by hand before the next state.
    tnlThePendingTestNetList.Clear();
    anlThePreviousValueActionList.Clear();
    // Only the registers set above are put back, so the cost follows the true registers, not the
    // whole circuit.
    for (TROVDelayedNet *reg : naTrueRegisters) reg->SetOutputValue(false);

    TROVAutomatonNode *first = local.anFirstNode;
    // The nodes outlive this local thread, so it lets go of them first.
    local.anFirstNode = local.anLastNode = nullptr;
    return first->StoreInCache();
}

// Inputs that more required nets depend on are split on first.
void TROVCircuit::OrderInputs() {
    if (TROVOptions::bInputSort) {
        if (rrResting)
            CountRequiredNetsOfInputs(rrResting->GetUnknownRequiredPlaces());
        else
            CountRequiredNetsOfInputs();
        igTheInputGraph->SortSignals();
    } else {
        // Without sorting, a mark is all that is needed: each required net not yet marked starts a
        // walk back to what it depends on.
        for (TROVNet *net : naAllNets) net->ReinitMark();
        for (TROVNet *net : naRequiredNets)
            if (!net->GetMark()) net->MarkPredecessorsWithoutCountingReachableNets();
        igTheInputGraph->SplitSignals();
    }
}

// Each unknown required net, in net order, runs one pass numbered by its place among the nets;
// the passes of one state are numbered above those of the states before, so that no state walks
// the nets it does not reach: the work of a state grows with its unknown nets, not with the
// circuit.
void TROVCircuit::CountRequiredNetsOfInputs() {
    int n = static_cast<int>(naAllNets.size());
    // Filled on the first call and kept, as the set of required nets does not change between
    // states.
    if (iaRequiredNetPlaces.empty())
        for (int j = 1; j <= n; j++)
            if (naAllNets[j - 1]->IsRequired()) iaRequiredNetPlaces.push_back(j);
    CountRequiredNetsOfInputs(iaRequiredNetPlaces);
}

void TROVCircuit::CountRequiredNetsOfInputs(const std::vector<int> &places) {
    int n = static_cast<int>(naAllNets.size());
    // The highest number of a round is the new base plus n, which this limit keeps within an int.
    // When the base starts again from 0 the old marks must be cleared, constants included, or they
    // would pass for marks of the new round.
    if (iMarkingBase > INT32_MAX - 2 * (n + 1)) {
        for (TROVNet *net : naAllNets) net->ClearMarkingNet();
        for (TROVConstantNet *net : naConstantNets) net->ClearMarkingNet();
        iMarkingBase = 0;
    }
    // With 9 nets the base goes 10, 20, 30: the pass of place 3 is numbered 13 in the first round
    // and 23 in the second, and the first round's highest possible number, 19, stays below the
    // second base.
    iMarkingBase += n + 1;
    for (TROVInputNet *input : naInputNets) input->SetReachableNets(0);
    for (int j : places) {
        TROVNet *net = naAllNets[j - 1];
        // A known net needs no pass, nor does one that already carries this number or a higher
        // one.
        if (net->IsValueComputed() || net->GetMarkingNet() >= iMarkingBase + j) continue;
        TROVNet::SetCurrentMarkingNet(iMarkingBase + j);
        net->MarkPredecessorsCountingReachableNets(iMarkingBase);
    }
    // Marks left by earlier rounds are not above the base, so they do not count.
    for (TROVInputNet *input : naInputNets) input->SetMark(input->ReachedAbove(iMarkingBase));
}

// With bStrongConstructiveness every counted net must be known; otherwise the required ones are
// enough and the rest may stay unknown.
bool TROVCircuit::FinishReactionIfComplete() {
    bool complete = piRemainingNetCount.Get() == 0 ||
                    (piRemainingRequiredNetCount.Get() == 0 && !TROVOptions::bStrongConstructiveness);
    if (!complete) return false;
    // Exactly one of the two must be true: K0 ends the program and K1 leads to a next state.
    if (nK0Net->GetValue() == nK1Net->GetValue()) {
        if (TROVOptions::bDumpNets) DumpNetTable(false);
        TROVOutputManager::FatalError(nK0Net->GetValue() ? TROVErrorNo::K0AndK1BothTrue : TROVErrorNo::K0AndK1BothFalse);
    }
    // State 0 is the target when K0 is true, and the register values are then not looked at.
    int target = 0;
    if (!nK0Net->GetValue()) {
        TROVBitList next = GetCurrentState();
        // Looked up before adding, so that equal register vectors lead to one state, which is
        // built once.
        TROVAutomatonState *state = aTheCurrentAutomaton->Find(next);
        if (state)
            target = state->GetIndex();
        else
            target = aTheCurrentAutomaton->AddState(std::move(next))->GetIndex();
    }
    // Held back until now so that they come last in the branch, just before the new-state node.
    // The list is not emptied here; undoing the branch or BuildAutomaton_BuildState sees to it.
    for (TROVActionNet *save : anlThePreviousValueActionList)
        atTheCurrentAutomatonThread->Append(*new TROVActionAutomatonNode(save->GetActionIndex()));
    atTheCurrentAutomatonThread->Append(*new TROVNewStateAutomatonNode(target));
    return true;
}

namespace {

// A split in progress: both branches are explored one after the other, each from the same
// checkpoint, then joined under the outer thread.
struct Split {
    // The net split on; it receives true for the first branch and false for the second.
    TROVTestNet *test;
    TROVCircuit::TestNetFact fact;
    // The thread that was current at the split; the joined result is appended to it.
    TROVAutomatonThread *outer;
    TROVAutomatonThread *trueThread;
    TROVAutomatonThread *falseThread;
    // Tells the unwinding loop whether the branch just completed is the first, with the second
    // still to run, or the second, ready to join.
    bool inFalseBranch;
};

}  // namespace

// Each split explores its true branch to the end, then its false branch, then joins them; the
// splits in progress are kept on an explicit stack, since their nesting grows with the number of
// tests and inputs of a reaction.
void TROVCircuit::BuildAutomaton_ProcessPending() {
    // If test A splits and input B splits inside its true branch, the order is A true with B true,
    // A true with B false, join B into A's true thread, then A false, and join A last.
    std::vector<Split> splits;
    for (;;) {
        // Advance the current branch until it is complete or must split.
        bool complete = false;
        while (!complete) {
            if (FinishReactionIfComplete()) {
                complete = true;
            } else if (!igTheInputGraph->EOG() && !igTheInputGraph->WillFork()) {
                // BuildAutomaton_ProcessTestNet moves the graph forward, so its position is
                // recorded in the current block and comes back when the branch is undone.
                TROVUndoManager::SaveForUndo(*igTheInputGraph);
                TROVSignalImplication &implied = igTheInputGraph->GetNextPendingImplication();
                BuildAutomaton_ProcessTestNet(*implied.inInput, implied.bValue ? ImpliedTrue : ImpliedFalse);
            } else {
                TROVTestNet *test;
                TestNetFact fact;
                if (!tnlThePendingTestNetList.IsEmpty()) {
                    // Data tests are taken before inputs. The test leaves the list before the
                    // checkpoint, so undoing a branch does not bring it back.
                    test = tnlThePendingTestNetList.RemoveHead();
                    fact = ForkOnTest;
                } else if (igTheInputGraph->EOG()) {
                    // No implication, test or input is left and the reaction is still incomplete,
                    // so nothing can give the remaining nets a value.
                    if (TROVOptions::bDumpNets) DumpNetTable(true);
                    TROVOutputManager::FatalError(TROVErrorNo::NonConstructive);
                } else {
                    test = &igTheInputGraph->GetNextForkingSignal();
                    fact = ForkOnInput;
                }
                splits.push_back({test, fact, atTheCurrentAutomatonThread, new TROVAutomatonThread,
                                  new TROVAutomatonThread, false});
                // The reference holds only until the next push_back, which may move the vector's
                // elements.
                Split &s = splits.back();
                atTheCurrentAutomatonThread = s.trueThread;
                // The checkpoint comes before the saves and before the net gets its value, so that
                // the pop returns to the point of the split.
                TROVUndoManager::PushUndoBlockStack();
                TROVUndoManager::SaveForUndo(piRemainingNetCount);
                TROVUndoManager::SaveForUndo(piRemainingRequiredNetCount);
                // The true branch may use up or extend both lists, and the false branch has to
                // start from the same contents.
                TROVUndoManager::SaveForUndo(tnlThePendingTestNetList);
                TROVUndoManager::SaveForUndo(anlThePreviousValueActionList);
                if (fact == ForkOnInput) {
                    TROVUndoManager::SaveForUndo(*igTheInputGraph);
                    igTheInputGraph->StepInTrueBranch();
                }
                // The value is set first because releasing the net passes it on.
                test->SetOutputValue(true);
                test->ReleaseValue();
            }
        }
        // A branch is complete: go on with the false branch of the innermost split, or join it.
        for (;;) {
            // With every split joined, the whole reaction hangs on the thread that was current at
            // the call.
            if (splits.empty()) return;
            Split &s = splits.back();
            // Undoes the branch that just ended, whichever of the two it was.
            TROVUndoManager::PopUndoBlockStack();
            if (!s.inFalseBranch) {
                s.inFalseBranch = true;
                atTheCurrentAutomatonThread = s.falseThread;
                // The two lists are not saved this time: nothing more runs at this level after the
                // false branch, and either the record of an enclosing true branch or the clearing
                // in BuildAutomaton_BuildState restores them.
                TROVUndoManager::PushUndoBlockStack();
                TROVUndoManager::SaveForUndo(piRemainingNetCount);
                TROVUndoManager::SaveForUndo(piRemainingRequiredNetCount);
                if (s.fact == ForkOnInput) {
                    TROVUndoManager::SaveForUndo(*igTheInputGraph);
                    igTheInputGraph->StepInFalseBranch();
                }
                s.test->SetOutputValue(false);
                s.test->ReleaseValue();
                // Back to the outer loop to run the false branch; after a join this loop goes on
                // instead, as the enclosing branch is then complete too.
                break;
            }
            atTheCurrentAutomatonThread = s.outer;
            TROVAutomatonNode *trueFirst = s.trueThread->anFirstNode;
            TROVAutomatonNode *falseFirst = s.falseThread->anFirstNode;
            bool forked;
            if (TROVOptions::bCaching) {
                TROVAutomatonNode *f = falseFirst->StoreInCache();
                TROVAutomatonNode *t = trueFirst->StoreInCache();
                // Once both branches are in the cache, identical ones are the same node and
                // comparing pointers is enough. The split is then pointless and is dropped unless
                // bRetainAllTests asks to keep it.
                forked = f != t || TROVOptions::bRetainAllTests;
                if (forked) {
                    atTheCurrentAutomatonThread->Append(*new TROVForkingAutomatonNode(s.test->GetActionIndex(), *t, *f));
                    t->IncreaseReferenceCount();
                    f->IncreaseReferenceCount();
                } else {
                    // The shared branch takes the place of the fork and gains one holder, not two.
                    atTheCurrentAutomatonThread->Append(*t);
                    t->IncreaseReferenceCount();
                }
            } else {
                atTheCurrentAutomatonThread->Append(
                    *new TROVForkingAutomatonNode(s.test->GetActionIndex(), *trueFirst, *falseFirst));
                forked = true;
            }
            // An input whose split was dropped has no influence on this state here, so its bit is
            // not set.
            if (forked && s.fact == ForkOnInput)
                bvTheAwaitedInputs.Set(static_cast<TROVInputNet *>(s.test)->GetTROVSignalIndex());
            delete s.trueThread;
            delete s.falseThread;
            splits.pop_back();
        }
    }
}

// Gives an input its implied value within the current branch. It opens no thread and no undo
// block, so the value goes when that branch is undone.
void TROVCircuit::BuildAutomaton_ProcessTestNet(TROVTestNet &test, TestNetFact fact) {
    if (fact != ImpliedTrue && fact != ImpliedFalse)
        TROVOutputManager::InternalError("\tUnexpected value of TestNetFact enumeration.");
    // Steps past the implication before the value spreads, so that it is not taken up a second
    // time.
    igTheInputGraph->StepForward();
    test.SetOutputValue(fact == ImpliedTrue);
    test.ReleaseValue();
}

}  // namespace trov
