// Interned names. Every distinct text is stored once in IdTable; an Identifier names it by its
// bucket and its index in the bucket, so comparing two names is comparing two numbers.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <vector>

#include "front/syntax_node.h"

// Room for the interned texts: large blocks, kept until the table goes, instead of one heap
// block per text.
class StringPool {
public:
    StringPool() = default;
    ~StringPool();
    StringPool(const StringPool &) = delete;
    StringPool &operator=(const StringPool &) = delete;

    // A copy of the length bytes of text and a terminator.
    const char *Save(const char *text, std::size_t length);

private:
    std::vector<char *> blocks;
    char *next = nullptr;
    std::size_t left = 0;
};

// The texts of one bucket, in insertion order. The fixed bucket count crowds buckets in large
// modules (similar names have similar sums), so each bucket also keeps its own hash of the texts:
// a lookup costs the same whatever the bucket holds.
class StringTable {
public:
    StringTable() = default;
    ~StringTable() { std::free(slots); }
    StringTable(const StringTable &) = delete;
    StringTable &operator=(const StringTable &) = delete;

    // The index of text, stored in pool first when absent.
    void AddString(const char *text, unsigned &index, StringPool &pool);
    bool Present(const char *text, unsigned &index) const;
    const char *GetString(unsigned index) const { return strings[index]; }
    unsigned Count() const { return unsigned(strings.size()); }

private:
    // Open addressing: a slot holds the full hash of its text and the text's index plus one
    // (0: empty). The slots stay at most half full. They come zeroed from calloc, so a large
    // table's pages are only touched as entries land on them.
    struct Slot {
        std::uint32_t hash;
        std::uint32_t entry;
    };
    static std::uint32_t HashOf(const char *text, std::size_t length);
    // The slot of text, or the empty slot where it would go.
    std::size_t Find(const char *text, std::uint32_t hash) const;
    void Rehash();

    std::vector<const char *> strings;
    Slot *slots = nullptr;
    std::size_t slot_count = 0;  // a power of two, or 0
};

class StringHashTable {
public:
    explicit StringHashTable(unsigned buckets);
    ~StringHashTable() { delete[] tables; }
    StringHashTable(const StringHashTable &) = delete;
    StringHashTable &operator=(const StringHashTable &) = delete;

    // Sum of the characters (as signed bytes) modulo the bucket count.
    unsigned Hash(const char *text) const;
    void AddString(const char *text, unsigned &bucket, unsigned &index);
    const char *GetString(unsigned bucket, unsigned index) const {
        return tables[bucket].GetString(index);
    }
    unsigned Buckets() const { return buckets; }
    const StringTable &Bucket(unsigned bucket) const { return tables[bucket]; }

private:
    unsigned buckets;
    StringTable *tables;
    StringPool pool;
};

extern StringHashTable IdTable;  // 1013 buckets

// An occurrence of a name. There is one per identifier in the source, so it holds its position
// itself rather than pointing to one: two words instead of three. The position is copied, and
// GetTextPointer gives the copy, which lives as long as the identifier.
class Identifier : public AbstractSyntaxNode {
public:
    Identifier(const char *text, TextPointer *position);
    Identifier(const char *text, SourcePosition at);
    explicit Identifier(const char *text);  // at no place: TheNoTextPointer
    Identifier(const Identifier &) = delete;  // others may hold the address of its position
    Identifier &operator=(const Identifier &) = delete;

    // Null when the identifier was given none.
    TextPointer *GetTextPointer() const { return at.get(); }
    const char *str() const { return IdTable.GetString(bucket, index); }
    bool operator==(const Identifier &other) const {
        return bucket == other.bucket && index == other.index;
    }
    bool operator!=(const Identifier &other) const { return !(*this == other); }
    unsigned Bucket() const { return bucket; }
    unsigned Index() const { return index; }

private:
    void Intern(const char *text);

    KeptPosition at;
    unsigned bucket;
    unsigned index;
};

std::ostream &operator<<(std::ostream &out, const Identifier &id);
std::ostream &operator<<(std::ostream &out, const Identifier *id);
