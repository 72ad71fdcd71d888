// Singly linked list with a last-cell pointer: constant-time append, walked in order.
#pragma once

namespace brame {

template <class T>
class CellList {
public:
    struct Cell {
        T item;
        Cell *next;
    };

    CellList() = default;
    ~CellList() {
        while (first) {
            Cell *next = first->next;
            delete first;
            first = next;
        }
    }
    CellList(const CellList &) = delete;
    CellList &operator=(const CellList &) = delete;

    void Append(const T &item) {
        Cell *cell = new Cell{item, nullptr};
        if (last)
            last->next = cell;
        else
            first = cell;
        last = cell;
        count++;
    }
    int Length() const { return count; }
    bool Empty() const { return count == 0; }
    Cell *FirstCell() const { return first; }

private:
    Cell *first = nullptr;
    Cell *last = nullptr;
    int count = 0;
};

// Each call returns a pointer to the next item, null at the end.
template <class T>
class CellListIterator {
public:
    explicit CellListIterator(const CellList<T> &list) : current(list.FirstCell()) {}
    T *operator()() {
        if (!current) return nullptr;
        T *item = &current->item;
        current = current->next;
        return item;
    }

private:
    typename CellList<T>::Cell *current;
};

}  // namespace brame
