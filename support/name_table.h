// A hash table of named elements: the bucket of a name is the sum of its bytes taken as signed
// values, by signed remainder; each chain puts the newest element first; a lookup tries the
// element found last before it hashes. Iteration goes by increasing bucket and, within a bucket,
// from the newest element to the oldest; a pass ends with null, and the next call starts another.
//
// Element: a class with `const char *Name() const` and a constructor from `char *name` (used by
// operator[] for a name that is absent). The table frees its entries, never its elements, not even
// those operator[] made: their owner frees them.
//
// The table is kept for that pass order, which the blif writer's counters and their outputs follow,
// not for speed: the byte sum puts names that differ only in their digits into a few dozen buckets.
// bench/support-containers measured it beside std::unordered_map (Release, clang, four runs on a
// loaded machine): 2.0 to 2.7 times the time for fimbo's 12 keywords looked up over and over, 1.0
// to 2.8 times for 100 counter names, and 9 to 38 times for 10,000 (the chains grow with the
// table). Meant for tables of tens to hundreds of names; a large one of names alike wants a
// hash of the whole name (fimbo's NetIdentHTable). One thread.
#pragma once

#include <cstring>
#include <vector>

namespace blesk {

template <class Element> class NameHTable {
public:
    explicit NameHTable(int buckets) : heads(std::size_t(buckets > 0 ? buckets : 1), nullptr) {}
    ~NameHTable() {
        for (Entry *head : heads)
            while (head) {
                Entry *next = head->next;
                delete head;
                head = next;
            }
    }
    NameHTable(const NameHTable &) = delete;
    NameHTable &operator=(const NameHTable &) = delete;

    // Bytes above 127 would give a negative bucket: the remainder is brought back into the table.
    int Hash(const char *name) const {
        int sum = 0;
        for (const char *c = name; *c; ++c) sum += static_cast<signed char>(*c);
        int n = int(heads.size());
        int bucket = sum % n;
        return bucket < 0 ? bucket + n : bucket;
    }

    int Exist(const char *name) {
        if (current && !std::strcmp(current->element->Name(), name)) return 1;
        bucket = Hash(name);
        for (Entry *e = heads[std::size_t(bucket)]; e; e = e->next)
            if (!std::strcmp(e->element->Name(), name)) {
                current = e;
                return 1;
            }
        return 0;
    }

    Element &operator[](char *name) {
        if (!Exist(name)) Insert(new Element(name));
        return *current->element;
    }

    NameHTable &operator+=(Element &element) {
        bucket = Hash(element.Name());
        Insert(&element);
        return *this;
    }

    NameHTable &operator-=(const char *name) {
        if (!Exist(name)) return *this;
        if (current->previous) current->previous->next = current->next;
        else heads[std::size_t(bucket)] = current->next;
        if (current->next) current->next->previous = current->previous;
        delete current;
        current = nullptr;
        --entries;
        return *this;
    }

    Element *operator()() {
        if (entries == 0 || iterated == entries) {
            iterated = 0;
            return nullptr;
        }
        if (iterated != 0 && current && current->next) {
            current = current->next;
        } else {
            int from = iterated == 0 ? 0 : bucket + 1;
            for (bucket = from; !heads[std::size_t(bucket)]; ++bucket) {}
            current = heads[std::size_t(bucket)];
        }
        ++iterated;
        return current->element;
    }

    int NbEntries() const { return entries; }

private:
    struct Entry {
        Element *element;
        Entry *next;
        Entry *previous;
    };

    // At the head of the current bucket's chain; it becomes the current entry.
    void Insert(Element *element) {
        Entry *&head = heads[std::size_t(bucket)];
        Entry *e = new Entry{element, head, nullptr};
        if (head) head->previous = e;
        head = e;
        current = e;
        ++entries;
    }

    std::vector<Entry *> heads;
    Entry *current = nullptr;
    int entries = 0;
    int bucket = 0;
    int iterated = 0;
};

}  // namespace blesk
