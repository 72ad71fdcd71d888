// The owning list of the programs: singly linked cells with a last-cell pointer, constant-time
// append, walked in order, every cell freed with the list (iteratively).
//
// The list classes whose names the programs fix are thin wrappers over it; a list that needs no
// such name is a std::vector. The cell type is a parameter so that a list can keep the field name
// its users read ({item, next} by default); any aggregate {T, C *next} will do.
#pragma once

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
    void Cons(const T &item) {
        first = new Cell{item, first};
        if (!last) last = first;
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

}  // namespace tessil
