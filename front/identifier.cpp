/*
 * Turns a name into two numbers: a character sum picks the bucket, and the bucket's own table
 * finds the text or appends it, with the bytes copied into the shared pool. An Identifier keeps
 * that pair and its position, and reads the text back through IdTable. Entries are never removed
 * or renumbered, so a pair stays good as long as the table does.
 */
#include "front/identifier.h"

#include <cstring>

#include "front/ic_put.h"
#include "front/messages.h"

StringHashTable IdTable(1013);

StringPool::~StringPool() {
    for (char *block : blocks) delete[] block;
}

// Copies length + 1 bytes, so text[length] must already be the terminator.
const char *StringPool::Save(const char *text, std::size_t length) {
    const std::size_t block_size = 64 * 1024;
    if (length + 1 > left) {
        // A long text gets a block of its own, and the current block stays in use.
        if (length + 1 > block_size / 4) {
            char *own = new char[length + 1];
            blocks.push_back(own);
            std::memcpy(own, text, length + 1);
            return own;
        }
        // The tail of the previous block is given up: less than 16 KB, since a text that gets here
        // needs at most a quarter block and did not fit.
        next = new char[block_size];
        blocks.push_back(next);
        left = block_size;
    }
    char *copy = next;
    std::memcpy(copy, text, length + 1);
    next += length + 1;
    left -= length + 1;
    return copy;
}

// FNV-1a: cheap for the short names of a program, and every byte counts.
std::uint32_t StringTable::HashOf(const char *text, std::size_t length) {
    std::uint32_t hash = 2166136261u;
    for (std::size_t i = 0; i < length; ++i) hash = (hash ^ static_cast<unsigned char>(text[i])) * 16777619u;
    return hash;
}

std::size_t StringTable::Find(const char *text, std::uint32_t hash) const {
    std::size_t mask = slot_count - 1;
    // With 16 slots, hash 0x2F starts at slot 15 and goes on at 0. An absent text ends the loop
    // only at an empty slot, so the table must never be full or without slots.
    for (std::size_t at = hash & mask;; at = (at + 1) & mask) {
        const Slot &slot = slots[at];
        if (slot.entry == 0) return at;
        if (slot.hash == hash && std::strcmp(strings[slot.entry - 1], text) == 0) return at;
    }
}

void StringTable::Rehash() {
    Slot *old = slots;
    std::size_t old_count = slot_count;
    slot_count = old_count == 0 ? 16 : old_count * 2;
    slots = static_cast<Slot *>(std::calloc(slot_count, sizeof(Slot)));
    if (slots == nullptr) OutOfStore();
    std::size_t mask = slot_count - 1;
    for (std::size_t i = 0; i < old_count; ++i) {
        if (old[i].entry == 0) continue;
        // The stored hash gives the new place without reading the text: 0x13 starts at 3 of 16
        // slots, but at 19 of 32.
        std::size_t at = old[i].hash & mask;
        while (slots[at].entry != 0) at = (at + 1) & mask;
        slots[at] = old[i];
    }
    std::free(old);
}

bool StringTable::Present(const char *text, unsigned &found) const {
    if (slot_count == 0) return false;
    const Slot &slot = slots[Find(text, HashOf(text, std::strlen(text)))];
    if (slot.entry == 0) return false;
    found = slot.entry - 1;
    return true;
}

void StringTable::AddString(const char *text, unsigned &found, StringPool &pool) {
    std::size_t length = std::strlen(text);
    std::uint32_t hash = HashOf(text, length);
    // Must come before Find, as Rehash moves the slots and would make the position stale. The
    // ninth text gives 18 > 16, so 16 slots become 32.
    if ((strings.size() + 1) * 2 > slot_count) Rehash();
    std::size_t at = Find(text, hash);
    if (slots[at].entry != 0) {
        found = slots[at].entry - 1;
        return;
    }
    found = unsigned(strings.size());
    strings.push_back(pool.Save(text, length));
    slots[at] = Slot{hash, std::uint32_t(found + 1)};
}

StringHashTable::StringHashTable(unsigned buckets) : buckets(buckets), tables(new StringTable[buckets]) {}

unsigned StringHashTable::Hash(const char *text) const {
    unsigned sum = 0;
    // A byte 0xE9 adds -23, wrapping modulo 2^32; alone it lands in bucket 236 of 1013.
    for (const char *p = text; *p; ++p) sum += unsigned(int(static_cast<signed char>(*p)));
    return sum % buckets;
}

void StringHashTable::AddString(const char *text, unsigned &bucket, unsigned &index) {
    bucket = Hash(text);
    tables[bucket].AddString(text, index, pool);
}

Identifier::Identifier(const char *text, TextPointer *position) : at(position) { Intern(text); }

Identifier::Identifier(const char *text, SourcePosition position) : at(position) { Intern(text); }

Identifier::Identifier(const char *text) { Intern(text); }

void Identifier::Intern(const char *text) { IdTable.AddString(text, bucket, index); }

std::ostream &operator<<(std::ostream &out, const Identifier &id) {
    front::PutText(out, id.str());
    return out;
}

std::ostream &operator<<(std::ostream &out, const Identifier *id) {
    front::PutText(out, id->str());
    return out;
}
