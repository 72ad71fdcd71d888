// Circular singly linked list of untyped pointers, the list behind every list of the ic model.
// The list keeps only its last cell; the last cell's next is the first. Cells are owned, elements not.
// No list stores null elements: the iterator answers null at the end of a walk.
#pragma once

#include <cstddef>

struct slink {
    slink *next;
    void *element;
    slink(void *e, slink *n) : next(n), element(e) {}
    // Cells come and go with every list: they are recycled through one pool of their size.
    static void *operator new(std::size_t size);
    static void operator delete(void *cell);
};

class slist_iterator;

class slist {
public:
    slist() : last(nullptr) {}
    explicit slist(void *element);
    ~slist() { clear(); }
    slist(const slist &) = delete;
    slist &operator=(const slist &) = delete;

    // Adds at the front.
    void insert(void *element);
    // Adds at the end.
    void append(void *element);
    // Removes the first cell and returns its element; null on an empty list.
    void *get();
    // The element of the first cell; the list must not be empty.
    void *first() const { return last->next->element; }
    // 1 when some cell holds this very pointer.
    int member(void *element) const;
    int size() const;
    int empty() const { return last == nullptr; }
    // Frees every cell (not the elements).
    void clear();

private:
    friend class slist_iterator;
    slink *last;
};

// Walks a list from its first cell: each call gives the next element, null once round.
class slist_iterator {
public:
    explicit slist_iterator(slist *list) { init(list); }
    explicit slist_iterator(slist &list) { init(&list); }
    void init(slist *list) {
        current = nullptr;
        owner = list;
    }
    void *operator()();

private:
    slist *owner;
    slink *current;
};
