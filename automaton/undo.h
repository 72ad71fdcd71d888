// The undo log of the exploration: every change to a net, a counter or a list is recorded before
// it is made, and a checkpoint puts back everything recorded since it was taken, latest first.
#pragma once

#include "automaton/chained_list.h"
#include "automaton/fixed_stack.h"
#include "automaton/undoable.h"

namespace trov {

struct TROVUndoBlock {
    TROVUndoable *object;
    TROVUndoData data;
};

// Entries are stored in blocks of this many; a new block is allocated only when one is full.
const int TROVUndoBlockSize = 6250;
typedef TROVFixedStack<TROVUndoBlock, TROVUndoBlockSize> TROVUndoBlockStack;

class TROVUndoManager {
public:
    struct FirstUndoBlockInfo {
        TROVUndoBlockStack *block;
        int count;
    };

    // Pushes the first block. Done by main before anything else; the other operations do it
    // themselves if it was forgotten.
    static void Initialize();

    static void SaveForUndo(const TROVUndoable &object);
    static void PushUndoBlockStack();
    static void PopUndoBlockStack();

    // For tests and checks: number of blocks, entries of the top block, open checkpoints.
    static int BlockCount();
    static int TopBlockCount();
    static int CheckpointCount();

private:
    // The blocks, newest first, and the open checkpoints, innermost first.
    static TROVChainedStack<TROVUndoBlockStack> &UndoBlockStackStack();
    static TROVChainedStack<FirstUndoBlockInfo> &FirstUndoBlockInfoStack();
    static int bInitialized;
};

// An int counter that can be recorded in the undo log. Changing it records nothing: callers
// record it at their checkpoints.
class TROVPositiveInt : public TROVUndoable {
public:
    explicit TROVPositiveInt(int value = 0) : iValue(value) {}
    int Get() const { return iValue; }
    void Set(int value) { iValue = value; }
    void Decrement() { iValue--; }

    void Save(TROVUndoData &data) const override { data.word[0] = iValue; }
    void Restore(const TROVUndoData &data) override { iValue = static_cast<int>(data.word[0]); }
    void CheckInvariant() const {}

private:
    int iValue;
};

}  // namespace trov
