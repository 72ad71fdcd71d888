/*
 * Implements a list of untyped pointers as a ring of cells. The list keeps only its last cell,
 * whose next is the first, so both ends are reached without a walk; a null last means empty. Cells
 * come from a shared pool, and the elements are never freed here.
 */
#include "tolk/slist.h"

#include "tessil/arena.h"

namespace {
tessil::CellPool &Cells() {
    // Allocated once and never destroyed, so cells can still be freed while static objects are
    // torn down at exit.
    static tessil::CellPool &pool = *new tessil::CellPool(sizeof(slink));
    return pool;
}
}  // namespace

void *slink::operator new(std::size_t) {
    return Cells().Allocate();
}

void slink::operator delete(void *cell) {
    Cells().Free(cell);
}

slist::slist(void *element) : last(nullptr) {
    append(element);
}

void slist::insert(void *element) {
    if (last == nullptr) {
        last = new slink(element, nullptr);
        last->next = last;
    } else {
        last->next = new slink(element, last->next);
    }
}

void slist::append(void *element) {
    insert(element);
    // The new cell was put in front; moving last onto it makes it the tail: A B becomes C A B,
    // then A B C.
    last = last->next;
}

void *slist::get() {
    if (last == nullptr)
        return nullptr;
    slink *cell = last->next;
    if (cell == last)
        last = nullptr;
    else
        last->next = cell->next;
    void *element = cell->element;
    delete cell;
    return element;
}

int slist::member(void *element) const {
    if (last == nullptr)
        return 0;
    slink *cell = last;
    do {
        cell = cell->next;
        if (cell->element == element)
            return 1;
    } while (cell != last);
    return 0;
}

int slist::size() const {
    if (last == nullptr)
        return 0;
    int n = 0;
    slink *cell = last;
    do {
        cell = cell->next;
        n++;
    } while (cell != last);
    return n;
}

void slist::clear() {
    if (last == nullptr)
        return;
    slink *cell = last->next;
    // Cutting the ring gives the loop a null to stop at.
    last->next = nullptr;
    while (cell != nullptr) {
        slink *next = cell->next;
        delete cell;
        cell = next;
    }
    last = nullptr;
}

void *slist_iterator::operator()() {
    if (owner == nullptr || owner->last == nullptr)
        return nullptr;
    // A null current means not started. The cell answered last is read again on the next call, so
    // it must not be freed in between.
    if (current == nullptr) {
        current = owner->last->next;
        return current->element;
    }
    if (current == owner->last)
        return nullptr;  // come round: stay at the end
    current = current->next;
    return current->element;
}
