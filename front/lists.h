// Typed lists of the front end over the shared circular list. A typed list keeps its own count and
// last element so that size() and last() cost nothing.
#pragma once

#include "front/identifier.h"
#include "front/text_pointer.h"
#include "tolk/slist.h"
#include "tessil/arena.h"

template <class T>
class TypedList : public slist {
public:
    // In the arena at pointer alignment: see tessil/arena.h.
    static void *operator new(std::size_t size) { return tessil::ArenaAllocatePacked(size); }
    static void operator delete(void *) {}
    TypedList() = default;
    explicit TypedList(T *element) { append(element); }

    // Inserts in front.
    TypedList *cons(T *element) {
        insert(element);
        if (count++ == 0) tail = element;
        return this;
    }
    // Inserts at the end; returns the list.
    TypedList *append(T *element) {
        slist::append(element);
        tail = element;
        ++count;
        return this;
    }
    // Removes the first element and returns it; null when empty.
    T *get() {
        T *element = static_cast<T *>(slist::get());
        if (count > 0 && --count == 0) tail = nullptr;
        return element;
    }
    T *first() const { return static_cast<T *>(slist::first()); }
    T *last() const { return tail; }
    int size() const { return count; }

private:
    T *tail = nullptr;
    int count = 0;
};

template <class T>
class TypedListIterator : public slist_iterator {
public:
    explicit TypedListIterator(TypedList<T> *list) : slist_iterator(list) {}
    void init(TypedList<T> *list) { slist_iterator::init(list); }
    T *operator()() { return static_cast<T *>(slist_iterator::operator()()); }
};

class IdentifierList : public TypedList<Identifier> {
public:
    IdentifierList() = default;
    explicit IdentifierList(Identifier *first) : TypedList(first) {}
    IdentifierList *append(Identifier *id) {
        TypedList::append(id);
        return this;
    }
};

class IdentifierListIterator : public TypedListIterator<Identifier> {
public:
    explicit IdentifierListIterator(IdentifierList *list) : TypedListIterator(list) {}
};

class TextPointerList : public TypedList<TextPointer> {
public:
    TextPointerList() = default;
    explicit TextPointerList(TextPointer *first) : TypedList(first) {}
    TextPointerList *append(TextPointer *p) {
        TypedList::append(p);
        return this;
    }
};

class TextPointerListIterator : public TypedListIterator<TextPointer> {
public:
    explicit TextPointerListIterator(TextPointerList *list) : TypedListIterator(list) {}
};
