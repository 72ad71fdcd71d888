// The owning list of the programs: singly linked cells with a last-cell pointer, constant-time
// append, walked in order, every cell freed with the list (iteratively).
//
// The list classes whose names the programs fix are thin wrappers over it; a list that needs no
// such name is a std::vector. The cell type is a parameter so that a list can keep the field name
// its users read ({item, next} by default); any aggregate {T, C *next} will do.
#pragma once

#include <utility>

namespace tessil {

template <class T>
struct ListCell {
    T item;
    ListCell *next;
};

template <class T, class C = ListCell<T>>
class CellList {
public:
    typedef C Cell;

    CellList() = default;
    ~CellList() { Clear(); }
    CellList(const CellList &) = delete;
    CellList &operator=(const CellList &) = delete;

    // Frees every cell; the list is empty again.
    void Clear() {
        while (first) {
            Cell *next = first->next;
            delete first;
            first = next;
        }
        last = nullptr;
        count = 0;
    }
    // Exchanges the cells of the two lists.
    void Swap(CellList &other) {
        std::swap(first, other.first);
        std::swap(last, other.last);
        std::swap(count, other.count);
    }

    void Append(const T &item) {
        Cell *cell = new Cell{item, nullptr};
        if (last)
            last->next = cell;
        else
            first = cell;
        last = cell;
        count++;
    }
    void Cons(const T &item) {
        first = new Cell{item, first};
        if (!last) last = first;
        count++;
    }
    // Takes the first cell off and returns its item; the list must not be empty.
    T TakeFirst() {
        Cell *cell = first;
        first = cell->next;
        if (!first) last = nullptr;
        count--;
        T item = std::move(ItemOf(*cell));
        delete cell;
        return item;
    }
    // Removes the first cell whose item equals item; false when there is none.
    bool RemoveFirst(const T &item) {
        Cell *previous = nullptr;
        for (Cell *cell = first; cell; previous = cell, cell = cell->next) {
            if (!(ItemOf(*cell) == item)) continue;
            (previous ? previous->next : first) = cell->next;
            if (last == cell) last = previous;
            count--;
            delete cell;
            return true;
        }
        return false;
    }
    int Length() const { return count; }
    bool Empty() const { return count == 0; }
    Cell *FirstCell() const { return first; }

private:
    // The item of a cell, whatever its field is named.
    static T &ItemOf(Cell &cell) {
        auto &[item, next] = cell;
        (void)next;
        return item;
    }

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

}  // namespace tessil
