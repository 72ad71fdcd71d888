// Interning tables: each distinct text is stored once, so equal names are the same pointer
// and the model compares names by identity.
#pragma once

#include <ostream>

#include "tolk/slist.h"

class HashTable {
public:
    HashTable() : HashTable(1) {}
    explicit HashTable(int size);
    ~HashTable();
    HashTable(const HashTable &) = delete;
    HashTable &operator=(const HashTable &) = delete;

    // The ELF symbol hash over signed characters, modulo size.
    static unsigned Hash(const char *text, int size);

    // The stored copy of the text (a new heap copy the first time); null for null.
    char *save(const char *text);
    // Stores the caller's own pointer when no equal text is there; returns the caller's pointer.
    char *add(char *text);
    int member(const char *text) const;
    // One line of bucket statistics.
    void stat(std::ostream &out) const;

private:
    slist *Bucket(const char *text) const { return &buckets[Hash(text, size)]; }
    static char *Find(slist *bucket, const char *text);

    slist *buckets;
    int size;
};

// Names, and string and real literals, of the ic input.
extern HashTable &IdentifierTable;
extern HashTable &StringTable;

char *SaveIdentifier(const char *text);
char *SaveString(const char *text);
