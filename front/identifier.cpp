#include "front/identifier.h"

#include <cstdlib>
#include <cstring>

StringHashTable IdTable(1013);

namespace {
// Texts longer than this have a block of their own; the others share blocks of BlockSize.
const std::size_t BlockSize = 64 * 1024;
const std::size_t LongText = BlockSize / 16;

// FNV-1a: spreads texts that differ in one character or only in order.
unsigned TextHash(const char *text, std::size_t length) {
    unsigned hash = 2166136261u;
    for (std::size_t i = 0; i < length; ++i)
        hash = (hash ^ static_cast<unsigned char>(text[i])) * 16777619u;
    return hash;
}
}  // namespace

TextStore::~TextStore() {
    for (char *block : blocks) delete[] block;
}

const char *TextStore::Save(const char *text, std::size_t length) {
    std::size_t size = length + 1;
    char *at;
    if (size > LongText) {
        at = new char[size];
        blocks.push_back(at);
    } else {
        if (size > room_left) {
            room = new char[BlockSize];
            blocks.push_back(room);
            room_left = BlockSize;
        }
        at = room;
        room += size;
        room_left -= size;
    }
    std::memcpy(at, text, length);
    at[length] = '\0';
    return at;
}

StringTable::~StringTable() {
    delete[] strings;
    delete[] slots;
}

unsigned StringTable::SlotOf(const char *text, std::size_t length) const {
    unsigned mask = slot_count - 1;
    for (unsigned slot = TextHash(text, length) & mask;; slot = (slot + 1) & mask) {
        unsigned held = slots[slot];
        if (held == 0 || std::strcmp(strings[held - 1], text) == 0) return slot;
    }
}

bool StringTable::Present(const char *text, unsigned &found) const {
    if (count == 0) return false;
    unsigned held = slots[SlotOf(text, std::strlen(text))];
    if (held == 0) return false;
    found = held - 1;
    return true;
}

void StringTable::GrowSlots() {
    unsigned *old = slots;
    unsigned old_count = slot_count;
    slot_count = slot_count ? slot_count * 2 : 8;
    slots = new unsigned[slot_count]();
    for (unsigned i = 0; i < old_count; ++i)
        if (unsigned held = old[i]) {
            const char *text = strings[held - 1];
            slots[SlotOf(text, std::strlen(text))] = held;
        }
    delete[] old;
}

void StringTable::AddString(const char *text, TextStore &store, unsigned &found) {
    if (2 * (count + 1) > slot_count) GrowSlots();
    std::size_t length = std::strlen(text);
    unsigned &slot = slots[SlotOf(text, length)];
    if (slot != 0) {
        found = slot - 1;
        return;
    }
    if (count == capacity) {
        // Grow by the step at least, geometrically for crowded buckets.
        unsigned larger = capacity + (capacity > unsigned(growth) ? capacity : unsigned(growth));
        const char **moved = new const char *[larger];
        for (unsigned i = 0; i < count; ++i) moved[i] = strings[i];
        delete[] strings;
        strings = moved;
        capacity = larger;
    }
    strings[count] = store.Save(text, length);
    found = count++;
    slot = count;
}

StringHashTable::StringHashTable(unsigned buckets) : buckets(buckets), tables(new StringTable[buckets]) {}

unsigned StringHashTable::Hash(const char *text) const {
    unsigned sum = 0;
    for (const char *p = text; *p; ++p) sum += unsigned(int(static_cast<signed char>(*p)));
    return sum % buckets;
}

void StringHashTable::AddString(const char *text, unsigned &bucket, unsigned &index) {
    bucket = Hash(text);
    tables[bucket].AddString(text, store, index);
}

Identifier::Identifier(const char *text, TextPointer *position)
    : at(position != nullptr ? *position : TextPointer(0, 0)),
      place(position == nullptr ? Absent : position == TheNoTextPointer ? Nowhere : Kept) {
    Intern(text);
}

Identifier::Identifier(const char *text, SourcePosition at) : at(at), place(Kept) { Intern(text); }

Identifier::Identifier(const char *text) : at(0, 0), place(Nowhere) { Intern(text); }

void Identifier::Intern(const char *text) {
    unsigned found_bucket;
    IdTable.AddString(text, found_bucket, index);
    bucket = found_bucket;
}

std::ostream &operator<<(std::ostream &out, const Identifier &id) { return out << id.str(); }
std::ostream &operator<<(std::ostream &out, const Identifier *id) { return out << id->str(); }
