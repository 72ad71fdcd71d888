#include "automaton/undo.h"

namespace trov {

// Never taken down: lists held by static objects free their cells at the exit.
tessil::CellPool &ChainedListCells() {
    static tessil::CellPool *pool = new tessil::CellPool(2 * sizeof(void *));
    return *pool;
}

TROVChainedStack<TROVUndoBlockStack> TROVUndoManager::ubssUndoBlockStackStack;
TROVChainedStack<TROVUndoManager::FirstUndoBlockInfo> TROVUndoManager::fubisFirstUndoBlockInfoStack;
int TROVUndoManager::bInitialized = 0;

void TROVUndoManager::Initialize() {
    if (bInitialized) return;
    ubssUndoBlockStackStack.Push(new TROVUndoBlockStack);
    bInitialized = 1;
}

void TROVUndoManager::SaveForUndo(const TROVUndoable &object) {
    if (!bInitialized) Initialize();
    TROVUndoBlockStack *top = ubssUndoBlockStackStack.Top();
    if (top->IsFull()) {
        top = new TROVUndoBlockStack;
        ubssUndoBlockStackStack.Push(top);
    }
    TROVUndoBlock entry;
    // The log restores through a mutable pointer; recording itself changes nothing.
    entry.object = const_cast<TROVUndoable *>(&object);
    object.Save(entry.data);
    top->Push(entry);
}

void TROVUndoManager::PushUndoBlockStack() {
    if (!bInitialized) Initialize();
    TROVUndoBlockStack *top = ubssUndoBlockStackStack.Top();
    fubisFirstUndoBlockInfoStack.Push(new FirstUndoBlockInfo{top, top->Count()});
}

void TROVUndoManager::PopUndoBlockStack() {
    FirstUndoBlockInfo *checkpoint = fubisFirstUndoBlockInfoStack.Pop();
    while (ubssUndoBlockStackStack.Top() != checkpoint->block) {
        TROVUndoBlockStack *block = ubssUndoBlockStackStack.Pop();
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

int TROVUndoManager::BlockCount() { return ubssUndoBlockStackStack.Length(); }

int TROVUndoManager::TopBlockCount() {
    TROVUndoBlockStack *top = ubssUndoBlockStackStack.Top();
    return top ? top->Count() : 0;
}

int TROVUndoManager::CheckpointCount() { return fubisFirstUndoBlockInfoStack.Length(); }

}  // namespace trov
