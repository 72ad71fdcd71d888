#include "automaton/undo.h"

namespace trov {

// Never taken down: lists held by static objects free their cells at the exit.
tessil::CellPool &ChainedListCells() {
    static tessil::CellPool *pool = new tessil::CellPool(2 * sizeof(void *));
    return *pool;
}

// The log is one per run and is never taken down, as the cells' pool: a static list would free
// its cells at the exit and lose the blocks they point to, and with them, when a run ends in the
// middle of an exploration, the copies of lists its records keep.
TROVChainedStack<TROVUndoBlockStack> &TROVUndoManager::UndoBlockStackStack() {
    static TROVChainedStack<TROVUndoBlockStack> *blocks = new TROVChainedStack<TROVUndoBlockStack>;
    return *blocks;
}

TROVChainedStack<TROVUndoManager::FirstUndoBlockInfo> &TROVUndoManager::FirstUndoBlockInfoStack() {
    static TROVChainedStack<FirstUndoBlockInfo> *checkpoints = new TROVChainedStack<FirstUndoBlockInfo>;
    return *checkpoints;
}

int TROVUndoManager::bInitialized = 0;

void TROVUndoManager::Initialize() {
    if (bInitialized) return;
    UndoBlockStackStack().Push(new TROVUndoBlockStack);
    bInitialized = 1;
}

void TROVUndoManager::SaveForUndo(const TROVUndoable &object) {
    if (!bInitialized) Initialize();
    TROVUndoBlockStack *top = UndoBlockStackStack().Top();
    if (top->IsFull()) {
        top = new TROVUndoBlockStack;
        UndoBlockStackStack().Push(top);
    }
    TROVUndoBlock entry;
    // The log restores through a mutable pointer; recording itself changes nothing.
    entry.object = const_cast<TROVUndoable *>(&object);
    object.Save(entry.data);
    top->Push(entry);
}

void TROVUndoManager::PushUndoBlockStack() {
    if (!bInitialized) Initialize();
    TROVUndoBlockStack *top = UndoBlockStackStack().Top();
    FirstUndoBlockInfoStack().Push(new FirstUndoBlockInfo{top, top->Count()});
}

void TROVUndoManager::PopUndoBlockStack() {
    FirstUndoBlockInfo *checkpoint = FirstUndoBlockInfoStack().Pop();
    while (UndoBlockStackStack().Top() != checkpoint->block) {
        TROVUndoBlockStack *block = UndoBlockStackStack().Pop();
        while (block->Count() > 0) {
            TROVUndoBlock &entry = block->Pop();
            entry.object->Restore(entry.data);
        }
        delete block;
    }
    TROVUndoBlockStack *block = checkpoint->block;
    while (block->Count() > checkpoint->count) {
        TROVUndoBlock &entry = block->Pop();
        entry.object->Restore(entry.data);
    }
    delete checkpoint;
}

int TROVUndoManager::BlockCount() { return UndoBlockStackStack().Length(); }

int TROVUndoManager::TopBlockCount() {
    TROVUndoBlockStack *top = UndoBlockStackStack().Top();
    return top ? top->Count() : 0;
}

int TROVUndoManager::CheckpointCount() { return FirstUndoBlockInfoStack().Length(); }

}  // namespace trov
