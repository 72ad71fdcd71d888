// What the undo log records: an object that can write its state into a record and return to it.
#pragma once

#include <cstdint>

namespace trov {

// One word of a record. Wide enough for the heap copies that lists and the input graph record.
typedef std::intptr_t TROVUndoWord;

// Three words whose meaning belongs to the object that wrote them.
struct TROVUndoData {
    TROVUndoWord word[3];
};

class TROVUndoable {
public:
    virtual void Restore(const TROVUndoData &data) = 0;
    virtual void Save(TROVUndoData &data) const = 0;

protected:
    // Undoables are never deleted through this base.
    ~TROVUndoable() = default;
};

}  // namespace trov
