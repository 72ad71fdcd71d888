// Singly linked lists of element pointers that can save and restore themselves in the undo log.
// A list never owns its elements: destroying it frees the cells only.
#pragma once

#include "automaton/undoable.h"

namespace trov {

template <class T> class TROVChainedList : public TROVUndoable {
public:
    struct Cell {
        T *element;
        Cell *next;
    };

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
    virtual ~TROVChainedList() { Clear(); }

    bool IsEmpty() const { return head == nullptr; }
    T *Head() const { return head ? head->element : nullptr; }
    Cell *FirstCell() const { return head; }
    Iterator begin() const { return Iterator(head); }
    Iterator end() const { return Iterator(nullptr); }

    int Length() const {
        int n = 0;
        for (Cell *c = head; c; c = c->next) n++;
        return n;
    }

    void Append(T *element) {
        Cell *cell = new Cell{element, nullptr};
        if (tail)
            tail->next = cell;
        else
            head = cell;
        tail = cell;
    }

    // Puts the element before the head (stack push).
    void Prepend(T *element) {
        head = new Cell{element, head};
        if (!tail) tail = head;
    }

    // Removes the head cell and returns its element (null when empty).
    T *RemoveHead() {
        if (!head) return nullptr;
        Cell *cell = head;
        head = cell->next;
        if (!head) tail = nullptr;
        T *element = cell->element;
        delete cell;
        return element;
    }

    // Removes the first cell that holds the element; false when there is none.
    bool RemoveFirst(const T *element) {
        Cell *previous = nullptr;
        for (Cell *c = head; c; previous = c, c = c->next) {
            if (c->element != element) continue;
            if (previous)
                previous->next = c->next;
            else
                head = c->next;
            if (tail == c) tail = previous;
            delete c;
            return true;
        }
        return false;
    }

    void Clear() {
        while (head) {
            Cell *next = head->next;
            delete head;
            head = next;
        }
        tail = nullptr;
    }

    // The record holds a heap copy of the cells; restoring takes the copy's cells over.
    void Save(TROVUndoData &data) const override {
        Copy *copy = new Copy{nullptr, nullptr};
        for (Cell *c = head; c; c = c->next) {
            Cell *cell = new Cell{c->element, nullptr};
            if (copy->tail)
                copy->tail->next = cell;
            else
                copy->head = cell;
            copy->tail = cell;
        }
        data.word[0] = reinterpret_cast<TROVUndoWord>(copy);
    }

    void Restore(const TROVUndoData &data) override {
        Copy *copy = reinterpret_cast<Copy *>(data.word[0]);
        Clear();
        head = copy->head;
        tail = copy->tail;
        delete copy;
    }

    void CheckInvariant() const {}

private:
    struct Copy {
        Cell *head;
        Cell *tail;
    };

    Cell *head = nullptr;
    Cell *tail = nullptr;
};

// A stack on a chained list: push and pop at the head.
template <class T> class TROVChainedStack : public TROVChainedList<T> {
public:
    void Push(T *element) { this->Prepend(element); }
    T *Pop() { return this->RemoveHead(); }
    T *Top() const { return this->Head(); }
};

}  // namespace trov
