/*
 * Interns texts in chained buckets whose cells sit in one vector and link by position. Both save
 * and add hash the text, look it up and insert only on a miss; save first copies it into block
 * storage. Growth relinks the cells but leaves the texts in place, so pointers returned by save
 * stay valid while the table lives.
 */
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

// At least one bucket, because a bucket is chosen by remainder.
HashTable::HashTable(int size) : buckets(size_t(size > 0 ? size : 1), -1) {}

// Frees the copies made by save; texts handed to add are left to their owner.
HashTable::~HashTable() {
    for (char *block : blocks)
        delete[] block;
}

unsigned HashTable::FullHash(const char *text) {
    unsigned h = 0;
    for (const char *p = text; *p; p++) {
        h = (h << 4) + unsigned(int(static_cast<signed char>(*p)));
        unsigned g = h & 0xF0000000u;
        if (g != 0) {
            // Folds the top four bits into bits 4 to 7; the next line clears them, so the
            // following shift loses nothing. For ab the hash is 97 * 16 + 98 = 1650, bucket 637 of
            // 1013.
            h ^= g >> 24;
            h ^= g;
        }
    }
    return h;
}

unsigned HashTable::Hash(const char *text, int size) {
    return FullHash(text) % unsigned(size);
}

int HashTable::Find(const char *text, unsigned hash) const {
    for (int at = buckets[hash % buckets.size()]; at >= 0; at = entries[size_t(at)].next) {
        const Entry &entry = entries[size_t(at)];
        if (entry.hash == hash && strcmp(entry.text, text) == 0)
            return at;
    }
    return -1;
}

// Twice the buckets, each chain rebuilt from the kept hashes: a name costs a bounded number of
// moves however many the input holds.
void HashTable::Grow() {
    buckets.assign(buckets.size() * 2, -1);
    for (size_t i = 0; i < entries.size(); i++) {
        int &head = buckets[entries[i].hash % buckets.size()];
        entries[i].next = head;
        head = int(i);
    }
}

char *HashTable::Insert(char *text, unsigned hash) {
    if (entries.size() >= buckets.size())
        Grow();
    // Taken after Grow, which replaces the bucket array and would leave the reference dangling.
    int &head = buckets[hash % buckets.size()];
    entries.push_back({text, hash, head});
    head = int(entries.size() - 1);
    return text;
}

char *HashTable::Room(size_t length) {
    const size_t block_length = 64 * 1024;
    // A text of up to 16384 bytes that does not fit starts a new block, giving up less than 16384
    // bytes of the old one.
    if (length > free_length) {
        // A text longer than a block gets a block of its own; the current one keeps its room.
        if (length > block_length / 4) {
            blocks.push_back(new char[length]);
            return blocks.back();
        }
        blocks.push_back(new char[block_length]);
        free_room = blocks.back();
        free_length = block_length;
    }
    char *room = free_room;
    free_room += length;
    free_length -= length;
    return room;
}

char *HashTable::save(const char *text) {
    if (text == nullptr)
        return nullptr;
    unsigned hash = FullHash(text);
    int at = Find(text, hash);
    if (at >= 0)
        return entries[size_t(at)].text;
    size_t length = strlen(text) + 1;
    char *copy = Room(length);
    memcpy(copy, text, length);
    return Insert(copy, hash);
}

// On a miss the table keeps this very pointer, so the text must then stay unchanged and outlive
// the table's use.
char *HashTable::add(char *text) {
    if (text == nullptr)
        return nullptr;
    unsigned hash = FullHash(text);
    if (Find(text, hash) < 0)
        Insert(text, hash);
    return text;
}

int HashTable::member(const char *text) const {
    return Find(text, FullHash(text)) >= 0;
}

// Chains of 3, 0 and 1 texts give 4 items, 1 empty slot and 2 collisions with a maximum of 2, as a
// chain's first text is no collision.
void HashTable::stat(std::ostream &out) const {
    std::vector<int> lengths(buckets.size(), 0);
    for (const Entry &entry : entries)
        lengths[entry.hash % buckets.size()]++;
    int items = 0, empty = 0, collisions = 0, longest = 0;
    for (int n : lengths) {
        items += n;
        if (n == 0) {
            empty++;
            continue;
        }
        collisions += n - 1;
        if (n - 1 > longest)
            longest = n - 1;
    }
    out << "Size: " << buckets.size() << " Items: " << items << " Empty slots: " << empty
        << " Collisions (max): " << collisions << " (" << longest << ")\n";
}
