// Singly linked lists of element pointers that can save and restore themselves in the undo log:
// tessil's cell list under trov's names. A list never owns its elements: destroying it frees the
// cells only.
#pragma once

#include "automaton/undoable.h"
#include "tessil/arena.h"
#include "tessil/cell_list.h"

namespace trov {

// The cells of every chained list: two pointers each, hundreds of thousands for a large circuit,
// made and freed all through the exploration (the undo log copies lists). They come from one pool
// over the arena, without a heap block's header each and next to one another, and a freed cell
// serves the next list.
tessil::CellPool &ChainedListCells();

template <class T> class TROVChainedList : public TROVUndoable {
public:
    struct Cell {
        T *element;
        Cell *next;
        static void *operator new(std::size_t) { return ChainedListCells().Allocate(); }
        static void operator delete(void *cell) { ChainedListCells().Free(cell); }
    };
    static_assert(sizeof(Cell) == 2 * sizeof(void *), "one pool serves the cells of every list");

    class Iterator {
    public:
        explicit Iterator(Cell *cell) : cell(cell) {}
        T *operator*() const { return cell->element; }
        Iterator &operator++() {
            cell = cell->next;
            return *this;
        }
        bool operator!=(const Iterator &other) const { return cell != other.cell; }

    private:
        Cell *cell;
    };

    TROVChainedList() = default;
    TROVChainedList(const TROVChainedList &) = delete;
    TROVChainedList &operator=(const TROVChainedList &) = delete;
    // Lists are also held and deleted by pointer (the reset actions of a pending state).
    virtual ~TROVChainedList() = default;

    bool IsEmpty() const { return cells.Empty(); }
    T *Head() const { return cells.Empty() ? nullptr : cells.FirstCell()->element; }
    Cell *FirstCell() const { return cells.FirstCell(); }
    Iterator begin() const { return Iterator(cells.FirstCell()); }
    Iterator end() const { return Iterator(nullptr); }
    int Length() const { return cells.Length(); }

    void Append(T *element) { cells.Append(element); }
    // Puts the element before the head (stack push).
    void Prepend(T *element) { cells.Cons(element); }
    // Removes the head cell and returns its element (null when empty).
    T *RemoveHead() { return cells.Empty() ? nullptr : cells.TakeFirst(); }
    // Removes the first cell that holds the element; false when there is none.
    bool RemoveFirst(const T *element) { return cells.RemoveFirst(const_cast<T *>(element)); }
    void Clear() { cells.Clear(); }

    // The record holds a heap copy of the cells; restoring takes the copy's cells over.
    void Save(TROVUndoData &data) const override {
        Cells *copy = new Cells;
        for (Cell *c = cells.FirstCell(); c; c = c->next) copy->Append(c->element);
        data.word[0] = reinterpret_cast<TROVUndoWord>(copy);
    }

    void Restore(const TROVUndoData &data) override {
        Cells *copy = reinterpret_cast<Cells *>(data.word[0]);
        cells.Swap(*copy);
        delete copy;
    }

    void CheckInvariant() const {}

private:
    using Cells = tessil::CellList<T *, Cell>;
    Cells cells;
};

// A stack on a chained list: push and pop at the head.
template <class T> class TROVChainedStack : public TROVChainedList<T> {
public:
    void Push(T *element) { this->Prepend(element); }
    T *Pop() { return this->RemoveHead(); }
    T *Top() const { return this->Head(); }
};

}  // namespace trov
