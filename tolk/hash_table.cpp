#include "tolk/hash_table.h"

#include <cstring>

// Never destroyed: the interned texts stay valid (and reachable) until the program ends.
HashTable &IdentifierTable = *new HashTable(1013);
HashTable &StringTable = *new HashTable(1013);

char *SaveIdentifier(const char *text) {
    return IdentifierTable.save(text);
}

char *SaveString(const char *text) {
    return StringTable.save(text);
}

HashTable::HashTable(int size) : buckets(new slist[size > 0 ? size : 1]), size(size > 0 ? size : 1) {}

HashTable::~HashTable() {
    delete[] buckets;
}

unsigned HashTable::Hash(const char *text, int size) {
    unsigned h = 0;
    for (const char *p = text; *p; p++) {
        h = (h << 4) + unsigned(int(static_cast<signed char>(*p)));
        unsigned g = h & 0xF0000000u;
        if (g != 0) {
            h ^= g >> 24;
            h ^= g;
        }
    }
    return h % unsigned(size);
}

char *HashTable::Find(slist *bucket, const char *text) {
    slist_iterator next(bucket);
    while (char *stored = static_cast<char *>(next()))
        if (strcmp(stored, text) == 0)
            return stored;
    return nullptr;
}

char *HashTable::save(const char *text) {
    if (text == nullptr)
        return nullptr;
    slist *bucket = Bucket(text);
    if (char *stored = Find(bucket, text))
        return stored;
    size_t length = strlen(text);
    char *copy = new char[length + 1];
    memcpy(copy, text, length + 1);
    bucket->insert(copy);
    return copy;
}

char *HashTable::add(char *text) {
    if (text == nullptr)
        return nullptr;
    slist *bucket = Bucket(text);
    if (Find(bucket, text) == nullptr)
        bucket->insert(text);
    return text;
}

int HashTable::member(const char *text) const {
    return Find(Bucket(text), text) != nullptr;
}

void HashTable::stat(std::ostream &out) const {
    int items = 0, empty = 0, collisions = 0, longest = 0;
    for (int i = 0; i < size; i++) {
        int n = buckets[i].size();
        items += n;
        if (n == 0) {
            empty++;
            continue;
        }
        collisions += n - 1;
        if (n - 1 > longest)
            longest = n - 1;
    }
    out << "Size: " << size << " Items: " << items << " Empty slots: " << empty
        << " Collisions (max): " << collisions << " (" << longest << ")\n";
}
