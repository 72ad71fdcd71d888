// Interning tables: each distinct text is stored once, so equal names are the same pointer
// and the model compares names by identity.
#pragma once

#include <cstddef>
#include <ostream>
#include <vector>

class HashTable {
public:
    HashTable() : HashTable(1) {}
    // The starting bucket count; the table doubles it whenever it holds more texts than buckets.
    explicit HashTable(int size);
    ~HashTable();
    HashTable(const HashTable &) = delete;
    HashTable &operator=(const HashTable &) = delete;

    // The ELF symbol hash over signed characters, modulo size.
    static unsigned Hash(const char *text, int size);

    // The stored copy of the text (a new copy the first time); null for null.
    char *save(const char *text);
    // Stores the caller's own pointer when no equal text is there; returns the caller's pointer.
    char *add(char *text);
    int member(const char *text) const;
    // One line of bucket statistics.
    void stat(std::ostream &out) const;

private:
    // A chain cell: the text, its full hash (kept to rehash without reading the text again) and
    // the next cell of the bucket, or -1.
    struct Entry {
        char *text;
        unsigned hash;
        int next;
    };

    static unsigned FullHash(const char *text);
    // The entry holding an equal text, or -1.
    int Find(const char *text, unsigned hash) const;
    char *Insert(char *text, unsigned hash);
    void Grow();
    // Room for a copy of length bytes, carved from blocks that live as long as the table.
    char *Room(size_t length);

    std::vector<int> buckets;  // the first entry of each bucket, or -1
    std::vector<Entry> entries;
    std::vector<char *> blocks;
    char *free_room = nullptr;
    size_t free_length = 0;
};

// Names, and string and real literals, of the ic input.
extern HashTable &IdentifierTable;
extern HashTable &StringTable;

char *SaveIdentifier(const char *text);
char *SaveString(const char *text);
